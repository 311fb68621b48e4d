/*
 * Turns the values of one employee's window into that employee's record and refuses those the
 * record cannot hold. CopyWindowToRecord makes its checks first, then fills a working copy and
 * hands it back only at the end, so a refusal leaves the record untouched. The accrual results,
 * the compensation adjustment and most pay rate adjustment settings come from shared state, which
 * must belong to this employee when the copy runs. WindowEdit wraps the same copy as a function
 * for the save to call.
 */
#include "employees/employee_form_values.h"

#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "employees/employee_display.h"

#include <limits>

namespace pw {

namespace {

// Compared with the start of the result caption to choose AccrualBasis, so a caption worded
// differently is stored as "no".
const QString kRegularPlusOt = QStringLiteral("Results Based on Regular + O.T. Hours");

QString Flag(bool on) {
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace

void SetAccess(EmployeeRecord& e, const EmployeeWindowValues& w) {
    const auto& a = w.AccessItems;
    e.AccessSecurity = Flag(a[0]);
    e.AccessOptions = Flag(a[3]);
    e.AccessEmployeeInfo = Flag(a[4]);
    e.AccessStatus = Flag(a[5]);
    e.AccessTools = Flag(a[6]);
    e.AccessMgmtMail = Flag(a[7]);
    e.AccessStartup = Flag(a[8]);
    e.AccessTermination = Flag(a[9]);
    e.AccessProjects = Flag(a[10]);
    e.AccessAll = Flag(a[11]);
    e.AccessQuickView = Flag(a[12]);
    // A card right has three values: N with neither item checked, Y for any cards, D for the
    // department's cards only. The test for D comes last, so it wins if both are checked.
    auto cards = [](const BoundedArray<bool, 0, 1>& items) {
        QString right = QStringLiteral("N");
        if (items[0]) {
            right = QStringLiteral("Y");
        }
        if (items[1]) {
            right = QStringLiteral("D");
        }
        return right;
    };
    e.AccessCardCreation = cards(w.DeptCardsItems);
    e.AccessCardManagement = cards(w.DeptItems);
}

std::optional<int16_t> PraHundredths(const QString& amount) {
    // Read as a decimal number from its leading characters, exactly, so that 1.005 is
    // a half and not a little less.
    const QString t = amount.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    long long whole = 0;
    for (; i < t.size() && t[i].isDigit(); ++i) {
        whole = whole * 10 + t[i].digitValue();
        // Stops a long run of digits before the number can overflow. The limit lies far above the
        // 327 that the final range test lets through, so no storable amount is lost.
        if (whole > 1000000) {
            return std::nullopt;
        }
    }
    QString fraction;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i) {
            fraction += t[i];
        }
    }
    const QString padded = fraction.leftJustified(2, QLatin1Char('0'));
    long long hundredths = whole * 100 + padded.left(2).toLongLong();
    const QString rest = padded.mid(2);
    if (!rest.isEmpty()) {
        const int first = rest[0].digitValue();
        bool beyondHalf = first > 5;
        // A 5 followed by a nonzero digit is more than half, so 1.0051 gives 101. An exact half
        // goes to the even neighbour: 1.005 stays at 100 and 1.015 becomes 102.
        for (qsizetype k = 1; first == 5 && k < rest.size(); ++k) {
            beyondHalf = beyondHalf || rest[k] != QLatin1Char('0');
        }
        const bool exactHalf = first == 5 && !beyondHalf;
        if (beyondHalf || (exactHalf && hundredths % 2 == 1)) {
            ++hundredths;
        }
    }
    // The sign goes on after rounding, so -1.015 gives -102. The range is not symmetric: -327.68
    // fits in 16 bits, 327.68 does not.
    if (negative) {
        hundredths = -hundredths;
    }
    if (hundredths < std::numeric_limits<int16_t>::min() ||
        hundredths > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(hundredths);
}

int16_t ClockTimeNumber(const QTime& time) {
    return static_cast<int16_t>(-(time.hour() * 100 + time.minute()));
}

std::optional<QString> CopyWindowToRecord(const EmployeeWindowValues& w, EmployeeRecord& out,
                                          bool newEmployee) {
    const auto pra1 = PraHundredths(w.PraAmountTexts[0]);
    const auto pra2 = PraHundredths(w.PraAmountTexts[1]);
    if (!pra1 || !pra2) {
        return QStringLiteral("A pay rate adjustment amount must lie between -327.68 and 327.67.");
    }
    // Summed in 64 bits, so a result past the 32-bit limits is caught below instead of wrapping,
    // and the later casts to int32_t lose nothing. The balance starts from the calculated result,
    // the total from what the record already holds.
    const long long compBalance = static_cast<long long>(AccrualResult[10]) + CompAdjust;
    const long long compTotal = static_cast<long long>(out.AccrualLong11) + CompAdjust;
    constexpr long long kMin = std::numeric_limits<int32_t>::min();
    constexpr long long kMax = std::numeric_limits<int32_t>::max();
    if (compBalance < kMin || compBalance > kMax || compTotal < kMin || compTotal > kMax) {
        return QStringLiteral("The compensation time adjustment is too large to be recorded.");
    }
    // The workstation is a name from the program folder's listing, which the field editor never
    // saw: one the record would hold as "?" is named.
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(w.Label36)) {
        return UnkeptCharRefusal(QString::fromLatin1(kEmployeeRecordKeeper), unkept->code, true);
    }
    const bool clockWindow = w.PBox[11];
    // Checked only while the time window is in force. An invalid QTime reports -1 for hour and
    // minute, which ClockTimeNumber would turn into 101.
    if (clockWindow && (!w.ClockTimes[0].isValid() || !w.ClockTimes[1].isValid())) {
        return QStringLiteral("The allowed clock times are not valid times of day.");
    }

    EmployeeRecord e = out;
    const auto& L = w.Label1;
    SetAccess(e, w);
    e.Active = -1;
    e.LastName = L[0];
    e.FirstName = L[1];
    e.MiddleInitial = L[2];
    e.Ssn = L[3];
    e.MileageRate = L[28];
    e.EmployeeNumber = L[4];
    e.Pin = w.PinNo;
    e.Exemptions = L[6];
    e.FilingStatus = L[7];
    e.PayRate = L[8];
    // Labels 9 and 12 serve both kinds of overtime. Only the pair in use is written; the other
    // keeps what the record had.
    if (w.PBox[9]) {
        e.OtRateA = L[9];
        e.OtRateB = L[12];
    } else {
        e.CompFactorA = L[9];
        e.CompFactorB = L[12];
    }
    // Hours per day and per week share one text: 8 and 40 become 8/40. Overtime B has only a daily
    // figure, so a blank follows its slash.
    e.OtAfterA = L[10] + QLatin1Char('/') + L[11];
    e.OtAfterB = L[13] + QStringLiteral("/ ");
    const auto& U = w.Label8;
    e.SickEarns = L[14];
    e.SickPer = L[15];
    e.SickPreset = L[16];
    e.SickCap = L[17];
    e.SickEarnsUnit = U[0];
    e.SickPerUnit = U[1];
    e.SickPresetUnit = U[2];
    e.SickCapUnit = U[3];
    e.VacationEarns = L[18];
    e.VacationPer = L[19];
    e.VacationPreset = L[20];
    e.VacationCap = L[21];
    e.VacationEarnsUnit = U[4];
    e.VacationPerUnit = U[5];
    e.VacationPresetUnit = U[6];
    e.VacationCapUnit = U[7];
    e.PersonalEarns = L[22];
    e.PersonalPer = L[23];
    e.PersonalPreset = L[24];
    e.PersonalCap = L[25];
    e.PersonalEarnsUnit = U[8];
    e.PersonalPerUnit = U[9];
    e.PersonalPresetUnit = U[10];
    e.PersonalCapUnit = U[11];

    // Results and fields are not numbered in step: R[9] goes to AccrualSum11 and R[13] to
    // AccrualSum9. Result 10 goes in only through compBalance, with the adjustment added.
    const auto& R = AccrualResult;
    e.AccrualSum1 = R[0];
    e.AccrualSum2 = R[1];
    e.AccrualSum4 = R[4];
    e.AccrualSum5 = R[5];
    e.AccrualSum3 = R[2];
    e.AccrualLong3 = R[3];
    e.AccrualSum6 = R[6];
    e.AccrualLong6 = R[7];
    e.AccrualSum9 = R[13];
    e.AccrualLong9 = R[14];
    e.AccrualSum7 = R[11];
    e.AccrualSum8 = R[12];
    e.AccrualSum11 = R[9];
    e.AccrualSum12 = static_cast<int32_t>(compBalance);
    e.AccrualSum10 = R[8];
    e.AccrualLong2 = R[16];

    e.AccrueFrom = w.Label11[0];
    e.AccrueTo = w.Label11[1];
    // The caption ends in the date of the last calculation, or "Never": a record never
    // calculated keeps blanks there.
    e.AccrualUpdated = UpdatedDateOfCaption(w.ResultCaption);
    e.Department = L[26];

    e.OvertimeAs = w.PBox[10] ? "1" : "0";
    // The tests run in order and a later one wins: 5 gives Y, 3 blanks it, 4 sets C over either.
    QString selfEdit;
    if (w.PBox[5]) {
        selfEdit = QStringLiteral("Y");
    }
    if (w.PBox[3]) {
        selfEdit.clear();
    }
    if (w.PBox[4]) {
        selfEdit = QStringLiteral("C");
    }
    e.SelfEdit = selfEdit;
    e.HolidayCredit = w.PBox[0] ? 1 : 0;
    e.SpareLong = 6.01f;
    e.AccrualLong11 = static_cast<int32_t>(compTotal);
    e.AutoOutHours = L[27];

    e.PraByte1 = PraOptions[0][1];
    e.PraByte2 = PraOptions[0][2];
    e.PraByte3 = PraOptions[1][1];
    e.PraByte4 = PraOptions[1][2];
    e.Pra1Amount = *pra1;
    e.Pra1Days = PraAmount[1];
    e.Pra2Amount = *pra2;
    e.Pra2Days = PraAmount[2];
    e.Pra1On = {PraPairs[0][1], PraPairs[0][2]};
    e.Pra2On = {PraPairs[1][1], PraPairs[1][2]};
    e.PraSetC = {PraPairs[0][4], PraPairs[1][4]};
    e.CardStation = QStringLiteral("~") + w.Label36;
    for (std::size_t k = 0; k < 14; ++k) {
        e.PraHolidays[k] = static_cast<uint8_t>(PraDays[0][k]);
        e.ByteFlags[k] = static_cast<uint8_t>(PraDays[1][k]);
    }
    e.AccrualLong10 = w.PBox[2] ? 500 : 0;
    e.AccrualBasis = w.ResultCaption.startsWith(kRegularPlusOt) ? "" : "no";
    e.SickPaid = w.PBox[6] ? -1 : 0;
    e.VacationPaid = w.PBox[7] ? -1 : 0;
    e.PersonalPaid = w.PBox[8] ? -1 : 0;
    e.Birthdate = DateTextToNumber(L[31].trimmed());
    e.DateStarted = DateTextToNumber(L[29].trimmed());
    e.DateEnded = DateTextToNumber(L[30].trimmed());
    if (clockWindow) {
        e.OptionFlag = "9";
        e.ClockFrom = ClockTimeNumber(w.ClockTimes[0]);
        e.ClockTo = ClockTimeNumber(w.ClockTimes[1]);
    } else {
        // 500 cannot be mistaken for a clock time, since ClockTimeNumber gives 0 for midnight and
        // negative numbers down to -2359 for the rest of the day.
        e.OptionFlag = "5";
        e.ClockFrom = 500;
        e.ClockTo = 500;
    }
    // The accrual results copied above are shared working values that a new employee has not
    // earned, so this block has to come after them to put zeros in their place.
    if (newEmployee) {
        e.AccrualSum1 = e.AccrualSum2 = e.AccrualSum3 = e.AccrualSum4 = 0;
        e.AccrualSum5 = e.AccrualSum6 = e.AccrualSum7 = e.AccrualSum8 = 0;
        e.AccrualSum9 = e.AccrualSum10 = e.AccrualSum11 = e.AccrualSum12 = 0;
        e.AccrualLong2 = e.AccrualLong3 = e.AccrualLong6 = e.AccrualLong9 = 0;
        const QString today = FormatDate(Today(), DateFmtMedium);
        e.AccrueFrom = today;
        e.AccrueTo = today;
        e.AccrualUpdated = "";
    }
    out = e;
    return std::nullopt;
}

// The lambda holds `w` by reference, and the shared accrual and adjustment values are read when it
// is called, not when it is made.
EmployeeEdit WindowEdit(const EmployeeWindowValues& w) {
    return
        [&w](EmployeeRecord& e, bool newEmployee) { return CopyWindowToRecord(w, e, newEmployee); };
}

}  // namespace pw

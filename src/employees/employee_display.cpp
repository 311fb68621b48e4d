/*
 * Turns a stored employee record into the texts, marks and pictures that the employee window
 * shows, and fills the shared working copies that go with them. DisplayEmployee drives it: small
 * helpers in the unnamed namespace each fill one area of a fresh EmployeeDisplay, using the text
 * formatters that the header also offers to other code. The accrual figures and pay rate
 * adjustments go to globals as well, so displaying an employee replaces what those globals held
 * for the one before. Order matters, because some helpers read option pictures or accrual results
 * that an earlier step has set. ClearEmployeeHolders resets the same globals without a record.
 */
#include "employees/employee_display.h"

#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "core/time_text.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace pw {

namespace {

// Stands in a summary column for which the row has no figure.
const QString kNoMinutes = QStringLiteral("-------");
const QChar kTab = QLatin1Char('\t');

// A stored separator wins over the style. When its first byte is NUL or a space, the style
// decides: a point for hundredths of an hour (style 1), a colon for minutes.
QString HourSeparator() {
    if (HrSep.bytes[0] == '\0' || HrSep.bytes[0] == ' ') {
        return HoursStyle == 1 ? QStringLiteral(".") : QStringLiteral(":");
    }
    return HrSep.Raw();
}

// A field never written holds NUL bytes; the window shows it as empty.
QString NoNul(QString text) {
    return text.remove(QChar(0));
}

// Drops only the padding on the right, so leading spaces of the stored text survive; Trim below
// drops both ends.
template <std::size_t N>
QString Right(const FixedText<N>& f) {
    return NoNul(f.RightTrimmed());
}

// NUL bytes go before the trimming, because trimming stops at a NUL and would leave the spaces
// behind it.
template <std::size_t N>
QString Trim(const FixedText<N>& f) {
    return NoNul(f.Raw()).trimmed();
}

// A blank unit reads as hours, so an amount is not shown without a unit.
QString Unit(const QString& stored) {
    const QString t = NoNul(stored).trimmed();
    return t.isEmpty() ? QStringLiteral("hrs.") : t;
}

// Fields 10 / 11 from the overtime A rule, field 13 from the B rule: the text before the
// "/" (or before the older " hr." form) and, for A, the text after the "/".
void SplitOvertimeRule(const QString& stored, QString* day, QString* week) {
    const QString s = stored.trimmed();
    *day = QString();
    if (week != nullptr) {
        *week = QString();
    }
    // With "8/40" the day is "8" and the week "40". A rule with neither a slash nor " hr." leaves
    // the outputs empty.
    if (const qsizetype slash = s.indexOf(QLatin1Char('/')); slash >= 0) {
        *day = s.left(slash).trimmed();
        // The B rule has no week field, so its caller passes null and only the day part is kept.
        if (week != nullptr) {
            QString after = s.mid(slash + 1);
            while (after.endsWith(QLatin1Char(' '))) {
                after.chop(1);
            }
            *week = after;
        }
    }
    // Runs after the slash test as well, and shortens its result: "8 hr./40" first gives the day
    // "8 hr." and then "8". The week is left as it was.
    if (const qsizetype hr = s.indexOf(QStringLiteral(" hr.")); hr >= 0) {
        *day = s.left(hr).trimmed();
    }
}

}  // namespace

// A PIN of spaces only counts as no PIN and gives an empty text.
QString PinMask(const QString& pin) {
    return pin.trimmed().isEmpty() ? QString() : QString::fromLatin1(kPinMask);
}

// The result counts from 0 while LeaveLabels counts from 1, hence the k + 1. A blank stored name
// falls back to its default, so callers get a usable name for each category.
BoundedArray<QString, 0, 2> CategoryNames() {
    static const BoundedArray<const char*, 0, 2> kDefaults = {"Sick", "Vacation", "Personal"};
    BoundedArray<QString, 0, 2> names;
    for (std::size_t k = 0; k < 3; ++k) {
        QString name = Trim(LeaveLabels.CategoryName[k + 1]);
        names[k] = name.isEmpty() ? QString::fromLatin1(kDefaults[k]) : name;
    }
    return names;
}

double FieldNumber(const QString& text) {
    return LeadingNumber(text.trimmed());
}

// The leading 1 keeps the zero of a month below 10 in the number: 1070499 loses its first digit,
// leaving "070499", and shows as "07/04/99".
QString DateFieldText(int32_t number) {
    const QString s = QString::number(number);
    // A stored 0 is one character long and ends here as an empty text.
    if (s.size() < 2 || s.size() > 7) {
        return {};
    }
    const QString r = s.mid(1);
    return r.left(2) + QLatin1Char('/') + r.mid(2, 2) + QLatin1Char('/') + r.right(2);
}

QString ClockNumberText(int16_t stored) {
    const int n = std::abs(static_cast<int>(stored));
    // The hour wraps and the minute is capped because QTime is invalid outside its range: 2400
    // becomes 0:00, shown as "12:00 am", and 1275 becomes 12:59.
    const QTime time((n / 100) % 24, std::min(n % 100, 59));
    return FormatNamedTime(time, QStringLiteral("Medium Time")).toLower();
}

// Expects minutes of zero or more. For -90 both the hours and the rest would carry a minus, so
// figures that can be negative go through SignedMinutesText.
QString MinutesText(int32_t minutes) {
    const long long v = minutes;
    const long long h = v / 60;
    long long m = v - 60 * h;
    if (HoursStyle == 1) {
        // Turns the minutes into hundredths of an hour: 90 minutes leave 30, which become 50, as
        // in "1.50". The largest rest, 59, gives 98, so no carry into the hours is needed.
        m = static_cast<long long>(RoundHalfEven(static_cast<double>(m) * 100.0 / 60.0));
    }
    return QString::number(h) + HourSeparator() +
           QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// The sign is written apart from the hours, since -30 minutes has zero whole hours and would
// otherwise lose its minus there; it gives "-0:30".
QString SignedMinutesText(int32_t minutes) {
    if (minutes < 0) {
        return QStringLiteral("-") + MinutesText(-minutes);
    }
    return MinutesText(minutes);
}

// UpdatedDateOfCaption reads the date back from the end of this text, so the date must stay last
// and a colon must stay before it.
QString ResultsCaption(bool regularOnly, const QString& updated) {
    return (regularOnly ? QStringLiteral("Results Based on Regular Hours Only    ")
                        : QStringLiteral("Results Based on Regular + O.T. Hours    ")) +
           QStringLiteral("Updated : ") + updated;
}

QString UpdatedDateOfCaption(const QString& caption) {
    // The caption ends in the date (11 characters in the medium format) or in "Never".
    const QString tail = caption.right(11).trimmed();
    if (ParseDate(tail, DateFmtMedium).isValid()) {
        return tail;
    }
    // A date shorter than the medium format can pull the colon into the 11-character tail, so the
    // text after the last colon is tried next. "Never" is no date and gives a blank.
    const qsizetype colon = caption.lastIndexOf(QLatin1Char(':'));
    const QString date = colon < 0 ? QString() : caption.mid(colon + 1).trimmed();
    return ParseDate(date, DateFmtMedium).isValid() ? date : QString();
}

// Applying it again to its own result changes nothing. "7.5" in a money field becomes "7.50",
// while a text that is not wholly a number stays as typed.
QString FormatFieldCaption(int field, const QString& caption) {
    if (field == 8 || field == 9 || field == 12 || field == 28) {
        const QString t = caption.trimmed();
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!t.isEmpty() && ok) {
            return QString::number(v, 'f', 2);
        }
        return caption;
    }
    // An empty field 10 counts as 0, so an employee without a daily overtime limit is shown with
    // 8.
    if (field == 10 && FieldNumber(caption) < 1) {
        return QStringLiteral("8");
    }
    return caption;
}

namespace {

// Rights marks.
void ShowRightsMarks(const EmployeeRecord& e, EmployeeWindowValues& w) {
    // The position in this list is the index of the mark in AccessItems, so the two null places
    // must stay; their marks are off. Only an exact "Y" sets a mark.
    const BoundedArray<const FixedText<1>*, 0, 12> items = {&e.AccessSecurity,
                                                            nullptr,
                                                            nullptr,
                                                            &e.AccessOptions,
                                                            &e.AccessEmployeeInfo,
                                                            &e.AccessStatus,
                                                            &e.AccessTools,
                                                            &e.AccessMgmtMail,
                                                            &e.AccessStartup,
                                                            &e.AccessTermination,
                                                            &e.AccessProjects,
                                                            &e.AccessAll,
                                                            &e.AccessQuickView};
    for (std::size_t i = 0; i < items.size(); ++i) {
        w.AccessItems[i] = items[i] != nullptr && items[i]->Raw() == QStringLiteral("Y");
    }
    // One stored letter drives two marks: "Y" sets the first, "D" the second, and another value
    // leaves both off.
    w.DeptCardsItems = {e.AccessCardCreation.Raw() == QStringLiteral("Y"),
                        e.AccessCardCreation.Raw() == QStringLiteral("D")};
    w.DeptItems = {e.AccessCardManagement.Raw() == QStringLiteral("Y"),
                   e.AccessCardManagement.Raw() == QStringLiteral("D")};
}

// Pay rate adjustment holders.
void LoadPayRateAdjustments(const EmployeeRecord& e, EmployeeWindowValues& w) {
    // The first index is the adjustment, 0 or 1, but PraAmount below counts its two entries from
    // 1.
    PraPairs[0][1] = e.Pra1On[0];
    PraPairs[0][2] = e.Pra1On[1];
    PraPairs[1][1] = e.Pra2On[0];
    PraPairs[1][2] = e.Pra2On[1];
    PraPairs[0][4] = e.PraSetC[0];
    PraPairs[1][4] = e.PraSetC[1];
    PraOptions[0][1] = e.PraByte1;
    PraOptions[0][2] = e.PraByte2;
    PraOptions[1][1] = e.PraByte3;
    PraOptions[1][2] = e.PraByte4;
    PraAmount[1] = e.Pra1Days;
    PraAmount[2] = e.Pra2Days;
    for (std::size_t j = 0; j < 14; ++j) {
        PraDays[0][j] = e.PraHolidays[j];
        PraDays[1][j] = e.ByteFlags[j];
    }
    // Amounts are whole cents: formatting the integer avoids any binary rounding.
    auto amount = [](int16_t cents) {
        const int v = cents;
        // The sign is taken before the division, because -5 cents has zero whole units and would
        // lose it: -5 gives "-0.05" and -1250 gives "-12.50", each followed by five spaces.
        const QString sign = v < 0 ? QStringLiteral("-") : QString();
        const int a = std::abs(v);
        return sign + QString::number(a / 100) + QLatin1Char('.') +
               QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("     ");
    };
    w.PraAmountTexts = {amount(e.Pra1Amount), amount(e.Pra2Amount)};
}

// Whether the employee's overtime is paid as comp hours (else as wages).
bool OvertimeAsComp(const EmployeeRecord& e) {
    return LeadingNumber(e.OvertimeAs.Raw()) == 1.0;
}

// Overtime kind and the option pictures.
void ShowOptions(const EmployeeRecord& e, EmployeeDisplay& d) {
    const bool comp = OvertimeAsComp(e);
    EmployeeWindowValues& w = d.values;
    w.PBox[9] = !comp;
    w.PBox[10] = comp;
    d.OvertimeKind = comp ? QStringLiteral("As Comp. Hours") : QStringLiteral("As Wages");
    d.OvertimeWidth = comp ? 4 : 6;
    const QString selfEdit = e.SelfEdit.Raw();
    // Exactly one of pictures 3 to 5 is on; a blank or unknown letter falls to picture 3.
    w.PBox[3] = selfEdit != QStringLiteral("Y") && selfEdit != QStringLiteral("C");
    w.PBox[4] = selfEdit == QStringLiteral("C");
    w.PBox[5] = selfEdit == QStringLiteral("Y");
    w.PBox[0] = e.HolidayCredit == 1;
    w.PBox[1] = e.HolidayCredit != 1;
    w.PBox[6] = e.SickPaid == -1;
    w.PBox[7] = e.VacationPaid == -1;
    w.PBox[8] = e.PersonalPaid == -1;
}

// The clock window: a window ending at 12:00 am is stored as 0 and still shown.
void ShowClockWindow(const EmployeeRecord& e, EmployeeDisplay& d) {
    EmployeeWindowValues& w = d.values;
    // Clock numbers are stored negated, so 0 can mean midnight or nothing stored, and picture 11
    // decides. With it on, -900 and 0 show "09:00 am" to "12:00 am"; with it off, the same record
    // shows the whole day. An end below 0 needs no picture.
    const bool storedWindow = w.PBox[11] && e.ClockTo <= 0 && e.ClockFrom <= 0;
    if (storedWindow || e.ClockTo < 0) {
        d.ClockTexts = {ClockNumberText(e.ClockFrom), ClockNumberText(e.ClockTo)};
    } else {
        d.ClockTexts = {QStringLiteral("12:00 am"), QStringLiteral("11:59 pm")};
    }
    for (std::size_t k = 0; k < 2; ++k) {
        // The times are parsed from the texts just built, so the two agree. The upper case matches
        // the AP of the format.
        w.ClockTimes[k] = QTime::fromString(d.ClockTexts[k].toUpper(), QStringLiteral("hh:mm AP"));
    }
}

// Text fields.
void ShowTextFields(const EmployeeRecord& e, EmployeeWindowValues& w) {
    auto& L = w.Label1;
    const bool comp = OvertimeAsComp(e);
    L[26] = Right(e.Department);
    L[0] = Right(e.LastName);
    L[1] = Right(e.FirstName);
    L[2] = Right(e.MiddleInitial);
    L[3] = Right(e.Ssn);
    L[4] = Right(e.EmployeeNumber);
    L[27] = Trim(e.AutoOutHours);
    // A leading "~" marks a stored workstation name, which is shown without it; other contents
    // mean no restriction to one station.
    w.Label36 = e.CardStation.Raw().startsWith(QLatin1Char('~'))
                    ? NoNul(e.CardStation.Raw().mid(1)).trimmed()
                    : QStringLiteral("Any Workstation");
    // PinNo carries the real PIN among the window's values, while field 5 gets only the mask.
    // Displaying PinNo would defeat the mask.
    w.PinNo = Trim(e.Pin);
    L[5] = PinMask(w.PinNo);
    L[6] = Right(e.Exemptions);
    L[7] = Right(e.FilingStatus);
    L[8] = Right(e.PayRate);
    L[28] = Right(e.MileageRate);
    // Fields 9 and 12 hold either a comp factor or a pay rate, by the same test that sets the
    // caption and input width in ShowOptions.
    L[9] = comp ? Right(e.CompFactorA) : Right(e.OtRateA);
    L[12] = comp ? Right(e.CompFactorB) : Right(e.OtRateB);
    SplitOvertimeRule(NoNul(e.OtAfterA.Raw()), &L[10], &L[11]);
    SplitOvertimeRule(NoNul(e.OtAfterB.Raw()), &L[13], nullptr);
    const BoundedArray<std::pair<const FixedText<5>*, const FixedText<5>*>, 0, 11> grid = {{{
        {&e.SickEarns, &e.SickEarnsUnit},
        {&e.SickPer, &e.SickPerUnit},
        {&e.SickPreset, &e.SickPresetUnit},
        {&e.SickCap, &e.SickCapUnit},
        {&e.VacationEarns, &e.VacationEarnsUnit},
        {&e.VacationPer, &e.VacationPerUnit},
        {&e.VacationPreset, &e.VacationPresetUnit},
        {&e.VacationCap, &e.VacationCapUnit},
        {&e.PersonalEarns, &e.PersonalEarnsUnit},
        {&e.PersonalPer, &e.PersonalPerUnit},
        {&e.PersonalPreset, &e.PersonalPresetUnit},
        {&e.PersonalCap, &e.PersonalCapUnit},
    }}};
    // Four amounts per category, in the order of the grid, go to fields 14 to 25 and their units
    // to Label8 0 to 11. Entry 5, for instance, is VacationPer: field 19 and unit 5.
    for (std::size_t k = 0; k < grid.size(); ++k) {
        L[14 + k] = Trim(*grid[k].first);
        w.Label8[k] = Unit(grid[k].second->Raw());
    }
    L[31] = DateFieldText(e.Birthdate);
    L[29] = DateFieldText(e.DateStarted);
    L[30] = DateFieldText(e.DateEnded);
    // Must come after the fields are filled, as it rewrites them in place; this is where a blank
    // day limit in field 10 turns into "8".
    for (int i = 0; i < 32; ++i) {
        L[i] = FormatFieldCaption(i, L[i]);
    }
}

// Accrual results exactly as the accrual stores them, so that a save without a new
// calculation writes back the same figures.
void LoadAccrualResults(const EmployeeRecord& e) {
    auto& R = AccrualResult;
    // Clearing first keeps figures of the employee shown before out of elements that get no value
    // below. The numbers do not run in parallel: sums 10 to 12 go to elements 8 to 10, and sums 7
    // to 9 to elements 11 to 13.
    R = {};
    R[0] = e.AccrualSum1;
    R[1] = e.AccrualSum2;
    R[2] = e.AccrualSum3;
    R[3] = e.AccrualLong3;
    R[4] = e.AccrualSum4;
    R[5] = e.AccrualSum5;
    R[6] = e.AccrualSum6;
    R[7] = e.AccrualLong6;
    R[8] = e.AccrualSum10;
    R[9] = e.AccrualSum11;
    R[10] = e.AccrualSum12;
    R[11] = e.AccrualSum7;
    R[12] = e.AccrualSum8;
    R[13] = e.AccrualSum9;
    R[14] = e.AccrualLong9;
    R[16] = e.AccrualLong2;
}

// The results line.
void ShowResultsLine(const EmployeeRecord& e, EmployeeWindowValues& w) {
    const QString updated = Trim(e.AccrualUpdated);
    // A blank or unreadable date shows as "Never", which UpdatedDateOfCaption later reads back as
    // no date.
    const bool validDate = ParseDate(updated, DateFmtMedium).isValid();
    w.ResultCaption = ResultsCaption(e.AccrualBasis.Raw() == QStringLiteral("no"),
                                     validDate ? updated : QStringLiteral("Never"));
}

// The summary table: earned, used and earned minus used per category.
void ShowSummary(const EmployeeRecord& e, EmployeeDisplay& d) {
    const auto& R = AccrualResult;
    const auto names = CategoryNames();
    const BoundedArray<bool, 0, 2> paid = {e.SickPaid == -1, e.VacationPaid == -1,
                                           e.PersonalPaid == -1};
    // AccruedGrid, the table being shown: row 1 sick, 2 vacation, 3 personal, 4 comp; column 1
    // earned, 2 used, 3 the balance, earned minus used whatever the record's balance holds.
    BoundedArray<BoundedArray<int32_t, 0, 3>, 0, 10> AccruedGrid{};
    AccruedGrid[1] = {0, e.AccrualSum1, e.AccrualSum2, 0};
    AccruedGrid[2] = {0, e.AccrualSum4, e.AccrualSum5, 0};
    AccruedGrid[3] = {0, e.AccrualSum7, e.AccrualSum8, 0};
    AccruedGrid[4] = {0, e.AccrualSum10 + e.AccrualLong11, e.AccrualSum11, 0};
    // These come from AccrualResult and not from the record, so LoadAccrualResults must have run
    // for this employee.
    const BoundedArray<int32_t, 0, 2> other = {R[16], R[17], R[15]};
    for (int k = 1; k <= 4; ++k) {
        auto& row = AccruedGrid[k];
        // With 480 minutes earned and 90 used, the balance is 390, shown as "6:30" in the minutes
        // style. More used than earned gives a negative balance.
        row[3] = row[1] - row[2];
        const QString own = kTab + SignedMinutesText(row[1]) + kTab + SignedMinutesText(row[2]) +
                            kTab + SignedMinutesText(row[3]);
        QString line = kTab + (k < 4 ? names[k - 1] : QStringLiteral("Comp"));
        if (k == 4) {
            line += own + kTab + kNoMinutes + kTab + kNoMinutes + kTab + kNoMinutes;
        } else {
            const QString x =
                kTab + kNoMinutes + kTab + MinutesText(other[k - 1]) + kTab + kNoMinutes;
            // The three columns on the left are for paid leave and the three on the right for
            // unpaid. The category's own figures go to the side its paid flag names, and the other
            // side shows only a used figure.
            line += paid[k - 1] ? own + x : x + own;
        }
        d.SummaryLines << line + kTab + QLatin1Char(' ');
    }
}

// The accrual period: today when no end is stored.
void ShowAccrualPeriod(const EmployeeRecord& e, EmployeeWindowValues& w) {
    w.Label11 = {Trim(e.AccrueFrom), Trim(e.AccrueTo)};
    // Only the end date is tested: when it is blank, a stored start date is replaced by today too.
    if (w.Label11[1].isEmpty()) {
        const QString today = FormatDate(Today(), DateFmtMedium);
        w.Label11 = {today, today};
    }
}

}  // namespace

EmployeeDisplay DisplayEmployee(const EmployeeRecord& e) {
    EmployeeDisplay d;
    EmployeeWindowValues& w = d.values;
    // Set before the helpers run, because ShowClockWindow reads picture 11 to tell a stored
    // midnight from no window.
    w.PBox[11] = e.OptionFlag.Raw() == QStringLiteral("9");
    w.PBox[2] = e.AccrualLong10 == 500;
    CompAdjust = 0;
    ShowRightsMarks(e, w);
    LoadPayRateAdjustments(e, w);
    ShowOptions(e, d);
    ShowClockWindow(e, d);
    ShowTextFields(e, w);
    // Must precede ShowSummary, which takes part of its figures from AccrualResult.
    LoadAccrualResults(e);
    ShowResultsLine(e, w);
    ShowSummary(e, d);
    ShowAccrualPeriod(e, w);
    return d;
}

}  // namespace pw

namespace pw {

// Resets working copies only; no record or display already built is changed.
void ClearEmployeeHolders() {
    AccrualResult = {};
    CompAdjust = 0;
    PraPairs = {};
    PraOptions = {};
    PraDays = {};
    for (auto& days : PraAmount) {
        days = "";
    }
}

}  // namespace pw

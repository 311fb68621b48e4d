/*
 * Ties leave codes to the employee record's balance and taken fields, and turns codes and amounts
 * into text and back. The table kBanks is the base: BankOf checks the range before indexing it,
 * and LeaveCodeText, BankedCodeInText and TakeFromBank reach their rows through BankOf. Amounts
 * are whole minutes inside; hoursStyle 1 changes only how they are written.
 */
#include "core/leave_banks.h"
#include "core/bounded_array.h"

#include <QtGlobal>

#include <array>

namespace pw {

namespace {

// A row's position is its code number (kBanks[2] is PVT because kLeavePVT is 2), so rows and
// constants must be reordered together or minutes move in the wrong fields.
constexpr BoundedArray<LeaveBank, 0, kBankCount - 1> kBanks = {{{
    {"PSL", &EmployeeRecord::AccrualSum3, &EmployeeRecord::AccrualSum2, true},
    {"SL", &EmployeeRecord::AccrualLong3, &EmployeeRecord::AccrualLong2, false},
    {"PVT", &EmployeeRecord::AccrualSum6, &EmployeeRecord::AccrualSum5, true},
    {"VT", &EmployeeRecord::AccrualLong6, &EmployeeRecord::AccrualLong5, false},
    {"PPT", &EmployeeRecord::AccrualSum9, &EmployeeRecord::AccrualSum8, true},
    {"PT", &EmployeeRecord::AccrualLong9, &EmployeeRecord::AccrualLong8, false},
    {"PCT", &EmployeeRecord::AccrualSum12, &EmployeeRecord::AccrualSum11, true},
}}};

int Digits(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Text that is no number counts as 0, so a damaged entry still reads back, with that part
    // zero.
    return ok ? v : 0;
}

QString TwoDigits(int32_t v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

const LeaveBank* BankOf(int code) {
    return code >= 0 && code < kBankCount ? &kBanks[code] : nullptr;
}

QString LeaveCodeText(int optionCode) {
    if (const LeaveBank* bank = BankOf(optionCode)) {
        return QString::fromLatin1(bank->code);
    }
    switch (optionCode) {
        case kLeaveCT:
            return QStringLiteral("CT");
        case kLeaveOptionPBT:
            return QStringLiteral("PBT");
        case kLeaveOptionPHT:
            return QStringLiteral("PHT");
        default:
            return {};
    }
}

int LeaveCodeNumber(const QString& code) {
    for (int i = 0; i < kBankCount; ++i) {
        if (code == QLatin1String(kBanks[i].code)) {
            return i;
        }
    }
    if (code == QLatin1String("CT")) {
        return kLeaveCT;
    }
    if (code == QLatin1String("PHT")) {
        return kLeaveReadPHT;
    }
    if (code == QLatin1String("PBT")) {
        return kLeaveReadPBT;
    }
    return -1;
}

int BankedCodeInText(const QString& text) {
    // The paid code first: "PSL " also holds "SL ".
    const std::array<std::pair<int, int>, 3> pairs = {
        {{kLeavePSL, kLeaveSL}, {kLeavePVT, kLeaveVT}, {kLeavePPT, kLeavePT}}};
    for (const auto& [paid, unpaid] : pairs) {
        for (int code : {paid, unpaid}) {
            // The blank after the code ends it. "PPT 08:00" holds "PT " as well, so testing the
            // unpaid code first would answer PT.
            if (text.contains(QLatin1String(BankOf(code)->code) + QLatin1Char(' '))) {
                return code;
            }
        }
    }
    return text.contains(QLatin1String("PCT ")) ? kLeavePCT : -1;
}

void TakeFromBank(EmployeeRecord& e, int code, int32_t minutes) {
    if (const LeaveBank* bank = BankOf(code)) {
        // No limit is applied here, for paid codes either: the balance may fall below zero.
        e.*(bank->balance) -= minutes;
        e.*(bank->taken) += minutes;
    }
}

QString OtherHoursAmountText(int32_t hours, int32_t minutes, int16_t hoursStyle) {
    if (hoursStyle == 1) {
        // 59 minutes round to 98, so minutes below 60 never reach 100 hundredths.
        return TwoDigits(hours) + QLatin1Char('.') + TwoDigits(qRound(minutes * 100.0 / 60.0));
    }
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes);
}

QString BankBalanceText(int32_t minutes, int16_t hoursStyle, const QString& separator) {
    QString sign;
    // Widened to 64 bits so that negating the lowest int32_t cannot overflow.
    int64_t v = minutes;
    if (v < 0) {
        sign = QStringLiteral("- ");
        v = -v;
    }
    const int64_t h = v / 60;
    int64_t m = v - 60 * h;
    if (hoursStyle == 1) {
        m = qRound64(static_cast<double>(m) * 100.0 / 60.0);
    }
    return sign + QString::number(h) + separator +
           QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

std::optional<ReadEntry> ReadOtherHoursEntry(const QString& text) {
    const QString t = text.trimmed();
    // A colon anywhere wins over a dot; only an entry without one is read as hundredths.
    qsizetype sep = t.indexOf(QLatin1Char(':'));
    const bool hundredths = sep < 0;
    if (hundredths) {
        sep = t.indexOf(QLatin1Char('.'));
    }
    if (sep < 0) {
        return std::nullopt;
    }
    int part = Digits(t.right(2));
    // Rounding restores the minute that was written: 20 minutes are shown as 33, and 33 gives
    // 19.8, so 20 again.
    if (hundredths) {
        part = qRound(part * 60.0 / 100.0);
    }
    // The hours are the two characters before the separator, and the code is what precedes them.
    // In "VT 04.50" the dot is at 5: "04" and 30 minutes make 270, with code "VT". In "8:30" the
    // limits leave "8" and an empty code.
    const int hours = Digits(t.mid(std::max<qsizetype>(sep - 2, 0), std::min<qsizetype>(sep, 2)));
    ReadEntry out;
    out.minutes = hours * 60 + part;
    out.code = t.left(std::max<qsizetype>(sep - 2, 0)).trimmed();
    return out;
}

}  // namespace pw

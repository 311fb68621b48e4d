// The leave banks of an employee record and the codes of other-hours entries: which code
// draws on which pair of fields (balance, taken), how an entry is written and read back, and
// how a balance is shown. The card editor, the card face and the accrual share this one table.
#pragma once

#include "core/employee_record.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Code numbers of other-hours entries. 0 to 6 have a bank; CT has none. The option buttons
// of the editor number the birthday and holiday 14 and 15, an entry read back from its text
// numbers them 10 and 9.
inline constexpr int kLeavePSL = 0;
inline constexpr int kLeaveSL = 1;
inline constexpr int kLeavePVT = 2;
inline constexpr int kLeaveVT = 3;
inline constexpr int kLeavePPT = 4;
inline constexpr int kLeavePT = 5;
inline constexpr int kLeavePCT = 6;
inline constexpr int kLeaveCT = 7;
inline constexpr int kLeaveReadPHT = 9;
inline constexpr int kLeaveReadPBT = 10;
inline constexpr int kLeaveOptionPBT = 14;
inline constexpr int kLeaveOptionPHT = 15;
inline constexpr int kBankCount = 7;

struct LeaveBank {
    const char* code;
    int32_t EmployeeRecord::*balance;  // minutes still available
    int32_t EmployeeRecord::*taken;    // minutes taken
    bool paid;                         // an employee may not take more than the balance
};

// The bank of code number `code` (0 to 6), null for any other number.
const LeaveBank* BankOf(int code);

// The code text of a code number as the editor's options carry it ("PSL" ... "CT", "PBT" for
// 14, "PHT" for 15); empty for any other number.
QString LeaveCodeText(int optionCode);

// The number of a code text as an entry is read back: PSL 0 ... CT 7, PHT 9, PBT 10, else -1.
int LeaveCodeNumber(const QString& code);

// The banked code an entry's text names, searched anywhere in it ("PSL " before "SL ",
// "PVT " before "VT ", "PPT " before "PT ", "PCT "); -1 when it names none.
int BankedCodeInText(const QString& text);

// Takes `minutes` out of bank `code` (balance down, taken up); a negative amount gives them
// back. A code without a bank moves nothing.
void TakeFromBank(EmployeeRecord& e, int code, int32_t minutes);

// Hours and minutes of an amount as an entry shows them after its code: "08:30", or with
// hoursStyle 1 "08.50" (hundredths of an hour).
QString OtherHoursAmountText(int32_t hours, int32_t minutes, int16_t hoursStyle);

// The shown balance of `minutes`: "- " for a negative balance, the hours, the separator and
// two digits (minutes, or hundredths with hoursStyle 1): 90 gives "1:30", -45 "- 0:45".
QString BankBalanceText(int32_t minutes, int16_t hoursStyle, const QString& separator);

// An entry's code and minutes read back from its text ("PSL 08:30", "VT 04.50"); none when
// it holds neither ":" nor ".".
struct ReadEntry {
    QString code;
    int32_t minutes = 0;
};
std::optional<ReadEntry> ReadOtherHoursEntry(const QString& text);

}  // namespace pw

// The one table of leave codes and banks, and reading an entry back from its text.
#include "core/leave_banks.h"

#include <gtest/gtest.h>

#include <vector>

namespace pw {
namespace {

// Each text goes through two readers. ReadOtherHoursEntry splits it into a code and minutes, while
// BankedCodeInText gives a number only for a code that has a bank. "CT 02:00" shows the
// difference: its code number is kLeaveCT, yet BankedCodeInText gives -1.
TEST(LeaveBanksTest, EntriesReadBack) {
    struct Case {
        const char* text;
        bool read;
        const char* code;
        int32_t minutes;
        int number;  // LeaveCodeNumber
        int inText;  // BankedCodeInText
    };
    // Digits after a colon are minutes, and digits after a point are hundredths of an hour,
    // rounded to the nearest minute: 08.33 is 480 + 19.8, so 500, and 08.98 is 480 + 58.8, so 539.
    const std::vector<Case> cases = {
        {"PSL 08:30", true, "PSL", 510, kLeavePSL, kLeavePSL},
        {"SL 12:00", true, "SL", 720, kLeaveSL, kLeaveSL},
        {"PVT 08.33", true, "PVT", 500, kLeavePVT, kLeavePVT},
        {"VT 04.50", true, "VT", 270, kLeaveVT, kLeaveVT},
        {"PPT 01:05", true, "PPT", 65, kLeavePPT, kLeavePPT},
        {"PT 00:59", true, "PT", 59, kLeavePT, kLeavePT},
        {"PCT 02:00", true, "PCT", 120, kLeavePCT, kLeavePCT},
        {"CT 02:00", true, "CT", 120, kLeaveCT, -1},
        {"PHT 08:00", true, "PHT", 480, kLeaveReadPHT, -1},
        {"PBT 08.98", true, "PBT", 539, kLeaveReadPBT, -1},
        {"XYZ 01:00", true, "XYZ", 60, -1, -1},
        {"note", false, "", 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const auto read = ReadOtherHoursEntry(text);
        ASSERT_EQ(read.has_value(), c.read);
        if (read) {
            EXPECT_EQ(read->code, QString::fromLatin1(c.code));
            EXPECT_EQ(read->minutes, c.minutes);
            EXPECT_EQ(LeaveCodeNumber(read->code), c.number);
        }
        // Checked outside the branch, because text that is no entry must give -1 as well.
        EXPECT_EQ(BankedCodeInText(text), c.inText);
    }
}

TEST(LeaveBanksTest, EachBankMovesItsOwnPairOfFields) {
    for (int code = 0; code < kBankCount; ++code) {
        SCOPED_TRACE(code);
        EmployeeRecord e{};
        TakeFromBank(e, code, 90);
        const LeaveBank* bank = BankOf(code);
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(e.*(bank->balance), -90);
        EXPECT_EQ(e.*(bank->taken), 90);
        EXPECT_EQ(LeaveCodeNumber(LeaveCodeText(code)), code);
        e.*(bank->balance) = 0;
        e.*(bank->taken) = 0;
        EXPECT_EQ(e, EmployeeRecord{});  // no other field moved
    }
    // Codes without a bank, and -1, must leave the record untouched.
    EmployeeRecord e{};
    for (int code : {kLeaveCT, kLeaveReadPHT, kLeaveReadPBT, kLeaveOptionPBT, -1}) {
        TakeFromBank(e, code, 90);
    }
    EXPECT_EQ(e, EmployeeRecord{});
    // The loop above would still pass if two banks had exchanged their fields, so these lines tie
    // two of them to named fields.
    EXPECT_EQ(BankOf(kLeavePSL)->balance, &EmployeeRecord::AccrualSum3);
    EXPECT_EQ(BankOf(kLeavePCT)->taken, &EmployeeRecord::AccrualSum11);
}

}  // namespace
}  // namespace pw

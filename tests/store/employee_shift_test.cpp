#include "store/employee_shift.h"
#include "core/record_codec.h"
#include "core/text_shift.h"
#include "support/builders.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace pw::test {
namespace {

EmployeeRecord Sample() {
    EmployeeRecord e = EmployeeBuilder().Name("Mary Ann", "Q", "O'Neil").Pin("1111").Build();
    e.StatusText = "Clocked In";
    e.StatusWord = "IN";
    e.SickEarnsUnit = "hrs.";
    e.Department = "Shipping";
    e.PersonalEarns = "1.5";
    e.AccrueFrom = "Dec 01, 2026";
    return e;
}

TEST(EmployeeShiftTest, StoreThenLoadGivesBackTheRecordAndOnlyMarkedFieldsChange) {
    const EmployeeRecord plain = Sample();
    const EmployeeRecord stored = StoredEmployee(plain);
    EXPECT_NE(stored.LastName, plain.LastName);
    EXPECT_NE(stored.Pin, plain.Pin);
    EXPECT_NE(stored.StatusText, plain.StatusText);
    EXPECT_NE(stored.AccrueFrom, plain.AccrueFrom);
    // fields stored plain
    EXPECT_EQ(stored.Department, plain.Department);
    EXPECT_EQ(stored.PersonalEarns, plain.PersonalEarns);
    EXPECT_EQ(stored.CardStation, plain.CardStation);
    // the inner blank of "Mary Ann" stays where it is, and nothing becomes a blank
    EXPECT_EQ(stored.FirstName.bytes[4], ' ');
    for (char c : stored.LastName.Trimmed().toLatin1()) {
        EXPECT_NE(c, ' ');
    }
    EXPECT_EQ(PlainEmployee(stored), plain);
}

TEST(EmployeeShiftTest, PinShiftDependsOnPositionAndLength) {
    EmployeeRecord a = EmployeeBuilder().Pin("1111").Build();
    EmployeeRecord b = EmployeeBuilder().Pin("11111").Build();
    a = StoredEmployee(a);
    b = StoredEmployee(b);
    EXPECT_NE(a.Pin.bytes[0], a.Pin.bytes[1]);
    EXPECT_NE(a.Pin.bytes[0], b.Pin.bytes[0]);
    EXPECT_EQ(a.Pin.bytes[4], ' ');
}

TEST(EmployeeShiftTest, LeadingBlanksGoAndBlankFieldsStayBlank) {
    EmployeeRecord e = Sample();
    e.PayRate = "  12.50";
    e.Exemptions = "";
    const EmployeeRecord back = PlainEmployee(StoredEmployee(e));
    EXPECT_EQ(back.PayRate.Raw(), QStringLiteral("12.50     "));
    EXPECT_TRUE(back.Exemptions.IsBlank());
}

// The store shifts an active record's texts and leaves any other record exactly as it is; the
// read gives both back.
TEST(EmployeeShiftTest, ActiveRecordsOnlyAreShifted) {
    const EmployeeRecord active = Sample();
    EmployeeRecord inactive = Sample();
    inactive.Active = 0;
    EXPECT_NE(StoredEmployee(active), active);
    EXPECT_EQ(StoredEmployee(inactive), inactive);
    EXPECT_EQ(PlainEmployee(StoredEmployee(active)), active);
    EXPECT_EQ(PlainEmployee(StoredEmployee(inactive)), inactive);
}

// The record shifted one text at a time by the text shift's own field functions: the fixed
// amount for every marked text but the PIN, the PIN's amounts by place and length.
EmployeeRecord ShiftedFieldByField(EmployeeRecord e, bool decode) {
    if (e.Active != -1) {
        return e;
    }
    const int sign = decode ? -1 : 1;
    e.ForEachShiftedText([sign](const char* name, auto& field) {
        if (std::string_view(name) == "Pin") {
            ShiftFieldBy(field.Span(), [sign](int index, int length) {
                return sign * PinShift(index + 1, length);
            });
        } else {
            ShiftField(field.Span(), sign * kEmployeeShift);
        }
    });
    return e;
}

// The whole-record shift in both directions is the shift of each text on its own, for records
// of any bytes: every byte value in every place of every text (and of the bytes between them),
// texts with leading, inner and trailing blanks, all blank, of NULs, and records not active.
TEST(EmployeeShiftTest, WholeRecordShiftEqualsEachTextShiftedAlone) {
    const struct {
        const char* name;
        char (*byte)(std::mt19937& random, int place);
    } kinds[] = {
        {"any byte", [](std::mt19937& random, int) { return static_cast<char>(random()); }},
        {"every byte value by place",
         [](std::mt19937& random, int place) {
             return static_cast<char>(place + static_cast<int>(random() % 7));
         }},
        {"mostly blanks",
         [](std::mt19937& random, int) {
             const char pool[] = {' ',    ' ', ' ', ' ',    '\0',   '7',    'a',    '\x08', '\x09',
                                  '\x1F', '!', '7', '\x37', '\x38', '\xE8', '\xE9', '\xFF'};
             return pool[random() % sizeof pool];
         }},
        {"all blank", [](std::mt19937&, int) { return ' '; }},
        {"all NUL", [](std::mt19937&, int) { return '\0'; }},
    };
    std::mt19937 random(23);
    for (const auto& kind : kinds) {
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes(EmployeeRecord::kRecordSize, Qt::Uninitialized);
            for (int i = 0; i < bytes.size(); ++i) {
                bytes[i] = kind.byte(random, i + round);
            }
            EmployeeRecord e{};
            ASSERT_TRUE(DecodeRecord(bytes, e));
            e.Active = round % 8 == 7 ? 0 : -1;
            for (const bool decode : {false, true}) {
                EmployeeRecord whole = e;
                ShiftEmployeeRecord(whole, decode);
                ASSERT_EQ(EncodeRecord(whole), EncodeRecord(ShiftedFieldByField(e, decode)))
                    << kind.name << ", round " << round << (decode ? ", load" : ", store");
            }
            ASSERT_EQ(EncodeRecord(PlainEmployee(e)), EncodeRecord(ShiftedFieldByField(e, true)))
                << kind.name << ", round " << round;
        }
    }
}

}  // namespace
}  // namespace pw::test

/*
 * Checks how a new time card is put together and saved. The first tests take single steps:
 * rounding codes, card options, holiday credits and the list of project pages. BuildNewCard then
 * joins employee, settings, page names and period into a CardSet whose pages are read from index
 * 1. The last test takes such a set to disk through SettleCardsOf and WriteNewCard and back
 * through ReadCard. Tests that need settings start from DefaultCardSettings and change the fields
 * they are about.
 */
#include "creation/new_card.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/punch_rounding.h"
#include "creation/card_settings_file.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>

namespace pw::test {
namespace {

TEST(NewCardTest, RoundingCodes) {
    // Each row is choice, fraction and stored code. Choice 0 stores 0 even with a fraction of 3;
    // with choice 3 the code is 150 plus ten times the fraction, so {3, 2} gives 170.
    const int cases[][3] = {{0, 0, 0},   {0, 3, 0},   {1, 0, 15},  {2, 2, 30},
                            {3, 0, 150}, {3, 1, 160}, {3, 2, 170}, {3, 3, 180}};
    for (const auto& c : cases) {
        EXPECT_EQ(PunchRounding::FromChoice(c[0], c[1]).Stored(), c[2]) << c[0] << " " << c[1];
    }
}

TEST(NewCardTest, CardOptionsFromTheSettings) {
    struct Case {
        const char* name;
        int16_t paid, steps, carry, adjust, step, hours, subtract;
        const char* breaks;
        int32_t block, minutes, adjustHours, add;
    };
    // A switch that is off wins over the values beside it: the first case has 3 break steps and an
    // adjustment step of 4, yet expects "0" breaks and 0 minutes. Minutes are five per adjustment
    // step, so 4 gives 20 and 24 gives 120. An added adjustment puts one more than the hours
    // setting in ShiftAdjustAdd, 9 for 8, which is 4.5 hours counted in half hours; a subtracted
    // one leaves it 0.
    const Case cases[] = {
        {"unpaid breaks, no carry-over, no adjustment", 0, 3, 0, 0, 4, 5, 0, "0", 500, 0, 0, 0},
        {"paid breaks of three steps", 1, 3, 0, 0, 1, 1, 0, "3", 500, 0, 0, 0},
        {"carry-over allowed", 0, 1, 1, 0, 1, 1, 0, "0", 0, 0, 0, 0},
        {"add 20 minutes to shifts of 4.5 hours", 0, 1, 1, 1, 4, 8, 0, "0", 0, 20, 8, 9},
        {"subtract 120 minutes", 1, 18, 0, 1, 24, 23, 1, "18", 500, 120, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
        s.PaidBreaks = c.paid;
        s.BreakSteps = c.steps;
        s.CarryOver = c.carry;
        s.ShiftAdjust = c.adjust;
        s.ShiftAdjustStep = c.step;
        s.ShiftAdjustHours = c.hours;
        s.ShiftAdjustSubtract = c.subtract;
        s.RoundChoice = 3;
        s.RoundFraction = 2;
        CardPage page;
        page.ShiftAdjustMinutes = 77;  // a reused buffer: every field is set
        ApplyCardOptions(s, page);
        EXPECT_EQ(page.Rounding, 170);
        EXPECT_EQ(page.PaidBreakMinutes[0].Trimmed(), QString::fromLatin1(c.breaks));
        EXPECT_EQ(page.CarryOverBlock, c.block);
        EXPECT_EQ(page.ShiftAdjustMinutes, c.minutes);
        EXPECT_EQ(page.ShiftAdjustHours, c.adjustHours);
        EXPECT_EQ(page.ShiftAdjustAdd, c.add);
    }
}

class NewCardCreditsTest : public PunchwellTest {};

// A page as a new card starts: every punch slot blank.
CardPage BlankPage() {
    CardPage page;
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        page.PunchText[std::size_t(slot)] = "";
        page.PunchDate[std::size_t(slot)] = "";
    }
    return page;
}

// Dec 22 plus three days is Dec 25, so the credit belongs to index 3 of the dates and must land in
// slot 102, text and date together, with every other slot's text still blank.
TEST_F(NewCardCreditsTest, HolidayCreditGoesIntoTheDaysOtherHoursSlot) {
    CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
    s.HolidayOn[1] = 1;  // Christmas, 8 hours
    std::vector<QDate> days;
    for (int d = 0; d < 7; ++d) {
        days.push_back(QDate(2025, 12, 22).addDays(d));
    }
    CardPage page = BlankPage();
    ApplyHolidayCredits(s, days, page);
    EXPECT_EQ(page.PunchText[102].Trimmed(), QStringLiteral("PHT 08:00"));
    EXPECT_EQ(page.PunchDate[102].Trimmed(), QStringLiteral("Dec 25 2025"));
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        if (slot != 102) {
            EXPECT_TRUE(page.PunchText[std::size_t(slot)].Trimmed().isEmpty()) << slot;
        }
    }
    // More dates than a card holds: the eighth has no slot and is left out.
    CardCreateSettings newYear = DefaultCardSettings(CardCreateSettings{});
    newYear.HolidayOn[0] = 1;
    // Dec 29 is the eighth date and Jan 1 the ninth, so the only holiday switched on falls past
    // the seven days of a card.
    days.push_back(QDate(2025, 12, 29));
    days.push_back(QDate(2026, 1, 1));
    CardPage other = BlankPage();
    ApplyHolidayCredits(newYear, days, other);
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        EXPECT_TRUE(other.PunchText[std::size_t(slot)].Trimmed().isEmpty()) << slot;
    }
}

// Marks are zero-based positions in the list. Entry 1 is replaced by the trimmed department name,
// or dropped when that is blank. General Purpose steps in when no page would be left, as with mark
// 1 alone and a department of spaces.
TEST(NewCardTest, ProjectPagesFromTheMarkedEntries) {
    const QStringList entries = {"General Purpose", "Assigned Department", "Delivery", "Repairs"};
    struct Case {
        const char* name;
        std::vector<int> marked;
        QString department;
        QStringList pages;
    };
    // NUL characters in the department count as blank, just as spaces do. Marks {3, 2} still give
    // Delivery before Repairs, because the list sets the order and not the marking.
    const Case cases[] = {
        {"both, with a department", {0, 1}, " Shipping ", {"General Purpose", "Shipping"}},
        {"both, department blank", {0, 1}, "", {"General Purpose"}},
        {"department only, blank", {1}, "  ", {"General Purpose"}},
        {"department never filled in", {0, 1}, QString(3, QChar(0)), {"General Purpose"}},
        {"department blank and a project", {0, 1, 2}, "", {"General Purpose", "Delivery"}},
        {"projects only, in list order", {3, 2}, "Shipping", {"Delivery", "Repairs"}},
        {"a mark past the list is ignored", {2, 9}, "", {"Delivery"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardPageNames(entries, c.marked, c.department), c.pages) << c.name;
    }
    QStringList many = {"General Purpose", "Assigned Department"};
    std::vector<int> all = {0, 1};
    for (int i = 0; i < 12; ++i) {
        many << QStringLiteral("P%1").arg(i);
        all.push_back(i + 2);
    }
    EXPECT_EQ(CardPageNames(many, all, "Shipping").size(), CardPage::kMaxPages);
}

class BuildNewCardTest : public PunchwellTest {};

TEST_F(BuildNewCardTest, HeaderAdjustmentsAndCreditsFromEmployeeAndSettings) {
    EmployeeRecord e = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    e.Pra1On[0] = 1;
    e.Pra1Amount = 125;
    e.Pra1Days = "0100010";  // Monday and Friday
    // Adjustment 2 has an amount and all seven days but is switched off, so neither may reach the
    // card.
    e.Pra2On[0] = 0;
    e.Pra2Amount = 300;
    e.Pra2Days = "1111111";
    e.HolidayCredit = 1;
    e.Ssn = " 123-45-6789";
    CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
    s.HolidayOn[1] = 1;  // Christmas, 8 hours
    s.RoundChoice = 3;
    s.RoundFraction = 2;

    const CardSet set = BuildNewCard(e, s, {"General Purpose", "Delivery"},
                                     {QDate(2025, 12, 22), QDate(2025, 12, 28)});
    const CardPage& p1 = set[1];
    EXPECT_EQ(p1.EmployeeName.Trimmed(), "Lovelace , Ada B");
    // Trimmed() would hide what follows the name, so the raw field is compared too: 16 characters
    // of name, then a space.
    EXPECT_EQ(p1.EmployeeName.Raw().left(17), "Lovelace , Ada B ");
    EXPECT_EQ(p1.EmployeeNumber.Trimmed(), "1001");
    EXPECT_EQ(p1.Ssn.Trimmed(), "123-45-6789");
    // Dates fill entries 1 to 7 and leave 0 and 8 blank, while LastDayIndex counts from zero, so
    // seven days give 6. The key is the first and the last date run together as year, month, day.
    EXPECT_TRUE(p1.DayDate[0].IsBlank());
    EXPECT_EQ(p1.DayDate[1].Trimmed(), "Dec 22 2025");
    EXPECT_EQ(p1.DayDate[7].Trimmed(), "Dec 28 2025");
    EXPECT_TRUE(p1.DayDate[8].IsBlank());
    EXPECT_EQ(p1.PeriodKey.Trimmed(), "2025122220251228");
    EXPECT_EQ(p1.LastDayIndex, 6);
    EXPECT_EQ(p1.PageCount, 2);
    EXPECT_EQ(p1.Rounding, 170);
    EXPECT_EQ(p1.Pra1Amount, 125);
    // A day name sits one place after its flag in Pra1Days, so flags 1 and 5 fill entries 2 and 6.
    // The place follows the weekday and not the card's dates: Monday Dec 22 is in DayDate[1], but
    // "Mon" is in entry 2.
    const char* names1[] = {"", "", "Mon", "", "", "", "Fri", ""};
    for (std::size_t d = 0; d <= 7; ++d) {
        EXPECT_EQ(p1.Pra1DayNames[d].Trimmed(), names1[d]) << d;
        EXPECT_TRUE(p1.Pra2DayNames[d].IsBlank()) << d;
    }
    EXPECT_EQ(p1.Pra2Amount, 0);
    EXPECT_EQ(p1.PunchText[102].Trimmed(), "PHT 08:00");
    EXPECT_TRUE(p1.Tips[0].IsBlank());
    EXPECT_EQ(p1.Tips[7].Trimmed(), "0.00");
    EXPECT_EQ(set[2].ProjectName.Trimmed(), "Delivery");
    EXPECT_EQ(set[2].PageCount, 0);  // pages after the first carry no header
    EXPECT_TRUE(set[2].EmployeeName.IsBlank());
    EXPECT_TRUE(set[3].ProjectName.IsBlank());

    // No holiday credit for an employee who does not earn it; adjustment 2 alone.
    e.HolidayCredit = 0;
    e.Pra1On[0] = 0;
    e.Pra2On[0] = 1;
    e.Pra2Days = "0100010";
    const CardSet plain =
        BuildNewCard(e, s, {"General Purpose"}, {QDate(2025, 12, 22), QDate(2025, 12, 28)});
    // Christmas is still on in the settings; the employee's HolidayCredit of 0 alone keeps the
    // slot blank.
    EXPECT_TRUE(plain[1].PunchText[102].IsBlank());
    EXPECT_EQ(plain[1].Pra2Amount, 300);
    EXPECT_EQ(plain[1].Pra2DayNames[2].Trimmed(), "Mon");
    EXPECT_EQ(plain[1].Pra2DayNames[6].Trimmed(), "Fri");
    EXPECT_TRUE(plain[1].Pra1DayNames[2].IsBlank());
}

TEST_F(BuildNewCardTest, WrittenCardIsFoundByItsNameAndNeverOverwritesOne) {
    const EmployeeRecord e = EmployeeBuilder().Build();
    const CardPeriod day{QDate(2026, 12, 14), QDate(2026, 12, 14)};
    const CardSet set =
        BuildNewCard(e, DefaultCardSettings(CardCreateSettings{}), {"General Purpose"}, day);
    EXPECT_EQ(set[1].LastDayIndex, 0);
    ASSERT_TRUE(QDir().mkpath(CardFolderPath(e).value()));
    const QString path =
        CardFolderPath(e).value() + QLatin1Char('/') + CardFileName(day.first, day.last);
    EXPECT_TRUE(path.endsWith("Dec 14 2026 - Dec 14 2026.Crd"));
    ASSERT_TRUE(WriteNewCard(SettleCardsOf(path).room, path, set));
    CardSet back{};
    ASSERT_TRUE(ReadCard(path, back));
    EXPECT_EQ(back[1], set[1]);
    EXPECT_EQ(ReadBytes(path).size(), CardPage::kRecordSize);

    // The same name again, in other letters: refused, the card as it was.
    const QByteArray before = ReadBytes(path);
    CardSet other = set;
    // A different punch makes an overwrite visible when the file's bytes are compared below.
    other[1].PunchText[0] = "08:00 am";
    QString lower = path;
    lower.replace(".Crd", ".crd");
    EXPECT_FALSE(WriteNewCard(SettleCardsOf(lower).room, lower, other));
    EXPECT_EQ(ReadBytes(path), before);
    // Where the file system tells letter case apart, the lower-case name would be a file of its
    // own, so its absence shows that no second card was written beside the first.
    EXPECT_FALSE(QFile::exists(lower));
}

}  // namespace
}  // namespace pw::test

// The day before and after the open card: the neighbour's page of the shown project, the header,
// and the refusals.
#include "clock/adjacent_day.h"

#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QStringList>

namespace pw {
namespace {

// Holds an open card for the week from 25 December 2026 with a neighbour on each side, all in
// globals, so each test only has to choose a page and a direction.
class AdjacentDayTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Stands in for the message box: it records the title from MsgLines[2] and hands the
        // preset answer straight back.
        Hooks.ProgramMessage = [this](int16_t preset) {
            titles_ << MsgLines[2];
            return preset;
        };
        const EmployeeRecord ada = test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
        TheOpenCard.CurCard =
            test::CardBuilder(ada, QDate(2026, 12, 25)).Projects({"Kitchen", "Bar"}).Build();
        // Two pages match "Bar" once trimmed and case-folded, 1 and 3, so a lookup has to choose
        // between them.
        PrevCard = test::CardBuilder(ada, QDate(2026, 12, 18))
                       .Projects({"bar  ", "Kitchen", "Bar"})
                       .Build();
        // Starts on 30 December, before the open card ends, so the day after the open card is not
        // this card's first day.
        NextCard = test::CardBuilder(ada, QDate(2026, 12, 30), 3).Projects({"Bar"}).Build();
        PrevCardPath = "prev";
        NextCardPath = "next";
    }

    QStringList titles_;
};

TEST_F(AdjacentDayTest, TheNeighboursPageOfTheShownProject) {
    struct Case {
        int page;
        int index;
        int linkPage;  // LinkPage for yesterday, LinkPageFound for tomorrow; 0 refused
        const char* title;
    };
    // Page 1 of the open card is Kitchen and page 2 is Bar. Kitchen is page 2 of the previous card
    // but absent from the next one, hence the "No Data Found" row.
    const Case cases[] = {
        {2, kShowYesterday, 1, ""},  // "bar  " matches "Bar": trimmed, any case, the lower page
        {1, kShowYesterday, 2, ""},
        {2, kShowTomorrow, 1, ""},
        {1, kShowTomorrow, 0, "No Data Found"},
        {12, kShowTomorrow, 0, "Function Not Available"},
        {12, kShowYesterday, 0, "Function Not Available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.index);
        titles_.clear();
        TheOpenCard.PageIndex = static_cast<int16_t>(c.page);
        // No case expects 9, so a link page left unset by the call cannot pass as a result.
        LinkPage = LinkPageFound = 9;
        const auto day = PrepareAdjacentDay(TheOpenCard, c.index);
        EXPECT_EQ(day.has_value(), c.linkPage != 0);
        // Compares the whole list: a found page must show no message, and a refusal exactly one.
        EXPECT_EQ(titles_, c.linkPage != 0 ? QStringList{} : QStringList{c.title});
        if (day) {
            EXPECT_EQ(c.index == kShowYesterday ? LinkPage : LinkPageFound, c.linkPage);
            EXPECT_EQ(day->mode, c.index == kShowYesterday ? 1 : 2);
        }
    }
}

TEST_F(AdjacentDayTest, TheHeaderNamesTheDayBeyondTheCardsOwnDates) {
    // Bar is on both neighbours, so neither call is refused for a missing project.
    TheOpenCard.PageIndex = 2;
    const auto tomorrow = PrepareAdjacentDay(TheOpenCard, kShowTomorrow);
    ASSERT_TRUE(tomorrow);
    // The card runs to Thursday 31 December: the next day is Friday 1 January.
    EXPECT_EQ(tomorrow->weekday, QStringLiteral("FRI"));
    EXPECT_EQ(tomorrow->date, FormatDate(QDate(2027, 1, 1), DateFmtMonthDay));
    const auto yesterday = PrepareAdjacentDay(TheOpenCard, kShowYesterday);
    ASSERT_TRUE(yesterday);
    EXPECT_EQ(yesterday->weekday, QStringLiteral("THU"));
    EXPECT_EQ(yesterday->date, FormatDate(QDate(2026, 12, 24), DateFmtMonthDay));
}

TEST_F(AdjacentDayTest, AMissingNeighbourIsRefused) {
    TheOpenCard.PageIndex = 1;
    // The card records stay filled and only the paths are emptied. Kitchen is still on the
    // previous card, so yesterday's refusal comes from the path.
    NextCardPath.clear();
    PrevCardPath.clear();
    QStringList bodies;
    // Replaces the fixture's hook to keep the body line as well as the title.
    Hooks.ProgramMessage = [&bodies](int16_t preset) {
        bodies << MsgLines[2] + "|" + MsgLines[1];
        return preset;
    };
    EXPECT_FALSE(PrepareAdjacentDay(TheOpenCard, kShowTomorrow));
    EXPECT_FALSE(PrepareAdjacentDay(TheOpenCard, kShowYesterday));
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].startsWith("No Data Found|A time card with " +
                                     FormatDate(QDate(2027, 1, 1), DateFmtMonthDay) +
                                     " on it could not be found."));
    // Yesterday's refusal has its own title and says "yesterday", where tomorrow's gives the date.
    EXPECT_TRUE(bodies[1].startsWith(
        "Project Not Found On Previous Card|A time card with yesterday on it could not be found."));
    EXPECT_EQ(MsgCode, 0);
}

}  // namespace
}  // namespace pw

#include "cards/punch_state.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <vector>

namespace pw::test {
namespace {

// Today is Monday 2026-12-14 (the fixture's clock); the card runs from Sunday 12/13, so today
// is day row 1.
class PunchStateTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Pages(1);
    }

    void Pages(int count) {
        QStringList names;
        for (int p = 1; p <= count; ++p) {
            names << QStringLiteral("Project %1").arg(p);
        }
        CardBuilder b(EmployeeBuilder().Build(), kSunday, 7);
        b.Projects(names);
        card_ = b.Build();
    }

    // Punch n (0 to 11) of day row `row` on `page`.
    void Punch(int n, const QString& text, int page = 1, int row = 1) {
        CardPage& p = card_[static_cast<std::size_t>(page)];
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, row, n % 4));
        p.PunchText[slot] = text;
        p.PunchDate[slot] = FormatDate(kSunday.addDays(row), DateFmtMedium);
    }

    int16_t State() { return GetPunchState(card_); }

    const QDate kSunday{2026, 12, 13};
    CardSet card_{};
};

TEST_F(PunchStateTest, LatestPunchOfTodayDecides) {
    struct Case {
        const char* name;
        std::vector<const char*> punches;  // today's punches in slot order
        int16_t state;
    };
    for (const Case& c : {
             Case{"NoPunch", {}, kStateOut},
             Case{"InOut", {"08:00 am", "12:00 pm"}, kStateOut},
             Case{"BackIn", {"08:00 am", "12:00 pm", "12:30 pm"}, kStateIn},
             Case{"OnBreak", {"08:00 am", "b10:00 am"}, kStateOnBreak},
             Case{"BackFromBreak", {"08:00 am", "b10:00 am", "b10:15 am"}, kStateIn},
             Case{"BreakInCapitals", {"08:00 am", "B10:00 am"}, kStateOnBreak},
             Case{"EditedOut", {"08:00 am", "**12:00 pm"}, kStateOut},
         }) {
        Pages(1);
        int n = 0;
        for (const char* text : c.punches) {
            Punch(n++, QString::fromLatin1(text));
        }
        EXPECT_EQ(State(), c.state) << c.name;
    }
}

TEST_F(PunchStateTest, HighestSlotOfTheDayOutranksAnEarlierColumnsLaterTime) {
    Punch(0, "06:00 am");
    Punch(1, "05:00 pm");
    Punch(4, "07:00 am");  // first slot of the second column: an IN
    EXPECT_EQ(State(), kStateIn);
}

TEST_F(PunchStateTest, LaterPageWinsATie) {
    Pages(2);
    Punch(0, "09:00 am", 1);
    Punch(0, "08:00 am", 2);
    Punch(1, "09:00 am", 2);
    EXPECT_EQ(State(), kStateOut);

    Pages(2);
    Punch(0, "08:00 am", 1);
    Punch(1, "09:00 am", 1);
    Punch(0, "09:00 am", 2);
    EXPECT_EQ(State(), kStateIn);
}

TEST_F(PunchStateTest, BreakMarkComesFromTheChosenPunch) {
    // Page 1's OUT to a break at 10:00 is the latest punch; page 2's earlier plain OUT must not
    // hide the break, nor must a break mark of page 2 show on page 1's plain OUT.
    Pages(2);
    Punch(0, "08:00 am", 1);
    Punch(1, "b10:00 am", 1);
    Punch(0, "07:00 am", 2);
    Punch(1, "08:30 am", 2);
    EXPECT_EQ(State(), kStateOnBreak);

    Pages(2);
    Punch(0, "08:00 am", 1);
    Punch(1, "10:00 am", 1);
    Punch(0, "07:00 am", 2);
    Punch(1, "b08:30 am", 2);
    EXPECT_EQ(State(), kStateOut);
}

TEST_F(PunchStateTest, OnlyTodayCounts) {
    Punch(0, "08:00 am", 1, 0);  // yesterday, the last punch on the card
    EXPECT_EQ(State(), kStateOut);

    SetClock(QDateTime(QDate(2026, 12, 25), QTime(9, 0)));  // a day the card does not hold
    Punch(0, "08:00 am");
    EXPECT_EQ(State(), kStateOut);
}

TEST_F(PunchStateTest, ReadsTheCardSetItIsGivenAndSetsPageSaved) {
    Punch(0, "08:00 am");
    RackCard = card_;
    PageSaved = 3;
    EXPECT_EQ(GetPunchState(RackCard), kStateIn);
    EXPECT_EQ(PageSaved, -1);
    EXPECT_EQ(GetPunchState(CardSet{}), kStateOut);  // a set without a page
}

// A manager's correction: the status follows the card's latest punch when the correction
// changed it and the status is this card's; otherwise it stays as the punch left it.
TEST_F(PunchStateTest, ACorrectedLatestPunchBecomesTheStatus) {
    TimeFormatName = QStringLiteral("Medium Time");
    const QString monday = FormatDate(kSunday.addDays(1), DateFmtMedium);
    const QString tuesday = FormatDate(kSunday.addDays(2), DateFmtMedium);
    const QString nextWeek = FormatDate(kSunday.addDays(8), DateFmtMedium);
    struct Edit {
        int n;  // punch n of the day row
        const char* text;
        int row = 1;
    };
    struct Case {
        const char* name;
        QString statusStamp;      // the status before the correction
        std::vector<Edit> edits;  // the manager's correction
        const char* word;         // the status after; empty: unchanged
        const char* time;
        QString stamp;
    };
    const Case cases[] = {
        {"the out retimed", monday, {{1, "*04:30 pm"}}, "OUT", "04:30 pm", monday},
        {"the out removed", monday, {{1, ""}}, "IN", "08:00 am", monday},
        {"a later in added", monday, {{0, "*07:00 am", 2}}, "IN", "07:00 am", tuesday},
        {"an earlier punch retimed", monday, {{0, "*07:45 am"}}, "", "", {}},
        {"no correction", monday, {}, "", "", {}},
        {"the status is of a later card", nextWeek, {{1, "*04:30 pm"}}, "", "", {}},
        {"no status yet", QString(), {{1, "*04:30 pm"}}, "OUT", "04:30 pm", monday},
        {"every punch removed", monday, {{0, ""}, {1, ""}}, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages(1);
        card_[1].ProjectName = QStringLiteral("Front Desk");
        Punch(0, "08:00 am");
        Punch(1, "04:00 pm");
        const CardSet before = card_;
        for (const Edit& edit : c.edits) {
            Punch(edit.n, QString::fromLatin1(edit.text), 1, edit.row);
        }
        EmployeeRecord e;
        e.StatusWord = QStringLiteral("OUT");
        e.StatusTime = QStringLiteral("04:02 pm");
        e.StatusStamp = c.statusStamp;
        e.StatusText = QStringLiteral("Front Desk");
        const bool changed = *c.word != 0;
        EXPECT_EQ(CorrectStatus(before, card_, e), changed);
        EXPECT_EQ(e.StatusWord.Trimmed(), changed ? QString(c.word) : QString("OUT"));
        EXPECT_EQ(e.StatusTime.Trimmed(), changed ? QString(c.time) : QString("04:02 pm"));
        EXPECT_EQ(e.StatusStamp.Trimmed(), changed ? c.stamp : c.statusStamp);
        EXPECT_EQ(e.StatusText.Trimmed(), QString("Front Desk"));
    }
}

}  // namespace
}  // namespace pw::test

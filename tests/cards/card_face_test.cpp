#include "cards/card_face.h"
#include "cards/neighbour_cards.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/main_face.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDate>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pw::test {
namespace {

const QDate kMonday{2026, 12, 14};

// A card of seven days from Monday 2026-12-14 with the rule "8/40", and the face's inputs in
// the minutes style with a regular rate of 10.
class CardFaceTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        NewCard(kMonday, 7, {QStringLiteral("General")});
        in_.hourSeparator = u':';
        in_.today = kMonday;
        in_.dateFmtMedium2 = DateFmtMedium2;
        in_.dateFmtMonthDay = DateFmtMonthDay;
        in_.projectNames[0] = QStringLiteral("General");
        in_.projectNames[11] = QStringLiteral("Total All Projects");
        in_.rates[20] = QStringLiteral("10");
    }

    void NewCard(const QDate& first, int days, const QStringList& projects) {
        CardBuilder b(EmployeeBuilder().Build(), first, days);
        b.Projects(projects);
        card_ = b.Build();
        card_[1].OtAfterA = QStringLiteral("8/40");
        first_ = first;
    }

    void Shift(int day, const QString& in, const QString& out, int page = 1, int n = 0) {
        for (const auto& [k, text] : {std::pair{n, in}, std::pair{n + 1, out}}) {
            const auto slot = static_cast<std::size_t>(PunchSlot(k / 4, day, k % 4));
            card_[static_cast<std::size_t>(page)].PunchText[slot] = text;
            card_[static_cast<std::size_t>(page)].PunchDate[slot] =
                FormatDate(first_.addDays(day), DateFmtMedium);
        }
    }

    void Hundredths() {
        in_.hoursStyle = 1;
        in_.hourSeparator = u'.';
    }

    CardFaceModel Face(int page = 1) {
        in_.page = page;
        return ComputeCardFace(card_, in_);
    }

    CardSet card_{};
    CardFaceInputs in_;
    QDate first_;
};

TEST_F(CardFaceTest, DayRowsFollowTheCardsFirstWeekdayAndMarkToday) {
    struct Case {
        QDate first;
        int days;
        QDate today;
        int firstWeekday;
        int rowCount;
        std::optional<int> todayRow;
    };
    for (const Case& c : {
             Case{QDate(2026, 12, 16), 7, QDate(2026, 12, 20), 4, 7, 4},  // Wednesday; Sunday row 4
             Case{kMonday, 1, kMonday, 2, 1, 0},                          // one day
             Case{kMonday, 7, QDate(2027, 1, 6), 2, 7, 2},               // another week's Wednesday
             Case{kMonday, 3, QDate(2026, 12, 19), 2, 3, std::nullopt},  // Saturday not on the card
         }) {
        NewCard(c.first, c.days, {QStringLiteral("General")});
        in_.today = c.today;
        const CardFaceModel f = Face();
        EXPECT_EQ(f.firstWeekday, c.firstWeekday) << qPrintable(c.first.toString());
        EXPECT_EQ(f.rowCount, c.rowCount);
        EXPECT_EQ(f.todayRow, c.todayRow) << qPrintable(c.first.toString());
        EXPECT_EQ(f.rows[0].weekday, c.firstWeekday);
        EXPECT_EQ(f.firstDate, FormatDate(c.first, DateFmtMedium2));
        EXPECT_EQ(f.lastDate, FormatDate(c.first.addDays(c.days - 1), DateFmtMedium2));
        EXPECT_EQ(f.rows[0].date, FormatDate(c.first, DateFmtMonthDay));
    }
    NewCard(QDate(2026, 12, 16), 7, {QStringLiteral("General")});
    EXPECT_EQ(Face().rows[4].weekday, 1);  // after SAT comes SUN again
}

TEST_F(CardFaceTest, OtherHoursInBothStyles) {
    struct Case {
        const char* stored;
        int16_t style;
        const char* shown;
    };
    for (const Case& c : {
             Case{"PVT 8:30", 0, "PVT 8:30"},
             Case{"PVT 8:30", 1, "PVT 8.50"},
             Case{"PVT 8.50", 0, "PVT 8:30"},
             Case{"PSL 4.25", 1, "PSL 4.25"},
             Case{"", 0, ""},
         }) {
        card_[1].PunchText[97] = QString::fromLatin1(c.stored);
        in_.hoursStyle = c.style;
        in_.hourSeparator = c.style == 1 ? u'.' : u':';
        EXPECT_EQ(Face().otherHours[1], QString::fromLatin1(c.shown))
            << c.stored << " style " << c.style;
    }
}

// The totals pay the other hours of every page once, so the column lists every page's entries,
// in the rows of their day and the same in every view: page 1's in their own rows, a later
// page's in its own row while free, else in the day's other row. An entry the totals do not pay
// (no date, or on a page past the card's count) is not listed, nor one past its day's two rows.
TEST_F(CardFaceTest, OtherHoursListTheEntriesOfEveryPage) {
    struct Entry {
        int page;
        int slot;
        const char* text;
        bool dated;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::pair<int, const char*>> rows;  // every row not named is empty
    };
    const std::vector<Case> cases{
        {"a later page's entry", {{2, 100, "PSL 04:00", true}}, {{4, "PSL 04:00"}}},
        {"beside page 1's",
         {{1, 100, "PVT 08:00", true}, {3, 100, "PSL 04:00", true}},
         {{4, "PVT 08:00"}, {5, "PSL 04:00"}}},
        {"in its own row",
         {{1, 96, "PVT 08:00", true}, {2, 97, "SL 02:30", true}, {3, 103, "PHT 08:00", true}},
         {{0, "PVT 08:00"}, {1, "SL 02:30"}, {7, "PHT 08:00"}}},
        {"pages in order",
         {{3, 108, "VT 01:00", true}, {2, 108, "PPT 02:00", true}},
         {{12, "PPT 02:00"}, {13, "VT 01:00"}}},
        {"past the day's rows",
         {{1, 98, "PVT 08:00", true}, {1, 99, "PSL 01:00", true}, {2, 98, "PT 03:00", true}},
         {{2, "PVT 08:00"}, {3, "PSL 01:00"}}},
        {"undated", {{2, 102, "PSL 04:00", false}}, {}},
        {"past the page count", {{4, 104, "PSL 04:00", true}}, {}},
    };
    for (const Case& c : cases) {
        NewCard(kMonday, 7,
                {QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")});
        for (const Entry& e : c.entries) {
            CardPage& page = card_[static_cast<std::size_t>(e.page)];
            page.PunchText[static_cast<std::size_t>(e.slot)] = QString::fromLatin1(e.text);
            if (e.dated) {
                page.PunchDate[static_cast<std::size_t>(e.slot)] =
                    FormatDate(kMonday.addDays((e.slot - 96) / 2), DateFmtMedium);
            }
        }
        for (const int view : {1, 2, 3, kAllProjectsPage}) {
            const CardFaceModel f = Face(view);
            for (int row = 0; row <= 13; ++row) {
                QString expected;
                for (const auto& [r, text] : c.rows) {
                    if (r == row) {
                        expected = QString::fromLatin1(text);
                    }
                }
                EXPECT_EQ(f.otherHours[row], expected)
                    << c.what << ", view " << view << ", row " << row;
            }
        }
    }
}

TEST_F(CardFaceTest, GridShowsTheStoredSlotsWithOneBlank) {
    Shift(0, QStringLiteral("08:00 am"), QStringLiteral("*12:00 pm"));
    const CardFaceModel f = Face();
    EXPECT_EQ(f.grid[0], QStringLiteral("08:00 am "));
    EXPECT_EQ(f.grid[1], QStringLiteral("*12:00 pm "));
    EXPECT_EQ(f.grid[2], QStringLiteral(" "));
    EXPECT_EQ(f.gridTip[0], FormatDate(kMonday, DateFmtMedium));
    EXPECT_EQ(f.projectTitle, QStringLiteral("General"));
    const CardFaceModel all = Face(kAllProjectsPage);
    EXPECT_EQ(all.grid[0], QString());
    EXPECT_EQ(all.projectTitle, QStringLiteral("Total All Projects"));
    EXPECT_TRUE(all.allProjects);
    EXPECT_FALSE(all.todayMarkerVisible);
}

// Today's marker, the all-projects marks and the previous-day button by what the window shows.
TEST_F(CardFaceTest, TheFaceMarksFollowTheViewAndTheWindow) {
    constexpr int kAway = std::numeric_limits<int>::max();
    struct Case {
        int page;
        int managerPanelLeft;
        bool backShown;
        bool actionPanel;
        bool todayMarker;
        bool allProjectsMarks;
        bool previousDay;
    };
    for (const Case& c : {
             Case{1, kAway, false, true, true, false, true},   // an employee at the rack
             Case{1, 13000, true, false, true, false, false},  // the back is up
             Case{1, 501, false, false, true, false, true},
             Case{1, 500, false, false, false, false, true},  // a manager's panel on the screen
             Case{1, 0, false, true, false, false, true},
             Case{kAllProjectsPage, kAway, false, true, false, true, true},
             Case{kAllProjectsPage, 0, true, false, false, true, false},
         }) {
        in_.managerPanelLeft = c.managerPanelLeft;
        in_.backShown = c.backShown;
        in_.actionPanelEnabled = c.actionPanel;
        const CardFaceModel f = Face(c.page);
        const std::string at =
            "page " + std::to_string(c.page) + " panel " + std::to_string(c.managerPanelLeft);
        EXPECT_EQ(f.todayMarkerVisible, c.todayMarker) << at;
        EXPECT_EQ(f.allProjects, c.allProjectsMarks) << at;
        EXPECT_EQ(f.previousDayShown, c.previousDay) << at;
        EXPECT_EQ(f.refreshLinkRow, c.actionPanel) << at;
    }
    // A card without today's weekday has no row to mark, wherever the panel is.
    NewCard(kMonday, 3, {QStringLiteral("General")});
    in_.today = QDate(2026, 12, 19);
    in_.managerPanelLeft = kAway;
    EXPECT_FALSE(Face().todayMarkerVisible);
}

// Regular and overtime time of the all-projects view, per day and in sum.
TEST_F(CardFaceTest, AllProjectsApplyTheLimitsToTheSums) {
    struct Day {
        int day;
        int page;
        const char* in;
        const char* out;
    };
    struct Case {
        const char* rule;
        std::vector<Day> days;
        int row;
        const char* reg;
        const char* ot;
        int32_t regMinutes;
        int32_t otMinutes;
    };
    const std::vector<Day> fiveLongDays{{0, 1, "08:00 am", "04:30 pm"},
                                        {1, 1, "08:00 am", "04:30 pm"},
                                        {2, 1, "08:00 am", "04:30 pm"},
                                        {3, 1, "08:00 am", "04:30 pm"},
                                        {4, 1, "08:00 am", "04:30 pm"}};
    // 50 hours on the first project and Monday's early hour on the second: 51 hours worked
    const std::vector<Day> twoProjectWeek{
        {0, 1, "08:00 am", "06:00 pm"}, {1, 1, "08:00 am", "06:00 pm"},
        {2, 1, "08:00 am", "06:00 pm"}, {3, 1, "08:00 am", "06:00 pm"},
        {4, 1, "08:00 am", "06:00 pm"}, {0, 2, "06:00 am", "07:00 am"}};
    for (const Case& c : {
             // ten hours on one day over two projects, each under eight
             Case{"8/40",
                  {{0, 1, "08:00 am", "01:00 pm"}, {0, 2, "01:00 pm", "06:00 pm"}},
                  0,
                  " 8:00",
                  " 2:00",
                  480,
                  120},
             Case{"8/40", fiveLongDays, 4, " 8:00", " 0:30", 2400, 150},
             // a fractional daily limit is hours and minutes
             Case{"7.5/40",
                  {{0, 1, "08:00 am", "12:00 pm"}, {0, 2, "12:00 pm", "05:00 pm"}},
                  0,
                  " 7:30",
                  " 1:30",
                  450,
                  90},
             // 40 as a weekly limit in the daily place: no daily split
             Case{"40/0", fiveLongDays, 4, " 6:00", " 2:30", 2400, 150},
             // an empty daily limit: the 8 hours of a card without one, as on the time sheet
             Case{"/40", {{0, 1, "08:00 am", "07:00 pm"}}, 0, " 8:00", " 3:00", 480, 180},
             // the week reached on Thursday over both projects; Friday's overtime, which the
             // first project's own week already holds, stays overtime
             Case{"40/0", twoProjectWeek, 3, " 9:00", " 1:00", 2400, 660},
             Case{"40/", twoProjectWeek, 4, " 0:00", " 10:00", 2400, 660},
             Case{"45/0", twoProjectWeek, 4, " 4:00", " 6:00", 2700, 360},
             Case{"0/40", twoProjectWeek, 0, " 8:00", " 3:00", 2400, 660},
         }) {
        NewCard(kMonday, 7, {QStringLiteral("General"), QStringLiteral("Shop")});
        card_[1].OtAfterA = QString::fromLatin1(c.rule);
        for (const Day& d : c.days) {
            Shift(d.day, QString::fromLatin1(d.in), QString::fromLatin1(d.out), d.page);
        }
        const CardFaceModel f = Face(kAllProjectsPage);
        EXPECT_EQ(f.regMinutes, c.regMinutes) << c.rule;
        EXPECT_EQ(f.otMinutes, c.otMinutes) << c.rule;
        EXPECT_EQ(f.regHours[static_cast<std::size_t>(c.row)], QString::fromLatin1(c.reg))
            << c.rule;
        EXPECT_EQ(f.otHours[static_cast<std::size_t>(c.row)], QString::fromLatin1(c.ot)) << c.rule;
    }
}

// On a one-page card the all-projects view shows what the page itself shows.
TEST_F(CardFaceTest, AllProjectsAgreeWithTheEngineOnOnePage) {
    for (const char* rule : {"8/40", "40", "", "7.5/40", "40/0", "10/0"}) {
        NewCard(kMonday, 7, {QStringLiteral("General")});
        card_[1].OtAfterA = QString::fromLatin1(rule);
        for (int day = 0; day < 6; ++day) {
            Shift(day, QStringLiteral("07:00 am"), QStringLiteral("04:45 pm"));
        }
        const CardFaceModel page = Face(1);
        const CardFaceModel all = Face(kAllProjectsPage);
        EXPECT_EQ(all.regMinutes, page.regMinutes) << rule;
        EXPECT_EQ(all.otMinutes, page.otMinutes) << rule;
        EXPECT_EQ(all.regHours, page.regHours) << rule;
        EXPECT_EQ(all.otHours, page.otHours) << rule;
    }
}

TEST_F(CardFaceTest, PayLinesAndTotalsAddTheShownFigures) {
    // 457 regular minutes: 08:00 to 03:37 pm
    Shift(0, QStringLiteral("08:00 am"), QStringLiteral("03:37 pm"));
    CardFaceModel f = Face();
    EXPECT_EQ(f.pay.hoursEarned[20], QStringLiteral("7:37"));
    EXPECT_EQ(f.pay.amount[20], QStringLiteral("76.17"));
    EXPECT_EQ(f.totalHours[0], QStringLiteral("7:37"));
    EXPECT_EQ(f.pay.amount[40], QStringLiteral("76.17"));
    EXPECT_EQ(f.pay.hoursEarned[40], QStringLiteral("7:37"));
    EXPECT_EQ(f.cardTotals[1], 457.0F);
    Hundredths();
    f = Face();
    EXPECT_EQ(f.pay.hoursEarned[20], QStringLiteral("7.62"));
    EXPECT_EQ(f.pay.amount[20], QStringLiteral("76.20"));

    // three lines of 0:40 add up to 2:00 (regular, sick, vacation), amounts below one without 0
    NewCard(kMonday, 7, {QStringLiteral("General")});
    in_.hoursStyle = 0;
    in_.hourSeparator = u':';
    in_.rates[20] = QStringLiteral("1");
    in_.rates[25] = QStringLiteral("abc");
    Shift(0, QStringLiteral("08:00 am"), QStringLiteral("08:40 am"));
    for (const auto& [slot, entry] : {std::pair{96, "PSL 00:40"}, std::pair{97, "PVT 00:40"}}) {
        card_[1].PunchText[static_cast<std::size_t>(slot)] = QString::fromLatin1(entry);
        card_[1].PunchDate[static_cast<std::size_t>(slot)] = FormatDate(kMonday, DateFmtMedium);
    }
    f = Face();
    EXPECT_EQ(f.pay.amount[20], QStringLiteral(".67"));
    EXPECT_EQ(f.pay.amount[25], QStringLiteral(".00"));  // a rate that is no number counts 0
    EXPECT_EQ(f.pay.hoursEarned[25], QStringLiteral("0:40"));
    EXPECT_EQ(f.pay.hoursEarned[40], QStringLiteral("2:00"));
    EXPECT_EQ(f.bankMinutes[1], 40);
    EXPECT_EQ(f.bankMinutes[2], 40);
    EXPECT_EQ(f.pay.amount[9], QStringLiteral("0.67"));
}

// The time editor saves an other-hours entry into the page it shows. Each entry of each page
// is paid once, in every view of the card: a project page, another, or all of them together.
TEST_F(CardFaceTest, OtherHoursOfEveryPageArePaidOnceInEveryView) {
    NewCard(kMonday, 7, {QStringLiteral("Front"), QStringLiteral("Back"), QStringLiteral("Yard")});
    in_.rates[25] = QStringLiteral("10");
    const auto entry = [&](int page, int slot, const char* text, std::optional<int> day) {
        CardPage& p = card_[static_cast<std::size_t>(page)];
        p.PunchText[static_cast<std::size_t>(slot)] = QString::fromLatin1(text);
        p.PunchDate[static_cast<std::size_t>(slot)] =
            day ? FormatDate(kMonday.addDays(*day), DateFmtMedium) : QString();
    };
    entry(1, 96, "PSL 01:00", 0);
    entry(2, 98, "PSL 04:00", 1);
    entry(3, 99, "VT 02:30", 1);
    entry(2, 100, "PVT 03:00", std::nullopt);  // no date: counts nowhere
    Shift(1, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"), 2);
    for (const int view : {1, 2, 3, kAllProjectsPage}) {
        SCOPED_TRACE(view);
        const CardFaceModel f = Face(view);
        EXPECT_EQ(f.bankMinutes[1], 300);
        EXPECT_EQ(f.bankMinutes[2], 0);
        EXPECT_EQ(f.pay.hoursEarned[25], QStringLiteral("5:00"));
        EXPECT_EQ(f.pay.amount[25], QStringLiteral("50.00"));
        EXPECT_EQ(f.pay.hoursEarned[31], QStringLiteral("2:30"));  // unpaid vacation
        EXPECT_EQ(f.totalHours[2].trimmed(), QStringLiteral("7:30"));
    }
}

TEST_F(CardFaceTest, OvertimeBAndCompensationTime) {
    struct Case {
        const char* afterB;
        const char* overtimeAs;
        const char* hoursA;    // HoursEarned(21)
        const char* hoursB;    // HoursEarned(22)
        const char* comp;      // AmtLabel(33); (34) always reads "0.00": nothing goes there
        const char* earnings;  // AmtLabel(40)
        float comp7;
        float comp8;
    };
    // a 13-hour day: 8 regular, 5 overtime; rates 10, 15, 20; comp factors 1.5 and 2; overtime
    // paid as wages earns no comp time, which reads as the card back's zero amount
    for (const Case& c : {
             Case{"12/60", "0", "4:00", "1:00", "0.00", "160.00", 0, 0},
             Case{"8/60", "0", "5:00", "0:00", "0.00", "155.00", 0, 0},
             Case{"12", "0", "5:00", "0:00", "0.00", "155.00", 0, 0},
             // earned as comp time: banked at A x 1.5 + B x 2 = 360 + 120 minutes, not paid
             Case{"12/60", "1", "", "1:00", "8:00", "80.00", 360, 120},
         }) {
        NewCard(kMonday, 7, {QStringLiteral("General")});
        card_[1].OtRateB = QStringLiteral("20");
        card_[1].OtAfterB = QString::fromLatin1(c.afterB);
        card_[1].OvertimeAs = QString::fromLatin1(c.overtimeAs);
        card_[1].CompFactorA = QStringLiteral("1.5");
        card_[1].CompFactorB = QStringLiteral("2");
        in_.rates[21] = QStringLiteral("15");
        in_.rates[22] = QStringLiteral("20");
        Shift(0, QStringLiteral("06:00 am"), QStringLiteral("07:00 pm"));
        const CardFaceModel f = Face();
        EXPECT_EQ(f.otMinutes, 300) << c.afterB;
        EXPECT_EQ(f.pay.hoursEarned[21], QString::fromLatin1(c.hoursA)) << c.afterB << c.overtimeAs;
        EXPECT_EQ(f.pay.hoursEarned[22], QString::fromLatin1(c.hoursB)) << c.afterB << c.overtimeAs;
        EXPECT_EQ(f.pay.amount[33], QString::fromLatin1(c.comp)) << c.afterB << c.overtimeAs;
        EXPECT_EQ(f.pay.amount[34], QStringLiteral("0.00")) << c.afterB << c.overtimeAs;
        EXPECT_EQ(f.pay.amount[40], QString::fromLatin1(c.earnings)) << c.afterB << c.overtimeAs;
        EXPECT_EQ(f.cardTotals[7], c.comp7);
        EXPECT_EQ(f.cardTotals[8], c.comp8);
        EXPECT_EQ(f.totalHours[1], QStringLiteral("5:00"));
    }
}

TEST_F(CardFaceTest, TipsAndMiles) {
    NewCard(kMonday, 7, {QStringLiteral("General"), QStringLiteral("Shop")});
    card_[1].MileageRate = QStringLiteral(".55");
    card_[1].Tips[1] = QStringLiteral("10.00");
    card_[1].Tips[2] = QStringLiteral("5.50*");
    card_[1].Tips[3] = QStringLiteral("*2.00");
    card_[1].TipsTag[1] = QStringLiteral("tagged");
    card_[2].Tips[1] = QStringLiteral("1.25");
    card_[1].Miles[0] = QStringLiteral("5");
    card_[2].Miles[0] = QStringLiteral("3");
    card_[1].Miles[2] = QStringLiteral("115");
    card_[1].MilesTag[2] = QStringLiteral("m");

    CardFaceModel f = Face(1);
    EXPECT_EQ(f.tips[1], QStringLiteral("5.50*"));
    EXPECT_EQ(f.tipTags[0], QStringLiteral("tagged"));
    EXPECT_EQ(f.tipsTotal, QStringLiteral("17.50"));
    EXPECT_EQ(f.pay.amount[0], QStringLiteral("17.50"));
    EXPECT_EQ(f.miles[0], QStringLiteral("005"));
    EXPECT_EQ(f.milesTags[2], QStringLiteral("m"));
    EXPECT_EQ(f.milesLine, QStringLiteral("120 @ .55 = 66.00"));
    EXPECT_EQ(f.pay.amount[10], f.milesLine);
    EXPECT_EQ(f.mileageTotal, QStringLiteral("0120"));
    EXPECT_EQ(f.pay.hoursEarned[0], QStringLiteral("120"));
    EXPECT_EQ(f.pay.amount[1], QStringLiteral("66.00"));
    EXPECT_EQ(f.pay.amount[9], QStringLiteral("66.00"));

    f = Face(kAllProjectsPage);
    EXPECT_EQ(f.tips[0], QStringLiteral("11.25"));
    EXPECT_EQ(f.miles[0], QStringLiteral("8"));
    EXPECT_EQ(f.milesLine, QStringLiteral("123 @ .55 = 67.65"));
    EXPECT_EQ(f.pay.amount[10], f.milesLine);
    EXPECT_EQ(f.mileageTotal, QStringLiteral("0000"));
    EXPECT_EQ(f.pay.amount[1], QStringLiteral("0.00"));

    card_[1].MileageRate = QStringLiteral(".55");
    for (auto& page : card_) {
        for (auto& m : page.Miles) {
            m = QString();
        }
    }
    EXPECT_EQ(Face(1).milesLine, QStringLiteral("0 @ .55 = .00"));

    // A rate never written (NUL bytes) shows as no rate, never as the bytes.
    card_[1].MileageRate.Clear();
    card_[1].Miles[0] = QStringLiteral("42");
    f = Face(1);
    EXPECT_EQ(f.milesLine, QStringLiteral("42 @  = .00"));
    EXPECT_FALSE(f.pay.mileageRate.contains(QChar(0)));
}

TEST_F(CardFaceTest, ShiftAdjustmentLegendAndDays) {
    card_[1].ShiftAdjustMinutes = 30;
    card_[1].ShiftAdjustAdd = 0;
    card_[1].PaidBreakMinutes[0] = QString();
    CardFaceModel f = Face();
    EXPECT_EQ(f.shiftAdjustLegend, QStringLiteral("Shift Adjustment =  - 30 Mins."));
    EXPECT_TRUE(f.shiftAdjustLegendVisible);
    for (std::size_t r = 0; r < 7; ++r) {
        EXPECT_EQ(f.shiftAdjustDay[r].isEmpty(), f.shiftAdjustMark[r] != 77) << r;
        if (f.shiftAdjustMark[r] == 77) {
            EXPECT_EQ(f.shiftAdjustDay[r], QStringLiteral("SA - 30"));
        }
    }
    card_[1].ShiftAdjustMinutes = 0;
    f = Face();
    EXPECT_FALSE(f.shiftAdjustLegendVisible);
    EXPECT_EQ(f.shiftAdjustLegend, QStringLiteral("     "));
}

// The window around an open card: the action panel enabled or not.
class ActionPanelFace : public MainFace {
public:
    bool ActionPanelEnabled() const override { return enabled; }
    bool enabled = false;
};

TEST_F(CardFaceTest, OnlyARefreshOfACardAtTheActionButtonsReadsTheLinkRowAgain) {
    TheOpenCard.CurCard = card_;
    TheOpenCard.PageIndex = 1;
    PrevCardPath = QStringLiteral("week before");
    PrevCard[1].LastDayIndex = 6;
    PrevCard[1].PunchText[24] = QStringLiteral("07:00 am");
    LinkPage = 1;
    ActionPanelFace window;
    const InstallHook face(Hooks.Face, static_cast<MainFace*>(&window));
    std::vector<QString> rows;
    const InstallHook link(Hooks.LinkRow.Row,
                           [&rows](const LinkRow& row) { rows.push_back(row.captions[0]); });
    struct Case {
        bool enabled;
        bool readAgain;
    };
    for (const Case& c : {
             Case{true, true},
             Case{false, false},
         }) {
        rows.clear();
        window.enabled = c.enabled;
        DisplayCardTimes(TheOpenCard);
        ASSERT_EQ(rows.size(), c.readAgain ? 1U : 0U) << c.enabled;
        if (c.readAgain) {
            EXPECT_EQ(rows[0], QStringLiteral("07:00 am "));
        }
    }
}

// The turn-over button, the legend and the project selector go with the card: a face without a
// card offers none of them, whatever side it was turned to; over a card the back hides the
// legend alone.
TEST(FaceCardControlsTest, OnlyAFaceShowingACardOffersItsControls) {
    const struct {
        const char* name;
        bool cardShown;
        bool backShown;
        FaceCardControls shown;
    } cases[] = {
        {"a card face up", true, false, {true, true, true}},
        {"a card with its back up", true, true, {true, false, true}},
        {"no card", false, false, {false, false, false}},
        {"no card, the back left up", false, true, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardControlsAbout(c.cardShown, c.backShown), c.shown);
    }
}

}  // namespace
}  // namespace pw::test

/*
 * Checks the calendar window and the date helpers beside it by acting as a user would. A test puts
 * dates into shared program variables and into the caller's labels, opens the window with a
 * request number, clicks a day and then Insert, and reads the variables and labels back. A hook
 * stands in for the user's choice in the insert menu. The dates must be in place before the window
 * is built, because the month shown and the day marked at opening come from them.
 */
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "dialogs/calendar_window.h"
#include "dialogs/dialog_test_util.h"
#include "support/fixture.h"
#include "support/modal_script.h"

namespace pw::test {
namespace {

// Gives each test four caller labels and a scripted menu. The hook reads choice_ when the menu is
// asked for, so a test may change its answer between two Inserts on the same window.
class CalendarTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Taken by reference to pointer so that the loop fills the array itself. The labels are
        // children of caller_, which deletes them.
        for (QLabel*& l : labels_) {
            l = new QLabel(&caller_);
        }
        // Captures this, so the hook is meant to be called only while the fixture lives. A test
        // that expects no menu replaces it with one that fails.
        Hooks.CalendarMenu = [this](QMenu& menu) -> QAction* {
            for (QAction* a : menu.actions()) {
                if (a->objectName() == choice_) {
                    return a;
                }
            }
            // No action has the chosen name: this is how a test plays a menu closed without a
            // choice.
            return nullptr;
        };
    }
    CalendarCaller Caller() const {
        CalendarCaller c;
        c.labels = labels_;
        return c;
    }
    // Clicks day `day` of the displayed month, then Insert with menu choice `choice`.
    void InsertDay(Form9& f, int day, const QString& choice) {
        // Has to be set before Insert is clicked, because that click is what asks the hook for an
        // answer.
        choice_ = choice;
        // The 42 cells are six weeks of seven days. The search goes by the text shown, so callers
        // need not know on which weekday the month starts. If no cell shows the day, Insert is
        // still clicked and acts on the day already marked.
        for (int i = 0; i < 42; ++i) {
            if (f.Label1[static_cast<std::size_t>(i)]->text() == QString::number(day)) {
                ClickControl(f, ControlName("Label1", i));
                break;
            }
        }
        ClickControl(f, "IconLabel_0");
    }
    // Finds the marked day by its background colour, the one sign of the mark these tests look at.
    // Returns an empty string if no cell has that colour.
    QString MarkedDay(Form9& f) const {
        for (QLabel* cell : f.Label1) {
            if (cell->palette().color(QPalette::Window) == QColor(189, 224, 255)) {
                return cell->text();
            }
        }
        return {};
    }

    QWidget caller_;
    std::array<QLabel*, 4> labels_{};
    QString choice_;
};

// Cells count from 0 on Sunday, so a Saturday first day falls in cell 6 and day n in cell 6 + n -
// 1. Cells outside the month hold 0, and marked is a cell index, not a day.
TEST_F(CalendarTest, MonthGridFillsFromTheFirstWeekday) {
    // August 2026 starts on a Saturday and has 31 days: it ends in cell 36 (sixth row, Monday).
    const MonthGrid aug = BuildMonthGrid(2026, 8, 5);
    EXPECT_EQ(aug.day[6], 1);
    EXPECT_EQ(aug.day[36], 31);
    EXPECT_EQ(aug.day[37], 0);
    EXPECT_EQ(aug.day[5], 0);
    EXPECT_EQ(aug.marked, 6 + 4);
    // A 31st marks the last day of a shorter month; so does no day at all.
    EXPECT_EQ(BuildMonthGrid(2027, 2, 31)
                  .day[static_cast<std::size_t>(BuildMonthGrid(2027, 2, 31).marked)],
              28);
    EXPECT_EQ(BuildMonthGrid(2026, 11, 0)
                  .day[static_cast<std::size_t>(BuildMonthGrid(2026, 11, 0).marked)],
              30);
}

// The day kept while scrolling is the 31st the window opened on. It is cut to 28 for February but
// not replaced by it, since December shows 31 again.
TEST_F(CalendarTest, OpensOnTheModeDateAndScrollingKeepsItsDayMarked) {
    MgrStartDate = QStringLiteral("January 31, 2027");
    Form9 f(Caller(), CalendarRequest{-99, std::nullopt});
    EXPECT_EQ(Child<QLabel>(f, "Label7")->text(), QStringLiteral("January  2027"));
    EXPECT_EQ(MarkedDay(f), QStringLiteral("31"));
    // January 2027 starts on a Friday, cell 5, so cell 17 is the 13th.
    ClickControl(f, "Label1_17");  // some other day
    EXPECT_NE(MarkedDay(f), QStringLiteral("31"));
    // The bar works as a pair of step buttons: 1 goes a month forward, -1 a month back, and the
    // value returns to 0. Without that return the second setValue(-1) below would change nothing
    // and send no signal.
    f.HScroll2->setValue(1);
    EXPECT_EQ(f.HScroll2->value(), 0);
    EXPECT_EQ(Child<QLabel>(f, "Label7")->text(), QStringLiteral("February  2027"));
    EXPECT_EQ(MarkedDay(f), QStringLiteral("28"));
    f.HScroll2->setValue(-1);
    f.HScroll2->setValue(-1);
    EXPECT_EQ(Child<QLabel>(f, "Label7")->text(), QStringLiteral("December  2026"));
    EXPECT_EQ(MarkedDay(f), QStringLiteral("31"));
}

TEST_F(CalendarTest, ManagerStartAfterTheEndMovesTheEndToo) {
    MgrStartDate = QStringLiteral("March 1, 2027");
    MgrEndDate = QStringLiteral("March 5, 2027");
    labels_[0]->setText(QStringLiteral("Mar 01 2027"));
    labels_[1]->setText(QStringLiteral("Mar 05 2027"));
    // With no end named in the request, the menu decides at each Insert which end is written.
    Form9 f(Caller(), CalendarRequest{-99, std::nullopt});
    // The 10th lies after the old end, the 5th, so both ends become the 10th. The variables hold
    // the long form of the date and the labels the short one with a two-digit day.
    InsertDay(f, 10, "mitem_startdate");
    EXPECT_EQ(MgrStartDate, QStringLiteral("March 10, 2027"));
    EXPECT_EQ(MgrEndDate, QStringLiteral("March 10, 2027"));
    EXPECT_EQ(labels_[0]->text(), QStringLiteral("Mar 10 2027"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Mar 10 2027"));
    EXPECT_TRUE(f.isVisible());  // both ends can be set in one opening
    // An end before the start moves the start back.
    InsertDay(f, 2, "mitem_enddate");
    EXPECT_EQ(MgrStartDate, QStringLiteral("March 2, 2027"));
    EXPECT_EQ(labels_[0]->text(), QStringLiteral("Mar 02 2027"));
    EXPECT_EQ(MgrEndDate, QStringLiteral("March 2, 2027"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Mar 02 2027"));
}

// A request that names its end (the manager panel's date commands) sets that end at every
// Insert without the menu, and leaves DialogCode to its caller.
TEST_F(CalendarTest, RequestedEndIsSetWithoutTheMenu) {
    MgrStartDate = QStringLiteral("March 1, 2027");
    MgrEndDate = QStringLiteral("March 5, 2027");
    labels_[0]->setText(QStringLiteral("Mar 01 2027"));
    labels_[1]->setText(QStringLiteral("Mar 05 2027"));
    // Replaces the fixture's hook, so asking for the menu at all fails the test.
    Hooks.CalendarMenu = [](QMenu&) -> QAction* {
        ADD_FAILURE() << "the end was requested";
        return nullptr;
    };
    // An arbitrary value that must survive both windows; it is checked at the end of the test.
    pw::DialogCode = 7;
    Form9 f(Caller(), CalendarRequest{kCalendarMgrEnd, CalendarEnd::End});
    EXPECT_EQ(Child<QLabel>(f, "Label7")->text(), QStringLiteral("March  2027"));
    // The window opens on the date of the end it was asked for, the 5th, not on the start.
    EXPECT_EQ(MarkedDay(f), QStringLiteral("5"));
    InsertDay(f, 20, QString());
    EXPECT_EQ(MgrEndDate, QStringLiteral("March 20, 2027"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Mar 20 2027"));
    EXPECT_EQ(MgrStartDate, QStringLiteral("March 1, 2027"));
    EXPECT_TRUE(f.isVisible());
    Form9 start(Caller(), CalendarRequest{kCalendarMgrStart, CalendarEnd::Start});
    EXPECT_EQ(MarkedDay(start), QStringLiteral("1"));
    // The end is now the 20th from the first window, so a start on the 25th pushes it along.
    InsertDay(start, 25, QString());
    EXPECT_EQ(MgrStartDate, QStringLiteral("March 25, 2027"));
    // A start after the end moves the end too, as with the menu.
    EXPECT_EQ(MgrEndDate, QStringLiteral("March 25, 2027"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Mar 25 2027"));
    EXPECT_EQ(pw::DialogCode, 7);
}

TEST_F(CalendarTest, InsertLeavesTheClickedDayMarkedForTheOtherEnd) {
    MgrStartDate = QStringLiteral("March 1, 2027");
    MgrEndDate = QStringLiteral("March 5, 2027");
    labels_[0]->setText(QStringLiteral("Mar 01 2027"));
    labels_[1]->setText(QStringLiteral("Mar 05 2027"));
    Form9 f(Caller(), CalendarRequest{-99, std::nullopt});
    InsertDay(f, 20, "mitem_enddate");
    EXPECT_EQ(MgrEndDate, QStringLiteral("March 20, 2027"));
    // The month is not drawn again: the day the user clicked stays marked.
    EXPECT_EQ(MarkedDay(f), QStringLiteral("20"));
    // Insert is clicked directly, without picking a day, so the date written can only come from
    // the mark left by the first Insert.
    choice_ = QStringLiteral("mitem_startdate");
    ClickControl(f, "IconLabel_0");
    EXPECT_EQ(MgrStartDate, QStringLiteral("March 20, 2027"));
    EXPECT_EQ(labels_[0]->text(), QStringLiteral("Mar 20 2027"));
}

TEST_F(CalendarTest, MenuClosedAtTheFirstInsertWritesNothingButSheetCopiesRefresh) {
    SheetFromDate = QStringLiteral("December 1, 2026");
    SheetThruDate = QStringLiteral("December 7, 2026");
    labels_[0]->setText(QStringLiteral("December 01, 2026"));
    labels_[1]->setText(QStringLiteral("December 07, 2026"));
    Form9 f(Caller(), CalendarRequest{-499, std::nullopt});
    EXPECT_EQ(f.mitem_startdate->text(), QStringLiteral("From Date"));
    EXPECT_EQ(f.mitem_enddate->text(), QStringLiteral("Thru Date"));
    // The menu closes with no earlier choice to fall back on, so the 20th is not written. Labels 2
    // and 3, empty until now, still receive the two current dates.
    InsertDay(f, 20, QString());
    EXPECT_EQ(SheetFromDate, QStringLiteral("December 1, 2026"));
    EXPECT_EQ(labels_[2]->text(), QStringLiteral("December 01, 2026"));
    EXPECT_EQ(labels_[3]->text(), QStringLiteral("December 07, 2026"));
    InsertDay(f, 20, "mitem_enddate");
    EXPECT_EQ(SheetThruDate, QStringLiteral("December 20, 2026"));
    EXPECT_EQ(labels_[3]->text(), QStringLiteral("December 20, 2026"));
    // A closed menu after a choice applies that choice again.
    InsertDay(f, 22, QString());
    EXPECT_EQ(SheetThruDate, QStringLiteral("December 22, 2026"));
}

// The menu's last answer is the calendar's own: an answer another window left in DialogCode
// is not taken for a choice when the menu closes without one.
TEST_F(CalendarTest, MenuClosedAtTheFirstInsertIgnoresAnAnswerLeftInTheWord) {
    SheetFromDate = QStringLiteral("December 1, 2026");
    SheetThruDate = QStringLiteral("December 7, 2026");
    labels_[0]->setText(QStringLiteral("December 01, 2026"));
    labels_[1]->setText(QStringLiteral("December 07, 2026"));
    // Both answers are tried because each would show in a different variable: a start taken by
    // mistake would change the From date, an end the Thru date. Neither date changes in the first
    // round, so the second begins from the same state.
    for (const int16_t left : {kInsertStart, kInsertEnd}) {
        SCOPED_TRACE(left);
        pw::DialogCode = left;
        Form9 f(Caller(), CalendarRequest{kCalendarSheetFrom, std::nullopt});
        InsertDay(f, 20, QString());
        EXPECT_EQ(SheetFromDate, QStringLiteral("December 1, 2026"));
        EXPECT_EQ(SheetThruDate, QStringLiteral("December 7, 2026"));
        EXPECT_EQ(labels_[1]->text(), QStringLiteral("December 07, 2026"));
    }
}

// Label 0 holds no readable date, so the start falls back to the fixture's today, December 14,
// 2026, and building the window already stores it. Inserting that day then moves label 1 past its
// January date, while the variable for the other end keeps its old value.
TEST_F(CalendarTest, AccrualOpensOnTheLabelOrTodayAndMovesOnlyTheLabelOfTheOtherEnd) {
    labels_[0]->setText(QStringLiteral("not a date"));
    labels_[1]->setText(QStringLiteral("Jan 05 2026"));
    AccrueToDate = QStringLiteral("January 5, 2026");
    Form9 f(Caller(), CalendarRequest{-199, std::nullopt});
    EXPECT_EQ(AccrueFromDate, QStringLiteral("December 14, 2026"));
    EXPECT_EQ(f.mitem_startdate->text(), QStringLiteral("Accrue From"));
    InsertDay(f, 14, "mitem_startdate");
    EXPECT_EQ(labels_[0]->text(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(AccrueToDate, QStringLiteral("January 5, 2026"));
}

TEST_F(CalendarTest, PayStartHasNoMenuAndClosesAfterWriting) {
    PayStartDate = QStringLiteral("December 14, 2026");
    Form9 f(Caller(), CalendarRequest{-299, std::nullopt});
    EXPECT_EQ(Child<QLabel>(f, "IconLabel_0")->text(), QStringLiteral("Insert"));
    choice_ = QStringLiteral("unused");
    Hooks.CalendarMenu = [](QMenu&) -> QAction* {
        ADD_FAILURE() << "no menu in this mode";
        return nullptr;
    };
    f.show();
    InsertDay(f, 18, QString());
    EXPECT_EQ(PayStartDate, QStringLiteral("December 18, 2026"));
    // This mode uses the labels differently: label 0 gets the date in numbers and label 1 its
    // weekday.
    EXPECT_EQ(labels_[0]->text(), QStringLiteral("12/18/2026"));
    EXPECT_EQ(labels_[1]->text(), QStringLiteral("Friday"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(CalendarTest, PlacesItselfBesideTheCallersControls) {
    CalendarPlacement p;
    p.window = QPoint(1000, 2000);
    p.panels = QPoint(300, 400);
    p.brownScroll = {QRect(100, 5000, 255, 1200), QRect(100, 6500, 255, 1200)};
    QPoint at;
    ASSERT_TRUE(CalendarPosition(-98, p, &at));
    // The second scroll bar is the one used. Across: 1000 + 300 + 100, plus its width 255 and a
    // gap of 210, gives 1865. Down: 2000 + 400 + 6500 - 945 gives 7955.
    EXPECT_EQ(at, QPoint(1000 + 300 + 100 + 255 + 210, 2000 + 400 + 6500 - 945));
    ASSERT_TRUE(CalendarPosition(-499, p, &at));
    EXPECT_EQ(at, QPoint(3700, 6200));
    // A request without a place of its own is reported by false, so callers must check the result
    // before using the point.
    EXPECT_FALSE(CalendarPosition(-5, p, &at));
}

TEST_F(CalendarTest, ArchiveDatesMustBeSixtyDaysOld) {
    EXPECT_TRUE(ArchiveDateAllowed(QDate(2026, 10, 15)));  // exactly 60 days before today
    // One day later is 59 days before December 14, 2026, just inside the limit.
    EXPECT_FALSE(ArchiveDateAllowed(QDate(2026, 10, 16)));
}

}  // namespace
}  // namespace pw::test

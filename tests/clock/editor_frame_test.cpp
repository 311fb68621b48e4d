// The card editor's frame: which slots and rows may be chosen in each mode, the arrow-key cursor,
// the mode tabs and the categories.
#include "clock/editor_frame.h"

#include "core/codes.h"
#include "core/date_text.h"
#include "core/leave_banks.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "support/fixture.h"

#include <QStringList>

#include <vector>

namespace pw {
namespace {

class EditorFrameTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        TheOpenCard.PageIndex = 1;
        Hooks.ProgramMessage = [this](int16_t preset) {
            titles_ << MsgLines[2];
            return preset;
        };
    }

    // The editor opened in time-entries mode on a card of `days` days, as an opener does: armed
    // while still hidden, then shown and the first slot chosen.
    void Open(int days) {
        TheOpenCard.CurCard[1].LastDayIndex = static_cast<int16_t>(days - 1);
        frame_ = EditorFrame{};
        engine_.Load();
        ArmEditor(frame_, engine_, days - 1);
        frame_.Shown = true;
        ASSERT_TRUE(SelectTimeSlot(frame_, engine_, 0));
    }

    std::vector<int> Marked() const {
        std::vector<int> marked;
        for (int s = 0; s < kTimeSlots; ++s) {
            if (frame_.SlotMark[static_cast<std::size_t>(s)]) {
                marked.push_back(s);
            }
        }
        return marked;
    }

    EditorFrame frame_;
    TimeEditor engine_{TheOpenCard};
    QStringList titles_;
};

TEST_F(EditorFrameTest, OpeningMarksFourSlotsADayInEachColumnAndChoosesTheFirst) {
    Open(1);
    EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 3, 28, 29, 30, 31, 56, 57, 58, 59}));
    EXPECT_EQ(TheOpenCard.SlotIndex, 0);
    EXPECT_EQ(frame_.Highlight, 0);
    EXPECT_FALSE(frame_.LinkRowEnabled);

    Open(7);
    EXPECT_EQ(Marked().size(), 84u);
}

TEST_F(EditorFrameTest, ArrowKeysFollowColumnsAndSlotNumbers) {
    struct Case {
        int days;
        int from;
        bool across;  // left/right rather than up/down
        int value;    // 1 left or up, 3 right or down
        int to;
    };
    const Case cases[] = {
        {1, 3, false, 3, 28},  {1, 28, false, 1, 3},  {1, 2, true, 3, 30},   {1, 30, true, 3, 58},
        {1, 58, true, 3, 58},  {1, 58, true, 1, 30},  {1, 30, true, 1, 2},   {1, 2, true, 1, 2},
        {7, 27, false, 3, 28}, {7, 83, false, 3, 83}, {7, 0, false, 1, 0},   {7, 40, false, 2, 40},
        {3, 11, false, 3, 28}, {3, 28, false, 1, 11}, {3, 67, false, 3, 67}, {7, 5, true, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, from " << c.from << " value "
                                        << c.value << (c.across ? " across" : " up/down"));
        Open(c.days);
        ASSERT_TRUE(SelectTimeSlot(frame_, engine_, c.from));
        (c.across ? MoveAcross : MoveUpDown)(frame_, engine_, c.value);
        EXPECT_EQ(TheOpenCard.SlotIndex, c.to);
        EXPECT_EQ(frame_.Highlight, c.to);
        EXPECT_EQ(DialogCode, 0);
    }
}

TEST_F(EditorFrameTest, ASlotIsTakenOnlyWhileShownInTimeEntriesAndMarked) {
    Open(2);
    engine_.CarryOver = true;
    engine_.BreakTime = true;
    engine_.UndoEnabled = true;
    engine_.ApplyTime(1);
    ASSERT_TRUE(SelectTimeSlot(frame_, engine_, 5));
    EXPECT_FALSE(engine_.CarryOver);
    EXPECT_FALSE(engine_.BreakTime);
    EXPECT_FALSE(engine_.UndoEnabled);
    EXPECT_EQ(engine_.Times[0], QStringLiteral("_"));

    EXPECT_FALSE(SelectTimeSlot(frame_, engine_, 8));   // the third day's row: not on the card
    EXPECT_FALSE(SelectTimeSlot(frame_, engine_, 84));  // the link row is never chosen
    frame_.Shown = false;
    EXPECT_FALSE(SelectTimeSlot(frame_, engine_, 4));
    frame_.Shown = true;
    engine_.OtherComp = true;
    EXPECT_FALSE(SelectTimeSlot(frame_, engine_, 4));
    EXPECT_EQ(TheOpenCard.SlotIndex, 5);
    EXPECT_EQ(frame_.Highlight, 5);
}

// A correction keeps the kind and the shift of the punch it corrects: choosing a break punch
// chooses Break Time and a punch carried over to the day before ticks Carry Over, so the time
// typed over it is written as a break again and carried over again; any other slot is Normal
// Time, not carried over.
TEST_F(EditorFrameTest, AChosenSlotTakesTheKindOfItsPunch) {
    struct Case {
        const char* punch;
        bool breakTime;
        bool carried;
    };
    const Case cases[] = {
        {"b12:00 pm", true, false}, {"*b12:05 pm ", true, false}, {"**cb07:05 pm", true, true},
        {"B12:15 PM", true, false}, {"c02:00 am", false, true},   {"*C12:10 am", false, true},
        {"08:00 am", false, false}, {"*04:30 pm", false, false},  {"ac05:00 pm", false, false},
        {"", false, false},
    };
    ClockStyle = 0;
    engine_.Management = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.punch);
        TheOpenCard.CurCard[1].PunchText[1] = k.punch;
        Open(1);
        engine_.BreakTime = !k.breakTime;  // what the slot chosen before left
        engine_.CarryOver = !k.carried;
        ASSERT_TRUE(SelectTimeSlot(frame_, engine_, 1));
        EXPECT_EQ(engine_.BreakTime, k.breakTime);
        EXPECT_EQ(engine_.CarryOver, k.carried);
        for (int key : {1, 2, 2, 0, kKeyPM}) {
            engine_.ApplyTime(key);
        }
        engine_.ApplyTime(kCmdInsert);
        const QString markers = QStringLiteral("*") +
                                (k.carried ? QStringLiteral("c") : QString()) +
                                (k.breakTime ? QStringLiteral("b") : QString());
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[1].Trimmed(),
                  markers + QStringLiteral("12:20 pm"));
    }
}

TEST_F(EditorFrameTest, OtherCompensationTakesTheRowsAndGivesThemBack) {
    Open(3);
    ASSERT_TRUE(SelectTimeSlot(frame_, engine_, 6));
    TheOpenCard.CurCard[1].PunchText[96 + 2] = "PSL 01:00";
    engine_.Load();
    engine_.OtherComp = true;
    ArmEditor(frame_, engine_, 2);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(frame_.Highlight, -1);
    EXPECT_TRUE(frame_.RowsFramed);
    for (int r = 0; r < kOtherRows; ++r) {
        EXPECT_EQ(frame_.RowMark[static_cast<std::size_t>(r)], r <= 5) << r;
    }
    EXPECT_EQ(engine_.OtherHrsRow, 0);

    MoveUpDown(frame_, engine_, 3);
    MoveUpDown(frame_, engine_, 3);
    EXPECT_EQ(engine_.OtherHrsRow, 2);
    EXPECT_EQ(engine_.Label11, QStringLiteral("PSL 01:00"));
    EXPECT_FALSE(SelectOtherRow(frame_, engine_, 6));  // a row of a day the card does not have
    EXPECT_EQ(frame_.RowHighlight, 2);

    // Back to time entries: the same slot again, the rows inert.
    engine_.OtherComp = false;
    ArmEditor(frame_, engine_, 2);
    EXPECT_EQ(frame_.Highlight, 6);
    EXPECT_FALSE(frame_.RowsFramed);
    EXPECT_FALSE(SelectOtherRow(frame_, engine_, 1));

    CloseFrame(frame_);
    EXPECT_TRUE(Marked().empty());
    EXPECT_FALSE(frame_.Shown);
    EXPECT_EQ(frame_.Highlight, -1);
}

TEST_F(EditorFrameTest, OtherCompensationOnlyOnTheFirstProjectPage) {
    struct Case {
        int page;
        int index;
        bool taken;
        bool otherAfter;
    };
    const Case cases[] = {
        {1, kCmdOtherComp, true, true},
        {2, kCmdOtherComp, false, false},
        {12, kCmdOtherComp, false, false},
        {2, kCmdTimeEntries, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        titles_.clear();
        engine_.OtherComp = false;
        bool changed = true;
        EXPECT_EQ(ChooseEditorMode(engine_, c.index, c.page, &changed), c.taken);
        EXPECT_EQ(engine_.OtherComp, c.otherAfter);
        EXPECT_EQ(changed, c.otherAfter);
        EXPECT_EQ(titles_, c.taken ? QStringList{} : QStringList{"Other Compensation"});
        EXPECT_EQ(MsgCode, 0);
    }
    // Choosing the mode already chosen changes nothing, so nothing is laid out again.
    bool changed = true;
    EXPECT_TRUE(ChooseEditorMode(engine_, kCmdTimeEntries, 1, &changed));
    EXPECT_FALSE(changed);
}

TEST_F(EditorFrameTest, MileageClosesTheColumnAndAnotherCategoryOpensIt) {
    Open(2);
    engine_.OtherComp = true;
    ArmEditor(frame_, engine_, 1);
    SelectOtherRow(frame_, engine_, 3);
    ChooseCategory(frame_, engine_, 2);
    EXPECT_EQ(engine_.Option5, 2);
    ChooseCategory(frame_, engine_, kCategoryMileage);
    EXPECT_TRUE(frame_.Mileage);
    EXPECT_TRUE(frame_.MilesFramed);
    EXPECT_FALSE(frame_.RowsFramed);
    EXPECT_FALSE(SelectOtherRow(frame_, engine_, 1));
    EXPECT_EQ(engine_.Option5, 2);  // Insert still knows the last category it entered

    ChooseCategory(frame_, engine_, kLeavePVT);
    EXPECT_FALSE(frame_.Mileage);
    EXPECT_TRUE(frame_.MilesFramed);  // the miles cells keep their frame
    EXPECT_TRUE(frame_.RowsFramed);
    EXPECT_EQ(frame_.RowHighlight, 3);
    EXPECT_EQ(engine_.Option5, kLeavePVT);
}

TEST_F(EditorFrameTest, KeyboardHelpNamesTheKeysInOrder) {
    QString body;
    Hooks.ProgramMessage = [&body](int16_t preset) {
        body = MsgLines[1];
        EXPECT_EQ(MsgLines[2], QStringLiteral("Keyboard Commands"));
        EXPECT_EQ(preset, kMsgNoticeTall);
        return preset;
    };
    NL2 = "\n\n";
    ShowKeyboardHelp();
    EXPECT_EQ(body.split(QStringLiteral("\n\n")),
              (QStringList{"To set time to AM :  Press +  key",
                           "To set time to PM :  Press  -  key       ",
                           "To Insert Time onto card :  Press ENTER key"}));
    EXPECT_EQ(MsgCode, 0);
}

TEST_F(EditorFrameTest, PanelTexts) {
    CardPage head{};
    EXPECT_TRUE(EditorFirstDate(head).isEmpty());
    head.DayDate[2] = FormatDate(QDate(2026, 12, 15), DateFmtMedium);
    head.DayDate[3] = FormatDate(QDate(2026, 12, 16), DateFmtMedium);
    EXPECT_EQ(EditorFirstDate(head), head.DayDate[2].Trimmed());

    EXPECT_EQ(SpinnerText(0), QStringLiteral("00"));
    EXPECT_EQ(SpinnerText(7), QStringLiteral("07"));
    EXPECT_EQ(SpinnerText(24), QStringLiteral("24"));

    EmployeeRecord e{};
    EXPECT_EQ(AccrualPeriodText(e), QStringLiteral("Accrued : No Data Calculated"));
    // Until an accrual has run the panel says when the balances will count.
    EXPECT_TRUE(AccrualPendingNote(e).contains(QStringLiteral("\"Calculate Accrued\"")));
    e.AccrueFrom = " 01/01/26 ";
    e.AccrueTo = "12/31/26";
    EXPECT_EQ(AccrualPeriodText(e), QStringLiteral("Accrued : 01/01/26 - 12/31/26"));
    EXPECT_TRUE(AccrualPendingNote(e).isEmpty());
}

}  // namespace
}  // namespace pw

/*
 * Checks what a ribbon press does to the open time card, from plain lookups (captions, carry-over
 * menu, accrual line, print menu) to whole clicks that write files. The click tests share one
 * fixture: it stores two employees with their cards, opens Ada's card by a press followed by a
 * click, punches her in, and then points her rack position at Bob. Later calls of SSRibbon3_Click
 * therefore have to work from TheOpenCard and not from the rack. Screen callbacks and Hooks are
 * replaced by lambdas that count calls or record them, and results are read back from global state
 * and from disk.
 */
#include "clock/ribbon_actions.h"
#include "cards/card_back.h"
#include "cards/card_files.h"
#include "core/record_codec.h"

#include "cards/card_file.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "cards/punch_text.h"
#include "cards/punch_write.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/notice_record.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>

#include <map>

namespace pw::test {
namespace {

TEST(RibbonTableTest, EveryCaptionRunsItsOwnButton) {
    const std::pair<int, int> pairs[] = {{0, kRibbonSave}, {1, kRibbonUndo}, {2, kPunchIn},
                                         {3, kPunchOut},   {4, kPunchBreak}, {5, kRibbonPrint},
                                         {6, kRibbonNote}, {7, kRibbonComp}, {8, kRibbonEdit}};
    for (const auto& [caption, button] : pairs) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(CaptionOfRibbonButton(button), caption);
    }
    // "Miles" and its button are never shown: no button has caption 9; the covers have no
    // caption.
    for (int b = 0; b < kRibbonButtons; ++b) {
        // The comparison is with a filled optional, so a button without a caption passes as well
        // as one with another caption.
        EXPECT_NE(CaptionOfRibbonButton(b), std::optional<int16_t>(9)) << b;
    }
    // The braces around kRibbonMiles turn it into an int, since the list in a range loop must
    // deduce one element type. The -1 checks that an index below the first button gives no
    // caption.
    for (int b : {int{kRibbonMiles}, 10, 13, -1}) {
        EXPECT_FALSE(CaptionOfRibbonButton(b)) << b;
    }
}

TEST(RibbonTableTest, RightPressOpensTheCarryOverMenuOnlyOnPunchButtonsOfACardThatAllowsIt) {
    struct Case {
        int index;
        bool right;
        int16_t block;
        bool menu;
    };
    // Each condition is shown to suppress the menu alone: Punch Out is repeated with a block of
    // 500 and Punch In with a press that is not the right one, while Print and Save fail by their
    // index.
    const Case cases[] = {{kPunchIn, true, 0, true},     {kPunchOut, true, 0, true},
                          {kPunchBreak, true, 0, true},  {kRibbonPrint, true, 0, false},
                          {kRibbonSave, true, 0, false}, {kPunchOut, true, 500, false},
                          {kPunchIn, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(OpensCarryOverMenu(c.index, c.right, c.block), c.menu);
    }
}

// A period needs its start: an end date alone still counts as nothing calculated.
TEST(AccrualLineTest, PeriodOrNothingCalculated) {
    EmployeeRecord e{};
    EXPECT_EQ(AccrualLine(e), "Accrued : No Data Calculated");
    // Spaces count as an empty start, even though the end date set next is valid.
    e.AccrueFrom = "  ";
    e.AccrueTo = "12/31/2026";
    EXPECT_EQ(AccrualLine(e), "Accrued : No Data Calculated");
    // The spaces around the date must not reach the caption, which is compared exactly.
    e.AccrueFrom = " 01/01/2026 ";
    EXPECT_EQ(AccrualLine(e), "Accrued : 01/01/2026 - 12/31/2026");
}

// Item 0 is the open card and item k the earlier card k. The caption is cut from the path, without
// folder and extension: ".../Dec 14 2026 - Dec 20 2026.Crd" becomes "Print -> Dec 14 2026 - Dec 20
// 2026 Time Card".
TEST(PrintMenuTest, OpenCardAndEarlierCardsWithTheirPeriods) {
    const QString folder = "data/AdaBLovelace1001/";
    const QString open = folder + "Dec 14 2026 - Dec 20 2026.Crd";
    BoundedArray<QString, 0, 5> earlier{};
    auto items = PrintMenuCaptions(open, earlier);
    ASSERT_TRUE(items[0]);
    EXPECT_EQ(*items[0], "Print -> Dec 14 2026 - Dec 20 2026 Time Card");
    for (std::size_t k = 1; k < items.size(); ++k) {
        EXPECT_FALSE(items[k]) << k;  // the first card an employee has: one item
    }
    earlier[1] = folder + "Dec 07 2026 - Dec 13 2026.Crd";
    earlier[2] = ClosedCardPath(folder + "Nov 30 2026 - Dec 06 2026.Crd",
                                QDateTime(QDate(2026, 12, 7), QTime(17, 5)));
    items = PrintMenuCaptions(open, earlier);
    // value_or turns a missing caption into a failed comparison instead of a read of an empty
    // optional.
    EXPECT_EQ(items[1].value_or(""), "Print -> Dec 07 2026 - Dec 13 2026 Time Card");
    // A closed card shows its period only, without the closing mark and stamp.
    EXPECT_EQ(items[2].value_or(""), "Print -> Nov 30 2026 - Dec 06 2026 Time Card");
    EXPECT_FALSE(items[3]);
}

// Two employees with a card each; Ada's card is opened through the rack, and the rack then
// moves on so that the slot it was opened from shows Bob.
class RibbonSaveUndoTest : public PunchwellTest {
protected:
    // The order matters: employees and cards must be on disk before the opening, and the hooks and
    // callbacks in place before the first click. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        PunchwellTest::SetUp();
        TimeFormatName = "Medium Time";
        Emp[7] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        // Ada is the one opened by an ordinary click below, and no PIN entry is scripted in this
        // fixture.
        Emp[7].Pin = QString();
        Emp[8] = EmployeeBuilder().Name("Bob", "", "Babbage").Number("1002").Build();
        for (int slot : {7, 8}) {
            ASSERT_TRUE(WriteEmployeeSlot(slot, Emp[slot]));
            CardBuilder b(Emp[slot], QDate(2026, 12, 14));
            // The employee's folder has to exist before the card is written into it.
            QDir().mkpath(CardFolderPath(Emp[slot]).value());
            paths_[slot] = CardFolderPath(Emp[slot]).value() + "/" + b.FileName();
            ASSERT_TRUE(WriteCard(paths_[slot], b.Build()));
        }
        SmtpSetup = SmtpSetupRecord{};
        // Both employees are flagged for notices, so a save that yields one queued line does not
        // owe that to Bob being switched off.
        SmtpSetup.NotifyEmployees[7] = SmtpSetupRecord::kNotifyEmployee;
        SmtpSetup.NotifyEmployees[8] = SmtpSetupRecord::kNotifyEmployee;
        ASSERT_TRUE(RecordFile(Data("PwlSMTPSetup.inf"), SmtpSetupRecord::kRecordSize)
                        .WriteRecord(1, SmtpSetup));
        // Every program message is answered with answer_, and its title is kept so that a test can
        // tell which message came up.
        Hooks.ProgramMessage = [this](int16_t) {
            shown_ << MsgLines[2];
            return answer_;
        };
        screen_.closeCardView = [this] { ++closed_; };
        screen_.showUndone = [this] { ++undone_; };
        // The first two numbers are the rack position (3) and the employee slot (7); later checks
        // of CardSlot expect the slot.
        const RackCardRef ada{3, 7, paths_[7], "  Lovelace , Ada B"};
        RackPath[3] = paths_[7];
        PressRackCard(TheOpenCard, ada, kLeftButton);
        ClickRackCard(TheOpenCard, ada);
        // CardLockNo is non-zero as long as the card is open for changes, so the tests use it to
        // tell open from closed.
        ASSERT_NE(TheOpenCard.CardLockNo, 0);
        int16_t in = kPunchIn;
        SSRibbon3_Click(TheOpenCard, in, screen_);
        // The punch lands in the first slot of page 1 and stands in memory alone: the card file
        // keeps a blank slot until Save, which is what the undo test relies on.
        ASSERT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), "09:00 am");
        // The heartbeat refilled the rack meanwhile: slot 3 shows Bob now.
        RackPath[3] = paths_[8];
    }

    // Reads the notice queue back from disk, one trimmed body per record. Records are numbered
    // from 1, their count is the file length divided by the record size, and a queue file whose
    // length cannot be had counts as empty.
    QStringList QueuedLines() const {
        QStringList lines;
        const RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
        const int count = static_cast<int>(queue.Length().value_or(0) / NoticeRecord::kRecordSize);
        for (int n = 1; n <= count; ++n) {
            lines << queue.ReadRecord<NoticeRecord>(n)->Body.Trimmed();
        }
        return lines;
    }

    // Card file paths, keyed by employee slot (7 Ada, 8 Bob).
    std::map<int, QString> paths_;
    QStringList shown_;
    // Yes unless a test changes it before its click.
    int16_t answer_ = kMsgYes;
    int closed_ = 0;
    int undone_ = 0;
    RibbonScreen screen_;
};

// Follows one punch to every place a save must reach: card file, employee record, notice queue and
// AC.dat. Bob's card and status are checked too, because the rack position Ada was opened from now
// names him.
TEST_F(RibbonSaveUndoTest, SaveWritesTheOpenedEmployeesCardStatusQueueAndClockOut) {
    const QByteArray bobCard = ReadBytes(paths_[8]);
    int16_t save = kRibbonSave;
    SSRibbon3_Click(TheOpenCard, save, screen_);

    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(closed_, 1);
    CardSet stored{};
    ASSERT_TRUE(ReadCard(paths_[7], stored).ok);
    EXPECT_EQ(stored[1].PunchText[0].Trimmed(), "09:00 am");
    // Compared byte by byte, so that even a rewrite with other padding would show.
    EXPECT_EQ(ReadBytes(paths_[8]), bobCard);
    EXPECT_EQ(ReadEmployeeSlot(7)->StatusWord.Trimmed(), "IN");
    EXPECT_TRUE(IsEmptyField(ReadEmployeeSlot(8)->StatusWord));
    const QStringList queued = QueuedLines();
    ASSERT_EQ(queued.size(), 1);
    // The two ends of the line are compared and the text between them is left open; the streamed
    // text shows the whole line on failure.
    EXPECT_TRUE(queued[0].startsWith("Lovelace , Ada B 1001   12/14 ")) << queued[0].toStdString();
    EXPECT_TRUE(queued[0].endsWith("~  IN   General"));
    // The automatic clock-out entry of Ada, as AC.dat now holds it.
    const AutoOutEntry punched = AutoOut[7];
    // Without this check the comparison after reloading could succeed between two empty entries.
    EXPECT_NE(punched.InCode, 0);
    // Both the live entry and the last stored image are reset, so the punched entry has to come
    // back through LoadAutoOut.
    AutoOut[7] = AutoOutEntry{};
    AutoOutLastStored = AutoOutStored{};
    ASSERT_TRUE(LoadAutoOut());
    EXPECT_EQ(AutoOut[7], punched);
    EXPECT_EQ(AutoOut[8], AutoOutEntry{});
}

// When the write fails, the lock, the view and the punch in memory must stay, or the punch would
// be lost with no way to save it again.
TEST_F(RibbonSaveUndoTest, SaveThatCannotWriteKeepsTheCardOpen) {
    // Armed after SetUp, whose own writes have to succeed, so the failing write belongs to Save.
    FailNthWriteForTest(1);
    int16_t save = kRibbonSave;
    SSRibbon3_Click(TheOpenCard, save, screen_);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(shown_.last(), "Time Card Not Saved");
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), "09:00 am");
}

TEST_F(RibbonSaveUndoTest, UndoAnsweredNoKeepsEveryChange) {
    answer_ = 7;  // No
    int16_t undo = kRibbonUndo;
    SSRibbon3_Click(TheOpenCard, undo, screen_);
    EXPECT_EQ(shown_.last(), "Undo Time Card Changes");
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), "09:00 am");
    // The notice of the punch still waits in memory, since nothing was taken back.
    EXPECT_FALSE(IsEmptyField(NotifyLines[1]));
    EXPECT_EQ(undone_, 0);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
}

TEST_F(RibbonSaveUndoTest, UndoReopensTheSameCardAsItsFileHoldsIt) {
    // Copied by value, so the comparison after Undo does not depend on what reopening does to
    // AcSaved.
    const AutoOutEntry atOpening = TheOpenCard.AcSaved;
    ASSERT_NE(AutoOut[7], atOpening);  // the punch changed the entry
    // Notices wait in two places, the numbered lines and this list; Undo has to empty both.
    NotifyMoreLines << "a fourteenth line";
    int16_t undo = kRibbonUndo;
    SSRibbon3_Click(TheOpenCard, undo, screen_);

    EXPECT_EQ(undone_, 1);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    // Path and slot must come from the open card: the rack position it was opened from holds Bob's
    // path by now.
    EXPECT_EQ(TheOpenCard.CardPath, paths_[7]);
    EXPECT_EQ(TheOpenCard.CardSlot, 7);
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), "");
    EXPECT_EQ(AutoOut[7], atOpening);
    EXPECT_TRUE(IsEmptyField(NotifyLines[1]));
    EXPECT_TRUE(NotifyMoreLines.isEmpty());
    // Saved afterwards, nothing of the punch taken back is reported.
    int16_t save = kRibbonSave;
    // A notice or punch left over in memory would surface here, in the queue or in the stored
    // card.
    SSRibbon3_Click(TheOpenCard, save, screen_);
    EXPECT_TRUE(QueuedLines().isEmpty());
    CardSet stored{};
    ASSERT_TRUE(ReadCard(paths_[7], stored).ok);
    EXPECT_EQ(stored[1].PunchText[0].Trimmed(), "");
}

TEST_F(RibbonSaveUndoTest, OpeningForgetsTheLinesOfTheCardOpenedBefore) {
    int16_t save = kRibbonSave;
    SSRibbon3_Click(TheOpenCard, save, screen_);
    // Planted after the save, to stand for lines that survived it; unless opening clears them,
    // they would be reported with the next card's save.
    NotifyLines[1] = "left over";
    NotifyMoreLines << "left over too";
    const RackCardRef ada{3, 7, paths_[7], "  Lovelace , Ada B"};
    PressRackCard(TheOpenCard, ada, kLeftButton);
    ClickRackCard(TheOpenCard, ada);
    ASSERT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_TRUE(IsEmptyField(NotifyLines[1]));
    EXPECT_TRUE(NotifyMoreLines.isEmpty());
}

// In a quick view the same Save button merely closes the view, through its own hook and not
// through closeCardView.
TEST_F(RibbonSaveUndoTest, ClosingAQuickViewWritesNothing) {
    // SetUp leaves Ada's card open, so it is saved and closed first; closed_ then stands at 1 for
    // the comparison below.
    int16_t save = kRibbonSave;
    SSRibbon3_Click(TheOpenCard, save, screen_);
    ASSERT_EQ(closed_, 1);
    QuickView = -1;
    int quickClosed = 0;
    Hooks.CardOpening.CloseCard = [&quickClosed] { ++quickClosed; };
    const QByteArray bobCard = ReadBytes(paths_[8]);
    const auto bobStored = ReadEmployeeSlot(8);
    // A right press is enough for the quick view; no click follows as it does for a full opening.
    PressRackCard(TheOpenCard, RackCardRef{3, 8, paths_[8], "  Babbage , Bob"}, kRightButton);
    ASSERT_EQ(QuickViewShown, -1);
    TheOpenCard.CurCard[1].PunchText[0] = "10:00 am";  // whatever stands in memory stays there
    // Together with the changed punch this gives a save something to write, so unchanged files
    // prove that none took place.
    NoticeText[6] = "IN";
    SSRibbon3_Click(TheOpenCard, save, screen_);
    EXPECT_EQ(quickClosed, 1);
    EXPECT_EQ(QuickViewShown, 0);
    // Still the one close from Ada's save.
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(ReadBytes(paths_[8]), bobCard);
    EXPECT_EQ(ReadEmployeeSlot(8), bobStored);
}

// Printing an earlier card swaps it into CurCard for the time of the print. The two cards differ
// in their first punch, 07:00 am against 09:00 am, which shows which one is in place at each
// moment.
TEST_F(RibbonSaveUndoTest, PrintOfAnEarlierCardPutsTheOpenCardBack) {
    CardSet earlier = CardBuilder(Emp[7], QDate(2026, 12, 7)).Build();
    earlier[1].PunchText[0] = "07:00 am ";
    EarlierCards[1] = earlier;
    EarlierCardPaths[1] = CardFolderPath(Emp[7]).value() + "/Dec 07 2026 - Dec 13 2026.Crd";
    QString printed;
    QStringList steps;
    // Reads CurCard while the print is running, the one moment when the earlier card should be
    // there.
    screen_.printCard = [&] {
        printed = TheOpenCard.CurCard[1].PunchText[0].Trimmed();
        steps << "print";
    };
    // The back the printing copies is filled from the card printed, before it prints.
    Hooks.CardBack.Write = [&steps](const CardBackText&) { steps << "back"; };
    // The checks run inside the hook, when the menu is about to be shown: one earlier card exists,
    // so item 1 is visible and item 2 is not. The returned name stands for the user's choice.
    Hooks.Menus.Pop = [](const QString& menu, std::optional<QPoint>) -> std::optional<QString> {
        EXPECT_EQ(menu, "menu_prtcard");
        EXPECT_TRUE(MenuItem("mitem_whatCard", 1).Visible);
        EXPECT_FALSE(MenuItem("mitem_whatCard", 2).Visible);
        return MenuItemName("mitem_whatCard", 1);
    };
    int16_t print = kRibbonPrint;
    SSRibbon3_Click(TheOpenCard, print, screen_);
    EXPECT_EQ(printed, "07:00 am");
    EXPECT_EQ(steps, QStringList({"back", "print"}));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), "09:00 am");
    EXPECT_EQ(DialogCode, 0);

    // Nothing chosen: nothing printed.
    printed.clear();
    // An empty answer stands for a menu closed without a choice.
    Hooks.Menus.Pop = [](const QString&, std::optional<QPoint>) -> std::optional<QString> {
        return std::nullopt;
    };
    SSRibbon3_Click(TheOpenCard, print, screen_);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(RibbonSaveUndoTest, EditAndCompOpenTheEditorOnlyWithTheRight) {
    // One entry per opening of the editor; the value tells whether it opened for other
    // compensation.
    std::vector<bool> opened;
    screen_.openEditor = [&](bool comp) {
        opened.push_back(comp);
        return true;
    };
    struct Case {
        int16_t right;
        int16_t button;
        std::vector<bool> expected;
    };
    // A right of 0 opens nothing, 2 lets each button open its own side, and 1 leads to other
    // compensation even from Edit.
    const Case cases[] = {{0, kRibbonEdit, {}},
                          {0, kRibbonComp, {}},
                          {2, kRibbonEdit, {false}},
                          {2, kRibbonComp, {true}},
                          {1, kRibbonEdit, {true}}};  // "C": Edit opens other compensation
    for (const Case& c : cases) {
        // Packs both values into one number, so a right of 2 shows as 20 plus the button.
        SCOPED_TRACE(c.right * 10 + c.button);
        opened.clear();
        TheOpenCard.EmpEditRight = c.right;
        int16_t index = c.button;
        SSRibbon3_Click(TheOpenCard, index, screen_);
        EXPECT_EQ(opened, c.expected);
    }
}

// Each hold must be followed by a release, even when the question is answered No; otherwise the
// inactivity close would stay off.
TEST_F(RibbonSaveUndoTest, QuestionsHoldTheInactivityCloseAndAPressRestartsIt) {
    QStringList holds;
    screen_.holdInactivity = [&](bool on) { holds << (on ? "hold" : "go"); };
    answer_ = 7;
    int16_t undo = kRibbonUndo;
    SSRibbon3_Click(TheOpenCard, undo, screen_);
    // The press restarts the count, the question holds it while it is open.
    EXPECT_EQ(holds, QStringList({"hold", "go", "hold", "go"}));
}

}  // namespace
}  // namespace pw::test

// The card editor's engine: live keys, typed times, slot texts and dates, other hours against
// the leave banks, and both ways back.
#include "clock/time_editor.h"

#include "core/codes.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/undo_log.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDate>
#include <QStringList>

#include <set>
#include <vector>

namespace pw {
namespace {

// Common ground for the editor tests: page 1 of the open card with one punch in slot 5 and one
// other-hours entry in slot 96. Time slots run in columns of 28, four to a day, so slot 5 belongs
// to day 1. Other-hours row r is kept in page slot 96 + r.
class TimeEditorTest : public test::PunchwellTest {
protected:
    // Load comes last because it fills the editor's labels and rows from the page. A test that
    // changes the card directly has to call Load again before it checks or edits.
    void SetUp() override {
        PunchwellTest::SetUp();
        HrSep = ":";
        TheOpenCard.PageIndex = 1;
        TheOpenCard.CurCard[1].PunchText[5] = "08:00 am";
        TheOpenCard.CurCard[1].PunchText[96] = "PSL 08:00";
        TheOpenCard.CurCard[1].PunchDate[96] = Date(0);
        editor.FirstDate = Date(0);
        editor.Load();
    }

    // Day 0 is Monday 14 December 2026 and day 6 the Sunday after it, in the same format as the
    // stored punch dates.
    static QString Date(int day) {
        return FormatDate(QDate(2026, 12, 14).addDays(day), DateFmtMedium);
    }

    // Collects the enabled keys from 0 up to kKeyPM, which covers the digits, AM and PM. Keys with
    // a higher index are ignored, so their state does not affect the comparison.
    std::set<int> LiveDigitsAndAmPm() const {
        std::set<int> live;
        for (int k = 0; k <= kKeyPM; ++k) {
            if (editor.KeyEnabled[static_cast<std::size_t>(k)]) {
                live.insert(k);
            }
        }
        return live;
    }

    // Types the keys of `keys`: digits, "A" for AM, "P" for PM, "<" for CE.
    std::vector<EditorStep> Type(const QString& keys) {
        // One result per key, so that a test can tell which key of a sequence beeped.
        std::vector<EditorStep> steps;
        for (QChar c : keys) {
            // Any character other than a digit, "A" or "P" presses CE, so a mistyped test string
            // erases instead of failing.
            int index = c.isDigit()             ? c.digitValue()
                        : c == QLatin1Char('A') ? kKeyAM
                        : c == QLatin1Char('P') ? kKeyPM
                                                : kKeyCE;
            steps.push_back(editor.ApplyTime(index));
        }
        return steps;
    }

    // Joins the four digit positions and the AM/PM position. Empty digits show one underscore and
    // an empty AM/PM shows two, so an untouched entry reads as six underscores and "1430" as
    // "1430__".
    QString Entry() const {
        return editor.Times[0] + editor.Times[1] + editor.Times[2] + editor.Times[3] +
               editor.Times[4];
    }

    // Works on the global TheOpenCard, which is why the tests look for the editor's writes there.
    TimeEditor editor{TheOpenCard};
};

// After each typed position just the keys that can still lead to a valid time are live.
TEST_F(TimeEditorTest, LiveKeysFollowTheTypedPositions) {
    struct Case {
        int16_t clockStyle;
        const char* typed;
        std::set<int> live;
    };
    // In 12-hour style a leading 0 rules out another 0, as there is no hour 00, and a leading 1
    // leaves 0 to 2. Minute tens end at 5. A full "0945" leaves AM and PM, whereas in 24-hour
    // style "1430" is complete and leaves nothing.
    const std::vector<Case> cases = {
        {0, "", {0, 1}},
        {0, "0", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, "1", {0, 1, 2}},
        {0, "09", {0, 1, 2, 3, 4, 5}},
        {0, "094", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, "0945", {kKeyAM, kKeyPM}},
        {1, "", {0, 1, 2}},
        {1, "1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, "2", {0, 1, 2, 3}},  // 00 to 23 only
        {1, "1430", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("style %1 typed %2").arg(c.clockStyle).arg(c.typed).toStdString());
        // Set before the slot is chosen, because the style already decides the keys live for the
        // first digit: 0 and 1, or 0 to 2.
        ClockStyle = c.clockStyle;
        // Choosing a slot starts an empty entry, even when it is the same slot again, so the cases
        // do not run into each other.
        editor.SelectSlot(10);
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(LiveDigitsAndAmPm(), c.live);
    }
}

// A refused key leaves the entry as it was: in "13" the 3 is dropped because 12-hour style has no
// hour 13, and in "24" the 4 because the day ends at 23.
TEST_F(TimeEditorTest, KeysThatCannotContinueBeepAndEnterNothing) {
    editor.SelectSlot(10);
    EXPECT_EQ(Type("13"), (std::vector{EditorStep::Done, EditorStep::Beep}));
    EXPECT_EQ(Entry(), QStringLiteral("1_____"));

    ClockStyle = 1;
    editor.SelectSlot(10);
    EXPECT_EQ(Type("24"), (std::vector{EditorStep::Done, EditorStep::Beep}));
    EXPECT_EQ(Entry(), QStringLiteral("2_____"));

    // A fifth digit: every key is off, so it beeps at the first check.
    editor.SelectSlot(10);
    Type("1430");
    EXPECT_EQ(editor.ApplyTime(0), EditorStep::Beep);
    EXPECT_EQ(Entry(), QStringLiteral("1430__"));
}

TEST_F(TimeEditorTest, ClearEntryStepsBackOnePositionAtATime) {
    editor.SelectSlot(10);
    Type("094");
    Type("<");
    EXPECT_EQ(Entry(), QStringLiteral("09____"));
    // The live keys step back with the entry: after "09" minute tens are due again.
    EXPECT_EQ(LiveDigitsAndAmPm(), (std::set<int>{0, 1, 2, 3, 4, 5}));  // SetButs(1)

    // Typing goes on from "09" where CE left it. AM fills a single position, so the next CE
    // removes both of its letters.
    Type("45A");
    EXPECT_EQ(Entry(), QStringLiteral("0945AM"));
    Type("<");
    EXPECT_EQ(Entry(), QStringLiteral("0945__"));
    EXPECT_EQ(LiveDigitsAndAmPm(), (std::set<int>{kKeyAM, kKeyPM}));

    // With only the hour tens filled, CE clears as AC does.
    editor.SelectSlot(10);
    Type("1<");
    EXPECT_EQ(Entry(), QStringLiteral("______"));
    EXPECT_EQ(LiveDigitsAndAmPm(), (std::set<int>{0, 1}));
}

// The text is built from a mark, optional letters and the time: "*" for a manager or "**" for an
// employee, then "c" for a carry-over and "b" for a break. The label keeps the whole text, while
// the page pads or cuts it to its fixed width.
TEST_F(TimeEditorTest, InsertWritesTheSlotTextAndDate) {
    struct Case {
        int16_t clockStyle;
        bool management, carry, breakTime;
        int slot;
        const char* typed;
        const char* label;
        const char* page;  // the page keeps twelve characters
        int day;
    };
    // The day follows from the slot: (slot mod 28) / 4. Slot 61 gives 61 - 56 = 5 and day 1; slot
    // 83 gives 27 and day 6. "**cb07:05 pm " has 13 characters, so the page loses its last space,
    // while "*14:30  " has 8 and gains four.
    const std::vector<Case> cases = {
        {0, true, false, false, 17, "0830A", "*08:30 am ", "*08:30 am   ", 4},
        {0, false, true, true, 6, "0705P", "**cb07:05 pm ", "**cb07:05 pm", 1},
        {1, true, false, false, 61, "1430", "*14:30  ", "*14:30      ", 1},  // column 2
        {1, false, false, true, 83, "2359", "**b23:59  ", "**b23:59    ", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ClockStyle = c.clockStyle;
        editor.Management = c.management;
        editor.CarryOver = c.carry;
        editor.SelectSlot(c.slot);
        // Given after SelectSlot, so that choosing the slot has no say in the value tested.
        editor.BreakTime = c.breakTime;
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.ApplyTime(kCmdInsert), EditorStep::Done);
        const auto s = static_cast<std::size_t>(c.slot);
        EXPECT_EQ(editor.TimeLabel[s], QString::fromLatin1(c.label));
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[s].Raw(), QString::fromLatin1(c.page));
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchDate[s].Trimmed(), Date(c.day));
        EXPECT_EQ(editor.TimeTip[s], Date(c.day));
        // One accepted edit opens every way back: Undo in the editor, Undo on the ribbon, and the
        // menu that Close shows instead of closing at once.
        EXPECT_TRUE(editor.UndoEnabled && editor.CloseMenuLook && editor.RibbonUndoEnabled);
    }
}

// A started but unfinished time is refused without touching slot, log or undo state. An entry with
// nothing typed is a different matter: it clears the slot, as the next test shows.
TEST_F(TimeEditorTest, InsertRefusesAPartialTime) {
    for (const char* typed : {"083", "0830"}) {  // 12-hour style: AM or PM is part of the time
        editor.SelectSlot(5);
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(editor.ApplyTime(kCmdInsert), EditorStep::Beep);
        EXPECT_EQ(editor.TimeLabel[5], QStringLiteral("08:00 am"));
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_FALSE(editor.UndoEnabled);
    }
}

TEST_F(TimeEditorTest, EmptyInsertClearsAndUndoLastEditBringsTextAndDateBack) {
    // The slot gets a date, so that undo has one to bring back along with the text.
    TheOpenCard.CurCard[1].PunchDate[5] = Date(1);
    editor.Load();
    editor.SelectSlot(5);
    // Nothing was typed, so Insert acts as an erase.
    editor.ApplyTime(kCmdInsert);
    EXPECT_TRUE(editor.TimeLabel[5].isEmpty());
    EXPECT_TRUE(TheOpenCard.CurCard[1].PunchText[5].IsBlank());
    // The old text is followed by the slot as three digits: "08:00 am" and slot 5 give "08:00
    // am005". The next field names the group of controls the slot belongs to.
    EXPECT_EQ(UndoLog[1][1], QStringLiteral("08:00 am005"));
    EXPECT_EQ(UndoLog[1][2], QStringLiteral("TimeLabel"));

    editor.SelectSlot(9);
    editor.ApplyTime(kCmdErase);  // erasing an empty slot is recorded all the same
    EXPECT_EQ(UndoCount(), 2);

    // Edits come back newest first: this call takes back the erase of empty slot 9, which changes
    // nothing visible, and the second restores slot 5.
    editor.UndoLastEdit();
    editor.UndoLastEdit();
    EXPECT_EQ(editor.TimeLabel[5], QStringLiteral("08:00 am"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[5].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchDate[5].Trimmed(), Date(1));
    EXPECT_EQ(UndoCount(), 0);
    // With the last edit taken back, Close has nothing left to ask about.
    EXPECT_FALSE(editor.CloseMenuLook);
}

// The log holds ten edits in entries 1 to 10. Erasing slots 0 to 10 makes eleven, so the others
// move down by one and slot 0 is lost.
TEST_F(TimeEditorTest, TheEleventhEditDropsTheOldest) {
    for (int slot = 0; slot < 11; ++slot) {
        editor.SelectSlot(slot);
        editor.ApplyTime(kCmdErase);
    }
    // Entry 11 holds the number of edits, which stays at 10.
    EXPECT_EQ(UndoLog[11][1], QStringLiteral("10"));
    // These slots were empty, so the logged text is the three-digit slot number alone.
    EXPECT_EQ(UndoLog[1][1], QStringLiteral("001"));
    EXPECT_EQ(UndoLog[10][1], QStringLiteral("010"));
}

// Undo on the command bar returns the slot to what it held when it was chosen. Unlike
// UndoLastEdit, it leaves the log alone.
TEST_F(TimeEditorTest, CommandBarUndoPutsBackTheSlotAsChosen) {
    editor.Management = true;
    editor.SelectSlot(5);
    Type("0915A");
    editor.ApplyTime(kCmdInsert);
    EXPECT_EQ(editor.ApplyTime(kCmdUndo), EditorStep::Done);
    EXPECT_EQ(editor.TimeLabel[5], QStringLiteral("08:00 am"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[5].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_FALSE(editor.UndoEnabled);
    EXPECT_FALSE(editor.CloseMenuLook);
    // X now closes at once although the log still holds the edit.
    EXPECT_EQ(editor.ApplyTime(kCmdClose), EditorStep::Close);
}

TEST_F(TimeEditorTest, CloseButtonMenu) {
    struct Case {
        int16_t choice;
        EditorStep step;
        bool menuLookAfter;
        const char* slotAfter;
    };
    // Choice 0 stands for a menu closed without a choice: the editor stays open and Close will ask
    // again. Undo restores the slot and keeps the editor open, while Close leaves with the slot
    // still erased.
    const std::vector<Case> cases = {
        {0, EditorStep::Done, true, ""},
        {kCmdUndo, EditorStep::Done, false, "08:00 am"},
        {kCmdClose, EditorStep::Close, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // All cases use the same editor and card, so log, slot and labels are put back before
        // each.
        ClearUndoLog();
        TheOpenCard.CurCard[1].PunchText[5] = "08:00 am";
        editor.Load();
        editor.SelectSlot(5);
        editor.ApplyTime(kCmdErase);
        // Lives for one pass of the loop, which is also as long as the case it captures by
        // reference.
        test::InstallHook menu(Hooks.Windows.EditorUndoMenu, [&] {
            MenuAnswer chosen;
            chosen.msgCode = c.choice;
            return std::optional<MenuAnswer>(chosen);
        });
        EXPECT_EQ(editor.ApplyTime(kCmdClose), c.step);
        EXPECT_EQ(editor.CloseMenuLook, c.menuLookAfter);
        EXPECT_EQ(editor.TimeLabel[5], QString::fromLatin1(c.slotAfter));
    }
}

// Other hours ----------------------------------------------------------------------------------

class OtherHoursTest : public TimeEditorTest {
protected:
    // Banks are counted in minutes, so 480 is a balance of eight hours. An entry moves its minutes
    // from the balance to the amount taken, and a refund moves them back. Each message is answered
    // with the reply set by the test, and its title and preset are recorded.
    void SetUp() override {
        TimeEditorTest::SetUp();
        // Makes Insert, Erase and Undo act on the other-hours rows instead of the punch slots.
        editor.OtherComp = true;
        TheOpenCard.CurEmp.AccrualSum3 = 480;  // paid sick balance
        TheOpenCard.CurEmp.AccrualSum2 = 100;  // paid sick taken
        // Balance of unpaid sick time, which category 1 draws on.
        TheOpenCard.CurEmp.AccrualLong3 = 480;
        TheOpenCard.CurEmp.AccrualSum6 = 600;  // paid vacation
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown << MsgLines[2];
            codes << preset;
            return answer;
        };
    }

    // Enters one amount the way a user does: category, row, hours and minutes, Insert. Any message
    // on the way gets the prepared answer, so set that first.
    void Enter(int code, int row, int hours, int minutes) {
        editor.Option5 = code;
        editor.SelectRow(row);
        editor.CompHours = hours;
        editor.CompMinutes = minutes;
        editor.ApplyTime(kCmdInsert);
    }

    QStringList shown;
    QList<int16_t> codes;
    int16_t answer = kMsgYes;
};

// Style 0 writes hours and minutes, style 1 hours with hundredths: 20 minutes are 20/60 and give
// .33, 59 minutes give .98. The point in style 1 appears although HrSep is a colon here.
TEST_F(OtherHoursTest, EntryTextsInBothHourStyles) {
    struct Case {
        int16_t hoursStyle;
        int code, hours, minutes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 0, 8, 30, "PSL 08:30"}, {1, 0, 8, 30, "PSL 08.50"}, {1, 3, 8, 20, "VT 08.33"},
        {1, 7, 1, 59, "CT 01.98"},  {0, 14, 8, 0, "PBT 08:00"}, {0, 15, 4, 5, "PHT 04:05"},
    };
    // The first case needs 510 minutes against a balance of 480. A manager is asked about that and
    // the prepared answer is Yes, whereas an employee would be refused.
    editor.Management = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HoursStyle = c.hoursStyle;
        Enter(c.code, 3, c.hours, c.minutes);
        EXPECT_EQ(editor.OtherHrs[3], QString::fromLatin1(c.text));
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[99].Trimmed(), QString::fromLatin1(c.text));
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchDate[99].Trimmed(), Date(1));
        EXPECT_EQ(editor.OtherTip[3], Date(1));
    }
}

// Beyond the balance a manager is asked and may go on, while an employee gets a notice and no
// entry. Ten hours are 600 minutes against 480; eight hours use up the balance exactly and pass
// without a message.
TEST_F(OtherHoursTest, BankChecksForManagersAndEmployees) {
    struct Case {
        bool management;
        int code;
        int hours;
        int16_t answer;
        bool applied;
        const char* message;  // title shown, empty for none
        int16_t preset;
    };
    const std::vector<Case> cases = {
        {true, 0, 10, kMsgYes, true, "Value Exceeds Bank", kMsgQuestion},
        {true, 0, 10, kMsgQuestion, false, "Value Exceeds Bank", kMsgQuestion},  // No
        {true, 0, 8, kMsgYes, true, "", 0},  // the whole balance is allowed
        {false, 0, 10, kMsgNoticeLarge, false, "Value Exceeds Bank", kMsgNoticeLarge},
        {false, 1, 10, kMsgYes, true, "", 0},  // unpaid sick may go below zero
        {false, 7, 99, kMsgYes, true, "", 0},  // no bank: never checked
        // No time chosen: nothing is entered, whatever the category, and the user is told.
        {true, 0, 0, kMsgNoticeLarge, false, "No Time Chosen", kMsgNoticeLarge},
        {false, 7, 0, kMsgNoticeLarge, false, "No Time Chosen", kMsgNoticeLarge},
        {true, 15, 0, kMsgNoticeLarge, false, "No Time Chosen", kMsgNoticeLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("manager %1 code %2 hours %3")
                         .arg(c.management)
                         .arg(c.code)
                         .arg(c.hours)
                         .toStdString());
        // Banks and row are put back for each case, because an applied entry would change the next
        // balance and be refunded when replaced.
        TheOpenCard.CurEmp.AccrualSum3 = 480;
        TheOpenCard.CurEmp.AccrualSum2 = 100;
        TheOpenCard.CurEmp.AccrualLong3 = 480;
        TheOpenCard.CurEmp.AccrualLong2 = 0;
        TheOpenCard.CurCard[1].PunchText[100] = "";
        editor.Load();
        shown.clear();
        codes.clear();
        answer = c.answer;
        editor.Management = c.management;
        // A copy of the whole record, so that a refused entry is caught if it moves any field, not
        // just the two of its own category.
        const EmployeeRecord before = TheOpenCard.CurEmp;
        Enter(c.code, 4, c.hours, 0);
        EXPECT_EQ(shown.join(QString()), QString::fromLatin1(c.message));
        if (c.preset != 0) {
            EXPECT_EQ(codes, QList<int16_t>{c.preset});
        }
        EXPECT_EQ(!editor.OtherHrs[4].isEmpty(), c.applied);
        if (!c.applied) {
            EXPECT_EQ(TheOpenCard.CurEmp, before);
            EXPECT_FALSE(editor.UndoEnabled);
        } else if (c.code == 0) {
            // Ten hours leave 480 - 600 = -120: once a manager has agreed, the balance may go
            // below zero.
            EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480 - 60 * c.hours);
            EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, 100 + 60 * c.hours);
        } else if (c.code == 1) {
            EXPECT_EQ(TheOpenCard.CurEmp.AccrualLong3, 480 - 60 * c.hours);
            EXPECT_EQ(TheOpenCard.CurEmp.AccrualLong2, 60 * c.hours);
        } else {
            EXPECT_EQ(TheOpenCard.CurEmp, before);
        }
    }
}

// Replacing an entry is two bank movements, a refund of the old one and a charge for the new one,
// and one undo has to reverse both.
TEST_F(OtherHoursTest, ReplaceRefundsTheOldEntryAndUndoLastEditReversesIt) {
    editor.Management = true;
    // Row 0 holds PSL 08:00 from the card; PVT 4:00 replaces it.
    Enter(2, 0, 4, 0);
    EXPECT_EQ(editor.OtherHrs[0], QStringLiteral("PVT 04:00"));
    // 480 + 480 = 960, and below it the amount taken drops to 100 - 480 = -380. It may turn
    // negative because the fixture's 100 minutes do not include the entry already on the card.
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 960);  // the sick entry goes back to its own bank
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, -380);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum6, 360);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum5, 240);
    // The log keeps the new entry's minutes (4 x 60), the old text with its row as three digits,
    // and the old date: what is needed to reverse the charge and to put the old entry back.
    EXPECT_EQ(UndoLog[1][0], QStringLiteral("240"));
    EXPECT_EQ(UndoLog[1][1], QStringLiteral("PSL 08:00000"));
    EXPECT_EQ(UndoLog[1][3], Date(0));

    editor.UndoLastEdit();
    EXPECT_EQ(editor.OtherHrs[0], QStringLiteral("PSL 08:00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[96].Trimmed(), QStringLiteral("PSL 08:00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchDate[96].Trimmed(), Date(0));
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, 100);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum6, 600);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum5, 0);
    // The balance shown is refreshed along with the bank: 480 minutes read as 8:00.
    EXPECT_EQ(editor.Balances[0], QStringLiteral("8:00"));
}

TEST_F(OtherHoursTest, CommandBarUndoReversesTheEntryAndItsRefundOnce) {
    editor.Management = true;
    editor.SelectRow(0);
    Enter(0, 0, 2, 0);  // PSL 02:00 over PSL 08:00
    // The old eight hours come back before the new two are charged, which gives 840.
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480 + 480 - 120);
    editor.ApplyTime(kCmdUndo);
    EXPECT_EQ(editor.OtherHrs[0], QStringLiteral("PSL 08:00"));
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, 100);
    // A second Undo moves no bank.
    editor.ApplyTime(kCmdUndo);
    // The first Undo took 840 + 120 - 480 back to 480; running the same step again would leave the
    // bank wrong.
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480);
}

// A manager erasing a paid entry decides whether its hours go back to the bank. Yes refunds and
// clears, No clears without touching the bank, and Cancel leaves everything as it was and logs
// nothing. Undo has to reverse just what happened, so after No it restores the row and moves no
// minutes.
TEST_F(OtherHoursTest, EraseAsksAboutTheRedeposit) {
    struct Case {
        int16_t answer;
        bool cleared;
        int32_t balanceAfter;
        int logged;
        int32_t balanceAfterUndo;
    };
    const std::vector<Case> cases = {
        {kMsgYes, true, 960, 1, 480},
        {kMsgQuestionCancel, true, 480, 1, 480},  // No
        {kMsgCancel, false, 480, 0, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearUndoLog();
        TheOpenCard.CurEmp.AccrualSum3 = 480;
        TheOpenCard.CurEmp.AccrualSum2 = 100;
        editor.Load();
        editor.Management = true;
        answer = c.answer;
        shown.clear();
        editor.SelectRow(0);
        editor.ApplyTime(kCmdErase);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Re-Deposit")});
        EXPECT_EQ(editor.OtherHrs[0].isEmpty(), c.cleared);
        EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, c.balanceAfter);
        // The amount taken mirrors the balance: after Yes it is 100 - (960 - 480) = -380,
        // otherwise it stays at 100.
        EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, 100 - (c.balanceAfter - 480));
        EXPECT_EQ(UndoCount(), c.logged);
        // Also called after Cancel, when the log is empty; it must then change nothing.
        editor.UndoLastEdit();
        EXPECT_EQ(editor.OtherHrs[0], QStringLiteral("PSL 08:00"));
        EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, c.balanceAfterUndo);
        EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum2, 100);
    }
}

TEST_F(OtherHoursTest, ErasesWithoutAQuestion) {
    struct Case {
        const char* row;
        bool management;
        int32_t sickBalanceAfter;
    };
    // PHT and PBT rows leave the sick balance alone, as does an empty row, so there is nothing to
    // ask about.
    const std::vector<Case> cases = {
        {"PSL 08:00", false, 960},  // the employee's own erase gives back at once
        {"PHT 08:00", true, 480},
        {"PBT 08.50", true, 480},
        {"", true, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ClearUndoLog();
        TheOpenCard.CurEmp.AccrualSum3 = 480;
        // Written to the page and then loaded, since the erase works from the row the editor
        // shows.
        TheOpenCard.CurCard[1].PunchText[96] = c.row;
        editor.Load();
        editor.Management = c.management;
        shown.clear();
        editor.SelectRow(0);
        editor.ApplyTime(kCmdErase);
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_TRUE(editor.OtherHrs[0].isEmpty());
        EXPECT_TRUE(TheOpenCard.CurCard[1].PunchText[96].IsBlank());
        EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, c.sickBalanceAfter);
        // Unlike an erase after the question, these are not logged, so UndoLastEdit cannot bring
        // them back; Undo on the command bar is still offered.
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_TRUE(editor.UndoEnabled);
    }
}

TEST_F(OtherHoursTest, BalancesShown) {
    struct Case {
        int32_t minutes;
        int16_t hoursStyle;
        const char* sep;
        const char* shownText;
    };
    // The sign is set apart from the digits and must survive when the hours are 0: -45 minutes
    // read "- 0:45", or "- 0.75" in hundredths. Hours are not padded, in contrast to the entry
    // texts.
    const std::vector<Case> cases = {
        {0, 0, ":", "0:00"},     {90, 0, ":", "1:30"},    {-90, 0, ":", "- 1:30"},
        {-45, 0, ":", "- 0:45"}, {-45, 1, ".", "- 0.75"}, {20, 1, ".", "0.33"},
        {600, 0, ":", "10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownText);
        HoursStyle = c.hoursStyle;
        HrSep = c.sep;
        TheOpenCard.CurEmp.AccrualSum12 = c.minutes;
        editor.ShowBal();
        EXPECT_EQ(editor.Balances[6], QString::fromLatin1(c.shownText));
    }
    // A birthday is shown without its year. Zero means none is stored, and 1133190, with 13 where
    // 1031590 has its 03 for March, is no valid month and also gives N/A.
    for (const auto& [birth, text] : std::vector<std::pair<int32_t, const char*>>{
             {0, "N/A"}, {1031590, "Mar 15"}, {1133190, "N/A"}}) {
        TheOpenCard.CurEmp.Birthdate = birth;
        editor.ShowBal();
        EXPECT_EQ(editor.Birthday, QString::fromLatin1(text));
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// A key press is translated in two steps, from the Qt key and its keypad flag to a key code, and
// from there to a keypad index or an arrow. The table checks both steps together.
TEST(EditorKeyboardTest, KeysReachTheKeypadAsDocumented) {
    struct Case {
        int qtKey;
        bool keypad;
        TypedEditorKey::Kind kind;
        int index;
    };
    // The keypad flag matters for the period: on the keypad it clears like Delete, on the main
    // keyboard it does nothing. Plus and Equal both give AM, so Shift makes no difference where
    // they share a key. Arrows and unused keys carry index -1, so their kind has to be looked at
    // before the index.
    const std::vector<Case> cases = {
        {Qt::Key_0, false, TypedEditorKey::Key, 0},
        {Qt::Key_7, false, TypedEditorKey::Key, 7},
        {Qt::Key_9, true, TypedEditorKey::Key, 9},
        {Qt::Key_Asterisk, false, TypedEditorKey::Key, 8},  // Shift with 8 still types 8
        {Qt::Key_Plus, false, TypedEditorKey::Key, kKeyAM},
        {Qt::Key_Equal, false, TypedEditorKey::Key, kKeyAM},
        {Qt::Key_Plus, true, TypedEditorKey::Key, kKeyAM},
        {Qt::Key_Minus, false, TypedEditorKey::Key, kKeyPM},
        {Qt::Key_Minus, true, TypedEditorKey::Key, kKeyPM},
        {Qt::Key_Backspace, false, TypedEditorKey::Key, kKeyCE},
        {Qt::Key_Delete, false, TypedEditorKey::Key, kKeyCE},
        {Qt::Key_Period, true, TypedEditorKey::Key, kKeyCE},
        {Qt::Key_Period, false, TypedEditorKey::None, -1},
        {Qt::Key_Return, false, TypedEditorKey::Key, kKeyInsert},
        {Qt::Key_Enter, true, TypedEditorKey::Key, kKeyInsert},
        {Qt::Key_Down, false, TypedEditorKey::Down, -1},
        {Qt::Key_Up, false, TypedEditorKey::Up, -1},
        {Qt::Key_Left, false, TypedEditorKey::Left, -1},
        {Qt::Key_Right, false, TypedEditorKey::Right, -1},
        {Qt::Key_A, false, TypedEditorKey::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        const TypedEditorKey k = EditorKeyFor(KeyCodeOfQtKey(c.qtKey, c.keypad));
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(k.index, c.index);
    }
}

}  // namespace
}  // namespace pw

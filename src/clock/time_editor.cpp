/*
 * Turns keypad presses and editor commands into edits of one card page, writing each change both
 * to the working copy the window shows and to the page inside the card. Load fills the copy,
 * SelectSlot or SelectRow picks the target and keeps its text, and ApplyTime then routes an index
 * to digit entry, insert, erase or an undo. Undo works from Label11, LastBankMove and LastRefund,
 * while UndoLastEdit works from the shared edit log. Bank amounts are minutes, and a negative
 * amount passed to TakeFromBank gives time back. The two functions at the end translate Qt keys to
 * key codes and key codes to keypad indexes.
 */
#include "clock/time_editor.h"

#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/leave_banks.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/undo_log.h"

#include <QDate>
#include <Qt>

namespace pw {

namespace {

// These two strings tag entries in the undo log. UndoLastEdit compares them to decide which part
// of the page to restore, and an entry with another kind is handed to the window.
const QString kTimeLabelKind = QStringLiteral("TimeLabel");
const QString kOtherHoursKind = QStringLiteral("Other Hours");

// A field's text as a label shows it: without trailing blanks and without the NULs of a
// field never written.
template <typename Field>
QString Shown(const Field& f) {
    QString t = f.RightTrimmed();
    t.remove(QChar(0));
    return t;
}

// One underscore is enough to count as empty, so the same test serves the digit placeholder "_"
// and the AM/PM placeholder "__".
bool Filled(const QString& position) {
    return !position.contains(QLatin1Char('_'));
}

// Every ClockStyle other than 1 is treated as the 12-hour style.
bool TwentyFourHour() {
    return ClockStyle == 1;
}

}  // namespace

// Returns a reference into the card, so an assignment through it changes the card at once.
// PageIndex is read on each call, so after the page changes Load must run again or the working
// copy belongs to another page.
CardPage& TimeEditor::OpenPage() const {
    return card_->CurCard[card_->PageIndex];
}

// Copies both halves of the page: time slots keep their index, while other-hours rows sit in the
// same punch arrays from kFirstOtherHoursSlot on. The mode flags (OtherComp, Management,
// CarryOver) are left as they are, and ClearEntry at the end already depends on OtherComp.
void TimeEditor::Load() {
    const CardPage& page = OpenPage();
    for (int s = 0; s < kTimeSlots; ++s) {
        TimeLabel[s] = Shown(page.PunchText[s]);
        TimeTip[s] = Shown(page.PunchDate[s]);
    }
    for (int r = 0; r < kOtherRows; ++r) {
        const int slot = CardPage::kFirstOtherHoursSlot + r;
        OtherHrs[r] = Shown(page.PunchText[slot]);
        OtherTip[r] = Shown(page.PunchDate[slot]);
    }
    // The colon is set here once because ClearEntry resets positions 0 to 4 only.
    Times[5] = QStringLiteral(":");
    UndoEnabled = CloseMenuLook = RibbonUndoEnabled = false;
    LastBankMove = {};
    // Code -1 with zero minutes means no entry was replaced, so Undo has no refund to reverse.
    LastRefund = {-1, 0};
    KeyEnabled[kKeyAC] = KeyEnabled[kKeyInsert] = KeyEnabled[kKeyCE] = true;
    ClearEntry();
}

// Leaves live only the keys that can start an entry: 0 and 1 for a 12-hour time, 0 to 2 for a
// 24-hour one, and all ten digits in other-compensation mode. The loop stops at PM, so AC, Insert
// and CE keep the state they had.
void TimeEditor::ClearEntry() {
    for (int i = 0; i < 4; ++i) {
        Times[i] = QStringLiteral("_");
    }
    Times[4] = QStringLiteral("__");
    for (int k = 0; k <= kKeyPM; ++k) {
        KeyEnabled[k] = false;
    }
    KeyEnabled[0] = KeyEnabled[1] = true;
    if (TwentyFourHour()) {
        KeyEnabled[2] = true;
    }
    if (OtherComp) {
        for (int k = 0; k <= 9; ++k) {
            KeyEnabled[k] = true;
        }
    }
}

// Chooses the live keys from the position just filled. It reads Times[0], so the digit must be
// stored before the call. CE also calls it, with the position before the one it emptied, which
// brings back the keys that were live for that position.
void TimeEditor::SetButs(int pos) {
    auto enable = [this](int from, int to, bool on) {
        for (int k = from; k <= to; ++k) {
            KeyEnabled[k] = on;
        }
    };
    if (pos < 1 && OtherComp) {
        enable(0, 9, true);
        return;
    }
    // Switches off the digits, AM and PM only; AC, Insert and CE stay usable at every stage.
    enable(0, kKeyPM, false);
    switch (pos) {
        case 0:
            if (!TwentyFourHour()) {
                // After a leading 1 the hour can be 10, 11 or 12, so 0 to 2 are live. After a
                // leading 0 it runs from 01 to 09, so 0 itself is dead.
                if (Times[0].toInt() != 0) {
                    enable(0, 2, true);
                } else {
                    enable(1, 9, true);
                }
            } else if (Times[0].toInt() == 2) {
                enable(0, 3, true);  // hours run to 23 only
            } else {
                enable(0, 9, true);
            }
            break;
        case 1:
            // The tens digit of the minutes ends at 5, which keeps them at 59 or less.
            enable(0, 5, true);
            break;
        case 2:
            enable(0, 9, true);
            break;
        case 3:
            if (!TwentyFourHour()) {
                enable(kKeyAM, kKeyPM, true);
            } else if (OtherComp) {
                KeyEnabled[kKeyAM] = true;
            }
            break;
        default:
            break;
    }
}

// Must come before an insert or erase, since those act on the card's SlotIndex. Label11 is set
// here and not by later edits, so Undo goes back to the text the slot had when it was chosen.
void TimeEditor::SelectSlot(int slot) {
    card_->SlotIndex = static_cast<int16_t>(slot);
    Label11 = TimeLabel[slot];
    // A correction keeps the punch's kind: a break punch stays a break punch, and so is paid as
    // one, unless the user chooses Normal Time.
    BreakTime = ReadPunchMarkers(TimeLabel[slot]).breakPunch;
    KeyEnabled[kKeyAC] = true;
    ClearEntry();
}

void TimeEditor::SelectRow(int row) {
    OtherHrsRow = static_cast<int16_t>(row);
    Label11 = OtherHrs[row];
}

// Builds the stored form: one star in management mode or two otherwise, then the optional c and b
// marks, then the time. A break punch of 08:30 AM entered outside management mode gives "**b08:30
// am "; in 24-hour style the AM/PM part is empty, which leaves two blanks at the end.
QString TimeEditor::SlotText() const {
    QString text = Management ? QStringLiteral("*") : QStringLiteral("**");
    if (CarryOver) {
        text += QLatin1Char('c');
    }
    if (BreakTime) {
        text += QLatin1Char('b');
    }
    const QString ampm = TwentyFourHour() ? QString() : Times[4].toLower();
    return text + Times[0] + Times[1] + QLatin1Char(':') + Times[2] + Times[3] + QLatin1Char(' ') +
           ampm + QLatin1Char(' ');
}

// Day 0 is FirstDate itself. When FirstDate cannot be parsed the result is an empty string, so
// FirstDate must be set before entries are written.
QString TimeEditor::DayDate(int day) const {
    const QDate first = ParseDate(FirstDate.trimmed(), DateFmtMedium);
    return first.isValid() ? FormatDate(first.addDays(day), DateFmtMedium) : QString();
}

void TimeEditor::EnterEditedState() {
    UndoEnabled = true;
    CloseMenuLook = true;
    RibbonUndoEnabled = true;
}

// Commands return early, so only keypad indexes reach the lower half. The order matters in there
// too: CE may set the clear flag, a digit returns as soon as it is placed, and AM or PM is written
// last.
EditorStep TimeEditor::ApplyTime(int index) {
    // Covers digits, AM, PM and AC. Insert, CE and the commands have higher indexes and are not
    // held back by KeyEnabled.
    if (index >= 0 && index < kKeyInsert && !KeyEnabled[index]) {
        return EditorStep::Beep;
    }
    if (index == kCmdSave) {
        return EditorStep::Save;
    }
    if (index == kCmdClose && CloseMenuLook) {
        const std::optional<MenuAnswer> chosen =
            Hooks.Windows.EditorUndoMenu ? Hooks.Windows.EditorUndoMenu() : std::nullopt;
        // A missing menu hook, a dismissed menu and an answer without a code all become 0, which
        // matches neither command below, so the editor stays open.
        const int16_t choice = chosen ? chosen->msgCode.value_or(0) : int16_t{0};
        if (choice == kCmdUndo) {
            // The result replaces FaceUndo even when it is empty, as it is after a time or
            // other-hours edit has been restored here.
            FaceUndo = UndoLastEdit();
            return EditorStep::Done;
        }
        if (choice != kCmdClose) {
            return EditorStep::Done;  // nothing chosen
        }
        CloseMenuLook = false;
    }
    if (index == kCmdClose) {
        return EditorStep::Close;
    }
    if (index == kCmdUndo) {
        Undo();
        return EditorStep::Done;
    }
    if (index == kCmdInsert) {
        return OtherComp ? InsertOther() : InsertTime();
    }
    if (index == kCmdErase) {
        return OtherComp ? EraseOther() : EraseTime();
    }
    EditorStep step = EditorStep::Done;
    bool clear = index == kKeyAC;
    if (index == kKeyCE) {
        // Walks back from AM/PM to the first digit and empties the last filled position only. With
        // 08:3_ typed, the 3 goes and SetButs(1) makes 0 to 5 live again; removing the first digit
        // falls back to a full ClearEntry.
        for (int k = 4; k >= 0; --k) {
            auto& position = Times[k];
            if (Filled(position)) {
                position = k == 4 ? QStringLiteral("__") : QStringLiteral("_");
                if (k > 0) {
                    SetButs(k - 1);
                } else {
                    clear = true;
                }
                break;
            }
        }
    }
    if (index >= 0 && index <= 9) {
        // A digit goes into the leftmost empty position, so typing 0, 8, 3, 0 fills 08:30 from
        // left to right.
        for (int k = 0; k < 4; ++k) {
            auto& position = Times[k];
            if (!Filled(position)) {
                position = QString::number(index);
                SetButs(k);
                return EditorStep::Done;
            }
        }
        step = EditorStep::Beep;
    }
    if (clear) {
        ClearEntry();
    }
    if (index == kKeyAM) {
        Times[4] = QStringLiteral("AM");
    } else if (index == kKeyPM) {
        Times[4] = QStringLiteral("PM");
    }
    return step;
}

// Clears text and date together, in the working copy and in the page. It records nothing, so
// callers log the old values first.
void TimeEditor::ClearTimeSlot(int slot) {
    TimeLabel[slot].clear();
    TimeTip[slot].clear();
    OpenPage().PunchText[slot] = "";
    OpenPage().PunchDate[slot] = "";
}

// The number of empty positions decides the outcome. In 12-hour style five positions count: none
// empty writes the time, one to four empty beeps, and all five empty clears the slot. In 24-hour
// style only the four digits count.
EditorStep TimeEditor::InsertTime() {
    const int last = TwentyFourHour() ? 3 : 4;
    int empty = 0;
    for (int k = 0; k <= last; ++k) {
        empty += Filled(Times[k]) ? 0 : 1;
    }
    if (empty > 0 && empty <= last) {
        return EditorStep::Beep;  // a time is written whole, with AM or PM in 12-hour style
    }
    const int slot = card_->SlotIndex;
    // Logged before either branch touches the slot, because the entry must hold the old text and
    // date. The minutes stay empty, as a punch moves no bank.
    RecordEdit({TimeLabel[slot], slot, kTimeLabelKind, {}, TimeTip[slot]});
    if (empty > 0) {
        ClearTimeSlot(slot);
        EnterEditedState();
        return EditorStep::Done;
    }
    TimeLabel[slot] = SlotText();
    // The 84 slots are three blocks of 28, each with seven days of four slots. Slot 45 gives 45 %
    // 28 = 17 and 17 / 4 = 4, the fifth day.
    TimeTip[slot] = DayDate((slot % 28) / 4);
    OpenPage().PunchText[slot] = TimeLabel[slot];
    OpenPage().PunchDate[slot] = TimeTip[slot];
    EnterEditedState();
    return EditorStep::Done;
}

EditorStep TimeEditor::EraseTime() {
    const int slot = card_->SlotIndex;
    RecordEdit({TimeLabel[slot], slot, kTimeLabelKind, {}, TimeTip[slot]});
    ClearTimeSlot(slot);
    UndoEnabled = true;
    CloseMenuLook = true;
    return EditorStep::Done;
}

// The one place where an other-hours row is written, which keeps the copy and the page equal.
// Empty strings clear the row.
void TimeEditor::SetRow(int row, const QString& text, const QString& date) {
    const int slot = CardPage::kFirstOtherHoursSlot + row;
    OtherHrs[row] = text;
    OtherTip[row] = date;
    OpenPage().PunchText[slot] = text;
    OpenPage().PunchDate[slot] = date;
}

// Checks come first and changes after: until RecordEdit, each early return leaves the row, the log
// and the banks untouched. The replaced entry is refunded and the new amount taken in the same
// step, and both moves are kept for Undo.
EditorStep TimeEditor::InsertOther() {
    const int row = OtherHrsRow;
    const int code = Option5 < 0 ? kLeavePSL : Option5;
    const int32_t amount = CompHours * 60 + CompMinutes;
    // An entry of no time is no entry: nothing is written and no bank moves.
    if (amount <= 0) {
        ShowProgramMessage(QStringLiteral("Choose the hours and minutes to enter with the arrows "
                                          "beside them, then click Insert Compensation."),
                           QStringLiteral("No Time Chosen"), kMsgNoticeLarge);
        return EditorStep::Done;
    }

    // The entry the row holds goes back to its own bank when it is replaced.
    int refundCode = -1;
    int32_t refund = 0;
    if (const auto old = ReadOtherHoursEntry(OtherHrs[row])) {
        refundCode = LeaveCodeNumber(old->code);
        refund = BankOf(refundCode) != nullptr ? old->minutes : 0;
    }

    if (const LeaveBank* bank = BankOf(code)) {
        // A refund to the same bank counts as available. With 120 minutes banked and an entry of
        // 180 being replaced, 240 passes because the limit is 300; with a different code the limit
        // would stay at 120.
        const int32_t balance = card_->CurEmp.*(bank->balance) + (refundCode == code ? refund : 0);
        if (amount > balance) {
            MsgLines[2] = QStringLiteral("Value Exceeds Bank");
            if (Management) {
                MsgLines[1] = QStringLiteral(
                                  "You are applying more time than the employee has banked.     ") +
                              NL2.Raw() + QStringLiteral("Do you want to apply this time ?");
                MsgShrink = 5160;
                // Only a Yes goes on past the balance; each other answer leaves everything as it
                // was.
                if (ShowProgramMessage(kMsgQuestion) != kMsgYes) {
                    return EditorStep::Done;
                }
            } else if (bank->paid) {
                MsgLines[1] = QStringLiteral("You cannot apply more time than you have banked. ");
                ShowProgramMessage(kMsgNoticeLarge);
                return EditorStep::Done;
            }
        }
    }

    const QString text = LeaveCodeText(code) + QLatin1Char(' ') +
                         OtherHoursAmountText(CompHours, CompMinutes, HoursStyle);
    RecordEdit({OtherHrs[row], row, kOtherHoursKind, QString::number(amount), OtherTip[row]});
    SetRow(row, text, DayDate(row / 2));
    // The minus sign makes this a deposit. Replacing 60 minutes with 90 in one bank gives 60 back
    // and then takes 90, a net change of 30.
    TakeFromBank(card_->CurEmp, refundCode, -refund);
    TakeFromBank(card_->CurEmp, code, amount);
    LastBankMove[1] = code;
    LastBankMove[2] = amount;
    LastRefund = {refundCode, -refund};
    ShowBal();
    EnterEditedState();
    return EditorStep::Done;
}

// The row is emptied at the end on every path except Cancel. Whether minutes move depends on the
// code: unknown codes and the two holiday and birthday read codes leave the banks alone.
EditorStep TimeEditor::EraseOther() {
    const int row = OtherHrsRow;
    if (const auto entry = ReadOtherHoursEntry(OtherHrs[row])) {
        const int code = LeaveCodeNumber(entry->code);
        if (code < 0) {
            // Not an entry of this program: the row goes, no bank moves, and the log can bring
            // it back.
            RecordEdit({OtherHrs[row], row, kOtherHoursKind, QStringLiteral("0"), OtherTip[row]});
        } else if (code != kLeaveReadPHT && code != kLeaveReadPBT) {
            bool giveBack = true;
            if (Management) {
                MsgLines[1] = QStringLiteral("Re-deposit erased amount into employee's bank ?");
                MsgLines[2] = QStringLiteral("Re-Deposit");
                MsgShrink = 5160;
                const int16_t answer = ShowProgramMessage(kMsgQuestionCancel);
                // Cancel must leave before anything is logged or cleared, so the row and the bank
                // stay as they are.
                if (answer == kMsgCancel) {
                    return EditorStep::Done;
                }
                giveBack = answer == kMsgYes;
                // The sign tells the direction: -60 records that 60 minutes were given back, so
                // UndoLastEdit, which negates it, takes 60 again. A declined re-deposit is logged
                // as 0.
                RecordEdit({OtherHrs[row], row, kOtherHoursKind,
                            giveBack ? QString::number(-entry->minutes) : QStringLiteral("0"),
                            OtherTip[row]});
            }
            // An erase replaces no entry, so a refund left from an earlier insert is dropped;
            // otherwise Undo would reverse it as well.
            LastRefund = {-1, 0};
            LastBankMove[1] = code;
            LastBankMove[2] = 0;
            if (giveBack) {
                TakeFromBank(card_->CurEmp, code, -entry->minutes);
                LastBankMove[2] = -entry->minutes;
                if (!Management) {
                    RibbonUndoEnabled = true;
                }
                ShowBal();
            }
        }
    }
    SetRow(row, {}, {});
    UndoEnabled = true;
    CloseMenuLook = true;
    return EditorStep::Done;
}

// Reverses the last bank move and refund by passing both with the sign turned. After 90 minutes
// replaced 60, LastBankMove holds 90 and LastRefund -60, so 90 go back and 60 are taken again.
// Both are then zeroed, so a repeated call moves no minutes.
void TimeEditor::Undo() {
    if (!OtherComp) {
        TimeLabel[card_->SlotIndex] = Label11;
        OpenPage().PunchText[card_->SlotIndex] = Label11;
    } else {
        OtherHrs[OtherHrsRow] = Label11;
        OpenPage().PunchText[CardPage::kFirstOtherHoursSlot + OtherHrsRow] = Label11;
        TakeFromBank(card_->CurEmp, LastBankMove[1], -LastBankMove[2]);
        TakeFromBank(card_->CurEmp, LastRefund[0], -LastRefund[1]);
        LastBankMove[1] = LastBankMove[2] = 0;
        LastRefund = {-1, 0};
        ShowBal();
    }
    UndoEnabled = false;
    CloseMenuLook = false;
}

// Restores the entry named by the log, which need not be the slot or row now chosen.
std::optional<UndoEntry> TimeEditor::UndoLastEdit() {
    std::optional<UndoEntry> forWindow;
    if (UndoCount() > 0) {
        // Held as a copy because DropNewestEdit removes the log's own entry before the function
        // returns.
        const UndoEntry e = NewestEdit();
        if (e.kind == kOtherHoursKind && e.index >= 0 && e.index < kOtherRows) {
            const int32_t minutes = e.minutes.toInt();
            // Must be read before SetRow overwrites the row, since an empty row is what tells an
            // erase from an insert.
            const QString now = OtherHrs[e.index].trimmed();
            if (now.isEmpty()) {
                // an erase: what it gave back is taken again
                TakeFromBank(card_->CurEmp, BankedCodeInText(e.oldText), -minutes);
            } else {
                // an entry: what it took goes back, and the entry it replaced is taken again
                TakeFromBank(card_->CurEmp, BankedCodeInText(now), -minutes);
                if (const auto old = ReadOtherHoursEntry(e.oldText)) {
                    TakeFromBank(card_->CurEmp, LeaveCodeNumber(old->code), old->minutes);
                }
            }
            SetRow(e.index, e.oldText, e.date);
            LastBankMove[1] = LastBankMove[2] = 0;
            LastRefund = {-1, 0};
            ShowBal();
        } else if (e.kind == kTimeLabelKind && e.index >= 0 && e.index < kTimeSlots) {
            TimeLabel[e.index] = e.oldText;
            // a slot brought back keeps a date, so a save never stores a time without one
            TimeTip[e.index] = !e.date.isEmpty() || e.oldText.trimmed().isEmpty()
                                   ? e.date
                                   : DayDate((e.index % 28) / 4);
            OpenPage().PunchText[e.index] = TimeLabel[e.index];
            OpenPage().PunchDate[e.index] = TimeTip[e.index];
        } else {
            forWindow = e;  // tips and miles live on the card face
        }
        DropNewestEdit();
    }
    // With the log empty there is nothing left to offer, so X closes directly again.
    if (UndoCount() == 0) {
        CloseMenuLook = false;
    }
    return forWindow;
}

// Call it after each bank move, because Balances holds text and does not follow CurEmp by itself.
// The pointer from BankOf is used unchecked, so every index below kBankCount must have a bank.
void TimeEditor::ShowBal() {
    const QString sep = HrSep.Raw();
    for (int i = 0; i < kBankCount; ++i) {
        Balances[i] = BankBalanceText(card_->CurEmp.*(BankOf(i)->balance), HoursStyle, sep);
    }
    Birthday = QStringLiteral("N/A");
    const QString s = QString::number(card_->CurEmp.Birthdate);
    // The number carries one digit in front of six for month, day and year, which preserves a
    // month's leading zero. 1070485 becomes 070485, read as month 07, day 04, year 85. Other
    // lengths and impossible dates leave N/A.
    if (s.size() >= 2 && s.size() <= 7) {
        const QString d = s.mid(1);
        bool okM = false;
        bool okD = false;
        bool okY = false;
        const int mm = d.mid(0, 2).toInt(&okM);
        const int dd = d.mid(2, 2).toInt(&okD);
        const int yy = d.right(2).toInt(&okY);
        // The year is not shown; it only helps decide whether the day exists, as with 29 February.
        const QDate date(2000 + yy, mm, dd);
        if (d.size() == 6 && okM && okD && okY && date.isValid()) {
            Birthday = MonthName(mm, true) + QLatin1Char(' ') +
                       QStringLiteral("%1").arg(dd, 2, 10, QLatin1Char('0'));
        }
    }
}

}  // namespace pw

namespace pw {

// Main-row and pad digits end in the same index: 56 and 104 both give 8. Enter yields kKeyInsert,
// while ApplyTime writes an entry on kCmdInsert. Unknown codes return kind None with index -1.
TypedEditorKey EditorKeyFor(int keyCode) {
    switch (keyCode) {
        case 40:
            return {TypedEditorKey::Down, -1};
        case 38:
            return {TypedEditorKey::Up, -1};
        case 37:
            return {TypedEditorKey::Left, -1};
        case 39:
            return {TypedEditorKey::Right, -1};
        case 187:
        case 107:
            return {TypedEditorKey::Key, kKeyAM};
        case 189:
        case 109:
            return {TypedEditorKey::Key, kKeyPM};
        case 8:
        case 110:
        case 46:
            return {TypedEditorKey::Key, kKeyCE};
        case 13:
            return {TypedEditorKey::Key, kKeyInsert};
        default:
            break;
    }
    if (keyCode >= 48 && keyCode <= 57) {
        return {TypedEditorKey::Key, keyCode - 48};
    }
    if (keyCode >= 96 && keyCode <= 105) {
        return {TypedEditorKey::Key, keyCode - 96};
    }
    return {};
}

// The result is meant for EditorKeyFor, where 0 matches no key and so does nothing.
int KeyCodeOfQtKey(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
    }
    // Shift with a digit of the main row: the symbols of that key.
    static constexpr BoundedArray<int, 0, 9> kShifted = {
        Qt::Key_ParenRight, Qt::Key_Exclam,   Qt::Key_At,          Qt::Key_NumberSign,
        Qt::Key_Dollar,     Qt::Key_Percent,  Qt::Key_AsciiCircum, Qt::Key_Ampersand,
        Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    // Skipped for the pad, where an asterisk is a key of its own; without this test the pad's *
    // would be taken for Shift with 8 and type an 8.
    if (!keypad) {
        for (int d = 0; d < 10; ++d) {
            if (kShifted[d] == qtKey) {
                return 48 + d;
            }
        }
    }
    switch (qtKey) {
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Equal:
            return 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return keypad ? 110 : 0;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            return 0;
    }
}

}  // namespace pw

/*
 * Keeps the card editor's cursor as plain state: which slots and rows may be chosen and which one
 * is highlighted, apart from the widgets that draw it. Clicks and arrow keys both end in one of
 * two selectors, which test the mode and the marks before they change the frame and hand the
 * choice to the engine. Arming has to come first, since it sets those marks for the engine's
 * current mode. A time slot also needs the frame to be shown. The rest supplies the editor's mode
 * and category switches and its display texts.
 */
#include "clock/editor_frame.h"

#include "cards/punch_text.h"
#include "core/clean_text.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"

#include <algorithm>

namespace pw {

namespace {

constexpr int kColumnSlots = 28;

// The slots of the card's days in each of the three columns: four a day.
int LastDaySlot(int lastDayIndex) {
    // Clamped so that a day index out of range still gives a slot of the first column: 4 gives 19,
    // 6 or more gives 27.
    return 4 * std::clamp(lastDayIndex, 0, 6) + 3;
}

// Slot `i` recurs 28 further on in each next column, so slot 5 also sets 33 and 61. Slots of days
// past the card's last are left as they were.
void MarkDaySlots(EditorFrame& frame, int lastDayIndex, bool mark) {
    for (int i = 0; i <= LastDaySlot(lastDayIndex); ++i) {
        for (int column = 0; column < 3; ++column) {
            frame.SlotMark[i + kColumnSlots * column] = mark;
        }
    }
}

// The range is tested before the array is read, so a stored index such as -1 simply counts as not
// marked.
bool SlotMarked(const EditorFrame& frame, int slot) {
    return slot >= 0 && slot < kTimeSlots && frame.SlotMark[slot];
}

bool RowMarked(const EditorFrame& frame, int row) {
    return row >= 0 && row < kOtherRows && frame.RowMark[row];
}

}  // namespace

bool SelectTimeSlot(EditorFrame& frame, TimeEditor& engine, int index) {
    if (engine.OtherComp || !frame.Shown || !SlotMarked(frame, index)) {
        return false;
    }
    frame.Highlight = index;
    // The neighbouring card's day cannot be clicked while a slot is being edited.
    frame.LinkRowEnabled = false;
    engine.SelectSlot(index);
    engine.UndoEnabled = false;
    // A correction keeps the punch's shift: a time carried over to the day before stays
    // carried over, as a break stays a break, unless the user unticks it.
    engine.CarryOver = ReadPunchMarkers(engine.TimeLabel[index]).carried;
    return true;
}

bool SelectOtherRow(EditorFrame& frame, TimeEditor& engine, int index) {
    if (!frame.RowsFramed || !RowMarked(frame, index)) {
        return false;
    }
    frame.RowHighlight = index;
    engine.SelectRow(index);
    return true;
}

// Marks are set before the selection at the end of each branch, because the selectors refuse
// whatever is unmarked.
void ArmEditor(EditorFrame& frame, TimeEditor& engine, int lastDayIndex) {
    if (!engine.OtherComp) {
        MarkDaySlots(frame, lastDayIndex, true);
        frame.RowMark = {};
        frame.RowsFramed = false;
        frame.RowHighlight = -1;
        engine.UndoEnabled = false;
        engine.SetButs(0);
        // Re-selects the slot chosen last; while the frame is still hidden (an opening) the
        // opener chooses.
        SelectTimeSlot(frame, engine, engine.Card().SlotIndex);
        return;
    }
    frame.Highlight = -1;
    engine.UndoEnabled = false;
    engine.CloseMenuLook = false;
    MarkDaySlots(frame, lastDayIndex, false);
    frame.RowsFramed = true;
    // Two rows a day: a last day index of 4 marks rows 0 to 9.
    for (int i = 0; i <= 2 * std::clamp(lastDayIndex, 0, 6) + 1; ++i) {
        frame.RowMark[i] = true;
    }
    engine.ShowBal();
    SelectOtherRow(frame, engine, 0);
}

void MoveAcross(EditorFrame& frame, TimeEditor& engine, int value) {
    if (value == 1 || value == 3) {
        const int step = value == 3 ? kColumnSlots : -kColumnSlots;
        // Starts from the card's slot, not the highlight. Right from slot 5 tries 33, then 61;
        // left from it gives -23 and ends the loop.
        for (int i = engine.Card().SlotIndex + step; i >= 0 && i < kTimeSlots; i += step) {
            if (SlotMarked(frame, i)) {
                SelectTimeSlot(frame, engine, i);
                break;
            }
        }
    }
}

void MoveUpDown(EditorFrame& frame, TimeEditor& engine, int value) {
    if (value == 1 || value == 3) {
        const int step = value == 3 ? 1 : -1;
        if (!engine.OtherComp) {
            // Unmarked slots are passed over: on a five-day card, down from slot 19 skips 20 to 27
            // and lands on 28, the top of the next column.
            for (int i = engine.Card().SlotIndex + step; i >= 0 && i < kTimeSlots; i += step) {
                if (SlotMarked(frame, i)) {
                    SelectTimeSlot(frame, engine, i);
                    break;
                }
            }
        } else {
            for (int i = engine.OtherHrsRow + step; i >= 0 && i < kOtherRows; i += step) {
                if (RowMarked(frame, i)) {
                    SelectOtherRow(frame, engine, i);
                    break;
                }
            }
        }
    }
}

// The mileage flags and `LinkRowEnabled` keep their values here; the view's `Open` starts from a
// fresh frame.
void CloseFrame(EditorFrame& frame) {
    frame.Shown = false;
    frame.SlotMark = {};
    frame.RowMark = {};
    frame.RowsFramed = false;
    frame.Highlight = -1;
    frame.RowHighlight = -1;
}

bool ChooseEditorMode(TimeEditor& engine, int index, int pageIndex, bool* changed) {
    if (changed != nullptr) {
        *changed = false;
    }
    if (index == kCmdOtherComp && pageIndex != 1) {
        ShowProgramMessage(QStringLiteral("Other Compensation can only be applied to the 1st "
                                          "project on a card with multiple projects."),
                           QStringLiteral("Other Compensation"), kMsgNoticeLarge);
        return false;
    }
    const bool other = index == kCmdOtherComp;
    // Compared before the mode is assigned, or a change could never be seen. A refusal leaves both
    // the mode and `changed` = false.
    if (engine.OtherComp != other && changed != nullptr) {
        *changed = true;
    }
    engine.OtherComp = other;
    return true;
}

void ChooseCategory(EditorFrame& frame, TimeEditor& engine, int index) {
    // `Option5` keeps the category chosen before, and the row marks stay, so a later category can
    // reopen the column at the engine's row.
    if (index == kCategoryMileage) {
        frame.RowsFramed = false;
        frame.RowHighlight = -1;
        frame.MilesFramed = true;
        frame.Mileage = true;
        return;
    }
    frame.Mileage = false;
    frame.RowsFramed = true;
    frame.RowHighlight = engine.OtherHrsRow;
    engine.Option5 = index;
}

void ShowKeyboardHelp() {
    ShowProgramMessage(QStringLiteral("To set time to AM :  Press +  key") + NL2.Raw() +
                           QStringLiteral("To set time to PM :  Press  -  key       ") + NL2.Raw() +
                           QStringLiteral("To Insert Time onto card :  Press ENTER key"),
                       QStringLiteral("Keyboard Commands"), kMsgNoticeTall);
}

QString AccrualPeriodText(const EmployeeRecord& employee) {
    // A record never given a period holds NULs there.
    const QString from = CleanText(employee.AccrueFrom.Raw());
    if (from.isEmpty()) {
        return QStringLiteral("Accrued : No Data Calculated");
    }
    return QStringLiteral("Accrued : ") + from + QStringLiteral(" - ") +
           CleanText(employee.AccrueTo.Raw());
}

QString AccrualPendingNote(const EmployeeRecord& employee) {
    // The same test as in `AccrualPeriodText`, so the note appears exactly when that line says no
    // data.
    if (!CleanText(employee.AccrueFrom.Raw()).isEmpty()) {
        return {};
    }
    return QStringLiteral(
        "Balances not calculated yet: presets and earned time count once \"Calculate "
        "Accrued\" has run for this employee in the employee database.");
}

QString EditorFirstDate(const CardPage& head) {
    // Element 0 is not looked at, and a day whose text does not read as a date is passed over.
    for (std::size_t d = 1; d < head.DayDate.size(); ++d) {
        const QDate first = ReadDateText(head.DayDate[d].Trimmed());
        if (first.isValid()) {
            return FormatDate(first, DateFmtMedium);
        }
    }
    return {};
}

QString SpinnerText(int value) {
    // Pads with zeros without cutting: 5 gives "05", 120 stays "120".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace pw

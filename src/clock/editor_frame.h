// The card editor's frame without its window: which time slots and other-hours rows may be
// chosen, which one is highlighted, the two modes and what arming each one means for them, the
// cursor moves of the arrow keys, the mode tabs and the categories. The window (TimeEditorView)
// mirrors this on the card face's labels.
#pragma once

#include "clock/time_editor.h"
#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/employee_record.h"

#include <QString>

#include <cstdint>

namespace pw {

// Command bar indexes beyond the engine's.
inline constexpr int kCmdHideQuickView = 19;
inline constexpr int kCmdUpdateInfo = 21;
inline constexpr int kCmdTimeEntries = 22;
inline constexpr int kCmdOtherComp = 23;
inline constexpr int kCmdGenerateList = 24;

// The other-hours category "Mileage" of the compensation panel (no option button of its own).
inline constexpr int kCategoryMileage = 13;

struct EditorFrame {
    // The selectable mark of each slot label and other-hours row (the hand pointer).
    BoundedArray<bool, 0, kTimeSlots - 1> SlotMark{};
    BoundedArray<bool, 0, kOtherRows - 1> RowMark{};
    bool RowsFramed = false;     // the other-hours column is open (its cells have a border)
    bool Shown = false;          // TC_Editor visible
    int Highlight = -1;          // the highlighted slot, -1 none
    int RowHighlight = -1;       // the highlighted other-hours row, -1 none
    bool LinkRowEnabled = true;  // the adjacent-day overlay (Panel 5) may be clicked
    bool MilesFramed = false;    // the Mileage category framed the miles cells (for good)
    bool Mileage = false;        // Mileage is the chosen category: nothing to insert
};

// Selects slot `index` (TimeLabel_Click): only while the frame is shown in time-entries mode and
// the slot carries the mark. Resets the typed time and the keypad, takes the entry kind and the
// carry-over tick from the slot's punch (Break Time for a break punch, else Normal Time;
// ticked for a punch carried over to the day before), and disables Undo. False when nothing
// happened.
bool SelectTimeSlot(EditorFrame& frame, TimeEditor& engine, int index);

// Selects other-hours row `index` (OtherHrs_Click): only while the column is open and the row
// carries the mark.
bool SelectOtherRow(EditorFrame& frame, TimeEditor& engine, int index);

// Arms the frame for the engine's mode on a card of lastDayIndex + 1 days (PosEditor).
void ArmEditor(EditorFrame& frame, TimeEditor& engine, int lastDayIndex);

// The arrow keys: `value` 1 left/up, 3 right/down, 2 nothing. Left and right jump whole columns
// keeping the row; up and down follow the slot numbers (in other-compensation mode the rows).
// A move that finds nothing selectable leaves the selection as it is.
void MoveAcross(EditorFrame& frame, TimeEditor& engine, int value);
void MoveUpDown(EditorFrame& frame, TimeEditor& engine, int value);

// HideEditor's part: nothing selectable, nothing highlighted, the column closed.
void CloseFrame(EditorFrame& frame);

// A mode tab of the command bar (" Time  Entries" 22, "Other Compensation" 23) on page
// `pageIndex`: other compensation is taken on the first project page only and is refused with
// a message elsewhere. True when the mode is now the one asked for; `changed` tells whether it
// was another before (only then is the editor laid out again).
bool ChooseEditorMode(TimeEditor& engine, int index, int pageIndex, bool* changed);

// A category of the compensation panel (Label23_Click): Mileage frames the miles cells and
// closes the other-hours column; any other category opens the column and is the one Insert
// enters.
void ChooseCategory(EditorFrame& frame, TimeEditor& engine, int index);

// The keyboard help of the keypad: the keys for AM, PM and Insert.
void ShowKeyboardHelp();

// The accrual period line of the compensation panel (Label18 0).
QString AccrualPeriodText(const EmployeeRecord& employee);

// What the compensation panel says under the period line while no accrual has been calculated
// for the employee: the balances shown are the stored results of the employee database's
// "Calculate Accrued", so until it has run they show no preset and nothing earned. Empty once
// an accrual period is recorded.
QString AccrualPendingNote(const EmployeeRecord& employee);

// The card's first date as the editor dates its slots (the medium format), from the first day of
// the card's first page that holds a date; empty when none does.
QString EditorFirstDate(const CardPage& head);

// The amount spinners' display: two digits at least.
QString SpinnerText(int value);

}  // namespace pw

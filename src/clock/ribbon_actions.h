// The action ribbon of an open card (SSRibbon3_Click): the common entry, the dispatch to the
// punch buttons, Save and Undo, Print, Note, Edit and Comp., and what the ribbon's captions
// and the carry-over menu of the punch buttons do. The screen's part is what the caller passes
// as its RibbonScreen; everything decided here works without a window.
#pragma once

#include "clock/ribbon_screen.h"
#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "core/open_card.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// The ribbon's buttons by index.
inline constexpr int16_t kRibbonPrint = 3;
inline constexpr int16_t kRibbonNote = 4;
inline constexpr int16_t kRibbonComp = 5;
inline constexpr int16_t kRibbonEdit = 6;
inline constexpr int16_t kRibbonMiles = 7;
inline constexpr int16_t kRibbonUndo = 8;
inline constexpr int16_t kRibbonSave = 9;
inline constexpr int16_t kRibbonButtons = 10;  // 10 to 13 are the greyed covers: no action

// The caption label of a button; nothing for a button without one.
std::optional<int16_t> CaptionOfRibbonButton(int buttonIndex);

// Whether a right press on ribbon button `index` pops the carry-over menu instead of pressing
// it: only on In, Out and Break of a card that allows carrying times over.
bool OpensCarryOverMenu(int index, bool rightButton, int16_t carryOverBlock);

// The whole press of ribbon button `index` on the open card shown on `screen`. For Break,
// `index` becomes the chosen direction.
void SSRibbon3_Click(OpenCard& card, int16_t& index, const RibbonScreen& screen);

// Save: the card, the status, the automatic clock-out queue and the waiting activity lines
// are written; the card leaves the screen and the rack comes back. A card that cannot be
// written stays open (with its lock) on the screen. A quick view is closed, writing nothing.
bool SaveCardPress(OpenCard& card, const RibbonScreen& screen);

// Undo: asks, then forgets every change since the card was opened and opens it again from its
// file. Returns true when the card was reopened.
bool UndoCardPress(OpenCard& card, const RibbonScreen& screen);

// The print menu's item k (0 the open card, 1 to 5 the earlier cards): its caption, or
// nothing when the item is hidden.
BoundedArray<std::optional<QString>, 0, 5> PrintMenuCaptions(
    const QString& cardPath, const BoundedArray<QString, 0, 5>& earlier);

// Print: the menu of the open and the earlier cards, then the card chosen to the printer. An
// earlier card stands in the card's CurCard while it is printed.
void PrintCardPress(OpenCard& card, const RibbonScreen& screen);

// Note: the status message window.
void NotePress(const RibbonScreen& screen);

// Edit (time entries) or Comp. (other compensation): the card editor for the open card.
void EditPress(const OpenCard& card, bool otherCompensation, const RibbonScreen& screen);

// The accrual line the editor shows for the open card's employee: the period of the last
// accrual, or that none was calculated.
QString AccrualLine(const EmployeeRecord& employee);

// The carry-over menu of the punch buttons for the open card's employee.
void CarryOverMenuPress(const OpenCard& card, const RibbonScreen& screen);

}  // namespace pw

// The manager's view of any card: the card picked in the manager panel's results is read once,
// without its lock and without writing anything, and shown on the face with its back.
#pragma once

#include "core/card_page.h"
#include "core/open_card.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// The page the view shows: as at an opening (all projects for a card of several pages, else
// page 1, a chosen project that a page carries wins), except that a card of several pages
// shown again after an edit keeps the page shown before when the card has that page.
int16_t ViewPage(const CardSet& card, const QString& chosenProject,
                 std::optional<int16_t> shownBefore);

// ShowCardFront: shows the card at `relativePath` in `card` (its pages, path and page shown).
// `relativePath` is the card's path below the card root (the employee's card folder, a
// separator and the file name; either separator is taken). The card is read into a scratch set
// first: when that fails nothing of the shown card, the screen or the shared state changes and
// the failure is returned. `keepShownPage` keeps the page shown before (the same card shown
// again after an edit). `notice` (optional) gets what the shown hours leave out
// (ShiftLeftOutText), empty when nothing.
IoStatus ShowCardFront(OpenCard& card, const QString& relativePath, bool keepShownPage = false,
                       QString* notice = nullptr);

}  // namespace pw

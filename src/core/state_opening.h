// Shared state: the context an opened card leaves for the punches, the quick view, the press
// that identified an employee, and the neighbouring cards of the shown card.
#pragma once

#include "core/state_heartbeat.h"

#include "core/card_page.h"
#include "core/employee_record.h"
#include "core/small_records.h"

#include <QString>

#include "core/bounded_array.h"

#include <cstdint>

namespace pw {

// The rack card a press identified: the click opens this card and no other.
struct RackPress {
    int16_t index = -1;  // rack slot; -1 = no press identified an employee
    int16_t slot = 0;    // employee slot
    QString path;        // the card file the rack showed for it
    friend bool operator==(const RackPress&, const RackPress&) = default;
};

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file.
struct OpeningState {
    // the press that identified an employee, consumed by the click that opens the card
    RackPress PressedCard{};

    // -1 while the quick view runs the opening
    int16_t QuickViewOpening{};

    // -1 while a card is shown by the quick view (read only, no lock held)
    int16_t QuickViewShown{};

    // path of the farthest earlier card found; empty when none was found
    QString PrevCardPath{};

    // paths of the earlier cards, element k = the k-th card back; empty when not found
    BoundedArray<QString, 0, 6> EarlierCardPaths{};

    // the date text at which the card just before was looked for (the link row's header)
    QString LinkDateText{};

    // page of the previous card holding the shown page's project
    int16_t LinkPage{};

    friend bool operator==(const OpeningState&, const OpeningState&) = default;
};

inline OpeningState Opening;

// The documented names.
inline auto& PressedCard = Opening.PressedCard;
inline auto& QuickViewOpening = Opening.QuickViewOpening;
inline auto& QuickViewShown = Opening.QuickViewShown;
inline auto& PrevCardPath = Opening.PrevCardPath;
inline auto& EarlierCardPaths = Opening.EarlierCardPaths;
inline auto& LinkDateText = Opening.LinkDateText;
inline auto& LinkPage = Opening.LinkPage;

}  // namespace pw

// The automatic clock-out: an employee who is still clocked in when the maximum shift of the
// employee record has passed gets a clock-out punch at clock-in time plus that maximum.
#pragma once

#include "core/open_card.h"

namespace pw {

// One scan of the automatic clock-out queue (AC.dat) over employee slots 1 to 200. A card
// that another computer (or this one) has open is left for a later run; the entry of the card
// open here (`open`) is not touched.
void Auto_Out(const OpenCard& open);

}  // namespace pw

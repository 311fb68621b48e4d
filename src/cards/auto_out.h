// The automatic clock-out: an employee who is still clocked in when the maximum shift of the
// employee record has passed gets a clock-out punch at clock-in time plus that maximum.
#pragma once

#include "core/io_status.h"
#include "core/open_card.h"
#include "core/small_records.h"

namespace pw {

// One scan of the automatic clock-out queue (AC.dat) over employee slots 1 to 200. A card
// that another computer (or this one) has open is left for a later run; the entry of the card
// open here (`open`) is not touched.
void Auto_Out(const OpenCard& open);

// Clears the entry of slot n in AC.dat (and in AutoOut) when the file still holds `done`, the
// entry a run acted on. An entry another computer wrote since (the employee's next clock-in)
// stays as it is, and so does AutoOut[n].
IoStatus ClearAutoOutEntry(int n, const AutoOutEntry& done);

}  // namespace pw

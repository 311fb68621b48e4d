// The table of the program's message box: for each preset code its title, lines, buttons,
// whether Enter closes it, and how much shorter the box is.
#pragma once

#include <QString>
#include "core/bounded_array.h"
#include "core/codes.h"

#include <array>
#include <cstdint>

namespace pw {

enum class MsgButtons { YesNo, Ok, CancelYesNo, CancelCsvText };

struct MsgPreset {
    int16_t code = 0;
    QString title;                       // line 0
    BoundedArray<QString, 0, 11> lines;  // lines 1 to 11 (element 0 unused)
    double lineFont = 0;                 // point size of line 1 (0 = design size 11.25)
    bool allLinesFont = false;           // the size applies to lines 1 to 11
    bool warning = false;                // bold white title on the warning band
    MsgButtons buttons = MsgButtons::YesNo;
    bool enterCloses = false;
    int16_t shrink = 0;  // twips
};

// The preset for `code` with the caller's texts (MsgLines), height reduction (MsgShrink) and
// error number filled in. A code the table does not hold gives twelve empty lines with Yes
// and No at full height.
MsgPreset MessagePreset(int16_t code);

// How much shorter the box is made: `shrink` (twips) while its text, which ends `textBottom`
// twips below the box's top, stays clear above the raised buttons; otherwise only so much
// that the buttons lie under the text. Never less than nothing.
int16_t ShrinkClearOfText(int16_t shrink, int textBottom);

// The new MsgCode after button `index` was pressed: 6 for index 1 (Yes, "CSV File"), 1 for
// index 2 (Cancel), otherwise `code` unchanged.
int16_t MessageAnswer(int16_t code, int index);

}  // namespace pw

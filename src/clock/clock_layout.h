// The time clock screen's controls on the main window as designed: the card rack with its
// slider and rack buttons, the action ribbon of an open card, and the time editor with its
// keypad, time display, command bar and compensation panel. Positions and sizes in twips.
#pragma once

#include "core/control_table.h"
#include "dialogs/screen_scale.h"

#include <cstdint>

namespace pw {

inline constexpr int kRackSlots = 10;
inline constexpr int kRackSlotPitch = 720;
inline constexpr int kRackFirstSlotTop = 300;
inline constexpr int kSliderTrackTop = 1380;

// The rack `RackPanel`: cards, In/Out marks, mailboxes, slider, rack and page buttons, and the
// rack's hidden working lists.
ControlTable RackControls();
// The rack's ten cards as a column inside the rack's frame `Shape3`.
SlotColumn RackCardColumn();
// The action ribbon `SSPanel9` with its frames, buttons `SSRibbon3`, captions `Label16` and
// greyed covers.
ControlTable RibbonControls();
// The time editor `TC_Editor`.
ControlTable TimeEditorControls();

// The colour (0xRRGGBB) of a rack card's In/Out mark for punch state `state` (1 in, 2 out, 3 on
// break): light green, light red and light yellow of the classic 16-colour palette; the dark
// grey of an empty mark for any other state.
uint32_t RackPunchColor(int16_t state);
inline constexpr uint32_t kRackMarkEmpty = 0x404040;
// The rack card's face; grey for an employee whose card folder cannot be read, with the words
// saying so in red.
inline constexpr uint32_t kRackCardFace = 0xFFFFF0;
inline constexpr uint32_t kRackUnreadableCard = 0xE4E4E4;
inline constexpr uint32_t kRackUnreadableText = 0xC00000;

}  // namespace pw

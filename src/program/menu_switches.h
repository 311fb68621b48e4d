// The settings switches of the popup menus: each keeps the item's check mark, the program-wide
// flag and the stored form of its setting in step, so the next start finds the setting again.
// A switch is turned on only when its stored form was written; a stored form that could not
// be written or removed is reported.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Card printing and PIN change codes.
inline constexpr const char* kPrintingOff = "1000";
inline constexpr const char* kPrintingFront = "0000";
inline constexpr const char* kPrintingWithBack = "0005";
inline constexpr const char* kPinChangeBlocked = "1000";
inline constexpr const char* kPinChangeAllowed = "0000";

// The message of a marker switch that could not be made: what stood in the way, with its reason
// (`status`, as MakeSwitchFile gives it).
QString MarkerNotSaved(const IoStatus& status);

// "Sound On": turns the program sounds on or off and saves Setup/Sound.
void mitem_sound_Click();

// "Enable Employee To Employee Messaging".
void mitem_empmsg_Click();
// Mode 1 switches messaging on (creates "EME.RSC"), any other value off (deletes it).
// Returns false when the marker could not be made or removed (reported).
bool EnableEmpMsg(int16_t mode);

// "Enabled" of employee card printing: off when checked, else on ("0000", or "0005" with
// "Include Back of Card" checked). With `forceOn` it always switches on.
void mitem_empPrtaccess_Click(bool forceOn = false);
// "Include Back of Card": toggles its mark and switches printing on with or without the back.
void mitem_empPrtnomoney_Click();

// "Disable Employee PIN Number Change".
void mitem_pinchange_Click();

// The console block (`mitem_disabledos`): turning the block off needs the password.
void mitem_disabledos_Click();

// "Card Quick View": 0 enable (password), 2 disable, 4 the explanation.
void mitem_quickview_Click(int16_t index);

// Carry-over of the employee whose card is open: 0 disable, 2 enable. Stored per employee
// number in section NoCo.
void mitem_disableCO_Click(int16_t index);

// "Announce Birthday as Bulletin": 0 never, 1 on the day, 2 within 2 days, 3 within 5 days.
void mitem_onBD_Click(int16_t index);
// The choice stored in "ABD.TXT"; nothing when the file is missing, short or holds a value
// outside 0 to 3.
std::optional<int16_t> ReadBirthdayChoice();

}  // namespace pw

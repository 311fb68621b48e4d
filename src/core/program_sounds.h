// The program's sounds: the click of a button, the notify chime and the alarms. Every sound
// plays without waiting; a missing file, or a computer without audio, gives silence.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// ClickSound, when program sounds are on (SoundOn not 0).
void PlayClick();

// NotifySound, when program sounds are on.
void PlayNotify();

// The sound file of alarm n (0 to 10) from the folder "Alarm Sounds", whatever SoundOn says.
void PlayAlarm(int16_t n);

// The file alarm n would play: the folder "Alarm Sounds" of the data folder followed by the
// base name of AlarmSound(n), so that a name from a data file never leaves that folder; a name
// without an extension gets ".wav", as the editor lists the sounds without it. Empty
// when the alarm has no sound ("None", empty, or a number outside 0 to 10).
QString AlarmSoundPath(int16_t n);

}  // namespace pw

// The program's sounds: the click of a button, the notify chime and the alarms. Every sound
// plays without waiting; a missing file, or a computer without audio, gives silence.
#pragma once

#include "write/write_engine.h"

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

// The sounds that come with the program (the folder "sounds" beside it, `shippedFolder`) copied
// into the program folder `dataPath` where their readers look: the click "PwSound1.wav" and
// "notify.wav" when the folder has no such file, the alarm sounds when it has no folder "Alarm
// Sounds" yet (the folder is made then). A file or folder already there is left as it is: it
// may be the user's own choice. A missing `shippedFolder` copies nothing. A failure is said in
// the status; what was copied before it stays.
IoStatus InstallProgramSounds(const QString& shippedFolder, const QString& dataPath);

}  // namespace pw

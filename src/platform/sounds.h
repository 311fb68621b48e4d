// Wave files played without waiting; a missing file, or a computer without audio, gives
// silence.
#pragma once

#include <QString>

#include <functional>

namespace pw {

// Plays a wave file without waiting, silently when it does not exist.
void PlaySoundFile(const QString& path);

// Where sounds go: by default the audio device. A test installs its own output to see which
// files would have sounded; an empty output goes back to the device. Only files that exist
// reach the output. Returns the output it replaces.
using SoundOutput = std::function<void(const QString& file)>;
SoundOutput SetSoundOutput(SoundOutput output);

// The system's warning beep. A test installs its own output to hear it; an empty output goes
// back to the system's beep. Returns the output it replaces.
void SystemBeep();
using BeepOutput = std::function<void()>;
BeepOutput SetBeepOutput(BeepOutput output);

}  // namespace pw

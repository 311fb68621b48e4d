// What the sound module (Qt Multimedia) does for the program: plays a wave file on the audio
// device. Loaded at the first sound (platform/module_loader.h).
#pragma once

#include <QString>

namespace pw {

class SoundModule {
public:
    static constexpr char kModuleName[] = "sound";
    // Raised whenever this class changes, so that a module of another build is refused.
    static constexpr int kInterfaceVersion = 1;

    // Plays `file` without waiting; nothing when the computer has no audio output or the
    // file cannot be played.
    virtual void Play(const QString& file) const = 0;

protected:
    ~SoundModule() = default;
};

}  // namespace pw

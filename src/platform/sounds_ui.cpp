#include "platform/sounds.h"

#include "platform/file_names.h"
#include "platform/module_loader.h"
#include "platform/modules/sound_module.h"

#include <QApplication>
#include <QFileInfo>

#include <mutex>

namespace pw {

namespace {

SoundOutput& Output() {
    // Installed by a test in place of the sound device, below the shared state; not program state.
    static SoundOutput output;
    return output;
}

BeepOutput& Beeper() {
    // Installed by a test in place of the bell, below the shared state; not program state.
    static BeepOutput output;
    return output;
}

// The device is reached through the sound module, loaded at the first sound. Without it the
// program stays silent and says once why.
void PlayOnDevice(const QString& file) {
    // Said once in the process's life, not program state.
    static std::once_flag told;
    QString why;
    if (const SoundModule* sounds = LoadModule<SoundModule>(&why)) {
        sounds->Play(file);
        return;
    }
    std::call_once(told, [&why] { qWarning("No sounds: %s", qUtf8Printable(why)); });
}

}  // namespace

SoundOutput SetSoundOutput(SoundOutput output) {
    SoundOutput old = std::move(Output());
    Output() = std::move(output);
    return old;
}

void PlaySoundFile(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    const QString file = LookUpFile(path).path;  // a sound not to be found stays silent
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return;
    }
    if (Output()) {
        Output()(file);
    } else {
        PlayOnDevice(file);
    }
}

BeepOutput SetBeepOutput(BeepOutput output) {
    BeepOutput old = std::move(Beeper());
    Beeper() = std::move(output);
    return old;
}

void SystemBeep() {
    if (Beeper()) {
        Beeper()();
    } else {
        QApplication::beep();
    }
}

}  // namespace pw

/*
 * Hands paths to PlaySoundFile; the click and the chime read SoundOn at each call, so a change
 * counts immediately.
 */
#include "core/program_sounds.h"

#include "core/state_dialogs.h"
#include "platform/sounds.h"

namespace pw {

void PlayClick() {
    if (SoundOn != 0) {
        PlaySoundFile(ClickSound);
    }
}

void PlayNotify() {
    if (SoundOn != 0) {
        PlaySoundFile(NotifySound);
    }
}

void PlayAlarm(int16_t n) {
    PlaySoundFile(AlarmSoundPath(n));
}

}  // namespace pw

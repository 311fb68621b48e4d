// The alarm editor's preview plays through the sound layer, which lives with the windows.
#include "core/program_sounds.h"
#include "core/state_dialogs.h"
#include "management/alarm_settings.h"

namespace pw {

void PreviewAlarmSound(const QString& shown) {
    AlarmSound[10] = shown + QStringLiteral(".wav");
    if (!IsNoSound(shown)) {
        PlayAlarm(10);
    }
}

}  // namespace pw

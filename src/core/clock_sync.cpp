#include "core/clock_sync.h"

#include "core/state_dialogs.h"
#include "platform/time_service.h"

namespace pw {

void SyncServerTime(const QString& server) {
    if (!SetClockFromServer(server)) {
        DialogCode = 0;  // word: the settings dialog reads 0 as a failed check
    }
}

}  // namespace pw

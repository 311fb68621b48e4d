/*
 * Forwards the request to the platform layer and returns its result unchanged.
 */
#include "core/clock_sync.h"

#include "platform/time_service.h"

namespace pw {

bool SyncServerTime(const QString& server) {
    return SetClockFromServer(server);
}

}  // namespace pw

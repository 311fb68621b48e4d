// This workstation's clock set from the host's time service.
#pragma once

#include <QString>

namespace pw {

// Sets this computer's clock to the server's UTC time. On any failure (server not read, clock
// not settable) DialogCode becomes 0 and the clock is left alone.
void SyncServerTime(const QString& server);

}  // namespace pw

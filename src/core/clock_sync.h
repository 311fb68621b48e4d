// This workstation's clock set from the host's time service.
#pragma once

#include <QString>

namespace pw {

// Sets this computer's clock to the server's UTC time; false on any failure (server not read,
// clock not settable), which leaves the clock alone.
bool SyncServerTime(const QString& server);

}  // namespace pw

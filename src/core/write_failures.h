// Failures of writers that run without anyone waiting on them (the heartbeat's), told to the
// user once while they last.
#pragma once

#include "write/write_engine.h"

#include <QString>

namespace pw {

// For writers that run without anyone waiting on them (the heartbeat's): tells the user of a
// failure in the system message box, `status`'s message (with the system's reason) followed by
// `meaning`, once while the same failure of `writer` lasts; a success forgets it, so that the
// next failure is told again. Returns `status`.
const IoStatus& TellWriteFailureOnce(const QString& writer, const IoStatus& status,
                                     const QString& title, const QString& meaning);

}  // namespace pw

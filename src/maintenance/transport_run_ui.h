// The card transport as the manager runs it from the transport layout of the card print and
// export window: the question before employees are added, the hourglass while the files move,
// and the message that tells what came of it.
#pragma once

#include "maintenance/transport.h"

#include <QString>

#include <vector>

namespace pw {

// Transport out of `cards` into the set `setName` of `device`. True when the transport ran
// (complete or not: the manager has been told which cards were not taken); false when it was
// refused before anything was written (told why).
bool RunTransportOut(const QString& device, const QString& setName,
                     const std::vector<TransportCard>& cards);

// Transport in of the set `setEntry` of `device`, after the manager confirmed the employees it
// adds. True when it ran; false when it was refused or the manager said no. `added`: the number
// of employees added.
bool RunTransportIn(const QString& device, const QString& setEntry, int* added);

}  // namespace pw

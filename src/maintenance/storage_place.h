// The folder a backup or an export is sent to, as the manager chose it from the list of storage
// places or typed it: whether it can take one.
#pragma once

#include <QString>

#include <optional>

namespace pw {

// Why nothing can be written into the folder `folder` (a full path): no folder given, a path
// that is not a full one, a folder that is not there (or not a folder), one that cannot be looked
// up, or one this program may not write into, each named with the system's reason. Nothing
// when a backup or an export can go there. Nothing is written to find out.
std::optional<QString> StoragePlaceProblem(const QString& folder);

}  // namespace pw

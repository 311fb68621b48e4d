// The "before restore" set: where a restore keeps the files it replaces, and the cards it adds.
#pragma once

#include "maintenance/backup.h"
#include "maintenance/restore.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace pw::backups {

// Keeps the files about to be replaced in a set of their own, named in `out.savedSet`. A file
// that holds the set's content already is not replaced (marked in place) and needs no keeping; a
// set an earlier run of this restore left takes the files rather than a second one. False, with
// `out.error` saying where they could not be kept, when not all of them were.
bool KeepFilesReplaced(const QString& device, const QDateTime& now, std::vector<Copy>& go,
                       RestoreOutcome& out);

}  // namespace pw::backups

/*
 * Words failed writes and unsynced removals for the user; path and reason go in through one arg
 * call, so a %2 inside the path stays as it is.
 */
#include "write/io_status.h"

#include <QDir>

namespace pw {

QString CannotWriteText(const QString& path, const QString& why) {
    return QStringLiteral("Could not write %1 (%2).").arg(QDir::toNativeSeparators(path), why);
}

QString RemovedUnsyncedText(const QString& path, const QString& why) {
    return QStringLiteral("%1 was removed, but the removal may not survive a power failure (%2).")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace pw

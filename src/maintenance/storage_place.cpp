/*
 * Tests a chosen folder in steps, its text first and the file system after, and returns the
 * message of the first step that fails.
 */
#include "maintenance/storage_place.h"

#include "platform/file_names.h"
#include "platform/file_steps.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace pw {

std::optional<QString> StoragePlaceProblem(const QString& folder) {
    if (folder.isEmpty()) {
        return QStringLiteral(
            "No storage place is chosen. Please choose one from the list, or "
            "type the whole path of a folder.");
    }
    if (!QDir::isAbsolutePath(folder)) {
        return QStringLiteral(
                   "%1 is not the whole path of a folder. Please type the folder from "
                   "the top (/) down, or choose a storage place from the list.")
            .arg(folder);
    }
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        // Saved at once, since later calls may overwrite errno.
        const int err = errno;
        // ENOTDIR means a part above the last one is no folder, as in /a/file/b.
        if (err == ENOENT || err == ENOTDIR) {
            return QStringLiteral("The folder %1 does not exist.").arg(folder);
        }
        return LookUpErrorText(folder, err);
    }
    // A plain file with write and execute rights would pass the access test below.
    if (!S_ISDIR(st.st_mode)) {
        return QStringLiteral("%1 is not a folder.").arg(folder);
    }
    // As this process may write (its effective rights), not as its user's real ones.
    if (::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        // Making an entry in a folder takes both write and search rights; lacking either one ends
        // here.
        return QStringLiteral("The folder %1 cannot be written into: %2.")
            .arg(folder, SystemErrorText(errno));
    }
    return std::nullopt;
}

}  // namespace pw

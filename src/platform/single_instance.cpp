#include "platform/single_instance.h"

#include "platform/file_steps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

QString& FolderOverride() {
    // A folder a test points this at, below the shared state; not program state.
    static QString folder;
    return folder;
}

}  // namespace

QString SingleInstanceFolder() {
    if (!FolderOverride().isEmpty()) {
        return FolderOverride();
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder;
}

void SetSingleInstanceFolderForTest(const QString& folder) {
    FolderOverride() = folder;
}

SingleInstance::SingleInstance(const QString& programFolder, const QString& executable) {
    // The folder's canonical path, so that two spellings of one folder share one lock.
    QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty()) {
        canonical = QFileInfo(programFolder).absoluteFilePath();
    }
    const QByteArray key =
        QCryptographicHash::hash((executable + QLatin1Char('\n') + canonical).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    QDir().mkpath(SingleInstanceFolder());
    path_ = SingleInstanceFolder() + QStringLiteral("/punchwell-") + QString::fromLatin1(key) +
            QStringLiteral(".lock");
    // The lock is an exclusive lock on an open file description of the file: the system lets
    // it go when the process ends, so a file left by a process that no longer runs is taken
    // over at once. Nothing is written into the file: the lock holds only while the process
    // runs, and whether it is held is all another start asks.
    const QByteArray name = QFile::encodeName(path_);
    // A holder that lets the lock go removes the file: one taken at that moment may be the
    // removed file, and is taken again under the path.
    for (int attempt = 0; attempt < 3 && !held_; ++attempt) {
        // The folder may be the shared temporary one: a link there is not followed.
        const int fd = OpenRegular(name, O_RDWR | O_CREAT);
        if (fd < 0) {
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;  // another running copy holds it
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::stat(name.constData(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            fd_ = fd;
            held_ = true;
        } else {
            ::close(fd);
        }
    }
}

SingleInstance::~SingleInstance() {
    if (held_) {
        // Removed while still held, so that no other start takes the file being removed.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
}

}  // namespace pw

#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace pw {

namespace {

QString& FolderOverride() {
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
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock left by a process that no longer runs is taken over at once.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (!held_ && lock_->error() == QLockFile::LockFailedError && lock_->removeStaleLockFile()) {
        held_ = lock_->tryLock(0);
    }
}

SingleInstance::~SingleInstance() {
    if (held_) {
        lock_->unlock();
    }
}

}  // namespace pw

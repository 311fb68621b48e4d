#include "support/temporary_folder.h"

#include <QByteArray>
#include <QFile>

#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>

namespace pw::test {

namespace {

// The file system magic numbers of memory (linux/magic.h).
constexpr unsigned long kTmpfsMagic = 0x01021994UL;
constexpr unsigned long kRamfsMagic = 0x858458F6UL;

QString& FoundTemporaryFolder() {
    static QString found;
    return found;
}

}  // namespace

QString MemoryFolder(const QString& folder, qint64 room) {
    if (folder.isEmpty()) {
        return {};
    }
    const QByteArray path = QFile::encodeName(folder);
    struct statfs info {};
    if (::statfs(path.constData(), &info) != 0) {
        return {};  // not there, or not to be looked at
    }
    const auto type = static_cast<unsigned long>(info.f_type);
    if (type != kTmpfsMagic && type != kRamfsMagic) {
        return {};
    }
    // ramfs counts no room at all: it takes what memory there is.
    if (type == kTmpfsMagic &&
        static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_bsize) < room) {
        return {};
    }
    // A folder made and removed again: the permission bits alone do not say it (root passes
    // them all, a file system mounted read-only refuses it anyway).
    QByteArray probe = path + "/punchwell-probe-XXXXXX";
    if (::mkdtemp(probe.data()) == nullptr) {
        return {};  // a file, not a folder, or not to be written
    }
    ::rmdir(probe.constData());
    return folder;
}

QString ChooseTemporaryFolder(const QString& runnersChoice, const QString& candidate) {
    if (!runnersChoice.isEmpty()) {
        return runnersChoice;
    }
    return MemoryFolder(candidate);
}

QString RunnersTemporaryFolder() {
    return FoundTemporaryFolder();
}

void UseTemporaryFolder() {
    FoundTemporaryFolder() = qEnvironmentVariable("TMPDIR");
    const QString chosen =
        ChooseTemporaryFolder(FoundTemporaryFolder(), QLatin1String(kMemoryFolderCandidate));
    if (!chosen.isEmpty()) {
        qputenv("TMPDIR", QFile::encodeName(chosen));
    }
}

}  // namespace pw::test

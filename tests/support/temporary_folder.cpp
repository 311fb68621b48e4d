#include "support/temporary_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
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

bool UseTemporaryFolder() {
    FoundTemporaryFolder() = qEnvironmentVariable("TMPDIR");
    const QString chosen =
        ChooseTemporaryFolder(FoundTemporaryFolder(), QLatin1String(kMemoryFolderCandidate));
    if (!chosen.isEmpty()) {
        qputenv("TMPDIR", QFile::encodeName(chosen));
    }
    // One the runner names is kept: a test program that a test starts (a death test's, one
    // run on a display) is handed its parent's, which outlives it.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return true;
    }
    // Removed when the program ends, after its application object.
    static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/punchwell-runtime-XXXXXX"));
    if (!runtime.isValid()) {
        std::fprintf(stderr, "cannot make a runtime folder in %s: %s\n",
                     qPrintable(QDir::tempPath()), qPrintable(runtime.errorString()));
        return false;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    return true;
}

QProcessEnvironment WithTemporaryFolder(QProcessEnvironment env, const QString& folder) {
    env.insert(QStringLiteral("TMPDIR"), folder);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return env;
}

QStringList LeftIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

}  // namespace pw::test

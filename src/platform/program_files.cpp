/*
 * Finds the running program's path and name, starts other programs, and tells by the file system's
 * type number whether a folder is on a network.
 */
#include "platform/program_files.h"

#include "platform/file_steps.h"
#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

QString OwnExecutablePath() {
    return QCoreApplication::applicationFilePath();
}

QString OwnExecutableName() {
    // Only the last suffix is dropped: "tool.v2.exe" gives "tool.v2".
    return QFileInfo(OwnExecutablePath()).completeBaseName();
}

QString ExecutableFileName(const QString& suffixedName) {
#ifdef Q_OS_WIN
    return suffixedName;
#else
    // The suffix is matched in any letter case, so "Tool.EXE" becomes "Tool"; other names pass
    // unchanged.
    if (suffixedName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        return suffixedName.left(suffixedName.size() - 4);
    }
    return suffixedName;
#endif
}

bool StartProgram(const QString& program, const QString& workingFolder,
                  const QStringList& arguments) {
    // A relative path is refused before QProcess could look a bare name up in PATH.
    if (!QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool IsNetworkFolder(const QString& path) {
    struct statfs info {};
    // A path that cannot be queried, such as one that does not exist, counts as not on a network.
    if (statfs(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    // The magic numbers of the network file systems (linux/magic.h).
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x6969UL:      // NFS
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x517BUL:      // SMB
        case 0x564c:        // NCP
        case 0x73757245UL:  // CODA
        case 0x6B414653UL:  // AFS
            return true;
        default:
            return false;
    }
}

}  // namespace pw

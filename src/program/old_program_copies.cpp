#include "program/old_program_copies.h"

#include "core/data_names.h"
#include "core/program_message.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "platform/module_loader.h"
#include "write/write_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <cstdlib>

namespace pw {

bool IsOldProgramCopyName(const QString& name) {
    static const QRegularExpression kModule(
        QRegularExpression::wildcardToRegularExpression(ModuleFileName(QStringLiteral("*"))),
        QRegularExpression::CaseInsensitiveOption);
    return name.compare(QLatin1String(kWorkstationExecutable), Qt::CaseInsensitive) == 0 ||
           kModule.match(name).hasMatch();
}

namespace {

// Whether a folder is the running program's own, or could not be told.
enum class OwnFolder { No, Yes, Unknown };

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The real path of `path` (every link resolved), empty with errno set when it has none.
QByteArray RealPath(const QString& path) {
    char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (real == nullptr) {
        return {};
    }
    QByteArray out(real);
    ::free(real);
    return out;
}

// Whether `folder` is the folder the running program `ownProgram` lies in: by its real path
// (the program's folder as it was named and as its links lead), by the folder itself (device
// and inode: the same folder mounted twice), or by a candidate of its names that is the running
// program itself. `why` says what could not be looked at.
OwnFolder IsOwnFolder(const QString& folder, const QString& ownProgram,
                      const QStringList& candidates, QString& why) {
    const auto cannotLook = [&why](const QString& path) {
        why = QStringLiteral("The program could not be told apart from the copies: %1.")
                  .arg(SystemErrorTextFor(errno, path));
        return OwnFolder::Unknown;
    };
    struct stat program {};
    if (::stat(QFile::encodeName(ownProgram).constData(), &program) != 0) {
        return cannotLook(ownProgram);
    }
    const QString given = QFileInfo(ownProgram).absolutePath();
    const QByteArray realFolder = RealPath(folder);
    const QByteArray givenFolder = RealPath(given);
    const QByteArray realProgram = RealPath(ownProgram);
    if (realFolder.isEmpty()) {
        return cannotLook(folder);
    }
    if (givenFolder.isEmpty() || realProgram.isEmpty()) {
        return cannotLook(ownProgram);
    }
    const QString programFolder = QFileInfo(QFile::decodeName(realProgram)).absolutePath();
    if (realFolder == givenFolder || realFolder == QFile::encodeName(programFolder)) {
        return OwnFolder::Yes;
    }
    struct stat folderInfo {};
    struct stat ownFolderInfo {};
    if (::stat(realFolder.constData(), &folderInfo) != 0) {
        return cannotLook(folder);
    }
    if (::stat(QFile::encodeName(programFolder).constData(), &ownFolderInfo) != 0) {
        return cannotLook(programFolder);
    }
    if (SameFile(folderInfo, ownFolderInfo)) {
        return OwnFolder::Yes;
    }
    for (const QString& name : candidates) {
        struct stat st {};
        const QString path = folder + name;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            if (errno == ENOENT) {
                continue;
            }
            return cannotLook(path);
        }
        if (SameFile(st, program)) {
            return OwnFolder::Yes;
        }
    }
    return OwnFolder::No;
}

}  // namespace

OldCopiesRemoval RemoveOldProgramCopies(const QString& folder, const QString& ownProgram) {
    OldCopiesRemoval removal;
    const FolderRead names = ReadFolder(folder, folder, FolderEntries::All);
    if (!names.Listed()) {
        removal.unreadable = FolderErrorText(folder, names.error);
        return removal;
    }
    QStringList candidates;
    for (const QString& name : names.names) {
        if (IsOldProgramCopyName(name)) {
            candidates << name;
        }
    }
    if (candidates.isEmpty()) {
        return removal;
    }
    // The program, its workstation copy and its modules in its own folder are no old copies:
    // there nothing is removed, and nothing is said.
    QString why;
    switch (IsOwnFolder(folder, ownProgram, candidates, why)) {
        case OwnFolder::Yes:
            return removal;
        case OwnFolder::Unknown:
            removal.failed << why;
            return removal;
        case OwnFolder::No:
            break;
    }
    for (const QString& name : candidates) {
        const QString path = folder + name;
        // Looked at, not followed: a link of such a name, and what it points to, stay.
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            if (errno != ENOENT) {
                removal.failed << QStringLiteral("Could not look at %1 (%2).")
                                      .arg(path, SystemErrorTextFor(errno, path));
            }
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            continue;
        }
        if (const IoStatus removed = RemoveFile(path); removed) {
            removal.removed << name;
        } else {
            removal.failed << removed.message;
        }
    }
    return removal;
}

OldCopiesMessage OldCopiesMessageOf(const OldCopiesRemoval& removal) {
    if (removal.Nothing()) {
        return {};
    }
    OldCopiesMessage message;
    message.title = removal.removed.isEmpty() ? QStringLiteral("Old Program Copies Not Removed")
                                              : QStringLiteral("Old Program Copies Removed");
    QStringList parts;
    if (!removal.removed.isEmpty()) {
        parts << QStringLiteral(
                     "Copies of the workstation program that an earlier version put "
                     "into the program folder were removed from it: ") +
                     removal.removed.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!removal.failed.isEmpty()) {
        parts << QStringLiteral(
                     "Copies of the workstation program that an earlier version put "
                     "into the program folder are still there; remove them by hand.") +
                     QLatin1Char('\n') + removal.failed.join(QLatin1Char('\n'));
    }
    if (!removal.unreadable.isEmpty()) {
        parts << QStringLiteral(
                     "The program folder was not searched for old copies of the "
                     "workstation program. ") +
                     removal.unreadable;
    }
    parts << QStringLiteral(
        "Each workstation runs the Punchwell program installed on it, "
        "started with the shared folder as its argument: no program is run "
        "from the shared folder, which every workstation may write.");
    message.body = parts.join(QStringLiteral("\n\n"));
    return message;
}

void RemoveAndTellOldProgramCopies(const QString& ownProgram) {
    const OldCopiesMessage message =
        OldCopiesMessageOf(RemoveOldProgramCopies(DataPath, ownProgram));
    if (!message.title.isEmpty()) {
        ShowProgramMessage(message.body, message.title, 2410);
    }
}

}  // namespace pw

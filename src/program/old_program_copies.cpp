#include "program/old_program_copies.h"

#include "core/data_names.h"
#include "core/program_message.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "platform/module_loader.h"
#include "write/write_engine.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace pw {

bool IsOldProgramCopyName(const QString& name) {
    static const QRegularExpression kModule(
        QRegularExpression::wildcardToRegularExpression(ModuleFileName(QStringLiteral("*"))),
        QRegularExpression::CaseInsensitiveOption);
    return name.compare(QLatin1String(kWorkstationExecutable), Qt::CaseInsensitive) == 0 ||
           kModule.match(name).hasMatch();
}

OldCopiesRemoval RemoveOldProgramCopies(const QString& folder) {
    OldCopiesRemoval removal;
    const FolderRead names = ReadFolder(folder, folder, FolderEntries::All);
    if (!names.Listed()) {
        removal.unreadable = FolderErrorText(folder, names.error);
        return removal;
    }
    for (const QString& name : names.names) {
        if (!IsOldProgramCopyName(name)) {
            continue;
        }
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

void RemoveAndTellOldProgramCopies() {
    const OldCopiesMessage message = OldCopiesMessageOf(RemoveOldProgramCopies(DataPath));
    if (!message.title.isEmpty()) {
        ShowProgramMessage(message.body, message.title, 2410);
    }
}

}  // namespace pw

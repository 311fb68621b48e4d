#include "core/computer_setup.h"

#include "core/state_paths.h"
#include "core/switch_files.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <QStringList>

namespace pw {

namespace {

// The per-computer files that older versions kept in the program folder itself.
QStringList OlderPersonalFiles() {
    const QString alertSwitch = QLatin1String(kAlertSwitchFile);
    return {QLatin1String(kQuickViewMarker),
            QLatin1String(kPersonalRacksFile),
            QLatin1String(kRackLockMarker),
            alertSwitch.arg(0),
            alertSwitch.arg(1),
            alertSwitch.arg(4),
            QLatin1String(kFontCheckMarker)};
}

// The program folder and `folder` in it as absolute paths: at start-up DataPath is still
// empty, and the program folder is the current folder.
QString ProgramRoot() {
    return QDir(DataPath.isEmpty() ? QStringLiteral(".") : DataPath).absolutePath();
}

// Tells the log of a folder of this computer's files that is not used, and why.
void TellNotUsed(const QString& folder, int error) {
    qWarning("The folder %s is not used for this computer's files: %s",
             qUtf8Printable(QDir::toNativeSeparators(folder)),
             qUtf8Printable(SystemErrorText(error)));
}

}  // namespace

int MakeStationFolder(const QString& folder) {
    return MakeFolderBelow(ProgramRoot(), QFileInfo(folder).absoluteFilePath());
}

void SetPersonalFolder() {
    PersonalPath =
        DataPath + QLatin1String(kPersonalFolder) + QLatin1Char('/') + ThisComputerName();
    // Both folders are made (or found) as folders of the program folder. A link in the place
    // of either is refused, named in the log, and nothing goes through it here.
    const QString shared = DataPath + QLatin1String(kPersonalFolder);
    if (const int err = MakeStationFolder(shared)) {
        TellNotUsed(shared, err);
        return;
    }
    if (const int err = MakeStationFolder(PersonalPath)) {
        TellNotUsed(PersonalPath, err);
        return;
    }
    const int own = OpenFolderBelow(ProgramRoot(), QFileInfo(PersonalPath).absoluteFilePath());
    if (own < 0) {
        TellNotUsed(PersonalPath, errno);
        return;
    }

    // Without a computer name PersonalPath is the folder "8LWP/" itself: the marker is then in
    // that folder (SwitchFilePath).
    // Copied once. A marker that could not be looked up copies nothing: a copy could bring back
    // a switch this computer has since turned off (the quick view, an alert). The log says why.
    if (LookUpSwitch(SwitchFile::OlderFilesCopied).there) {
        ::close(own);
        return;
    }
    // First start on this computer. The copies go where every reader of per-computer files
    // looks: PersonalPath followed directly by the name. A copy already there is newer.
    for (const QString& name : OlderPersonalFiles()) {
        const QString source = LookUpFile(DataPath + name).path;
        if (source.isEmpty() || !QFileInfo(source).isFile()) {
            continue;
        }
        const QString target = PersonalPath + name;
        if (LookUpFile(target).Missing()) {
            // Through the readers' and writers' own checks: only a regular file of a reader's
            // size is copied, never what a link in its place points at.
            (void)CopyFileContent(source, target);
        }
    }
    // In the folder as it was opened above.
    const int fd = OpenRegularAt(own, QByteArray(kPersonalFolderMarker), O_WRONLY | O_CREAT);
    if (fd >= 0) {
        ::close(fd);
    }
    ::close(own);
}

}  // namespace pw

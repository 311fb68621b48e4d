#include "core/computer_setup.h"

#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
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

}  // namespace

void SetPersonalFolder() {
    PersonalPath =
        DataPath + QLatin1String(kPersonalFolder) + QLatin1Char('/') + ThisComputerName();
    QDir().mkpath(DataPath + QLatin1String(kPersonalFolder));
    QDir().mkpath(PersonalPath);

    // Without a computer name PersonalPath is the folder "8LWP/" itself.
    const QString folder =
        PersonalPath.endsWith(QLatin1Char('/')) ? PersonalPath : PersonalPath + QLatin1Char('/');
    const QString marker = folder + QLatin1String(kPersonalFolderMarker);
    if (FileExists(marker)) {
        return;
    }
    // First start on this computer. The copies go where every reader of per-computer files
    // looks: PersonalPath followed directly by the name. A copy already there is newer.
    for (const QString& name : OlderPersonalFiles()) {
        const QString source = FindExistingFile(DataPath + name);
        if (source.isEmpty() || !QFileInfo(source).isFile()) {
            continue;
        }
        const QString target = PersonalPath + name;
        if (!FileExists(target)) {
            // Through the readers' and writers' own checks: only a regular file of a reader's
            // size is copied, never what a link in its place points at.
            (void)CopyFileContent(source, target);
        }
    }
    const int fd = OpenRegular(QFile::encodeName(marker), O_WRONLY | O_CREAT);
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace pw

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

#include <array>

namespace pw {

namespace {

// The per-computer files that older versions kept in the program folder itself.
const std::array<const char*, 7> kOlderFiles = {"Inf.txt",       "PwlPersonalized", "screen3.img",
                                                "PwlAlert0.inf", "PwlAlert1.inf",   "PwlAlert4.inf",
                                                "NSFM"};

constexpr const char* kMarkerFile = "Updated.txt";

}  // namespace

void SetPersonalFolder() {
    PersonalPath =
        DataPath + QLatin1String(kPersonalFolder) + QLatin1Char('/') + ThisComputerName();
    QDir().mkpath(DataPath + QLatin1String(kPersonalFolder));
    QDir().mkpath(PersonalPath);

    // Without a computer name PersonalPath is the folder "8LWP/" itself.
    const QString folder =
        PersonalPath.endsWith(QLatin1Char('/')) ? PersonalPath : PersonalPath + QLatin1Char('/');
    const QString marker = folder + QLatin1String(kMarkerFile);
    if (FileExists(marker)) {
        return;
    }
    // First start on this computer. The copies go where every reader of per-computer files
    // looks: PersonalPath followed directly by the name. A copy already there is newer.
    for (const char* name : kOlderFiles) {
        const QString source = FindExistingFile(DataPath + QLatin1String(name));
        if (source.isEmpty() || !QFileInfo(source).isFile()) {
            continue;
        }
        const QString target = PersonalPath + QLatin1String(name);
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

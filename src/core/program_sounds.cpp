/*
 * Turns an alarm number into a file path under the data folder, and puts the shipped sounds into
 * that folder where they are absent. Both sides build the alarm folder from the same constant, so
 * installed alarms land where the path lookup points. Installing handles the two single files
 * first, then the alarm folder, and returns at the first copy that fails.
 */
#include "core/program_sounds.h"

#include "core/data_names.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pw {

QString AlarmSoundPath(int16_t n) {
    if (n < 0 || n >= static_cast<int16_t>(AlarmSound.size())) {
        return {};
    }
    QString name = AlarmSound[n].trimmed();
    // Only the base name counts: "..\\x.wav" or "/etc/x.wav" stay inside "Alarm Sounds".
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    // Tested after the cut, so "x/.." and "x/" are caught too: they leave ".." and an empty name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) {
        return {};
    }
    // The editor lists the sounds without their extension; such a name means its ".wav" file.
    if (!name.contains(QLatin1Char('.'))) {
        // A dot anywhere counts as an extension: "bell" becomes "bell.wav", while "ding.old" stays
        // as it is.
        name += QStringLiteral(".wav");
    }
    return DataPath + QLatin1String(kAlarmSoundsFolder) + QLatin1Char('/') + name;
}

IoStatus InstallProgramSounds(const QString& shippedFolder, const QString& dataPath) {
    if (shippedFolder.isEmpty() || !QFileInfo(shippedFolder).isDir()) {
        return IoStatus::Ok();
    }
    const QString from = shippedFolder + QLatin1Char('/');
    for (const char* name : {kClickSoundFile, kNotifySoundFile}) {
        const QString source = from + QLatin1String(name);
        if (QFileInfo(source).isFile() && LookUpFile(dataPath + QLatin1String(name)).Missing()) {
            if (IoStatus copied = CopyFileContent(source, dataPath + QLatin1String(name));
                !copied) {
                return copied;
            }
        }
    }
    const QString alarms = QLatin1String(kAlarmSoundsFolder);
    const QDir shippedAlarms(from + alarms);
    const QString target = dataPath + alarms;
    // A symbolic link counts as present even when what it points to is gone, so nothing is made in
    // its place.
    if (!shippedAlarms.exists() || !LookUpFile(target).Missing() || QFileInfo(target).isSymLink()) {
        return IoStatus::Ok();
    }
    if (IoStatus made = MakeFolderPath(target); !made) {
        return made;
    }
    for (const QString& name : shippedAlarms.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
        if (IoStatus copied =
                CopyFileContent(shippedAlarms.filePath(name), target + QLatin1Char('/') + name);
            !copied) {
            return copied;
        }
    }
    return IoStatus::Ok();
}

}  // namespace pw

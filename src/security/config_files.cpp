/*
 * Keeps the configuration record on disk: the host's in several copies directly under DataPath,
 * each workstation's in a file named after its computer in one subfolder. Saving the host's record
 * writes the copies in list order, while reading tries them from the last back to the first. A
 * workstation's first record is derived from the host's and then saved, and that step also sets
 * the shared Config and HostFolder. Lookups go through LookUpFile, and a record counts as read
 * only when its file has the exact record size.
 */
#include "security/config_files.h"

#include "core/computer_setup.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/computer.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pw {

namespace {

QString StationFolder() {
    return DataPath + QLatin1String(kPersonalFolder);
}

// Clears the file's attributes first, because a read-only file could otherwise refuse the new
// content.
IoStatus WriteConfigFile(const QString& path, const ConfigRecord& rec) {
    ClearAttr(path);
    return ReplaceFileContent(path, EncodeRecord(rec));
}

}  // namespace

QString StationConfigPath(const QString& name) {
    return StationFolder() + QLatin1Char('/') + SafeComputerName(name) +
           QLatin1String(kStationConfigSuffix);
}

// One copy found is enough for `there`, but a single failed lookup overrides copies already found
// and returns the error.
HostConfigLook LookUpHostConfig() {
    // A copy that could not be looked up may be there or not: neither a first start (which
    // would make a new configuration) nor a configured host (which would run on defaults).
    HostConfigLook look;
    for (const char* name : kHostConfigFiles) {
        const QString path = DataPath + QLatin1String(name);
        const FoundFile found = LookUpFile(path);
        if (found.Failed()) {
            return {false, LookUpErrorText(path, found.error)};
        }
        look.there = look.there || found.Found();
    }
    return look;
}

// A shorter or longer file gives nothing, so a truncated record is never decoded. Record numbers
// start at 1.
std::optional<ConfigRecord> ReadConfigFile(const QString& path) {
    RecordFile file(path, ConfigRecord::kRecordSize);
    const auto length = file.Length();
    if (!length || *length != ConfigRecord::kRecordSize) {
        return std::nullopt;
    }
    return file.ReadRecord<ConfigRecord>(1);
}

// A copy that is absent or not whole is passed over for the one before it in the list. `from` is
// set only on success.
std::optional<ConfigRecord> ReadHostConfig(QString* from) {
    for (auto it = std::rbegin(kHostConfigFiles); it != std::rend(kHostConfigFiles); ++it) {
        const QString path = LookUpFile(DataPath + QLatin1String(*it)).path;
        if (path.isEmpty()) {
            continue;  // not there, or not to be read
        }
        if (auto rec = ReadConfigFile(path)) {
            if (from) {
                *from = path;
            }
            return rec;
        }
    }
    return std::nullopt;
}

// Stops at the first failure, leaving the later copies as they were; ReadHostConfig prefers those.
IoStatus SaveHostConfig(const ConfigRecord& rec) {
    for (const char* name : kHostConfigFiles) {
        const IoStatus status = WriteConfigFile(DataPath + QLatin1String(name), rec);
        if (!status) {
            return status;
        }
    }
    return IoStatus::Ok();
}

IoStatus SaveStationConfig(const QString& name, const ConfigRecord& rec) {
    if (!QDir().mkpath(StationFolder())) {
        return IoStatus::Fail(QStringLiteral("The folder %1 cannot be created.")
                                  .arg(QDir::toNativeSeparators(StationFolder())));
    }
    return WriteConfigFile(StationConfigPath(name), rec);
}

// `rec` is changed only on success, so the caller's values survive a false return.
bool LoadStationConfig(const QString& name, ConfigRecord& rec) {
    const QString path = LookUpFile(StationConfigPath(name)).path;
    if (path.isEmpty()) {
        return false;
    }
    auto read = ReadConfigFile(path);
    if (!read) {
        return false;
    }
    rec = *read;
    return true;
}

void DeleteStationConfig(const QString& name) {
    const QString path = LookUpFile(StationConfigPath(name)).path;
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

IoStatus MakeStationConfig() {
    const QString hostPath = LookUpFile(DataPath + QLatin1String(kHostConfigFiles[0])).path;
    auto host = hostPath.isEmpty() ? std::nullopt : ReadConfigFile(hostPath);
    if (!host) {
        return IoStatus::Fail(QStringLiteral("The host's configuration %1 cannot be read whole.")
                                  .arg(QLatin1String(kHostConfigFiles[0])));
    }
    ConfigRecord rec = *host;
    // The host's record is the base; these flags are then set for a workstation, with -1 as on and
    // 0 as off.
    rec.MgmtAllowed = 0;
    rec.WorkstationFlag = -1;
    rec.TimeSyncOn = -1;
    rec.StartPasswordRequired = 0;
    rec.ClosePasswordRequired = 0;
    rec.OtherProgramsBlocked = 0;
    // Set before the save, so both hold the new values even when the returned status is a failure.
    Config = rec;
    HostFolder = HostFolderFrom(rec);
    return SaveStationConfig(ThisComputerName(), rec);
}

QStringList ListStations() {
    QStringList names;
    const QDir folder(StationFolder());
    if (!folder.exists()) {
        return names;
    }
    const auto entries = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : entries) {
        const QString file = info.fileName();
        if (file.size() > 4 &&
            file.endsWith(QLatin1String(kStationConfigSuffix), Qt::CaseInsensitive) &&
            info.size() > kStationRecordMinimum) {
            // Cutting 4 characters relies on a suffix of that length: a 9-character file name
            // yields a 5-character station name, in the form SafeComputerName gave it.
            names << file.left(file.size() - 4);
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString HostFolderFrom(const ConfigRecord& rec) {
    QString folder = rec.HostPath.Trimmed();
    // An empty path stays empty instead of becoming a lone backslash; "D:\Data" becomes
    // "D:\Data\".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('\\');
    }
    return folder;
}

}  // namespace pw

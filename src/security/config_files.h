// The configuration record's files: the host's three copies in the program folder and one
// record per workstation in the folder "8LWP", and the stored form of the master password.
#pragma once

#include "core/config_record.h"
#include "core/data_names.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pw {

// Only a ".bmp" file of more than this many bytes in "8LWP" is a workstation record.
inline constexpr qint64 kStationRecordMinimum = 1000;

// DataPath & "8LWP/" & name & ".bmp".
QString StationConfigPath(const QString& name);

// Whether any of the host's three copies is there (whatever its length): `there`, or, when a
// copy could not be looked up, `why` names it and the reason (`there` false: nothing is known).
struct HostConfigLook {
    bool there = false;
    QString why;
    bool Known() const { return why.isEmpty(); }
};
HostConfigLook LookUpHostConfig();

// Record 1 of `path` when the file holds exactly one whole record; nullopt when it is missing,
// unreadable or of another length.
std::optional<ConfigRecord> ReadConfigFile(const QString& path);

// The host's record from the last of its copies that holds a whole record; a short or long copy
// is passed over for the one before it. `from` (optional) receives the path read.
std::optional<ConfigRecord> ReadHostConfig(QString* from = nullptr);

// Writes `rec` to BFS.DAT, UIHELP.HLP and SCREEN.BMP in this order, each through a temporary
// file and a rename. Stops at the first copy that cannot be written and says which.
IoStatus SaveHostConfig(const ConfigRecord& rec);

// Writes `rec` as the workstation record of `name` (made safe for a file name).
IoStatus SaveStationConfig(const QString& name, const ConfigRecord& rec);

// Reads the workstation record of `name` into `rec`: true when a whole record was read, else
// `rec` is left alone.
bool LoadStationConfig(const QString& name, ConfigRecord& rec);

// Deletes the workstation record of `name`; a missing file is not an error.
void DeleteStationConfig(const QString& name);

// This workstation's first start: its record made from the host's BFS.DAT, with management
// functions off, clock synchronisation on, no start, close or other-programs password and the
// workstation flag set; everything else as the host has it. Written to this computer's
// workstation file and put into Config (HostFolder set from it). Nothing is written when
// BFS.DAT does not hold a whole record.
IoStatus MakeStationConfig();

// The names of the workstation records, sorted ignoring letter case.
QStringList ListStations();

// HostPath trimmed, with "\" appended when it is not empty and does not end in one.
QString HostFolderFrom(const ConfigRecord& rec);

}  // namespace pw

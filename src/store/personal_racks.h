// This computer's personalized racks, PwlPersonalized beside its other per-computer files:
// records of 80 characters, blank-padded: the number of entries, "yes" when the list is this
// computer's default rack, then one entry a record ("name<TAB>rack number"). The rack
// organizer writes it; the organizer and the main window read it.
#pragma once

#include "core/data_names.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

inline constexpr int kPersonalRecordLength = 80;

struct PersonalRacks {
    bool isDefault = false;  // record 2 reads exactly "yes" (blanks trimmed)
    QStringList entries;     // the records that follow, blank-trimmed, in file order
    friend bool operator==(const PersonalRacks&, const PersonalRacks&) = default;
};

// The file's name for this computer: PersonalPath followed directly by PwlPersonalized.
QString PersonalRacksPath();

// Reads the file at `path`; nothing when it is missing or has no count record. The count is
// the leading digits of record 1; only the entry records the file really holds are read, at
// most 200, and whatever cannot be read is left out.
std::optional<PersonalRacks> ReadPersonalRacks(const QString& path);
std::optional<PersonalRacks> ReadPersonalRacks();

// The file's bytes for `racks`: the count, "yes" or "no", every entry, each cut or padded to
// 80 characters.
QByteArray PersonalRacksBytes(const PersonalRacks& racks);

// Writes `racks` as this computer's whole file (the per-computer folder made when missing);
// on a failure the old file stays and the status says why.
IoStatus WritePersonalRacks(const PersonalRacks& racks);

// The entries the main window's rack uses: the file's entries when it is the default list,
// otherwise none (the rack then shows every employee).
QStringList RackEntriesOf(const std::optional<PersonalRacks>& racks);

}  // namespace pw

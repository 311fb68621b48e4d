// The rack organizer's decisions: the employee list it offers, the personalized list with the
// rack of each name (20 racks of ten), the default option, the lock, and Apply, which stores
// the list and hands it to the main window's rack.
#pragma once

#include "core/bounded_array.h"
#include "core/data_names.h"
#include "core/list_entry.h"
#include "store/personal_racks.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw {

inline constexpr int kRackCount = 20;
inline constexpr int kNamesPerRack = 10;

// What the panel shows: the two lists with their selections and the two "Make Default" options.
struct OrganizerState {
    QStringList employees;  // List3
    QStringList personal;   // List2: "name<TAB>rack", sorted by its whole text, ignoring case
    int employeeSelected = -1;
    int personalSelected = -1;
    bool personalDefault = false;         // Option4(0) chosen; otherwise Option4(1)
    bool personalDefaultEnabled = false;  // Option4(0) can be chosen
    bool locked = false;
};

// RackFill: elements 1 to 20 count the entries of each rack, element 21 is the first rack
// holding fewer than ten (0 when every rack is full).
using RackFill = BoundedArray<int, 0, kRackCount + 1>;
RackFill CountRacks(const QStringList& personal);

// The entries of the main window's employee list, blank-trimmed, in its order, without the
// employees who are kept out of lists.
QStringList OrganizerEmployees(const std::vector<ListEntry>& list1);

// The name part of an entry: its text before the first TAB (all of it without a TAB).
QString EntryName(const QString& entry);

// An entry as the personalized list shows it: the name, and the rack number in a column of its
// own under the heading's "Racks" (empty for an entry without a TAB).
struct RackEntryColumns {
    QString name;
    QString rack;
    friend bool operator==(const RackEntryColumns&, const RackEntryColumns&) = default;
};
RackEntryColumns ColumnsOfEntry(const QString& entry);

// The organizer as it opens over `stored` (nothing: no file): the entries whose name is one
// of `employees` as a whole, ignoring case, the default option from the file's flag.
OrganizerState OpenOrganizer(const QStringList& employees,
                             const std::optional<PersonalRacks>& stored, bool locked);

enum class CopyResult { Nothing, AlreadyThere, Added };
// "Copy to Personalized Racks": the selected employee into the first rack with room.
CopyResult CopyToRacks(OrganizerState& state);

// "Remove From Personalized Racks": the selected entry; an emptied list turns the default
// option back to the employee list.
bool RemoveFromRacks(OrganizerState& state);

enum class AssignResult { Assigned, NoSelection, RackFull };
// Rack `rack` (1 to 20) for the selected entry, unless that rack already holds ten.
AssignResult AssignRack(OrganizerState& state, int rack);
// The " Rack Full" text for `rack`.
QString RackFullText(int rack);

// What Apply stores.
PersonalRacks RacksOfOrganizer(const OrganizerState& state);

// Apply: the file written through the whole-file writer; then the main window's list and rack
// follow. On a failure the user is told, the old racks stay and the status says why.
IoStatus ApplyOrganizer(const OrganizerState& state);

// Whether this computer's racks are locked (its lock marker is there); a marker that could not
// be looked up keeps them locked.
bool RacksLocked();

// Locking (true) or unlocking (false) behind the password prompt: nothing changes unless the
// prompt grants it. Returns whether the lock is now as asked; a marker that could not be looked
// up, written or removed leaves the lock as it was, and the user is told why.
bool ChangeRackLock(bool lock);

}  // namespace pw

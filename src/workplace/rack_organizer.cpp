/*
 * Makes the decisions behind arranging employees on personal card racks. An entry is text, made of
 * a name, a TAB and a rack number, and how full a rack is gets counted from the entries when
 * needed, not stored. The editing steps change only an OrganizerState; nothing reaches the file or
 * the rack windows until ApplyOrganizer writes the racks and then calls the hooks. Locking is
 * separate and takes effect at once, through the presence of a marker file.
 */
#include "workplace/rack_organizer.h"

#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/seams.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/switch_files.h"
#include "core/system_message.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

// The rack number of an entry: the number after its first TAB; 0 without one.
int RackOf(const QString& entry) {
    const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        return 0;
    }
    bool ok = false;
    const int n = entry.mid(tab + 1).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Inserts `entry` where a list sorted by whole text, ignoring case, keeps it.
int InsertSorted(QStringList& list, const QString& entry) {
    // An equal entry stays ahead of the new one. The returned index lets the caller correct a
    // selection that the insertion moved.
    int at = 0;
    while (at < list.size() && list[at].compare(entry, Qt::CaseInsensitive) <= 0) {
        ++at;
    }
    list.insert(at, entry);
    return at;
}

}  // namespace

// Elements 1 to kRackCount hold the count of names on each rack; the element after them holds the
// lowest rack with room, or stays 0 when every rack is full.
RackFill CountRacks(const QStringList& personal) {
    RackFill fill{};
    for (const QString& entry : personal) {
        // The range test also keeps a stray number from counting into that extra element; an entry
        // on rack 0 counts nowhere.
        const int rack = RackOf(entry);
        if (rack >= 1 && rack <= kRackCount) {
            ++fill[rack];
        }
    }
    for (int rack = 1; rack <= kRackCount; ++rack) {
        if (fill[rack] < kNamesPerRack) {
            fill[kRackCount + 1] = rack;
            break;
        }
    }
    return fill;
}

QStringList OrganizerEmployees(const std::vector<ListEntry>& list1) {
    QStringList out;
    for (const ListEntry& e : list1) {
        // ValidSlot comes first because it guards the index into Emp; an entry without a valid
        // slot stays in the list.
        if (ValidSlot(e.slot) && Emp[e.slot].ListFlag.Trimmed() == QLatin1String("N")) {
            continue;
        }
        out << e.text.trimmed();
    }
    return out;
}

QString EntryName(const QString& entry) {
    const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
    return tab < 0 ? entry : entry.left(tab);
}

RackEntryColumns ColumnsOfEntry(const QString& entry) {
    const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        return {entry.trimmed(), QString()};
    }
    return {entry.left(tab).trimmed(), entry.mid(tab + 1).trimmed()};
}

// Keeps only the stored entries whose name is still among `employees`, ignoring case. An employee
// no longer listed drops out of the state here, and out of the file at the next successful
// ApplyOrganizer.
OrganizerState OpenOrganizer(const QStringList& employees,
                             const std::optional<PersonalRacks>& stored, bool locked) {
    OrganizerState state;
    state.employees = employees;
    state.locked = locked;
    state.personalDefaultEnabled = true;
    if (stored) {
        for (const QString& raw : stored->entries) {
            const QString name = EntryName(raw).trimmed();
            const bool listed = std::any_of(
                employees.begin(), employees.end(),
                [&name](const QString& e) { return e.compare(name, Qt::CaseInsensitive) == 0; });
            if (listed) {
                InsertSorted(state.personal, raw.trimmed());
            }
        }
        state.personalDefault = stored->isDefault;
    }
    // With no entries the default is cleared. Its choice stays enabled when nothing was ever
    // stored, but is disabled when racks were stored and none of their names is listed.
    if (state.personal.isEmpty()) {
        state.personalDefault = false;
        state.personalDefaultEnabled = !stored.has_value();
    }
    return state;
}

// Puts the selected employee on the lowest rack with room: with rack 1 full and rack 2 not, the
// new entry ends in a TAB and 2. A name already on a rack is left where it is.
CopyResult CopyToRacks(OrganizerState& state) {
    if (state.employeeSelected < 0 || state.employeeSelected >= state.employees.size()) {
        return CopyResult::Nothing;
    }
    const QString name = state.employees[state.employeeSelected];
    for (const QString& entry : state.personal) {
        if (EntryName(entry) == name) {
            return CopyResult::AlreadyThere;
        }
    }
    const RackFill fill = CountRacks(state.personal);
    const int at = InsertSorted(state.personal,
                                name + QLatin1Char('\t') + QString::number(fill[kRackCount + 1]));
    // With entry 3 selected, an insertion at 1 moves it to 4; no selection (-1) is below every
    // index and stays as it is.
    if (state.personalSelected >= at) {
        ++state.personalSelected;  // the selection stays on its entry
    }
    state.personalDefaultEnabled = true;
    return CopyResult::Added;
}

bool RemoveFromRacks(OrganizerState& state) {
    if (state.personalSelected < 0 || state.personalSelected >= state.personal.size()) {
        return false;
    }
    state.personal.removeAt(state.personalSelected);
    state.personalSelected = -1;
    if (state.personal.isEmpty()) {
        state.personalDefaultEnabled = false;
        state.personalDefault = false;
    }
    return true;
}

AssignResult AssignRack(OrganizerState& state, int rack) {
    if (state.personalSelected < 0 || state.personalSelected >= state.personal.size()) {
        return AssignResult::NoSelection;
    }
    if (rack < 1 || rack > kRackCount) {
        return AssignResult::NoSelection;
    }
    // Relies on the range test above: kRackCount + 1 would read the number of the free rack as if
    // it were a count.
    if (CountRacks(state.personal)[rack] >= kNamesPerRack) {
        return AssignResult::RackFull;
    }
    QString& entry = state.personal[state.personalSelected];
    // Replaced in place, so personalSelected still points at the same employee.
    entry = EntryName(entry) + QLatin1Char('\t') + QString::number(rack);
    return AssignResult::Assigned;
}

QString RackFullText(int rack) {
    return QStringLiteral("There are already 10 names assigned to Rack Number : ") +
           QString::number(rack) + QStringLiteral("   ");
}

PersonalRacks RacksOfOrganizer(const OrganizerState& state) {
    return {state.personalDefault, state.personal};
}

// The file comes first: a failed write returns before the hooks, so the windows are never handed
// racks that were not stored.
IoStatus ApplyOrganizer(const OrganizerState& state) {
    const PersonalRacks racks = RacksOfOrganizer(state);
    IoStatus status = WritePersonalRacks(racks);
    if (!status) {
        ShowSystemMessage(status.message + QStringLiteral("\n\nThe card racks were not changed."),
                          QStringLiteral(" Organize Racks"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return status;
    }
    if (Hooks.Windows.SetPersonalRack) {
        Hooks.Windows.SetPersonalRack(RackEntriesOf(racks));
    }
    if (Hooks.Windows.RefreshRack) {
        Hooks.Windows.RefreshRack();
    }
    return status;
}

bool RacksLocked() {
    // A marker that could not be looked up may be there: the racks stay locked.
    return LookUpSwitch(SwitchFile::RacksLocked).there;
}

namespace {

// Tells why the lock stays as it was, as a failed write of the racks is told.
void TellLockNotChanged(const QString& why, bool lock) {
    ShowSystemMessage(why + (lock ? QStringLiteral("\n\nThe card racks were not locked.")
                                  : QStringLiteral("\n\nThe card racks stay locked.")),
                      QStringLiteral(" Organize Racks"), MessageButtons::Ok, MessageIcon::Critical);
}

}  // namespace

// True means the lock stands as asked, even when nothing had to change; false means the request
// was not granted or failed. The marker is looked up after the prompt, so the decision rests on
// its state once the prompt was answered.
bool ChangeRackLock(bool lock) {
    const int16_t request = lock ? kAskLockRacks : kAskUnlockRacks;
    const bool granted = Hooks.PasswordPrompt && Hooks.PasswordPrompt(request) != kPromptCancelled;
    if (!granted) {
        return false;
    }
    const QString path = SwitchFilePath(SwitchFile::RacksLocked);
    const FoundFile marker = LookUpFile(path);
    if (marker.Failed()) {
        TellLockNotChanged(LookUpErrorText(path, marker.error), lock);
        return false;
    }
    if (lock == marker.Found()) {
        return true;  // already as asked
    }
    if (lock) {
        // The folder has to exist before the marker can be written into it. The marker itself is
        // empty, because RacksLocked asks only whether it is there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (const IoStatus written = ReplaceFileContent(path, QByteArray()); !written) {
            TellLockNotChanged(written.message, lock);
            return false;
        }
        return true;
    }
    // Every spelling of the marker goes: the racks are unlocked only when a fresh look-up finds
    // none.
    if (const IoStatus removed = RemoveSwitchFile(SwitchFile::RacksLocked); !removed) {
        TellLockNotChanged(removed.message, lock);
        return false;
    }
    return true;
}

}  // namespace pw

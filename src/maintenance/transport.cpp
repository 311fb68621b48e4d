#include "maintenance/transport.h"

#include "cards/card_file.h"
#include "cards/card_folder_share.h"
#include "cards/card_room.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/backup.h"
#include "maintenance/card_finder.h"
#include "maintenance/carried_cards.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace pw {

namespace {

const QString kSetSuffix = QStringLiteral(" TSP");

// Takes from the set's folder `folder` (`name` empty), or from its file `name`, what `rights` do
// not allow, and adds nothing: a file or folder made now, by an earlier run or written again
// keeps the same rights. The folder is reached from the device as the set's folders are made,
// never through a link, and a link in the file's place is left alone.
void KeepToSetRights(const QString& device, const QString& folder, const QString& name,
                     mode_t rights) {
    const int dir = OpenFolderBelow(device, folder);
    if (dir < 0) {
        return;
    }
    const int fd = name.isEmpty() ? dir
                                  : ::openat(dir, QFile::encodeName(name).constData(),
                                             O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        KeepRightsWithin(fd, rights);
    }
    if (fd >= 0 && fd != dir) {
        ::close(fd);
    }
    ::close(dir);
}

// A field as the match sees it: a field never filled in holds NULs, and one saved since by the
// employee window holds blanks; both are the same empty field.
QString KeyField(const QString& raw) {
    QString text = raw;
    return text.replace(QChar(0), QLatin1Char(' ')).trimmed();
}

QString Key(const EmployeeRecord& e) {
    return (KeyField(e.LastName.Raw()) + QLatin1Char('|') + KeyField(e.FirstName.Raw()) +
            QLatin1Char('|') + KeyField(e.MiddleInitial.Raw()) + QLatin1Char('|') +
            KeyField(e.Pin.Raw()))
        .toUpper();
}

// The employee record of a set's folder, read as the employee file's reader reads a record: a
// whole record whose active flag is "active" or "free". The reason when it is not one.
std::optional<EmployeeRecord> ReadTransportRecord(const QString& path, QString& why) {
    QString unread;
    const auto bytes = ReadDeviceFile(path, kMaxDeviceFile, &unread);
    EmployeeRecord e{};
    if (!bytes) {
        why = QStringLiteral("%1 cannot be read (%2)")
                  .arg(QLatin1String(kTransportEmployeeFile), unread);
        return std::nullopt;
    }
    if (bytes->size() < EmployeeRecord::kRecordSize ||
        !DecodeRecord(bytes->left(EmployeeRecord::kRecordSize), e) ||
        (e.Active != -1 && e.Active != 0)) {
        why = QStringLiteral("%1 is not an employee record")
                  .arg(QLatin1String(kTransportEmployeeFile));
        return std::nullopt;
    }
    return e;
}

// The active employee of the employee file, as it is now, who is `e`: by the four keys, or
// else the one whose card folder `e`'s names and number make (a PIN changed since, say): the
// cards of that folder are that employee's, and nobody is added beside them.
std::optional<int> MatchingSlot(const EmployeeRecord& e, EmployeeRecord* found, IoStatus* status) {
    const QString key = Key(e);
    const std::optional<int> byKey =
        FindEmployeeSlot([&key](const EmployeeRecord& r) { return Key(r) == key; }, found, status);
    if (!byKey || *byKey != 0) {
        return byKey;
    }
    return FindEmployeeSlot([&e](const EmployeeRecord& r) { return SameCardFolder(e, r); }, found,
                            status);
}

QStringList ByNameIgnoringCase(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// Why a folder cannot be read, as a failed line puts it.
QString CannotBeRead(int error) {
    return QStringLiteral("the folder cannot be read: ") + SystemErrorText(error);
}

// True when a card of the card folder of `room` other than `fileName` shares a day with the
// card `fileName`. A folder that cannot be read is an error in `error`: its cards may share the
// day.
bool OverlapsAnotherCard(const CardRoom& room, const QString& fileName, int& error) {
    error = 0;
    const auto period = CardPeriodFromName(fileName);
    if (!period) {
        return false;
    }
    const RoomListing listing = room.List();
    if (listing.Unreadable()) {
        error = listing.error;
        return false;
    }
    for (const RoomCard& card : listing.cards) {
        const QString& other = card.name;
        if (other.compare(fileName, Qt::CaseInsensitive) == 0) {
            continue;
        }
        const auto theirs = CardPeriodFromName(other);
        if (theirs && SharesDay(*theirs, period->first, period->second)) {
            return true;
        }
    }
    return false;
}

// The card files of a folder of a set (below the device's transport root), by name ignoring
// case; `error` gets why the folder cannot be read.
QStringList CardsIn(const QString& root, const QString& folder, int& error) {
    const FolderRead read = ReadFolder(root, folder, FolderEntries::Files);
    error = read.Listed() ? 0 : read.error;
    QStringList out;
    for (const QString& name : ByNameIgnoringCase(read.names)) {
        if (CardRoom::IsCardName(name)) {
            out << name;
        }
    }
    return out;
}

}  // namespace

QString TransportRootOf(const QString& device) {
    QString d = device;
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return d + QLatin1Char('/') + QLatin1String(kTransportRoot);
}

QStringList ListTransportSets(const QString& device) {
    QStringList sets;
    // A link in a set's place is listed, to be refused by name when it is chosen.
    for (const QString& name : ByNameIgnoringCase(
             ReadFolder(device, TransportRootOf(device), FolderEntries::Folders).names)) {
        if (name.endsWith(QStringLiteral("TSP"))) {
            sets << name;
        }
    }
    return sets;
}

TransportOutcome TransportOut(const QString& device, const QString& setName,
                              const std::vector<TransportCard>& cards) {
    TransportOutcome out;
    if (const auto problem = NameProblemOf(setName)) {
        out.error = *problem;
        return out;
    }
    const QString root = TransportRootOf(device);
    const auto set = PathInFolder(root, setName + kSetSuffix);
    if (!set) {
        out.error = QStringLiteral("The folder %1 cannot be made.").arg(root);
        return out;
    }
    // The set's folders are made on the device as folders, never through a link in their place.
    // Made now, even where the sync after making them failed, or by an earlier run: the set's
    // folders keep to its rights either way.
    const int setMade = MakeFolderBelow(device, *set);
    KeepToSetRights(device, root, QString(), kSetFolderRights);
    KeepToSetRights(device, *set, QString(), kSetFolderRights);
    if (const int err = setMade) {
        out.error = QStringLiteral("The folder %1 cannot be made (%2).")
                        .arg(QDir::toNativeSeparators(*set), SystemErrorText(err));
        return out;
    }
    out.setFolder = *set;
    // Each card folder's answer at its door, asked once, and the room it hands out.
    struct Door {
        std::optional<QString> why;
        CardRoom room;
    };
    std::map<QString, Door> doors;
    for (const TransportCard& c : cards) {
        QString rel = c.relPath;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype cut = rel.indexOf(QLatin1Char('/'));
        const QString folder = cut > 0 ? rel.left(cut) : QString();
        const QString file = cut > 0 ? rel.mid(cut + 1) : QString();
        if (folder.isEmpty() || NameProblemOf(folder) || NameProblemOf(file)) {
            out.failed << rel + QStringLiteral(" (not a card of the card folders)");
            continue;
        }
        if (!ValidSlot(c.slot)) {
            out.failed << rel + QStringLiteral(" (an in-active employee's card)");
            continue;
        }
        const QString to = *set + QLatin1Char('/') + folder;
        const int folderMade = MakeFolderBelow(device, to);
        KeepToSetRights(device, to, QString(), kSetFolderRights);
        if (const int err = folderMade) {
            out.failed << rel + QStringLiteral(" (the folder %1 cannot be made: %2)")
                                    .arg(QDir::toNativeSeparators(to), SystemErrorText(err));
            continue;
        }
        // The card's own folder is read as a folder of the program folder: a link in its place
        // would send another folder's files out.
        const QString cardFolder = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + folder;
        if (const int err = FolderIdentity(DataPath, cardFolder, nullptr);
            err != 0 && err != ENOENT) {
            out.failed << rel + QStringLiteral(" (its card ") + CannotBeRead(err) +
                              QLatin1Char(')');
            continue;
        }
        // The card folder's door: a move of its cards that stopped half way is finished (or
        // taken back) before a card of it goes out; one that cannot be yet, or a record that
        // stays, keeps its cards here, told. A record never goes out as a plain file.
        if (!doors.count(cardFolder)) {
            Door& door = doors[cardFolder];
            door.why = WhyCardsCannotBeCarried(cardFolder, &door.room);
        }
        const Door& door = doors[cardFolder];
        if (const std::optional<QString>& why = door.why) {
            out.failed << rel + QStringLiteral(" (") + *why + QLatin1Char(')');
            continue;
        }
        const IoStatus record =
            ReplaceFileContent(to + QLatin1Char('/') + QLatin1String(kTransportEmployeeFile),
                               EncodeRecord(Emp[c.slot]));
        const QString wanted = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                               QLatin1Char('/') + file;
        const FoundFile found = LookUpFile(wanted);
        const QString& source = found.path;
        if (!record) {
            out.failed << rel + QStringLiteral(" (") + record.message + QLatin1Char(')');
            continue;
        }
        KeepToSetRights(device, to, QLatin1String(kTransportEmployeeFile), kSetFileRights);
        if (found.Failed()) {
            out.failed << rel + QStringLiteral(" (the card cannot be looked up: ") +
                              LookUpReason(wanted, found.error) + QLatin1Char(')');
            continue;
        }
        if (source.isEmpty()) {
            out.failed << rel + QStringLiteral(" (the card is no longer there)");
            continue;
        }
        const QString target = to + QLatin1Char('/') + file;
        const IoStatus copied = door.room.CopyOut(source, target);
        if (copied) {
            KeepToSetRights(device, to, file, kSetFileRights);
        }
        if (!copied || QFileInfo(target).size() != QFileInfo(source).size()) {
            out.failed << rel + QStringLiteral(" (") +
                              (copied ? QStringLiteral("size differs") : copied.message) +
                              QLatin1Char(')');
            continue;
        }
        ++out.copied;
    }
    return out;
}

QStringList TransportPlan::ToAdd() const {
    QStringList names;
    for (const IncomingFolder& f : folders) {
        if (f.employee && f.matchedSlot == 0) {
            names << EmployeeDisplayName(*f.employee).trimmed();
        }
    }
    return names;
}

TransportPlan PlanTransportIn(const QString& device, const QString& setEntry) {
    TransportPlan plan;
    const QString root = TransportRootOf(device);
    const auto set = PathInFolder(root, setEntry);
    if (!set || !setEntry.endsWith(QStringLiteral("TSP"))) {
        plan.error = QStringLiteral("No transport set is selected.");
        return plan;
    }
    // The set and each of its folders are read as folders, never through a link in their
    // place: a link would bring another folder's files in as cards.
    const FolderRead folders = ReadFolder(device, *set, FolderEntries::Folders);
    if (folders.Missing()) {
        plan.error = QStringLiteral("No transport set is selected.");
        return plan;
    }
    if (!folders.Listed()) {
        plan.error = FolderErrorText(*set, folders.error);
        return plan;
    }
    plan.setFolder = *set;
    for (const QString& folder : ByNameIgnoringCase(folders.names)) {
        IncomingFolder in;
        in.folder = folder;
        int unread = 0;
        in.cards = CardsIn(device, *set + QLatin1Char('/') + folder, unread);
        if (unread != 0) {
            in.recordProblem = CannotBeRead(unread);
            plan.folders.push_back(in);
            continue;
        }
        const QString recordFile = *set + QLatin1Char('/') + folder + QLatin1Char('/') +
                                   QLatin1String(kTransportEmployeeFile);
        if (QFileInfo::exists(recordFile) || QFileInfo(recordFile).isSymLink()) {
            in.employee = ReadTransportRecord(recordFile, in.recordProblem);
        }
        if (in.employee) {
            // Matched against the employee file as it is now: an employee that an earlier
            // transport (or another computer) added since the table was loaded is known.
            if (const auto slot = MatchingSlot(*in.employee, nullptr, nullptr)) {
                in.matchedSlot = *slot;
            }
        }
        plan.folders.push_back(in);
    }
    return plan;
}

EmployeeRecord IncomingEmployee(const EmployeeRecord& incoming) {
    EmployeeRecord e = incoming;
    e.Active = -1;
    e.CardStation = QString();
    for (auto* right :
         {&e.AccessTools, &e.AccessEmployeeInfo, &e.AccessStatus, &e.AccessCardCreation,
          &e.AccessCardManagement, &e.AccessOptions, &e.AccessSecurity, &e.AccessMgmtMail,
          &e.AccessStartup, &e.AccessTermination, &e.AccessAll, &e.AccessProjects}) {
        *right = QStringLiteral("N");
    }
    return e;
}

namespace {

// A folder of the set without an employee record brings nothing: each of its cards (or the
// folder, when it holds none but its record was refused) is named with the reason.
void RefuseFolderWithoutRecord(const IncomingFolder& in, TransportOutcome& out) {
    const QString why = in.recordProblem.isEmpty()
                            ? QStringLiteral("the folder holds no employee record")
                            : in.recordProblem;
    for (const QString& card : in.cards) {
        out.failed << in.folder + QLatin1Char('/') + card + QStringLiteral(" (") + why +
                          QLatin1Char(')');
    }
    if (in.cards.isEmpty() && !in.recordProblem.isEmpty()) {
        out.failed << in.folder + QStringLiteral(" (") + why + QLatin1Char(')');
    }
}

// Adds the incoming employee to the first free slot; the employee file's lock is held by the
// caller. The record added, or nothing (named in `out`) when the employee was not added in a
// way that lasts; `added` counts each employee written, one a power failure may undo included.
std::optional<EmployeeRecord> AddEmployee(const EmployeeRecord& incoming, TransportOutcome& out,
                                          int& added, int& slot) {
    IoStatus status = IoStatus::Ok();
    const auto free = FirstFreeSlot(&status);
    if (!free) {
        out.failed << EmployeeDisplayName(incoming).trimmed() +
                          (status ? QStringLiteral(" (the employee table is full: not added, "
                                                   "no cards taken)")
                                  : QStringLiteral(" (") + status.message +
                                        QStringLiteral("; no cards taken)"));
        return std::nullopt;
    }
    const EmployeeRecord record = IncomingEmployee(incoming);
    bool taken = false;
    const IoStatus written =
        UpdateEmployeeSlot(free->Number(), [&record, &taken](EmployeeRecord& r) {
            // Filled meanwhile by a writer that does not take the lock held here.
            taken = r.Active == -1;
            if (!taken) {
                r = record;
            }
            return !taken;
        });
    if (taken) {
        out.failed << EmployeeDisplayName(record).trimmed() +
                          QStringLiteral(" (its slot was taken meanwhile; try again)");
        return std::nullopt;
    }
    if (!written) {
        // Not added, or added in a way a power failure may undo: its cards wait for a transport
        // run again, which finds the employee when the record stayed.
        out.failed << EmployeeDisplayName(record).trimmed() + QStringLiteral(" (") +
                          written.message + QStringLiteral("; no cards taken)");
        if (written.partial) {
            ++added;
        }
        return std::nullopt;
    }
    Emp[free->Number()] = record;
    ++added;
    slot = free->Number();
    return record;
}

// The folder's employee as the employee file holds it now, added when not there. The look for
// the employee and the add are one step of the employee file: no other computer adds the same
// employee in between, and a transport run again finds whom an earlier run added, whether the
// table was loaded since or not. Nothing (named in `out`) when the folder's cards cannot be
// taken.
std::optional<EmployeeRecord> FindOrAddEmployee(const IncomingFolder& in, TransportOutcome& out,
                                                int& added, int& slot) {
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Change);
    IoStatus status = lock.held() ? IoStatus::Ok() : EmployeeLockRefusal(lock);
    EmployeeRecord employee{};
    std::optional<int> found;
    if (status) {
        found = MatchingSlot(*in.employee, &employee, &status);
    }
    if (!found) {
        out.failed << EmployeeDisplayName(*in.employee).trimmed() + QStringLiteral(" (") +
                          status.message + QStringLiteral("; no cards taken)");
        return std::nullopt;
    }
    if (*found != 0) {
        slot = *found;
        return employee;
    }
    // The card folder is made of the record's names: a record whose names would lead out of
    // the card root, or make no folder at all, adds nobody and brings no card.
    if (NameProblemOf(CardFolderName(*in.employee))) {
        out.failed << in.folder + QStringLiteral(
                                      " (the employee's names cannot make a card folder: "
                                      "not added, no cards taken)");
        return std::nullopt;
    }
    // No current employee has the folder (the match above would have found one); a past
    // employee's folder holds that employee's cards, and nobody is added on it.
    if (const auto holder = OtherCardFolderHolder(*in.employee, 0, 0)) {
        out.failed << in.folder + QStringLiteral(" (") + holder->text +
                          QStringLiteral(" Not added, no cards taken.)");
        return std::nullopt;
    }
    return AddEmployee(*in.employee, out, added, slot);
}

// The employee's own card folder, made (or found) as a folder of the program folder: a link in
// its place is named, and no card goes through it. Nothing (named in `out`) when it cannot be.
std::optional<QString> EmployeeCardFolder(const IncomingFolder& in, const EmployeeRecord& employee,
                                          TransportOutcome& out) {
    const std::optional<QString> folder = CardFolderPath(employee);
    if (!folder) {
        out.failed << in.folder + QStringLiteral(
                                      " (the employee's names cannot make a card "
                                      "folder: no cards taken)");
        return std::nullopt;
    }
    if (const int err = MakeFolderBelow(DataPath, *folder)) {
        out.failed << in.folder + QStringLiteral(
                                      " (the card folder %1 cannot be made: %2; no cards "
                                      "taken)")
                                      .arg(QDir::toNativeSeparators(*folder), SystemErrorText(err));
        return std::nullopt;
    }
    return folder;
}

// Takes one card of the set's folder `in` into the card folder `to`, through its room, when it
// reads as a card and no card there has its name (unless the very card) or shares a day with it.
void TakeCard(const QString& setFolder, const IncomingFolder& in, const QString& card,
              const QString& to, const CardRoom& room, TransportOutcome& out) {
    const QString name = in.folder + QLatin1Char('/') + card;
    if (NameProblemOf(card)) {
        out.failed << name + QStringLiteral(" (odd name)");
        return;
    }
    // Read as the program reads a card: what it would refuse is not taken.
    QString refusal;
    const auto bytes = ReadDeviceCard(
        setFolder + QLatin1Char('/') + in.folder + QLatin1Char('/') + card, name, refusal);
    if (!bytes) {
        out.failed << refusal;
        return;
    }
    const QString target = to + QLatin1Char('/') + card;
    const FoundFile there = LookUpFile(target);
    if (there.Failed()) {
        out.failed << name + QStringLiteral(" (the place for it cannot be looked up: ") +
                          LookUpReason(target, there.error) + QLatin1Char(')');
        return;
    }
    if (const QString& existing = there.path; there.Found()) {
        // The very card is here already (an earlier transport of the set, perhaps one
        // interrupted): nothing to do. Another card of that name is never replaced.
        if (room.ReadBytes(existing, nullptr) != *bytes) {
            out.failed << name + QStringLiteral(" (a card of that name is there already)");
        } else {
            ++out.copied;
        }
        return;
    }
    // A card sharing a day with another card of the employee (one closed since, say) would put
    // the same punches on two cards.
    int unreadable = 0;
    if (OverlapsAnotherCard(room, card, unreadable)) {
        out.failed << name + QStringLiteral(" (its dates overlap another card)");
        return;
    }
    if (unreadable != 0) {
        out.failed << name + QStringLiteral(" (its card folder cannot be read: ") +
                          SystemErrorText(unreadable) + QLatin1Char(')');
        return;
    }
    if (const IoStatus written = room.ReplaceBytes(target, *bytes); !written) {
        out.failed << name + QStringLiteral(" (") + written.message + QLatin1Char(')');
        return;
    }
    ++out.copied;
}

// After employees were added: the slot index rebuilt and the employee lists filled again.
void RefreshEmployeeLists(TransportOutcome& out) {
    if (const IoStatus indexed = RebuildSlotIndex(); !indexed) {
        out.failed << indexed.message + QStringLiteral(
                                            " The employees were added; the next start of the "
                                            "program puts the list of employees right.");
    }
    FillEmpLists();
}

}  // namespace

TransportOutcome TransportIn(const TransportPlan& plan, int* added) {
    TransportOutcome out;
    out.setFolder = plan.setFolder;
    if (!plan.error.isEmpty()) {
        out.error = plan.error;
        return out;
    }
    int addedCount = 0;
    // The slots of the set's employees, and whether this computer's table or the slot index
    // misses one of them: added by an earlier run whose end failed (a power failure, a slot
    // index that could not be written) or by another computer. A run again brings them in step.
    std::vector<int> theirSlots;
    bool notInTable = false;
    for (const IncomingFolder& in : plan.folders) {
        if (!in.employee) {
            RefuseFolderWithoutRecord(in, out);
            continue;
        }
        int slot = 0;
        const std::optional<EmployeeRecord> employee = FindOrAddEmployee(in, out, addedCount, slot);
        if (!employee) {
            continue;
        }
        theirSlots.push_back(slot);
        if (Emp[slot].Active != -1) {
            Emp[slot] = *employee;
            notInTable = true;
        }
        const std::optional<QString> to = EmployeeCardFolder(in, *employee, out);
        if (!to) {
            continue;
        }
        // The card folder's door: a move of its cards that stopped half way is finished (or
        // taken back) before a card is put beside them; one that cannot be yet, or a record
        // that stays, keeps the set's cards out, told.
        CardRoom room;
        if (const auto why = WhyCardsCannotBeCarried(*to, &room)) {
            for (const QString& card : in.cards) {
                out.failed << in.folder + QLatin1Char('/') + card + QStringLiteral(" (") + *why +
                                  QLatin1Char(')');
            }
            continue;
        }
        for (const QString& card : in.cards) {
            TakeCard(plan.setFolder, in, card, *to, room, out);
        }
    }
    if (addedCount > 0 || notInTable || (!theirSlots.empty() && !SlotIndexMarks(theirSlots))) {
        RefreshEmployeeLists(out);
    }
    if (added != nullptr) {
        *added = addedCount;
    }
    return out;
}

}  // namespace pw

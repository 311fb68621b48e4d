#include "maintenance/backup.h"

#include "cards/card_file.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "maintenance/backup_set.h"
#include "maintenance/card_finder.h"
#include "maintenance/carried_cards.h"
#include "maintenance/restore.h"
#include "maintenance/restore_keep.h"
#include "maintenance/restore_undo.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

namespace pw::backups {

namespace {

// The locks of the cards a restore replaces, held from the check that no computer has the card
// open until the restore is done.
class HeldCardLocks {
public:
    HeldCardLocks() = default;
    HeldCardLocks(const HeldCardLocks&) = delete;
    HeldCardLocks& operator=(const HeldCardLocks&) = delete;
    ~HeldCardLocks() {
        for (const auto& [path, h] : locks_) {
            DeleteLockFileAndRelease(h);
        }
    }
    void Hold(const QString& card, LockHandle h) { locks_[card] = h; }
    // The lock of `card` let go (its lock file removed), when held.
    void Release(const QString& card) {
        if (const auto it = locks_.find(card); it != locks_.end()) {
            DeleteLockFileAndRelease(it->second);
            locks_.erase(it);
        }
    }

private:
    std::map<QString, LockHandle> locks_;
};

// The past employees of now whom the employee file `employees` holds as current employees (the
// same names, number and SSN), by their past-list text: put in place beside the past-employee
// file of now, each would be in both lists. Nothing, with `why` saying why, when the
// past-employee file cannot be read.
std::optional<QStringList> CurrentAndPast(const QByteArray& employees, QString& why) {
    IoStatus status;
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        why = status.message;
        return std::nullopt;
    }
    const auto same = [](const EmployeeRecord& a, const EmployeeRecord& b) {
        return a.LastName.Trimmed() == b.LastName.Trimmed() &&
               a.FirstName.Trimmed() == b.FirstName.Trimmed() &&
               a.MiddleInitial.Trimmed() == b.MiddleInitial.Trimmed() &&
               a.EmployeeNumber.Trimmed() == b.EmployeeNumber.Trimmed() &&
               a.Ssn.Trimmed() == b.Ssn.Trimmed();
    };
    QStringList both;
    const qsizetype size = EmployeeRecord::kRecordSize;
    for (qsizetype at = 0; at + size <= employees.size(); at += size) {
        EmployeeRecord stored{};
        if (!DecodeRecord(employees.mid(at, size), stored) || stored.Active != -1) {
            continue;
        }
        const EmployeeRecord current = PlainEmployee(stored);
        for (const EmployeeRecord& p : *past) {
            if (!IsFreeInactiveRecord(p) && same(current, p)) {
                both << PastListText(p).trimmed();
                break;
            }
        }
    }
    return both;
}

// The employee files of the set, read and checked, as the set's record says. The two employee
// files go together or not at all: one of them from the set beside the other as it is now could
// put an employee moved between them since in both lists or in neither. The past-employee file
// of now goes only where the record says there was none when the set was made; a set whose
// record says it does not hold them whole is refused, with the reason. A set without a record
// (made before sets had one) says nothing of a file it does not hold: nothing goes, and its
// employee file alone is put in place only beside a past-employee file that holds none of its
// current employees.
void PlanEmployeeFiles(const SetEntries& set, std::vector<Copy>& plan, RestoreOutcome& out) {
    const QString names[] = {QLatin1String(kEmployeeFile), QLatin1String(kInactiveFile)};
    // The set's file of each of the two, as spelled there.
    QString inSet[2];
    for (const QString& name : set.files) {
        int which = -1;
        for (int i = 0; i < 2; ++i) {
            which = name.compare(names[i], Qt::CaseInsensitive) == 0 ? i : which;
        }
        if (which < 0) {
            if (name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
                out.notRestored << name + QStringLiteral(" (not a file of this program)");
            }
            continue;
        }
        inSet[which] = inSet[which].isEmpty() || name == names[which] ? name : inSet[which];
    }
    // Neither is restored, each named with `why`: those the set holds, or those `named`.
    const auto refuse = [&](const QString& why, const bool(&named)[2]) {
        for (int i = 0; i < 2; ++i) {
            if (named[i] || !inSet[i].isEmpty()) {
                out.notRestored << (inSet[i].isEmpty() ? names[i] : inSet[i]) +
                                       QStringLiteral(" (not restored: ") + why + QLatin1Char(')');
            }
        }
    };
    // What each of the two is to be: the set's file, or (past-employee file) none.
    bool take[2] = {!inSet[0].isEmpty(), !inSet[1].isEmpty()};
    bool takeNone = false;
    if (!set.recordProblem.isEmpty()) {
        refuse(QStringLiteral("the set's ") + set.recordProblem, {false, false});
        return;
    }
    if (set.record) {
        const Held held[2] = {set.record->employees, set.record->past};
        if (held[0] == Held::Unnamed && held[1] == Held::Unnamed) {
            refuse(QStringLiteral("the set's record does not say it holds it"), {false, false});
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (held[i] == Held::NotCopied || held[i] == Held::Unnamed) {
                refuse(QStringLiteral("the backup did not copy %1, so the set does not hold the "
                                      "employee files whole")
                           .arg(names[i]),
                       {true, true});
                return;
            }
            if (held[i] == Held::Whole && inSet[i].isEmpty()) {
                refuse(QStringLiteral("the set's record says it holds %1, but it is not in the set")
                           .arg(names[i]),
                       {true, true});
                return;
            }
            // A record that says there was no such file, beside the set's copy of one, says
            // what the set's files deny: neither what it says nor the copy is taken.
            if (held[i] == Held::None && !inSet[i].isEmpty()) {
                refuse(QStringLiteral("the set's record says there was no %1 when it was made, "
                                      "but the set holds one")
                           .arg(names[i]),
                       {true, true});
                return;
            }
        }
        if (held[0] == Held::None) {
            if (held[1] == Held::Whole) {
                refuse(QStringLiteral("the set holds no employee file, as there was none when it "
                                      "was made"),
                       {false, true});
            }
            return;
        }
        // The employee file is held: the past-employee file is the set's, or none.
        take[0] = true;
        take[1] = held[1] == Held::Whole;
        takeNone = held[1] == Held::None;
    } else if (take[1] && !take[0]) {
        refuse(QStringLiteral("the set holds no employee file to restore it with"), {false, true});
        return;
    }
    std::vector<Copy> employees;
    for (int i = 0; i < 2; ++i) {
        if (!take[i]) {
            continue;
        }
        const QString& name = inSet[i];
        const QString wanted = DataPath + names[i];
        const FoundFile target = PathForWriting(wanted);
        QString why;
        const auto bytes =
            ReadDeviceFile(set.folder + QLatin1Char('/') + name, kMaxDeviceFile, &why);
        std::optional<QString> problem;
        if (target.Failed()) {
            problem = QStringLiteral("%1 cannot be put in place (%2).")
                          .arg(name, LookUpReason(wanted, target.error));
        } else if (!bytes) {
            problem = QStringLiteral("%1 cannot be read (%2).").arg(name, why);
        } else if (i == 0) {
            problem = EmployeeFileProblem(*bytes, name);
        } else if (bytes->size() % EmployeeRecord::kRecordSize != 0) {
            // An empty one is a valid file: no past employees, as a new installation has it.
            problem = QStringLiteral("The file %1 does not hold whole employee records.").arg(name);
        }
        if (problem) {
            // The other one is not restored either.
            out.notRestored << *problem;
            if (take[1 - i]) {
                out.notRestored << inSet[1 - i] + QStringLiteral(
                                                      " (not restored without the other "
                                                      "employee file)");
            }
            return;
        }
        employees.push_back({*bytes, target.path, name, false});
    }
    if (takeNone) {
        // The set was made where there was no past-employee file: no employee was a past one
        // then. The past-employee file of now goes, kept with the others the restore replaces.
        const QString wanted = InactiveFilePath();
        const FoundFile target = PathForWriting(wanted);
        if (target.Failed()) {
            out.notRestored << QStringLiteral("%1 cannot be put in place (%2).")
                                   .arg(names[1], LookUpReason(wanted, target.error));
            out.notRestored << inSet[0] + QStringLiteral(
                                              " (not restored without the other employee file)");
            return;
        }
        Copy none;
        none.target = target.path;
        none.name = names[1];
        none.absent = true;
        employees.push_back(std::move(none));
    } else if (!set.record && take[0] && !take[1]) {
        // A set without a record that holds the employee file alone does not say whether there
        // was a past-employee file: the one of now stays, and the employee file is put in place
        // only when no employee would then be in both lists.
        QString why;
        const auto both = CurrentAndPast(employees.front().bytes, why);
        if (!both || !both->isEmpty()) {
            refuse(both ? QStringLiteral("the set holds no %1 and does not say whether there was "
                                         "one; beside the past employees of now, these would be "
                                         "in both lists: %2")
                              .arg(names[1], both->join(QStringLiteral(", ")))
                        : QStringLiteral("the past employees of now cannot be read: %1").arg(why),
                   {false, false});
            return;
        }
        if (!LookUpFile(InactiveFilePath()).Missing()) {
            out.notRestored << names[1] + QStringLiteral(
                                              " (not in the set, which does not say whether there "
                                              "was one when it was made: the past-employee file "
                                              "in place is kept)");
        }
    }
    for (Copy& c : employees) {
        plan.push_back(std::move(c));
    }
}

// The first card of `cards` (file names of one folder) other than `card` that shares a day with
// it; empty when none does.
QString OtherCardSharingADay(const QStringList& cards, const QString& card) {
    const auto period = CardPeriodFromName(card);
    if (!period) {
        return {};
    }
    for (const QString& other : cards) {
        const auto theirs = CardPeriodFromName(other);
        if (other.compare(card, Qt::CaseInsensitive) != 0 && theirs &&
            SharesDay(*theirs, period->first, period->second)) {
            return other;
        }
    }
    return {};
}

// The cards of the set's card folders that read as cards, each for its card folder of the data
// folder. Archive folders are not taken.
void PlanCards(const QString& device, const SetEntries& set, std::vector<Copy>& plan,
               RestoreOutcome& out) {
    for (const QString& folder : set.folders) {
        if (folder.startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive)) {
            continue;
        }
        if (NameProblemOf(folder)) {
            out.notRestored << folder + QStringLiteral(" (not a card folder name)");
            continue;
        }
        const QString from = set.folder + QLatin1Char('/') + folder;
        const QString to = CardRoot() + QLatin1Char('/') + folder;
        int error = 0;
        const QStringList cards = CardFilesIn(from, BackupRootOf(device), &error);
        if (error != 0) {
            out.notRestored << folder + QStringLiteral(" (the folder cannot be read: ") +
                                   SystemErrorText(error) + QLatin1Char(')');
            continue;
        }
        // The card folder's door first: a move of its cards that stopped half way is finished
        // (or taken back) before a card is put beside them; one that cannot be, or a record that
        // stays, keeps every card of the folder from being restored, told.
        CardRoom room;
        if (const auto why = WhyCardsCannotBeCarried(to, &room)) {
            for (const QString& card : cards) {
                out.notRestored << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                       QLatin1Char('/') + card +
                                       QStringLiteral(" (not restored: ") + *why + QLatin1Char(')');
            }
            continue;
        }
        for (const QString& card : cards) {
            const QString name =
                QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') + card;
            if (NameProblemOf(card)) {
                out.notRestored << name + QStringLiteral(" (damaged card file)");
                continue;
            }
            // Two cards of the set that share a day (both halves of a move that stood half way
            // when the set was made, say) would count that day twice: neither is restored.
            if (const QString other = OtherCardSharingADay(cards, card); !other.isEmpty()) {
                out.notRestored << name + QStringLiteral(
                                              " (not restored: its dates overlap %1 of the set, "
                                              "and the two would count those days twice)")
                                              .arg(other);
                continue;
            }
            // Read as the program reads a card: what it would refuse is not put in place.
            QString refusal;
            const auto bytes = ReadDeviceCard(from + QLatin1Char('/') + card, name, refusal);
            if (!bytes) {
                out.notRestored << refusal;
                continue;
            }
            const QString wanted = to + QLatin1Char('/') + card;
            const FoundFile target = PathForWriting(wanted);
            if (target.Failed()) {
                out.notRestored << name + QStringLiteral(" (cannot be looked up: ") +
                                       LookUpReason(wanted, target.error) + QLatin1Char(')');
                continue;
            }
            Copy copy{*bytes, target.path, name, true};
            copy.room = room;
            plan.push_back(std::move(copy));
        }
    }
}

// The planned files that may be put in place: cards open on a computer and cards whose dates
// overlap another card stay as they are. The cards replaced are locked in `locks`.
std::vector<Copy> LeaveOutCardsInUseOrOverlapping(std::vector<Copy> plan, HeldCardLocks& locks,
                                                  RestoreOutcome& out) {
    std::vector<Copy> go;
    for (Copy& c : plan) {
        if (!c.card) {
            go.push_back(std::move(c));
            continue;
        }
        const QFileInfo target(c.target);
        const auto period = CardPeriodFromName(target.fileName());
        // A card folder that cannot be read may hold a card of the same dates. (A card that goes
        // overlaps nothing.)
        const RoomListing others = c.absent ? RoomListing{} : c.room.List();
        if (others.Unreadable()) {
            out.notRestored << c.name + QStringLiteral(" (its card folder cannot be read: ") +
                                   SystemErrorText(others.error) + QLatin1Char(')');
            continue;
        }
        bool overlaps = false;
        for (const RoomCard& card : others.cards) {
            const QString& other = card.name;
            if (other.compare(target.fileName(), Qt::CaseInsensitive) == 0) {
                continue;
            }
            const auto theirs = CardPeriodFromName(other);
            overlaps =
                overlaps || (period && theirs && SharesDay(*theirs, period->first, period->second));
        }
        if (overlaps) {
            out.notRestored << c.name + QStringLiteral(" (its dates overlap another card)");
            continue;
        }
        // A card that cannot be looked up may be there, and open on a computer.
        const FoundFile there = LookUpFile(c.target);
        if (there.Failed()) {
            out.notRestored << c.name + QStringLiteral(" (cannot be looked up: ") +
                                   LookUpReason(c.target, there.error) + QLatin1Char(')');
            continue;
        }
        if (c.absent && there.Missing()) {
            continue;  // gone already
        }
        if (there.Found()) {
            QString why;
            bool busy = false;
            const LockHandle h = c.room.Lock(c.target, &why, &busy);
            if (h == 0) {
                out.notRestored << c.name +
                                       (busy ? QStringLiteral(" (the card is open on a computer)")
                                             : QStringLiteral(
                                                   " (its lock file could not be taken: ") +
                                                   why + QLatin1Char(')'));
                continue;
            }
            locks.Hold(c.target, h);
        }
        go.push_back(std::move(c));
    }
    return go;
}

// Puts the two employee files of the set in place together: when one of them cannot be written,
// the one written already gets its content of before back (or goes, when there was none), so that
// no employee is in both lists or in neither. Each one written or not is named.
void PutEmployeeFilesInPlace(const std::vector<const Copy*>& files, RestoreOutcome& out) {
    // What each file holds now, to put back. One that cannot be read could not be put back:
    // neither is written.
    std::vector<std::optional<QByteArray>> before;
    for (const Copy* c : files) {
        const FoundFile found = LookUpFile(c->target);
        QString why;
        std::optional<QByteArray> bytes;
        if (found.Failed()) {
            why = LookUpReason(c->target, found.error);
        } else if (found.Found()) {
            bytes = ReadJournaledFile(found.path, &why, nullptr, nullptr, kMaxDeviceFile);
        }
        if (!why.isEmpty() || (found.Found() && !bytes)) {
            for (const Copy* each : files) {
                out.notRestored << each->name + (each == c
                                                     ? QStringLiteral(" (the file in place cannot "
                                                                      "be read: %1)")
                                                           .arg(why)
                                                     : QStringLiteral(" (not restored without the "
                                                                      "other employee file)"));
            }
            return;
        }
        before.push_back(std::move(bytes));
    }
    // The set's content in place, or no file where the set holds none (gone even when the sync
    // of its removal failed: then in place, but maybe not lasting).
    const auto put = [](const Copy& c) {
        if (!c.absent) {
            return ReplaceFileContent(c.target, c.bytes);
        }
        IoStatus removed = RemoveFile(c.target);
        removed.partial = !removed && LookUpFile(c.target).Missing();
        return removed;
    };
    std::size_t written = 0;
    IoStatus failed;
    for (; written < files.size(); ++written) {
        failed = put(*files[written]);
        if (!failed) {
            break;
        }
    }
    if (written == files.size()) {
        for (const Copy* c : files) {
            out.restored << c->name;
        }
        out.employeesRestored = true;
        return;
    }
    // Which files hold the set's content: those written, and the one that failed when it is in
    // place all the same (its folder's sync failed). They go back as they were.
    std::vector<bool> inPlace(files.size(), false);
    std::vector<QString> stuck(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        inPlace[i] = i < written || (i == written && failed.partial);
        if (!inPlace[i]) {
            continue;
        }
        const Copy& c = *files[i];
        const IoStatus back =
            before[i] ? ReplaceFileContent(c.target, *before[i]) : RemoveFile(c.target);
        inPlace[i] = !back;
        stuck[i] = back.message;
    }
    const bool allInPlace = std::all_of(inPlace.begin(), inPlace.end(), [](bool b) { return b; });
    const bool anyInPlace = std::any_of(inPlace.begin(), inPlace.end(), [](bool b) { return b; });
    out.employeesRestored = out.employeesRestored || anyInPlace;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString& name = files[i]->name;
        if (allInPlace) {
            // None could go back: both are the set's, one of them maybe not lasting.
            if (i == written) {
                out.notRestored << name + QStringLiteral(" (") + failed.message + QLatin1Char(')');
            } else {
                out.restored << name;
            }
        } else if (inPlace[i]) {
            out.notRestored << name +
                                   QStringLiteral(
                                       " (restored, but the other employee file was not, "
                                       "and this one could not be put back as it was: ") +
                                   stuck[i] + QLatin1Char(')');
        } else if (i == written) {
            out.notRestored << name + QStringLiteral(" (") + failed.message + QLatin1Char(')');
        } else if (i < written) {
            out.notRestored << name + QStringLiteral(
                                          " (not restored without the other employee file: put "
                                          "back as it was)");
        } else {
            out.notRestored << name + QStringLiteral(
                                          " (not restored without the other employee file)");
        }
    }
}

// Writes each file in place (a card's folder made when missing); each one written or not is
// named.
void PutInPlace(const std::vector<Copy>& go, HeldCardLocks& locks, RestoreOutcome& out) {
    std::vector<const Copy*> employees;
    for (const Copy& c : go) {
        if (c.inPlace && c.card && c.absent) {
            continue;  // a card to take away that is gone already
        }
        if (c.inPlace) {
            // Holds the set's content already: restored with nothing written.
            out.restored << c.name;
            out.employeesRestored = out.employeesRestored || !c.card;
        } else if (!c.card) {
            employees.push_back(&c);
        }
    }
    if (!employees.empty()) {
        PutEmployeeFilesInPlace(employees, out);
    }
    // The card folders the cards taken away leave, which the restore that added those cards
    // made: they go when nothing is left in them.
    QStringList emptied;
    for (const Copy& c : go) {
        if (!c.card || c.inPlace) {
            continue;
        }
        if (c.absent) {
            if (const IoStatus removed = c.room.Remove(c.target); !removed) {
                out.notRestored << c.name + QStringLiteral(" (not removed: ") + removed.message +
                                       QLatin1Char(')');
                continue;
            }
            out.removed << c.name;
            locks.Release(c.target);
            const QString folder = QFileInfo(c.target).path();
            if (c.folderAdded && !emptied.contains(folder)) {
                emptied << folder;
            }
            continue;
        }
        if (IoStatus made = MakeFolderPath(QFileInfo(c.target).path()); !made) {
            out.notRestored << c.name + QStringLiteral(" (") + made.message + QLatin1Char(')');
            continue;
        }
        if (const IoStatus written = c.room.ReplaceBytes(c.target, c.bytes); !written) {
            out.notRestored << c.name + QStringLiteral(" (") + written.message + QLatin1Char(')');
            continue;
        }
        out.restored << c.name;
    }
    for (const QString& folder : emptied) {
        // A folder that still holds something (a card of its own, a file of anyone's) stays.
        const int err = StepRemoveDir(QFile::encodeName(folder)) != 0 ? errno : 0;
        if (err != 0 && err != ENOENT && err != ENOTEMPTY && err != EEXIST) {
            out.notRestored << QLatin1String(kCardRoot) + QLatin1Char('/') +
                                   QFileInfo(folder).fileName() +
                                   QStringLiteral(
                                       " (the emptied card folder could not be "
                                       "removed: ") +
                                   SystemErrorText(err) + QLatin1Char(')');
        }
    }
}

}  // namespace

}  // namespace pw::backups

namespace pw {

RestoreOutcome RestoreSet(const QString& device, const QString& setName, DataChoice choice,
                          const QDateTime& now) {
    using namespace backups;
    RestoreOutcome out;
    const SetEntries set = ReadSet(device, setName);
    if (!set.unreadable.isEmpty()) {
        out.error = set.unreadable + QStringLiteral(" Nothing was restored.");
        return out;
    }
    if (!set.Found()) {
        out.error = QStringLiteral("No backup set is selected.");
        return out;
    }
    std::vector<Copy> plan;
    if (WantsEmployees(choice)) {
        PlanEmployeeFiles(set, plan, out);
    }
    if (WantsCards(choice)) {
        PlanCards(device, set, plan, out);
        PlanAddedCards(set, plan, out);
    }
    HeldCardLocks locks;
    std::vector<Copy> go = LeaveOutCardsInUseOrOverlapping(std::move(plan), locks, out);
    if (!KeepFilesReplaced(device, now, go, out)) {
        return out;
    }
    PutInPlace(go, locks, out);
    return out;
}

}  // namespace pw

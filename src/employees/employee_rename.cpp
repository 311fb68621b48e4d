#include "employees/employee_rename.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/stat.h>

namespace pw {

namespace {

struct HeldCard {
    QString name;  // file name inside the folder
    LockHandle lock = 0;
    CardSet original{};
};

// Gives the locks back; the lock files this save made are removed while still held.
void Release(std::vector<HeldCard>& cards, const QString& folder) {
    for (HeldCard& c : cards) {
        if (c.lock != 0) {
            QFile::remove(CardLockPath(folder + QLatin1Char('/') + c.name));
            ReleaseLock(c.lock);
            c.lock = 0;
        }
    }
}

QString FolderName(const QString& folder) {
    return QFileInfo(folder).fileName();
}

// Whether `name` is, by its name, the lock file of a card (the card's name with its last three
// characters replaced): it belongs to the card and holds nothing of the card's own.
bool IsCardLockName(const QString& name) {
    return name.size() > 4 &&
           name.endsWith(QLatin1String(kCardLockExtension), Qt::CaseInsensitive) &&
           name.at(name.size() - 4) == QLatin1Char('.');
}

// Takes away the card lock file `path` that a card gone from the folder left (a lock that could
// not be taken leaves the file it made), as its holder: under its lock, and only when no one
// else holds it. False, with the reason in `why`, when it stays.
bool RemoveLeftLockFile(const QString& path, QString* why) {
    QString lockWhy;
    bool busy = false;
    const LockHandle lock = LockFileExclusive(path, &lockWhy, &busy);
    if (lock == 0) {
        *why = busy ? QStringLiteral("open on another computer") : lockWhy;
        return false;
    }
    const bool removed = StepRemove(QFile::encodeName(path)) == 0 || errno == ENOENT;
    if (!removed) {
        *why = SystemErrorText(errno);
    }
    ReleaseLock(lock);
    return removed;
}

// The card as the rename writes it into the new folder.
CardSet Renamed(const CardSet& original, const EmployeeRecord& after) {
    CardSet renamed = original;
    renamed[1].EmployeeName = EmployeeDisplayName(after);
    renamed[1].EmployeeNumber = after.EmployeeNumber.Trimmed();
    return renamed;
}

bool SamePages(const CardSet& a, const CardSet& b) {
    if (a[1].PageCount != b[1].PageCount) {
        return false;
    }
    for (int p = 1; p <= a[1].PageCount; ++p) {
        if (!(a[p] == b[p])) {
            return false;
        }
    }
    return true;
}

// Whether the entry `name` of `folder` is, looked at itself (a link as a link), a folder.
bool IsFolderEntry(const QString& folder, const QString& name) {
    struct stat st {};
    return ::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

// Whether `folder` is still the folder of `stamp` (the same device and inode), opened as a
// folder of the program folder: 0 when it is, kSwappedFolder when a link or another folder
// took its place since, else the error that kept it from being looked at.
constexpr int kSwappedFolder = -1;
int StillTheFolder(const QString& folder, const FileStamp& stamp) {
    FileStamp now;
    const int err = FolderIdentity(DataPath, folder, &now);
    if (err == kFolderIsLink || err == ENOTDIR || err == ENOENT) {
        return kSwappedFolder;
    }
    if (err != 0) {
        return err;
    }
    return now.device == stamp.device && now.inode == stamp.inode ? 0 : kSwappedFolder;
}

// True when `folder` holds nothing but what an earlier try of this same rename wrote there and
// could not take away again: the renamed copy of a card of the old folder, as this try would
// write it, or a temporary file of a save. Clearing it then loses nothing. A link in the
// folder's place, or in the place of one of its files, is never that.
bool LeftByAnEarlierTry(const QString& folder, const std::vector<HeldCard>& cards,
                        const EmployeeRecord& after) {
    const FolderRead entries = ReadFolder(DataPath, folder, FolderEntries::All);
    if (!entries.Listed()) {
        return false;
    }
    for (const QString& name : entries.names) {
        const QFileInfo entry(folder + QLatin1Char('/') + name);
        if (!entry.isFile() || entry.isSymLink()) {
            return false;
        }
        if (IsSaveTempName(name)) {
            continue;
        }
        const auto held = std::find_if(cards.begin(), cards.end(),
                                       [&](const HeldCard& c) { return c.name == name; });
        CardSet copy{};
        if (held == cards.end() || !ReadCard(entry.filePath(), copy) ||
            !SamePages(copy, Renamed(held->original, after))) {
            return false;
        }
    }
    return true;
}

// Removes every file of `folder`, then the folder, each step checked. The first failure stops
// it and says why. A link in the folder's place is not followed: it is named and stays.
IoStatus RemoveFolder(const QString& folder) {
    const FolderRead entries = ReadFolder(DataPath, folder, FolderEntries::All);
    if (entries.Unreadable()) {
        return IoStatus::Fail(
            QStringLiteral("The folder %1 could not be removed (%2).")
                .arg(QDir::toNativeSeparators(folder), SystemErrorText(entries.error)));
    }
    for (const QString& name : entries.names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (IsFolderEntry(folder, name)) {
            continue;  // the folder's own removal below says it is not empty
        }
        if (StepRemove(QFile::encodeName(path)) != 0 && errno != ENOENT) {
            return IoStatus::Fail(QStringLiteral("%1 could not be removed (%2).")
                                      .arg(QDir::toNativeSeparators(path), SystemErrorText(errno)));
        }
    }
    if (StepRemoveDir(QFile::encodeName(folder)) != 0 && errno != ENOENT) {
        return IoStatus::Fail(QStringLiteral("The folder %1 could not be removed (%2).")
                                  .arg(QDir::toNativeSeparators(folder), SystemErrorText(errno)));
    }
    SyncFolder(QFileInfo(folder).absolutePath());  // gone either way; a copy coming back is cleared
    return IoStatus::Ok();
}

QString MailboxPath(const QString& mailboxFolder) {
    return DataPath + QLatin1String(kMessagesFolder) + QLatin1Char('/') + mailboxFolder;
}

QString ArchivePath(const QString& cardFolder) {
    return DataPath + QLatin1String(kArchiveFolder) + QLatin1Char('/') + cardFolder;
}

// Moves the files of the folder `from` into the folder `to`, both of the program folder, never
// over a file of that name (one holding the same bytes stands for the moved one): the whole
// folder is renamed when `to` is not there, and `from` goes when it is left empty. With
// `keepSource` the files are copied and `from` stays. A link in the place of either folder is
// not followed. What could not move is added to `left`, with the reason.
void MoveFolderAlong(const QString& from, const QString& to, bool keepSource, QStringList& left) {
    const int fromState = FolderIdentity(DataPath, from, nullptr);
    if (fromState == ENOENT) {
        return;
    }
    if (fromState != 0) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(from), SystemErrorText(fromState));
        return;
    }
    const FoundFile there = LookUpFile(to);
    if (there.Failed()) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(from), LookUpReason(to, there.error));
        return;
    }
    if (there.Missing() && !keepSource &&
        StepRename(QFile::encodeName(from), QFile::encodeName(to)) == 0) {
        SyncFolder(QFileInfo(to).absolutePath());
        return;
    }
    const QString target = there.Found() ? there.path : to;
    if (const int err = MakeFolderBelow(DataPath, target)) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(target), SystemErrorText(err));
        return;
    }
    const FolderRead files = ReadFolder(DataPath, from, FolderEntries::Files);
    if (!files.Listed()) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(from), SystemErrorText(files.error));
        return;
    }
    for (const QString& name : files.names) {
        const QString source = from + QLatin1Char('/') + name;
        const QString wanted = target + QLatin1Char('/') + name;
        const FoundFile same = LookUpFile(wanted);
        if (same.Failed()) {
            left << QStringLiteral("%1 (%2)").arg(name, LookUpReason(wanted, same.error));
            continue;
        }
        if (same.Found()) {
            const auto ours = ReadWholeFile(source);
            if (!ours || ReadWholeFile(same.path) != ours) {
                left << QStringLiteral("%1 (a file of that name is in %2)")
                            .arg(name, FolderName(target));
            } else if (!keepSource && StepRemove(QFile::encodeName(source)) != 0 &&
                       errno != ENOENT) {
                left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
            }
            continue;
        }
        if (keepSource) {
            if (IoStatus s = CopyFileContent(source, wanted); !s) {
                left << QStringLiteral("%1 (%2)").arg(name, s.message);
            }
        } else if (StepRename(QFile::encodeName(source), QFile::encodeName(wanted)) != 0) {
            left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
        }
    }
    if (!keepSource && StepRemoveDir(QFile::encodeName(from)) != 0 && errno != ENOENT) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(from), SystemErrorText(errno));
    }
}

// Whether an active employee of the employee file as it is now has the mailbox folder
// `mailboxFolder`; a file that cannot be read may hold one.
bool MailboxOfAnother(const QString& mailboxFolder) {
    IoStatus status;
    const std::optional<int> found = FindEmployeeSlot(
        [&mailboxFolder](const EmployeeRecord& r) {
            return EmployeeMailboxFolderName(r).compare(mailboxFolder, Qt::CaseInsensitive) == 0;
        },
        nullptr, &status);
    return !found || *found != 0;
}

// What goes with a stored rename from the card folder `oldFolder` to `newFolder` (full paths)
// and the mailbox folder `oldMailbox` to that of `after`: the archived cards' folder and the
// mailbox first (a mailbox that another employee also has is copied, not moved); then each card
// of the old folder whose renamed copy is in the new folder takes its automatic clock-out
// entries there and goes, under its lock, and the other files of the old folder follow. A card
// that differs from its copy, or has none, stays. The old cards stay until all else followed,
// so that what is left is found again: run again, it finishes what an earlier run left. What
// stays is listed, with the reason.
QStringList FinishRename(const QString& oldFolder, const QString& newFolder,
                         const QString& oldMailbox, const EmployeeRecord& after) {
    QStringList left;
    MoveFolderAlong(ArchivePath(FolderName(oldFolder)), ArchivePath(FolderName(newFolder)), false,
                    left);
    const QString newMailbox = EmployeeMailboxFolderName(after);
    if (!oldMailbox.isEmpty() && oldMailbox.compare(newMailbox, Qt::CaseInsensitive) != 0) {
        MoveFolderAlong(MailboxPath(oldMailbox), MailboxPath(newMailbox),
                        MailboxOfAnother(oldMailbox), left);
    }
    if (!left.isEmpty()) {
        return left;
    }
    const int oldState = FolderIdentity(DataPath, oldFolder, nullptr);
    if (oldState == ENOENT) {
        return left;
    }
    const FolderRead oldFiles = oldState == 0
                                    ? ReadFolder(DataPath, oldFolder, FolderEntries::Files)
                                    : FolderRead{oldState, {}};
    if (!oldFiles.Listed()) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(oldFolder),
                                              SystemErrorText(oldFiles.error));
        return left;
    }
    const QDir dir(oldFolder);
    QStringList others;
    QSet<QString> cardStems;  // each card's lock file goes with its card
    for (const QString& name : oldFiles.names) {
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            cardStems.insert(name.chopped(3).toLower());
        }
    }
    for (const QString& name : oldFiles.names) {
        const QString oldPath = dir.filePath(name);
        const QString newPath = newFolder + QLatin1Char('/') + name;
        if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            others << name;
            continue;
        }
        QString lockWhy;
        bool busy = false;
        const LockHandle lock = LockFileExclusive(CardLockPath(oldPath), &lockWhy, &busy);
        if (lock == 0) {
            left << QStringLiteral("%1 (%2)").arg(
                name, busy ? QStringLiteral("open on another computer") : lockWhy);
            continue;
        }
        CardSet original{};
        CardSet copy{};
        IoStatus read = ReadCard(oldPath, original);
        if (read) {
            read = ReadCard(newPath, copy);
        }
        if (!read) {
            left << QStringLiteral("%1 (%2)").arg(name, read.message);
        } else if (!SamePages(copy, Renamed(original, after))) {
            left << QStringLiteral("%1 (it differs from its copy in %2)")
                        .arg(name, FolderName(newFolder));
        } else {
            CardDayMoves moves;
            for (int day = 0; day < 7; ++day) {
                moves.push_back({newPath, day});
            }
            if (IoStatus moved = MoveAutoOutEntries(oldPath, moves); !moved) {
                left << QStringLiteral("%1 (its automatic clock-out: %2)").arg(name, moved.message);
            } else if (StepRemove(QFile::encodeName(oldPath)) != 0 && errno != ENOENT) {
                left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
            }
        }
        QFile::remove(CardLockPath(oldPath));
        ReleaseLock(lock);
    }
    for (const QString& name : others) {
        const QString newPath = newFolder + QLatin1Char('/') + name;
        if (IsCardLockName(name)) {
            // A lock file stays with the old folder's cards: a card's own was seen to with the
            // card; one whose card is gone is taken away as its holder would.
            if (QString why; !cardStems.contains(name.chopped(3).toLower()) &&
                             !RemoveLeftLockFile(dir.filePath(name), &why)) {
                left << QStringLiteral("%1 (%2)").arg(name, why);
            }
        } else if (QFileInfo::exists(newPath)) {
            left << QStringLiteral("%1 (a file of that name is in %2)")
                        .arg(name, FolderName(newFolder));
        } else if (StepRename(QFile::encodeName(dir.filePath(name)), QFile::encodeName(newPath)) !=
                   0) {
            left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
        }
    }
    if (left.isEmpty() && StepRemoveDir(QFile::encodeName(oldFolder)) != 0 && errno != ENOENT) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(oldFolder), SystemErrorText(errno));
    }
    return left;
}

// What a rename that stopped short says: what stayed, and that saving again finishes it.
QString UnfinishedText(const QString& oldFolder, const QString& newFolder,
                       const QStringList& left) {
    return QStringLiteral(
               "The employee was saved and the cards are in %1, but not everything could follow "
               "from %2: %3. Save the employee again to finish the move.")
        .arg(FolderName(newFolder), FolderName(oldFolder), left.join(QStringLiteral(", ")));
}

// The card folder names of every current and past employee, in small letters (a folder is
// found in any letter case); nothing when a file cannot be read: it may hold any.
std::optional<QSet<QString>> CardFoldersOfEveryone() {
    QSet<QString> names;
    IoStatus status;
    const std::optional<int> none = FindEmployeeSlot(
        [&names](const EmployeeRecord& r) {
            names.insert(CardFolderName(r).toLower());
            return false;
        },
        nullptr, &status);
    const auto past = ReadInactiveRecords(status);
    if (!none || !past) {
        return std::nullopt;
    }
    for (const EmployeeRecord& r : *past) {
        if (!IsFreeInactiveRecord(r)) {
            names.insert(CardFolderName(r).toLower());
        }
    }
    return names;
}

// A card folder that an earlier rename left behind, and what is left in it.
struct LeftFolder {
    QString path;
    QString mailbox;       // the mailbox folder of its cards' employee
    bool emptied = false;  // no card is left in it, only lock files of cards gone
};

// Whether the card folder `candidate`, whose files are `files`, holds nothing but the lock files
// of cards no longer there, and no folder: all that is left of a folder whose cards a rename
// moved, when the folder itself could not go. Nothing of anyone's is in it.
bool EmptiedOfCards(const QString& candidate, const FolderRead& files) {
    const FolderRead all = ReadFolder(DataPath, candidate, FolderEntries::All);
    return files.Listed() && all.Listed() && all.names.size() == files.names.size() &&
           std::all_of(files.names.begin(), files.names.end(), IsCardLockName);
}

// A card folder that an earlier rename of `after` into `folder` left behind: one that no
// current or past employee has, holding cards, each of which has its renamed copy in `folder`,
// page for page, or emptied of its cards. Such a folder holds nothing the employee's own does
// not. Nothing when there is none, or when the employees cannot be read to tell whose a folder
// is.
std::optional<LeftFolder> FolderLeftByARename(const QString& folder, const EmployeeRecord& after) {
    const QString root = DataPath + QLatin1String(kCardRoot);
    std::optional<QSet<QString>> taken;
    for (const QString& name : ReadFolder(DataPath, root, FolderEntries::Folders).names) {
        if (name.compare(FolderName(folder), Qt::CaseInsensitive) == 0 ||
            !IsFolderEntry(root, name)) {
            continue;
        }
        if (!taken) {
            taken = CardFoldersOfEveryone();
            if (!taken) {
                return std::nullopt;
            }
        }
        if (taken->contains(name.toLower())) {
            continue;
        }
        const QString candidate = root + QLatin1Char('/') + name;
        const FolderRead files = ReadFolder(DataPath, candidate, FolderEntries::Files);
        QStringList cards;
        for (const QString& file : files.names) {
            if (file.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
                cards << file;
            }
        }
        if (cards.isEmpty()) {
            if (EmptiedOfCards(candidate, files)) {
                return LeftFolder{candidate, QString(), true};
            }
            continue;
        }
        QString mailbox;
        const bool copies =
            files.Listed() && std::all_of(cards.begin(), cards.end(), [&](const QString& card) {
                CardSet old{};
                CardSet copy{};
                if (!QFileInfo::exists(folder + QLatin1Char('/') + card) ||
                    !ReadCard(candidate + QLatin1Char('/') + card, old) ||
                    !ReadCard(folder + QLatin1Char('/') + card, copy) ||
                    !SamePages(copy, Renamed(old, after))) {
                    return false;
                }
                mailbox = MailboxFolderName(old[1].EmployeeName.Trimmed());
                return true;
            });
        if (copies) {
            return LeftFolder{candidate, mailbox, false};
        }
    }
    return std::nullopt;
}

// Takes away a card folder emptied of its cards: the lock files left in it, as their holder,
// then the folder. What stays is listed, with the reason. Its archived cards and the mailbox
// are not looked at: whose they are, an empty folder does not say, and a rename moves them
// before it empties the folder.
QStringList RemoveEmptiedFolder(const QString& folder) {
    QStringList left;
    const FolderRead files = ReadFolder(DataPath, folder, FolderEntries::Files);
    for (const QString& name : files.names) {
        if (QString why; !RemoveLeftLockFile(folder + QLatin1Char('/') + name, &why)) {
            left << QStringLiteral("%1 (%2)").arg(name, why);
        }
    }
    if (left.isEmpty() && StepRemoveDir(QFile::encodeName(folder)) != 0 && errno != ENOENT) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(folder), SystemErrorText(errno));
    }
    return left;
}

// The rename that an earlier save of the employee `after` began and could not finish, found by
// the folder it left behind: finished now. Nothing to say when there is none, or when it is
// finished now.
QString FinishEarlierRename(const EmployeeRecord& after) {
    const std::optional<QString> folder = CardFolderPath(after);
    if (!folder || FolderIdentity(DataPath, *folder, nullptr) != 0) {
        return {};
    }
    const std::optional<LeftFolder> left = FolderLeftByARename(*folder, after);
    if (!left) {
        return {};
    }
    const QStringList stays = left->emptied
                                  ? RemoveEmptiedFolder(left->path)
                                  : FinishRename(left->path, *folder, left->mailbox, after);
    return stays.isEmpty() ? QString() : UnfinishedText(left->path, *folder, stays);
}

}  // namespace

RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why) {
    auto refuse = [why](const QString& text) {
        if (why != nullptr) {
            *why = text;
        }
        return RenameResult::Refused;
    };
    // A name that makes no card folder name has no folder: a record that comes with one has
    // none to move, and a record is not stored with one.
    const std::optional<QString> newPath = CardFolderPath(after);
    if (!newPath) {
        return refuse(NoCardFolderText(after) + QStringLiteral(" The employee was not saved."));
    }
    const std::optional<QString> oldPath = CardFolderPath(before);
    const QString& newFolder = *newPath;
    if (!oldPath || *oldPath == newFolder) {
        if (!storeRecord()) {
            return RenameResult::NotStored;
        }
        if (const QString told = FinishEarlierRename(after); !told.isEmpty() && why != nullptr) {
            *why = told;
        }
        return RenameResult::Stored;
    }
    const QString& oldFolder = *oldPath;
    const QString oldMailbox = EmployeeMailboxFolderName(before);
    // Stored without a card folder to move: the mailbox and the archived cards still follow.
    auto storedWithoutCards = [&] {
        if (!storeRecord()) {
            return RenameResult::NotStored;
        }
        if (const QStringList left = FinishRename(oldFolder, newFolder, oldMailbox, after);
            !left.isEmpty() && why != nullptr) {
            *why = QStringLiteral(
                       "The employee was saved, but not everything could follow from "
                       "%1: %2.")
                       .arg(FolderName(oldFolder), left.join(QStringLiteral(", ")));
        }
        return RenameResult::Stored;
    };
    // The old folder is opened as a folder of the program folder, never through a link: the
    // files a link leads to are another folder's, and moving them would empty that folder.
    FileStamp oldStamp;
    int unread = FolderIdentity(DataPath, oldFolder, &oldStamp);
    if (unread == ENOENT) {
        return storedWithoutCards();
    }
    if (unread == ENOTDIR) {
        return storeRecord() ? RenameResult::Stored : RenameResult::NotStored;
    }
    FolderRead oldFiles;
    if (unread == 0) {
        oldFiles = ReadFolder(DataPath, oldFolder, FolderEntries::Files);
        unread = oldFiles.error;
    }
    if (unread != 0) {
        return refuse(QStringLiteral("The card folder %1 cannot be read (%2), so its cards cannot "
                                     "take the new name. The employee was not saved.")
                          .arg(QDir::toNativeSeparators(oldFolder), SystemErrorText(unread)));
    }

    const QDir dir(oldFolder);
    std::vector<HeldCard> cards;
    for (const QString& name : oldFiles.names) {
        if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            continue;
        }
        HeldCard c;
        c.name = name;
        QString lockWhy;
        bool busy = false;
        c.lock = LockFileExclusive(CardLockPath(dir.filePath(name)), &lockWhy, &busy);
        if (c.lock == 0) {
            Release(cards, oldFolder);
            return refuse(busy ? QStringLiteral("The time card %1 is open on another computer. "
                                                "The employee was not saved; try again when the "
                                                "card is closed.")
                                     .arg(name)
                               : lockWhy + QStringLiteral(" The employee was not saved."));
        }
        cards.push_back(c);
        if (IoStatus s = ReadCard(dir.filePath(name), cards.back().original); !s) {
            Release(cards, oldFolder);
            return refuse(QStringLiteral("The time card %1 cannot be read (%2). The employee "
                                         "was not saved.")
                              .arg(name, s.message));
        }
    }

    // A folder of the new name, ignoring letter case, other than the employee's own, stops the
    // rename, unless it is what an earlier try of this rename left behind: that is cleared.
    const FoundFile lookedUp = LookUpFile(newFolder);
    if (lookedUp.Failed()) {
        Release(cards, oldFolder);
        return refuse(QStringLiteral("The card folder %1 cannot be looked up (%2). The employee "
                                     "was not saved.")
                          .arg(FolderName(newFolder), LookUpReason(newFolder, lookedUp.error)));
    }
    const QString& existing = lookedUp.path;
    const bool sameFolder = !existing.isEmpty() && QFileInfo(existing).canonicalFilePath() ==
                                                       QFileInfo(oldFolder).canonicalFilePath();
    if (QFileInfo::exists(newFolder) || (!existing.isEmpty() && !sameFolder)) {
        const QString found = QFileInfo::exists(newFolder) ? newFolder : existing;
        if (!LeftByAnEarlierTry(found, cards, after)) {
            Release(cards, oldFolder);
            return refuse(QStringLiteral("A card folder named %1 already exists. The employee "
                                         "was not saved; choose another name or number, or move "
                                         "that folder away first.")
                              .arg(FolderName(newFolder)));
        }
        if (IoStatus s = RemoveFolder(found); !s) {
            Release(cards, oldFolder);
            return refuse(s.message + QStringLiteral(" It holds copies of this employee's cards "
                                                     "from an earlier try. The employee was not "
                                                     "saved."));
        }
    }

    // The cards are written under their new name into the new folder first; the old folder
    // stays as it was until the record is stored, so a failure anywhere before that leaves
    // everything as it was, but for a copy that cannot be taken away again, which the next try
    // clears.
    auto dropNewFolder = [&](const QString& failure) {
        QString text = failure;
        if (IoStatus s = RemoveFolder(newFolder); !s) {
            text += QStringLiteral(" ") + s.message +
                    QStringLiteral(
                        " It holds copies of this employee's cards only; the next try "
                        "clears it.");
        }
        Release(cards, oldFolder);
        return text;
    };
    const QString notMade =
        QStringLiteral("The card folder %1 cannot be made (%2). The employee was not saved.");
    FileStamp newStamp;
    if (StepMakeDir(QFile::encodeName(newFolder)) != 0) {
        const QString reason = SystemErrorText(errno);
        Release(cards, oldFolder);
        return refuse(notMade.arg(FolderName(newFolder), reason));
    }
    if (const int err = FolderIdentity(DataPath, newFolder, &newStamp); err != 0) {
        // Made, but it cannot be opened: it goes again, or the next try clears it.
        return refuse(dropNewFolder(notMade.arg(FolderName(newFolder), SystemErrorText(err))));
    }
    for (const HeldCard& card : cards) {
        if (IoStatus s =
                WriteCard(newFolder + QLatin1Char('/') + card.name, Renamed(card.original, after));
            !s) {
            return refuse(dropNewFolder(
                QStringLiteral("The time card %1 cannot be written (%2). The employee was not "
                               "saved and the cards keep the old name.")
                    .arg(card.name, s.message)));
        }
    }
    if (!storeRecord()) {
        const QString text = dropNewFolder(QString());
        if (!text.isEmpty() && why != nullptr) {
            *why = text.trimmed();  // the store told the user why it failed
        }
        return RenameResult::NotStored;
    }
    // Stored: the old folder's cards go (while their locks are held), and whatever else lay in
    // the folder moves along. What cannot go is said; the cards are in the new folder. Both
    // folders are looked at again first: one swapped meanwhile (a link put in its place) is
    // left as it is, and nothing is removed from it or moved into it.
    int looked = StillTheFolder(oldFolder, oldStamp);
    const QString& lookedAt = looked != 0 ? oldFolder : newFolder;
    if (looked == 0) {
        looked = StillTheFolder(newFolder, newStamp);
    }
    if (looked != 0) {
        for (HeldCard& card : cards) {
            ReleaseLock(card.lock);  // its lock file is not looked for through a stranger
            card.lock = 0;
        }
        if (why != nullptr) {
            *why = looked == kSwappedFolder
                       ? QStringLiteral(
                             "The card folder %1 or %2 was changed for another meanwhile, so "
                             "the old cards were left where they are. The cards are in %2.")
                             .arg(FolderName(oldFolder), FolderName(newFolder))
                       : QStringLiteral(
                             "The card folder %1 could not be looked at again (%2), so the old "
                             "cards were left in %3. The employee was saved and the cards are in "
                             "%4. Save the employee again to finish the move.")
                             .arg(FolderName(lookedAt), SystemErrorText(looked),
                                  FolderName(oldFolder), FolderName(newFolder));
        }
        return RenameResult::Stored;
    }
    // The locks go back before the old cards are looked at again, each under its lock: a card
    // written meanwhile differs from its copy and stays.
    Release(cards, oldFolder);
    if (const QStringList left = FinishRename(oldFolder, newFolder, oldMailbox, after);
        !left.isEmpty() && why != nullptr) {
        *why = UnfinishedText(oldFolder, newFolder, left);
    }
    return RenameResult::Stored;
}

}  // namespace pw

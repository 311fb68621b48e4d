#include "employees/employee_rename.h"

#include "cards/card_file.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
// folder of the program folder: a folder swapped for a link or another folder since is not.
bool StillTheFolder(const QString& folder, const FileStamp& stamp) {
    FileStamp now;
    return FolderIdentity(DataPath, folder, &now) == 0 && now.device == stamp.device &&
           now.inode == stamp.inode;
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
        return storeRecord() ? RenameResult::Stored : RenameResult::NotStored;
    }
    const QString& oldFolder = *oldPath;
    // The old folder is opened as a folder of the program folder, never through a link: the
    // files a link leads to are another folder's, and moving them would empty that folder.
    FileStamp oldStamp;
    int unread = FolderIdentity(DataPath, oldFolder, &oldStamp);
    if (unread == ENOENT || unread == ENOTDIR) {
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
    QStringList left;
    if (!StillTheFolder(oldFolder, oldStamp) || !StillTheFolder(newFolder, newStamp)) {
        for (HeldCard& card : cards) {
            ReleaseLock(card.lock);  // its lock file is not looked for through a stranger
            card.lock = 0;
        }
        if (why != nullptr) {
            *why = QStringLiteral(
                       "The card folder %1 or %2 was changed for another meanwhile, so "
                       "the old cards were left where they are. The cards are in %2.")
                       .arg(FolderName(oldFolder), FolderName(newFolder));
        }
        return RenameResult::Stored;
    }
    for (HeldCard& card : cards) {
        const QString oldPath = dir.filePath(card.name);
        if (StepRemove(QFile::encodeName(oldPath)) != 0 && errno != ENOENT) {
            left << QStringLiteral("%1 (%2)").arg(card.name, SystemErrorText(errno));
        }
        QFile::remove(CardLockPath(oldPath));
        ReleaseLock(card.lock);
        card.lock = 0;
    }
    for (const QString& name : ReadFolder(DataPath, oldFolder, FolderEntries::All).names) {
        if (IsFolderEntry(oldFolder, name)) {
            continue;  // the old folder's removal below says it is not empty
        }
        if (QFileInfo::exists(newFolder + QLatin1Char('/') + name)) {
            // An old card that could not be removed: its renamed copy is there already.
            continue;
        }
        if (StepRename(QFile::encodeName(dir.filePath(name)),
                       QFile::encodeName(newFolder + QLatin1Char('/') + name)) != 0) {
            left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
        }
    }
    if (left.isEmpty() && StepRemoveDir(QFile::encodeName(oldFolder)) != 0) {
        left << SystemErrorText(errno);
    }
    if (!left.isEmpty() && why != nullptr) {
        *why =
            QStringLiteral(
                "The old card folder %1 could not be removed: %2. Its cards are in "
                "%3.")
                .arg(FolderName(oldFolder), left.join(QStringLiteral(", ")), FolderName(newFolder));
    }
    return RenameResult::Stored;
}

}  // namespace pw

#include "employees/employee_rename.h"

#include "cards/card_file.h"
#include "core/data_names.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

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

// True when `folder` holds nothing but what an earlier try of this same rename wrote there and
// could not take away again: the renamed copy of a card of the old folder, as this try would
// write it, or a temporary file of a save. Clearing it then loses nothing.
bool LeftByAnEarlierTry(const QString& folder, const std::vector<HeldCard>& cards,
                        const EmployeeRecord& after) {
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink()) {
        return false;
    }
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isSymLink()) {
            return false;
        }
        if (IsSaveTempName(entry.fileName())) {
            continue;
        }
        const auto held = std::find_if(cards.begin(), cards.end(), [&](const HeldCard& c) {
            return c.name == entry.fileName();
        });
        CardSet copy{};
        if (held == cards.end() || !ReadCard(entry.filePath(), copy) ||
            !SamePages(copy, Renamed(held->original, after))) {
            return false;
        }
    }
    return true;
}

// Removes every file of `folder`, then the folder, each step checked. The first failure stops
// it and says why.
IoStatus RemoveFolder(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (StepRemove(QFile::encodeName(dir.filePath(name))) != 0 && errno != ENOENT) {
            return IoStatus::Fail(
                QStringLiteral("%1 could not be removed (%2).")
                    .arg(QDir::toNativeSeparators(dir.filePath(name)), SystemErrorText(errno)));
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
    if (!oldPath || *oldPath == newFolder || !QFileInfo(*oldPath).isDir()) {
        return storeRecord() ? RenameResult::Stored : RenameResult::NotStored;
    }
    const QString& oldFolder = *oldPath;

    QDir dir(oldFolder);
    std::vector<HeldCard> cards;
    for (const QString& name : dir.entryList({QLatin1Char('*') + QLatin1String(kCardExtension)},
                                             QDir::Files, QDir::Name)) {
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
    const QString existing = FindExistingFile(newFolder);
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
    if (StepMakeDir(QFile::encodeName(newFolder)) != 0) {
        const QString reason = SystemErrorText(errno);
        Release(cards, oldFolder);
        return refuse(QStringLiteral("The card folder %1 cannot be made (%2). The employee was "
                                     "not saved.")
                          .arg(FolderName(newFolder), reason));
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
    // the folder moves along. What cannot go is said; the cards are in the new folder.
    QStringList left;
    for (HeldCard& card : cards) {
        const QString oldPath = dir.filePath(card.name);
        if (StepRemove(QFile::encodeName(oldPath)) != 0 && errno != ENOENT) {
            left << QStringLiteral("%1 (%2)").arg(card.name, SystemErrorText(errno));
        }
        QFile::remove(CardLockPath(oldPath));
        ReleaseLock(card.lock);
        card.lock = 0;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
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

#include "employees/employee_rename.h"

#include "cards/card_file.h"
#include "core/record_file.h"
#include "platform/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

}  // namespace

RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why) {
    const QString oldFolder = CardFolderPath(before);
    const QString newFolder = CardFolderPath(after);
    if (oldFolder == newFolder || !QFileInfo(oldFolder).isDir()) {
        return storeRecord() ? RenameResult::Stored : RenameResult::NotStored;
    }
    auto refuse = [why](const QString& text) {
        if (why != nullptr) {
            *why = text;
        }
        return RenameResult::Refused;
    };
    // A folder of the new name, ignoring letter case, other than the employee's own.
    const QString existing = FindExistingFile(newFolder);
    const bool sameFolder = !existing.isEmpty() && QFileInfo(existing).canonicalFilePath() ==
                                                       QFileInfo(oldFolder).canonicalFilePath();
    if (QFileInfo::exists(newFolder) || (!existing.isEmpty() && !sameFolder)) {
        return refuse(QStringLiteral("A card folder named %1 already exists. The employee was "
                                     "not saved; choose another name or number, or move that "
                                     "folder away first.")
                          .arg(QFileInfo(newFolder).fileName()));
    }

    QDir dir(oldFolder);
    std::vector<HeldCard> cards;
    for (const QString& name : dir.entryList({QStringLiteral("*.crd")}, QDir::Files, QDir::Name)) {
        HeldCard c;
        c.name = name;
        c.lock = LockFileExclusive(CardLockPath(dir.filePath(name)));
        if (c.lock == 0) {
            Release(cards, oldFolder);
            return refuse(QStringLiteral("The time card %1 is open on another computer. The "
                                         "employee was not saved; try again when the card is "
                                         "closed.")
                              .arg(name));
        }
        cards.push_back(c);
        if (IoStatus s = ReadCard(dir.filePath(name), cards.back().original); !s) {
            Release(cards, oldFolder);
            return refuse(QStringLiteral("The time card %1 cannot be read (%2). The employee "
                                         "was not saved.")
                              .arg(name, s.message));
        }
    }

    // The cards are written under their new name into the new folder first; the old folder
    // stays as it was until the record is stored, so a failure anywhere before that leaves
    // everything as it was.
    auto dropNewFolder = [&] {
        QDir(newFolder).removeRecursively();
        Release(cards, oldFolder);
    };
    if (!QDir().mkpath(newFolder)) {
        Release(cards, oldFolder);
        return refuse(QStringLiteral("The card folder %1 cannot be made. The employee was not "
                                     "saved.")
                          .arg(QFileInfo(newFolder).fileName()));
    }
    for (const HeldCard& card : cards) {
        CardSet renamed = card.original;
        renamed[1].EmployeeName = EmployeeDisplayName(after);
        renamed[1].EmployeeNumber = after.EmployeeNumber.Trimmed();
        if (IoStatus s = WriteCard(newFolder + QLatin1Char('/') + card.name, renamed); !s) {
            dropNewFolder();
            return refuse(QStringLiteral("The time card %1 cannot be written (%2). The employee "
                                         "was not saved and the cards keep the old name.")
                              .arg(card.name, s.message));
        }
    }
    if (!storeRecord()) {
        dropNewFolder();
        return RenameResult::NotStored;
    }
    // Stored: the old folder's cards go (while their locks are held), and whatever else lay in
    // the folder moves along.
    for (HeldCard& card : cards) {
        const QString oldPath = dir.filePath(card.name);
        QFile::remove(oldPath);
        QFile::remove(CardLockPath(oldPath));
        ReleaseLock(card.lock);
        card.lock = 0;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::rename(dir.filePath(name), newFolder + QLatin1Char('/') + name);
    }
    if (!QDir().rmdir(oldFolder) && why != nullptr) {
        *why = QStringLiteral("The old card folder %1 could not be removed; its cards are in %2.")
                   .arg(QFileInfo(oldFolder).fileName(), QFileInfo(newFolder).fileName());
    }
    return RenameResult::Stored;
}

}  // namespace pw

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
    if (QFileInfo::exists(newFolder) || !FindExistingFile(newFolder).isEmpty()) {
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

    if (!QDir().rename(oldFolder, newFolder)) {
        Release(cards, oldFolder);
        return refuse(QStringLiteral("The card folder %1 cannot be renamed. The employee was "
                                     "not saved.")
                          .arg(QFileInfo(oldFolder).fileName()));
    }
    // From here on every step that fails puts back what was done before it.
    auto undo = [&](std::size_t written) {
        for (std::size_t i = 0; i < written; ++i) {
            WriteCard(newFolder + QLatin1Char('/') + cards[i].name, cards[i].original);
        }
        QDir().rename(newFolder, oldFolder);
        Release(cards, oldFolder);
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardSet renamed = cards[i].original;
        renamed[1].EmployeeName = EmployeeDisplayName(after);
        renamed[1].EmployeeNumber = after.EmployeeNumber.Trimmed();
        if (IoStatus s = WriteCard(newFolder + QLatin1Char('/') + cards[i].name, renamed); !s) {
            undo(i);
            return refuse(QStringLiteral("The time card %1 cannot be written (%2). The employee "
                                         "was not saved and the cards keep the old name.")
                              .arg(cards[i].name, s.message));
        }
    }
    if (!storeRecord()) {
        undo(cards.size());
        return RenameResult::NotStored;
    }
    Release(cards, newFolder);
    return RenameResult::Stored;
}

}  // namespace pw

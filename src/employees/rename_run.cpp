#include "employees/rename_run.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_room.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/rename_checks.h"
#include "employees/rename_files.h"
#include "employees/rename_finish.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace pw::renaming {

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

// ---- The rename's steps, each refusing with nothing changed until the record is stored.

// One save of an employee whose card folder changes.
class RenameRun {
public:
    RenameRun(const EmployeeRecord& before, const EmployeeRecord& after,
              const std::function<bool()>& storeRecord, QString* why, QString oldFolder,
              QString newFolder)
        : before_(before),
          after_(after),
          storeRecord_(storeRecord),
          why_(why),
          oldFolder_(std::move(oldFolder)),
          newFolder_(std::move(newFolder)) {}

    ~RenameRun() { Release(cards_, oldFolder_); }
    RenameRun(const RenameRun&) = delete;
    RenameRun& operator=(const RenameRun&) = delete;

    RenameResult Run() {
        // A rename of the employee that is not finished is finished first: its record names the
        // folder the employee has now.
        QString earlierRefused;
        if (const auto told = FinishRecordedRename(before_, before_, &earlierRefused)) {
            return Refuse(*told + QStringLiteral(" The employee was not saved."));
        }
        Tell(earlierRefused);
        StartRecord();
        if (auto refused = RecordArchive()) {
            return Refuse(*refused);
        }
        // The old folder is opened as a folder of the program folder, never through a link: the
        // files a link leads to are another folder's, and moving them would empty that folder.
        int unread = FolderIdentity(DataPath, oldFolder_, &oldStamp_);
        if (unread == ENOENT) {
            return StoreWithoutCards();
        }
        if (unread == ENOTDIR) {
            return storeRecord_() ? RenameResult::Stored : RenameResult::NotStored;
        }
        FolderRead oldFiles;
        if (unread == 0) {
            // A move of the cards that stopped half way is settled before any card is taken
            // up: the rename carries cards, never a move's record.
            if (auto refused = SettleOldFolder()) {
                return Refuse(*refused);
            }
            oldFiles = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
            unread = oldFiles.error;
        }
        if (unread != 0) {
            return Refuse(QStringLiteral("The card folder %1 cannot be read (%2), so its cards "
                                         "cannot take the new name. The employee was not saved.")
                              .arg(QDir::toNativeSeparators(oldFolder_), SystemErrorText(unread)));
        }
        if (auto refused = MoveRecordBeside(oldFiles)) {
            return Refuse(*refused);
        }
        if (auto refused = HoldCards()) {
            return Refuse(*refused);
        }
        RecordCards(oldFiles);
        const std::optional<bool> ours = ClearEarlierTry();
        if (!ours) {
            return RenameResult::Refused;
        }
        if (auto failed = WriteRecord(*ours)) {
            return Refuse(*failed);
        }
        if (auto failed = WriteCopies()) {
            return Refuse(*failed);
        }
        if (!storeRecord_()) {
            const QString text = DropNewFolder(QString());
            if (!text.isEmpty() && why_ != nullptr) {
                *why_ = text.trimmed();  // the store told the user why it failed
            }
            return RenameResult::NotStored;
        }
        if (!FoldersStillTheirs()) {
            return RenameResult::Stored;
        }
        // The locks go back before the old cards are taken up again, each under its lock, as
        // they are then.
        Release(cards_, oldFolder_);
        FinishAndTell(true);
        return RenameResult::Stored;
    }

private:
    RenameResult Refuse(const QString& text) {
        if (why_ != nullptr) {
            *why_ = text;
        }
        return RenameResult::Refused;
    }

    void Tell(const QString& text) {
        if (why_ != nullptr && !text.isEmpty()) {
            *why_ = why_->isEmpty() ? text : *why_ + QStringLiteral(" ") + text;
        }
    }

    // What the record says before anything is looked at: who, and from where to where.
    void StartRecord() {
        record_.oldName = EmployeeDisplayName(before_).trimmed();
        record_.oldNumber = before_.EmployeeNumber.Trimmed();
        record_.newName = EmployeeDisplayName(after_).trimmed();
        record_.newNumber = after_.EmployeeNumber.Trimmed();
        record_.ssn = after_.Ssn.Trimmed();
        record_.oldFolder = FolderName(oldFolder_);
        record_.newFolder = FolderName(newFolder_);
        record_.oldMailbox = EmployeeMailboxFolderName(before_);
        record_.newMailbox = EmployeeMailboxFolderName(after_);
    }

    // Why the cards of the old folder cannot be renamed yet: a move of them that stopped half
    // way cannot be finished now, or its record stays since the cards are no longer as it
    // says. What the finish of a move said besides is told.
    std::optional<QString> SettleOldFolder() {
        const CardFolderDoor door = SettleCardFolder(oldFolder_);
        const QString notSaved = QStringLiteral(" The employee was not saved.");
        if (!door.Settled()) {
            return door.why + notSaved;
        }
        if (!door.Clear()) {
            return door.outcome.told.join(QLatin1Char(' ')) + notSaved +
                   QStringLiteral(" The cards of %1 take the new name once that record is gone.")
                       .arg(record_.oldFolder);
        }
        Tell(door.outcome.told.join(QLatin1Char(' ')));
        oldRoom_ = door.room;
        return std::nullopt;
    }

    // A record of a move of the cards that an earlier release kept beside them is never carried
    // as a plain file: the next start finishes it, or says what stays and the way past it.
    std::optional<QString> MoveRecordBeside(const FolderRead& oldFiles) const {
        const auto record =
            std::find_if(oldFiles.names.begin(), oldFiles.names.end(),
                         [](const QString& name) { return IsCardMoveRecordName(name); });
        if (record == oldFiles.names.end()) {
            return std::nullopt;
        }
        return QStringLiteral(
                   "The card folder %1 holds %2, the record of a move of its time cards that "
                   "stopped half way. The employee was not saved; start the program again, which "
                   "finishes that move or says what stays of it, then save the employee.")
            .arg(record_.oldFolder, *record);
    }

    // Whose each card is, the card's own employee says; the others cannot be read: nothing
    // moves. The archived cards of the old folder that are the employee's follow.
    std::optional<QString> RecordArchive() {
        QString othersWhy;
        others_ = OtherEmployees(before_, &othersWhy);
        if (!others_) {
            return QStringLiteral(
                       "The employees cannot be read to tell whose the cards of %1 "
                       "are (%2). The employee was not saved.")
                .arg(record_.oldFolder, othersWhy);
        }
        const QString archive = ArchivePath(record_.oldFolder);
        // Every file of the archive follows but another's card; its cards are only read here.
        const FolderRead archived = ReadFolder(DataPath, archive, FolderEntries::Files);
        if (archived.Unreadable()) {
            return QStringLiteral(
                       "The archived cards of %1 cannot be read (%2). The employee was "
                       "not saved.")
                .arg(record_.oldFolder, SystemErrorText(archived.error));
        }
        const CardRoom archivedCards = LookAtCardFolder(archive);
        for (const QString& name : archived.names) {
            CardSet card{};
            if (!CardRoom::IsCardName(name) ||
                !archivedCards.Read(archivedCards.PathOf(name), card)) {
                record_.archived << name;  // not a card, or none that names another: it follows
                continue;
            }
            if (const auto notOwn = NotTheEmployees(card, before_, record_.oldName,
                                                    record_.oldNumber, *others_, false)) {
                staying_ << QStringLiteral("%1 (archived; %2)").arg(name, *notOwn);
            } else {
                record_.archived << name;
            }
        }
        return std::nullopt;
    }

    // Each card of the old folder, locked and read: a card open elsewhere or unreadable stops
    // the rename.
    std::optional<QString> HoldCards() {
        const RoomListing listed = oldRoom_.List();
        if (!listed.Listed()) {
            return QStringLiteral(
                       "The card folder %1 cannot be read (%2), so its cards "
                       "cannot take the new name. The employee was not saved.")
                .arg(QDir::toNativeSeparators(oldFolder_), SystemErrorText(listed.error));
        }
        for (const RoomCard& card : listed.cards) {
            HeldCard c;
            c.name = card.name;
            QString lockWhy;
            bool busy = false;
            c.lock = oldRoom_.Lock(card.path, &lockWhy, &busy);
            if (c.lock == 0) {
                return busy ? QStringLiteral(
                                  "The time card %1 is open on another computer. The "
                                  "employee was not saved; try again when the card is "
                                  "closed.")
                                  .arg(card.name)
                            : lockWhy + QStringLiteral(" The employee was not saved.");
            }
            cards_.push_back(c);
            if (IoStatus s = oldRoom_.Read(card.path, cards_.back().original); !s) {
                return QStringLiteral(
                           "The time card %1 cannot be read (%2). The employee was not "
                           "saved.")
                    .arg(card.name, s.message);
            }
        }
        return std::nullopt;
    }

    // Only the employee's own cards follow; the other files of the folder follow only when
    // every card does, so that what stays keeps the folder it was in.
    void RecordCards(const FolderRead& oldFiles) {
        for (const HeldCard& c : cards_) {
            if (const auto notOwn = NotTheEmployees(c.original, before_, record_.oldName,
                                                    record_.oldNumber, *others_, true)) {
                staying_ << QStringLiteral("%1 (%2)").arg(c.name, *notOwn);
            } else {
                own_.push_back(&c);
                record_.cards << c.name;
                record_.cardDigests << CardDigest(Renamed(c.original, after_));
            }
        }
        if (own_.size() == cards_.size()) {
            for (const QString& name : oldFiles.names) {
                if (!CardRoom::IsCardName(name) && !IsCardLockName(name) && !IsSaveTempName(name)) {
                    record_.files << name;
                }
            }
        }
    }

    // The record left by an earlier try of this same rename, when there is one: the same
    // employee from the same folder.
    static bool OurEarlierTry(const RecordRead& earlier, const RenameRecord& record,
                              const EmployeeRecord& after) {
        return earlier.record && RecordIsOf(*earlier.record, after) &&
               earlier.record->oldFolder == record.oldFolder;
    }

    // Why the rename cannot go into the new folder because of another rename's record.
    static QString AnotherRenameText(const RecordRead& earlier, const QString& newFolder) {
        return earlier.record ? QStringLiteral(
                                    "A rename of %1 into the card folder %2 is not finished. The "
                                    "employee was not saved; save %1 again first, or choose "
                                    "another name or number.")
                                    .arg(RecordEmployeeText(*earlier.record), newFolder)
                              : earlier.why + QStringLiteral(" The employee was not saved.");
    }

    // A folder of the new name, ignoring letter case, other than the employee's own, stops the
    // rename, unless what is in it is what an earlier try of this same rename wrote, as its
    // record names: those copies are taken away again. A record of another rename into that
    // name, under way or not, stops it too. Whether the record there is this rename's own;
    // nothing when the rename is refused (said in `why`).
    std::optional<bool> ClearEarlierTry() {
        const RecordRead earlier = ReadRenameRecord(record_.newFolder);
        const bool ours = OurEarlierTry(earlier, record_, after_);
        if (!earlier.missing && !ours) {
            Refuse(AnotherRenameText(earlier, record_.newFolder));
            return std::nullopt;
        }
        const FoundFile lookedUp = LookUpFile(newFolder_);
        if (lookedUp.Failed()) {
            Refuse(QStringLiteral("The card folder %1 cannot be looked up (%2). The employee was "
                                  "not saved.")
                       .arg(FolderName(newFolder_), LookUpReason(newFolder_, lookedUp.error)));
            return std::nullopt;
        }
        const QString& existing = lookedUp.path;
        const bool sameFolder =
            !existing.isEmpty() &&
            QFileInfo(existing).canonicalFilePath() == QFileInfo(oldFolder_).canonicalFilePath();
        if (QFileInfo::exists(newFolder_) || (!existing.isEmpty() && !sameFolder)) {
            const QString found = QFileInfo::exists(newFolder_) ? newFolder_ : existing;
            if (!ours) {
                Refuse(QStringLiteral("A card folder named %1 already exists. The employee was "
                                      "not saved; choose another name or number, or move that "
                                      "folder away first.")
                           .arg(FolderName(newFolder_)));
                return std::nullopt;
            }
            if (IoStatus s = DropCopies(found, *earlier.record); !s) {
                Refuse(s.message + QStringLiteral(" It holds what an earlier try of this rename "
                                                  "wrote, and maybe more. The employee was not "
                                                  "saved."));
                return std::nullopt;
            }
        }
        return ours;
    }

    // Takes away from the new folder `folder` the copies that the record `r` names, then the
    // folder; anything else in it keeps it. A named file that is not a copy of this employee's
    // card stops it. The first failure says why.
    IoStatus DropCopies(const QString& folder, const RenameRecord& r) const {
        // The folder's cards are reached through its door: a move of them that stopped half
        // way is settled first, and one that cannot be keeps everything where it is.
        const CardFolderDoor door = SettleCardFolder(folder);
        if (!door.Settled()) {
            return IoStatus::Fail(door.why);
        }
        const CardRoom& room = door.room;
        // The named copies, and the temporary files of their writes that a stop left.
        QStringList copies;
        QStringList written;
        for (const QString& card : r.cards) {
            const QString path = room.PathOf(card);
            CardSet copy{};
            if (!QFileInfo::exists(path)) {
                continue;
            }
            if (IoStatus read = room.Read(path, copy); !read) {
                return read;
            }
            if (copy[1].EmployeeName.Trimmed() != EmployeeDisplayName(after_).trimmed() ||
                copy[1].EmployeeNumber.Trimmed() != after_.EmployeeNumber.Trimmed()) {
                return IoStatus::Fail(QStringLiteral("%1 is not a copy of this employee's card.")
                                          .arg(QDir::toNativeSeparators(path)));
            }
            copies << path;
        }
        for (const QString& name : ReadFolder(DataPath, folder, FolderEntries::All).names) {
            if (IsSaveTempName(name) &&
                std::any_of(r.cards.begin(), r.cards.end(), [&name](const QString& card) {
                    return name.startsWith(QLatin1Char('.') + card + QLatin1Char('.'));
                })) {
                written << folder + QLatin1Char('/') + name;
            }
        }
        for (const QString& path : copies) {
            if (IoStatus removed = room.Remove(path); !removed.Done()) {
                return removed;
            }
        }
        for (const QString& path : written) {
            if (StepRemove(QFile::encodeName(path)) != 0 && errno != ENOENT) {
                return IoStatus::Fail(
                    QStringLiteral("%1 could not be removed (%2).")
                        .arg(QDir::toNativeSeparators(path), SystemErrorText(errno)));
            }
        }
        if (StepRemoveDir(QFile::encodeName(folder)) != 0 && errno != ENOENT) {
            return IoStatus::Fail(
                QStringLiteral("The folder %1 could not be removed (%2).")
                    .arg(QDir::toNativeSeparators(folder), SystemErrorText(errno)));
        }
        SyncFolder(QFileInfo(folder).absolutePath());
        return IoStatus::Ok();
    }

    // Records the rename of the employee's files, the one before any step.
    std::optional<QString> WriteRecord(bool replace) {
        if (IoStatus s = WriteRenameRecord(record_, replace); !s) {
            return QStringLiteral("The rename cannot be recorded (%1). The employee was not saved.")
                .arg(s.message);
        }
        return std::nullopt;
    }

    // The employee's cards are written under their new name into the new folder first; the old
    // folder stays as it was until the record is stored, so a failure anywhere before that
    // leaves everything as it was, but for a copy that cannot be taken away again, which the
    // next try clears by the record.
    std::optional<QString> WriteCopies() {
        const QString notMade =
            QStringLiteral("The card folder %1 cannot be made (%2). The employee was not saved.");
        if (StepMakeDir(QFile::encodeName(newFolder_)) != 0) {
            const QString reason = SystemErrorText(errno);
            return DropNewFolder(notMade.arg(FolderName(newFolder_), reason));
        }
        if (const int err = FolderIdentity(DataPath, newFolder_, &newStamp_); err != 0) {
            // Made, but it cannot be opened: it goes again, or the next try clears it.
            return DropNewFolder(notMade.arg(FolderName(newFolder_), SystemErrorText(err)));
        }
        // The new folder, made just now, is taken through its door like any card folder.
        const CardFolderDoor door = SettleCardFolder(newFolder_);
        if (!door.Settled()) {
            return DropNewFolder(door.why + QStringLiteral(" The employee was not saved."));
        }
        for (const HeldCard* card : own_) {
            if (IoStatus s =
                    door.room.Write(door.room.PathOf(card->name), Renamed(card->original, after_));
                !s) {
                return DropNewFolder(
                    QStringLiteral("The time card %1 cannot be written (%2). The employee was not "
                                   "saved and the cards keep the old name.")
                        .arg(card->name, s.message));
            }
        }
        return std::nullopt;
    }

    // Takes the copies and the record away again after a failure; what could not go is added to
    // the failure's text.
    QString DropNewFolder(const QString& failure) {
        QString text = failure;
        if (IoStatus s = DropCopies(newFolder_, record_); !s) {
            text += QStringLiteral(" ") + s.message +
                    QStringLiteral(
                        " It holds copies of this employee's cards only; the next try "
                        "clears it.");
        } else if (IoStatus r = RemoveRenameRecord(record_.newFolder); !r.Done()) {
            text +=
                QStringLiteral(" The record of the rename stays (%1); the next try replaces it.")
                    .arg(r.message);
        }
        Release(cards_, oldFolder_);
        return text;
    }

    // Stored: both folders are looked at again before anything moves. One swapped meanwhile (a
    // link put in its place) is left as it is, and nothing is removed from it or moved into it.
    bool FoldersStillTheirs() {
        int looked = StillTheFolder(oldFolder_, oldStamp_);
        const QString& lookedAt = looked != 0 ? oldFolder_ : newFolder_;
        if (looked == 0) {
            looked = StillTheFolder(newFolder_, newStamp_);
        }
        if (looked == 0) {
            return true;
        }
        for (HeldCard& card : cards_) {
            ReleaseLock(card.lock);  // its lock file is not looked for through a stranger
            card.lock = 0;
        }
        Tell(looked == kSwappedFolder
                 ? QStringLiteral("The card folder %1 or %2 was changed for another meanwhile, so "
                                  "the old cards were left where they are. The cards are in %2.")
                       .arg(FolderName(oldFolder_), FolderName(newFolder_))
                 : QStringLiteral("The card folder %1 could not be looked at again (%2), so the "
                                  "old cards were left in %3. The employee was saved and the "
                                  "cards are in %4. Save the employee again to finish the move.")
                       .arg(FolderName(lookedAt), SystemErrorText(looked), FolderName(oldFolder_),
                            FolderName(newFolder_)));
        return false;
    }

    // Stored without a card folder to move: the mailbox and the archived cards still follow.
    RenameResult StoreWithoutCards() {
        // A record left by an earlier try of this same rename is replaced.
        const RecordRead earlier = ReadRenameRecord(record_.newFolder);
        const bool ours = OurEarlierTry(earlier, record_, after_);
        if (!earlier.missing && !ours) {
            return Refuse(AnotherRenameText(earlier, record_.newFolder));
        }
        if (auto failed = WriteRecord(ours)) {
            return Refuse(*failed);
        }
        if (!storeRecord_()) {
            RemoveRenameRecord(record_.newFolder);
            return RenameResult::NotStored;
        }
        FinishAndTell(false);
        return RenameResult::Stored;
    }

    // Brings across what the record names, and says what stays: what could not follow (into the
    // new card folder `withCards`, or with no cards to move), and what is not the employee's.
    void FinishAndTell(bool withCards) {
        const FinishOutcome done = FinishRename(record_, after_, true, staying_);
        if (!done.left.isEmpty()) {
            Tell(withCards ? UnfinishedText(record_.oldFolder, record_.newFolder, done.left)
                           : QStringLiteral("The employee was saved, but not everything could "
                                            "follow from %1: %2. Save the employee again to "
                                            "finish the move.")
                                 .arg(record_.oldFolder, done.left.join(QStringLiteral(", "))));
        }
        if (!staying_.isEmpty()) {
            Tell(QStringLiteral("These stay in %1, since they are not this employee's: %2.")
                     .arg(record_.oldFolder, staying_.join(QStringLiteral(", "))));
        }
        if (!done.staying.isEmpty()) {
            Tell(RefusedText(done.staying));
        }
        Tell(done.told.join(QLatin1Char(' ')));
    }

    const EmployeeRecord& before_;
    const EmployeeRecord& after_;
    const std::function<bool()>& storeRecord_;
    QString* why_;
    QString oldFolder_;
    QString newFolder_;
    RenameRecord record_;
    std::optional<std::vector<EmployeeRecord>> others_;
    QStringList staying_;  // what is not the employee's and stays, with the reason
    std::vector<HeldCard> cards_;
    std::vector<const HeldCard*> own_;
    // The old folder's room, once its door has settled it.
    CardRoom oldRoom_;
    FileStamp oldStamp_;
    FileStamp newStamp_;
};

// ---- What a record left by a rename stands in the way of.

}  // namespace

RenameResult RunRename(const EmployeeRecord& before, const EmployeeRecord& after,
                       const std::function<bool()>& storeRecord, QString* why,
                       const QString& oldFolder, const QString& newFolder) {
    return RenameRun(before, after, storeRecord, why, oldFolder, newFolder).Run();
}

}  // namespace pw::renaming

#include "employees/rename_finish.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_open.h"
#include "cards/card_room.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/rename_files.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace pw::renaming {

namespace {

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

// Moves the files of the folder `from` into the folder `to`, both of the program folder, never
// over a file of that name (one holding the same bytes stands for the moved one): the whole
// folder is renamed when `to` is not there, and `from` goes when it is left empty. With
// `keepSource` the files are copied and `from` stays. With `only`, just the files it names
// move, the others stay, and so does `from` with them. A link in the place of either folder is
// not followed. What could not move is added to `left`, with the reason.
void MoveFolderAlong(const QString& from, const QString& to, bool keepSource, QStringList& left,
                     const std::optional<QStringList>& only = std::nullopt) {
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
    const auto named = [&only](const QString& name) {
        return !only || only->contains(name, Qt::CaseInsensitive);
    };
    bool whole = there.Missing() && !keepSource;
    if (whole && only) {
        // The whole folder goes in one step only when it holds nothing but what is named.
        const FolderRead all = ReadFolder(DataPath, from, FolderEntries::All);
        whole = all.Listed() && std::all_of(all.names.begin(), all.names.end(), named);
    }
    if (whole && StepRename(QFile::encodeName(from), QFile::encodeName(to)) == 0) {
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
        if (!named(name)) {
            continue;
        }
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
    if (!keepSource && StepRemoveDir(QFile::encodeName(from)) != 0 && errno != ENOENT &&
        !(only && (errno == ENOTEMPTY || errno == EEXIST))) {
        left << QStringLiteral("%1 (%2)").arg(FolderName(from), SystemErrorText(errno));
    }
}

// Moves the plain file `name` of the folder `from` into the folder `to` under the same name,
// never over another file: one holding the same bytes stands for it. What stays is added to
// `out`.
void MoveBesideFile(const QString& from, const QString& to, const QString& name, FinishOutcome& out,
                    const QString& toName) {
    const QString source = from + QLatin1Char('/') + name;
    const QString target = to + QLatin1Char('/') + name;
    const FoundFile there = LookUpFile(target);
    if (there.Failed()) {
        out.Add(name, NotFollowing{LookUpReason(target, there.error), true});
    } else if (there.Found()) {
        const auto ours = ReadWholeFile(source);
        if (!ours || ReadWholeFile(there.path) != ours) {
            out.Add(name, NotFollowing{QStringLiteral("a file of that name is in %1").arg(toName)});
        } else if (StepRemove(QFile::encodeName(source)) != 0 && errno != ENOENT) {
            out.Add(name, NotFollowing{SystemErrorText(errno), true});
        }
    } else if (StepRename(QFile::encodeName(source), QFile::encodeName(target)) != 0) {
        out.Add(name, NotFollowing{SystemErrorText(errno), true});
    }
}

// The name of the copy a card's opening keeps beside the card `card`; empty when it has none
// (a name without an extension).
QString OpeningCopyName(const QString& card) {
    const QString copy = OpeningCopyPath(card);
    return copy == card ? QString() : copy;
}

// Whether every time `card` holds (a punch or an entry, with its date) is on `on` too, on any
// of its pages.
bool TimesOn(const CardSet& card, const CardSet& on) {
    const auto times = [](const CardSet& set, const auto& each) {
        const int pages = std::clamp<int>(set[1].PageCount, 1, CardPage::kMaxPages);
        for (int p = 1; p <= pages; ++p) {
            const CardPage& page = set[static_cast<std::size_t>(p)];
            for (std::size_t slot = 0; slot < std::size(page.PunchText); ++slot) {
                if (!page.PunchText[slot].IsBlank()) {
                    each(page.PunchText[slot].Trimmed() + QLatin1Char('\n') +
                         page.PunchDate[slot].Trimmed());
                }
            }
        }
    };
    QSet<QString> there;
    times(on, [&there](const QString& time) { there.insert(time); });
    bool all = true;
    times(card, [&](const QString& time) { all = all && there.contains(time); });
    return all;
}

// One run over what a record names, the employee being `after`.
class Finish {
public:
    Finish(const RenameRecord& r, const EmployeeRecord& after, bool ownRecord)
        : r_(r),
          after_(after),
          checks_(r_, after, ownRecord),
          oldFolder_(CardRoot() + r.oldFolder),
          newFolder_(CardRoot() + r.newFolder) {}

    FinishOutcome Run(const QStringList& alreadyTold) {
        Archive();
        Mailbox();
        const std::optional<FolderRead> oldFiles = OldFolder();
        if (oldFiles) {
            Cards();
            Newcomers();
            Files(*oldFiles);
            LeftLocks();
            RemoveOldFolder(alreadyTold);
        }
        if (out_.left.isEmpty()) {
            if (IoStatus s = RemoveRenameRecord(r_.newFolder); !s.Done()) {
                out_.left << QStringLiteral("the record of the rename (%1)").arg(s.message);
            } else if (!s) {
                ShowSystemMessage(s.message + QStringLiteral("\n\nThe rename is finished."),
                                  QStringLiteral("Card Folder"));
            }
        }
        return out_;
    }

private:
    static QString CardRoot() { return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/'); }

    // The archived cards it names that are the old employee's.
    void Archive() {
        if (r_.archived.isEmpty()) {
            return;
        }
        const QString archive = ArchivePath(r_.oldFolder);
        if (auto refused = checks_.OldFolder(oldFolder_, newFolder_)) {
            out_.Add(QStringLiteral("the archive of %1").arg(r_.oldFolder), *refused);
            return;
        }
        // The archived cards are only read, to tell whose they are.
        const CardRoom archived = LookAtCardFolder(archive);
        QStringList follow;
        for (const QString& name : r_.archived) {
            if (auto refused = checks_.Archived(archived, name)) {
                out_.Add(name, *refused);
            } else {
                follow << name;
            }
        }
        if (!follow.isEmpty()) {
            MoveFolderAlong(archive, ArchivePath(r_.newFolder), false, out_.left, follow);
        }
    }

    // The mailbox, moved or copied as its check says.
    void Mailbox() {
        const MailboxWay way = checks_.Mailbox(out_);
        if (way != MailboxWay::None) {
            MoveFolderAlong(MailboxPath(r_.oldMailbox), MailboxPath(r_.newMailbox),
                            way == MailboxWay::Copy, out_.left);
        }
    }

    // The old folder's files, when it may be looked at, with the cards of both folders listed
    // through their rooms; nothing when there is none or nothing of it may follow.
    std::optional<FolderRead> OldFolder() {
        const int state = FolderIdentity(DataPath, oldFolder_, nullptr);
        if (state == ENOENT) {
            return std::nullopt;
        }
        if (state == kFolderIsLink || state == ENOTDIR) {
            out_.Add(r_.oldFolder,
                     NotFollowing{QStringLiteral("not a folder of the program folder")});
            return std::nullopt;
        }
        if (state != 0) {
            out_.Add(r_.oldFolder, NotFollowing{SystemErrorText(state), true});
            return std::nullopt;
        }
        if (auto refused = checks_.OldFolder(oldFolder_, newFolder_)) {
            out_.Add(r_.oldFolder, *refused);
            return std::nullopt;
        }
        if (!Settled(oldFolder_, r_.oldFolder, oldRoom_) ||
            !Settled(newFolder_, r_.newFolder, newRoom_)) {
            return std::nullopt;
        }
        oldCards_ = oldRoom_.List();
        if (!oldCards_.Listed()) {
            out_.Add(r_.oldFolder, NotFollowing{SystemErrorText(oldCards_.error), true});
            return std::nullopt;
        }
        newCards_ = newRoom_.List();
        if (newCards_.Unreadable()) {
            out_.Add(r_.newFolder, NotFollowing{SystemErrorText(newCards_.error), true});
            return std::nullopt;
        }
        FolderRead files = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
        if (!files.Listed()) {
            out_.Add(r_.oldFolder, NotFollowing{SystemErrorText(files.error), true});
            return std::nullopt;
        }
        return files;
    }

    // Whether the card folder `folder` (`name` below the card root) is settled: no move of its
    // cards stands half way, and no record of one stays; its room is then `room`. Else the
    // cards the rename takes from it or writes into it wait, with the record, for the next save,
    // and why is said in out_.
    bool Settled(const QString& folder, const QString& name, CardRoom& room) {
        const CardFolderDoor door = SettleCardFolder(folder);
        if (!door.Clear()) {
            out_.Add(name, NotFollowing{
                               door.Settled() ? door.outcome.told.join(QLatin1Char(' ')) : door.why,
                               true});
            return false;
        }
        out_.told << door.outcome.told;
        room = door.room;
        return true;
    }

    // Each card it names that the old folder holds. A card it names that the old folder no
    // longer holds was brought across by an earlier run, or its times were taken onto another
    // card of the old folder since (a close or a transfer on a computer that still lists the old
    // name), which then comes across in its place (Newcomers).
    void Cards() {
        QSet<QString> there;
        for (const RoomCard& card : oldCards_.cards) {
            there.insert(card.name);
        }
        for (const QString& name : r_.cards) {
            if (!there.contains(name)) {
                gone_ << name;
            }
        }
        for (const RoomCard& card : oldCards_.cards) {
            if (r_.cards.contains(card.name)) {
                TakeCard(card, false);
            }
        }
    }

    // The old employee's cards that came into the old folder since the rename began, which the
    // record does not name: each is named in the record first, then brought across as the cards
    // it named. A card of another stays, and is named with what else keeps the old folder.
    void Newcomers() {
        for (const RoomCard& card : oldCards_.cards) {
            if (!CardNamed(card.name)) {
                TakeCard(card, true);
            }
        }
    }

    // The card `card` of the old folder, as it is now, under its lock, when it is the old
    // employee's own: written under the new name into the new folder, its automatic clock-out
    // entries with it, the copy its opening keeps beside it moved along, and taken away from the
    // old folder. A `newcomer` the record does not name is named in it first.
    void TakeCard(const RoomCard& card, bool newcomer) {
        QString lockWhy;
        bool busy = false;
        const LockHandle lock = oldRoom_.Lock(card.path, &lockWhy, &busy);
        if (lock == 0) {
            out_.Add(
                card.name,
                NotFollowing{busy ? QStringLiteral("open on another computer") : lockWhy, true});
            return;
        }
        CardSet read{};
        if (IoStatus s = oldRoom_.Read(card.path, read); !s) {
            out_.Add(card.name, NotFollowing{s.message, true});
        } else if (auto refused = checks_.Card(read)) {
            if (!newcomer) {
                out_.Add(card.name, *refused);
            }
        } else {
            BringCard(card, read, newcomer);
        }
        QFile::remove(CardLockPath(card.path));
        ReleaseLock(lock);
    }

    // Names the card `name` of the old folder, read as `card`, in the record, which is written
    // again: a stop from here on leaves it to the next save as any card the record names. False,
    // said in out_, when the record cannot be written.
    bool NameInRecord(const QString& name, const CardSet& card) {
        const bool digests = r_.cardDigests.size() == r_.cards.size();
        r_.cards << name;
        if (digests) {
            r_.cardDigests << CardDigest(Renamed(card, after_));
        }
        if (IoStatus s = WriteRenameRecord(r_, true); !s) {
            r_.cards.removeLast();
            if (digests) {
                r_.cardDigests.removeLast();
            }
            out_.Add(name, NotFollowing{QStringLiteral("it came into %1 since the rename began, "
                                                       "and the record of the rename cannot be "
                                                       "made to name it: %2")
                                            .arg(r_.oldFolder, s.message),
                                        true});
            return false;
        }
        return true;
    }

    // The digest the record gives for the copy of the card `name`; empty when it gives none.
    QString RecordedDigest(const QString& name) const {
        const qsizetype at = r_.cards.indexOf(name);
        return at >= 0 && r_.cardDigests.size() == r_.cards.size() ? r_.cardDigests.at(at)
                                                                   : QString();
    }

    // Whether the card `name` of the old folder goes into the new folder, under the lock of the
    // card there, and whether it is written there: false, said in out_, when the two cannot
    // both give way. The card there, when there is one, is the copy the rename wrote (the
    // record's digest says so) and is written over with the old card as it is now, which may
    // hold punches made on it since; or it was punched since and is kept, when the old card is
    // still as the record found it; or both were changed, or the record cannot tell, and
    // neither is touched.
    bool TakeNewPlace(const QString& name, const CardSet& renamed, bool* write) {
        const QString newPath = newRoom_.PathOf(name);
        *write = false;
        const FoundFile there = LookUpFile(newPath);
        if (there.Failed()) {
            out_.Add(name, NotFollowing{LookUpReason(newPath, there.error), true});
            return false;
        }
        if (there.Missing()) {
            *write = true;
            return true;
        }
        CardSet copy{};
        if (IoStatus read = newRoom_.Read(newPath, copy); !read) {
            out_.Add(name, NotFollowing{QStringLiteral("the card of that name in %1: %2")
                                            .arg(r_.newFolder, read.message),
                                        true});
            return false;
        }
        if (SamePages(copy, renamed)) {
            return true;
        }
        const QString recorded = RecordedDigest(name);
        if (!recorded.isEmpty() && CardDigest(copy) == recorded) {
            *write = true;
            return true;
        }
        if (!recorded.isEmpty() && CardDigest(renamed) == recorded) {
            return true;  // every punch of the old card is in the new one
        }
        out_.Add(name,
                 NotFollowing{QStringLiteral("%1 in %2 and %1 in %3 were %4 since the rename "
                                             "began; neither was touched. Merge the times of the "
                                             "two with the card tools into the one in %3 and "
                                             "remove the one in %2, then save the employee again")
                                  .arg(name, r_.oldFolder, r_.newFolder,
                                       recorded.isEmpty()
                                           ? QStringLiteral("both there, and the record of the "
                                                            "rename cannot tell which was punched")
                                           : QStringLiteral("both punched")),
                              true});
        return false;
    }

    // The copies in the new folder, as the rename wrote them, of the cards it names that the old
    // folder no longer holds and whose days the card `card` (read as `read`) shares: a close or
    // a transfer on another computer took such a card's times onto this one since, and each
    // copy is to go before this card comes across, so that no time is on two cards of the
    // employee. A copy punched since the rename wrote it, or that holds a time this card does
    // not, keeps this card where it is: nothing, said in out_.
    std::optional<std::vector<const RoomCard*>> ReplacedCopies(const RoomCard& card,
                                                               const CardSet& read) {
        std::vector<const RoomCard*> replaced;
        if (!card.first.isValid() || gone_.isEmpty()) {
            return replaced;
        }
        for (const RoomCard& copy : newCards_.cards) {
            if (!gone_.contains(copy.name, Qt::CaseInsensitive) || !copy.first.isValid() ||
                copy.first > card.last || copy.last < card.first ||
                copy.name.compare(card.name, Qt::CaseInsensitive) == 0) {
                continue;
            }
            CardSet held{};
            const IoStatus s = newRoom_.Read(copy.path, held);
            if (!s) {
                out_.Add(card.name, NotFollowing{QStringLiteral("it shares days with %1 in %2, "
                                                                "which cannot be read: %3")
                                                     .arg(copy.name, r_.newFolder, s.message),
                                                 true});
                return std::nullopt;
            }
            const QString recorded = RecordedDigest(copy.name);
            if (recorded.isEmpty() || CardDigest(held) != recorded || !TimesOn(held, read)) {
                out_.Add(card.name,
                         NotFollowing{
                             QStringLiteral("the times of %1 were taken onto it in %2 since the "
                                            "rename began, and %1 in %3 holds times it does not; "
                                            "neither was touched. Merge the times of the two with "
                                            "the card tools into the one in %3 and remove the one "
                                            "in %2, then save the employee again")
                                 .arg(copy.name, r_.oldFolder, r_.newFolder),
                             true});
                return std::nullopt;
            }
            replaced.push_back(&copy);
        }
        return replaced;
    }

    // Takes away the copies `replaced` of the new folder, each under its lock, its automatic
    // clock-out entries going to the days of the card `card`, whose place in the new folder is
    // `newPath`. False, said in out_, when one stays.
    bool DropReplacedCopies(const std::vector<const RoomCard*>& replaced, const RoomCard& card,
                            const QString& newPath) {
        for (const RoomCard* copy : replaced) {
            QString lockWhy;
            bool busy = false;
            const LockHandle lock = newRoom_.Lock(copy->path, &lockWhy, &busy);
            if (lock == 0) {
                out_.Add(card.name,
                         NotFollowing{busy ? QStringLiteral("%1 in %2 is open on another computer")
                                                 .arg(copy->name, r_.newFolder)
                                           : lockWhy,
                                      true});
                return false;
            }
            CardDayMoves moves;
            for (QDate day = copy->first; day <= copy->last && moves.size() < 7;
                 day = day.addDays(1)) {
                const bool on = day >= card.first && day <= card.last;
                moves.push_back(
                    {on ? newPath : QString(), on ? static_cast<int>(card.first.daysTo(day)) : -1});
            }
            IoStatus done = MoveAutoOutEntries(copy->path, moves);
            if (done) {
                done = newRoom_.Remove(copy->path);
            }
            QFile::remove(CardLockPath(copy->path));
            ReleaseLock(lock);
            if (!done.Done()) {
                out_.Add(card.name, NotFollowing{done.message, true});
                return false;
            }
            if (!done) {
                out_.told << done.message;  // gone, but that may not survive a power failure
            }
        }
        return true;
    }

    // Brings the card `card` of the old folder, read under its lock as `read`, into the new
    // folder, once the card there and the copies its times replace give way. A `newcomer` the
    // record does not name is named in it first, before anything is changed.
    void BringCard(const RoomCard& card, const CardSet& read, bool newcomer) {
        const QString& name = card.name;
        const QString newPath = newRoom_.PathOf(name);
        const CardSet renamed = Renamed(read, after_);
        // The card there is taken as a workstation takes it to punch.
        QString lockWhy;
        bool busy = false;
        const LockHandle lock = newRoom_.Lock(newPath, &lockWhy, &busy);
        if (lock == 0) {
            out_.Add(name, NotFollowing{busy ? QStringLiteral("%1 in %2 is open on another "
                                                              "computer")
                                                   .arg(name, r_.newFolder)
                                             : lockWhy,
                                        true});
            return;
        }
        bool write = false;
        std::optional<std::vector<const RoomCard*>> replaced;
        bool placed = TakeNewPlace(name, renamed, &write) &&
                      (replaced = ReplacedCopies(card, read)).has_value() &&
                      (!newcomer || NameInRecord(name, read)) &&
                      DropReplacedCopies(*replaced, card, newPath);
        IoStatus done = IoStatus::Ok();
        if (placed && write) {
            done = newRoom_.Write(newPath, renamed);
        }
        QFile::remove(CardLockPath(newPath));
        ReleaseLock(lock);
        if (!placed) {
            return;
        }
        CardDayMoves moves;
        for (int day = 0; day < 7; ++day) {
            moves.push_back({newPath, day});
        }
        if (!done) {
            out_.Add(name, NotFollowing{done.message, true});
            return;
        }
        if (IoStatus moved = MoveAutoOutEntries(card.path, moves); !moved) {
            out_.Add(name,
                     NotFollowing{QStringLiteral("its automatic clock-out: %1").arg(moved.message),
                                  true});
            return;
        }
        const QString opening = OpeningCopyName(name);
        bool missing = false;
        if (!opening.isEmpty() && !CardNamed(opening)) {
            if (auto refused = RecordChecks::PlainFile(oldFolder_, opening, &missing)) {
                out_.Add(opening, *refused);
            } else if (!missing) {
                MoveBesideFile(oldFolder_, newFolder_, opening, out_, r_.newFolder);
            }
        }
        if (IoStatus removed = oldRoom_.Remove(card.path); !removed.Done()) {
            out_.Add(name, NotFollowing{removed.message, true});
        } else if (!removed) {
            out_.told << removed.message;  // gone, but that may not survive a power failure
        }
    }

    // Whether `name` is itself one of the cards the record names.
    bool CardNamed(const QString& name) const {
        return r_.cards.contains(name, Qt::CaseInsensitive);
    }

    // The card of the record whose opening copy `name` is; empty when none.
    QString CardOfOpeningCopy(const QString& name) const {
        const auto card = std::find_if(r_.cards.begin(), r_.cards.end(), [&name](const QString& c) {
            return OpeningCopyName(c) == name;
        });
        return card == r_.cards.end() ? QString() : *card;
    }

    // The other files it names, each a plain file of the old folder; an opening copy of a card
    // under that card's lock.
    void Files(const FolderRead& oldFiles) {
        for (const QString& name : r_.files) {
            if (!oldFiles.names.contains(name)) {
                continue;
            }
            bool missing = false;
            if (auto refused = RecordChecks::PlainFile(oldFolder_, name, &missing)) {
                out_.Add(name, *refused);
                continue;
            }
            if (missing) {
                continue;
            }
            LockHandle lock = 0;
            if (const QString card = CardOfOpeningCopy(name); !card.isEmpty()) {
                QString lockWhy;
                bool busy = false;
                lock = oldRoom_.Lock(oldRoom_.PathOf(card), &lockWhy, &busy);
                if (lock == 0) {
                    out_.Add(name, NotFollowing{
                                       busy ? QStringLiteral("open on another computer") : lockWhy,
                                       true});
                    continue;
                }
            }
            MoveBesideFile(oldFolder_, newFolder_, name, out_, r_.newFolder);
            if (lock != 0) {
                ReleaseLock(lock);
            }
        }
    }

    // A lock file whose card is gone holds nothing of anyone's: its holder takes it away.
    void LeftLocks() {
        const FolderRead now = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
        QSet<QString> cardStems;
        for (const QString& name : now.names) {
            if (CardRoom::IsCardName(name)) {
                cardStems.insert(name.chopped(3).toLower());
            }
        }
        for (const QString& name : now.names) {
            if (QString why; IsCardLockName(name) &&
                             !cardStems.contains(name.chopped(3).toLower()) &&
                             !RemoveLeftLockFile(oldFolder_ + QLatin1Char('/') + name, &why)) {
                out_.left << QStringLiteral("%1 (%2)").arg(name, why);
            }
        }
    }

    // Once all it names has followed, the old folder goes when it is left empty. What else it
    // holds keeps it, and is named - files, folders (a folder of records of moves of cards
    // left behind) and the temporary files of writes cut short alike: the record does not name
    // it, or the names of it were told already (`alreadyTold`).
    void RemoveOldFolder(const QStringList& alreadyTold) {
        if (!out_.left.isEmpty() || StepRemoveDir(QFile::encodeName(oldFolder_)) == 0 ||
            errno == ENOENT) {
            return;
        }
        if (errno != ENOTEMPTY && errno != EEXIST) {
            out_.left << QStringLiteral("%1 (%2)").arg(r_.oldFolder, SystemErrorText(errno));
            return;
        }
        const FolderRead now = ReadFolder(DataPath, oldFolder_, FolderEntries::All);
        if (!now.Listed()) {
            out_.told << QStringLiteral(
                             "The card folder %1 stays; what is left in it cannot be "
                             "read (%2).")
                             .arg(r_.oldFolder, SystemErrorText(now.error));
            return;
        }
        QSet<QString> cardStems;
        for (const QString& name : now.names) {
            if (CardRoom::IsCardName(name)) {
                cardStems.insert(name.chopped(3).toLower());
            }
        }
        QStringList kept;
        for (const QString& name : now.names) {
            const auto told = [&name](const QString& entry) {
                return entry.startsWith(name + QStringLiteral(" ("));
            };
            if (std::any_of(alreadyTold.begin(), alreadyTold.end(), told) ||
                std::any_of(out_.staying.begin(), out_.staying.end(), told) ||
                (IsCardLockName(name) && cardStems.contains(name.chopped(3).toLower()))) {
                continue;  // said already, or the lock of a card that is
            }
            const QString path = oldFolder_ + QLatin1Char('/') + name;
            const bool folder = FolderIdentity(DataPath, path, nullptr) == 0;
            kept << QStringLiteral("%1 (%2in %3; the record does not name it)")
                        .arg(name,
                             folder ? QStringLiteral("a folder, ")
                             : IsSaveTempName(name)
                                 ? QStringLiteral("the temporary file of a write that was cut "
                                                  "short, ")
                                 : QString(),
                             r_.oldFolder);
        }
        out_.told << QStringLiteral("The card folder %1 stays, since it still holds %2.")
                         .arg(r_.oldFolder, kept.isEmpty() ? QStringLiteral("what is named above")
                                                           : kept.join(QStringLiteral(", ")));
    }

    RenameRecord r_;
    const EmployeeRecord& after_;
    RecordChecks checks_;
    QString oldFolder_;
    QString newFolder_;
    // The rooms of the two card folders once their doors have settled them, and their cards.
    CardRoom oldRoom_;
    CardRoom newRoom_;
    RoomListing oldCards_;
    RoomListing newCards_;
    // The cards it names that the old folder did not hold when its cards were listed.
    QStringList gone_;
    FinishOutcome out_;
};

}  // namespace

QString UnfinishedText(const QString& oldFolder, const QString& newFolder,
                       const QStringList& left) {
    return QStringLiteral(
               "The employee was saved and the cards are in %1, but not everything could follow "
               "from %2: %3. Save the employee again to finish the move.")
        .arg(newFolder, oldFolder, left.join(QStringLiteral(", ")));
}

QString RefusedText(const QStringList& staying) {
    return QStringLiteral(
               "The record of the rename names these, which are left where they are: %1.")
        .arg(staying.join(QStringLiteral(", ")));
}

QString NamedText(const FinishOutcome& done) {
    QStringList said = done.told;
    if (!done.staying.isEmpty()) {
        said.prepend(RefusedText(done.staying));
    }
    return said.join(QLatin1Char(' '));
}

FinishOutcome FinishRename(const RenameRecord& r, const EmployeeRecord& after, bool ownRecord,
                           const QStringList& alreadyTold) {
    return Finish(r, after, ownRecord).Run(alreadyTold);
}

std::optional<QString> FinishRecordedRename(const EmployeeRecord& employee,
                                            const EmployeeRecord& after, QString* refused) {
    const RecordRead read = ReadRenameRecord(CardFolderName(employee));
    if (read.missing) {
        return std::nullopt;
    }
    if (!read.record) {
        return QStringLiteral(
                   "The record %1 of an unfinished rename into the card folder %2 cannot be read "
                   "(%3), so nothing of it was done. Once the cards and files of the rename are "
                   "where they belong (the card tools move cards), remove that record to end it.")
            .arg(QDir::toNativeSeparators(read.path), CardFolderName(employee), read.why);
    }
    if (!RecordIsOf(*read.record, employee)) {
        return std::nullopt;  // another's rename, under way or not: not this employee's to finish
    }
    const FinishOutcome done = FinishRename(*read.record, after, false);
    const QString named = NamedText(done);
    if (refused != nullptr) {
        *refused = named;
    }
    if (done.left.isEmpty()) {
        return refused != nullptr || named.isEmpty() ? std::nullopt : std::optional(named);
    }
    const QString unfinished =
        UnfinishedText(read.record->oldFolder, read.record->newFolder, done.left);
    return refused != nullptr || named.isEmpty() ? unfinished
                                                 : unfinished + QLatin1Char(' ') + named;
}

std::optional<QString> BringRecordUpToDate(const EmployeeRecord& before,
                                           const EmployeeRecord& after,
                                           std::optional<RenameRecord>* earlier) {
    const RecordRead read = ReadRenameRecord(CardFolderName(before));
    if (!read.record || !RecordIsOf(*read.record, before) || RecordIsOf(*read.record, after)) {
        return std::nullopt;
    }
    RenameRecord r = *read.record;
    r.newName = EmployeeDisplayName(after).trimmed();
    r.newNumber = after.EmployeeNumber.Trimmed();
    r.ssn = after.Ssn.Trimmed();
    if (IoStatus s = WriteRenameRecord(r, true); !s) {
        return QStringLiteral(
                   "The record %1 of the rename of %2, which is not finished, cannot be brought "
                   "up to date (%3). The employee was not saved.")
            .arg(RecordPathText(r.newFolder), RecordEmployeeText(*read.record), s.message);
    }
    *earlier = read.record;
    return std::nullopt;
}

}  // namespace pw::renaming

#include "employees/employee_rename.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_open.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/rename_record.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>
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

// The digest of a card's pages, 1 to its page count, as the rename's record keeps it.
QString CardDigest(const CardSet& card) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int count = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= count; ++p) {
        hash.addData(EncodeRecord(card[p]));
    }
    return QString::fromLatin1(hash.result().toHex());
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

QString MailboxPath(const QString& mailboxFolder) {
    return DataPath + QLatin1String(kMessagesFolder) + QLatin1Char('/') + mailboxFolder;
}

QString ArchivePath(const QString& cardFolder) {
    return DataPath + QLatin1String(kArchiveFolder) + QLatin1Char('/') + cardFolder;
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

// ---- The record's file, one for each rename under way, named after the new card folder.

QString RecordPath(const QString& newFolder) {
    return DataPath + newFolder + QLatin1String(kRenameRecordExtension);
}

// The record of a rename into the card folder `newFolder`, as read now.
struct RecordRead {
    std::optional<RenameRecord> record;
    bool missing = false;  // there is none
    QString why;           // why it could not be read, when it is neither
    QString path;          // the record's file, as found, when there is one
};

RecordRead ReadRenameRecord(const QString& newFolder) {
    RecordRead read;
    const QString path = RecordPath(newFolder);
    read.path = path;
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        read.missing = true;
        return read;
    }
    if (found.Failed()) {
        read.why = LookUpReason(path, found.error);
        return read;
    }
    read.path = found.path;
    QString why;
    bool missing = false;
    const std::optional<QByteArray> bytes = ReadWholeFile(found.path, &why, &missing);
    if (!bytes) {
        read.missing = missing;
        read.why = why;
        return read;
    }
    QString wrong;
    read.record = DecodeRenameRecord(*bytes, &wrong);
    if (read.record && read.record->newFolder.compare(newFolder, Qt::CaseInsensitive) != 0) {
        wrong = QStringLiteral("it names another card folder than its own name");
    }
    if (!wrong.isEmpty()) {
        read.record.reset();
        read.why = QStringLiteral("%1 is not a whole rename record that this program wrote: %2")
                       .arg(QDir::toNativeSeparators(found.path), wrong);
    }
    return read;
}

// Writes the record, a new one (refused when one is there) or in the place of this rename's own.
IoStatus WriteRenameRecord(const RenameRecord& r, bool replace) {
    const QByteArray bytes = EncodeRenameRecord(r);
    const QString path = RecordPath(r.newFolder);
    if (replace) {
        return ReplaceFileContent(path, bytes);
    }
    bool existed = false;
    IoStatus s = CreateFileContent(path, bytes, &existed);
    if (existed) {
        s = IoStatus::Fail(QStringLiteral("Another rename into the card folder %1 has just begun.")
                               .arg(r.newFolder));
    }
    return s;
}

IoStatus RemoveRenameRecord(const QString& newFolder) {
    return RemoveFileFound(RecordPath(newFolder));
}

// Whether `r` is the record of a rename of the employee `e` as the employee file holds it: the
// names, number and SSN it was saved with.
bool RecordIsOf(const RenameRecord& r, const EmployeeRecord& e) {
    return r.newName == EmployeeDisplayName(e).trimmed() &&
           r.newNumber == e.EmployeeNumber.Trimmed() && r.ssn == e.Ssn.Trimmed();
}

QString RecordEmployeeText(const RenameRecord& r) {
    return r.newNumber.isEmpty() ? r.newName.trimmed()
                                 : QStringLiteral("%1 %2").arg(r.newName.trimmed(), r.newNumber);
}

// ---- Whose a card is.

// Every current and past employee but the one `self`, whose cards are looked at (the first
// record equal to it in names, number and SSN is passed over); nothing, with the reason, when
// a file cannot be read: it may hold one.
std::optional<std::vector<EmployeeRecord>> OtherEmployees(const EmployeeRecord& self,
                                                          QString* why) {
    std::vector<EmployeeRecord> others;
    bool selfSeen = false;
    const auto add = [&](const EmployeeRecord& r) {
        if (!selfSeen && EmployeeDisplayName(r) == EmployeeDisplayName(self) &&
            r.EmployeeNumber.Trimmed() == self.EmployeeNumber.Trimmed() &&
            r.Ssn.Trimmed() == self.Ssn.Trimmed()) {
            selfSeen = true;
            return;
        }
        others.push_back(r);
    };
    IoStatus status;
    const std::optional<int> none = FindEmployeeSlot(
        [&add](const EmployeeRecord& r) {
            add(r);
            return false;
        },
        nullptr, &status);
    if (!none) {
        *why = status.message;
        return std::nullopt;
    }
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        *why = status.message;
        return std::nullopt;
    }
    for (const EmployeeRecord& r : *past) {
        if (!IsFreeInactiveRecord(r)) {
            add(r);
        }
    }
    return others;
}

// Why the card `card` is not the card of `employee`, whose cards carry `label` and `number`:
// nothing when it is. The card's own employee says whose: a card that names someone else is
// not the employee's, and one that names the employee but also another employee of that name
// is the employee's only when the SSN tells the two apart. With `byLabel` false (archived
// cards, which keep the label they were archived with) a card that names nobody is taken for
// the employee's own.
std::optional<QString> NotTheEmployees(const CardSet& card, const EmployeeRecord& employee,
                                       const QString& label, const QString& number,
                                       const std::vector<EmployeeRecord>& others, bool byLabel) {
    const QString name = card[1].EmployeeName.Trimmed();
    const QString ssn = card[1].Ssn.Trimmed();
    const bool names = name.compare(label.trimmed(), Qt::CaseInsensitive) == 0 &&
                       card[1].EmployeeNumber.Trimmed() == number;
    std::vector<const EmployeeRecord*> alike;
    for (const EmployeeRecord& o : others) {
        if (EmployeeDisplayName(o).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            alike.push_back(&o);
        }
    }
    if (!names && (byLabel || !alike.empty())) {
        return QStringLiteral("the card of %1")
            .arg(name.isEmpty() ? QStringLiteral("nobody named") : name);
    }
    if (alike.empty()) {
        return std::nullopt;
    }
    const bool toldApart = !ssn.isEmpty() && ssn == employee.Ssn.Trimmed() &&
                           std::all_of(alike.begin(), alike.end(), [&ssn](const EmployeeRecord* o) {
                               return !o->Ssn.Trimmed().isEmpty() && o->Ssn.Trimmed() != ssn;
                           });
    if (toldApart) {
        return std::nullopt;
    }
    const auto theirs = std::find_if(alike.begin(), alike.end(), [&](const EmployeeRecord* o) {
        return !ssn.isEmpty() && o->Ssn.Trimmed() == ssn && ssn != employee.Ssn.Trimmed();
    });
    if (theirs != alike.end()) {
        return QStringLiteral("the card of another %1").arg(name);
    }
    return QStringLiteral(
               "another employee is also named %1, and the card does not tell whose "
               "it is")
        .arg(name);
}

// ---- What a record may make the program do: the checks of what it names.
//
// A record is evidence of what a rename set out to do, not an order. Before a step acts on a
// thing the record names, the thing is checked to be what the record says it is: a card of the
// old folder the old employee's own, a file a plain file of the old folder, an archived card the
// old employee's, the mailboxes the old and the new employee's. What fails a check stays where
// it is and is named with the reason; a check that could not be made moves nothing and keeps the
// record for the next save.

// Why a thing the record names does not follow.
struct NotFollowing {
    QString why;
    bool couldNotLook = false;  // true: it may follow once the look can be made
};

// What a finish brings about: what stays for the next save (the record stays with it), and what
// stays for good since a check refused it (named; the record may go).
struct FinishOutcome {
    QStringList left;
    QStringList staying;
    void Add(const QString& name, const NotFollowing& r) {
        (r.couldNotLook ? left : staying) << QStringLiteral("%1 (%2)").arg(name, r.why);
    }
};

// Whether the mailbox of a record follows, and how.
enum class MailboxWay { None, Move, Copy };

class RecordChecks {
public:
    // The record `r` of a rename of `employee`, as the employee file holds it now. `ownRecord`:
    // the record is the one this save wrote from the employee as the file held it, not one read
    // back.
    RecordChecks(const RenameRecord& r, const EmployeeRecord& employee, bool ownRecord)
        : r_(r), employee_(employee), ownRecord_(ownRecord) {
        others_ = OtherEmployees(employee, &othersWhy_);
    }

    // Why nothing of the old card folder and of its archive may follow: the employees cannot
    // be read to tell whose it is, the record's old employee is another employee, the old
    // folder is another employee's card folder or the new folder itself.
    std::optional<NotFollowing> OldFolder(const QString& oldFolder,
                                          const QString& newFolder) const {
        if (auto r = OldEmployee()) {
            return r;
        }
        for (const EmployeeRecord& o : *others_) {
            if (CardFolderName(o).compare(r_.oldFolder, Qt::CaseInsensitive) == 0) {
                return NotFollowing{QStringLiteral("the card folder of %1").arg(Who(o))};
            }
        }
        FileStamp from;
        FileStamp to;
        if (FolderIdentity(DataPath, oldFolder, &from) == 0 &&
            FolderIdentity(DataPath, newFolder, &to) == 0 && from.device == to.device &&
            from.inode == to.inode) {
            return NotFollowing{QStringLiteral("the same folder as %1").arg(r_.newFolder)};
        }
        return std::nullopt;
    }

    // Why the card `card` of the old folder, read under its lock, is not the old employee's own:
    // its label and number are not the record's old ones, or it is, or may be, another's.
    std::optional<NotFollowing> Card(const CardSet& card) const {
        if (auto r = OldEmployee()) {
            return r;
        }
        if (card[1].EmployeeName.Trimmed().compare(r_.oldName.trimmed(), Qt::CaseInsensitive) !=
                0 ||
            card[1].EmployeeNumber.Trimmed() != r_.oldNumber) {
            return NotFollowing{
                QStringLiteral("it is now the card of %1").arg(card[1].EmployeeName.Trimmed())};
        }
        if (auto notOwn =
                NotTheEmployees(card, employee_, r_.oldName, r_.oldNumber, *others_, true)) {
            return NotFollowing{*notOwn};
        }
        return std::nullopt;
    }

    // Why the entry `name` of the folder `folder` does not follow as a file: it is a card, a
    // card's lock or a save's temporary file (a card follows only as a card, under its lock),
    // or not a plain file (a link, a folder). `missing` is set when there is no such entry.
    static std::optional<NotFollowing> PlainFile(const QString& folder, const QString& name,
                                                 bool* missing) {
        *missing = false;
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) ||
            IsCardLockName(name) || IsSaveTempName(name)) {
            return NotFollowing{QStringLiteral("a card follows only as a card")};
        }
        struct stat st {};
        if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) != 0) {
            if (errno == ENOENT) {
                *missing = true;
                return std::nullopt;
            }
            return NotFollowing{SystemErrorText(errno), true};
        }
        if (!S_ISREG(st.st_mode)) {
            return NotFollowing{QStringLiteral("not a plain file")};
        }
        return std::nullopt;
    }

    // Why the entry `name` of the old folder's archive `archive` is not the old employee's: not
    // a plain file, or an archived card that names another employee.
    std::optional<NotFollowing> Archived(const QString& archive, const QString& name) const {
        if (auto r = OldEmployee()) {
            return r;
        }
        struct stat st {};
        if (::lstat(QFile::encodeName(archive + QLatin1Char('/') + name).constData(), &st) != 0) {
            return errno == ENOENT
                       ? std::nullopt
                       : std::optional<NotFollowing>(NotFollowing{SystemErrorText(errno), true});
        }
        if (!S_ISREG(st.st_mode)) {
            return NotFollowing{QStringLiteral("archived; not a plain file")};
        }
        CardSet card{};
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) &&
            ReadCard(archive + QLatin1Char('/') + name, card)) {
            if (auto notOwn =
                    NotTheEmployees(card, employee_, r_.oldName, r_.oldNumber, *others_, false)) {
                return NotFollowing{QStringLiteral("archived; %1").arg(*notOwn)};
            }
        }
        return std::nullopt;
    }

    // How the old mailbox follows: not at all when the record names none or the new one; moved
    // when it is the mailbox of the record's old name and of no other employee; copied when
    // another current or past employee has it too and the record is this save's own (the
    // messages of the two cannot be told apart). A mailbox that another has and that only a
    // record read back names stays, and so does one that is not the old name's, or whose new
    // mailbox is not this employee's; one whose holders cannot be looked at stays for the next
    // save.
    MailboxWay Mailbox(FinishOutcome& out) const {
        if (r_.oldMailbox.isEmpty() ||
            r_.oldMailbox.compare(r_.newMailbox, Qt::CaseInsensitive) == 0) {
            return MailboxWay::None;
        }
        const QString name = QStringLiteral("the mailbox %1").arg(r_.oldMailbox);
        if (auto r = OldEmployee()) {
            out.Add(name, *r);
            return MailboxWay::None;
        }
        if (r_.oldMailbox != MailboxFolderName(r_.oldName) ||
            r_.newMailbox != EmployeeMailboxFolderName(employee_)) {
            out.Add(name, NotFollowing{QStringLiteral("not the mailbox of %1").arg(r_.oldName)});
            return MailboxWay::None;
        }
        const bool shared =
            std::any_of(others_->begin(), others_->end(), [this](const EmployeeRecord& o) {
                return EmployeeMailboxFolderName(o).compare(r_.oldMailbox, Qt::CaseInsensitive) ==
                       0;
            });
        if (!shared) {
            return MailboxWay::Move;
        }
        if (ownRecord_) {
            return MailboxWay::Copy;
        }
        out.Add(name, NotFollowing{QStringLiteral("another employee has it too")});
        return MailboxWay::None;
    }

private:
    // Why the record's old employee cannot be this one: the other employees cannot be read, or
    // one of them has the record's old name and number.
    std::optional<NotFollowing> OldEmployee() const {
        if (!others_) {
            return NotFollowing{
                QStringLiteral("the employees cannot be read to tell whose it is: %1")
                    .arg(othersWhy_),
                true};
        }
        for (const EmployeeRecord& o : *others_) {
            if (EmployeeDisplayName(o).trimmed().compare(r_.oldName.trimmed(),
                                                         Qt::CaseInsensitive) == 0 &&
                o.EmployeeNumber.Trimmed() == r_.oldNumber) {
                return NotFollowing{
                    QStringLiteral("the record gives this employee the name of %1").arg(Who(o))};
            }
        }
        return std::nullopt;
    }

    static QString Who(const EmployeeRecord& o) {
        const QString name = EmployeeDisplayName(o).trimmed();
        const QString number = o.EmployeeNumber.Trimmed();
        return number.isEmpty() ? name : name + QLatin1Char(' ') + number;
    }

    const RenameRecord& r_;
    const EmployeeRecord& employee_;
    bool ownRecord_;
    std::optional<std::vector<EmployeeRecord>> others_;
    QString othersWhy_;
};

// ---- Finishing a recorded rename, step by step.

// What a rename that stopped short says: what stayed, and that saving again finishes it.
QString UnfinishedText(const QString& oldFolder, const QString& newFolder,
                       const QStringList& left) {
    return QStringLiteral(
               "The employee was saved and the cards are in %1, but not everything could follow "
               "from %2: %3. Save the employee again to finish the move.")
        .arg(newFolder, oldFolder, left.join(QStringLiteral(", ")));
}

// What a finish says of what the record names and its checks kept where it is.
QString RefusedText(const QStringList& staying) {
    return QStringLiteral(
               "The record of the rename names these, which are left where they are: %1.")
        .arg(staying.join(QStringLiteral(", ")));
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

// One run over what a record names, the employee being `after`.
class Finish {
public:
    Finish(const RenameRecord& r, const EmployeeRecord& after, bool ownRecord)
        : r_(r),
          after_(after),
          checks_(r, after, ownRecord),
          oldFolder_(CardRoot() + r.oldFolder),
          newFolder_(CardRoot() + r.newFolder) {}

    FinishOutcome Run(const QStringList& alreadyTold) {
        Archive();
        Mailbox();
        const std::optional<FolderRead> oldFiles = OldFolder();
        if (oldFiles) {
            Cards(*oldFiles);
            Files(*oldFiles);
            LeftLocks();
            NameWhatStays(alreadyTold);
            RemoveOldFolder();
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
        QStringList follow;
        for (const QString& name : r_.archived) {
            if (auto refused = checks_.Archived(archive, name)) {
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

    // The old folder's files, when it may be looked at; nothing when there is none or nothing of
    // it may follow.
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
        FolderRead files = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
        if (!files.Listed()) {
            out_.Add(r_.oldFolder, NotFollowing{SystemErrorText(files.error), true});
            return std::nullopt;
        }
        return files;
    }

    // Each card it names, as it is now, under its lock, when it is the old employee's own:
    // written under the new name into the new folder, its automatic clock-out entries with it,
    // the copy its opening keeps beside it moved along, and taken away from the old folder.
    void Cards(const FolderRead& oldFiles) {
        for (const QString& name : r_.cards) {
            if (!oldFiles.names.contains(name)) {
                continue;  // brought across by an earlier run
            }
            const QString oldPath = oldFolder_ + QLatin1Char('/') + name;
            QString lockWhy;
            bool busy = false;
            const LockHandle lock = LockFileExclusive(CardLockPath(oldPath), &lockWhy, &busy);
            if (lock == 0) {
                out_.Add(name,
                         NotFollowing{busy ? QStringLiteral("open on another computer") : lockWhy,
                                      true});
                continue;
            }
            CardSet card{};
            if (IoStatus read = ReadCard(oldPath, card); !read) {
                out_.Add(name, NotFollowing{read.message, true});
            } else if (auto refused = checks_.Card(card)) {
                out_.Add(name, *refused);
            } else {
                BringCard(name, card);
            }
            QFile::remove(CardLockPath(oldPath));
            ReleaseLock(lock);
        }
    }

    // The digest the record gives for the copy of the card `name`; empty when it gives none.
    QString RecordedDigest(const QString& name) const {
        const qsizetype at = r_.cards.indexOf(name);
        return at >= 0 && r_.cardDigests.size() == r_.cards.size() ? r_.cardDigests.at(at)
                                                                   : QString();
    }

    // Whether the card `name` of the old folder, `card` as read under its lock, goes into the
    // new folder, under the lock of the card there, and whether it is written there: false,
    // said in out_, when the two cannot both give way. The card there, when there is one, is
    // the copy the rename wrote (the record's digest says so) and is written over with the old
    // card as it is now, which may hold punches made on it since; or it was punched since and
    // is kept, when the old card is still as the record found it; or both were changed, or the
    // record cannot tell, and neither is touched.
    bool TakeNewPlace(const QString& name, const CardSet& renamed, bool* write) {
        const QString newPath = newFolder_ + QLatin1Char('/') + name;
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
        if (IoStatus read = ReadCard(newPath, copy); !read) {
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

    void BringCard(const QString& name, const CardSet& card) {
        const QString oldPath = oldFolder_ + QLatin1Char('/') + name;
        const QString newPath = newFolder_ + QLatin1Char('/') + name;
        const CardSet renamed = Renamed(card, after_);
        // The card there is taken as a workstation takes it to punch.
        QString lockWhy;
        bool busy = false;
        const LockHandle lock = LockFileExclusive(CardLockPath(newPath), &lockWhy, &busy);
        if (lock == 0) {
            out_.Add(name, NotFollowing{busy ? QStringLiteral("%1 in %2 is open on another "
                                                              "computer")
                                                   .arg(name, r_.newFolder)
                                             : lockWhy,
                                        true});
            return;
        }
        bool write = false;
        const bool placed = TakeNewPlace(name, renamed, &write);
        IoStatus done = IoStatus::Ok();
        if (placed && write) {
            done = WriteCard(newPath, renamed);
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
        if (IoStatus moved = MoveAutoOutEntries(oldPath, moves); !moved) {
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
        if (StepRemove(QFile::encodeName(oldPath)) != 0 && errno != ENOENT) {
            out_.Add(name, NotFollowing{SystemErrorText(errno), true});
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
                lock = LockFileExclusive(CardLockPath(oldFolder_ + QLatin1Char('/') + card),
                                         &lockWhy, &busy);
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
            if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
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

    // Once all it names has followed, what else the old folder holds keeps it, and is named:
    // the record does not name it, or the names of it were told already (`alreadyTold`).
    void NameWhatStays(const QStringList& alreadyTold) {
        if (!out_.left.isEmpty()) {
            return;
        }
        const FolderRead now = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
        for (const QString& name : now.names) {
            const auto told = [&name](const QString& entry) {
                return entry.startsWith(name + QStringLiteral(" ("));
            };
            if (std::none_of(alreadyTold.begin(), alreadyTold.end(), told) &&
                std::none_of(out_.staying.begin(), out_.staying.end(), told) &&
                !IsCardLockName(name)) {
                out_.staying << QStringLiteral("%1 (in %2; the record does not name it)")
                                    .arg(name, r_.oldFolder);
            }
        }
    }

    // What is not the employee's keeps the old folder.
    void RemoveOldFolder() {
        if (out_.left.isEmpty() && StepRemoveDir(QFile::encodeName(oldFolder_)) != 0 &&
            errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST) {
            out_.left << QStringLiteral("%1 (%2)").arg(r_.oldFolder, SystemErrorText(errno));
        }
    }

    const RenameRecord& r_;
    const EmployeeRecord& after_;
    RecordChecks checks_;
    QString oldFolder_;
    QString newFolder_;
    FinishOutcome out_;
};

// Brings across what the record `r` names, the employee being `after` as the employee file holds
// it: the archived cards it names and the mailbox first, then each card it names, then the other
// files it names, each as its check allows. The old folder goes when nothing is left in it.
// `ownRecord`: the record is the one this save wrote. `alreadyTold`: what the save names as
// staying already.
FinishOutcome FinishRename(const RenameRecord& r, const EmployeeRecord& after, bool ownRecord,
                           const QStringList& alreadyTold = {}) {
    return Finish(r, after, ownRecord).Run(alreadyTold);
}

// The rename into the card folder of `employee` (as the employee file holds it) that an earlier
// save recorded and could not finish, finished now as `after`. What keeps it from being finished
// (its record cannot be read, or not all of it could follow): nothing when there is no such
// rename or it is finished now. What its checks left where it is, named, goes to `refused`; with
// no `refused` it is returned instead.
std::optional<QString> FinishRecordedRename(const EmployeeRecord& employee,
                                            const EmployeeRecord& after,
                                            QString* refused = nullptr) {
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
    const QString named = done.staying.isEmpty() ? QString() : RefusedText(done.staying);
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
            oldFiles = ReadFolder(DataPath, oldFolder_, FolderEntries::Files);
            unread = oldFiles.error;
        }
        if (unread != 0) {
            return Refuse(QStringLiteral("The card folder %1 cannot be read (%2), so its cards "
                                         "cannot take the new name. The employee was not saved.")
                              .arg(QDir::toNativeSeparators(oldFolder_), SystemErrorText(unread)));
        }
        if (auto refused = HoldCards(oldFiles)) {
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
        const FolderRead archived = ReadFolder(DataPath, archive, FolderEntries::Files);
        if (archived.Unreadable()) {
            return QStringLiteral(
                       "The archived cards of %1 cannot be read (%2). The employee was "
                       "not saved.")
                .arg(record_.oldFolder, SystemErrorText(archived.error));
        }
        for (const QString& name : archived.names) {
            CardSet card{};
            if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) ||
                !ReadCard(archive + QLatin1Char('/') + name, card)) {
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
    std::optional<QString> HoldCards(const FolderRead& oldFiles) {
        const QDir dir(oldFolder_);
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
                return busy ? QStringLiteral(
                                  "The time card %1 is open on another computer. The "
                                  "employee was not saved; try again when the card is "
                                  "closed.")
                                  .arg(name)
                            : lockWhy + QStringLiteral(" The employee was not saved.");
            }
            cards_.push_back(c);
            if (IoStatus s = ReadCard(dir.filePath(name), cards_.back().original); !s) {
                return QStringLiteral(
                           "The time card %1 cannot be read (%2). The employee was not "
                           "saved.")
                    .arg(name, s.message);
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
                if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) &&
                    !IsCardLockName(name) && !IsSaveTempName(name)) {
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
        // The named copies, and the temporary files of their writes that a stop left.
        QStringList written;
        for (const QString& card : r.cards) {
            const QString path = folder + QLatin1Char('/') + card;
            CardSet copy{};
            if (!QFileInfo::exists(path)) {
                continue;
            }
            if (IoStatus read = ReadCard(path, copy); !read) {
                return read;
            }
            if (copy[1].EmployeeName.Trimmed() != EmployeeDisplayName(after_).trimmed() ||
                copy[1].EmployeeNumber.Trimmed() != after_.EmployeeNumber.Trimmed()) {
                return IoStatus::Fail(QStringLiteral("%1 is not a copy of this employee's card.")
                                          .arg(QDir::toNativeSeparators(path)));
            }
            written << card;
        }
        for (const QString& name : ReadFolder(DataPath, folder, FolderEntries::All).names) {
            if (IsSaveTempName(name) &&
                std::any_of(r.cards.begin(), r.cards.end(), [&name](const QString& card) {
                    return name.startsWith(QLatin1Char('.') + card + QLatin1Char('.'));
                })) {
                written << name;
            }
        }
        for (const QString& name : written) {
            const QString path = folder + QLatin1Char('/') + name;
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
        for (const HeldCard* card : own_) {
            if (IoStatus s = WriteCard(newFolder_ + QLatin1Char('/') + card->name,
                                       Renamed(card->original, after_));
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
    FileStamp oldStamp_;
    FileStamp newStamp_;
};

// ---- What a record left by a rename stands in the way of.

// Whether `e` is shown with `name` and has `number`, letter case aside.
bool NamedAs(const EmployeeRecord& e, const QString& name, const QString& number) {
    return EmployeeDisplayName(e).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0 &&
           e.EmployeeNumber.Trimmed() == number.trimmed();
}

// Where the employee a record is of is now: by the name and number they are saved with, or by
// those they had before (the record is written before the employee is stored renamed, and stays
// when the store fails).
enum class RecordEmployee { Current, Past, Nowhere };

// Nothing, with the reason, when a file of employees cannot be read: it may hold them.
std::optional<RecordEmployee> WhereRecordEmployeeIs(const RenameRecord& r, QString* why) {
    const auto isOfRecord = [&r](const EmployeeRecord& e) {
        return NamedAs(e, r.newName, r.newNumber) || NamedAs(e, r.oldName, r.oldNumber);
    };
    IoStatus status;
    const std::optional<int> current = FindEmployeeSlot(isOfRecord, nullptr, &status);
    if (!current) {
        *why = status.message;
        return std::nullopt;
    }
    if (*current != 0) {
        return RecordEmployee::Current;
    }
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        *why = status.message;
        return std::nullopt;
    }
    const bool inPast = std::any_of(past->begin(), past->end(), [&](const EmployeeRecord& e) {
        return !IsFreeInactiveRecord(e) && isOfRecord(e);
    });
    return inPast ? RecordEmployee::Past : RecordEmployee::Nowhere;
}

// What the record `r` names that is still in its old card folder or in that folder's archive,
// by name (an archived card with "(archived)"). Nothing, with the reason, when a folder cannot
// be read: it may hold them.
std::optional<QStringList> StillInOldFolder(const RenameRecord& r, QString* why) {
    const QString cardRoot = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/');
    QStringList still;
    const auto look = [&](const QString& folder, const QStringList& named,
                          const QString& form) -> bool {
        if (named.isEmpty()) {
            return true;
        }
        const FolderRead read = ReadFolder(DataPath, folder, FolderEntries::All);
        if (read.Unreadable()) {
            *why = FolderErrorText(folder, read.error);
            return false;
        }
        for (const QString& name : named) {
            if (read.names.contains(name)) {
                still << form.arg(name);
            }
        }
        return true;
    };
    if (!look(cardRoot + r.oldFolder, r.cards + r.files, QStringLiteral("%1")) ||
        !look(ArchivePath(r.oldFolder), r.archived, QStringLiteral("%1 (archived)"))) {
        return std::nullopt;
    }
    return still;
}

QString RecordPathText(const QString& newFolder) {
    return QDir::toNativeSeparators(RecordPath(newFolder));
}

// The reason a record could not be read, with the record's path.
QString UnreadRecordText(const QString& newFolder, const QString& why) {
    const QString path = RecordPathText(newFolder);
    return QStringLiteral("The record of a rename into the card folder %1 cannot be read (%2).")
        .arg(newFolder, why.contains(path) ? why : path + QStringLiteral(": ") + why);
}

// The way past a record that cannot be read: no save can finish what it names.
QString UnreadRecordWayPast(const QString& newFolder) {
    return QStringLiteral(
               " Check whether an employee is being renamed so that their cards go to the card "
               "folder %1, and whether cards of theirs are still in their old card folder (they "
               "can be moved with the card tools). When no rename into %1 is under way, remove "
               "the file %2: that moves nobody's cards.")
        .arg(newFolder, RecordPathText(newFolder));
}

// Why the record of the rename into the card folder `newFolder` keeps a new employee from the
// card folder `folder`: nothing when it does not name that folder, or when what it names there
// is done. A readable record that names `folder` as its old folder stands in the way while its
// employee is a current or past one and the old folder or its archive still holds what it names
// (when neither does, the record is brought down to what is left to do, the mailbox); as its
// new folder, while its employee is one. A record whose employee is neither is ended
// (removed, with nothing moved) and said in `ended`. A record that cannot be read names no
// folder but by its file's name, its new folder: it stands in the way of that one only (the
// new employee's folder is looked at for cards of others in any case).
std::optional<QString> RecordInTheWay(const QString& newFolder, const QString& folder,
                                      QString* ended) {
    const bool asNew = newFolder.compare(folder, Qt::CaseInsensitive) == 0;
    const RecordRead read = ReadRenameRecord(newFolder);
    if (read.missing) {
        return std::nullopt;
    }
    if (!read.record) {
        if (!asNew) {
            return std::nullopt;
        }
        return UnreadRecordText(newFolder, read.why) +
               QStringLiteral(" The employee was not saved.") + UnreadRecordWayPast(newFolder);
    }
    const RenameRecord& r = *read.record;
    const bool asOld = r.oldFolder.compare(folder, Qt::CaseInsensitive) == 0;
    if (!asOld && !asNew) {
        return std::nullopt;
    }
    const QString who = RecordEmployeeText(r);
    const QString notSaved =
        QStringLiteral(" The employee was not saved; choose another name or number.");
    QString why;
    const std::optional<RecordEmployee> where = WhereRecordEmployeeIs(r, &why);
    if (!where) {
        return QStringLiteral(
                   "The employees cannot be read to tell whether %1, whose rename from "
                   "the card folder %2 to %3 is not finished, is still one of them "
                   "(%4). The employee was not saved.")
            .arg(who, r.oldFolder, r.newFolder, why);
    }
    if (*where == RecordEmployee::Nowhere) {
        // No save can finish it any more: the record goes, and what it names stays.
        const std::optional<QStringList> still = StillInOldFolder(r, &why);
        if (IoStatus s = RemoveRenameRecord(r.newFolder); !s.Done()) {
            return QStringLiteral(
                       "The record of the rename of %1 from the card folder %2 to %3 "
                       "names the card folder of the employee, and %1 is neither a "
                       "current nor a past employee, but the record cannot be removed "
                       "(%4). The employee was not saved; remove the file %5: that "
                       "moves nobody's cards.")
                .arg(who, r.oldFolder, r.newFolder, s.message, RecordPathText(r.newFolder));
        }
        if (ended != nullptr) {
            QString text = QStringLiteral(
                               "The rename of %1 from the card folder %2 to %3 was not finished, "
                               "and %1 is neither a current nor a past employee: its record %4 "
                               "was removed, and nothing was moved.")
                               .arg(who, r.oldFolder, r.newFolder, RecordPathText(r.newFolder));
            if (!still) {
                text += QStringLiteral(" What it names in %1 could not be looked at (%2).")
                            .arg(r.oldFolder, why);
            } else if (!still->isEmpty()) {
                text += QStringLiteral(" These stay in %1: %2.")
                            .arg(r.oldFolder, still->join(QStringLiteral(", ")));
            }
            if (!r.oldMailbox.isEmpty() &&
                r.oldMailbox.compare(r.newMailbox, Qt::CaseInsensitive) != 0 &&
                !LookUpFile(MailboxPath(r.oldMailbox)).Missing()) {
                text += QStringLiteral(" The mailbox %1 stays.").arg(r.oldMailbox);
            }
            *ended = ended->isEmpty() ? text : *ended + QLatin1Char(' ') + text;
        }
        return std::nullopt;
    }
    const QString finish = *where == RecordEmployee::Current
                               ? QStringLiteral("saving %1 again finishes it.").arg(who)
                               : QStringLiteral(
                                     "%1 is a past employee: bringing %1 back and saving %1 again "
                                     "finishes it.")
                                     .arg(who);
    if (asNew) {
        return QStringLiteral("A rename of %1 into the card folder %2 is not finished; ")
                   .arg(who, r.newFolder) +
               finish + notSaved;
    }
    const std::optional<QStringList> still = StillInOldFolder(r, &why);
    if (!still) {
        return QStringLiteral(
                   "The card folder %1 cannot be read to tell whether it still holds "
                   "what the rename of %2, which is not finished, takes along (%3). "
                   "The employee was not saved.")
            .arg(r.oldFolder, who, why);
    }
    if (still->isEmpty()) {
        // Its cards, files and archived cards are across: the record keeps only what is left
        // to do, so that no later finish takes for the employee's what the new employee's
        // folder comes to hold under the same names.
        if (!r.cards.isEmpty() || !r.files.isEmpty() || !r.archived.isEmpty()) {
            RenameRecord left = r;
            left.cards.clear();
            left.files.clear();
            left.archived.clear();
            left.cardDigests.clear();
            if (IoStatus s = WriteRenameRecord(left, true); !s) {
                return QStringLiteral(
                           "The record %1 of the rename of %2, which is not finished, "
                           "cannot be brought up to date (%3). The employee was not "
                           "saved; ")
                           .arg(RecordPathText(r.newFolder), who, s.message) +
                       finish;
            }
        }
        return std::nullopt;
    }
    return QStringLiteral(
               "The card folder %1 still holds cards of %2, whose rename is not "
               "finished (%3); ")
               .arg(r.oldFolder, who, still->join(QStringLiteral(", "))) +
           finish + notSaved;
}

}  // namespace

std::optional<QString> CardFolderHeldForOthers(const EmployeeRecord& e, QString* ended) {
    const std::optional<QString> path = CardFolderPath(e);
    if (!path) {
        return std::nullopt;
    }
    const QString folder = CardFolderName(e);
    const QString notSaved =
        QStringLiteral(" The employee was not saved; choose another name or number.");
    const FolderRead records = ReadFolder(DataPath, DataPath, FolderEntries::Files);
    if (records.Unreadable()) {
        return QStringLiteral("The records of the renames under way cannot be read (%1).")
                   .arg(SystemErrorText(records.error)) +
               notSaved;
    }
    for (const QString& name : records.names) {
        if (!name.endsWith(QLatin1String(kRenameRecordExtension), Qt::CaseInsensitive)) {
            continue;
        }
        const QString newFolder =
            name.chopped(static_cast<qsizetype>(qstrlen(kRenameRecordExtension)));
        if (auto why = RecordInTheWay(newFolder, folder, ended)) {
            return why;
        }
    }
    const FolderRead files = ReadFolder(DataPath, *path, FolderEntries::Files);
    if (files.Missing()) {
        return std::nullopt;
    }
    if (!files.Listed()) {
        return QStringLiteral("The card folder %1 cannot be read (%2).")
                   .arg(folder, SystemErrorText(files.error)) +
               notSaved;
    }
    for (const QString& name : files.names) {
        if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            continue;
        }
        CardSet card{};
        const IoStatus read = ReadCard(*path + QLatin1Char('/') + name, card);
        const QString ssn = card[1].Ssn.Trimmed();
        // The employee's own cards, kept from before: the same name, number and SSN.
        const bool own = read && !ssn.isEmpty() && ssn == e.Ssn.Trimmed() &&
                         card[1].EmployeeName.Trimmed() == EmployeeDisplayName(e).trimmed() &&
                         card[1].EmployeeNumber.Trimmed() == e.EmployeeNumber.Trimmed();
        if (!own) {
            return (read ? QStringLiteral("The card folder %1 already holds the time card %2 of "
                                          "%3.")
                               .arg(folder, name, card[1].EmployeeName.Trimmed())
                         : QStringLiteral("The card folder %1 already holds the time card %2, "
                                          "which cannot be read (%3).")
                               .arg(folder, name, read.message)) +
                   notSaved;
        }
    }
    return std::nullopt;
}

bool LeaveWithRenameSettled(const EmployeeRecord& e, const std::function<bool()>& leave,
                            QString* told) {
    const auto say = [told](const QString& text) {
        if (told != nullptr) {
            *told = text;
        }
    };
    if (!CardFolderPath(e)) {
        return leave();
    }
    const QString folder = CardFolderName(e);
    const RecordRead read = ReadRenameRecord(folder);
    if (read.missing) {
        return leave();
    }
    if (!read.record) {
        // What it names cannot be known: it stays, named, and no one is kept from leaving.
        const bool gone = leave();
        if (gone) {
            say(UnreadRecordText(folder, read.why) + QStringLiteral(" It stays.") +
                UnreadRecordWayPast(folder));
        }
        return gone;
    }
    if (!RecordIsOf(*read.record, e)) {
        return leave();  // another's rename: not this employee's to finish or end
    }
    const RenameRecord& r = *read.record;
    const FinishOutcome done = FinishRename(r, e, false);
    const QStringList& left = done.left;
    // What its checks kept where it is, named with the reason.
    const QString named = done.staying.isEmpty() ? QString() : RefusedText(done.staying);
    const auto withNamed = [&named](const QString& text) {
        return named.isEmpty() ? text : text.isEmpty() ? named : text + QLatin1Char(' ') + named;
    };
    if (!leave()) {
        if (!left.isEmpty() || !named.isEmpty()) {
            say(withNamed(left.isEmpty() ? QString()
                                         : UnfinishedText(r.oldFolder, r.newFolder, left)));
        }
        return false;
    }
    if (left.isEmpty()) {
        if (!named.isEmpty()) {
            say(named);
        }
        return true;
    }
    // Gone from the current employees, the employee is saved no more: the rename is ended here,
    // and what could not follow stays where it is.
    QString text =
        QStringLiteral(
            "The rename of %1 from the card folder %2 to %3 could not be "
            "finished: %4 stay where they are.")
            .arg(RecordEmployeeText(r), r.oldFolder, r.newFolder, left.join(QStringLiteral(", ")));
    if (IoStatus s = RemoveRenameRecord(r.newFolder); !s.Done()) {
        text += QStringLiteral(
                    " Its record %1 cannot be removed (%2); remove it: that moves "
                    "nobody's cards.")
                    .arg(RecordPathText(r.newFolder), s.message);
    } else if (!s) {
        text += QLatin1Char(' ') + s.message;
    } else {
        text += QStringLiteral(" Its record was removed.");
    }
    say(withNamed(text));
    return true;
}

RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why) {
    // A name that makes no card folder name has no folder: a record that comes with one has
    // none to move, and a record is not stored with one.
    const std::optional<QString> newPath = CardFolderPath(after);
    if (!newPath) {
        if (why != nullptr) {
            *why = NoCardFolderText(after) + QStringLiteral(" The employee was not saved.");
        }
        return RenameResult::Refused;
    }
    const std::optional<QString> oldPath = CardFolderPath(before);
    if (oldPath && *oldPath != *newPath) {
        return RenameRun(before, after, storeRecord, why, *oldPath, *newPath).Run();
    }
    if (!storeRecord()) {
        return RenameResult::NotStored;
    }
    // Nothing moves, but what a recorded rename of the employee left is finished.
    if (const auto told = FinishRecordedRename(before, after); told && why != nullptr) {
        *why = why->isEmpty() ? *told : *why + QStringLiteral(" ") + *told;
    }
    return RenameResult::Stored;
}

}  // namespace pw

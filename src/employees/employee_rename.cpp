#include "employees/employee_rename.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/state_paths.h"
#include "core/system_message.h"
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

// ---- The record of a rename under way.

// What a rename is about to do, written before its first step: which employee (the names and
// number its old cards carry, the names, number and SSN it is saved with), from which card
// folder and mailbox to which, and which files of the old card folder and of its archive are
// the employee's and follow. A later save of that employee finishes what it names and nothing
// else; the record goes when all of it is done.
struct RenameRecord {
    QString oldName;  // the old cards' label: the shown name and the number
    QString oldNumber;
    QString newName;  // the employee as saved: shown name, number and SSN
    QString newNumber;
    QString ssn;
    QString oldFolder;  // card folder names below the card root
    QString newFolder;
    QString oldMailbox;  // mailbox folder names below the messages folder
    QString newMailbox;
    QStringList cards;     // the employee's cards of the old folder
    QStringList files;     // the other files of the old folder that follow
    QStringList archived;  // the employee's cards of the old folder's archive
};

constexpr char kRecordHeader[] = "Punchwell rename record";

// The keys of the record's lines ("Key: value"), and the member each fills.
struct RecordKey {
    const char* key;
    QString RenameRecord::*single;
    QStringList RenameRecord::*list;
};
const RecordKey kRecordKeys[] = {
    {"Old name", &RenameRecord::oldName, nullptr},
    {"Old number", &RenameRecord::oldNumber, nullptr},
    {"New name", &RenameRecord::newName, nullptr},
    {"New number", &RenameRecord::newNumber, nullptr},
    {"SSN", &RenameRecord::ssn, nullptr},
    {"Old card folder", &RenameRecord::oldFolder, nullptr},
    {"New card folder", &RenameRecord::newFolder, nullptr},
    {"Old mailbox", &RenameRecord::oldMailbox, nullptr},
    {"New mailbox", &RenameRecord::newMailbox, nullptr},
    {"Card", nullptr, &RenameRecord::cards},
    {"File", nullptr, &RenameRecord::files},
    {"Archived card", nullptr, &RenameRecord::archived},
};

QString RecordPath(const QString& newFolder) {
    return DataPath + newFolder + QLatin1String(kRenameRecordExtension);
}

// A name the record can carry as one line of Latin-1 text.
bool FitsALine(const QString& value) {
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
           QString::fromLatin1(value.toLatin1()) == value;
}

// A folder or file name as the record may give it: one entry of a folder, never a way out of it.
bool PlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

std::optional<QByteArray> EncodeRenameRecord(const RenameRecord& r) {
    QStringList lines{QLatin1String(kRecordHeader)};
    for (const RecordKey& k : kRecordKeys) {
        const QStringList values = k.single != nullptr ? QStringList{r.*k.single} : r.*k.list;
        for (const QString& value : values) {
            if (!FitsALine(value)) {
                return std::nullopt;
            }
            lines << QLatin1String(k.key) + QStringLiteral(": ") + value;
        }
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1();
}

std::optional<RenameRecord> DecodeRenameRecord(const QByteArray& bytes) {
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first() != QLatin1String(kRecordHeader)) {
        return std::nullopt;
    }
    RenameRecord r;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString key = line.left(colon);
        const auto k = std::find_if(std::begin(kRecordKeys), std::end(kRecordKeys),
                                    [&key](const RecordKey& rk) { return key == rk.key; });
        if (colon < 0 || k == std::end(kRecordKeys)) {
            return std::nullopt;
        }
        const QString value = line.mid(colon + 2);
        if (k->single != nullptr) {
            r.*k->single = value;
        } else {
            (r.*k->list) << value;
        }
    }
    QStringList names = r.cards + r.files + r.archived;
    names << r.oldFolder << r.newFolder;
    if (!std::all_of(names.begin(), names.end(), PlainName) ||
        (!r.oldMailbox.isEmpty() && !PlainName(r.oldMailbox)) ||
        (!r.newMailbox.isEmpty() && !PlainName(r.newMailbox))) {
        return std::nullopt;
    }
    return r;
}

// The record of a rename into the card folder `newFolder`, as read now.
struct RecordRead {
    std::optional<RenameRecord> record;
    bool missing = false;  // there is none
    QString why;           // why it could not be read, when it is neither
};

RecordRead ReadRenameRecord(const QString& newFolder) {
    RecordRead read;
    const QString path = RecordPath(newFolder);
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        read.missing = true;
        return read;
    }
    if (found.Failed()) {
        read.why = LookUpReason(path, found.error);
        return read;
    }
    QString why;
    bool missing = false;
    const std::optional<QByteArray> bytes = ReadWholeFile(found.path, &why, &missing);
    if (!bytes) {
        read.missing = missing;
        read.why = why;
        return read;
    }
    read.record = DecodeRenameRecord(*bytes);
    if (!read.record || read.record->newFolder.compare(newFolder, Qt::CaseInsensitive) != 0) {
        read.record.reset();
        read.why = QStringLiteral("%1 is not a rename record that this program wrote")
                       .arg(QDir::toNativeSeparators(found.path));
    }
    return read;
}

// Writes the record, a new one (refused when one is there) or in the place of this rename's own.
IoStatus WriteRenameRecord(const RenameRecord& r, bool replace) {
    const std::optional<QByteArray> bytes = EncodeRenameRecord(r);
    if (!bytes) {
        return IoStatus::Fail(
            QStringLiteral("The names of the employee's files cannot be kept in "
                           "the record of the rename."));
    }
    const QString path = RecordPath(r.newFolder);
    if (replace) {
        return ReplaceFileContent(path, *bytes);
    }
    bool existed = false;
    IoStatus s = CreateFileContent(path, *bytes, &existed);
    if (existed) {
        s = IoStatus::Fail(QStringLiteral("Another rename into the card folder %1 has just begun.")
                               .arg(r.newFolder));
    }
    return s;
}

IoStatus RemoveRenameRecord(const QString& newFolder) {
    const QString path = RecordPath(newFolder);
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        return IoStatus::Ok();
    }
    if (found.Failed()) {
        return IoStatus::Fail(LookUpReason(path, found.error));
    }
    return RemoveFile(found.path);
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

// ---- Finishing a recorded rename.

// What a rename that stopped short says: what stayed, and that saving again finishes it.
QString UnfinishedText(const QString& oldFolder, const QString& newFolder,
                       const QStringList& left) {
    return QStringLiteral(
               "The employee was saved and the cards are in %1, but not everything could follow "
               "from %2: %3. Save the employee again to finish the move.")
        .arg(newFolder, oldFolder, left.join(QStringLiteral(", ")));
}

// Brings across what the record `r` names, the employee being `after`: the archived cards it
// names and the mailbox first (a mailbox that another employee also has is copied, not moved);
// then each card it names, as it is now, under its lock: written under the new name into the
// new folder, its automatic clock-out entries with it, and taken away from the old folder; then
// the other files it names. A card open elsewhere, unreadable, or now another's, stays. The old
// folder goes when nothing is left in it; what is not the employee's keeps it. What stays of
// what the record names is listed, with the reason; the record goes when nothing is.
QStringList FinishRename(const RenameRecord& r, const EmployeeRecord& after) {
    const QString cardRoot = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/');
    const QString oldFolder = cardRoot + r.oldFolder;
    const QString newFolder = cardRoot + r.newFolder;
    QStringList left;
    if (!r.archived.isEmpty()) {
        MoveFolderAlong(ArchivePath(r.oldFolder), ArchivePath(r.newFolder), false, left,
                        r.archived);
    }
    if (!r.oldMailbox.isEmpty() && r.oldMailbox.compare(r.newMailbox, Qt::CaseInsensitive) != 0) {
        MoveFolderAlong(MailboxPath(r.oldMailbox), MailboxPath(r.newMailbox),
                        MailboxOfAnother(r.oldMailbox), left);
    }
    const int oldState = FolderIdentity(DataPath, oldFolder, nullptr);
    if (oldState != 0 && oldState != ENOENT) {
        left << QStringLiteral("%1 (%2)").arg(r.oldFolder, SystemErrorText(oldState));
    }
    const FolderRead oldFiles = oldState == 0
                                    ? ReadFolder(DataPath, oldFolder, FolderEntries::Files)
                                    : FolderRead{oldState, {}};
    if (oldFiles.Unreadable() && oldState == 0) {
        left << QStringLiteral("%1 (%2)").arg(r.oldFolder, SystemErrorText(oldFiles.error));
    }
    if (oldFiles.Listed()) {
        const QDir dir(oldFolder);
        const auto present = [&oldFiles](const QString& name) {
            return oldFiles.names.contains(name);
        };
        for (const QString& name : r.cards) {
            if (!present(name)) {
                continue;  // brought across by an earlier run
            }
            const QString oldPath = dir.filePath(name);
            const QString newPath = newFolder + QLatin1Char('/') + name;
            QString lockWhy;
            bool busy = false;
            const LockHandle lock = LockFileExclusive(CardLockPath(oldPath), &lockWhy, &busy);
            if (lock == 0) {
                left << QStringLiteral("%1 (%2)").arg(
                    name, busy ? QStringLiteral("open on another computer") : lockWhy);
                continue;
            }
            CardSet card{};
            CardSet copy{};
            IoStatus done = ReadCard(oldPath, card);
            if (!done) {
                left << QStringLiteral("%1 (%2)").arg(name, done.message);
            } else if (card[1].EmployeeName.Trimmed() != r.oldName.trimmed() ||
                       card[1].EmployeeNumber.Trimmed() != r.oldNumber) {
                left << QStringLiteral("%1 (it is now the card of %2)")
                            .arg(name, card[1].EmployeeName.Trimmed());
            } else {
                const CardSet renamed = Renamed(card, after);
                if (!(ReadCard(newPath, copy) && SamePages(copy, renamed))) {
                    done = WriteCard(newPath, renamed);
                }
                CardDayMoves moves;
                for (int day = 0; day < 7; ++day) {
                    moves.push_back({newPath, day});
                }
                if (!done) {
                    left << QStringLiteral("%1 (%2)").arg(name, done.message);
                } else if (IoStatus moved = MoveAutoOutEntries(oldPath, moves); !moved) {
                    left << QStringLiteral("%1 (its automatic clock-out: %2)")
                                .arg(name, moved.message);
                } else if (StepRemove(QFile::encodeName(oldPath)) != 0 && errno != ENOENT) {
                    left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
                }
            }
            QFile::remove(CardLockPath(oldPath));
            ReleaseLock(lock);
        }
        for (const QString& name : r.files) {
            const QString newPath = newFolder + QLatin1Char('/') + name;
            if (!present(name)) {
                continue;
            }
            if (QFileInfo::exists(newPath)) {
                left << QStringLiteral("%1 (a file of that name is in %2)").arg(name, r.newFolder);
            } else if (StepRename(QFile::encodeName(dir.filePath(name)),
                                  QFile::encodeName(newPath)) != 0) {
                left << QStringLiteral("%1 (%2)").arg(name, SystemErrorText(errno));
            }
        }
        // A lock file whose card is gone holds nothing of anyone's: its holder takes it away.
        const FolderRead now = ReadFolder(DataPath, oldFolder, FolderEntries::Files);
        QSet<QString> cardStems;
        for (const QString& name : now.names) {
            if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
                cardStems.insert(name.chopped(3).toLower());
            }
        }
        for (const QString& name : now.names) {
            if (QString why; IsCardLockName(name) &&
                             !cardStems.contains(name.chopped(3).toLower()) &&
                             !RemoveLeftLockFile(dir.filePath(name), &why)) {
                left << QStringLiteral("%1 (%2)").arg(name, why);
            }
        }
        // What is not the employee's keeps the old folder.
        if (left.isEmpty() && StepRemoveDir(QFile::encodeName(oldFolder)) != 0 && errno != ENOENT &&
            errno != ENOTEMPTY && errno != EEXIST) {
            left << QStringLiteral("%1 (%2)").arg(r.oldFolder, SystemErrorText(errno));
        }
    }
    if (left.isEmpty()) {
        if (IoStatus s = RemoveRenameRecord(r.newFolder); !s.Done()) {
            left << QStringLiteral("the record of the rename (%1)").arg(s.message);
        } else if (!s) {
            ShowSystemMessage(s.message + QStringLiteral("\n\nThe rename is finished."),
                              QStringLiteral("Card Folder"));
        }
    }
    return left;
}

// The rename into the card folder of `employee` (as the employee file holds it) that an earlier
// save recorded and could not finish, finished now as `after`. Nothing to say when there is
// none, or when it is finished now; else what stays.
std::optional<QString> FinishRecordedRename(const EmployeeRecord& employee,
                                            const EmployeeRecord& after) {
    const RecordRead read = ReadRenameRecord(CardFolderName(employee));
    if (read.missing) {
        return std::nullopt;
    }
    if (!read.record) {
        return QStringLiteral(
                   "The record of an unfinished rename into the card folder %1 cannot "
                   "be read (%2), so nothing of it was finished.")
            .arg(CardFolderName(employee), read.why);
    }
    if (!RecordIsOf(*read.record, employee)) {
        return std::nullopt;  // another's rename, under way or not: not this employee's to finish
    }
    const QStringList left = FinishRename(*read.record, after);
    if (left.isEmpty()) {
        return std::nullopt;
    }
    return UnfinishedText(read.record->oldFolder, read.record->newFolder, left);
}

}  // namespace

std::optional<QString> CardFolderHeldForOthers(const EmployeeRecord& e) {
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
        const RecordRead read =
            ReadRenameRecord(name.chopped(static_cast<qsizetype>(qstrlen(kRenameRecordExtension))));
        if (read.missing) {
            continue;
        }
        if (!read.record) {
            return QStringLiteral("The record of a rename under way cannot be read (%1).")
                       .arg(read.why) +
                   notSaved;
        }
        if (read.record->oldFolder.compare(folder, Qt::CaseInsensitive) == 0) {
            return QStringLiteral(
                       "The card folder %1 still holds cards of %2, whose rename is "
                       "not finished; saving %2 again finishes it.")
                       .arg(folder, RecordEmployeeText(*read.record)) +
                   notSaved;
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

RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why) {
    auto refuse = [why](const QString& text) {
        if (why != nullptr) {
            *why = text;
        }
        return RenameResult::Refused;
    };
    auto tell = [why](const QString& text) {
        if (why != nullptr && !text.isEmpty()) {
            *why = why->isEmpty() ? text : *why + QStringLiteral(" ") + text;
        }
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
        // Nothing moves, but what a recorded rename of the employee left is finished.
        if (const auto told = FinishRecordedRename(before, after)) {
            tell(*told);
        }
        return RenameResult::Stored;
    }
    const QString& oldFolder = *oldPath;
    // A rename of the employee that is not finished is finished first: its record names the
    // folder the employee has now.
    if (const auto told = FinishRecordedRename(before, before)) {
        return refuse(*told + QStringLiteral(" The employee was not saved."));
    }

    RenameRecord record;
    record.oldName = EmployeeDisplayName(before).trimmed();
    record.oldNumber = before.EmployeeNumber.Trimmed();
    record.newName = EmployeeDisplayName(after).trimmed();
    record.newNumber = after.EmployeeNumber.Trimmed();
    record.ssn = after.Ssn.Trimmed();
    record.oldFolder = FolderName(oldFolder);
    record.newFolder = FolderName(newFolder);
    record.oldMailbox = EmployeeMailboxFolderName(before);
    record.newMailbox = EmployeeMailboxFolderName(after);

    // Whose each card is, the card's own employee says; the others cannot be read: nothing
    // moves.
    QString othersWhy;
    const std::optional<std::vector<EmployeeRecord>> others = OtherEmployees(before, &othersWhy);
    if (!others) {
        return refuse(QStringLiteral("The employees cannot be read to tell whose the cards of %1 "
                                     "are (%2). The employee was not saved.")
                          .arg(record.oldFolder, othersWhy));
    }
    // The archived cards of the old folder that are the employee's follow.
    const QString archive = ArchivePath(record.oldFolder);
    const FolderRead archived = ReadFolder(DataPath, archive, FolderEntries::Files);
    if (archived.Unreadable()) {
        return refuse(QStringLiteral("The archived cards of %1 cannot be read (%2). The "
                                     "employee was not saved.")
                          .arg(record.oldFolder, SystemErrorText(archived.error)));
    }
    QStringList staying;  // what is not the employee's and stays, with the reason
    for (const QString& name : archived.names) {
        CardSet card{};
        if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) ||
            !ReadCard(archive + QLatin1Char('/') + name, card)) {
            record.archived << name;  // not a card, or none that names another: it follows
            continue;
        }
        if (const auto notOwn =
                NotTheEmployees(card, before, record.oldName, record.oldNumber, *others, false)) {
            staying << QStringLiteral("%1 (archived; %2)").arg(name, *notOwn);
        } else {
            record.archived << name;
        }
    }

    // Records the rename of the employee's files, the one before any step.
    const auto writeRecord = [&](bool replace) -> std::optional<QString> {
        if (IoStatus s = WriteRenameRecord(record, replace); !s) {
            return QStringLiteral(
                       "The rename cannot be recorded (%1). The employee was not "
                       "saved.")
                .arg(s.message);
        }
        return std::nullopt;
    };
    const auto tellStaying = [&] {
        if (!staying.isEmpty()) {
            tell(QStringLiteral("These stay in %1, since they are not this employee's: %2.")
                     .arg(record.oldFolder, staying.join(QStringLiteral(", "))));
        }
    };
    // Stored without a card folder to move: the mailbox and the archived cards still follow.
    auto storedWithoutCards = [&] {
        // A record left by an earlier try of this same rename is replaced.
        const RecordRead earlier = ReadRenameRecord(record.newFolder);
        const bool ours = earlier.record && RecordIsOf(*earlier.record, after) &&
                          earlier.record->oldFolder == record.oldFolder;
        if (!earlier.missing && !ours) {
            return refuse(
                earlier.record
                    ? QStringLiteral("A rename of %1 into the card folder %2 is not finished. "
                                     "The employee was not saved; save %1 again first, or "
                                     "choose another name or number.")
                          .arg(RecordEmployeeText(*earlier.record), record.newFolder)
                    : earlier.why + QStringLiteral(" The employee was not saved."));
        }
        if (const auto failed = writeRecord(ours)) {
            return refuse(*failed);
        }
        if (!storeRecord()) {
            RemoveRenameRecord(record.newFolder);
            return RenameResult::NotStored;
        }
        if (const QStringList left = FinishRename(record, after); !left.isEmpty()) {
            tell(QStringLiteral("The employee was saved, but not everything could follow from "
                                "%1: %2. Save the employee again to finish the move.")
                     .arg(record.oldFolder, left.join(QStringLiteral(", "))));
        }
        tellStaying();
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
    // Only the employee's own cards follow; the other files of the folder follow only when
    // every card does, so that what stays keeps the folder it was in.
    std::vector<const HeldCard*> own;
    for (const HeldCard& c : cards) {
        if (const auto notOwn = NotTheEmployees(c.original, before, record.oldName,
                                                record.oldNumber, *others, true)) {
            staying << QStringLiteral("%1 (%2)").arg(c.name, *notOwn);
        } else {
            own.push_back(&c);
            record.cards << c.name;
        }
    }
    if (own.size() == cards.size()) {
        for (const QString& name : oldFiles.names) {
            if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) &&
                !IsCardLockName(name) && !IsSaveTempName(name)) {
                record.files << name;
            }
        }
    }

    // A folder of the new name, ignoring letter case, other than the employee's own, stops the
    // rename, unless what is in it is what an earlier try of this same rename wrote, as its
    // record names: those copies are taken away again. A record of another rename into that
    // name, under way or not, stops it too.
    const RecordRead earlier = ReadRenameRecord(record.newFolder);
    const bool ours = earlier.record && RecordIsOf(*earlier.record, after) &&
                      earlier.record->oldFolder == record.oldFolder;
    if (!earlier.missing && !ours) {
        Release(cards, oldFolder);
        return refuse(earlier.record
                          ? QStringLiteral("A rename of %1 into the card folder %2 is not "
                                           "finished. The employee was not saved; save %1 "
                                           "again first, or choose another name or number.")
                                .arg(RecordEmployeeText(*earlier.record), record.newFolder)
                          : earlier.why + QStringLiteral(" The employee was not saved."));
    }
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
    // Takes away from the new folder the copies that the record `r` names, then the folder;
    // anything else in it keeps it. The first failure says why.
    const auto dropCopies = [&](const QString& folder, const RenameRecord& r) -> IoStatus {
        // The named copies, and the temporary files of their writes that a stop left.
        QStringList written = r.cards;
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
    };
    if (QFileInfo::exists(newFolder) || (!existing.isEmpty() && !sameFolder)) {
        const QString found = QFileInfo::exists(newFolder) ? newFolder : existing;
        if (!ours) {
            Release(cards, oldFolder);
            return refuse(QStringLiteral("A card folder named %1 already exists. The employee "
                                         "was not saved; choose another name or number, or move "
                                         "that folder away first.")
                              .arg(FolderName(newFolder)));
        }
        if (IoStatus s = dropCopies(found, *earlier.record); !s) {
            Release(cards, oldFolder);
            return refuse(s.message + QStringLiteral(" It holds what an earlier try of this "
                                                     "rename wrote, and maybe more. The "
                                                     "employee was not saved."));
        }
    }
    if (const auto failed = writeRecord(ours)) {
        Release(cards, oldFolder);
        return refuse(*failed);
    }

    // The employee's cards are written under their new name into the new folder first; the old
    // folder stays as it was until the record is stored, so a failure anywhere before that
    // leaves everything as it was, but for a copy that cannot be taken away again, which the
    // next try clears by the record.
    auto dropNewFolder = [&](const QString& failure) {
        QString text = failure;
        if (IoStatus s = dropCopies(newFolder, record); !s) {
            text += QStringLiteral(" ") + s.message +
                    QStringLiteral(
                        " It holds copies of this employee's cards only; the next try "
                        "clears it.");
        } else if (IoStatus r = RemoveRenameRecord(record.newFolder); !r.Done()) {
            text += QStringLiteral(
                        " The record of the rename stays (%1); the next try replaces "
                        "it.")
                        .arg(r.message);
        }
        Release(cards, oldFolder);
        return text;
    };
    const QString notMade =
        QStringLiteral("The card folder %1 cannot be made (%2). The employee was not saved.");
    FileStamp newStamp;
    if (StepMakeDir(QFile::encodeName(newFolder)) != 0) {
        const QString reason = SystemErrorText(errno);
        return refuse(dropNewFolder(notMade.arg(FolderName(newFolder), reason)));
    }
    if (const int err = FolderIdentity(DataPath, newFolder, &newStamp); err != 0) {
        // Made, but it cannot be opened: it goes again, or the next try clears it.
        return refuse(dropNewFolder(notMade.arg(FolderName(newFolder), SystemErrorText(err))));
    }
    for (const HeldCard* card : own) {
        if (IoStatus s = WriteCard(newFolder + QLatin1Char('/') + card->name,
                                   Renamed(card->original, after));
            !s) {
            return refuse(dropNewFolder(
                QStringLiteral("The time card %1 cannot be written (%2). The employee was not "
                               "saved and the cards keep the old name.")
                    .arg(card->name, s.message)));
        }
    }
    if (!storeRecord()) {
        const QString text = dropNewFolder(QString());
        if (!text.isEmpty() && why != nullptr) {
            *why = text.trimmed();  // the store told the user why it failed
        }
        return RenameResult::NotStored;
    }
    // Stored: the old folder's cards go, and what else the record names moves along. Both
    // folders are looked at again first: one swapped meanwhile (a link put in its place) is left
    // as it is, and nothing is removed from it or moved into it.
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
        tell(looked == kSwappedFolder
                 ? QStringLiteral("The card folder %1 or %2 was changed for another meanwhile, so "
                                  "the old cards were left where they are. The cards are in %2.")
                       .arg(FolderName(oldFolder), FolderName(newFolder))
                 : QStringLiteral("The card folder %1 could not be looked at again (%2), so the "
                                  "old cards were left in %3. The employee was saved and the "
                                  "cards are in %4. Save the employee again to finish the move.")
                       .arg(FolderName(lookedAt), SystemErrorText(looked), FolderName(oldFolder),
                            FolderName(newFolder)));
        return RenameResult::Stored;
    }
    // The locks go back before the old cards are taken up again, each under its lock, as they
    // are then.
    Release(cards, oldFolder);
    if (const QStringList left = FinishRename(record, after); !left.isEmpty()) {
        tell(UnfinishedText(record.oldFolder, record.newFolder, left));
    }
    tellStaying();
    return RenameResult::Stored;
}

}  // namespace pw

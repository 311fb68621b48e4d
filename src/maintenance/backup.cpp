#include "maintenance/backup.h"

#include "cards/card_file.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "maintenance/card_finder.h"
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

namespace pw {

namespace {

// Takes from the file or folder at `path` (not followed when a link) what `rights` do not allow;
// adds nothing, so what the umask took away when it was made stays away.
void KeepWithin(const QString& path, mode_t rights) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    KeepRightsWithin(fd, rights);
    ::close(fd);
}

// Makes the folder (and those above it) when missing; made now or by an earlier run, it keeps
// to the set's rights. The reason when it cannot be made.
std::optional<QString> MakeFolder(const QString& path) {
    const IoStatus made = QFileInfo(path).isDir() ? IoStatus::Ok() : MakeFolderPath(path);
    // Also a folder made whose sync then failed.
    KeepWithin(path, kSetFolderRights);
    return made ? std::nullopt : std::optional<QString>(made.message);
}

// Copies one file whole, checks the copy's size against the source's and keeps it to the set's
// rights; the reason when it failed.
std::optional<QString> CopyChecked(const QString& source, const QString& target) {
    const qint64 size = QFileInfo(source).size();
    const IoStatus copied = CopyFileContent(source, target);
    if (!copied) {
        return copied.message;
    }
    if (QFileInfo(target).size() != size) {
        return QStringLiteral("the copy of %1 is not the size of the file").arg(source);
    }
    KeepWithin(target, kSetFileRights);
    return std::nullopt;
}

QString CardRoot() {
    return DataPath + QLatin1String(kCardRoot);
}

// What a set holds of one of the two employee files, as its record says.
enum class Held {
    Unnamed,    // the set was not made of it (or says nothing: made before sets had a record)
    Whole,      // a whole copy of it is in the set
    None,       // there was no such file when the set was made
    NotCopied,  // it was there, or could not be looked up, and is not in the set
};

// The record of a set (kSetRecordFile), a few lines of text: "<employee file>: held", "none"
// or "not copied" for each of the two employee files the set was made of, and "whole: yes" or
// "whole: no" (every file the set was to hold is in it, or not yet or not all). A set that keeps
// the files a restore replaces also names each card that restore adds where there was none,
// with the digest of what it writes ("added card: <digest> <card folder>/<card>"), and each card
// folder it makes ("added folder: <card folder>"): restored in its turn, the set takes them away
// again. A set made before these lines were written has none, and takes nothing away.
struct SetRecord {
    Held employees = Held::Unnamed;
    Held past = Held::Unnamed;
    bool whole = false;
    std::map<QString, QByteArray> addedCards;  // "<card folder>/<card>" -> digest (hex)
    QStringList addedFolders;                  // sorted
    friend bool operator==(const SetRecord&, const SetRecord&) = default;
};

constexpr char kAddedCard[] = "added card";
constexpr char kAddedFolder[] = "added folder";

// The digest a set's record gives of the bytes a restore writes.
QByteArray CardDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Whether `name` may stand as a card folder of a set's record: a name the program gives, not an
// archive's.
bool IsCardFolderName(const QString& name) {
    return !NameProblemOf(name) && !name.startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive);
}

// Whether `path` may stand as a card of a set's record: "<card folder>/<card file>".
bool IsAddedCardPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() == 2 && IsCardFolderName(parts[0]) && !NameProblemOf(parts[1]) &&
           parts[1].endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive);
}

// Far beyond the longest record: a line for each card a restore adds (a few hundred bytes each)
// of years of cards of a full employee table.
constexpr qint64 kMaxSetRecord = 8 * 1024 * 1024;

constexpr std::pair<Held, const char*> kHeldWords[] = {
    {Held::Whole, "held"}, {Held::None, "none"}, {Held::NotCopied, "not copied"}};

QByteArray SetRecordText(const SetRecord& r) {
    QByteArray text;
    const auto line = [&text](const char* name, Held held) {
        for (const auto& [h, word] : kHeldWords) {
            if (h == held) {
                text += QByteArray(name) + ": " + word + "\r\n";
            }
        }
    };
    line(kEmployeeFile, r.employees);
    line(kInactiveFile, r.past);
    for (const auto& [card, digest] : r.addedCards) {
        text += QByteArray(kAddedCard) + ": " + digest + ' ' + card.toUtf8() + "\r\n";
    }
    for (const QString& folder : r.addedFolders) {
        text += QByteArray(kAddedFolder) + ": " + folder.toUtf8() + "\r\n";
    }
    text += QByteArray("whole: ") + (r.whole ? "yes" : "no") + "\r\n";
    return text;
}

// The record `text` says; nothing when it does not read as one (a line of no such form, a file
// or state of no such name, no "whole" line).
std::optional<SetRecord> ParseSetRecord(const QByteArray& text) {
    SetRecord r;
    bool wholeSaid = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) {
            return std::nullopt;
        }
        const QString key = QString::fromLatin1(line.left(colon)).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("whole")) {
            if (value != "yes" && value != "no") {
                return std::nullopt;
            }
            r.whole = value == "yes";
            wholeSaid = true;
            continue;
        }
        if (key == QLatin1String(kAddedCard)) {
            // A digest of 64 hexadecimal digits, a blank, the card.
            const QByteArray digest = value.left(64);
            const QString card = QString::fromUtf8(value.mid(65));
            const bool hex =
                digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                });
            if (!hex || value.size() <= 65 || value[64] != ' ' || !IsAddedCardPath(card) ||
                r.addedCards.count(card) != 0) {
                return std::nullopt;
            }
            r.addedCards[card] = digest;
            continue;
        }
        if (key == QLatin1String(kAddedFolder)) {
            const QString folder = QString::fromUtf8(value);
            if (!IsCardFolderName(folder) || r.addedFolders.contains(folder)) {
                return std::nullopt;
            }
            r.addedFolders << folder;
            continue;
        }
        Held* which =
            key.compare(QLatin1String(kEmployeeFile), Qt::CaseInsensitive) == 0   ? &r.employees
            : key.compare(QLatin1String(kInactiveFile), Qt::CaseInsensitive) == 0 ? &r.past
                                                                                  : nullptr;
        const auto word = std::find_if(std::begin(kHeldWords), std::end(kHeldWords),
                                       [&value](const auto& w) { return value == w.second; });
        if (which == nullptr || word == std::end(kHeldWords)) {
            return std::nullopt;
        }
        *which = word->first;
    }
    if (!wholeSaid) {
        return std::nullopt;
    }
    r.addedFolders.sort();
    return r;
}

// The record of the set folder `set`, read with care: nothing when the set has none (made
// before sets had a record), `problem` saying why when it is there but cannot be read or does
// not read as a record.
struct RecordRead {
    std::optional<SetRecord> record;
    QString problem;
};
RecordRead ReadSetRecord(const QString& set) {
    RecordRead read;
    const QString wanted = set + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    const FoundFile found = LookUpFile(wanted);
    if (found.Missing()) {
        return read;
    }
    QString why;
    std::optional<QByteArray> text;
    if (found.Failed()) {
        why = LookUpReason(wanted, found.error);
    } else {
        text = ReadDeviceFile(found.path, kMaxSetRecord, &why);
    }
    if (text) {
        read.record = ParseSetRecord(*text);
        why = QStringLiteral("it does not read as one");
    }
    if (!read.record) {
        read.problem = QStringLiteral("its record %1 cannot be read (%2)")
                           .arg(QLatin1String(kSetRecordFile), why);
    }
    return read;
}

// Writes the record of the set folder `set`, kept to the set's rights; the reason when it
// could not be written.
std::optional<QString> WriteSetRecord(const QString& set, const SetRecord& r) {
    const QString path = set + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    if (const IoStatus written = ReplaceFileContent(path, SetRecordText(r)); !written) {
        return written.message;
    }
    KeepWithin(path, kSetFileRights);
    return std::nullopt;
}

// One of the two employee files of the data folder as a backup finds it: its path when it is
// there; none when it is not; failed, with the reason, when it could not be looked up (it may be
// there).
struct EmployeeFileNow {
    const char* name;
    FoundFile found;
};
std::array<EmployeeFileNow, 2> EmployeeFilesNow() {
    return {EmployeeFileNow{kEmployeeFile, LookUpFile(DataPath + QLatin1String(kEmployeeFile))},
            EmployeeFileNow{kInactiveFile, LookUpFile(DataPath + QLatin1String(kInactiveFile))}};
}

bool WantsCards(DataChoice c) {
    return c == DataChoice::Cards || c == DataChoice::All;
}
bool WantsEmployees(DataChoice c) {
    return c == DataChoice::Employees || c == DataChoice::All;
}

QStringList SetNamesByCase(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// The card files of `folder` (below `root`, whose folders are opened never through a link), in
// name order ignoring case. `error` gets why the folder cannot be read: 0 when it was read or
// is not there.
QStringList CardFilesIn(const QString& folder, const QString& root, int* error) {
    const FolderRead read = ReadFolder(root, folder, FolderEntries::Files);
    if (error != nullptr) {
        *error = read.Unreadable() ? read.error : 0;
    }
    QStringList out;
    for (const QString& name : SetNamesByCase(read.names)) {
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            out << name;
        }
    }
    return out;
}

QStringList FoldersIn(const QString& folder, const QString& root, int* error) {
    const FolderRead read = ReadFolder(root, folder, FolderEntries::Folders);
    if (error != nullptr) {
        *error = read.Unreadable() ? read.error : 0;
    }
    return SetNamesByCase(read.names);
}

// Which of the two employee files a set's file name stands for, as the path to write it to
// (PathForWriting); nothing for any other.
std::optional<FoundFile> EmployeeFileFor(const QString& setFileName) {
    for (const char* name : {kEmployeeFile, kInactiveFile}) {
        if (setFileName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return PathForWriting(DataPath + QLatin1String(name));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> ReadDeviceFile(const QString& path, qint64 maxBytes, QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // Not followed when a link, not waited on when a FIFO.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return fail(SystemErrorText(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a plain file"));
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return fail(QStringLiteral("too large"));
    }
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    std::size_t got = 0;
    const int err = ReadUpTo(fd, bytes.data(), static_cast<std::size_t>(bytes.size()), got);
    ::close(fd);
    if (err != 0) {
        return fail(SystemErrorText(err));
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

std::optional<QByteArray> ReadDeviceCard(const QString& path, const QString& name,
                                         QString& refusal) {
    QString why;
    auto bytes = ReadDeviceFile(path, kMaxDeviceFile, &why);
    if (!bytes) {
        refusal = name + QStringLiteral(" (cannot be read: %1)").arg(why);
        return std::nullopt;
    }
    if (const IoStatus checked = CheckCardBytes(name, *bytes); !checked) {
        refusal = checked.message;
        return std::nullopt;
    }
    return bytes;
}

QString DataChoiceCaption(DataChoice choice) {
    switch (choice) {
        case DataChoice::Cards:
            return QStringLiteral(" Time Card Data");
        case DataChoice::Employees:
            return QStringLiteral(" Employee Information Data");
        case DataChoice::All:
            break;
    }
    return QStringLiteral(" All Data Files");
}

QString BackupSetName(const QDateTime& now) {
    const QTime t = now.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return FormatDate(now.date(), DateFmtDash) + QStringLiteral("  ") +
           QStringLiteral("%1.%2.%3 ")
               .arg(hour12, 2, 10, QLatin1Char('0'))
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0')) +
           (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString BackupRootOf(const QString& device) {
    QString d = device;
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return d + QLatin1Char('/') + QLatin1String(kBackupRoot);
}

BackupOutcome MakeBackup(const QString& device, DataChoice choice, const QDateTime& now) {
    BackupOutcome out;
    out.root = BackupRootOf(device);
    out.setName = BackupSetName(now);
    const QString set = out.root + QLatin1Char('/') + out.setName;
    if (device.isEmpty() || !QFileInfo(device).isDir()) {
        out.error = QStringLiteral("The selected storage place %1 is not available.").arg(device);
        return out;
    }
    // A set made within the same second as this one keeps what its record says of the employee
    // files when this backup does not take them.
    const bool earlierSet = QFileInfo(set).isDir();
    if (auto why = MakeFolder(out.root); why || (why = MakeFolder(set))) {
        out.error = QStringLiteral("The folder %1 cannot be made. %2").arg(set, *why);
        return out;
    }
    SetRecord record;
    if (earlierSet && !WantsEmployees(choice)) {
        if (const RecordRead earlier = ReadSetRecord(set); earlier.record) {
            record = *earlier.record;
        }
        record.whole = false;
    }
    const bool carriedWhole = record.employees != Held::NotCopied && record.past != Held::NotCopied;
    // Until the set is made, its record says so: a set left by a backup that stopped is not
    // taken for a whole one.
    if (WantsEmployees(choice)) {
        record.employees = Held::NotCopied;
        record.past = Held::NotCopied;
    }
    record.whole = false;
    if (const auto why = WriteSetRecord(set, record)) {
        out.error = QStringLiteral("The record of the set %1 cannot be written. %2").arg(set, *why);
        return out;
    }
    // Each file not copied is named with the reason.
    const auto copy = [&out](const QString& source, const QString& target, const QString& name) {
        if (const auto why = CopyChecked(source, target)) {
            out.failed << name + QStringLiteral(" (") + *why + QLatin1Char(')');
        } else {
            ++out.copied;
        }
    };
    if (WantsCards(choice)) {
        // A card folder that cannot be read (a link or a file in its place among them, the card
        // root's own place included) is a part of the backup missing, never an employee without
        // cards. Only a card root that is not there holds no cards.
        int error = 0;
        const QStringList folders = FoldersIn(CardRoot(), DataPath, &error);
        if (error != 0) {
            out.failed << QLatin1String(kCardRoot) +
                              QStringLiteral(" (the folder cannot be read: ") +
                              SystemErrorText(error) + QLatin1Char(')');
        }
        for (const QString& folder : folders) {
            const QString from = CardRoot() + QLatin1Char('/') + folder;
            const QString to = set + QLatin1Char('/') + folder;
            const QStringList cards = CardFilesIn(from, DataPath, &error);
            if (error != 0) {
                out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                  QStringLiteral(" (the folder cannot be read: ") +
                                  SystemErrorText(error) + QLatin1Char(')');
                continue;
            }
            if (const auto why = MakeFolder(to)) {
                if (cards.isEmpty()) {
                    out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                      QStringLiteral(" (") + *why + QLatin1Char(')');
                }
                for (const QString& card : cards) {
                    out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                      QLatin1Char('/') + card + QStringLiteral(" (") + *why +
                                      QLatin1Char(')');
                }
                continue;
            }
            for (const QString& card : cards) {
                copy(
                    from + QLatin1Char('/') + card, to + QLatin1Char('/') + card,
                    QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') + card);
            }
        }
    }
    if (WantsEmployees(choice)) {
        for (const EmployeeFileNow& file : EmployeeFilesNow()) {
            const QString name = QLatin1String(file.name);
            Held& held = file.name == kEmployeeFile ? record.employees : record.past;
            if (file.found.Missing()) {
                held = Held::None;
            } else if (file.found.Failed()) {
                out.failed << name + QStringLiteral(" (the file cannot be looked up: ") +
                                  LookUpReason(DataPath + name, file.found.error) +
                                  QLatin1Char(')');
            } else {
                const QString spelled = QFileInfo(file.found.path).fileName();
                const int failedBefore = static_cast<int>(out.failed.size());
                copy(file.found.path, set + QLatin1Char('/') + spelled, spelled);
                held = out.failed.size() == failedBefore ? Held::Whole : Held::NotCopied;
            }
        }
    }
    record.whole = carriedWhole && out.failed.isEmpty();
    if (const auto why = WriteSetRecord(set, record)) {
        out.failed << QLatin1String(kSetRecordFile) + QStringLiteral(" (") + *why +
                          QLatin1Char(')');
    }
    return out;
}

Report BackupReport(const BackupOutcome& o, DataChoice choice) {
    if (!o.error.isEmpty()) {
        return {QStringLiteral("Error Saving Backup"), o.error, kMsgBackupFailed};
    }
    if (!o.failed.isEmpty()) {
        QString body = QStringLiteral(
                           "The backup is not complete: %1 of %2 files could not be "
                           "copied.")
                           .arg(o.failed.size())
                           .arg(o.failed.size() + o.copied) +
                       NL2.Raw();
        const int shown = std::min<int>(static_cast<int>(o.failed.size()), 12);
        for (int i = 0; i < shown; ++i) {
            body += o.failed[i] + NL.Raw();
        }
        if (shown < o.failed.size()) {
            body += QStringLiteral("... and %1 more").arg(o.failed.size() - shown) + NL.Raw();
        }
        body += NL.Raw() + QStringLiteral("The incomplete backup is in  ") + o.root +
                QLatin1Char('/') + o.setName;
        return {QStringLiteral("Error Saving Backup"), body, kMsgBackupFailed};
    }
    return {QStringLiteral("Data Backup was Successful"),
            QStringLiteral("A backup of ") + DataChoiceCaption(choice) +
                QStringLiteral(" was successful.") + NL2.Raw() +
                QStringLiteral("The backup is located at  ") + o.root + NL2.Raw() +
                QStringLiteral("The file name for the backup is  ") + o.setName.toUpper() +
                QStringLiteral("    "),
            kMsgBackupDone};
}

QStringList ListBackupSets(const QString& device) {
    return QDir(BackupRootOf(device))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

namespace {

// The selected set's path: a plain name directly in the backup root. Nothing when none is
// chosen.
std::optional<QString> SetPath(const QString& device, const QString& setName) {
    if (device.isEmpty()) {
        return std::nullopt;
    }
    return PathInFolder(BackupRootOf(device), setName);
}

// The selected set's folder: a folder, not a link to one.
std::optional<QString> SetFolder(const QString& device, const QString& setName) {
    const auto path = SetPath(device, setName);
    if (!path) {
        return std::nullopt;
    }
    // A link in the set's place is not a set: reading it would restore another folder's files,
    // and deleting it would empty that folder.
    const int fd = OpenFolderBelow(BackupRootOf(device), *path);
    if (fd < 0) {
        return std::nullopt;
    }
    ::close(fd);
    return path;
}

// What the selected set's folder holds, read as a folder of the backup root (a link in its place
// is refused, never followed).
struct SetEntries {
    QString folder;       // empty: no set of that name (none chosen, not there, a plain file)
    QString unreadable;   // the set is there but cannot be read: which set, and why
    QStringList files;    // by name, letter case counting
    QStringList folders;  // by name ignoring case
    // What the set's record says; nothing for a set made before sets had a record, or when
    // `recordProblem` says why it cannot be read.
    std::optional<SetRecord> record;
    QString recordProblem;
    bool Found() const { return !folder.isEmpty() && unreadable.isEmpty(); }
};

SetEntries ReadSet(const QString& device, const QString& setName) {
    SetEntries set;
    const auto path = SetPath(device, setName);
    if (!path) {
        return set;
    }
    const QString root = BackupRootOf(device);
    const FolderRead files = ReadFolder(root, *path, FolderEntries::Files);
    const FolderRead folders =
        files.Listed() ? ReadFolder(root, *path, FolderEntries::Folders) : files;
    if (folders.error == ENOENT || folders.error == ENOTDIR) {
        return set;
    }
    set.folder = *path;
    if (!folders.Listed()) {
        set.unreadable =
            QStringLiteral("The backup set  %1  in %2 cannot be read: %3.")
                .arg(setName, QDir::toNativeSeparators(root), SystemErrorText(folders.error));
        return set;
    }
    set.files = files.names;
    set.folders = SetNamesByCase(folders.names);
    RecordRead record = ReadSetRecord(*path);
    set.record = record.record;
    set.recordProblem = std::move(record.problem);
    return set;
}

}  // namespace

SetContent AnalyseSet(const QString& device, const QString& setName) {
    SetContent c;
    const SetEntries set = ReadSet(device, setName);
    c.unreadable = set.unreadable;
    for (const QString& name : set.files) {
        c.employees = c.employees || EmployeeFileFor(name).has_value();
    }
    for (const QString& folder : set.folders) {
        c.cards = c.cards || (!NameProblemOf(folder) &&
                              !folder.startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive));
    }
    return c;
}

namespace {

// A folder of the backup root for the files a restore replaces, under a name no set has yet, so
// that a restore run again (the same second included) never writes over what an earlier run
// kept. Nothing when none can be made, with `why` saying why.
std::optional<QString> NewSavedSet(const QString& device, const QString& base, QString* why) {
    const QString root = BackupRootOf(device);
    for (int k = 1; k < 1000; ++k) {
        const QString name = k == 1 ? base : base + QStringLiteral(" %1").arg(k);
        const QString path = root + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) {
            continue;
        }
        // Made here, or taken meanwhile by another restore: then the next name.
        if (StepMakeDir(QFile::encodeName(path)) == 0) {
            KeepWithin(path, kSetFolderRights);
            if (const int err = SyncFolder(root); err != 0) {
                *why = SystemErrorText(err);
                // Empty and never named to anyone: it goes again.
                StepRemoveDir(QFile::encodeName(path));
                return std::nullopt;
            }
            return name;
        }
        if (errno != EEXIST) {
            *why = SystemErrorText(errno);
            return std::nullopt;
        }
    }
    *why = QStringLiteral("every name for it is taken");
    return std::nullopt;
}

// One file a restore puts in place: the bytes read from the set (checked by the program's own
// readers), the target in the data folder, the name for the reports.
struct Copy {
    QByteArray bytes;
    QString target;
    QString name;
    bool card = false;
    // The set holds no such file (no past-employee file at the backup): the file goes.
    bool absent = false;
    // The file holds the set's content already: nothing to write, nothing to keep.
    bool inPlace = false;
    // A card that goes: its card folder, made by the restore that added the card, goes too when
    // nothing is left in it.
    bool folderAdded = false;
};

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
        for (const QString& card : cards) {
            const QString name =
                QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') + card;
            if (NameProblemOf(card)) {
                out.notRestored << name + QStringLiteral(" (damaged card file)");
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
            plan.push_back({*bytes, target.path, name, true});
        }
    }
}

// The cards that the restore this set was made before added where there were none, as the set's
// record names them: each goes only as it is still the card that restore wrote (its digest), so
// that a card punched since, or put there by anyone else, stays and is named. A set whose record
// names no added cards (made before records named them) takes none away.
void PlanAddedCards(const SetEntries& set, std::vector<Copy>& plan, RestoreOutcome& out) {
    if (!set.record) {
        return;
    }
    for (const auto& [card, digest] : set.record->addedCards) {
        const QString name = QLatin1String(kCardRoot) + QLatin1Char('/') + card;
        const QString folder = card.section(QLatin1Char('/'), 0, 0);
        const QString file = card.section(QLatin1Char('/'), 1);
        // A set that holds the card itself says the restore replaced it: its record and its files
        // disagree, and the card stays.
        const bool held = std::any_of(set.folders.begin(), set.folders.end(),
                                      [&](const QString& f) {
                                          return f.compare(folder, Qt::CaseInsensitive) == 0;
                                      }) &&
                          QFileInfo::exists(set.folder + QLatin1Char('/') + card);
        if (held) {
            out.notRestored << name + QStringLiteral(
                                          " (not removed: the set's record says the restore "
                                          "added it, but the set holds it)");
            continue;
        }
        const QString wanted = CardRoot() + QLatin1Char('/') + card;
        const FoundFile found = LookUpFile(wanted);
        if (found.Missing()) {
            continue;  // gone since, or never added
        }
        QString why;
        std::optional<QByteArray> bytes;
        if (found.Failed()) {
            why = LookUpReason(wanted, found.error);
        } else {
            bytes = ReadDeviceFile(found.path, kMaxDeviceFile, &why);
        }
        if (!bytes) {
            out.notRestored << name + QStringLiteral(" (not removed: it cannot be read: ") + why +
                                   QLatin1Char(')');
            continue;
        }
        if (CardDigest(*bytes) != digest) {
            out.notRestored << name + QStringLiteral(
                                          " (not removed: it changed since the restore added "
                                          "it)");
            continue;
        }
        Copy gone;
        gone.bytes = std::move(*bytes);
        gone.target = found.path;
        gone.name = QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') +
                    QFileInfo(found.path).fileName();
        gone.card = true;
        gone.absent = true;
        gone.folderAdded = set.record->addedFolders.contains(folder);
        plan.push_back(std::move(gone));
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
        int unreadable = 0;
        const QStringList others =
            c.absent ? QStringList() : CardFilesIn(target.path(), DataPath, &unreadable);
        if (unreadable != 0) {
            out.notRestored << c.name + QStringLiteral(" (its card folder cannot be read: ") +
                                   SystemErrorText(unreadable) + QLatin1Char(')');
            continue;
        }
        bool overlaps = false;
        for (const QString& other : others) {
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
            const LockHandle h = LockFileExclusiveAt(CardLockPath(c.target), &why, &busy);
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

// A file a restore replaces: what it holds now, and its path in the set that keeps it.
struct Replaced {
    bool card = false;
    QString inSet;
    QByteArray bytes;
};

// The bytes of every file of the set `folder` of the backup root, by its path in the set (a card
// as its folder, "/" and its name), its record apart; nothing when any part of it cannot be
// read.
std::optional<std::map<QString, QByteArray>> FilesOfSet(const QString& root,
                                                        const QString& folder) {
    std::map<QString, QByteArray> files;
    const auto take = [&](const QString& below) {
        const QString path = below.isEmpty() ? folder : folder + QLatin1Char('/') + below;
        const FolderRead read = ReadFolder(root, path, FolderEntries::Files);
        if (!read.Listed()) {
            return false;
        }
        for (const QString& name : read.names) {
            if (below.isEmpty() && name == QLatin1String(kSetRecordFile)) {
                continue;  // what the set says of itself, not a file it keeps
            }
            const QString inSet = below.isEmpty() ? name : below + QLatin1Char('/') + name;
            auto bytes = ReadDeviceFile(folder + QLatin1Char('/') + inSet, kMaxDeviceFile, nullptr);
            if (!bytes) {
                return false;
            }
            files[inSet] = std::move(*bytes);
        }
        return true;
    };
    const FolderRead folders = ReadFolder(root, folder, FolderEntries::Folders);
    if (!folders.Listed() || !take(QString())) {
        return std::nullopt;
    }
    for (const QString& name : folders.names) {
        if (!take(name)) {
            return std::nullopt;
        }
    }
    return files;
}

// The "before restore" set an earlier run of this restore left, which the files are kept in
// rather than in a second one: a set that holds each of them as it is now (the earlier run kept
// them and then failed to put some of the set's files in place), or one that holds nothing but
// some of them as they are now (it failed while it kept them, and what it had kept could not be
// taken away), at least one. Nothing when there is none.
std::optional<QString> EarlierKeep(const QString& device, const std::vector<Replaced>& files) {
    const QString root = BackupRootOf(device);
    std::map<QString, QByteArray> wanted;
    for (const Replaced& r : files) {
        wanted[r.inSet] = r.bytes;
    }
    const QStringList sets = ListBackupSets(device).filter(QStringLiteral(" before restore"));
    for (auto set = sets.rbegin(); set != sets.rend(); ++set) {
        const QString path = root + QLatin1Char('/') + *set;
        const auto held = FilesOfSet(root, path);
        if (!held) {
            continue;
        }
        // A set whose record is there but cannot be read says nothing sure of what it holds or
        // of the cards its restore added: it is left as it is, and the files go into a new set.
        if (!ReadSetRecord(path).problem.isEmpty()) {
            continue;
        }
        const bool holdsAll = std::all_of(wanted.begin(), wanted.end(), [&held](const auto& w) {
            const auto found = held->find(w.first);
            return found != held->end() && found->second == w.second;
        });
        // A set that holds nothing of them (its record alone, left by a run that stopped
        // before it kept a file) is not this restore's.
        const bool holdsOnlyThese =
            !held->empty() && std::all_of(held->begin(), held->end(), [&wanted](const auto& h) {
                const auto found = wanted.find(h.first);
                return found != wanted.end() && found->second == h.second;
            });
        if (holdsAll || holdsOnlyThese) {
            return *set;
        }
    }
    return std::nullopt;
}

// Keeps the files about to be replaced in a set of their own, named in `out.savedSet`. A file
// that holds the set's content already is not replaced (marked in place) and needs no keeping; a
// set an earlier run of this restore left takes the files rather than a second one. False, with
// `out.error` saying where they could not be kept, when not all of them were.
bool KeepFilesReplaced(const QString& device, const QDateTime& now, std::vector<Copy>& go,
                       RestoreOutcome& out) {
    const auto refuse = [&out](const QString& where, const QString& why) {
        out.error = QStringLiteral(
                        "The files the restore would replace could not be kept "
                        "in  %1 (%2). Nothing was restored.")
                        .arg(where, why);
        return false;
    };
    std::vector<Replaced> replacing;
    // The cards the restore adds where there were none, and the card folders it makes for them:
    // the set names them, so that restored in its turn it takes them away again.
    SetRecord record;
    for (Copy& c : go) {
        // A file that cannot be looked up or read may be there: it could not be kept.
        const FoundFile found = LookUpFile(c.target);
        if (found.Missing()) {
            c.inPlace = c.absent;
            const QFileInfo card(c.target);
            const QString folder = card.dir().dirName();
            const QString added = folder + QLatin1Char('/') + card.fileName();
            if (c.card && !c.absent && IsAddedCardPath(added)) {
                record.addedCards[added] = CardDigest(c.bytes);
                // A folder that could not be looked up may be there: it is not named as made.
                if (LookUpFile(card.path()).Missing() && !record.addedFolders.contains(folder)) {
                    record.addedFolders << folder;
                }
            }
            continue;
        }
        QString why;
        std::optional<QByteArray> bytes;
        if (found.Failed()) {
            why = LookUpReason(c.target, found.error);
        } else {
            bytes = ReadDeviceFile(found.path, kMaxDeviceFile, &why);
        }
        if (!bytes) {
            return refuse(BackupRootOf(device), c.name + QStringLiteral(" cannot be read: ") + why);
        }
        if (!c.absent && *bytes == c.bytes) {
            c.inPlace = true;
            continue;
        }
        const QString name = QFileInfo(found.path).fileName();
        replacing.push_back(
            {c.card,
             c.card ? QFileInfo(found.path).dir().dirName() + QLatin1Char('/') + name : name,
             std::move(*bytes)});
    }
    if (replacing.empty()) {
        return true;
    }
    record.addedFolders.sort();
    // When the employee files change, the set keeps both as they are now, the one the restore
    // leaves as it is too, and says which of them is not there: restored, it puts back exactly
    // the two files of before, or no file where there was none.
    record.whole = true;
    if (std::any_of(replacing.begin(), replacing.end(),
                    [](const Replaced& r) { return !r.card; })) {
        for (const EmployeeFileNow& file : EmployeeFilesNow()) {
            const QString name = QLatin1String(file.name);
            Held& held = file.name == kEmployeeFile ? record.employees : record.past;
            if (file.found.Missing()) {
                held = Held::None;
                continue;
            }
            held = Held::Whole;
            const QString spelled = QFileInfo(file.found.path).fileName();
            if (std::any_of(replacing.begin(), replacing.end(), [&spelled](const Replaced& r) {
                    return !r.card && r.inSet == spelled;
                })) {
                continue;
            }
            QString why;
            std::optional<QByteArray> bytes;
            if (file.found.Failed()) {
                why = LookUpReason(DataPath + name, file.found.error);
            } else {
                bytes = ReadDeviceFile(file.found.path, kMaxDeviceFile, &why);
            }
            if (!bytes) {
                return refuse(BackupRootOf(device),
                              name + QStringLiteral(" cannot be read: ") + why);
            }
            replacing.push_back({false, spelled, std::move(*bytes)});
        }
    }
    QString why;
    const QString base = BackupSetName(now) + QStringLiteral(" before restore");
    const std::optional<QString> earlier = EarlierKeep(device, replacing);
    const auto saved = earlier ? earlier : NewSavedSet(device, base, &why);
    const QString keep = BackupRootOf(device) + QLatin1Char('/') + saved.value_or(base);
    bool kept = saved.has_value();
    QStringList madeFiles;    // what this run wrote into the set, so that a failure takes it away
    QStringList madeFolders;  // and the folders it made there, deepest first
    // The set's record, unless an earlier run of this restore left it saying all this: until
    // every file is kept it says the set is not whole, and each employee file not copied yet.
    // What an earlier run kept of the employee files (put in place since, they are not replaced
    // now) stays said, and so do the cards it added.
    const QString recordPath = keep + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    bool writeRecord = true;
    // The record the earlier set had, as its bytes: a failure puts it back.
    std::optional<QByteArray> earlierRecord;
    if (earlier) {
        const std::optional<SetRecord> was = ReadSetRecord(keep).record;
        if (!LookUpFile(recordPath).Missing()) {
            earlierRecord = ReadDeviceFile(recordPath, kMaxSetRecord, nullptr);
        }
        if (was) {
            if (record.employees == Held::Unnamed && record.past == Held::Unnamed) {
                record.employees = was->employees;
                record.past = was->past;
            }
            for (const auto& [card, digest] : was->addedCards) {
                record.addedCards.emplace(card, digest);
            }
            for (const QString& folder : was->addedFolders) {
                if (!record.addedFolders.contains(folder)) {
                    record.addedFolders << folder;
                }
            }
            record.addedFolders.sort();
        }
        // An employee file an earlier run did not get into the set is not there still.
        record.whole = record.employees != Held::NotCopied && record.past != Held::NotCopied;
        writeRecord = was != record;
    }
    if (kept && writeRecord) {
        SetRecord underWay = record;
        underWay.whole = false;
        for (Held* held : {&underWay.employees, &underWay.past}) {
            *held = *held == Held::Whole ? Held::NotCopied : *held;
        }
        if (!earlierRecord) {
            madeFiles << recordPath;
        }
        if (const auto notWritten = WriteSetRecord(keep, underWay)) {
            why = *notWritten;
            kept = false;
        }
    }
    for (const Replaced& r : replacing) {
        if (!kept) {
            break;
        }
        const QString inSet = keep + QLatin1Char('/') + r.inSet;
        if (earlier) {
            // What the earlier run kept is there as it is now (EarlierKeep compared it).
            const FoundFile there = LookUpFile(inSet);
            if (there.Found()) {
                continue;
            }
            if (there.Failed()) {
                why = LookUpReason(inSet, there.error);
                kept = false;
                break;
            }
        }
        if (r.card) {
            const QString folder = QFileInfo(inSet).path();
            if (!madeFolders.contains(folder) && !QFileInfo(folder).isDir()) {
                // Taken away on a failure, also when it was made and only its sync failed.
                madeFolders.prepend(folder);
                if (const IoStatus made = MakeFolderPath(folder); !made) {
                    why = made.message;
                    kept = false;
                    break;
                }
                KeepWithin(folder, kSetFolderRights);
            }
        }
        madeFiles << inSet;
        // The bytes compared above, so that what is kept is what the restore replaces.
        if (const IoStatus written = ReplaceFileContent(inSet, r.bytes); !written) {
            why = written.message;
            kept = false;
        } else {
            KeepWithin(inSet, kSetFileRights);
        }
    }
    if (kept && writeRecord) {
        if (const auto notWritten = WriteSetRecord(keep, record)) {
            why = *notWritten;
            kept = false;
        }
    }
    if (!kept) {
        refuse(keep, why);
        if (saved) {
            // A set that does not hold every file it should is no set: what this run put there
            // goes again, so that the next try makes one whole set and no second one.
            if (!earlier) {
                madeFolders << keep;
            }
            QStringList left;
            for (const QString& file : madeFiles) {
                if (const IoStatus removed = RemoveFile(file);
                    !removed && !LookUpFile(file).Missing()) {
                    left << removed.message;
                }
            }
            for (const QString& folder : madeFolders) {
                const int err = StepRemoveDir(QFile::encodeName(folder)) != 0 ? errno : 0;
                if (err != 0 && err != ENOENT) {
                    left << QStringLiteral("Could not remove the folder %1 (%2).")
                                .arg(QDir::toNativeSeparators(folder), SystemErrorText(err));
                }
            }
            // The earlier set gets its own record back: it says what the set held before this
            // run. Where that cannot be written, the record of this run stays, which says the
            // set is not whole.
            if (earlierRecord && writeRecord) {
                if (const IoStatus back = ReplaceFileContent(recordPath, *earlierRecord); !back) {
                    left << QStringLiteral(
                                "Its record could not be put back as it was (%1): it "
                                "says the set is not whole.")
                                .arg(back.message);
                }
            }
            if (!left.isEmpty()) {
                out.error += QStringLiteral(
                                 " What was kept so far stays in that folder, which "
                                 "does not hold every file: ") +
                             left.join(QLatin1Char(' '));
            }
        }
        return false;
    }
    out.savedSet = *saved;
    return true;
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
            if (const IoStatus removed = RemoveFile(c.target); !removed) {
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
        if (const IoStatus written = ReplaceFileContent(c.target, c.bytes); !written) {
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

RestoreOutcome RestoreSet(const QString& device, const QString& setName, DataChoice choice,
                          const QDateTime& now) {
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

bool DeleteBackupSet(const QString& device, const QString& setName) {
    const auto set = SetFolder(device, setName);
    if (!set) {
        return false;
    }
    return QDir(*set).removeRecursively();
}

}  // namespace pw

namespace pw {

std::optional<QString> BackupExportNameProblem(const QString& name) {
    if (const auto problem = CheckExportName(name, QStringLiteral(".csv"))) {
        return problem->reason;
    }
    return std::nullopt;
}

std::optional<QString> ExportPathFor(const QString& device, const QString& name) {
    if (BackupExportNameProblem(name)) {
        return std::nullopt;
    }
    QString d = device;
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return PathInFolder(d + QLatin1Char('/') + QLatin1String(kExportFolder),
                        name + QStringLiteral(".csv"));
}

}  // namespace pw

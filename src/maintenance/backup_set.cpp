/*
 * Gives the backup and restore code its shared steps: making and copying into a set, writing and
 * parsing its record, and listing what it holds. ReadSet ties the reading side together, from the
 * set's name to its path, its files and folders, and then its record. MakeFolder, CopyChecked and
 * WriteSetRecord return the reason of a failure, so nothing means success; in SetPath and
 * EmployeeFileFor nothing means there is no such path. The paths of the program's own data are
 * built on the shared DataPath.
 */
#include "maintenance/backup_set.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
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
#include <cerrno>

namespace pw::backups {

namespace {

// These words are stored in the records of sets and compared exactly. If one changes,
// ParseSetRecord refuses whole any record that holds the earlier word.
constexpr char kAddedCard[] = "added card";
constexpr char kAddedFolder[] = "added folder";

// Whether `name` may stand as a card folder of a set's record: a name the program gives, not an
// archive's.
bool IsCardFolderName(const QString& name) {
    return !NameProblemOf(name) && !name.startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive);
}

// Read in both directions, by SetRecordText and ParseSetRecord. A Held value without a row here
// would be left out of the record with no error.
constexpr std::pair<Held, const char*> kHeldWords[] = {
    {Held::Whole, "held"}, {Held::None, "none"}, {Held::NotCopied, "not copied"}};

// Writes what ParseSetRecord reads, so the two change together. The "whole" line goes last: a text
// cut off before it does not parse, and a half-written record is not taken for a good one.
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
        // Splitting at the line feed leaves the carriage return on each line and an empty piece
        // after the last one; trimming removes the first and the test below skips the second.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        // Only the first colon divides the line; later ones stay in the value.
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
                    // Lower case only, which is how CardDigest writes its digits.
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                });
            // The digest fills places 0 to 63, the blank is at 64 and the name starts at 65, so a
            // value must be longer than 65. The length is tested before value[64] is read. A card
            // named twice voids the record, since two digests could then disagree.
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
        // The file name matches in any case, the state word only as written in kHeldWords.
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
    // Sorted, so the order does not depend on that of the lines.
    r.addedFolders.sort();
    return r;
}

}  // namespace

// Works on files and folders alike. The flags keep it from following a link at the end of the path
// or waiting on a FIFO. A path that cannot be opened keeps its rights and the caller is not told.
void KeepWithin(const QString& path, mode_t rights) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    KeepRightsWithin(fd, rights);
    ::close(fd);
}

// A folder already there counts as made, and its rights are narrowed all the same.
std::optional<QString> MakeFolder(const QString& path) {
    const IoStatus made = QFileInfo(path).isDir() ? IoStatus::Ok() : MakeFolderPath(path);
    // Also a folder made whose sync then failed.
    KeepWithin(path, kSetFolderRights);
    return made ? std::nullopt : std::optional<QString>(made.message);
}

std::optional<QString> CopyChecked(const QString& source, const QString& target) {
    // Taken before the copy, so a source that changes size meanwhile is noticed: 1200 bytes here
    // and 1180 in the target is a failure. Only sizes are compared, not content.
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

// SHA-256 gives 32 bytes, hence the 64 digits ParseSetRecord asks for.
QByteArray CardDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Exactly a folder and a card: "Team/one.crd" has two parts, while "Team/sub/one.crd" has three
// and is refused. Restore takes away cards that a record names, so the form is kept strict.
bool IsAddedCardPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() == 2 && IsCardFolderName(parts[0]) && !NameProblemOf(parts[1]) &&
           CardRoom::IsCardName(parts[1]);
}

// Three results: neither record nor problem when the set has none, a record, or a problem. A
// failed look-up is a problem, not a missing record, because a restore treats a set without a
// record by rules of its own.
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
        // Set before the parse is judged; it is used only if no record came out.
        why = QStringLiteral("it does not read as one");
    }
    if (!read.record) {
        read.problem = QStringLiteral("its record %1 cannot be read (%2)")
                           .arg(QLatin1String(kSetRecordFile), why);
    }
    return read;
}

std::optional<QString> WriteSetRecord(const QString& set, const SetRecord& r) {
    const QString path = set + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    if (const IoStatus written = ReplaceFileContent(path, SetRecordText(r)); !written) {
        return written.message;
    }
    KeepWithin(path, kSetFileRights);
    return std::nullopt;
}

// DataPath must end in a slash, as none is added. A missing file or failed look-up is handed on in
// the entry for the caller to judge.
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

// Names that differ only in case compare equal, and their order among themselves is not fixed.
QStringList SetNamesByCase(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// An empty list with a nonzero `error` is a folder that could not be read, not an empty one. A
// caller that passes null cannot tell them apart.
QStringList CardFilesIn(const QString& folder, const QString& root, int* error) {
    const FolderRead read = ReadFolder(root, folder, FolderEntries::Files);
    if (error != nullptr) {
        *error = read.Unreadable() ? read.error : 0;
    }
    QStringList out;
    for (const QString& name : SetNamesByCase(read.names)) {
        if (CardRoom::IsCardName(name)) {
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

// The target is built from the program's own spelling, not from the name on the device. Any other
// file name gives nothing, so it gets no place in the data folder.
std::optional<FoundFile> EmployeeFileFor(const QString& setFileName) {
    for (const char* name : {kEmployeeFile, kInactiveFile}) {
        if (setFileName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return PathForWriting(DataPath + QLatin1String(name));
        }
    }
    return std::nullopt;
}

std::optional<QString> SetPath(const QString& device, const QString& setName) {
    // With an empty device the backup root would be "/Pwl Backup", at the top of the file system.
    if (device.isEmpty()) {
        return std::nullopt;
    }
    return PathInFolder(BackupRootOf(device), setName);
}

// An empty `folder` means there is no such set; a `folder` with `unreadable` means it is there but
// could not be listed.
SetEntries ReadSet(const QString& device, const QString& setName) {
    SetEntries set;
    const auto path = SetPath(device, setName);
    if (!path) {
        return set;
    }
    const QString root = BackupRootOf(device);
    const FolderRead files = ReadFolder(root, *path, FolderEntries::Files);
    // When the files cannot be listed, their result stands in for the folders', so the checks
    // below cover both reads.
    const FolderRead folders =
        files.Listed() ? ReadFolder(root, *path, FolderEntries::Folders) : files;
    if (folders.error == ENOENT || folders.error == ENOTDIR) {
        return set;
    }
    // Set before the failure test, so that an unreadable set is not taken for a missing one.
    set.folder = *path;
    if (!folders.Listed()) {
        set.unreadable =
            QStringLiteral("The backup set  %1  in %2 cannot be read: %3.")
                .arg(setName, QDir::toNativeSeparators(root), SystemErrorText(folders.error));
        return set;
    }
    set.files = files.names;
    set.folders = SetNamesByCase(folders.names);
    // A record that cannot be read does not stop the listing; the files and folders are returned
    // along with the problem.
    RecordRead record = ReadSetRecord(*path);
    set.record = record.record;
    set.recordProblem = std::move(record.problem);
    return set;
}

}  // namespace pw::backups

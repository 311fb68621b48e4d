#include "write/record_journal.h"

#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "write/file_read.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace pw {

namespace {

constexpr char kMagic[] = "PWJ3";
constexpr char kOldMagic[] = "PWJ2";
constexpr int kMagicSize = 4;
constexpr int kHashSize = 16;
constexpr int kOldHashSize = 32;

template <class T>
void Append(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out.append(bytes, sizeof(T));
}

// Reads a T at `at` of `in`, moving `at` past it; false when `in` is too short.
template <class T>
bool Take(const QByteArray& in, qsizetype& at, qsizetype end, T& value) {
    if (end - at < static_cast<qsizetype>(sizeof(T))) {
        return false;
    }
    value = qFromLittleEndian<T>(in.constData() + at);
    at += static_cast<qsizetype>(sizeof(T));
    return true;
}

// The checksum of journals written now: MurmurHash3 (x64, 128 bits, seed 0), its two halves
// little-endian. It finds any tear of a journal or a record, at a small part of the cost of a
// cryptographic hash, which a journal written on every punch does not need.
constexpr quint64 kMix1 = 0x87c37b91114253d5ULL;
constexpr quint64 kMix2 = 0x4cf5ad432745937fULL;

quint64 Rotl(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}

quint64 Final(quint64 k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

quint64 Lane1(quint64 k) {
    return Rotl(k * kMix1, 31) * kMix2;
}

quint64 Lane2(quint64 k) {
    return Rotl(k * kMix2, 33) * kMix1;
}

// The checksum of the `size` bytes at `data`, its kHashSize bytes written at `out`.
void ChecksumInto(const char* data, qsizetype size, char* out) {
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    const std::size_t length = static_cast<std::size_t>(size);
    quint64 h1 = 0;
    quint64 h2 = 0;
    const std::size_t blocks = length / 16;
    for (std::size_t i = 0; i < blocks; ++i) {
        h1 ^= Lane1(qFromLittleEndian<quint64>(bytes + i * 16));
        h1 = (Rotl(h1, 27) + h2) * 5 + 0x52dce729;
        h2 ^= Lane2(qFromLittleEndian<quint64>(bytes + i * 16 + 8));
        h2 = (Rotl(h2, 31) + h1) * 5 + 0x38495ab5;
    }
    // The last 1 to 15 bytes, little-endian, the first eight in the first lane.
    const uchar* tail = bytes + blocks * 16;
    const std::size_t rest = length % 16;
    quint64 k1 = 0;
    quint64 k2 = 0;
    for (std::size_t i = rest; i > 8; --i) {
        k2 = (k2 << 8) | tail[i - 1];
    }
    for (std::size_t i = std::min<std::size_t>(rest, 8); i > 0; --i) {
        k1 = (k1 << 8) | tail[i - 1];
    }
    if (rest > 8) {
        h2 ^= Lane2(k2);
    }
    if (rest > 0) {
        h1 ^= Lane1(k1);
    }
    h1 ^= length;
    h2 ^= length;
    h1 += h2;
    h2 += h1;
    h1 = Final(h1);
    h2 = Final(h2);
    h1 += h2;
    h2 += h1;
    qToLittleEndian<quint64>(h1, out);
    qToLittleEndian<quint64>(h2, out + 8);
}

QByteArray Checksum(const char* data, qsizetype size) {
    QByteArray out(kHashSize, Qt::Uninitialized);
    ChecksumInto(data, size, out.data());
    return out;
}

// Journals written by earlier versions ("PWJ2") carry SHA-256 checksums; they are still read,
// so that a record torn under such a version is put back all the same.
QByteArray OldChecksum(const char* data, qsizetype size) {
    return QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha256);
}

// The checksum of the kind that `stored` (a journal's checksum of new bytes) is: nothing for
// a size of neither kind.
std::optional<QByteArray> ChecksumLike(const QByteArray& stored, const char* data, qsizetype size) {
    if (stored.size() == kHashSize) {
        return Checksum(data, size);
    }
    if (stored.size() == kOldHashSize) {
        return OldChecksum(data, size);
    }
    return std::nullopt;
}

// The holds of record file locks for a change that this process has, by lock file: a change
// lock taken inside another of the same file finds any journal put back already.
// A change that failed and may have left its journal behind marks the hold, so that the next
// change inside it looks for the journal again.
struct ChangeHold {
    int depth = 0;
    bool journalLeft = false;
    QString path;       // as the outermost holder named the file
    QString spelled;    // its spelling on disk
    int fd = -1;        // the lock file, open and locked
    qint64 length = 0;  // the lock file's length as this process last left or found it
    quint64 device = 0;
    quint64 inode = 0;
    QString key;  // its key among the holds: the cleaned name of its lock file
};

// A few at a time: an ordered map walks them without visiting empty buckets, and a hold stays
// where it is while others come and go.
using ChangeHoldTable = std::map<QString, ChangeHold>;

ChangeHoldTable& ChangeHolds() {
    // The holds this process has taken, released as its locks are; not program state.
    static ChangeHoldTable holds;
    return holds;
}

// The entry of the last hold given up, kept (emptied) for the next one taken: every change of a
// record file takes a hold and gives it up, and the kept entry spares an allocation and a free.
// It lasts as long as the process, as the lock table's does.
ChangeHoldTable::node_type& SpareHoldEntry() {
    static auto* const spare = new ChangeHoldTable::node_type;
    return *spare;
}

// The hold of the lock file named `key`, made (not yet taken) when there is none.
ChangeHold& HoldEntry(const QString& key) {
    ChangeHoldTable& holds = ChangeHolds();
    if (const auto it = holds.find(key); it != holds.end()) {
        return it->second;
    }
    ChangeHoldTable::node_type& spare = SpareHoldEntry();
    if (spare.empty()) {
        return holds[key];
    }
    spare.key() = key;
    return holds.insert(std::move(spare)).position->second;
}

void RemoveHold(ChangeHoldTable::iterator it) {
    ChangeHoldTable::node_type& spare = SpareHoldEntry();
    spare = ChangeHolds().extract(it);
    spare.key() = QString();
    spare.mapped() = ChangeHold{};
}

// `hold` taken by its outermost holder, for the file `path` spelled `spelled` on disk, whose
// lock file is `file` (nullopt: not known).
void TakeHold(ChangeHold& hold, const QString& key, const QString& path, const QString& spelled,
              const std::optional<LockFileFacts>& file) {
    hold.key = key;
    hold.path = path;
    hold.spelled = spelled;
    hold.fd = file ? file->fd : -1;
    hold.length = file ? file->length : 0;
    hold.device = file ? file->device : 0;
    hold.inode = file ? file->inode : 0;
}

// The change hold of the lock file of `spelled` (a file's spelling on disk), if this process
// has one.
ChangeHold* HoldOf(const QString& spelled) {
    const auto usable = [](ChangeHold& hold) {
        return hold.depth > 0 && hold.fd >= 0 ? &hold : nullptr;
    };
    // A hold's key is the cleaned lock file name of the spelling its outermost holder found, so
    // a hold taken under this very spelling is the one that key names. The holds are few (one
    // for each record file being changed), and the writer asking for its own hold finds it
    // here without the lock file's name being built and cleaned again.
    if (!spelled.isEmpty()) {
        for (auto& entry : ChangeHolds()) {
            if (entry.second.spelled == spelled) {
                return usable(entry.second);
            }
        }
    }
    const auto it = ChangeHolds().find(CleanedPath(RecordLockPath(spelled)));
    return it != ChangeHolds().end() ? usable(it->second) : nullptr;
}

// A lock file by its cleaned name, device and inode.
using LockFileId = std::tuple<quint64, quint64, QString>;

// The lock files whose names this process has made last (their folder synced after it saw
// them).
std::set<LockFileId>& LastingLockFiles() {
    // What this process made on disk, known for its life; not program state.
    static std::set<LockFileId> files;
    return files;
}

// The record file that a journal in the lock file `lockPath` names: beside the lock file.
// Empty for a name that is not a plain file name.
QString FileOfJournal(const QString& lockPath, const JournalEntry& entry) {
    const QString& name = entry.fileName;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        return {};
    }
    return lockPath.left(lockPath.size() - QFileInfo(lockPath).fileName().size()) + name;
}

bool NamesFile(const JournalEntry& entry, const QString& path) {
    return entry.fileName.compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0;
}

// What a lock file holds: no journal, a whole one, one whose change is in place (it says
// nothing), one that is not whole, or one that cannot be read.
enum class Found { None, Whole, Done, NotWhole, Unreadable };

// Reads the lock file `lockPath` (through `fd` when it is open) and judges what it holds.
// `entry` and `file` (the record file it names) are set for a whole journal.
Found Examine(const QString& lockPath, int fd, qint64 length, JournalEntry& entry, QString& file,
              QString* why = nullptr) {
    QByteArray bytes;
    if (fd >= 0) {
        if (length <= 0) {
            return Found::None;
        }
        if (const int err = ReadAllAt(fd, 0, length, bytes)) {
            if (why != nullptr) {
                *why = SystemErrorText(err);
            }
            return Found::Unreadable;
        }
    } else {
        struct stat st {};
        if (::lstat(QFile::encodeName(lockPath).constData(), &st) != 0) {
            if (errno == ENOENT) {
                return Found::None;
            }
            if (why != nullptr) {
                *why = SystemErrorText(errno);
            }
            return Found::Unreadable;
        }
        if (st.st_size == 0) {
            return Found::None;
        }
        QString reason;
        bool missing = false;
        std::optional<QByteArray> read = ReadWholeFile(lockPath, &reason, &missing);
        if (!read) {
            if (missing) {
                return Found::None;
            }
            if (why != nullptr) {
                *why = reason;
            }
            return Found::Unreadable;
        }
        bytes = std::move(*read);
    }
    if (bytes.isEmpty()) {
        return Found::None;
    }
    std::optional<JournalEntry> decoded = DecodeJournal(bytes);
    if (!decoded) {
        return Found::NotWhole;
    }
    file = FileOfJournal(lockPath, *decoded);
    if (file.isEmpty()) {
        return Found::NotWhole;
    }
    entry = std::move(*decoded);
    return JournalChangeInPlace(file, entry) ? Found::Done : Found::Whole;
}

// Empties the lock file open as `fd`, synced with `sync`; 0 or the error.
int EmptyLockFile(int fd, bool sync) {
    if (::ftruncate(fd, 0) != 0) {
        return errno;
    }
    return sync && StepSync(fd) != 0 ? errno : 0;
}

}  // namespace

void NoteJournalLeft(const QString& path) {
    const auto it = ChangeHolds().find(CleanedPath(RecordLockPath(path)));
    if (it != ChangeHolds().end()) {
        it->second.journalLeft = true;
    }
}

QByteArray JournalChecksum(const QByteArray& bytes) {
    return Checksum(bytes.constData(), bytes.size());
}

bool JournalChangeInPlace(const QString& path, const JournalEntry& entry) {
    if ((entry.newHash.size() != kHashSize && entry.newHash.size() != kOldHashSize) ||
        entry.newSize < 0) {
        return false;
    }
    struct stat st {};
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY, 0, &st);
    if (fd < 0) {
        return false;
    }
    QByteArray now;
    const bool same = st.st_size == entry.newSize && entry.newOffset <= st.st_size &&
                      entry.newLength <= st.st_size - entry.newOffset &&
                      ReadAllAt(fd, entry.newOffset, entry.newLength, now) == 0 &&
                      now.size() == entry.newLength &&
                      ChecksumLike(entry.newHash, now.constData(), now.size()) == entry.newHash;
    ::close(fd);
    return same;
}

namespace {

// What was made last from each of the two texts asked for most recently, beside the text: the
// writers of record files ask for the same few names over and over, and a punch asks for two
// in turns (the employee file's and the automatic clock-out file's).
template <class V>
class LastTwo {
public:
    // What was kept for `key`, or nothing.
    const V* Find(const QString& key) {
        for (int i = 0; i < 2; ++i) {
            if (!keys_[i].isNull() && keys_[i] == key) {
                older_ = 1 - i;
                return &values_[i];
            }
        }
        return nullptr;
    }
    // Keeps `value` for `key` in place of the one asked for least recently.
    const V& Keep(const QString& key, V value) {
        const int at = older_;
        keys_[at] = key;
        values_[at] = std::move(value);
        older_ = 1 - at;
        return values_[at];
    }

private:
    std::array<QString, 2> keys_;
    std::array<V, 2> values_{};
    int older_ = 0;
};

}  // namespace

QString RecordLockPath(const QString& path) {
    // Every change of a record file asks for its lock file's name, most often for one of the
    // same two files as before: the names made last are kept beside the paths they were made
    // of.
    // A cache: the lock's name depends on the path alone.
    thread_local LastTwo<QString> made;
    if (const QString* kept = made.Find(path)) {
        return *kept;
    }
    // The file's name is what follows the last separator (a journaled write of every record
    // asks for it: no file information is built).
    const qsizetype folderEnd = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QStringView name = QStringView(path).mid(folderEnd);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QStringView base = dot > 0 ? name.left(dot) : name;
    QString lock;
    lock.reserve(folderEnd + base.size() + 4);
    lock.append(QStringView(path).left(folderEnd)).append(base).append(QLatin1String(".lck"));
    return made.Keep(path, std::move(lock));
}

QByteArray EncodedRecordPath(const QString& path) {
    // A cache: the encoded path depends on the path alone.
    thread_local LastTwo<QByteArray> made;
    if (const QByteArray* kept = made.Find(path)) {
        return *kept;
    }
    return made.Keep(path, QFile::encodeName(path));
}

namespace {

// EncodeJournal into `out`, whose buffer serves again when it is not shared and large enough.
void EncodeJournalInto(const JournalEntry& entry, QByteArray& out) {
    // The name of the file journaled, as a recent journal of the same file spelled it.
    // A cache: the spelling depends on the name alone.
    thread_local LastTwo<QByteArray> spelled;
    const QByteArray* kept = spelled.Find(entry.fileName);
    const QByteArray& name =
        kept != nullptr ? *kept : spelled.Keep(entry.fileName, entry.fileName.toUtf8());
    const qsizetype body = kMagicSize + 4 + name.size() + 8 + 8 + 4 + entry.bytes.size() + 8 + 8 +
                           8 + 4 + entry.newHash.size();
    // Every part is put in place in one buffer of the journal's length: the journal is written
    // on every punch.
    out.resize(body + kHashSize);
    char* at = out.data();
    const auto put = [&at](const char* bytes, qsizetype size) {
        if (size > 0) {
            std::memcpy(at, bytes, static_cast<std::size_t>(size));
            at += size;
        }
    };
    const auto number = [&at](auto value) {
        qToLittleEndian(value, at);
        at += sizeof(value);
    };
    put(kMagic, kMagicSize);
    number(static_cast<quint32>(name.size()));
    put(name.constData(), name.size());
    number(static_cast<qint64>(entry.offset));
    number(static_cast<qint64>(entry.size));
    number(static_cast<quint32>(entry.bytes.size()));
    put(entry.bytes.constData(), entry.bytes.size());
    number(static_cast<qint64>(entry.newOffset));
    number(static_cast<qint64>(entry.newLength));
    number(static_cast<qint64>(entry.newSize));
    number(static_cast<quint32>(entry.newHash.size()));
    put(entry.newHash.constData(), entry.newHash.size());
    ChecksumInto(out.constData(), body, at);
}

}  // namespace

QByteArray EncodeJournal(const JournalEntry& entry) {
    QByteArray out;
    EncodeJournalInto(entry, out);
    return out;
}

std::optional<JournalEntry> DecodeJournal(const QByteArray& bytes) {
    const QByteArrayView magic(bytes.constData(), std::min<qsizetype>(bytes.size(), kMagicSize));
    const bool old = magic == QByteArrayView(kOldMagic, kMagicSize);
    if (!old && magic != QByteArrayView(kMagic, kMagicSize)) {
        return std::nullopt;
    }
    // A journal of an earlier version keeps its own kind of checksum throughout.
    const int checksumSize = old ? kOldHashSize : kHashSize;
    if (bytes.size() < kMagicSize + checksumSize) {
        return std::nullopt;
    }
    const qsizetype end = bytes.size() - checksumSize;
    const QByteArray sum =
        old ? OldChecksum(bytes.constData(), end) : Checksum(bytes.constData(), end);
    if (QByteArrayView(sum) != QByteArrayView(bytes.constData() + end, checksumSize)) {
        return std::nullopt;
    }
    JournalEntry entry;
    qsizetype at = kMagicSize;
    quint32 nameSize = 0;
    if (!Take(bytes, at, end, nameSize) || nameSize > static_cast<quint32>(end - at)) {
        return std::nullopt;
    }
    entry.fileName = QString::fromUtf8(bytes.mid(at, nameSize));
    at += nameSize;
    quint32 count = 0;
    if (!Take(bytes, at, end, entry.offset) || !Take(bytes, at, end, entry.size) ||
        !Take(bytes, at, end, count) || count > static_cast<quint64>(end - at) ||
        entry.offset < 0 || entry.size < -1 || (entry.size < 0 && count != 0)) {
        return std::nullopt;
    }
    entry.bytes = bytes.mid(at, count);
    at += count;
    quint32 hashSize = 0;
    if (!Take(bytes, at, end, entry.newOffset) || !Take(bytes, at, end, entry.newLength) ||
        !Take(bytes, at, end, entry.newSize) || !Take(bytes, at, end, hashSize) ||
        hashSize != static_cast<quint64>(end - at) ||
        (hashSize != 0 && hashSize != static_cast<quint32>(checksumSize)) || entry.newOffset < 0 ||
        entry.newLength < 0 || entry.newSize < -1) {
        return std::nullopt;
    }
    entry.newHash = bytes.mid(at, hashSize);
    return entry;
}

std::optional<JournalEntry> ReadJournal(const QString& path) {
    JournalEntry entry;
    QString file;
    if (Examine(RecordLockPath(path), -1, 0, entry, file) != Found::Whole ||
        !NamesFile(entry, path)) {
        return std::nullopt;
    }
    return entry;
}

IoStatus WriteJournal(const QString& path, const JournalEntry& entry, bool spelled) {
    const FoundFile found = spelled ? FoundFile{path, 0} : PathForWriting(path);
    if (found.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorTextFor(found.error, path)));
    }
    const QString& target = found.path;
    // Encoded into a buffer kept from one journal to the next: one is written at every change.
    // A buffer, refilled for each journal; not program state.
    thread_local QByteArray buffer;
    EncodeJournalInto(entry, buffer);
    const QByteArray& bytes = buffer;
    ChangeHold* hold = HoldOf(target);
    // The lock file's name: the hold knows it already, cleaned.
    const QString lockPath = hold != nullptr ? hold->key : RecordLockPath(target);
    int fd = hold != nullptr ? hold->fd : -1;
    qint64 length = hold != nullptr ? hold->length : -1;
    quint64 device = hold != nullptr ? hold->device : 0;
    quint64 inode = hold != nullptr ? hold->inode : 0;
    if (fd < 0) {
        struct stat st {};
        fd = OpenRegular(QFile::encodeName(lockPath), O_RDWR | O_CREAT, 0666, &st);
        if (fd < 0) {
            return IoStatus::Fail(CannotWriteText(path, SystemErrorText(errno)));
        }
        length = st.st_size;
        device = static_cast<quint64>(st.st_dev);
        inode = static_cast<quint64>(st.st_ino);
    }
    // What an earlier, longer journal left past this one's end goes: a journal is whole only
    // to the end of the file.
    const bool cut = length < 0 || length > bytes.size();
    int err = WriteAllAtSynced(fd, bytes, 0, cut ? bytes.size() : -1);
    if (err == 0) {
        LockFileId identity(device, inode, hold != nullptr ? lockPath : CleanedPath(lockPath));
        if (LastingLockFiles().count(identity) == 0) {
            // The folder as the file's own spelling names it (done once for each lock file).
            err = SyncFolder(QFileInfo(RecordLockPath(target)).absolutePath());
            if (err == 0) {
                LastingLockFiles().insert(std::move(identity));
            }
        }
    }
    if (err != 0) {
        // The record is untouched: a journal left whole holds its present bytes (putting them
        // back changes nothing), one that is not whole is never used; so this emptying needs
        // no check.
        (void)EmptyLockFile(fd, false);
    }
    if (hold != nullptr) {
        hold->length = err == 0 ? bytes.size() : 0;
    } else {
        ::close(fd);
    }
    if (err != 0) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

IoStatus ApplyJournalToFile(const QString& path, const JournalEntry& entry) {
    const FoundFile found = PathForWriting(path);
    if (found.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorTextFor(found.error, path)));
    }
    const QString& target = found.path;
    const QByteArray native = QFile::encodeName(target);
    const auto fail = [&](int err) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    };
    if (entry.size < 0) {
        // The change made the file: it goes again.
        if (StepRemove(native) != 0 && errno != ENOENT) {
            return fail(errno);
        }
        if (const int err = SyncFolder(QFileInfo(target).absolutePath())) {
            IoStatus removed = fail(err);
            removed.partial = true;  // gone, but it may come back
            return removed;
        }
        return IoStatus::Ok();
    }
    const int fd = OpenRegular(native, O_RDWR);
    if (fd < 0) {
        return fail(errno);
    }
    int err = WriteAllAt(fd, entry.bytes, entry.offset);
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(entry.size)) != 0) {
        err = errno;
    }
    if (err == 0 && StepSync(fd) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::close(fd);
        return fail(err);
    }
    if (StepClose(fd) != 0) {
        return fail(errno);
    }
    return IoStatus::Ok();
}

IoStatus RemoveJournal(const QString& path, bool spelled) {
    const FoundFile found = spelled ? FoundFile{path, 0} : PathForWriting(path);
    if (found.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorTextFor(found.error, path)));
    }
    const QString& target = found.path;
    if (ChangeHold* hold = HoldOf(target)) {
        if (const int err = EmptyLockFile(hold->fd, true)) {
            return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
        }
        hold->length = 0;
        return IoStatus::Ok();
    }
    const QByteArray native = QFile::encodeName(RecordLockPath(target));
    const int fd = OpenRegular(native, O_WRONLY);
    if (fd < 0) {
        return errno == ENOENT ? IoStatus::Ok()
                               : IoStatus::Fail(CannotWriteText(path, SystemErrorText(errno)));
    }
    const int err = EmptyLockFile(fd, true);
    ::close(fd);
    if (err != 0) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

bool DropJournal(const QString& path) {
    ChangeHold* hold = HoldOf(path);
    if (hold == nullptr) {
        return RemoveJournal(path, true).ok;
    }
    if (EmptyLockFile(hold->fd, false) != 0) {
        return false;
    }
    hold->length = 0;
    return true;
}

namespace {

// Settles what the lock file of `spelled` holds (through `hold` when this process holds it for
// a change): a whole journal's old bytes go back into the file it names, and the journal goes.
IoStatus Recover(const QString& spelled, ChangeHold* hold) {
    const QString lockPath = RecordLockPath(spelled);
    JournalEntry entry;
    QString file;
    QString why;
    const int fd = hold != nullptr ? hold->fd : -1;
    qint64 length = 0;
    if (hold != nullptr) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            return IoStatus::Fail(
                QStringLiteral("Could not read %1 (%2).")
                    .arg(QDir::toNativeSeparators(lockPath), SystemErrorText(errno)));
        }
        length = st.st_size;
        hold->length = length;
    }
    switch (Examine(lockPath, fd, length, entry, file, &why)) {
        case Found::None:
            return IoStatus::Ok();
        case Found::Done:
            // Its change is in place: nothing goes back.
            return RemoveJournal(spelled, true);
        case Found::Unreadable:
            return IoStatus::Fail(QStringLiteral("Could not read %1 (%2).")
                                      .arg(QDir::toNativeSeparators(lockPath), why));
        case Found::NotWhole:
            // Cut short while it was written: its record was never touched.
            return RemoveJournal(spelled, true);
        case Found::Whole:
            break;
    }
    if (IoStatus s = ApplyJournalToFile(file, entry); !s) {
        return s;
    }
    return RemoveJournal(spelled, true);
}

}  // namespace

IoStatus RecoverJournal(const QString& path) {
    const FoundFile spelled = PathForWriting(path);
    if (spelled.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorTextFor(spelled.error, path)));
    }
    return Recover(spelled.path, HoldOf(spelled.path));
}

IoStatus SettleJournalBeforeReplace(const QString& path) {
    const QByteArray lock = QFile::encodeName(RecordLockPath(path));
    struct stat st {};
    if (::lstat(lock.constData(), &st) != 0) {
        return IoStatus::Ok();  // no lock file: the file was never written in place
    }
    if (st.st_size > 0) {
        const RecordFileLock settled(path, RecordFileLock::Use::Change, 1000, true);
        if (!settled.held()) {
            return settled.status();
        }
    }
    // A journal emptied after its change (with no sync) must not come back over the new
    // content: the lock file's end lasts first.
    const int fd = OpenRegular(lock, O_RDONLY);
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(errno)));
    }
    const int err = StepSync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL && err != EBADF) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

void ReadAsJournaled(const QString& path, qint64 at, qint64 wanted, QByteArray& bytes,
                     qint64* size) {
    const std::optional<JournalEntry> journal = ReadJournal(path);
    if (!journal) {
        return;
    }
    if (size != nullptr) {
        *size = journal->size;
    }
    const qint64 end = wanted < 0 ? journal->size : std::min(at + wanted, journal->size);
    const qint64 length = std::max<qint64>(0, end - at);
    // The journal holds every byte below the old length that the change touched, so a part
    // the change cut off comes back from it as well.
    QByteArray result = bytes.left(length);
    if (result.size() < length) {
        result.append(QByteArray(length - result.size(), '\0'));
    }
    const qint64 from = std::max(at, journal->offset);
    const qint64 to = std::min(at + length, journal->offset + journal->bytes.size());
    if (to > from) {
        result.replace(from - at, to - from, journal->bytes.mid(from - journal->offset, to - from));
    }
    bytes = std::move(result);
}

std::optional<QByteArray> ReadJournaledFile(const QString& path, QString* why, bool* missing,
                                            FileSeen* seen, qint64 maxSize) {
    std::optional<QByteArray> bytes = ReadWholeFile(path, why, missing, nullptr, seen, maxSize);
    if (!bytes) {
        return bytes;
    }
    qint64 size = 0;
    ReadAsJournaled(path, 0, -1, *bytes, &size);
    if (size < 0) {
        // The journal holds the making of the file: it was not there.
        if (missing != nullptr) {
            *missing = true;
        }
        if (why != nullptr) {
            *why = SystemErrorText(ENOENT);
        }
        return std::nullopt;
    }
    return bytes;
}

RecordFileLock::RecordFileLock(const QString& path, Use use, int waitMsecs, bool spelledAlready) {
    // One look for the file's spelling serves the lock and the journal; a change of the file
    // that this process holds knows it already.
    QString spelled = spelledAlready ? path : QString();
    if (spelled.isEmpty()) {
        for (const auto& entry : ChangeHolds()) {
            const ChangeHold& hold = entry.second;
            if (hold.depth > 0 && hold.path == path) {
                spelled = hold.spelled;
                break;
            }
        }
    }
    if (spelled.isEmpty()) {
        // A file there under the name as it stands (the usual case) is found with one look,
        // without the search that another spelling needs.
        struct stat st {};
        if (!path.isEmpty() && ::stat(EncodedRecordPath(path).constData(), &st) == 0) {
            spelled = path;
        } else if (const FoundFile found = PathForWriting(path); found.Failed()) {
            // The file may be there under another spelling, its lock named after it.
            status_ = IoStatus::Fail(LookUpErrorText(path, found.error));
            return;
        } else {
            spelled = found.path;
        }
    }
    // Every computer names the lock after the file's spelling on disk: no other spelling of
    // the lock file is looked for.
    const QString lockPath = RecordLockPath(spelled);
    const auto take = [&](int wait, LockUse how) { lock_.emplace(lockPath, wait, how, true); };
    const auto refuse = [&] {
        busy_ = lock_->busy();
        status_ = IoStatus::Fail(busy_ ? QStringLiteral("%1 is being changed on another computer.")
                                             .arg(QFileInfo(path).fileName())
                                       : lock_->why());
        status_.busy = busy_;
        lock_.reset();
    };
    if (use == Use::Change) {
        take(waitMsecs, LockUse::Exclusive);
        if (!lock_->held()) {
            refuse();
            return;
        }
        // Inside another change of the file in this process, any journal is put back already
        // and nobody else can have written one since. The scoped lock holds the lock file's
        // cleaned name already.
        changeKey_ = lock_->key();
        ChangeHold& hold = HoldEntry(changeKey_);
        if (hold.depth == 0) {
            TakeHold(hold, changeKey_, path, spelled, HeldLockFile(lock_->handle()));
        }
        const bool nested = hold.depth++ > 0 && !hold.journalLeft;
        if (nested || (hold.depth == 1 && hold.fd >= 0 && hold.length == 0)) {
            return;  // an empty lock file holds no journal
        }
        IoStatus recovered = Recover(spelled, hold.fd >= 0 ? &hold : nullptr);
        if (recovered) {
            ChangeHolds()[changeKey_].journalLeft = false;
        }
        if (IoStatus s = std::move(recovered); !s) {
            status_ = IoStatus::Fail(
                s.message + QStringLiteral(" An earlier change of %1 that did not finish could not "
                                           "be undone; nothing was changed.")
                                .arg(QFileInfo(path).fileName()));
            lock_.reset();
            ReleaseChangeHold();
        }
        return;
    }
    take(waitMsecs, LockUse::Shared);
    if (!lock_->held()) {
        if (lock_->unlockable()) {
            lock_.reset();  // nobody can change the file in this folder: read it as it is
            return;
        }
        refuse();
        return;
    }
    // Inside this process's own change of the file any journal is its own; else the lock file,
    // as it was when the lock was taken, says whether one is there.
    if (ChangeHolds().count(lock_->key()) != 0) {
        return;
    }
    const std::optional<LockFileFacts> file = HeldLockFile(lock_->handle());
    if (file && file->length == 0) {
        return;
    }
    // A change that did not finish: put its old bytes back when the lock can be had alone.
    lock_.reset();
    take(0, LockUse::Exclusive);
    if (lock_->held()) {
        changeKey_ = lock_->key();
        ChangeHold& hold = HoldEntry(changeKey_);
        ++hold.depth;
        TakeHold(hold, changeKey_, path, spelled, HeldLockFile(lock_->handle()));
        // What it cannot put back, the reads see as journaled, and a change inside this hold
        // tries again.
        hold.journalLeft = !Recover(spelled, hold.fd >= 0 ? &hold : nullptr).ok;
        return;
    }
    lock_.reset();
    take(waitMsecs, LockUse::Shared);
    if (!lock_->held() && !lock_->unlockable()) {
        refuse();
    } else if (!lock_->held()) {
        lock_.reset();
    }
}

RecordFileLock::~RecordFileLock() {
    ReleaseChangeHold();
}

void RecordFileLock::ReleaseChangeHold() {
    if (changeKey_.isEmpty()) {
        return;
    }
    auto it = ChangeHolds().find(changeKey_);
    if (it != ChangeHolds().end() && --it->second.depth <= 0) {
        RemoveHold(it);
    }
    changeKey_.clear();
}

}  // namespace pw

#include "core/record_journal.h"

#include "core/file_write.h"
#include "core/record_file.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace pw {

namespace {

constexpr char kMagic[] = "PWJ2";
constexpr int kMagicSize = 4;
constexpr int kHashSize = 32;

QString JournalOf(const QString& path) {
    return JournalPath(PathForWriting(path));
}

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

QByteArray Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// What lies beside a file: no journal, a whole one, one whose change is in place (it says
// nothing), one that is not whole, or one that cannot be read.
enum class Found { None, Whole, Done, NotWhole, Unreadable };

// `spelled`: `path` is the file's spelling on disk already.
Found FindJournal(const QString& path, JournalEntry& entry, QString* why = nullptr,
                  bool spelled = false) {
    QString reason;
    bool missing = false;
    const QString target = spelled ? path : PathForWriting(path);
    const std::optional<QByteArray> bytes = ReadWholeFile(JournalPath(target), &reason, &missing);
    if (!bytes) {
        if (missing) {
            return Found::None;
        }
        if (why != nullptr) {
            *why = reason;
        }
        return Found::Unreadable;
    }
    std::optional<JournalEntry> decoded = DecodeJournal(*bytes);
    if (!decoded) {
        return Found::NotWhole;
    }
    entry = std::move(*decoded);
    return JournalChangeInPlace(target, entry) ? Found::Done : Found::Whole;
}

// The holds of record file locks for a change that this process has, by lock file: a change
// lock taken inside another of the same file finds any journal put back already.
// A change that failed and may have left its journal behind marks the hold, so that the next
// change inside it looks for the journal again.
struct ChangeHold {
    int depth = 0;
    bool journalLeft = false;
    QString path;     // as the outermost holder named the file
    QString spelled;  // its spelling on disk
};

QHash<QString, ChangeHold>& ChangeHolds() {
    static QHash<QString, ChangeHold> holds;
    return holds;
}

}  // namespace

void NoteJournalLeft(const QString& path) {
    const auto it = ChangeHolds().find(QDir::cleanPath(RecordLockPath(path)));
    if (it != ChangeHolds().end()) {
        it.value().journalLeft = true;
    }
}

QByteArray JournalChecksum(const QByteArray& bytes) {
    return Hash(bytes);
}

bool JournalChangeInPlace(const QString& path, const JournalEntry& entry) {
    if (entry.newHash.size() != kHashSize || entry.newSize < 0) {
        return false;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    QByteArray now;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == entry.newSize &&
                      entry.newOffset <= st.st_size &&
                      entry.newLength <= st.st_size - entry.newOffset &&
                      ReadAllAt(fd, entry.newOffset, entry.newLength, now) == 0 &&
                      now.size() == entry.newLength && Hash(now) == entry.newHash;
    ::close(fd);
    return same;
}

QString JournalPath(const QString& path) {
    return path + QStringLiteral(".journal");
}

QString RecordLockPath(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return path.left(path.size() - name.size()) + base + QStringLiteral(".lck");
}

QByteArray EncodeJournal(const JournalEntry& entry) {
    QByteArray out(kMagic, kMagicSize);
    const QByteArray name = entry.fileName.toUtf8();
    Append<quint32>(out, static_cast<quint32>(name.size()));
    out += name;
    Append<qint64>(out, entry.offset);
    Append<qint64>(out, entry.size);
    Append<quint32>(out, static_cast<quint32>(entry.bytes.size()));
    out += entry.bytes;
    Append<qint64>(out, entry.newOffset);
    Append<qint64>(out, entry.newLength);
    Append<qint64>(out, entry.newSize);
    Append<quint32>(out, static_cast<quint32>(entry.newHash.size()));
    out += entry.newHash;
    out += Hash(out);
    return out;
}

std::optional<JournalEntry> DecodeJournal(const QByteArray& bytes) {
    if (bytes.size() < kMagicSize + kHashSize ||
        !bytes.startsWith(QByteArray(kMagic, kMagicSize))) {
        return std::nullopt;
    }
    const qsizetype end = bytes.size() - kHashSize;
    if (Hash(bytes.left(end)) != bytes.mid(end)) {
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
        hashSize != static_cast<quint64>(end - at) || (hashSize != 0 && hashSize != kHashSize) ||
        entry.newOffset < 0 || entry.newLength < 0 || entry.newSize < -1) {
        return std::nullopt;
    }
    entry.newHash = bytes.mid(at, hashSize);
    return entry;
}

std::optional<JournalEntry> ReadJournal(const QString& path) {
    JournalEntry entry;
    if (FindJournal(path, entry, nullptr, true) != Found::Whole) {
        return std::nullopt;
    }
    return entry;
}

IoStatus WriteJournal(const QString& path, const JournalEntry& entry, bool spelled) {
    const QString journal = spelled ? JournalPath(path) : JournalOf(path);
    const QByteArray native = QFile::encodeName(journal);
    const QByteArray bytes = EncodeJournal(entry);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(errno)));
    }
    int err = WriteAllAt(fd, bytes, 0);
    if (err == 0 && StepSync(fd) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::close(fd);
    } else if (StepClose(fd) != 0) {
        err = errno;
    }
    if (err == 0) {
        err = SyncFolder(QFileInfo(journal).absolutePath());
    }
    if (err != 0) {
        // The record is untouched: a journal left whole holds its present bytes (putting them
        // back changes nothing), one that is not whole is never used; so this removal needs no
        // check.
        ::unlink(native.constData());
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

IoStatus ApplyJournalToFile(const QString& path, const JournalEntry& entry) {
    const QString target = PathForWriting(path);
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
            return fail(err);
        }
        return IoStatus::Ok();
    }
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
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
    const QString journal = spelled ? JournalPath(path) : JournalOf(path);
    const QByteArray native = QFile::encodeName(journal);
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? IoStatus::Ok()
                               : IoStatus::Fail(CannotWriteText(path, SystemErrorText(errno)));
    }
    int err = ::ftruncate(fd, 0) == 0 ? 0 : errno;
    if (err == 0 && StepSync(fd) != 0) {
        err = errno;
    }
    ::close(fd);
    if (err != 0) {
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    ::unlink(native.constData());  // an empty journal left behind is no journal
    return IoStatus::Ok();
}

namespace {

IoStatus Recover(const QString& path, bool spelled) {
    JournalEntry entry;
    QString why;
    switch (FindJournal(path, entry, &why, spelled)) {
        case Found::None:
            return IoStatus::Ok();
        case Found::Done:
            // Its change is in place: nothing goes back.
            return RemoveJournal(path, spelled);
        case Found::Unreadable:
            return IoStatus::Fail(QStringLiteral("Could not read %1 (%2).")
                                      .arg(QDir::toNativeSeparators(JournalOf(path)), why));
        case Found::NotWhole:
            // Cut short while it was written: its record was never touched.
            return RemoveJournal(path, spelled);
        case Found::Whole:
            break;
    }
    if (IoStatus s = ApplyJournalToFile(path, entry); !s) {
        return s;
    }
    return RemoveJournal(path, spelled);
}

}  // namespace

IoStatus RecoverJournal(const QString& path) {
    return Recover(path, false);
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

std::optional<QByteArray> ReadJournaledFile(const QString& path, QString* why, bool* missing) {
    std::optional<QByteArray> bytes = ReadWholeFile(path, why, missing);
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

RecordFileLock::RecordFileLock(const QString& path, Use use, int waitMsecs) {
    // One look for the file's spelling serves the lock and the journal; a change of the file
    // that this process holds knows it already.
    QString spelled;
    for (const ChangeHold& hold : std::as_const(ChangeHolds())) {
        if (hold.depth > 0 && hold.path == path) {
            spelled = hold.spelled;
            break;
        }
    }
    if (spelled.isEmpty()) {
        spelled = PathForWriting(path);
    }
    const QString lockPath = RecordLockPath(spelled);
    const auto refuse = [&] {
        busy_ = lock_->busy();
        status_ = IoStatus::Fail(busy_ ? QStringLiteral("%1 is being changed on another computer.")
                                             .arg(QFileInfo(path).fileName())
                                       : lock_->why());
        lock_.reset();
    };
    if (use == Use::Change) {
        lock_.emplace(lockPath, waitMsecs, LockUse::Exclusive);
        if (!lock_->held()) {
            refuse();
            return;
        }
        // Inside another change of the file in this process, any journal is put back already
        // and nobody else can have written one since.
        changeKey_ = QDir::cleanPath(lockPath);
        ChangeHold& hold = ChangeHolds()[changeKey_];
        if (hold.depth == 0) {
            hold.path = path;
            hold.spelled = spelled;
        }
        const bool nested = hold.depth++ > 0 && !hold.journalLeft;
        if (nested) {
            return;
        }
        IoStatus recovered = Recover(spelled, true);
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
    lock_.emplace(lockPath, waitMsecs, LockUse::Shared);
    if (!lock_->held()) {
        if (lock_->unlockable()) {
            lock_.reset();  // nobody can change the file in this folder: read it as it is
            return;
        }
        refuse();
        return;
    }
    if (!QFileInfo::exists(JournalPath(spelled))) {
        return;
    }
    // A change that did not finish: put its old bytes back when the lock can be had alone.
    lock_.reset();
    lock_.emplace(lockPath, 0, LockUse::Exclusive);
    if (lock_->held()) {
        Recover(spelled, true);  // what it cannot put back, the reads see as journaled
        return;
    }
    lock_.reset();
    lock_.emplace(lockPath, waitMsecs, LockUse::Shared);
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
    if (it != ChangeHolds().end() && --it.value().depth <= 0) {
        ChangeHolds().erase(it);
    }
    changeKey_.clear();
}

}  // namespace pw

#include "platform/folder_names.h"

#include "platform/file_names.h"
#include "platform/file_steps.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace pw {

namespace {

int64_t Ns(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// An entry's name as QFile::decodeName gives it. The system's names are UTF-8 (as Qt takes them
// on this system), of which a name in ASCII alone is one byte a character: such a name, as card
// names are, is widened without the decoder.
QString NameOfEntry(const char* name) {
    std::size_t size = 0;
    unsigned char high = 0;
    for (; name[size] != '\0'; ++size) {
        high |= static_cast<unsigned char>(name[size]);
    }
    if (high >= 0x80) {
        return QFile::decodeName(name);
    }
    return QString::fromLatin1(name, static_cast<qsizetype>(size));
}

// The names of the folder open as `fd` (closed here when `owned`); an error of the listing is the
// result's. With `ending`, only names that end with it (letter case ignored) are looked at further.
FolderRead ReadOpen(int fd, FolderEntries kind, std::string_view ending, bool owned = true) {
    FolderRead read;
    FolderEntryReader entries(fd, owned);
    while (const dirent64* entry = entries.Next()) {
        if (!ending.empty() && !EndsWithIgnoringCase(entry->d_name, ending)) {
            continue;
        }
        if (IsEntryOf(fd, entry->d_name, entry->d_type, kind)) {
            read.names << NameOfEntry(entry->d_name);
        }
    }
    read.error = entries.Error();
    if (read.error != 0) {
        read.names.clear();
    }
    std::sort(read.names.begin(), read.names.end());
    return read;
}

struct FolderFaults {
    std::mutex lock;
    QHash<QString, int> errors;  // by the folder's cleaned path
};

FolderFaults& Faults() {
    static FolderFaults faults;
    return faults;
}

// Whether the cleaned path `path` is the folder `base` (cleaned too) or lies below it.
bool IsAtOrBelow(const QString& path, const QString& base) {
    return path.startsWith(base) &&
           (path.size() == base.size() || base.endsWith(QLatin1Char('/')) ||
            path.at(base.size()) == QLatin1Char('/'));
}

// The error a test made the opens of `folder` fail with: a folder that cannot be opened cannot
// be passed through either, so a folder below it fails the same way.
int InjectedError(const QString& folder) {
    FolderFaults& faults = Faults();
    const std::lock_guard<std::mutex> hold(faults.lock);
    if (faults.errors.isEmpty()) {
        return 0;
    }
    const QString cleaned = CleanedPath(folder);
    for (auto fault = faults.errors.cbegin(); fault != faults.errors.cend(); ++fault) {
        if (IsAtOrBelow(cleaned, fault.key())) {
            return fault.value();
        }
    }
    return 0;
}

int Fail(int dir, int error) {
    if (dir >= 0) {
        ::close(dir);
    }
    errno = error;
    return -1;
}

// Opens `name` in the folder open as `dir` as a folder, not through a link; -1 with errno.
int OpenPart(int dir, const QByteArray& name) {
    const int fd = OpenLeavingAccessTime(dir, name.constData(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        return fd;
    }
    int err = errno;
    if (err == ELOOP || err == ENOTDIR) {
        struct stat st {};
        err = ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                  ? kFolderIsLink
                  : ENOTDIR;
    }
    errno = err;
    return -1;
}

}  // namespace

int OpenFolderBelow(const QString& root, const QString& folder) {
    if (const int injected = InjectedError(folder)) {
        return Fail(-1, injected);
    }
    const QString path = CleanedPath(folder);
    const QByteArray encoded = QFile::encodeName(path);
    if (const std::optional<QByteArray> spelled = ProgramFolderSpelling(encoded)) {
        // At or below the program folder (whatever the root) the whole path opens in one step
        // from the program folder's real path, no link followed in the place of any part below
        // it (kFolderIsLink) and a file in the place of one refused (ENOTDIR).
        const int fd = OpenFolderNoLink(encoded, *spelled);
        if (fd < 0 && errno == ELOOP) {
            errno = kFolderIsLink;  // the folder's own name is the link
        }
        return fd;
    }
    // (The root is needed only here: a folder of the program folder does not look at it.)
    const QString base = root.isEmpty() ? QString() : CleanedPath(root);
    QString start;  // opened as it stands
    QString below;  // each part opened from the one above, never through a link
    if (!base.isEmpty() && path == base) {
        start = base;
    } else if (!base.isEmpty() && IsAtOrBelow(path, base)) {
        start = base;
        below = path.mid(base.size());
    } else {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        start = slash < 0    ? QStringLiteral(".")
                : slash == 0 ? QStringLiteral("/")
                             : path.left(slash);
        below = slash < 0 ? path : path.mid(slash + 1);
    }
    int dir = OpenLeavingAccessTime(AT_FDCWD, QFile::encodeName(start).constData(),
                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return -1;
    }
    for (const QString& part : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            return Fail(dir, ENOENT);  // only a name the path was cleaned of goes up
        }
        const int next = OpenPart(dir, QFile::encodeName(part));
        if (next < 0) {
            return Fail(dir, errno);
        }
        ::close(dir);
        dir = next;
    }
    return dir;
}

int MakeFolderBelow(const QString& root, const QString& folder) {
    const int fd = OpenFolderBelow(root, folder);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // The part above it first; then this one, made in that part as it was opened.
    const QString path = CleanedPath(folder);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
        return ENOENT;
    }
    const QString parent = path.left(slash);
    if (const int err = MakeFolderBelow(root, parent)) {
        return err;
    }
    const int above = OpenFolderBelow(root, parent);
    if (above < 0) {
        return errno;
    }
    const QByteArray name = QFile::encodeName(path.mid(slash + 1));
    int made = 0;
    if (::mkdirat(above, name.constData(), 0777) == 0) {
        // The new folder lasts through a power failure before anything goes into it.
        made = SyncOpenFolder(above);
    } else if (errno != EEXIST) {
        made = errno;
    }
    ::close(above);
    if (made != 0) {
        return made;
    }
    // Made here or by another computer meanwhile: a folder, not a link, either way.
    const int check = OpenFolderBelow(root, folder);
    if (check < 0) {
        return errno;
    }
    ::close(check);
    return 0;
}

int FolderIdentity(const QString& root, const QString& folder, FileStamp* stamp) {
    const int fd = OpenFolderBelow(root, folder);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    const int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    ::close(fd);
    if (err == 0 && stamp != nullptr) {
        *stamp = StampOf(st);
    }
    return err;
}

FolderRead ReadFolder(const QString& root, const QString& folder, FolderEntries kind) {
    return ReadFolderEnding(root, folder, kind, {});
}

FolderRead ReadFolderEnding(const QString& root, const QString& folder, FolderEntries kind,
                            std::string_view ending) {
    const int fd = OpenFolderBelow(root, folder);
    if (fd < 0) {
        FolderRead read;
        read.error = errno;
        return read;
    }
    return ReadOpen(fd, kind, ending);
}

FolderRead ReadOpenFolderEnding(int fd, FolderEntries kind, std::string_view ending) {
    return ReadOpen(fd, kind, ending, false);
}

QString FolderErrorText(const QString& folder, int error) {
    return QStringLiteral("The folder %1 cannot be read: %2.")
        .arg(QDir::toNativeSeparators(folder), SystemErrorText(error));
}

void FailFolderOpenForTest(const QString& folder, int error) {
    FolderFaults& faults = Faults();
    const std::lock_guard<std::mutex> hold(faults.lock);
    faults.errors.insert(CleanedPath(folder), error);
}

int FolderFaultOf(const QString& path) {
    FolderFaults& faults = Faults();
    const std::lock_guard<std::mutex> hold(faults.lock);
    if (faults.errors.isEmpty()) {
        return 0;
    }
    const QString cleaned = CleanedPath(path);
    const qsizetype cut = cleaned.lastIndexOf(QLatin1Char('/'));
    return cut > 0 ? faults.errors.value(cleaned.left(cut), 0) : 0;
}

void ClearFolderFaultsForTest() {
    FolderFaults& faults = Faults();
    const std::lock_guard<std::mutex> hold(faults.lock);
    faults.errors.clear();
}

FileStamp StampOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim)};
}

int64_t NowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return Ns(t);
}

bool SettledBefore(const FileStamp& stamp, int64_t readAt) {
    constexpr int64_t kSettledNs = 3'000'000'000;
    return readAt - stamp.modified > kSettledNs;
}

FolderEntryReader::~FolderEntryReader() {
    if (owned_ && fd_ >= 0) {
        ::close(fd_);
    }
}

const dirent64* FolderEntryReader::Next() {
    if (used_ >= filled_) {
        if (fd_ < 0 || error_ != 0) {
            return nullptr;
        }
        ssize_t got = -1;
        do {
            got = ::getdents64(fd_, buffer_, sizeof buffer_);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            error_ = got < 0 ? errno : 0;
            filled_ = used_ = 0;
            return nullptr;
        }
        filled_ = static_cast<long>(got);
        used_ = 0;
    }
    const auto* entry = reinterpret_cast<const dirent64*>(buffer_ + used_);
    used_ += entry->d_reclen;
    return entry;
}

bool IsEntryOf(int dir, const char* name, unsigned char type, FolderEntries kind) {
    if (name[0] == '.' &&
        (name[1] == '\0' || (name[1] == '.' && name[2] == '\0') || kind != FolderEntries::All)) {
        return false;
    }
    if (kind == FolderEntries::All) {
        return true;
    }
    const unsigned char wanted = kind == FolderEntries::Folders ? DT_DIR : DT_REG;
    if (type == wanted) {
        return true;
    }
    if (type != DT_LNK && type != DT_UNKNOWN) {
        return false;
    }
    // A link counts by what it points to; a folder that does not tell the kind is asked.
    struct stat st {};
    return ::fstatat(dir, name, &st, 0) == 0 &&
           (kind == FolderEntries::Folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

std::optional<QStringList> FolderNamesCache::Names(const QString& folder, FolderEntries kind) {
    FolderRead read = Read(QString(), folder, kind);
    if (!read.Listed()) {
        return std::nullopt;
    }
    return std::move(read.names);
}

FolderRead FolderNamesCache::Read(const QString& root, const QString& folder, FolderEntries kind) {
    const auto refuse = [&](int error) {
        entries_.remove(folder);
        FolderRead read;
        read.error = error;
        return read;
    };
    if (const int injected = InjectedError(folder)) {
        return refuse(injected);
    }
    // One look at the folder itself (not through a link) tells whether the listing kept is
    // still its own; a listing is kept only of a folder opened part by part, so the look finds
    // a kept stamp only where that folder still is.
    // At or below the program folder, the folder is looked at from the program folder's real
    // path: the program folder may be named through a link, which is not a link below it.
    const QByteArray path = SystemSpelling(QFile::encodeName(folder));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        return refuse(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        return refuse(S_ISLNK(st.st_mode) ? kFolderIsLink : ENOTDIR);
    }
    const FileStamp stamp = StampOf(st);
    const auto found = entries_.constFind(folder);
    if (found != entries_.constEnd() && found->stamp == stamp && found->kind == kind) {
        FolderRead read;
        read.names = found->names;
        return read;
    }
    const int64_t listedAt = NowNs();
    const int fd = OpenFolderBelow(root, folder);
    if (fd < 0) {
        return refuse(errno);
    }
    // The stamp of the folder actually opened: a folder swapped since the look above is not
    // remembered under the old one's stamp.
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && StampOf(opened) == stamp;
    FolderRead read = ReadOpen(fd, kind, {});
    ++listings_;
    const bool settled = SettledBefore(stamp, listedAt);
    if (same && settled && read.Listed()) {
        if (entries_.size() >= maxFolders_) {
            entries_.clear();
        }
        entries_.insert(folder, Entry{stamp, kind, read.names});
    } else {
        entries_.remove(folder);
    }
    return read;
}

void KeepRightsWithin(int fd, mode_t rights) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777 & ~rights) != 0) {
        (void)::fchmod(fd, info.st_mode & rights);
    }
}

}  // namespace pw

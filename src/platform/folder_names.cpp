#include "platform/folder_names.h"

#include <QFile>

#include <algorithm>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace pw {

namespace {

int64_t Ns(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::optional<QStringList> Read(DIR* dir, FolderEntries kind) {
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsEntryOf(dir, entry, kind)) {
            names << QFile::decodeName(entry->d_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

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

bool IsEntryOf(DIR* dir, const dirent* entry, FolderEntries kind) {
    const char* name = entry->d_name;
    if (name[0] == '.' &&
        (name[1] == '\0' || (name[1] == '.' && name[2] == '\0') || kind == FolderEntries::Files)) {
        return false;
    }
    if (kind == FolderEntries::All) {
        return true;
    }
    if (entry->d_type == DT_REG) {
        return true;
    }
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
        return false;
    }
    // A link counts by what it points to; a folder that does not tell the kind is asked.
    struct stat st {};
    return ::fstatat(::dirfd(dir), name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

std::optional<QStringList> ListFolder(const QString& folder, FolderEntries kind) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<QStringList> names = Read(dir, kind);
    ::closedir(dir);
    return names;
}

std::optional<QStringList> FolderNamesCache::Names(const QString& folder, FolderEntries kind) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        entries_.remove(folder);
        return std::nullopt;
    }
    const FileStamp stamp = StampOf(st);
    const auto found = entries_.constFind(folder);
    if (found != entries_.constEnd() && found->stamp == stamp && found->kind == kind) {
        return found->names;
    }
    const int64_t listedAt = NowNs();
    DIR* dir = ::opendir(path.constData());
    if (dir == nullptr) {
        entries_.remove(folder);
        return std::nullopt;
    }
    // The stamp of the folder actually opened: a folder swapped since the look above is not
    // remembered under the old one's stamp.
    struct stat opened {};
    const bool same = ::fstat(::dirfd(dir), &opened) == 0 && StampOf(opened) == stamp;
    std::optional<QStringList> names = Read(dir, kind);
    ::closedir(dir);
    ++listings_;
    const bool settled = SettledBefore(stamp, listedAt);
    if (same && settled && names) {
        if (entries_.size() >= maxFolders_) {
            entries_.clear();
        }
        entries_.insert(folder, Entry{stamp, kind, *names});
    } else {
        entries_.remove(folder);
    }
    return names;
}

}  // namespace pw

// A folder's names read the cheap way: the entries' kinds come from the listing itself, so no
// entry is looked at on its own, and a folder that has not changed since it was last listed is
// answered from memory after one look at the folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace pw {

// A file's or folder's identity and change stamps: the same stamp means the same content.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified = 0;  // ns
    int64_t changed = 0;   // ns
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const struct stat& st);

// The wall clock in ns, on the scale of the stamps.
int64_t NowNs();

// What was read from a file or folder at `readAt` (NowNs() taken before the read) may be
// remembered under its stamp only when its last change was long enough before: more than any
// file system's clock tick, a network share's included, so that a later change within the same
// tick cannot hide behind the same stamp.
bool SettledBefore(const FileStamp& stamp, int64_t readAt);

enum class FolderEntries {
    Files,  // plain files and links to them, hidden names left out (as QDir::Files)
    All,    // every entry but "." and "..", hidden ones too
    // Folders, and links to folders (which OpenFolderBelow then refuses, so that a reader
    // names them), hidden names left out.
    Folders,
};

// The entries of a folder open as `fd` (owned, closed with the reader), read straight from the
// system a buffer at a time: a listing through opendir costs three more system calls (a look at
// the folder and two flag changes) for every folder listed.
class FolderEntryReader {
public:
    // `owned` false: the folder stays open for its owner.
    explicit FolderEntryReader(int fd, bool owned = true) : fd_(fd), owned_(owned) {}
    ~FolderEntryReader();
    FolderEntryReader(const FolderEntryReader&) = delete;
    FolderEntryReader& operator=(const FolderEntryReader&) = delete;

    // The next entry ("." and ".." among them); nullptr at the end, or when the listing failed
    // (Error() then tells why).
    const dirent64* Next();
    int Error() const { return error_; }

private:
    int fd_;
    bool owned_;
    int error_ = 0;
    long used_ = 0;
    long filled_ = 0;
    alignas(dirent64) char buffer_[32768];
};

// Whether the entry `name` (of the kind `type` the listing gave) of the folder open as `dir` is
// one of `kind` (a link counts by what it points to).
bool IsEntryOf(int dir, const char* name, unsigned char type, FolderEntries kind);

// Another user of the share may have put a link, or a file, where a folder of the program
// folder should be: a folder there is opened only as a folder, one part of its path at a time
// from the part above, and a link in the place of any part below `root` (the program folder,
// taken as it stands) is refused, never followed. A folder outside `root` (or with `root`
// empty) has only its last part opened that way.
// Returns the folder open for reading (closed on exec), or -1 with errno: ENOENT when there is
// no such folder, kFolderIsLink for a link, ENOTDIR for a file, or the system's own error (no
// permission, an I/O error, too many open files).
int OpenFolderBelow(const QString& root, const QString& folder);

// Makes `folder` and the folders above it that are missing, each from the part above it (mode
// 0777 less the umask), never through a link: 0, or the error of OpenFolderBelow for the part
// that is not a folder. An existing folder is no error; a folder made is synced into the folder
// above it.
int MakeFolderBelow(const QString& root, const QString& folder);

// The most a set written to a storage device (a backup or a transport set) grants: its user's
// and the group's rights, never others' (a set holds employees' records in the clear).
inline constexpr mode_t kSetFileRights = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
inline constexpr mode_t kSetFolderRights = kSetFileRights | S_IXUSR | S_IXGRP;

// Takes from the open file or folder `fd` what `rights` do not allow, and adds nothing, so that
// what the umask took away when it was made stays away.
void KeepRightsWithin(int fd, mode_t rights);

// Opens `folder` as OpenFolderBelow does and gives its stamp (of which the device and the inode
// tell the folder itself): 0, or the error of the open.
int FolderIdentity(const QString& root, const QString& folder, FileStamp* stamp);

// What a folder held when its names were read. "Cannot be read" is never "empty": the error
// tells a folder that is not there apart from one that could not be opened or listed.
struct FolderRead {
    int error = 0;  // 0: listed; ENOENT: no such folder; else why it cannot be read
    QStringList names;
    bool Listed() const { return error == 0; }
    bool Missing() const { return error == ENOENT; }
    bool Unreadable() const { return error != 0 && !Missing(); }
};

// The names of `folder`'s entries of `kind`, in the order QDir's name sort gives them (letter
// case counts), the folder opened by OpenFolderBelow. An error of the listing itself (an I/O
// error half way) is an error of the whole: no half listing passes for the folder.
FolderRead ReadFolder(const QString& root, const QString& folder, FolderEntries kind);
// Whether the entry name `name` ends with `ending` (ASCII), letter case ignored: only the
// letters A to Z stand for their small letters, any other byte for itself.
inline bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const auto small = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
    };
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (small(tail[i]) != small(ending[i])) {
            return false;
        }
    }
    return true;
}

// ReadFolder of only the names that end with `ending` (ASCII, letter case ignored; empty: every
// name): the other entries are passed over as they are read, no name of theirs made.
FolderRead ReadFolderEnding(const QString& root, const QString& folder, FolderEntries kind,
                            std::string_view ending);
// ReadFolderEnding of the folder open as `fd`, which stays open (the caller's), read from where
// its listing stands (a folder just opened: its start).
FolderRead ReadOpenFolderEnding(int fd, FolderEntries kind, std::string_view ending);

// The words for a folder that cannot be read: its path and the reason.
QString FolderErrorText(const QString& folder, int error);

// Test controls: every open of `folder` by OpenFolderBelow fails with `error` (an I/O error,
// too many open files, no permission) until the faults are cleared. (A test running as the
// superuser cannot take the permission away itself.)
void FailFolderOpenForTest(const QString& folder, int error);
void ClearFolderFaultsForTest();
// The error a test made the opens of the folder that holds `path` fail with; 0 for none. A name
// cannot be looked up in a folder that cannot be opened.
int FolderFaultOf(const QString& path);

// Listings kept from one look to the next. A listing is answered from memory when the folder
// is the same folder, unchanged since it was listed (its change stamps too), and its names had
// last changed long enough before the listing that a later change within the same tick of the
// file system's clock cannot hide behind the same stamp. Anything else lists the folder again.
class FolderNamesCache {
public:
    // At most `maxFolders` listings are kept; past it the memory starts afresh.
    explicit FolderNamesCache(qsizetype maxFolders = 4096) : maxFolders_(maxFolders) {}

    // ReadFolder of `folder`, from memory when it may be.
    FolderRead Read(const QString& root, const QString& folder, FolderEntries kind);
    // Read with no root: nothing when the folder cannot be opened or read.
    std::optional<QStringList> Names(const QString& folder, FolderEntries kind);

    // How many listings were read from disk so far (the rest came from memory).
    int64_t listings() const { return listings_; }

    void clear() { entries_.clear(); }

private:
    struct Entry {
        FileStamp stamp;
        FolderEntries kind = FolderEntries::Files;
        QStringList names;
    };
    QHash<QString, Entry> entries_;
    qsizetype maxFolders_;
    int64_t listings_ = 0;
};

}  // namespace pw

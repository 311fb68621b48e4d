// A folder's names read the cheap way: the entries' kinds come from the listing itself, so no
// entry is looked at on its own, and a folder that has not changed since it was last listed is
// answered from memory after one look at the folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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
};

// Whether the entry of `dir` is one of `kind` (a link counts by what it points to).
bool IsEntryOf(DIR* dir, const dirent* entry, FolderEntries kind);

// The names of `folder`'s entries of `kind`, in the order QDir's name sort gives them (letter
// case counts). Nothing when the folder cannot be opened.
std::optional<QStringList> ListFolder(const QString& folder, FolderEntries kind);

// Listings kept from one look to the next. A listing is answered from memory when the folder
// is the same folder, unchanged since it was listed (its change stamps too), and its names had
// last changed long enough before the listing that a later change within the same tick of the
// file system's clock cannot hide behind the same stamp. Anything else lists the folder again.
class FolderNamesCache {
public:
    // At most `maxFolders` listings are kept; past it the memory starts afresh.
    explicit FolderNamesCache(qsizetype maxFolders = 4096) : maxFolders_(maxFolders) {}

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

// A folder's names read the cheap way: the entries' kinds come from the listing itself, so no
// entry is looked at on its own, and a folder that has not changed since it was last listed is
// answered from memory after one look at the folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pw {

enum class FolderEntries {
    Files,  // plain files and links to them, hidden names left out (as QDir::Files)
    All,    // every entry but "." and "..", hidden ones too
};

// The names of `folder`'s entries of `kind`, in the order QDir's name sort gives them (letter
// case counts). Nothing when the folder cannot be opened.
std::optional<QStringList> ListFolder(const QString& folder, FolderEntries kind);

// Listings kept from one look to the next. A listing is answered from memory when the folder
// is the same folder, unchanged since it was listed (its change stamps too), and its names had
// last changed long enough before the listing that a later change within the same tick of the
// file system's clock cannot hide behind the same stamp. Anything else lists the folder again.
class FolderNamesCache {
public:
    std::optional<QStringList> Names(const QString& folder, FolderEntries kind);

    // How many listings were read from disk so far (the rest came from memory).
    int64_t listings() const { return listings_; }

    void clear() { entries_.clear(); }

private:
    struct Stamp {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modified = 0;  // ns
        int64_t changed = 0;   // ns
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Entry {
        Stamp stamp;
        FolderEntries kind = FolderEntries::Files;
        QStringList names;
    };
    QHash<QString, Entry> entries_;
    int64_t listings_ = 0;
};

}  // namespace pw

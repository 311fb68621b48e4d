// What the backup, the restore and its undo share of a backup set: its folder as a restore reads
// it, its record (kSetRecordFile), and the file steps that keep a set's files and folders to the
// set's rights.
#pragma once

#include "maintenance/backup.h"
#include "platform/file_names.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <array>
#include <map>
#include <optional>

namespace pw::backups {

// Takes from the file or folder at `path` (not followed when a link) what `rights` do not allow;
// adds nothing, so what the umask took away when it was made stays away.
void KeepWithin(const QString& path, mode_t rights);

// Makes the folder (and those above it) when missing; made now or by an earlier run, it keeps
// to the set's rights. The reason when it cannot be made.
std::optional<QString> MakeFolder(const QString& path);

// Copies one file whole, checks the copy's size against the source's and keeps it to the set's
// rights; the reason when it failed.
std::optional<QString> CopyChecked(const QString& source, const QString& target);

QString CardRoot();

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

// The digest a set's record gives of the bytes a restore writes.
QByteArray CardDigest(const QByteArray& bytes);

// Whether `path` may stand as a card of a set's record: "<card folder>/<card file>".
bool IsAddedCardPath(const QString& path);

// Far beyond the longest record: a line for each card a restore adds (a few hundred bytes each)
// of years of cards of a full employee table.
inline constexpr qint64 kMaxSetRecord = 8 * 1024 * 1024;

// The record of the set folder `set`, read with care: nothing when the set has none (made
// before sets had a record), `problem` saying why when it is there but cannot be read or does
// not read as a record.
struct RecordRead {
    std::optional<SetRecord> record;
    QString problem;
};
RecordRead ReadSetRecord(const QString& set);

// Writes the record of the set folder `set`, kept to the set's rights; the reason when it
// could not be written.
std::optional<QString> WriteSetRecord(const QString& set, const SetRecord& r);

// One of the two employee files of the data folder as a backup finds it: its path when it is
// there; none when it is not; failed, with the reason, when it could not be looked up (it may be
// there).
struct EmployeeFileNow {
    const char* name;
    FoundFile found;
};
std::array<EmployeeFileNow, 2> EmployeeFilesNow();

bool WantsCards(DataChoice c);
bool WantsEmployees(DataChoice c);

QStringList SetNamesByCase(QStringList names);

// The card files of `folder`, a folder of a set (below `root`, whose folders are opened never
// through a link), in name order ignoring case. `error` gets why the folder cannot be read: 0
// when it was read or is not there. A card folder of the program lists its cards through the
// room its door hands out.
QStringList CardFilesIn(const QString& folder, const QString& root, int* error);

QStringList FoldersIn(const QString& folder, const QString& root, int* error);

// Which of the two employee files a set's file name stands for, as the path to write it to
// (PathForWriting); nothing for any other.
std::optional<FoundFile> EmployeeFileFor(const QString& setFileName);

// The selected set's path: a plain name directly in the backup root. Nothing when none is
// chosen.
std::optional<QString> SetPath(const QString& device, const QString& setName);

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

SetEntries ReadSet(const QString& device, const QString& setName);

}  // namespace pw::backups

// Backups of the data on a chosen storage place and their restore: a backup set is a folder
// named by the moment of the backup inside "Pwl Backup" there, holding a copy of each card
// folder (its "*.crd" files) and of the two employee files.
#pragma once

#include "core/data_names.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// What a backup or restore takes: the option buttons of the two windows, by index.
enum class DataChoice { Cards = 0, Employees = 1, All = 2 };

// The captions of the choices (each with its leading blank).
QString DataChoiceCaption(DataChoice choice);

// The set name of a backup made at `now`: the dash date, two blanks, hh.mm.ss on the 12-hour
// clock, a blank and AM or PM.
QString BackupSetName(const QDateTime& now);

// `device` + "/Pwl Backup".
QString BackupRootOf(const QString& device);

struct BackupOutcome {
    QString root;        // the backup root
    QString setName;     // the set's folder name
    int copied = 0;      // files copied whole
    QStringList failed;  // files (as named below the data folder) not copied, each with the reason
    QString error;       // the set could not be made at all
    bool Complete() const { return error.isEmpty() && failed.isEmpty(); }
};

// Makes one backup set on `device`. Every copy is checked against its source's size; a copy
// that fails is counted and named and the others go on. Each card folder is settled at its door
// first (a move of its cards that stopped half way finished or taken back), so that the set
// holds each card once; a folder whose move cannot be finished yet, or that keeps a record, is
// not copied and is named with the reason. The set's record (kSetRecordFile) says
// which of the two employee files it holds, which of them was not there, and whether the set was
// made whole; until the backup is done it says the set is not whole. Folders and files of the
// set are made for the owner and the group only.
BackupOutcome MakeBackup(const QString& device, DataChoice choice, const QDateTime& now);

// The report of a backup: title, body and preset of the message box. "Data Backup was
// Successful" only for a complete set.
struct Report {
    QString title;
    QString body;
    int16_t preset = 0;
};
Report BackupReport(const BackupOutcome& outcome, DataChoice choice);

// The entries of the backup root of `device` (its files and folders, hidden names left out),
// sorted by name ignoring case. A backup root that is not there holds no sets; one that cannot
// be read (a file in its place, no permission, an I/O error) is not an empty one: `unreadable`
// names the folder and says why, and no set is listed.
struct BackupSetList {
    QStringList names;
    QString unreadable;
};
BackupSetList ListBackupSets(const QString& device);

// What kinds of data a set holds. A set that cannot be read (no permission, an I/O error, a
// link in its place) is not an empty set: `unreadable` names it and says why, and nothing is
// restored from it.
struct SetContent {
    bool employees = false;  // one of the two employee files
    bool cards = false;      // at least one card folder
    QString unreadable;
};
SetContent AnalyseSet(const QString& device, const QString& setName);

struct RestoreOutcome {
    QString savedSet;         // the automatic set that keeps the files the restore replaced
    QStringList restored;     // files restored (below the data folder)
    QStringList notRestored;  // each with the reason
    // Cards (below the data folder) that the restore this set was made before had added, taken
    // away again.
    QStringList removed;
    bool employeesRestored = false;
    // Nothing could be restored: no set chosen, the set cannot be read, the save failed.
    QString error;
};

// Restores from the selected set of `device`: with employee data the employee file and the
// in-active file (together, each as the program reads it: the whole table of employee
// records, whole records), with card data the "*.crd" files that read as cards, of card
// folders whose names pass the name check. What the program's readers refuse is named in
// `notRestored` and not put in place. The employee files go as the set's record says: the
// past-employee file goes only where it says there was none; a set it says was not made whole
// for them restores neither, with the reason. A set without a record removes no file: its
// employee file alone is put in place only beside a past-employee file that holds none of its
// current employees, and its past-employee file alone not at all. A file that holds the set's
// content already is restored with nothing written. The files it will replace are first saved
// into a new set of their own (with both employee files as they are, when either changes, and
// a record like a backup's; a restore that replaces nothing but adds cards makes one that holds
// its record alone), under a name no set has yet, or into the set an earlier run of the
// same restore left (a restore run again after a failure keeps them in no second set); that
// set's record names the cards the restore adds where there were none, and a restore of such a
// set takes each of them away again (kept like a file replaced) while it is still the card that
// restore wrote, and the card folder it made once nothing is left in it (a card changed or closed
// since stays, named). Each card folder is settled at its door before a card of it is restored
// or taken away: one that cannot be settled, or keeps a record, is left as it is, told. A card
// open on a computer, a card whose dates overlap another card of its folder, and two cards of
// the set that share a day, are not restored.
// Nothing else of the set is taken; nothing outside the data folder's employee files and card
// folders is written.
RestoreOutcome RestoreSet(const QString& device, const QString& setName, DataChoice choice,
                          const QDateTime& now);

// The report of a restore: its error alone when nothing could be restored; else how many files
// were restored ("1 file of the selected data was restored."), the set that keeps the files
// they replaced, the cards taken away, what was not restored, `choicesNotBack` when the e-mail
// notification choices could not follow the employees moved (empty: they did), and the call
// to restart the program.
Report RestoreReport(const RestoreOutcome& outcome, const QString& choicesNotBack);

// The most a file of a backup or transport set is read up to: far beyond the whole employee
// table and the longest card.
inline constexpr qint64 kMaxDeviceFile = 16 * 1024 * 1024;

// The bytes of the file `path` on a storage device, read with care: a plain file only (a
// link is not followed, a FIFO not waited on) of at most `maxBytes`. Nothing, with `why`
// (optional) saying why, when it cannot be read so.
std::optional<QByteArray> ReadDeviceFile(const QString& path, qint64 maxBytes, QString* why);

// The bytes of the card file `path` on a storage device, read with care and read as the program
// reads a card. Nothing when it cannot be read so or the program would refuse it, with `refusal`
// the line that names the card (as `name`) and says why.
std::optional<QByteArray> ReadDeviceCard(const QString& path, const QString& name,
                                         QString& refusal);

// Deletes the selected set of `device` (never the backup root itself). True when it is gone.
bool DeleteBackupSet(const QString& device, const QString& setName);

}  // namespace pw

namespace pw {

// The export file name picker's check of a typed name: the one check of a typed export name
// (empty, a leading digit, a character the key filter drops, the one name check). The reason
// when refused.
std::optional<QString> BackupExportNameProblem(const QString& name);

// `device` + "/Pwl Export Data/" + name + ".csv" (the name as typed), when the name passes.
std::optional<QString> ExportPathFor(const QString& device, const QString& name);

}  // namespace pw

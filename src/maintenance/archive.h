// The card archive: old cards moved out of the card folders into "Card Archive" (one folder
// per card folder), the date range the archive holds, and archived cards brought back. The
// workplace panel's archive and retrieve modes reach it through Hooks.Archive.
#pragma once

#include "core/data_names.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw {

struct ArchiveEntry {
    QString folder;  // the card folder's name
    QString file;    // the card file's name
    friend bool operator==(const ArchiveEntry&, const ArchiveEntry&) = default;
};

// The cards of every card folder whose start date (from the file name) lies before
// `archiveDate`; names that do not begin with a date are left alone. Each card folder is settled
// at its door first. A folder that cannot be read (a link in its place among them: never
// followed), or whose stopped move cannot be finished yet or that keeps a record, is named with
// the reason in `unreadable`, its cards unknown.
std::vector<ArchiveEntry> CardsToArchive(const QDate& archiveDate,
                                         QStringList* unreadable = nullptr);

struct ArchiveOutcome {
    int moved = 0;
    QStringList skipped;  // each with the reason
    QStringList unsure;   // moved, but the removal where it was may not last: each with the reason
};

// Moves the cards into the archive: each card folder is settled at its door first (its cards
// stay, told, while it cannot be, or while it keeps a record), each card's lock is taken first
// (a card open on a computer stays), the copy is checked, and only then the card leaves its folder.
// A link in the place of the archive or of a folder of it is not followed: the card stays, and the
// reason says so. A card of the same name already in the archive is never overwritten: the card
// stays where it is.
ArchiveOutcome ArchiveCards(const std::vector<ArchiveEntry>& entries);

// The first and last card date the archive holds (closed stamps dropped); nothing when none.
struct ArchiveRange {
    QDate earliest;
    QDate latest;
};
std::optional<ArchiveRange> ReviewArchive(QStringList* unreadable = nullptr);

// The messages of an archive run: how many were moved and which stayed.
QString ArchiveReport(const ArchiveOutcome& outcome);

// The archived cards whose first day (from the file name, a closed stamp dropped) lies from
// `first` to `last`.
std::vector<ArchiveEntry> ArchivedCardsBetween(const QDate& first, const QDate& last,
                                               QStringList* unreadable = nullptr);

// Moves archived cards back into their card folders, each settled at its door first: the copy is
// checked, and only then the
// archive's card goes. A card of the same name in the card folder is never overwritten: the
// archived card stays where it is.
ArchiveOutcome RetrieveCards(const std::vector<ArchiveEntry>& entries);

// The messages of a retrieval: how many came back and which stayed.
QString RetrieveReport(const ArchiveOutcome& outcome);

// The archive panel's run for `archiveDate`: "No Cards to Archive", or the two questions and
// then the move; the cards that stayed are told.
void RunCardArchive(const QDate& archiveDate);

// The retrieve panel's transfer of the range: nothing found is told, otherwise a question and
// then the move; true when any card came back.
bool RunCardRetrieve(const QDate& first, const QDate& last);

// Puts the archive runs into Hooks.Archive.
void InstallCardArchive();

}  // namespace pw

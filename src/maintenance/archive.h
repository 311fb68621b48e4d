// The card archive: old cards moved out of the card folders into "Card Archive" (one folder
// per card folder), and the date range the archive holds. No menu the program shows reaches
// it; it stands ready as designed.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw {

inline constexpr char kArchiveFolder[] = "Card Archive";

struct ArchiveEntry {
    QString folder;  // the card folder's name
    QString file;    // the card file's name
    friend bool operator==(const ArchiveEntry&, const ArchiveEntry&) = default;
};

// The cards of every card folder whose start date (from the file name) lies before
// `archiveDate`; names that do not begin with a date are left alone.
std::vector<ArchiveEntry> CardsToArchive(const QDate& archiveDate);

struct ArchiveOutcome {
    int moved = 0;
    QStringList skipped;  // each with the reason
};

// Moves the cards into the archive: each card's lock is taken first (a card open on a computer
// stays), the copy is checked, and only then the card leaves its folder. A card of the same
// name already in the archive is never overwritten: the card stays where it is.
ArchiveOutcome ArchiveCards(const std::vector<ArchiveEntry>& entries);

// The first and last card date the archive holds (closed stamps dropped); nothing when none.
struct ArchiveRange {
    QDate earliest;
    QDate latest;
};
std::optional<ArchiveRange> ReviewArchive();

// The messages of an archive run: how many were moved and which stayed.
QString ArchiveReport(const ArchiveOutcome& outcome);

}  // namespace pw

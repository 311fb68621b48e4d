// The manager's card finder: the cards of the chosen employees that share a day with a date
// range (optionally only cards with a page of one project or department), and the results
// list the card panel shows them in, three rows a card.
//
// The finder only reads. It never deletes a lock file (removing a lock file that another
// computer holds open would let a second computer take the same card) and never deletes a
// card file it cannot read: such files are left where they are and named in `damaged`.
#pragma once

#include "core/employee_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pw {

// One employee row of the panel's employee selector, as the finder scans it.
struct FinderEmployee {
    QString folder;    // the card folder below the card root
    QString display;   // the name the results show
    int itemData = 0;  // the employee's slot; 0 for an in-active employee
    bool inactive = false;
};

struct FinderRequest {
    std::vector<FinderEmployee> employees;
    QString project;  // a project or department name; empty = every card
    QDate start;
    QDate end;
};

struct FoundCard {
    QString display;
    QString cardName;  // the file name without ".Crd"
    QString relPath;   // card folder, "/", file name, below the card root
    int itemData = 0;
    bool inactive = false;
    friend bool operator==(const FoundCard&, const FoundCard&) = default;
};

struct FinderResult {
    std::vector<FoundCard> cards;
    // card files (below the card root) that could not be read, and card folders that could
    // not be listed (with the reason)
    QStringList damaged;
    // Cards of one employee whose periods share a day, which the time sheet would count
    // twice: "display: first card and second card" (names without ".Crd"), one line a pair.
    QStringList doubled;
};

// FindCards: every card file ("*.Crd", any letter case) of each employee's folder, as a look at
// the folder lists them (the new half of a move that stopped half way is left out while the cards
// it replaces hold its times), employee by employee in the request's order, each folder's cards
// in name order. A card is listed when its period (from its file name) shares a day with the
// range and, with a project asked for, one of its pages up to the first unnamed one carries
// that name (trimmed, any case). Two cards of the range that share a day are named in `doubled`
// (and listed as found).
FinderResult FindCards(const FinderRequest& request);

// The period of a card from its file name: the start is its first 11 characters; the end the
// first 11 characters of what follows its first "-" (trimmed), which must stand within the
// first 13 characters; a name without "-" is a card of one day. Nothing when a date does not
// read.
std::optional<std::pair<QDate, QDate>> CardPeriodFromName(const QString& fileName);

// True when the period shares at least one day with the range (an end before the start
// shares none).
bool SharesDay(const std::pair<QDate, QDate>& period, const QDate& start, const QDate& end);

// The results list: for each card the employee row (" " + display, carrying the item data),
// the card name row (" " + card name) and the separator; beside each row the card's path.
inline const QString kResultSeparator = QString(61, QLatin1Char('-'));

struct ResultRows {
    QStringList rows;
    QStringList paths;
    std::vector<int> itemData;
    std::vector<bool> inactive;
};

ResultRows ResultRowsOf(const std::vector<FoundCard>& cards);

// The first row (the employee row) of the card that `row` belongs to; -1 for no row.
int CardFirstRow(int row, int rowCount);

// "Results n", n the number of cards listed in `rowCount` rows.
QString ResultsCounterText(int rowCount);

// The display name of an active employee in the results: "Last, First M  Number".
QString ResultDisplayName(const EmployeeRecord& e);

// The rows of the employee selector the finder scans: the chosen row alone, or with the
// "All" row (0) chosen every row after it. `rows` are the selector's texts and item data;
// `inactive` tells the in-active list, whose rows carry the card folder after "^". Rows of the
// active list name their employee through `folderOfSlot` and `displayOfSlot`.
struct SelectorRow {
    QString text;
    int itemData = 0;
};
std::vector<FinderEmployee> FinderEmployees(
    const std::vector<SelectorRow>& rows, int chosen, bool inactive,
    const std::function<std::optional<std::pair<QString, QString>>(int slot)>& activeEmployee);

}  // namespace pw

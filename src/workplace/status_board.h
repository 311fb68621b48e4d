// The employee status board's decisions: its lines over the employee list and the employee
// table, the in/out indicator beside each visible entry, the find and the alignment of the top
// line to the start of an entry.
#pragma once

#include "core/list_entry.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

inline constexpr int kBoardLinesPerEntry = 3;
inline constexpr int kBoardIndicators = 8;
// The board's project choice that shows every employee, whatever project they are on.
inline const QString kBoardAllProjects = QStringLiteral("All Projects");

// The board's columns: where the name, the status and the note start, in twips from the
// list's left edge; the headings "Employee", the status heading and "Note" stand over them.
// The first clears the in/out indicators at the list's left edge.
inline constexpr int kBoardColumns = 3;
inline constexpr std::array<int, kBoardColumns> kBoardColumnStops{300, 3300, 5900};

enum class BoardStatus { All, In, Out };

struct BoardFilter {
    BoardStatus status = BoardStatus::All;
    bool today = true;  // "Today"; false: "Recent"
    QString project = kBoardAllProjects;
};

// The date of a status stamp written in any of the three medium date orders (or the
// program's other date texts); an invalid date when it reads in none.
QDate StatusStampDate(const QString& stamp);

// The board's lines, three an entry, for the employees of `list1` (item data: slot in Emp) in
// its order. `noteOf` gives an employee's status note by slot (empty: none).
QStringList BoardLines(const std::vector<ListEntry>& list1, const BoardFilter& filter,
                       const QDate& today,
                       const std::function<QString(int slot)>& noteOf = nullptr);

// One piece of a board line and the column it stands in: 0 before the line's first tab (the
// separator), n after its n-th tab; its blanks at either end trimmed, blank pieces left out.
struct BoardCell {
    int column = 0;
    QString text;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};
std::vector<BoardCell> BoardCells(const QString& line);

// Where column `column` (1 to kBoardColumns) starts, in twips from the list's left edge; 0 for
// column 0.
int BoardColumnStart(int column);

// The project choices: "All Projects", "General Purpose", then every project name of the list
// that is not blank (blanks or NUL characters only), in its order.
QStringList BoardProjectChoices(const QStringList& projectNames);

// The heading of the status column.
QString BoardStatusHeading(const BoardFilter& filter);

// The indicators from line `top`: one for each entry that starts at top, top + 3, ...
// (at most eight); true is green (in), false red.
std::vector<bool> BoardIndicators(const QStringList& lines, int top);

// The first line from `from` towards `to` (step +1 or -1) that contains the trimmed `text`,
// ignoring case; nothing when the text is empty or no line holds it.
std::optional<int> FindBoardLine(const QStringList& lines, const QString& text, int from, int to,
                                 int step);

// The top line aligned to the start of an entry: moved on (down) when it is below the last
// aligned `previous`, back (up) otherwise; never past the last line.
int AlignBoardTop(int top, int previous, int lineCount);

}  // namespace pw

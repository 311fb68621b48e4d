/*
 * Turns the employee table into the status board's text and answers questions about that text.
 * BoardLines filters the employees and writes three tab-separated lines for each one kept. The
 * other functions work on those lines: BoardCells cuts one into columns, BoardIndicators reads the
 * status back out of the text, and FindBoardLine searches it. The three-line stride is shared by
 * BoardLines, BoardIndicators and AlignBoardTop, so a change to the lines of an entry must reach
 * all of them. Nothing is kept between calls.
 */
#include "workplace/status_board.h"

#include "core/clean_text.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/state_employees.h"

namespace pw {

namespace {

// Holds no tab, so BoardCells puts it in column 0, apart from the three text columns.
const QString kSeparator = QString(220, QLatin1Char('-'));

QString BoardName(const EmployeeRecord& e) {
    return EmployeeDisplayName(e, NameForm::LastFirstTight);
}

// The first 40 characters of a note stay on the entry's first line, the rest on its second.
constexpr int kNoteFirstLine = 40;

}  // namespace

// Runs of blanks inside the stamp are collapsed first, so that it can match the single blanks of
// the formats. The formats are tried in order and the first valid date wins.
QDate StatusStampDate(const QString& stamp) {
    const QString t = stamp.simplified();
    if (t.isEmpty()) {
        return {};
    }
    for (const char* f : {"mmm dd yyyy", "dd mmm yyyy", "yyyy mmm dd"}) {
        const QDate d = ParseDate(t, QString::fromLatin1(f));
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

QStringList BoardLines(const std::vector<ListEntry>& list1, const BoardFilter& filter,
                       const QDate& today, const std::function<QString(int slot)>& noteOf) {
    QStringList lines;
    const QString project = filter.project.trimmed();
    const QChar tab = QLatin1Char('\t');
    for (const ListEntry& item : list1) {
        if (!ValidSlot(item.slot)) {
            continue;
        }
        const EmployeeRecord& e = Emp[item.slot];
        const QString word = e.StatusWord.RightTrimmed();
        // Two invalid dates compare equal, so without the check on today an unreadable stamp would
        // count as today's when today itself is invalid.
        const bool sameDay = StatusStampDate(e.StatusStamp.Trimmed()) == today && today.isValid();
        // In and Out drop an employee whose stamp is not today's when the filter asks for today.
        // All lets that employee through, to be shown below as having no activity. The words are
        // compared in capitals only.
        const bool passes = filter.status == BoardStatus::All ||
                            (filter.status == BoardStatus::In &&
                             word.left(2) == QLatin1String("IN") && (!filter.today || sameDay)) ||
                            (filter.status == BoardStatus::Out &&
                             word.left(3) == QLatin1String("OUT") && (!filter.today || sameDay));
        if (!passes) {
            continue;
        }
        if (project != kBoardAllProjects && e.StatusText.Trimmed() != project) {
            continue;
        }
        const QString number = e.EmployeeNumber.RightTrimmed();
        // Reached only under All. The entry still takes three lines, because the indicators and
        // the alignment count in threes.
        if (filter.today && !sameDay) {
            lines << tab + BoardName(e) + tab + QStringLiteral("No Activity Today");
            lines << tab + number;
            lines << kSeparator;
            continue;
        }
        const QString note = noteOf ? noteOf(item.slot).trimmed() : QString();
        // The status must directly follow the tab after the name: BoardIndicators reads its first
        // four characters there.
        lines << tab + BoardName(e) + tab + e.StatusWord.Trimmed() + QStringLiteral("  ") +
                     e.StatusTime.Trimmed() + QStringLiteral("  ") + e.StatusStamp.Trimmed() + tab +
                     QLatin1Char(' ') + note.left(kNoteFirstLine);
        // mid gives an empty text for a note of 40 characters or fewer; a note of 60 leaves 20
        // here.
        lines << tab + number + tab + e.StatusText.RightTrimmed() + tab + note.mid(kNoteFirstLine);
        lines << kSeparator;
    }
    return lines;
}

// The position of a piece in the split is its column: "\tSmith\tIN" gives an empty piece 0, which
// is left out, then Smith in column 1 and IN in column 2.
std::vector<BoardCell> BoardCells(const QString& line) {
    std::vector<BoardCell> cells;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString text = pieces[i].trimmed();
        if (!text.isEmpty()) {
            // A line has at most three tabs; anything after a further one stays in the last column.
            const int column = static_cast<int>(std::min<qsizetype>(i, kBoardColumns));
            if (!cells.empty() && cells.back().column == column) {
                cells.back().text += QLatin1Char(' ') + text;
            } else {
                cells.push_back({column, text});
            }
        }
    }
    return cells;
}

// Out-of-range columns are clamped: below 1 gives 0, above 3 gives the third stop, 5900.
int BoardColumnStart(int column) {
    if (column < 1) {
        return 0;
    }
    return kBoardColumnStops[static_cast<std::size_t>(std::min(column, kBoardColumns) - 1)];
}

QStringList BoardProjectChoices(const QStringList& projectNames) {
    QStringList choices = {kBoardAllProjects, QStringLiteral("General Purpose")};
    for (const QString& stored : projectNames) {
        // A name never filled in holds NUL characters: it is as blank as one of blanks.
        const QString name = CleanText(stored);
        if (!name.isEmpty()) {
            choices << name;
        }
    }
    return choices;
}

QString BoardStatusHeading(const BoardFilter& filter) {
    return filter.today ? QStringLiteral("Today's Status") : QStringLiteral("Most Recent Status");
}

// Expects top to be the first line of an entry, as AlignBoardTop arranges; from a second line it
// would test the project text instead. Stops at the end of the list, so the result can hold fewer
// than eight.
std::vector<bool> BoardIndicators(const QStringList& lines, int top) {
    std::vector<bool> out;
    for (int k = 0; k < kBoardIndicators; ++k) {
        const int i = top + kBoardLinesPerEntry * k;
        if (i < 0 || i >= lines.size()) {
            break;
        }
        const QString& line = lines[i];
        // The status column starts after the tab that ends the name.
        const qsizetype nameEnd = line.indexOf(QLatin1Char('\t'), 1);
        // Four characters are enough to tell the states apart: "IN  " matches, while "OUT " and
        // the "No A" of "No Activity Today" do not.
        const QString status = nameEnd < 0 ? QString() : line.mid(nameEnd + 1, 4);
        out.push_back(status.contains(QLatin1String("In"), Qt::CaseInsensitive));
    }
    return out;
}

// Both ends are included and the search does not wrap round. A step other than 1 or -1 is refused,
// since 0 would never reach the end. Positions outside the list are passed over.
std::optional<int> FindBoardLine(const QStringList& lines, const QString& text, int from, int to,
                                 int step) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || lines.isEmpty() || (step != 1 && step != -1)) {
        return std::nullopt;
    }
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
        if (i >= 0 && i < lines.size() && lines[i].contains(wanted, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return std::nullopt;
}

// Walks one line at a time to a multiple of three. With previous 3, top 4 goes on to 6; with
// previous 6, top 5 goes back to 3. A top already on a multiple is returned as it is.
int AlignBoardTop(int top, int previous, int lineCount) {
    int t = top;
    while (t % kBoardLinesPerEntry != 0 && t < lineCount) {
        t += t > previous ? 1 : -1;
        if (t < 0) {
            t = 0;
        }
    }
    return t;
}

}  // namespace pw

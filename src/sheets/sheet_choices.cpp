/*
 * Turns the time sheet window's choices into texts, dates and row numbers, and keeps no state
 * between calls. Input that fits no rule gives an empty or invalid value, a fixed text or -1
 * rather than an error.
 */
#include "sheets/sheet_choices.h"

#include "core/date_text.h"
#include "core/state_paths.h"

namespace pw {

QString SheetWeekdayName(int k) {
    // Seven fields of nine characters: 4 starts at 27 and gives "Wednesday", which fills its field
    // without a blank.
    static const QString names =
        QStringLiteral("Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ");
    if (k < 1 || k > 7) {
        return {};
    }
    return names.mid((k - 1) * 9, 9).trimmed();
}

QString WeekText(int basis) {
    if (basis < 1 || basis > 7) {
        return QStringLiteral(" Does Not Apply");
    }
    // The week ends six days on, wrapped past 7: basis 1 ends on 7, basis 4 on 3.
    const int last = basis + 6 > 7 ? basis - 1 : basis + 6;
    return QStringLiteral(" ") + SheetWeekdayName(basis) + QStringLiteral(" - ") +
           SheetWeekdayName(last);
}

QString OverrideText(int hours) {
    if (hours <= kNoOverride) {
        return QStringLiteral("None");
    }
    return QString::number(hours) + QStringLiteral(" hrs.");
}

std::pair<QDate, QDate> StepRange(const QDate& from, const QDate& thru, int which, int step) {
    QDate f = from;
    QDate t = thru;
    if (which == 0) {
        f = f.addDays(step);
        if (t < f) {
            t = f;
        }
    } else {
        t = t.addDays(step);
        if (t < f) {
            f = t;
        }
    }
    return {f, t};
}

QStringList SheetProjectChoices(const QStringList& projects) {
    QStringList choices{kSheetAllProjects};
    for (const QString& p : projects) {
        const QString name = p.trimmed();
        // The first spelling wins. The all-projects entry keeps its leading blank, so a project
        // named "All Projects" is still listed.
        if (!name.isEmpty() && !choices.contains(name, Qt::CaseInsensitive)) {
            choices << name;
        }
    }
    return choices;
}

int JumpTarget(const std::vector<SheetRow>& rows, const QString& name, int occurrence) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        return -1;
    }
    const QString withNumber = wanted + QStringLiteral("   ");
    int seen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        if ((row.kind != SheetRowKind::Heading && row.kind != SheetRowKind::Summary) ||
            row.cells.empty()) {
            continue;
        }
        const QString& first = row.cells.front().text;
        // The count goes up only on a name match, because `&&` stops before it otherwise.
        if ((first == wanted || first.startsWith(withNumber)) && seen++ == occurrence) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QDate SheetDateOf(const QString& text) {
    const QString t = text.trimmed();
    // The first format that reads the text wins, so their order decides ambiguous dates.
    for (const QString& format : {DateFmtFull, DateFmtMedium, QStringLiteral("mmmm d, yyyy")}) {
        if (format.isEmpty()) {
            continue;
        }
        const QDate d = ParseDate(t, format);
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

}  // namespace pw

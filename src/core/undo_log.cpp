/*
 * Keeps the edits in the shared UndoLog table, oldest in row 1, with their number as text in row
 * 11. NewestEdit reads without removing; DropNewestEdit and ClearUndoLog only lower the count, and
 * the rows keep their text until RecordEdit overwrites them.
 */
#include "core/undo_log.h"

#include "core/state_dialogs.h"

#include <algorithm>

namespace pw {

namespace {
constexpr int kMaxEntries = 10;
constexpr int kCountRow = 11;
}  // namespace

int UndoCount() {
    return std::clamp(UndoLog[kCountRow][1].toInt(), 0, kMaxEntries);
}

void RecordEdit(const UndoEntry& entry) {
    int n = UndoCount();
    if (n == kMaxEntries) {
        for (int row = 2; row <= kMaxEntries; ++row) {
            UndoLog[row - 1] = UndoLog[row];
        }
    } else {
        ++n;
    }
    auto& e = UndoLog[n];
    e[0] = entry.minutes;
    // Text 8:00 with index 7 is stored as 8:00007; NewestEdit splits off the last three characters
    // again.
    e[1] = entry.oldText + QStringLiteral("%1").arg(entry.index, 3, 10, QLatin1Char('0'));
    e[2] = entry.kind;
    e[3] = entry.date;
    UndoLog[kCountRow][1] = QString::number(n);
}

UndoEntry NewestEdit() {
    const auto& e = UndoLog[UndoCount()];
    UndoEntry out;
    out.minutes = e[0];
    out.oldText = e[1].left(std::max<qsizetype>(e[1].size() - 3, 0));
    out.index = e[1].right(3).toInt();
    out.kind = e[2];
    out.date = e[3];
    return out;
}

void DropNewestEdit() {
    UndoLog[kCountRow][1] = QString::number(std::max(UndoCount() - 1, 0));
}

void ClearUndoLog() {
    UndoLog[kCountRow][1] = QStringLiteral("0");
}

}  // namespace pw

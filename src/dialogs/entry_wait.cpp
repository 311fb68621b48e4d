/*
 * Keeps the count of wrong entries and the moment of the next try in the caller's guard, judged
 * against the time passed in.
 */
#include "dialogs/entry_wait.h"

#include <algorithm>

namespace pw {

int EntryWaitSeconds(const EntryWaitRule& rule, int wrongInRow) {
    if (wrongInRow <= rule.freeTries) {
        return 0;
    }
    // Doubling, stopped at the longest wait before it can overflow.
    int wait = rule.firstWait;
    for (int n = rule.freeTries + 1; n < wrongInRow && wait < rule.longestWait; ++n) {
        wait *= 2;
    }
    // With the keypad's rule the 6th wrong entry gives 30; the 11th doubles to 960, cut here to
    // 900.
    return std::min(wait, rule.longestWait);
}

bool EntryMayTry(const PromptGuardState& guard, const QDateTime& now) {
    return !guard.NextTryAt.isValid() || now >= guard.NextTryAt;
}

int EntrySecondsLeft(const PromptGuardState& guard, const QDateTime& now) {
    if (EntryMayTry(guard, now)) {
        return 0;
    }
    const qint64 ms = now.msecsTo(guard.NextTryAt);
    // One millisecond left gives 1, so a refused try is not shown as 0 seconds.
    return static_cast<int>((ms + 999) / 1000);
}

void NoteWrongEntry(PromptGuardState& guard, const EntryWaitRule& rule, const QDateTime& now) {
    ++guard.RefusalsInRow;
    guard.NextTryAt = now.addSecs(EntryWaitSeconds(rule, guard.RefusalsInRow));
}

}  // namespace pw

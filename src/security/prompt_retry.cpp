/*
 * Runs the shared entry-wait routines on one state, PromptGuard, so that asking, counting refusals
 * and clearing after a grant work on the same count.
 */
#include "security/prompt_retry.h"

#include "core/state_security.h"
#include "dialogs/entry_wait.h"

namespace pw {

bool PromptMayTry(const QDateTime& now) {
    return EntryMayTry(PromptGuard, now);
}

int PromptSecondsLeft(const QDateTime& now) {
    return EntrySecondsLeft(PromptGuard, now);
}

void NotePromptRefusal(const QDateTime& now) {
    NoteWrongEntry(PromptGuard, kPromptWaitRule, now);
}

void NotePromptGrant() {
    PromptGuard = PromptGuardState{};
}

}  // namespace pw

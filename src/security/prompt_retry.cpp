#include "security/prompt_retry.h"

#include "core/state_security.h"

#include <algorithm>

namespace pw {

int RetryWaitSeconds(int refusalsInRow) {
    constexpr int kFreeTries = 2;
    constexpr int kLongestWait = 5;
    if (refusalsInRow <= kFreeTries) {
        return 0;
    }
    const int doublings = std::min(refusalsInRow - kFreeTries - 1, 3);
    return std::min(1 << doublings, kLongestWait);
}

bool PromptMayTry(const QDateTime& now) {
    return !PromptGuard.NextTryAt.isValid() || now >= PromptGuard.NextTryAt;
}

void NotePromptRefusal(const QDateTime& now) {
    ++PromptGuard.RefusalsInRow;
    PromptGuard.NextTryAt = now.addSecs(RetryWaitSeconds(PromptGuard.RefusalsInRow));
}

void NotePromptGrant() {
    PromptGuard = PromptGuardState{};
}

}  // namespace pw

// The wait after wrong entries at the password prompt: after a few refusals in a row each
// further try waits a little longer (a few seconds at most), so that PINs cannot be tried at
// machine speed. Nothing is stored; a grant starts the count again.
#pragma once

#include <QDateTime>

namespace pw {

// Seconds to wait after the n-th refusal in a row: none for the first two, then 1, 2, 4 and
// at most 5.
int RetryWaitSeconds(int refusalsInRow);

// True when a try may be taken at `now`.
bool PromptMayTry(const QDateTime& now);

// A refusal at `now`: counts it and sets the moment of the next try.
void NotePromptRefusal(const QDateTime& now);

// A grant: the count starts again.
void NotePromptGrant();

}  // namespace pw

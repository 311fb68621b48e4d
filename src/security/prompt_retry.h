// The wait after wrong entries at the password prompt, as at the card keypad: five refusals in a
// row go free, then each further try waits twice as long as the one before, from 30 seconds up
// to 15 minutes, so that PINs and the master password cannot be found by patient guessing.
// Nothing is stored; a grant starts the count again.
#pragma once

#include <QDateTime>

namespace pw {

// True when a try may be taken at `now`.
bool PromptMayTry(const QDateTime& now);

// Whole seconds, rounded up, before the next try may be taken (0 when it may be now).
int PromptSecondsLeft(const QDateTime& now);

// A refusal at `now`: counts it and sets the moment of the next try.
void NotePromptRefusal(const QDateTime& now);

// A grant: the count starts again.
void NotePromptGrant();

}  // namespace pw

// The automatic clock-out: an employee who is still clocked in when the maximum shift of the
// employee record has passed gets a clock-out punch at clock-in time plus that maximum.
#pragma once

#include "core/open_card.h"
#include "core/small_records.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace pw {

// One scan of the automatic clock-out queue (AC.dat) over employee slots 1 to 200. A card
// that another computer (or this one) has open is left for a later run; the entry of the card
// open here (`open`) is not touched. An entry whose card is no longer there (deleted, or its
// days moved to another card by a means that could not take the entry along) is cleared and
// the user is told once.
void Auto_Out(const OpenCard& open);

// Finishes the automatic clock-out of the employee in `slot` that a run wrote on the card and
// could not finish (the run ended before the status, the queue line and the cleared entry):
// done before the employee's next punch can replace the entry that leads to it, which would
// lose the line. Nothing happens for an entry that is not such a one.
void FinishCutShortAutoOut(int slot);

// The same for the entry of `slot` as AC.dat holds it now, whatever this computer read of it
// last (a program started since has read nothing yet): for a clock-in about to replace that
// entry. A line that cannot be queued now waits in NotifyBacklog for the card's save. Returns
// the entry finished; nothing when it was not such a one.
std::optional<AutoOutEntry> FinishStoredAutoOut(int slot);

// Where each day of a card went when its days moved to other cards: by the old day index,
// the card's full path and the day index there (an empty path: the day went nowhere).
using CardDayMoves = std::vector<std::pair<QString, int>>;

// Moves every entry of AC.dat (and of AutoOut) that names the card `oldCard` to where the day
// of its slot went, the slot renumbered for its new day; entries of other cards stay as they
// are. Each entry is changed under the file's lock as a single-record write.
IoStatus MoveAutoOutEntries(const QString& oldCard, const CardDayMoves& moves);

// Keeps in `e` the instant of the clock-in it now records, pressed at `pressed` and shown on the
// card at `shown` on `day`: the instant of that local time nearest the press. The entry's
// clock-in code has no year and, in the hour a change to standard time repeats, no pass; the
// instant tells the run which pass it was. It is kept in the entry's first spare long, which
// a computer that does not know it leaves as it is; the run takes it only while it is one the
// clock-in's time stands for.
void KeepClockInInstant(AutoOutEntry& e, const QDateTime& pressed, const QDate& day,
                        const QTime& shown);

// Clears the entry of slot n in AC.dat (and in AutoOut) when the file still holds `done`, the
// entry a run acted on. An entry another computer wrote since (the employee's next clock-in)
// stays as it is, and so does AutoOut[n].
IoStatus ClearAutoOutEntry(int n, const AutoOutEntry& done);

}  // namespace pw

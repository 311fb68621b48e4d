// The work behind the name list and PIN keypad, in plain functions: the rows of the name
// list, the keys, the identity check, the tips and mileage entry with its undo entry, and
// the writing of a new PIN.
#pragma once

#include "core/codes.h"
#include "core/decimal_key.h"
#include "core/state_security.h"
#include "write/write_engine.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pw {

// AccrualLong10 of an employee who must give the identification number after the PIN.
inline constexpr int32_t kSecondAuthorization = 500;

struct NameRow {
    QString text;
    int16_t slot = 0;
};

// The current employees not left out of the list, "Last , First M", sorted ignoring case.
std::vector<NameRow> NameListRows();

// The first row whose first letter (in capitals) is one of `letters`; -1 when none is.
int LetterGroupRow(const std::vector<NameRow>& rows, const QString& letters);

// An on-screen key (0 to 9 digits, 10 "CE", 11 the "." or "-" key) applied to `entry`.
// Returns false (a beep, entry unchanged) when the key is refused, a key the entry of `limit`
// characters has no room for among them.
bool ApplyKeypadKey(QString& entry, int key, bool idStage, int limit);

// An identification number without its "-" and ".", trimmed.
QString CleanIdText(const QString& text);

// The entry matches the expected value, both trimmed and compared in capitals.
bool IdentityMatches(const QString& entry, const QString& expected);

// True when the employee in `slot` must give the identification number after the PIN.
bool NeedsSecondAuthorization(int16_t slot);

// What a typed character does in the tips and mileage entry `entry` of at most `limit`
// characters: Point, the user's own decimal separator, goes into the entry as ".". A separator
// in the mileage entry, or in a tips entry that already holds its point, a third digit behind
// the tips' point and any key the full entry cannot take beep: what the entry shows is what
// is stored. (The digits typed after a refused separator: HeldDigits.)
enum class TypedKey { Pass, Beep, Insert, Point };
TypedKey FilterNumericKey(QChar c, const QString& entry, bool mileage, int limit);

// A text pasted or dropped at the end of the tips or mileage entry `entry`: the entry the
// characters make typed one after another, each passing `held` (the digits held back after a
// separator refused before) and FilterNumericKey. Nullopt, the text refused as a whole, when any
// one would beep, would insert the entry (Enter) or is no key of an amount (a tab, a line break).
std::optional<QString> PasteNumeric(QString entry, const QString& pasted, bool mileage, int limit,
                                    HeldDigits held);

// Adds an undo entry for card-face label `day` whose caption was `caption`; `kind` is
// "EnterTip" or "Label50". The log keeps the ten newest entries.
void PushUndoEntry(const QString& caption, int16_t day, const QString& kind);

// The tips caption: "**" on the employee's own card, "*" when management edits, then the
// amount with two decimals.
QString TipsCaption(const QString& entry, bool ownCard);

// The date `offset` days after the card's first date (a caption in any program format), as
// the label of its day row, month first ("Dec 16"); empty when the first date does not read
// as a date.
QString CardDayTag(const QString& firstDate, int offset);

// The count of wrong PINs at the keypad opened for the card of `slot` (a slot that names no
// employee shares the count of slot 0).
PromptGuardState& KeypadGuardOf(int slot);

// Why `pin` may not become the PIN of the employee in `slot`: another current employee has the
// same PIN while either of the two holds a right at the password prompt, which grants on any
// employee's PIN (one would get the other's rights). Empty when it may.
QString NewPinRefusal(int16_t slot, const QString& pin);

// Writes a new PIN for `slot`: the table's record takes the PIN as typed, and the employee
// file's record of that slot (re-read, so the other fields stay as the file has them) is
// written back in stored form. On failure (NewPinRefusal among them, or a character the file
// cannot keep, named: nothing is written) the table keeps the old PIN.
IoStatus RecordNewPin(int16_t slot, const QString& pin);

}  // namespace pw

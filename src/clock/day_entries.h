// The small entries of each day row of the card face: the employee's and the manager's day
// notes, the declared tips and the miles. They belong to the project page shown and go into that
// page in memory; the card's save writes them. In the all-projects view, which has no page of its
// own, none of them is taken.
#pragma once

#include "core/open_card.h"

#include <QString>

#include <optional>

namespace pw {

enum class DayEntry { Note, Tips, Miles };

// The all-projects view refuses an entry with a message and returns true. Notes look at the page
// shown of the card, tips and miles at the project label (`projectLabel`, "Total All Projects"
// there); the tips and miles refusals hold the card's inactivity close while the message is open.
bool RefusedInAllProjects(const OpenCard& card, DayEntry kind, const QString& projectLabel);

// A key pressed in a keypad or an editor of the open card (the tips and miles keypad, a day
// note, the card editor) is activity: the card's inactivity close counts its minute anew when it
// runs, and a held one stays held.
void NoteCardActivity();

// Where a day's "Notes", tips or miles are pressed.
struct DayEntryScene {
    bool cardShown = false;          // the face shows a card; an emptied face shows none
    bool managerPanelInUse = false;  // the card is one of the manager's panel, not the own card
    bool editorOpen = false;         // the card editor has the card open
};

// What the note panel does there. It opens only over a card: an emptied face holds no notes of
// its own, only those of the card it showed last. Who types into which note: the employee into
// the first (0) on the own card, the manager into the second (1) on a card of the manager's panel
// that the card editor has open, whose save writes it. A card the panel only shows has its notes
// shown and neither takes typing: no save would keep what is typed.
struct NoteAccess {
    bool opens = false;
    std::optional<int> writable;
    friend bool operator==(const NoteAccess&, const NoteAccess&) = default;
};
NoteAccess NoteAccessIn(const DayEntryScene& scene);

// Whether a day's tips or miles from the keypad are taken there. They are taken where a note
// takes typing, as something keeps them: the own card's page takes the entry at once, the save of
// the card editor's card of the manager's panel takes what the face shows. A card the panel only
// shows takes none, nor does a face that shows no card: the keypad does not open.
bool KeypadEntryTaken(const DayEntryScene& scene);

// The refusal of a day's tips or miles (`kind`) where they are not taken: on a card the manager's
// panel only shows it is told, with the way to enter them (the panel's Edit); a face that shows no
// card says nothing, as there is no card to tell of. True when refused.
bool RefusedWhereNotKept(const DayEntryScene& scene, DayEntry kind);

// A note of weekday `noteTag` (the note panel's tag: 1 Sunday to 7 Saturday; a tag without a
// number is element 0) into the card's shown page: `which` 0 the employee's, 1 the manager's.
// Nothing is stored outside the pages 1 to 10 or the weekdays 0 to 7; the text is cut to the
// field. A text holding a character the card cannot keep is not stored, the note as it was: the
// answer is then the refusal that names it (nullopt otherwise).
[[nodiscard]] std::optional<QString> StoreDayNote(OpenCard& card, const QString& noteTag, int which,
                                                  const QString& text);

// What keeps the notes, as a refusal of a character it cannot keep names it.
inline constexpr char kDayNoteKeeper[] = "The time card";

// The tag a day row's tips or miles entry is stored with: the month and day of the card's day
// `row` (0 to 6) as every date in a file is written ("Dec 18" on every computer, whatever order
// the row's label shows it in); empty when the card's day is no date.
QString DayEntryTag(const OpenCard& card, int row);

// The day row's tips (row 0 to 6, element row + 1) and miles (the label index 7 to 13, element
// index - 7) with `dateLabel` as their tag, into the card's shown page; skipped in the
// all-projects view and for indexes outside the rows.
void StoreDayTips(OpenCard& card, int row, const QString& caption, const QString& dateLabel);
void StoreDayMiles(OpenCard& card, int labelIndex, const QString& caption,
                   const QString& dateLabel);

}  // namespace pw

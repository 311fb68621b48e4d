// The employees' status notes, kept with the status they were written for: StatusNotes.dat in
// the data folder, record n for employee slot n (100 bytes: the status date text (19), its
// time (8), then the note (60), blank-padded, the rest blank). A note shows only while the
// employee's status is still the one it was kept with.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QString>

#include <map>

namespace pw {

inline constexpr int kStatusNoteRecordLength = 100;
inline constexpr int kStatusNoteMax = 60;
// What the note holder keeps for a note confirmed empty.
inline constexpr char kEmptyStatusNote[] = "##%";
// What keeps the notes, as a refusal of a character it cannot keep names it.
inline constexpr char kStatusNoteKeeper[] = "The status note";

// Keeps `note` (at most 60 characters) with the status that `e` holds now, in record `slot`
// through the single-record writer; the marker of an empty note keeps an empty one. A note
// holding a character the file cannot keep is refused, the record as it was, with the refusal
// that names the character.
IoStatus KeepStatusNote(int slot, const EmployeeRecord& e, const QString& note);

// The notes of every slot whose record still belongs to the status that Emp holds; a
// missing or short file is no notes.
std::map<int, QString> CurrentStatusNotes();

}  // namespace pw

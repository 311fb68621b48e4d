// The card editor's undo log (UndoLog): the ten newest edits of the open card while the editor
// stays open. Every writer (time slots, other hours, tips and miles) records through here.
#pragma once

#include <QString>

namespace pw {

// One recorded edit: the control's text before it and its index, the kind of control, the
// minutes taken from a bank (other hours) and the control's date before it.
struct UndoEntry {
    QString oldText;
    int index = 0;
    QString kind;
    QString minutes;
    QString date;
};

// Appends an edit; with ten entries the oldest is dropped. Fields: 0 minutes, 1 old text and
// the index in three digits, 2 the kind, 3 the date.
void RecordEdit(const UndoEntry& entry);

// Number of entries (element (11, 1)).
int UndoCount();

// The newest entry, read back from its fields; call only with UndoCount() above 0.
UndoEntry NewestEdit();

// Drops the newest entry (never below none).
void DropNewestEdit();

// Empties the log, as the editor's closing does.
void ClearUndoLog();

}  // namespace pw

/*
 * Ties each note to the status it was written for by storing that status's date and time in front
 * of the note as a key. Keeping a note rebuilds the slot's whole record; reading takes the file in
 * one piece and passes over records whose key no longer matches Emp. A changed status therefore
 * hides its old note without anything being erased. Both directions build the key with the same
 * helper, so a change to its layout would hide the notes already stored.
 */
#include "store/status_notes.h"

#include "core/employee_slot.h"
#include "core/kept_text.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "write/write_engine.h"

namespace pw {

namespace {

constexpr int kStampWidth = 19;
constexpr int kTimeWidth = 8;

// Cuts before it fills, so the number of blanks is never negative and the field is exactly `width`
// bytes: a time of 7 characters gets one blank to make 8.
QByteArray Padded(const QString& text, int width) {
    QByteArray bytes = text.toLatin1().left(width);
    bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

QByteArray StatusKey(const EmployeeRecord& e) {
    return Padded(e.StatusStamp.Trimmed(), kStampWidth) +
           Padded(e.StatusTime.Trimmed(), kTimeWidth);
}

// The notes file as it is spelled on disk; as the program spells it when there is none, or when
// it could not be looked up (its writer looks again, and refuses; a read of it fails).
QString NotesPath() {
    const QString path = DataPath + QLatin1String(kStatusNotesFile);
    const FoundFile found = LookUpFile(path);
    return found.Found() ? found.path : path;
}

}  // namespace

IoStatus KeepStatusNote(int slot, const EmployeeRecord& e, const QString& note) {
    if (!ValidSlot(slot)) {
        return IoStatus::Ok();
    }
    const QString text =
        note == QLatin1String(kEmptyStatusNote) ? QString() : note.left(kStatusNoteMax);
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
        return IoStatus::Fail(
            UnkeptCharRefusal(QString::fromLatin1(kStatusNoteKeeper), unkept->code, true));
    }
    QByteArray record = StatusKey(e) + Padded(text, kStatusNoteMax);
    // The key and note fill 19 + 8 + 60 = 87 bytes, so 13 blanks complete the 100.
    record.append(QByteArray(kStatusNoteRecordLength - record.size(), ' '));
    return RecordFile(NotesPath(), kStatusNoteRecordLength).Write(slot, record);
}

std::map<int, QString> CurrentStatusNotes() {
    std::map<int, QString> notes;
    const std::optional<QByteArray> bytes = ReadWholeFile(NotesPath());
    if (!bytes) {
        return notes;
    }
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const qsizetype at = static_cast<qsizetype>(slot - 1) * kStatusNoteRecordLength;
        // Slot 3 starts at byte 200 and needs a file of at least 300 bytes; a partial last record
        // is not read.
        if (at + kStatusNoteRecordLength > bytes->size()) {
            break;  // the file ends here
        }
        const QByteArray record = bytes->mid(at, kStatusNoteRecordLength);
        const EmployeeRecord& e = Emp[slot];
        // Without the test of the status word, an employee with no status could match a record
        // whose key is blank too.
        if (e.StatusWord.Trimmed().isEmpty() ||
            record.left(kStampWidth + kTimeWidth) != StatusKey(e)) {
            continue;
        }
        const QString note =
            QString::fromLatin1(record.mid(kStampWidth + kTimeWidth, kStatusNoteMax)).trimmed();
        if (!note.isEmpty()) {
            notes[slot] = note;
        }
    }
    return notes;
}

}  // namespace pw

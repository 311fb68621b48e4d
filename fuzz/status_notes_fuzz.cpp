// Any bytes as the employees' status notes StatusNotes.dat, read against a table of employees
// whose statuses match the first records' keys.
#include "core/state_employees.h"
#include "store/status_notes.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (int slot = 1; slot <= 3; ++slot) {
        const QByteArray key = bytes.mid((slot - 1) * kStatusNoteRecordLength, 27);
        Emp[slot].StatusWord = "IN";
        Emp[slot].StatusStamp = QString::fromLatin1(key.left(19));
        Emp[slot].StatusTime = QString::fromLatin1(key.mid(19, 8));
    }
    fuzz::PutFile(QString::fromLatin1(kStatusNotesFile), bytes);
    (void)CurrentStatusNotes();
    return 0;
}

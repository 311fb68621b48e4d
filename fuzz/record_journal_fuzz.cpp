// Any bytes as the journal beside AC.dat, found by a locked read and by the next change: the
// first 16 bytes choose the offset (low 20 bits) and old length (low 20 bits, or none) of a
// whole journal whose old bytes are the rest, so that the recovery itself runs; the raw input
// is also tried as a journal as it lies (nearly always refused as not whole).
#include "core/small_records.h"
#include "core/state_paths.h"
#include "store/small_files.h"
#include "support/fuzz_input.h"
#include "write/write_engine.h"

#include <QtEndian>

#include <cstring>

namespace {

void Recover(const QString& path) {
    {
        const pw::RecordFileLock read(path, pw::RecordFileLock::Use::Read);
        (void)pw::LoadAutoOut();
    }
    const pw::RecordFileLock change(path, pw::RecordFileLock::Use::Change);
    (void)pw::LoadAutoOut();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray input = fuzz::Bytes(data, size);
    const QByteArray before(3 * AutoOutEntry::kRecordSize, 'a');
    const QString path = fuzz::PutFile(QLatin1String(kAutoOutFile), before);

    fuzz::PutFile(QLatin1String(kAutoOutFile) + QStringLiteral(".journal"), input);
    Recover(path);

    if (input.size() >= 16) {
        fuzz::PutFile(QLatin1String(kAutoOutFile), before);
        JournalEntry entry;
        entry.fileName = QLatin1String(kAutoOutFile);
        entry.offset = qFromLittleEndian<qint64>(input.constData()) & 0xFFFFF;
        const qint64 length = qFromLittleEndian<qint64>(input.constData() + 8);
        entry.size = length < 0 ? -1 : (length & 0xFFFFF);
        entry.bytes = entry.size < 0 ? QByteArray() : input.mid(16);
        fuzz::PutFile(QLatin1String(kAutoOutFile) + QStringLiteral(".journal"),
                      EncodeJournal(entry));
        Recover(path);
    }
    return 0;
}

#include "program/station_files.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/state_station.h"
#include "core/time_text.h"
#include "store/small_files.h"

#include <QFile>

namespace pw {

namespace {

IoStatus WriteStationFile(const char* name, const StationSettingsRecord& record) {
    const QString path = PathForWriting(DataPath + QString::fromLatin1(name));
    const QByteArray bytes = EncodeRecord(record);
    // The host's two code files are written every few ticks with what they already hold: a
    // file whose record is already that one is left alone (no temporary file, sync and rename
    // for nothing). A file that cannot be read is written.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.read(bytes.size()) == bytes) {
        return IoStatus::Ok();
    }
    current.close();
    ClearAttr(path);
    RecordFile file(path, StationSettingsRecord::kRecordSize);
    return file.RewriteFirst({bytes});
}

}  // namespace

bool RunsAsWorkstation() {
    return ExeName == QLatin1String("PwlPWS");
}

bool DateFile(IoStatus* status) {
    IoStatus ignored;
    IoStatus& result = status != nullptr ? *status : ignored;
    if (!RunsAsWorkstation()) {
        StationRec.Setting2 = TimeSyncCode.Raw();
        // The security level is not handed to other computers: nobody reads it there.
        StationRec.Setting4 = QString();
        if (!(result = WriteStationFile(kSyncCodeFile, StationRec))) {
            return false;
        }
        StationRec.Setting2 = CardPrintCode.Raw();
        StationRec.Setting3 = PinChangeCode.Raw();
        if (!(result = WriteStationFile(kPrintCodesFile, StationRec))) {
            return false;
        }
    }
    const QDateTime now = Now();
    DateRec.Setting2 = FormatDate(now.date(), DateFmtMedium);
    DateRec.Setting1 = ClockStyle != 0 ? now.time().toString(QStringLiteral("H:mm:ss"))
                                       : FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    DateRec.Setting3 = DateOrder;
    DateRec.Setting4 = QString();
    return (result = WriteStationFile(kWriterDateFile, DateRec)).ok;
}

}  // namespace pw

#include "program/station_files.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/state_station.h"
#include "core/time_text.h"
#include "store/small_files.h"

namespace pw {

namespace {

bool WriteStationFile(const char* name, const StationSettingsRecord& record) {
    const QString path = PathForWriting(DataPath + QString::fromLatin1(name));
    ClearAttr(path);
    RecordFile file(path, StationSettingsRecord::kRecordSize);
    return TellWriteFailureOnce(
               QString::fromLatin1(name), file.RewriteFirst({EncodeRecord(record)}),
               QStringLiteral("Shared Settings Not Saved"),
               QStringLiteral(
                   "The other computers keep what this computer wrote there before. It is written "
                   "again shortly; please tell management if this message comes back."))
        .ok;
}

}  // namespace

bool RunsAsWorkstation() {
    return ExeName == QLatin1String("PwlPWS");
}

bool DateFile() {
    if (!RunsAsWorkstation()) {
        StationRec.Setting2 = TimeSyncCode.Raw();
        // The security level is not handed to other computers: nobody reads it there.
        StationRec.Setting4 = QString();
        if (!WriteStationFile(kSyncCodeFile, StationRec)) {
            return false;
        }
        StationRec.Setting2 = CardPrintCode.Raw();
        StationRec.Setting3 = PinChangeCode.Raw();
        if (!WriteStationFile(kPrintCodesFile, StationRec)) {
            return false;
        }
    }
    const QDateTime now = Now();
    DateRec.Setting2 = FormatDate(now.date(), DateFmtMedium);
    DateRec.Setting1 = ClockStyle != 0 ? now.time().toString(QStringLiteral("H:mm:ss"))
                                       : FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    DateRec.Setting3 = DateOrder;
    DateRec.Setting4 = QString();
    return WriteStationFile(kWriterDateFile, DateRec);
}

}  // namespace pw

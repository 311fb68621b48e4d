/*
 * Writes this copy's settings as one-record files in the data folder, each time rewriting the
 * first record. DateFile goes through them in a fixed order and returns at the first failure, and
 * a copy running as the workstation writes the date file alone. StationRec and DateRec are shared
 * with the rest of the program and keep what is put into them here.
 */
#include "mainwin/station_files.h"

#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/settings_store.h"

#include <QLocale>

namespace pw {

namespace {

QString StoredSecurity() {
    return GetSetting(QStringLiteral("Setup"), QStringLiteral("Security"));
}

IoStatus WriteStationRecord(const char* name, const StationSettingsRecord& rec) {
    RecordFile file(PathForWriting(DataPath + QLatin1String(name)),
                    StationSettingsRecord::kRecordSize);
    return file.RewriteFirst({EncodeRecord(rec)});
}

}  // namespace

bool RunsAsWorkstation() {
    return ExeName == QLatin1String("PwlPWS");
}

// Starts from a copy of DateRec, so fields not set here carry over.
StationSettingsRecord DateRecordFor(const QDateTime& now) {
    StationSettingsRecord rec = DateRec;
    rec.Setting2 = FormatDate(now.date(), DateFmtMedium);
    // The C locale keeps the text the same on every computer: 15:04:05 becomes "15:04:05" when
    // ClockStyle is not 0, else "3:04:05 PM".
    rec.Setting1 = QLocale::c().toString(
        now.time(), ClockStyle != 0 ? QStringLiteral("h:mm:ss") : QStringLiteral("h:mm:ss AP"));
    rec.Setting3 = DateOrder;
    rec.Setting4 = StoredSecurity();
    return rec;
}

IoStatus DateFile(const QDateTime& now) {
    if (!RunsAsWorkstation()) {
        StationRec.Setting2 = TimeSyncCode.Raw();
        StationRec.Setting4 = StoredSecurity();
        if (IoStatus s = WriteStationRecord(kStationSyncFileName, StationRec); !s) {
            return s;
        }
        // The same record serves both files, so the first must be written before Setting2 is
        // replaced; Setting4 goes into both.
        StationRec.Setting2 = CardPrintCode.Raw();
        StationRec.Setting3 = PinChangeCode.Raw();
        if (IoStatus s = WriteStationRecord(kStationPrintFileName, StationRec); !s) {
            return s;
        }
    }
    DateRec = DateRecordFor(now);
    return WriteStationRecord(kStationDateFileName, DateRec);
}

}  // namespace pw

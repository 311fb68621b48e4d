// Any bytes as the alarm settings Alarms.txt: their load, then the heartbeat's question
// whether an alarm is due and the alarm timer's tick, at the start of a minute of every hour;
// then the alarm editor's opening and "Apply", whose file must read back as the same table.
#include "core/clock.h"
#include "core/state_dialogs.h"
#include "management/alarm_settings.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"
#include "store/small_files.h"
#include "support/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kAlarmsFile), fuzz::Bytes(data, size));
    LoadAlarms();
    for (int hour = 0; hour < 24; ++hour) {
        const QDateTime at(fuzz::FuzzNow().date(), QTime(hour, 30));
        (void)AlarmsDue(at);
        (void)AlarmTick(QStringLiteral("1"), at);
    }
    // What was read is written whole and reads back unchanged.
    const QByteArray written = AlarmFileBytes();
    if (!SaveAlarms()) {
        return 0;
    }
    ResetAlarmTable();
    LoadAlarms();
    if (AlarmFileBytes() != written) {
        std::abort();
    }
    // The editor's opening and Apply keep every time the reader let through.
    if (!ApplyAlarmEditor(AlarmEditorFromTable())) {
        return 0;
    }
    for (int n = 1; n <= 10; ++n) {
        if (!IsAlarmTime(AlarmTime[n])) {
            std::abort();
        }
    }
    return 0;
}

// Any bytes as the alarm settings Alarms.txt: their load, then the heartbeat's question
// whether an alarm is due and the alarm timer's tick, at the start of a minute of every hour.
#include "core/clock.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"
#include "store/small_files.h"
#include "support/fuzz_input.h"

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
    return 0;
}

#include "core/clock.h"

#include <optional>

namespace pw {

namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Now() {
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

void SetClock(const QDateTime& fixed) {
    g_fixed = fixed;
}

void AdvanceClock(qint64 seconds) {
    g_fixed = Now().addSecs(seconds);
}

void UseSystemClock() {
    g_fixed.reset();
}

}  // namespace pw

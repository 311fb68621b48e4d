// The program's one clock. Nothing reads the system clock directly, so that a test can set
// the time, advance it, and call a timer's slot instead of waiting.
#pragma once

#include <QDate>
#include <QDateTime>

namespace pw {

QDateTime Now();  // local date and time
QDate Today();

// Test controls: a fixed time that stays until it is moved, and back to the system clock.
void SetClock(const QDateTime& fixed);
void AdvanceClock(qint64 seconds);
void UseSystemClock();

}  // namespace pw

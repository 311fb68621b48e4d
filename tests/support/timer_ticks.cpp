#include "support/timer_ticks.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace pw::test {

void LetTimerTick(QTimer& timer, int count) {
    const int interval = timer.interval();
    int ticks = 0;
    // Connected after the window's own handler, so the handler runs on each counted tick.
    const QMetaObject::Connection counted =
        QObject::connect(&timer, &QTimer::timeout, [&ticks, &timer, count] {
            if (++ticks >= count) {
                timer.stop();
            }
        });
    timer.start(1);
    EXPECT_TRUE(
        QTest::qWaitFor([&ticks, count] { return ticks >= count; }, std::max(5000, 500 * count)))
        << timer.objectName().toStdString() << ": " << ticks << " of " << count << " ticks";
    timer.stop();
    QObject::disconnect(counted);
    timer.setInterval(interval);
}

}  // namespace pw::test

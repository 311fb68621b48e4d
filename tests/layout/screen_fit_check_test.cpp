// The screen check finds a window that reaches past its screen's free area, whether it is too
// large for the screen or only placed over its edge, and nothing in one that lies inside it.
#include "support/screen_fit_check.h"
#include "support/fixture.h"

#include <QApplication>
#include <QScreen>

namespace pw::test {
namespace {

class ScreenFitCheckTest : public PunchwellTest {};

TEST_F(ScreenFitCheckTest, FindsAWindowTooLargeForItsScreenOrOverItsEdge) {
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == QSize(1024, 768)) {
            small = screen;
        }
    }
    ASSERT_NE(small, nullptr);
    const QRect area = small->availableGeometry();
    struct Case {
        const char* what;
        QRect place;
        bool fits;
    };
    const Case cases[] = {
        {"inside", QRect(area.topLeft() + QPoint(10, 10), QSize(800, 600)), true},
        {"filling the area", area, true},
        {"taller than the screen", QRect(area.topLeft(), QSize(851, 790)), false},
        {"wider than the screen", QRect(area.topLeft(), QSize(1100, 400)), false},
        {"over the lower edge", QRect(area.topLeft() + QPoint(100, 300), QSize(600, 500)), false},
    };
    for (const Case& c : cases) {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setObjectName(QStringLiteral("Form99"));
        window.setScreen(small);
        window.setGeometry(c.place);
        window.show();
        QApplication::processEvents();
        ASSERT_EQ(window.screen(), small) << c.what;
        const QStringList faults = ScreenFitFaults(&window);
        EXPECT_EQ(faults.isEmpty(), c.fits) << c.what << ": " << faults.join(' ').toStdString();
        if (!c.fits && !faults.isEmpty()) {
            EXPECT_TRUE(faults[0].startsWith(QLatin1String("Form99 ("))) << c.what;
        }
    }
}

}  // namespace
}  // namespace pw::test

// The screen check finds a window that reaches past its screen's free area, whether it is too
// large for the screen or only placed over its edge, and nothing in one that lies inside it;
// every dialog of the gallery, where it places itself over the main window filling a screen of
// 1920x1080 or of 1024x768, lies wholly inside that screen's free area.
#include "support/screen_fit_check.h"
#include "dialogs/screen_scale.h"
#include "mainwin/main_window_layout.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <memory>
#include <optional>
#include <ostream>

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

QScreen* SizedScreen(const QSize& size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == size) {
            return screen;
        }
    }
    return nullptr;
}

// Where a dialog places itself: left to the window system it opens over the window it is opened
// from; one the program moves stays where it is put.
TEST_F(ScreenFitCheckTest, FindsADialogPlacedOverTheEdgeOfItsScreen) {
    QScreen* small = SizedScreen(QSize(1024, 768));
    ASSERT_NE(small, nullptr);
    const QRect area = small->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        std::optional<QPoint> at;  // where the program moves it
        bool fits;
    };
    const Case cases[] = {
        {"left to the window system", QSize(600, 400), std::nullopt, true},
        {"moved inside", QSize(600, 400), area.topLeft() + QPoint(20, 20), true},
        {"moved over the right edge", QSize(600, 400), area.topLeft() + QPoint(500, 20), false},
        {"moved onto the next screen", QSize(600, 400), QPoint(0, 0), false},
        {"taller than the screen", QSize(600, 800), std::nullopt, false},
    };
    for (const Case& c : cases) {
        QDialog dialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        dialog.setObjectName(QStringLiteral("Form99"));
        dialog.setFixedSize(c.size);
        if (c.at) {
            dialog.move(*c.at);
        }
        const QStringList faults = PlacedScreenFaults(&dialog, small);
        EXPECT_EQ(faults.isEmpty(), c.fits) << c.what << ": " << faults.join(' ').toStdString();
        if (!c.fits && !faults.isEmpty()) {
            EXPECT_TRUE(faults[0].startsWith(QLatin1String("Form99 ("))) << c.what;
        }
    }
}

struct PlacedDialog {
    QString window;
    QSize screen;
};

void PrintTo(const PlacedDialog& d, std::ostream* os) {
    *os << d.window.toStdString() << "@" << d.screen.width() << "x" << d.screen.height();
}

// The dialogs of the gallery, but the calendar: it opens where its caller puts it, beside the
// caller's date (the manager panel's test checks it there), and the gallery's has no caller.
QList<PlacedDialog> PlacedDialogs() {
    QList<PlacedDialog> all;
    for (const QSize screen : {QSize(1920, 1080), QSize(1024, 768)}) {
        for (const QString& name : GalleryWindows()) {
            if (!name.startsWith(QLatin1String("main")) && name != QLatin1String("calendar")) {
                all.push_back({name, screen});
            }
        }
    }
    return all;
}

class PlacedDialogTest : public PunchwellTest,
                         public ::testing::WithParamInterface<PlacedDialog> {};

// Opened while the main window fills the screen, drawn at its factor, where it places itself.
TEST_P(PlacedDialogTest, LiesWhollyOnTheScreen) {
    const PlacedDialog& param = GetParam();
    QScreen* screen = SizedScreen(param.screen);
    ASSERT_NE(screen, nullptr);
    PrepareGallery();
    SetScreenScale(
        FitScale(QSize(TwipsAt(kForm1Width, 1.0), TwipsAt(kForm1Height, 1.0)), param.screen));
    std::unique_ptr<QWidget> window = OpenGalleryWindow(param.window);
    ASSERT_NE(window, nullptr);
    const QStringList faults = PlacedScreenFaults(window.get(), screen);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, PlacedDialogTest, ::testing::ValuesIn(PlacedDialogs()),
                         [](const ::testing::TestParamInfo<PlacedDialog>& info) {
                             QString name =
                                 info.param.window + QStringLiteral("_at_%1x%2")
                                                         .arg(info.param.screen.width())
                                                         .arg(info.param.screen.height());
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test

// The main window filling a screen grows as one picture: every control and font by the factor
// that fits the design into the screen, the layout centred, dialogs opened meanwhile grown the
// same; back at its design size every control is where it was.
#include "core/state_dialogs.h"
#include "dialogs/message_box_window.h"
#include "dialogs/screen_scale.h"
#include "mainwin/main_window.h"
#include "support/fixture.h"

#include <QApplication>
#include <QHash>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

struct Drawn {
    QRect geometry;
    double points;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

QHash<QString, Drawn> Snapshot(const QWidget& window) {
    QHash<QString, Drawn> shot;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && w->window() == &window) {
            shot.insert(w->objectName(), {w->geometry(), w->font().pointSizeF()});
        }
    }
    return shot;
}

class MainWindowFitTest : public PunchwellTest {
protected:
    // The window maximised on a screen of `size`.
    void Maximise(const QSize& size) {
        form_.setWindowState(Qt::WindowMaximized);
        form_.resize(size);
        QApplication::processEvents();
        ASSERT_TRUE(form_.isMaximized());
        ASSERT_EQ(form_.size(), size);
    }

    Form1 form_;
};

TEST_F(MainWindowFitTest, MaximisedOnAWideScreenTheWholeLayoutGrowsByOneFactor) {
    form_.show();
    QApplication::processEvents();
    const QHash<QString, Drawn> design = Snapshot(form_);
    Maximise(QSize(1920, 1080));
    const double scale = 1080.0 / 674;
    EXPECT_DOUBLE_EQ(form_.DrawnScale(), scale);
    EXPECT_DOUBLE_EQ(ScreenScale(), scale);

    // Each control at its design place and size times the factor, within the rounding of its
    // edges; each font by the factor.
    const QHash<QString, Drawn> grown = Snapshot(form_);
    for (auto it = design.cbegin(); it != design.cend(); ++it) {
        const Drawn& now = grown.value(it.key());
        const QRect& was = it.value().geometry;
        EXPECT_LE(std::abs(now.geometry.width() - was.width() * scale), 1.0)
            << it.key().toStdString();
        EXPECT_LE(std::abs(now.geometry.height() - was.height() * scale), 1.0)
            << it.key().toStdString();
        if (it.key() != QLatin1String("MainPanel")) {
            EXPECT_LE(std::abs(now.geometry.x() - was.x() * scale), 1.0) << it.key().toStdString();
        }
        EXPECT_NEAR(now.points, it.value().points * scale, 0.01) << it.key().toStdString();
    }
    // The layout lies in the middle of the screen, from its top to its bottom.
    const QRect panel = form_.Chrome().MainPanel->geometry();
    EXPECT_EQ(panel.top(), 0);
    EXPECT_EQ(panel.height(), 1080);
    EXPECT_NEAR(panel.left(), (1920 - panel.width()) / 2, 1);
    // Made to be pressed with a finger.
    EXPECT_GE(form_.Ribbon().SSRibbon3[0]->height(), 80);
    EXPECT_GE(form_.Rack().Cards[0]->height(), 67);
}

TEST_F(MainWindowFitTest, BackFromMaximisedEveryControlIsWhereItWasDesigned) {
    form_.show();
    QApplication::processEvents();
    const QHash<QString, Drawn> design = Snapshot(form_);
    Maximise(QSize(1024, 768));
    EXPECT_DOUBLE_EQ(form_.DrawnScale(), 768.0 / 674);
    Maximise(QSize(1920, 1080));
    form_.setWindowState(Qt::WindowNoState);
    form_.resize(747, 674);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(form_.DrawnScale(), 1.0);
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.0);
    EXPECT_EQ(Snapshot(form_), design);
}

TEST_F(MainWindowFitTest, ADialogOpenedWhileMaximisedGrowsWithTheWindow) {
    MsgCode = 9999;
    MsgLines[1] = QStringLiteral("The time cards have been created.");
    MsgLines[2] = QStringLiteral("Cards Created");
    const QSize designed = Form26().size();
    const double designedPoints = Form26().font().pointSizeF();
    form_.show();
    Maximise(QSize(1920, 1080));
    Form26 grown(&form_);
    const double scale = 1080.0 / 674;
    EXPECT_NEAR(grown.width(), designed.width() * scale, 1.0);
    EXPECT_NEAR(grown.height(), designed.height() * scale, 1.0);
    EXPECT_NEAR(grown.font().pointSizeF(), designedPoints * scale, 0.01);
}

}  // namespace
}  // namespace pw::test

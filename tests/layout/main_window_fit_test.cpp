// The main window filling a screen grows as one picture: every control and font by the factor
// that fits the design into the screen, the layout centred, dialogs opened meanwhile grown the
// same; back at its design size every control is where it was.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "clock/clock_layout.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/screen_scale.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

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
        // The program's controls; the inner parts of lists follow their list by themselves.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->window() == &window) {
            shot.insert(w->objectName(), {w->geometry(), w->font().pointSizeF()});
        }
    }
    return shot;
}

// The rack's cards and what goes with each of them.
bool FollowsARackCard(const QString& name) {
    static const QStringList kinds = {"Cards_", "CardsLbl_", "Label8_", "InOut_", "MailBox_"};
    return std::any_of(kinds.begin(), kinds.end(),
                       [&name](const QString& kind) { return name.startsWith(kind); });
}

// The caption of the label of that name fits the label in its font.
bool Fits(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<const QLabel*>(name);
    if (label == nullptr) {
        return false;
    }
    const QFontMetrics fm(label->font());
    return fm.horizontalAdvance(label->text().trimmed()) <= label->contentsRect().width();
}

class MainWindowFitTest : public PunchwellTest {
protected:
    // The window maximised on the test program's screen of 1920x1080 (less the platform's
    // window frame); the factor that fits the design into what it fills.
    double Maximise() {
        form().setWindowState(Qt::WindowMaximized);
        form().show();
        // The platform answers the maximising with a resize of its own, in its own time.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return form().width() > 1800 && form().height() > 1000; }));
        EXPECT_TRUE(form().isMaximized());
        EXPECT_NEAR(form().width(), 1920, 8);
        EXPECT_NEAR(form().height(), 1080, 8);
        return FitScale(QSize(747, 674), form().size());
    }

    // The window is made after the fixture's reset, so that it is the installed face.
    void SetUp() override {
        PunchwellTest::SetUp();
        window_ = std::make_unique<Form1>();
    }
    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }
    Form1& form() { return *window_; }

    std::unique_ptr<Form1> window_;
};

TEST_F(MainWindowFitTest, MaximisedOnAWideScreenTheWholeLayoutGrowsByOneFactor) {
    form().show();
    QApplication::processEvents();
    const QHash<QString, Drawn> design = Snapshot(form());
    const double scale = Maximise();
    EXPECT_GT(scale, 1.59);
    EXPECT_DOUBLE_EQ(form().DrawnScale(), scale);
    EXPECT_DOUBLE_EQ(ScreenScale(), scale);

    // Each control at its design place and size times the factor, within the rounding of its
    // edges; each font by the factor.
    const QHash<QString, Drawn> grown = Snapshot(form());
    for (auto it = design.cbegin(); it != design.cend(); ++it) {
        if (FollowsARackCard(it.key())) {
            continue;  // the rack's cards share the rack's height (below)
        }
        const Drawn& now = grown.value(it.key());
        const QRect& was = it.value().geometry;
        EXPECT_LE(std::abs(now.geometry.width() - was.width() * scale), 1.0)
            << it.key().toStdString();
        EXPECT_LE(std::abs(now.geometry.height() - was.height() * scale), 1.0)
            << it.key().toStdString();
        if (it.key() != QLatin1String("MainPanel")) {
            EXPECT_LE(std::abs(now.geometry.x() - was.x() * scale), 1.0) << it.key().toStdString();
        }
        // A caption the grown font made too wide for its label is drawn a little smaller.
        const double grownPoints = it.value().points * scale;
        if (std::abs(now.points - grownPoints) > 0.01) {
            EXPECT_TRUE(Fits(form(), it.key())) << it.key().toStdString();
            EXPECT_LT(now.points, grownPoints) << it.key().toStdString();
            EXPECT_GE(now.points, grownPoints * 0.8) << it.key().toStdString();
        }
    }
    // The layout lies in the middle of the screen, from its top to its bottom.
    const QRect panel = form().Chrome().MainPanel->geometry();
    EXPECT_EQ(panel.top(), 0);
    EXPECT_NEAR(panel.height(), form().height(), 1);
    EXPECT_NEAR(panel.left(), (form().width() - panel.width()) / 2, 1);
    // Made to be pressed with a finger.
    EXPECT_GE(form().Ribbon().SSRibbon3[0]->height(), kTouchHeight);
}

// On a screen where the one factor would leave a rack card below a finger's height, the ten
// cards take the rack frame's height between them; each card's name, number, In/Out mark and
// mailbox go with it; a press at the middle of a card's name still reaches the card.
TEST_F(MainWindowFitTest, MaximisedTheRackCardsAreHighEnoughForAFingerAndStayInTheFrame) {
    const double scale = Maximise();
    const RackView& rack = form().Rack();
    const QRect frame = rack.Shape3->geometry();
    int below = frame.top();
    for (int i = 0; i < kRackSlots; ++i) {
        const QRect card = rack.Cards[i]->geometry();
        EXPECT_GE(card.height(), kTouchHeight) << i;
        EXPECT_TRUE(frame.contains(card)) << i;
        EXPECT_GT(card.top(), below) << i;  // apart from the card above
        below = card.bottom();
        // The name and number lie in the card's middle, as high as the factor draws them.
        const QRect name = rack.CardsLbl[i]->geometry();
        const QRect number = rack.Label8[i]->geometry();
        EXPECT_TRUE(rack.Cards[i]->rect().contains(name.united(number))) << i;
        EXPECT_NEAR((name.top() + number.bottom() + 1) / 2.0, card.height() / 2.0, 1.5) << i;
        EXPECT_NEAR(name.height(), TwipsAt(270, scale), 1) << i;
        // The mark and the mailbox beside the card's middle.
        for (const QWidget* beside : {static_cast<const QWidget*>(rack.InOut[i]),
                                      static_cast<const QWidget*>(rack.MailBox[i])}) {
            EXPECT_NEAR(beside->geometry().center().y(), card.center().y(), 2)
                << beside->objectName().toStdString();
        }
    }
    EXPECT_GE(form().Ribbon().SSRibbon3[0]->height(), kTouchHeight);
}

TEST_F(MainWindowFitTest, BackFromMaximisedEveryControlIsWhereItWasDesigned) {
    form().show();
    QApplication::processEvents();
    const QHash<QString, Drawn> design = Snapshot(form());
    Maximise();
    form().setWindowState(Qt::WindowNoState);
    form().resize(747, 674);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form().size() == QSize(747, 674); }));
    EXPECT_DOUBLE_EQ(form().DrawnScale(), 1.0);
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.0);
    EXPECT_EQ(Snapshot(form()), design);
}

// The manager panel and the card's areas, built at their first use, are drawn the same when
// that use comes while the window is maximised as when they were built before it grew; back
// at its design size, every control is where it was designed.
TEST_F(MainWindowFitTest, AreasBuiltWhileMaximisedAreDrawnAsThoseBuiltBefore) {
    form().Face();
    form().show();
    QApplication::processEvents();
    const QHash<QString, Drawn> design = Snapshot(form());
    Maximise();
    const QHash<QString, Drawn> builtBefore = Snapshot(form());

    window_.reset();
    window_ = std::make_unique<Form1>();
    Maximise();
    ASSERT_FALSE(form().CardAreasBuilt());
    form().Face();
    QApplication::processEvents();
    const QHash<QString, Drawn> builtAfter = Snapshot(form());
    EXPECT_EQ(builtAfter.size(), builtBefore.size());
    for (auto it = builtBefore.cbegin(); it != builtBefore.cend(); ++it) {
        EXPECT_EQ(builtAfter.value(it.key()), it.value()) << it.key().toStdString();
    }

    form().setWindowState(Qt::WindowNoState);
    form().resize(747, 674);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form().size() == QSize(747, 674); }));
    const QHash<QString, Drawn> back = Snapshot(form());
    EXPECT_EQ(back.size(), design.size());
    for (auto it = design.cbegin(); it != design.cend(); ++it) {
        EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Maximised, a press at the middle of a grown card's name still opens that employee's keypad.
TEST_F(MainWindowFitTest, MaximisedAPressOnACardsNameOpensItsKeypad) {
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Adams").Number("11").Pin("4321").Build();
    QDir().mkpath(CardFolderPath(Emp[3]).value());
    CardBuilder card(Emp[3], QDate(2026, 12, 12));
    ASSERT_TRUE(WriteCard(CardFolderPath(Emp[3]).value() + "/" + card.FileName(), card.Build()).ok);
    Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}});
    Hooks.Windows.EmpSlider(0);
    Maximise();
    QWidget* name = form().Rack().CardsLbl[0];
    ASSERT_GE(form().Rack().Cards[0]->height(), kTouchHeight);

    QString keypadTitle;
    ModalScript script;
    script.Then([&keypadTitle](QDialog& d) {
        if (auto* keypad = qobject_cast<Form7*>(&d)) {
            keypadTitle = keypad->CaptionLbl->text().trimmed();
        }
        return 0;  // cancelled: the card stays closed
    });
    const QPoint at = name->mapTo(&form(), name->rect().center());
    QTest::mousePress(form().windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(form().windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(script.Done()) << "no keypad was shown";
    EXPECT_EQ(keypadTitle, QStringLiteral("Adams , Ada"));
}

// What the window's bottom edge cuts: a shown control reaching past the main panel's bottom,
// and the band of panel left beneath the lowest divider, which reads as a strip whose rest the
// edge cuts off. One line each; empty when the layout ends with the divider.
QStringList BottomEdgeFaults(Form1& form) {
    QStringList faults;
    const QWidget* panel = form.Chrome().MainPanel;
    if (panel->y() + panel->height() > form.height()) {
        faults << QStringLiteral("MainPanel reaches %1 px past the window's bottom edge")
                      .arg(panel->y() + panel->height() - form.height());
    }
    for (const QWidget* w : panel->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            !w->isVisibleTo(&form)) {
            continue;
        }
        const int bottom = w->mapTo(panel, QPoint(0, w->height())).y();
        if (bottom > panel->height()) {
            faults << QStringLiteral("%1 reaches %2 px past the bottom edge")
                          .arg(w->objectName())
                          .arg(bottom - panel->height());
        }
    }
    const QWidget* divider = form.Chrome().Line4[9];
    const int beneath = panel->height() - (divider->y() + divider->height());
    if (beneath > 0) {
        faults << QStringLiteral("%1 px of panel beneath the lowest divider").arg(beneath);
    }
    return faults;
}

// The window ends with its lowest divider, at its design size and maximised on each screen
// size, with the rack, with the bulletin running and the alarm and notification lines shown,
// and with the manager panel open over a card: nothing below it is cut off by the edge.
TEST_F(MainWindowFitTest, TheBottomEdgeCutsOffNoStrip) {
    struct State {
        const char* name;
        std::function<void(Form1&)> show;
    };
    const State states[] = {
        {"rack", [](Form1&) {}},
        {"bulletin and alarm lines",
         [](Form1& f) {
             f.Chrome().Bulletin->setText(QStringLiteral("Staff meeting at noon"));
             f.Chrome().StartBulletinStrip();
             f.Chrome().AlarmMsgLbl->show();
             f.Chrome().NotifyFail->show();
         }},
        {"manager panel over a card",
         [](Form1& f) {
             f.Face().Panel1->show();
             f.Face().Panel[7]->hide();
             f.Manager().MgrPanel->move(Twips(-105), Twips(540));
         }},
    };
    for (const QSize screen : {QSize(), QSize(1920, 1080), QSize(1024, 768)}) {
        for (const State& state : states) {
            SCOPED_TRACE(QStringLiteral("%1 on %2x%3")
                             .arg(QLatin1String(state.name))
                             .arg(screen.width())
                             .arg(screen.height())
                             .toStdString());
            window_.reset();  // the window before gives back the screen's scale first
            window_ = std::make_unique<Form1>();
            state.show(form());
            if (!screen.isEmpty()) {
                QScreen* on = nullptr;
                for (QScreen* s : QGuiApplication::screens()) {
                    on = s->size() == screen ? s : on;
                }
                ASSERT_NE(on, nullptr);
                form().setScreen(on);
                form().move(on->geometry().topLeft());
                form().setWindowState(Qt::WindowMaximized);
            }
            form().show();
            ASSERT_TRUE(QTest::qWaitFor([this, screen] {
                return screen.isEmpty() || std::abs(form().height() - screen.height()) <= 8;
            }));
            QApplication::processEvents();
            const QStringList faults = BottomEdgeFaults(form());
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(MainWindowFitTest, ADialogOpenedWhileMaximisedGrowsWithTheWindow) {
    MsgCode = 9999;
    MsgLines[1] = QStringLiteral("The time cards have been created.");
    MsgLines[2] = QStringLiteral("Cards Created");
    const QSize designed = Form26().size();
    const double designedPoints = Form26().font().pointSizeF();
    const double scale = Maximise();
    Form26 grown(&form());
    EXPECT_NEAR(grown.width(), designed.width() * scale, 1.0);
    EXPECT_NEAR(grown.height(), designed.height() * scale, 1.0);
    EXPECT_NEAR(grown.font().pointSizeF(), designedPoints * scale, 0.01);
}

}  // namespace
}  // namespace pw::test

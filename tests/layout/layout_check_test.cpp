// Every window the gallery opens is laid out well: each caption fits its control in its font and
// no control lies over a sibling unless placed there on purpose. The check itself is tried on a
// small window first.
#include "support/layout_check.h"
#include "core/control_table.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/screen_scale.h"
#include "dialogs/window_pictures_ui.h"
#include "support/fixture.h"
#include "support/press_walk.h"
#include "support/screen_fit_check.h"
#include "support/window_gallery.h"

#include "mainwin/main_window_layout.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <array>
#include <cstdlib>
#include <ostream>

namespace pw::test {
namespace {

using enum ControlKind;

class LayoutCheckTest : public PunchwellTest {};

TEST_F(LayoutCheckTest, FindsACutCaptionAnOverlapAndABlankPictureButNotAButtonCaptionOnItsFace) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    window.resize(400, 300);
    ControlTree tree(&window);
    tree.Build({
        Control(Label, "Label1", -1, "Form99", 0, 0, 600, 255).Caption("Hourly Pay Rate"),
        Control(Label, "Label2", -1, "Form99", 3000, 0, 2400, 255).Caption("Last Name"),
        Control(Text, "Text1", -1, "Form99", 3300, 0, 1200, 255),
        Control(Image, "iconbutton", 1, "Form99", 0, 1500, 1200, 600),
        Control(Label, "IconLabel", 1, "Form99", 0, 1650, 1200, 255).Caption("Ok"),
        Control(Shape, "Shape1", -1, "Form99", 0, 1400, 1500, 900),
    });
    window.show();
    const QStringList faults = LayoutFaults(&window);
    ASSERT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QLatin1String("\"Hourly Pay Rate\" does not fit Label1")));
    EXPECT_TRUE(faults[1].contains(QLatin1String("Label2 and Text1 overlap")));
    EXPECT_TRUE(faults[2].contains(QLatin1String("iconbutton_1 shows no picture")));
}

// A picture control shows what it stands for; a plain face alone, a face whose caption is gone,
// a text or a face put over the table's picture do not.
TEST_F(LayoutCheckTest, APictureControlShowsWhatItStandsFor) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form3"));
    window.resize(600, 400);
    ControlTree tree(&window);
    tree.Build({
        Control(Image, "Image1", 0, "Form3", 0, 0, 600, 600),  // the table's picture, a button
        Control(Label, "Image1Lbl", 0, "Form3", 0, 700, 600, 255).Caption("Done"),
        Control(Image, "Image1", 1, "Form3", 900, 0, 600, 600),   // the same, face put over
        Control(Image, "Image1", 2, "Form3", 1800, 0, 600, 600),  // the same, text put over
        Control(Image, "Pic9", 0, "Form3", 2700, 0, 600, 600),    // a plain face alone
        Control(Image, "Pic9", 1, "Form3", 3600, 0, 600, 600),    // a drawn tick box
        Control(Image, "Pic9", 2, "Form3", 4500, 0, 600, 600).Back(0x00FF00),  // a band
        Control(Image, "Button1", 0, "Form3", 0, 1500, 1200, 600),  // a face with its caption
        Control(Label, "Button1Lbl", 0, "Form3", 0, 1650, 1200, 255).Caption("Ok"),
        Control(Image, "Button1", 1, "Form3", 1500, 1500, 1200, 600),  // its caption hidden
        Control(Label, "Button1Lbl", 1, "Form3", 1500, 1650, 1200, 255).Caption("No"),
    });
    (void)ShowWindowPictures(tree, QStringLiteral("Form3"));
    // A button made of a face that has its picture keeps the picture.
    (void)AsIconButton(tree.Get<QLabel>(QStringLiteral("Image1"), 0),
                       tree.Get<ClickLabel>(QStringLiteral("Image1Lbl"), 0));
    auto* covered = tree.Get<QLabel>(QStringLiteral("Image1"), 1);
    covered->setPixmap(ButtonFacePixmap(covered->size()));
    tree.Get<QLabel>(QStringLiteral("Image1"), 2)->setText(QStringLiteral("\u25BC"));
    auto* plain = tree.Get<QLabel>(QStringLiteral("Pic9"), 0);
    plain->setPixmap(ButtonFacePixmap(plain->size()));
    ShowDrawnPicture(tree.Get<QLabel>(QStringLiteral("Pic9"), 1), BoxPicture(1));
    for (int i = 0; i < 2; ++i) {
        (void)AsIconButton(tree.Get<QLabel>(QStringLiteral("Button1"), i),
                           tree.Get<ClickLabel>(QStringLiteral("Button1Lbl"), i));
    }
    tree.Find(QStringLiteral("Button1Lbl"), 1)->hide();
    window.show();
    QStringList faults = LayoutFaults(&window);
    faults.sort();
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(),
              "Button1_1 shows a plain face without its caption in Form3\n"
              "Image1_1 shows a plain face in place of its picture in Form3\n"
              "Image1_2 shows \"\u25BC\" in place of its picture in Form3\n"
              "Pic9_0 shows no picture in Form3");
}

TEST_F(LayoutCheckTest, HiddenControlsAreNotLookedAt) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    ControlTree tree(&window);
    tree.Build({
        Control(Label, "Label1", -1, "Form99", 0, 0, 150, 255).Caption("A long caption").Hidden(),
        Control(Label, "Label2", -1, "Form99", 0, 0, 1500, 255).Caption("Shown"),
    });
    window.show();
    EXPECT_EQ(LayoutFaults(&window), QStringList());
}

// The project selector lies on the turned card in a row of its own: it covers none of the
// back's texts.
TEST_F(LayoutCheckTest, TheProjectSelectorOnTheCardBackCoversNoRow) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(QStringLiteral("main-open-back"));
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const QWidget* selector = window->findChild<QWidget*>(QStringLiteral("SSPanel23"));
    const QWidget* back = window->findChild<QWidget*>(QStringLiteral("CardBack"));
    ASSERT_TRUE(selector != nullptr && back != nullptr);
    ASSERT_TRUE(selector->isVisibleTo(window.get()) && back->isVisibleTo(window.get()));
    const QRect bar(selector->mapTo(window.get(), QPoint(0, 0)), selector->size());
    int rows = 0;
    for (const QLabel* label : back->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window.get()) || label->text().trimmed().isEmpty()) {
            continue;
        }
        ++rows;
        const QRect place(label->mapTo(window.get(), QPoint(0, 0)), label->size());
        EXPECT_FALSE(place.intersects(bar))
            << label->objectName().toStdString() << " " << place.y() << "+" << place.height()
            << " bar " << bar.y() << "+" << bar.height();
    }
    EXPECT_GT(rows, 40);  // the back was filled
}

// The option walk presses each drawn circle and box where it lies: one that a press leaves as
// it was is reported until it chooses as its caption does; a circle chosen first is pressed
// once another has taken its place; a box whose caption is withdrawn, and one out of sight
// under a panel, are not pressed.
TEST_F(LayoutCheckTest, TheOptionWalkFindsACircleOrBoxThatAPressLeavesAsItWas) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    window.resize(600, 400);
    ControlTree tree(&window);
    tree.Build({
        Control(Image, "PBox", 0, "Form99", 0, 0, 240, 240),
        Control(Label, "Label3", 0, "Form99", 300, 0, 900, 285).Caption("Yes"),
        Control(Image, "PBox", 1, "Form99", 1500, 0, 240, 240),
        Control(Label, "Label3", 1, "Form99", 1800, 0, 900, 285).Caption("No"),
        Control(Image, "Box", 0, "Form99", 0, 600, 240, 240),
        Control(Label, "Check1", 0, "Form99", 300, 600, 2000, 285).Caption("Include"),
        Control(Image, "Box", 1, "Form99", 0, 1200, 240, 240),
        Control(Label, "Check1", 1, "Form99", 300, 1200, 2000, 285).Caption("Withdrawn"),
        Control(Image, "Box", 2, "Form99", 0, 1800, 240, 240),
        Control(Panel, "Cover", -1, "Form99", 0, 1700, 600, 600),
    });
    const auto mark = [&tree](const char* name, int index) {
        return tree.Get<ClickLabel>(QString::fromLatin1(name), index);
    };
    bool yes = true;
    std::array<bool, 3> ticked{};
    const auto show = [&] {
        ShowDrawnPicture(mark("PBox", 0), RoundsPicture(yes ? 1 : 0));
        ShowDrawnPicture(mark("PBox", 1), RoundsPicture(yes ? 0 : 1));
        for (int i = 0; i < 3; ++i) {
            ShowDrawnPicture(mark("Box", i), BoxPicture(ticked.at(i) ? 1 : 0));
        }
    };
    for (int i = 0; i < 2; ++i) {
        QObject::connect(mark("Label3", i), &ClickLabel::clicked, [&, i] {
            yes = i == 0;
            show();
        });
        QObject::connect(mark("Check1", i), &ClickLabel::clicked, [&, i] {
            ticked.at(i) = !ticked.at(i);
            show();
        });
    }
    QObject::connect(mark("Box", 2), &ClickLabel::clicked, [&] {
        ticked[2] = !ticked[2];
        show();
    });
    mark("Check1", 1)->setEnabled(false);
    show();
    window.show();

    OptionWalk walk = WalkOptionPresses(&window);
    EXPECT_EQ(walk.unchanged, (QStringList{"PBox_1 in Form99", "Box_0 in Form99"}));
    EXPECT_TRUE(walk.changed.isEmpty()) << walk.changed.join(' ').toStdString();

    for (int i = 0; i < 2; ++i) {
        PressesAsCaption(mark("PBox", i), mark("Label3", i));
    }
    PressesAsCaption(mark("Box", 0), mark("Check1", 0));
    PressesAsCaption(mark("Box", 1), mark("Check1", 1));
    walk = WalkOptionPresses(&window);
    EXPECT_TRUE(walk.unchanged.isEmpty()) << walk.unchanged.join(' ').toStdString();
    EXPECT_EQ(walk.changed,
              (QStringList{"PBox_1 in Form99", "Box_0 in Form99", "PBox_0 in Form99"}));
    EXPECT_TRUE(yes);
    EXPECT_EQ(ticked, (std::array<bool, 3>{true, false, false}));
}

class GalleryLayoutTest : public PunchwellTest, public ::testing::WithParamInterface<QString> {};

TEST_P(GalleryLayoutTest, CaptionsFitAndControlsLieApart) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const QStringList faults = LayoutFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    const QStringList cramped = CaptionRoomFaults(window.get());
    EXPECT_TRUE(cramped.isEmpty()) << cramped.join(QLatin1Char('\n')).toStdString();
}

// A press on a label that lies on a control with a press of its own reaches that control.
TEST_P(GalleryLayoutTest, LabelsPassPressesToTheControlBeneath) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const PressWalk walk = WalkLabelPresses(window.get());
    EXPECT_TRUE(walk.swallowed.isEmpty()) << walk.swallowed.join(QLatin1Char('\n')).toStdString();
}

// A press on a drawn option circle or tick box changes it, as a press on its caption does.
TEST_P(GalleryLayoutTest, DrawnOptionsChangeWhenPressed) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const OptionWalk walk = WalkOptionPresses(window.get());
    EXPECT_TRUE(walk.unchanged.isEmpty()) << walk.unchanged.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GalleryLayoutTest, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

// The main window maximised on a screen and the dialogs opened from it: the main window empty,
// with the rack filled, with a card open and with the card editor; every other window as it
// opens while the main window fills that screen. On a screen of 800x600, smaller than the main
// window's design, every other window as it opens from the main window at its design size: one
// larger than that screen is drawn smaller to fit it.
struct ScaledWindow {
    QString window;
    QSize screen;
    bool restored = false;  // opened from the main window at its design size
};

const QSize kSmallScreen(800, 600);

void PrintTo(const ScaledWindow& w, std::ostream* os) {
    *os << w.window.toStdString() << "@" << w.screen.width() << "x" << w.screen.height();
}

QList<ScaledWindow> ScaledWindows() {
    const QStringList mains = {QStringLiteral("main"), QStringLiteral("main-rack"),
                               QStringLiteral("main-open"), QStringLiteral("main-open-editor")};
    QList<ScaledWindow> all;
    for (const QSize screen : {QSize(1920, 1080), QSize(1024, 768)}) {
        for (const QString& name : GalleryWindows()) {
            if (!name.startsWith(QLatin1String("main")) || mains.contains(name)) {
                all.push_back({name, screen});
            }
        }
    }
    for (const QString& name : GalleryWindows()) {
        if (!name.startsWith(QLatin1String("main"))) {
            all.push_back({name, kSmallScreen, true});
        }
    }
    return all;
}

QScreen* ScreenOfSize(const QSize& size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == size) {
            return screen;
        }
    }
    return nullptr;
}

class ScaledLayoutTest : public PunchwellTest,
                         public ::testing::WithParamInterface<ScaledWindow> {};

TEST_P(ScaledLayoutTest, CaptionsFitAndControlsLieApart) {
    const ScaledWindow& param = GetParam();
    QScreen* screen = ScreenOfSize(param.screen);
    ASSERT_NE(screen, nullptr);
    PrepareGallery();
    const bool main = param.window.startsWith(QLatin1String("main"));
    if (!main && !param.restored) {
        SetScreenScale(
            FitScale(QSize(TwipsAt(kForm1Width, 1.0), TwipsAt(kForm1Height, 1.0)), param.screen));
    }
    std::unique_ptr<QWidget> window = OpenGalleryWindow(param.window);
    ASSERT_NE(window, nullptr);
    window->setScreen(screen);
    if (main) {
        window->move(screen->geometry().topLeft());
        window->setWindowState(Qt::WindowMaximized);
    } else {
        // Where it opens over the main window filling that screen: centred on it.
        QRect centred = window->frameGeometry();
        centred.moveCenter(screen->geometry().center());
        window->move(centred.topLeft());
    }
    window->show();
    QApplication::processEvents();
    if (main) {
        const QSize wanted = param.screen;
        ASSERT_TRUE(QTest::qWaitFor([&window, wanted] {
            return std::abs(window->width() - wanted.width()) <= 8 &&
                   std::abs(window->height() - wanted.height()) <= 8;
        })) << window->width()
            << "x" << window->height();
        EXPECT_GT(ScreenScale(), 1.0);
    }
    const QStringList faults = LayoutFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    const QStringList outside = ScreenFitFaults(window.get());
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Maximised, ScaledLayoutTest, ::testing::ValuesIn(ScaledWindows()),
                         [](const ::testing::TestParamInfo<ScaledWindow>& info) {
                             QString name =
                                 info.param.window + QStringLiteral("_at_%1x%2")
                                                         .arg(info.param.screen.width())
                                                         .arg(info.param.screen.height());
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test

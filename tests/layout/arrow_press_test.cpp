// The arrows of every spinner and scroll bar move their value the way they point: both arrows of
// each bar of every window of the gallery are pressed where the style draws them. The walk is
// tried first on a small window holding each kind of fault it exists to find.
#include "support/arrow_walk.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

#include "dialogs/widget_kit_ui.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace pw::test {
namespace {

// The program's named bars that scroll a list; each line says what it scrolls.
constexpr ScrollerBar kScrollers[] = {
    {"Form1", "HScroll2_2", "scrolls the card panel's results three rows at a time"},
};

class ArrowWalkTest : public PunchwellTest {};

TEST_F(ArrowWalkTest, FindsArrowsThatGoTheWrongWayDoNothingOrLieUnderAnotherControl) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    window.resize(400, 300);
    const auto bar = [&window](const char* name, Qt::Orientation o, const QRect& place) {
        auto* b = new QScrollBar(o, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setRange(1, 99);
        return b;
    };
    // A counter whose upper arrow counts up, and a plain bar, whose upper arrow counts down.
    CountUpwards(bar("Counter", Qt::Vertical, QRect(10, 10, 16, 60)));
    bar("Plain", Qt::Vertical, QRect(40, 10, 16, 60))->setValue(50);
    // A bar drawn upside down whose arrows still step as a plain bar's.
    QScrollBar* inverted = bar("Inverted", Qt::Vertical, QRect(70, 10, 16, 60));
    inverted->setInvertedAppearance(true);
    inverted->setValue(50);
    // A spinner that rests in the middle and steps a label: 2 is a step up, 0 a step down.
    QScrollBar* spinner = bar("Rests", Qt::Vertical, QRect(100, 10, 16, 60));
    spinner->setRange(0, 2);
    CountUpwards(spinner);
    spinner->setValue(1);
    QObject::connect(spinner, &QScrollBar::valueChanged, [spinner](int v) {
        if (v != 1) {
            spinner->setValue(1);
        }
    });
    // A counter whose upper arrow a label covers.
    QScrollBar* covered = bar("Covered", Qt::Vertical, QRect(130, 10, 16, 60));
    CountUpwards(covered);
    auto* cover = new QLabel(QStringLiteral("Any"), &window);
    cover->setObjectName(QStringLiteral("Cover"));
    cover->setGeometry(120, 5, 60, 20);
    // A bar whose arrows were made to do nothing.
    QScrollBar* stuck = bar("Stuck", Qt::Vertical, QRect(160, 10, 16, 60));
    QObject::connect(stuck, &QAbstractSlider::actionTriggered, stuck,
                     [stuck](int) { stuck->setSliderPosition(stuck->value()); });
    // A horizontal spinner, a named list scroller, and a list's own bar.
    bar("Across", Qt::Horizontal, QRect(200, 10, 80, 16));
    bar("Scroller", Qt::Vertical, QRect(300, 10, 16, 60));
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("List1"));
    list->setGeometry(200, 100, 150, 80);
    for (int i = 0; i < 30; ++i) {
        list->addItem(QStringLiteral("Row %1").arg(i));
    }
    // A bar with its lower arrow past the window's edge, and one wholly under a panel.
    CountUpwards(bar("Cut", Qt::Vertical, QRect(370, 260, 16, 60)));
    bar("Hidden", Qt::Vertical, QRect(10, 200, 16, 60));
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setGeometry(0, 190, 100, 100);
    window.show();
    QApplication::processEvents();

    const ScrollerBar scrollers[] = {{"Form99", "Scroller", "a list of the test"}};
    const ArrowWalk walk = WalkArrows(&window, scrollers);
    struct Case {
        const char* arrow;
        const char* fault;  // nullptr: the arrow goes the way it points
    };
    const Case cases[] = {
        {"Counter upper", nullptr},
        {"Counter lower", nullptr},
        {"Plain upper", "lowers the value"},
        {"Plain lower", "raises the value"},
        {"Inverted upper", "lowers the value"},
        {"Rests upper", nullptr},
        {"Rests lower", nullptr},
        {"Covered upper", "lies under Cover"},
        {"Covered lower", nullptr},
        {"Stuck upper", "does nothing"},
        {"Stuck lower", nullptr},  // at the bottom of its range
        {"Across left", nullptr},
        {"Across right", nullptr},
        {"Scroller upper", nullptr},
        {"Scroller lower", nullptr},
        {"the bar of List1 upper", nullptr},
        {"the bar of List1 lower", nullptr},
        {"Cut upper", nullptr},
        {"Cut lower", "lies outside the window"},
    };
    EXPECT_FALSE(walk.pressed.join(' ').contains(QLatin1String("Hidden")));
    EXPECT_FALSE(walk.astray.join(' ').contains(QLatin1String("Hidden")));
    for (const Case& c : cases) {
        const QString arrow = QString::fromLatin1(c.arrow);
        if (c.fault == nullptr) {
            EXPECT_TRUE(walk.pressed.contains(arrow))
                << c.arrow << "; astray: " << walk.astray.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(walk.astray.contains(arrow + QStringLiteral(" arrow: ") +
                                             QString::fromLatin1(c.fault)))
                << c.arrow << "; astray: " << walk.astray.join(QLatin1Char('\n')).toStdString();
        }
    }
}

class GalleryArrowTest : public PunchwellTest, public ::testing::WithParamInterface<QString> {};

TEST_P(GalleryArrowTest, EveryArrowMovesItsValueTheWayItPoints) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const ArrowWalk walk = WalkArrows(window.get(), kScrollers);
    EXPECT_TRUE(walk.astray.isEmpty()) << walk.astray.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GalleryArrowTest, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test

// Every window the gallery opens is laid out well: each caption fits its control in its font and
// no control lies over a sibling unless placed there on purpose. The check itself is tried on a
// small window first.
#include "support/layout_check.h"
#include "core/control_table.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/screen_scale.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

#include <QApplication>
#include <QLabel>

namespace pw::test {
namespace {

using enum ControlKind;

class LayoutCheckTest : public PunchwellTest {};

TEST_F(LayoutCheckTest, FindsACutCaptionAndAnOverlapButNotAButtonCaptionOnItsFace) {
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
    ASSERT_EQ(faults.size(), 2) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QLatin1String("\"Hourly Pay Rate\" does not fit Label1")));
    EXPECT_TRUE(faults[1].contains(QLatin1String("Label2 and Text1 overlap")));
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

class GalleryLayoutTest : public PunchwellTest, public ::testing::WithParamInterface<QString> {};

TEST_P(GalleryLayoutTest, CaptionsFitAndControlsLieApart) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const QStringList faults = LayoutFaults(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GalleryLayoutTest, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test

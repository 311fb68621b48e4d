// A window drawn at a factor: captions its grown font made a little too wide are drawn a little
// smaller until they fit, never below four fifths of their size; a window at its design size
// keeps every font as designed; a control placed for one factor goes back to its design place
// at another. A dialog larger than its screen is drawn at the factor that fits it, inside the
// screen's free area.
#include "dialogs/control_tree_ui.h"
#include "dialogs/screen_fit_ui.h"
#include "dialogs/screen_scale.h"
#include "dialogs/widget_kit_ui.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include <utility>

namespace pw::test {
namespace {

using enum ControlKind;

class ScreenFitTest : public PunchwellTest {};

int CaptionWidth(const QLabel* label) {
    return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

TEST_F(ScreenFitTest, ACaptionTooWideForItsGrownLabelIsDrawnSmallerUntilItFits) {
    SetScreenScale(1.6);
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    ControlTree tree(&window);
    tree.Build({
        Control(Label, "Label1", -1, "Form99", 0, 0, 6000, 255).Caption("Other Compensation"),
        Control(Label, "Label2", -1, "Form99", 0, 600, 6000, 255).Caption("Shift Adjustments"),
        Control(Label, "Label3", -1, "Form99", 0, 1200, 6000, 255).Caption("Edited by"),
    });
    auto* tight = tree.Get<QLabel>(QStringLiteral("Label1"));
    auto* roomy = tree.Get<QLabel>(QStringLiteral("Label2"));
    auto* hopeless = tree.Get<QLabel>(QStringLiteral("Label3"));
    const double grown = tight->font().pointSizeF();
    // Three pixels short of its caption; a third of what its caption needs.
    tight->setFixedWidth(CaptionWidth(tight) - 3);
    hopeless->setFixedWidth(CaptionWidth(hopeless) / 3);
    window.resize(800, 200);
    window.show();
    QApplication::processEvents();

    EXPECT_LT(tight->font().pointSizeF(), grown);
    EXPECT_GE(tight->font().pointSizeF(), grown * 0.8);
    EXPECT_LE(CaptionWidth(tight), tight->contentsRect().width());
    EXPECT_DOUBLE_EQ(roomy->font().pointSizeF(), grown);
    EXPECT_GE(hopeless->font().pointSizeF(), grown * 0.8);
}

TEST_F(ScreenFitTest, AtTheDesignSizeNoFontIsTouched) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    ControlTree tree(&window);
    tree.Build({Control(Label, "Label1", -1, "Form99", 0, 0, 300, 255).Caption("Too long")});
    auto* label = tree.Get<QLabel>(QStringLiteral("Label1"));
    const double designed = label->font().pointSizeF();
    window.show();
    FitCaptions(&window);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), designed);
}

// Rows built later into a window already on the screen (an area built at its first use) show
// as designed: shown, or hidden, with what they hold.
TEST_F(ScreenFitTest, RowsBuiltIntoAWindowOnTheScreenShowAsDesigned) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    ControlTree tree(&window);
    tree.Build({Control(Panel, "Panel1", -1, "Form99", 0, 0, 3000, 3000)});
    window.show();
    tree.Build({
        Control(Panel, "Panel2", -1, "Form99", 0, 0, 3000, 3000),
        Control(Label, "Label1", -1, "Panel2", 0, 0, 600, 255),
        Control(Panel, "Panel3", -1, "Form99", 0, 0, 3000, 3000).Hidden(),
        Control(Label, "Label2", -1, "Panel3", 0, 0, 600, 255),
    });
    for (const char* shown : {"Panel1", "Panel2", "Label1"}) {
        EXPECT_TRUE(tree.Find(QString::fromLatin1(shown))->isVisible()) << shown;
    }
    EXPECT_FALSE(tree.Find(QStringLiteral("Panel3"))->isVisible());
    EXPECT_FALSE(tree.Find(QStringLiteral("Label2"))->isVisible());
    tree.Find(QStringLiteral("Panel3"))->show();
    EXPECT_TRUE(tree.Find(QStringLiteral("Label2"))->isVisible());
}

// A control moved for one factor (the rack's cards) and a caption drawn smaller at it: at the
// next factor both start again from their design.
TEST_F(ScreenFitTest, AControlPlacedOrFittedAtOneFactorGoesBackToItsDesignAtAnother) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    ControlTree tree(&window);
    tree.Build({Control(Label, "Label1", -1, "Form99", 150, 300, 1500, 255).Caption("Name")});
    auto* label = tree.Get<QLabel>(QStringLiteral("Label1"));
    const QRect design = label->geometry();
    const double points = label->font().pointSizeF();

    RescaleControls(&window, 1.0, 1.6);
    SetScreenScale(1.6);
    PlaceDrawn(label, label->geometry().translated(0, 7).adjusted(0, 0, 0, 9));
    // A caption a little wider than the grown label.
    QString caption = QStringLiteral("W");
    while (CaptionWidth(label) <= label->contentsRect().width() * 1.05) {
        caption += QLatin1Char('W');
        label->setText(caption);
    }
    FitCaptions(&window);
    ASSERT_LT(label->font().pointSizeF(), points * 1.6);
    EXPECT_LE(CaptionWidth(label), label->contentsRect().width());

    RescaleControls(&window, 1.6, 1.0);
    SetScreenScale(1.0);
    EXPECT_EQ(label->geometry(), design);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), points);
}

// A dialog made from a control table, as the program's windows are: a caption and a bold
// heading, `design` large in pixels at factor 1.
class TableDialog : public BorderlessDialog {
public:
    explicit TableDialog(const QSize& design) {
        setObjectName(QStringLiteral("Form99"));
        SetSizeTwips(design.width() * kTwipsPerPixel, design.height() * kTwipsPerPixel);
        ControlTree tree(this);
        tree.Build({
            Control(Label, "Label1", -1, "Form99", 300, 300, 3000, 285).Caption("Week of"),
            Control(Label, "Label2", -1, "Form99", 300, 900, 4500, 360)
                .Caption("Totals")
                .Font(12, true),
        });
        label = tree.Get<QLabel>(QStringLiteral("Label1"));
        heading = tree.Get<QLabel>(QStringLiteral("Label2"));
    }
    QLabel* label = nullptr;
    QLabel* heading = nullptr;
};

QRect FreeArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Taller than the screen at the factor the windows are drawn at: drawn at the factor that
// fits, every control and font by it, inside the free area; that factor is the one windows
// opened from it are drawn at, and hiding it gives the factor back.
TEST_F(ScreenFitTest, ADialogTallerThanItsScreenIsDrawnAtTheFactorThatFitsIt) {
    const QRect area = FreeArea();
    const double wanted = 1.6;
    SetScreenScale(wanted);
    // Two thirds of the area wide, as high as the area at 1.5 (too high at 1.6).
    const QSize design(area.width() * 2 / 3 / 2, area.height() * 2 / 3);
    const double fits = static_cast<double>(area.height()) / design.height();
    ASSERT_LT(fits, wanted);
    TableDialog dialog(design);
    dialog.move(area.topLeft() + QPoint(40, 40));
    dialog.show();
    QApplication::processEvents();

    EXPECT_NEAR(WindowScale(&dialog), fits, 0.01);
    EXPECT_EQ(dialog.height(), area.height());
    EXPECT_TRUE(area.contains(dialog.frameGeometry()))
        << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();
    const double s = WindowScale(&dialog);
    // 300, 300, 3000, 285 twips: 20, 20, 200, 19 pixels at factor 1.
    const QRect label = dialog.label->geometry();
    const QRect expected = ScaleRect(QRectF(20, 20, 200, 19), s);
    for (const auto& [got, want] : {std::pair{label.left(), expected.left()},
                                    {label.top(), expected.top()},
                                    {label.right(), expected.right()},
                                    {label.bottom(), expected.bottom()}}) {
        EXPECT_NEAR(got, want, 1) << "the label lies where its design puts it at the factor";
    }
    EXPECT_DOUBLE_EQ(dialog.heading->font().pointSizeF(), 12 * s);
    EXPECT_DOUBLE_EQ(ScreenScale(), s);
    const TableDialog opened(QSize(40, 30));
    EXPECT_DOUBLE_EQ(WindowScale(&opened), s);

    dialog.hide();
    EXPECT_DOUBLE_EQ(ScreenScale(), wanted);
    dialog.show();
    EXPECT_DOUBLE_EQ(WindowScale(&dialog), s);
    EXPECT_DOUBLE_EQ(ScreenScale(), s);
}

// A dialog that fits keeps the factor and every font; one opened over the screen's edge is
// moved inside.
TEST_F(ScreenFitTest, ADialogThatFitsKeepsItsFactorAndIsMovedInsideTheScreen) {
    const QRect area = FreeArea();
    SetScreenScale(1.2);
    TableDialog dialog(QSize(area.width() / 3, area.height() / 3));
    const QSize drawn = dialog.size();
    const double points = dialog.label->font().pointSizeF();
    dialog.move(area.right() - 10, area.bottom() - 10);
    dialog.show();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(WindowScale(&dialog), 1.2);
    EXPECT_EQ(dialog.size(), drawn);
    EXPECT_DOUBLE_EQ(dialog.label->font().pointSizeF(), points);
    EXPECT_EQ(dialog.frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.2);
}

// Growing a shown dialog past its screen shrinks it there and then.
TEST_F(ScreenFitTest, ADialogThatGrowsPastItsScreenWhileShownIsRedrawnToFit) {
    const QRect area = FreeArea();
    TableDialog dialog(QSize(area.width() / 2, area.height() / 2));
    dialog.show();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(WindowScale(&dialog), 1.0);
    dialog.SetHeightTwips(area.height() * 5 / 4 * kTwipsPerPixel);
    EXPECT_NEAR(WindowScale(&dialog), 0.8, 0.01);
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    dialog.hide();
    EXPECT_DOUBLE_EQ(ScreenScale(), 1.0);
}

}  // namespace
}  // namespace pw::test

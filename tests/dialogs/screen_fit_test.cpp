// A window drawn at a factor: captions its grown font made a little too wide are drawn a little
// smaller until they fit, never below four fifths of their size; a window at its design size
// keeps every font as designed; a control placed for one factor goes back to its design place
// at another.
#include "dialogs/control_tree_ui.h"
#include "dialogs/screen_fit_ui.h"
#include "dialogs/screen_scale.h"
#include "support/fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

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

}  // namespace
}  // namespace pw::test

// The pictures of the main window's chrome above the rack, as a user sees them on a host and on
// a workstation, with the rack shown and again after a card was open.
#include "clock/rack_window_fixture.h"
#include "clock/ribbon_actions.h"
#include "core/seams.h"
#include "mainwin/main_window.h"

#include <QTest>

namespace pw::test {
namespace {

class ChromePicturesWindowTest : public RackWindowTest {};

// The window's information picture beside the company strip has no tip and no work: it is not
// shown, neither over the rack nor when the rack comes back after a card.
TEST_F(ChromePicturesWindowTest, ThePictureWithoutATipOrWorkIsNotShownAboveTheRack) {
    StartWindow();
    QWidget* bulb = window_->Chrome().Image1[33];
    ASSERT_NE(bulb, nullptr);
    ASSERT_TRUE(window_->Rack().RackPanel->isVisible());
    EXPECT_FALSE(bulb->isVisible());
    Click(window_->Rack().Cards[0]);
    ASSERT_TRUE(window_->OwnCardShown());
    Click(window_->Ribbon().SSRibbon3[kRibbonSave]);
    ASSERT_FALSE(window_->OwnCardShown());
    ASSERT_TRUE(window_->Rack().RackPanel->isVisible());
    ASSERT_TRUE(window_->Chrome().SSPanel19->isVisible());  // the company strip beside it is back
    EXPECT_FALSE(bulb->isVisible());
}

}  // namespace
}  // namespace pw::test

// No control of a window takes a click and then does nothing: every press-taking control of
// every window of the gallery is clicked where a user clicks it, and each click must change
// something that shows, open something or say something. The controls below are left alone;
// each line says why.
#include "support/dead_press_walk.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

namespace pw::test {
namespace {

constexpr DeadPressException kLeftAlone[] = {
    // Presses whose work the walk cannot see.
    {"*", "CaptionLbl",
     "a drag bar: a press drags the window, and a click without a move leaves "
     "it where it is"},
    {"*", "Label30", "the main window's drag bar, as CaptionLbl"},
    {"*", "ResetWindow",
     "puts the window back over the main window, which the gallery opens it "
     "without: it stays where it is"},
    {"*", "TimeLabel_*",
     "a time slot of the card face takes a click only while the card editor "
     "is open, and then only on the days and slots it may edit; the walk "
     "cannot tell those apart"},
    {"*", "OtherHrs_*", "an other-hours slot of the card face: as TimeLabel"},
    // The gallery's state leaves nothing to do.
    {"main-card", "SSRibbon3_*",
     "the view draws a card screen without an opened card; the "
     "ribbon's commands act on the open card"},
    {"main-card", "Label16_*", "the ribbon's captions, as SSRibbon3"},
    {"main-back", "SSRibbon3_*", "as in main-card"},
    {"main-back", "Label16_*", "as in main-card"},
    {"main-link", "SSRibbon3_*", "as in main-card"},
    {"main-link", "Label16_*", "as in main-card"},
    {"*", "Picture7_2",
     "shows the day before the card only when a card before it exists; the "
     "gallery's cards have none"},
    {"*", "Image2_2",
     "edits the projects of a card the manager's card panel lists; on an "
     "employee's card and on a panel that lists none it does nothing"},
    {"main-manager", "Label54", "the project selector of the card panel, which lists no card"},
    {"main-manager", "EnterTip_*",
     "a day's tips on a face that shows no card: there is no card to take them or to tell of"},
    {"main-manager", "Label50_*", "a day's miles, as EnterTip"},
    {"main-open-manager-results", "MgrCommandLbl_7",
     "Show Cards again over the same choices lists the same cards"},
    {"workplace-retrieve", "But7_0",
     "the gallery shows the panel reviewed already: a review "
     "of the unchanged archive shows the same range again"},
    {"calendar", "Label1_*", "a day of the month: the day already marked is marked again"},
    {"manage-alarms", "Label33_2", "the gallery shows the time picker open on this row already"},
    {"sheets", "Image2Lbl",
     "the gallery shows the sheet made already: making it again over the "
     "same choices makes the same sheet"},
    // What the window does is what the user asked for, and it holds already in the gallery's
    // state.
    {"keypad-list", "Command2_*",
     "a letter group chooses the first name of its letters; the gallery's list has that name "
     "chosen already, or none of those letters, and then the choice stays"},
    {"workplace-board", "Image1_*",
     "find next and find previous look for the find box's text; with the box empty there is "
     "nothing to look for, and the arrows do nothing, as the Up and Down keys"},
    {"create-cards", "Label15_1",
     "Uncheck Selections leaves General Purpose alone marked, which the gallery shows already"},
    {"create-cards", "Label12_0",
     "Clear unmarks the projects below General Purpose; the gallery marks none"},
    {"create-cards-monthly", "Label15_1", "as in create-cards"},
    {"create-cards-monthly", "Label12_0", "as in create-cards"},
    {"manage-missing-card", "IconLabel_0",
     "Send asks for the employee's PIN on the keypad first; a keypad closed without one sends "
     "nothing and leaves the panel as it was"},
};

class DeadPressTest : public PunchwellTest, public ::testing::WithParamInterface<QString> {};

TEST_P(DeadPressTest, EveryClickDoesOrSaysSomething) {
    const DeadPressWalk walk = WalkDeadPresses(GetParam(), kLeftAlone);
    EXPECT_TRUE(walk.dead.isEmpty())
        << "clicks that did nothing in " << GetParam().toStdString() << ":\n"
        << walk.dead.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, DeadPressTest, ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test

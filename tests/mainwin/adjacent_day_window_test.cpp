// The day before and after Ada's card on the real main window, from her neighbouring cards.

#include "cards/card_files.h"
#include "clock/adjacent_day.h"
#include "clock/rack_window_fixture.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"

namespace pw {
namespace {

class AdjacentDayWindowTest : public test::RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        StartWindow();
        // The week before, with a night shift on its last day, and the week after.
        WriteNeighbour(QDate(2026, 12, 7), 24, "10:00 pm", QDate(2026, 12, 13));
        WriteNeighbour(QDate(2026, 12, 21), 0, "07:30 am", QDate(2026, 12, 21));
        Click(window_->Rack().Cards[0]);
        ASSERT_TRUE(window_->OwnCardShown());
    }

    void WriteNeighbour(const QDate& first, int slot, const char* text, const QDate& day) {
        test::CardBuilder b(Emp[4], first);
        b.Punch(1, slot, QString::fromLatin1(text), day);
        ASSERT_TRUE(WriteCard(CardFolderPath(Emp[4]).value() + "/" + b.FileName(), b.Build()));
    }
};

TEST_F(AdjacentDayWindowTest, TomorrowAndYesterdayShowAndHideAsTheyWere) {
    CardFaceView& f = window_->Face();
    ASSERT_FALSE(NextCardPath.isEmpty());
    window_->FaceHandlers().Picture7_Click(kShowTomorrow);
    ASSERT_TRUE(f.Panel[5]->isVisible());
    EXPECT_EQ(f.TimeLabel[84]->text().trimmed(), QStringLiteral("07:30 am"));
    EXPECT_EQ(f.Label25[0]->text(), QStringLiteral("MON"));
    EXPECT_EQ(f.Label25[1]->text(), FormatDate(QDate(2026, 12, 21), DateFmtMonthDay));
    EXPECT_FALSE(f.Panel1->isEnabled());
    EXPECT_FALSE(f.Picture7[2]->isEnabled());
    EXPECT_FALSE(f.EditedTimes->isEnabled());

    Click(f.Picture7[1]);
    EXPECT_FALSE(f.Panel[5]->isVisible());
    EXPECT_TRUE(f.Panel1->isEnabled());
    EXPECT_TRUE(f.Picture7[0]->isEnabled());
    EXPECT_TRUE(f.EditedTimes->isEnabled());
    EXPECT_TRUE(f.SSPanel23->isEnabled());

    Click(f.Picture7[2]);
    ASSERT_TRUE(f.Panel[5]->isVisible());
    EXPECT_EQ(f.TimeLabel[84]->text().trimmed(), QStringLiteral("10:00 pm"));
    EXPECT_EQ(f.Label25[0]->text(), QStringLiteral("SUN"));
    EXPECT_TRUE(f.Panel1->isEnabled());  // yesterday takes only the project selector
    EXPECT_FALSE(f.SSPanel23->isEnabled());

    // A caller about to change the face takes the overlay down, blanks it and says nothing.
    window_->FaceHandlers().Picture7_Click(kHideAdjacentQuietly);
    EXPECT_FALSE(f.Panel[5]->isVisible());
    EXPECT_TRUE(f.TimeLabel[84]->text().isEmpty());
    EXPECT_TRUE(f.SSPanel23->isEnabled());
}

}  // namespace
}  // namespace pw

#include "dialogs/screen_scale.h"

#include "clock/clock_layout.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

const QSize kMainDesign(747, 674);

TEST(ScreenScaleTest, OneFactorFitsTheDesignIntoTheScreenKeepingItsProportions) {
    struct Case {
        QSize screen;
        double scale;
    };
    const Case cases[] = {
        {QSize(1920, 1080), 1080.0 / 674},  // a wide screen: the height decides
        {QSize(1024, 768), 768.0 / 674},
        {QSize(1080, 1920), 1080.0 / 747},  // turned on its side: the width decides
        {QSize(747, 674), 1.0},
        {QSize(640, 480), 480.0 / 674},  // a smaller screen shrinks the layout
        {QSize(), 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FitScale(kMainDesign, c.screen), c.scale) << c.screen.width();
    }
    EXPECT_DOUBLE_EQ(FitScale(QSize(), QSize(800, 600)), 1.0);
}

TEST(ScreenScaleTest, TwipsRoundToTheNearestPixelAtAnyFactor) {
    EXPECT_EQ(TwipsAt(7, 1.0), 0);
    EXPECT_EQ(TwipsAt(8, 1.0), 1);
    EXPECT_EQ(TwipsAt(-8, 1.0), -1);
    EXPECT_EQ(TwipsAt(-105, 1.0), -7);
    EXPECT_EQ(TwipsAt(11200, 1.0), 747);
    EXPECT_EQ(TwipsAt(10110, 1.0), 674);
    const double full = FitScale(kMainDesign, QSize(1920, 1080));
    EXPECT_EQ(TwipsAt(10110, full), 1080);
    EXPECT_EQ(TwipsAt(630, full), 67);  // a rack card's height
    EXPECT_EQ(TwipsAt(825, full), 88);  // a ribbon button's height
}

TEST(ScreenScaleTest, PixelsGoBackToTheTwipsTheyCameFrom) {
    for (double scale : {1.0, 768.0 / 674, 1080.0 / 674, 0.75}) {
        for (int pixels = -50; pixels <= 1200; pixels += 7) {
            EXPECT_EQ(TwipsAt(PixelsToTwipsAt(pixels, scale), scale), pixels) << scale;
        }
    }
}

TEST(ScreenScaleTest, ControlsThatTouchAtTheDesignSizeStillTouchWhenScaled) {
    const double scale = 1080.0 / 674;
    const QRect left = ScaleRect(QRectF(10, 3, 15, 7), scale);
    const QRect right = ScaleRect(QRectF(25, 3, 15, 7), scale);
    const QRect below = ScaleRect(QRectF(10, 10, 15, 7), scale);
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(left.bottom() + 1, below.top());
    EXPECT_EQ(ScaleRect(QRectF(10, 3, 15, 7), 1.0), QRect(10, 3, 15, 7));
    EXPECT_DOUBLE_EQ(ScalePoints(9, 2.0), 18);
}

TEST(ScreenScaleTest, TheGrownLayoutLiesCentredOnTheScreen) {
    EXPECT_EQ(CentredOrigin(QSize(1197, 1080), QSize(1920, 1080)), QPoint(361, 0));
    EXPECT_EQ(CentredOrigin(QSize(2000, 1080), QSize(1920, 1080)), QPoint(0, 0));
}

// Each slot with its edges scaled like any other control's.
std::vector<SlotPlace> OneFactor(const SlotColumn& column, double scale) {
    std::vector<SlotPlace> places;
    for (int i = 0; i < column.count; ++i) {
        const QRect r = ScaleRect(
            QRectF(0, (column.firstTop + column.pitch * i) / 15.0, 1, column.height / 15.0), scale);
        places.push_back({r.top(), r.height()});
    }
    return places;
}

// The rack's ten cards on a wide screen share the frame's height: each is high enough for a
// finger and all lie inside the frame, in order and apart. The screens whose cards cannot
// reach that height, and the window at its design size, keep the one factor.
TEST(ScreenScaleTest, RackCardsOnAWideScreenShareTheFrameAndAreTouchHigh) {
    const SlotColumn rack = RackCardColumn();
    ASSERT_EQ(rack.count, 10);
    // 1080 high, and less the platform's window frame.
    for (int height : {1080, 1072}) {
        const double scale = FitScale(kMainDesign, QSize(1920, height));
        const std::vector<SlotPlace> cards = PlaceSlots(rack, scale);
        ASSERT_EQ(cards.size(), 10U);
        EXPECT_EQ(cards.front().top, TwipsAt(rack.firstTop, scale)) << height;
        EXPECT_LE(cards.back().top + cards.back().height, TwipsAt(rack.frameBottom, scale))
            << height;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_GE(cards[i].height, kTouchHeight) << height << " card " << i;
            if (i > 0) {
                EXPECT_GE(cards[i].top - (cards[i - 1].top + cards[i - 1].height), 2)
                    << height << " card " << i;
            }
        }
    }
    for (const QSize screen : {QSize(1280, 1024), QSize(1024, 768), QSize(747, 674)}) {
        const double scale = FitScale(kMainDesign, screen);
        EXPECT_EQ(PlaceSlots(rack, scale), OneFactor(rack, scale)) << screen.width();
    }
    EXPECT_EQ(PlaceSlots(rack, 1.0).front(), (SlotPlace{20, 42}));
}

TEST(ScreenScaleTest, SlotsAlreadyTouchHighOrShrunkKeepTheOneFactor) {
    const SlotColumn rack = RackCardColumn();
    for (double scale : {2.2, 0.7}) {
        EXPECT_EQ(PlaceSlots(rack, scale), OneFactor(rack, scale)) << scale;
    }
    EXPECT_GE(PlaceSlots(rack, 2.2).front().height, kTouchHeight);
    EXPECT_TRUE(PlaceSlots(SlotColumn{}, 1.6).empty());
}

}  // namespace
}  // namespace pw

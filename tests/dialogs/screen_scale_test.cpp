#include "dialogs/screen_scale.h"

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

}  // namespace
}  // namespace pw

#include "dialogs/screen_scale.h"
#include "dialogs/window_fit.h"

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

// A window larger than its screen's free area at the wanted factor is drawn at the largest
// factor at which it fits, one side filling the area, and moved the least way into the area; on
// a screen too small even for the least factor it keeps that factor and its top left corner.
TEST(ScreenScaleTest, AWindowIsShrunkAndMovedToFitItsScreen) {
    struct Case {
        const char* what;
        QSize design;  // twips
        QRect area;
        double wanted;
        QPoint at;
        WindowPlace place;
    };
    const double small = 768.0 / 674;
    const Case cases[] = {
        {"fits already",
         QSize(6000, 4500),
         QRect(0, 0, 1024, 768),
         small,
         QPoint(100, 100),
         {small, QPoint(100, 100), true}},
        {"fits, but lies over the right and lower edges",
         QSize(6000, 4500),
         QRect(0, 0, 1024, 768),
         1.0,
         QPoint(900, 700),
         {1.0, QPoint(624, 468), true}},
        {"too tall",
         QSize(11200, 13500),
         QRect(0, 0, 1024, 768),
         1.0,
         QPoint(50, 50),
         {768.0 * 15 / 13500, QPoint(50, 0), true}},
        {"too wide",
         QSize(16815, 7890),
         QRect(0, 0, 1024, 768),
         small,
         QPoint(-40, 90),
         {1024.0 * 15 / 16815, QPoint(0, 90), true}},
        {"both, under a task bar along the top",
         QSize(15000, 12000),
         QRect(0, 40, 800, 640),
         1.2,
         QPoint(300, 300),
         {0.8, QPoint(0, 40), true}},
        {"on the second screen",
         QSize(11200, 10110),
         QRect(1920, 0, 1024, 740),
         small,
         QPoint(1900, 10),
         {740.0 / 674, QPoint(1920, 0), true}},
        {"a tiny screen: the least factor, in the top left corner",
         QSize(11200, 10110),
         QRect(0, 0, 400, 300),
         1.0,
         QPoint(20, 20),
         {kLeastWindowScale, QPoint(0, 0), false}},
        {"a tiny screen, wanted already below the least factor",
         QSize(11200, 10110),
         QRect(0, 0, 400, 300),
         0.7,
         QPoint(20, 20),
         {0.7, QPoint(0, 0), false}},
    };
    for (const Case& c : cases) {
        const WindowPlace place = FitWindow(c.design, c.area, c.wanted, c.at);
        EXPECT_NEAR(place.scale, c.place.scale, 1e-9) << c.what;
        EXPECT_EQ(place.origin, c.place.origin) << c.what;
        EXPECT_EQ(place.whole, c.place.whole) << c.what;
        const QRect drawn(place.origin, QSize(TwipsAt(c.design.width(), place.scale),
                                              TwipsAt(c.design.height(), place.scale)));
        EXPECT_EQ(c.area.contains(drawn), place.whole) << c.what;
        if (place.whole && place.scale < c.wanted) {
            // The largest factor that fits: one side fills the area.
            EXPECT_TRUE(drawn.width() == c.area.width() || drawn.height() == c.area.height())
                << c.what << " " << drawn.width() << "x" << drawn.height();
        }
    }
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

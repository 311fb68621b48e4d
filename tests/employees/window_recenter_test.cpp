#include "employees/window_recenter.h"

#include <gtest/gtest.h>

#include <optional>

namespace pw::test {
namespace {

TEST(ReCenterPlace, TheMainWindowsCornerOrStayWithoutOne) {
    struct Case {
        std::optional<QPoint> main;
        QPoint current;
        QPoint expected;
    };
    const Case cases[] = {
        {QPoint(1500, 3000), QPoint(7500, 900), QPoint(1500, 3000)},
        // A main window pushed partly off the screen is followed there.
        {QPoint(-450, -30), QPoint(0, 0), QPoint(-450, -30)},
        {QPoint(600, 600), QPoint(600, 600), QPoint(600, 600)},
        // No main window: the window stays where it was dragged.
        {std::nullopt, QPoint(7500, 900), QPoint(7500, 900)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReCenterPlace(c.main, c.current), c.expected)
            << c.current.x() << "," << c.current.y();
    }
}

}  // namespace
}  // namespace pw::test

#include "employees/employee_window_layout.h"

#include "employees/field_editor.h"
#include "support/control_table_check.h"

#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace pw::test {
namespace {

std::optional<ControlSpec> FindRow(const ControlTable& table, const QString& name, int index = -1) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const ControlSpec& s) {
        return s.name == name && s.index == index;
    });
    if (found == table.end()) {
        return std::nullopt;
    }
    return *found;
}

ControlSpec Row(const ControlTable& table, const QString& name, int index = -1) {
    if (auto row = FindRow(table, name, index)) {
        return *row;
    }
    throw std::runtime_error("no row " + ControlObjectName(name, index).toStdString());
}

QRect Place(const ControlSpec& s) {
    return QRect(s.left, s.top, s.width, s.height);
}

TEST(Form3Table, IsWellFormed) {
    EXPECT_EQ(CheckControlTable(Form3Controls(), kForm3Name).toStdString(), "");
}

// Every field has its frame `tpos` with the value `Label1` inside it, the value's maximum input
// length in its tag, and a caption `Label7` on its row to its left unless it has none (the
// middle initial and the vacation and personal columns of the accrual formula).
TEST(Form3Table, EveryFieldHasItsFrameValueLengthAndCaption) {
    const ControlTable t = Form3Controls();
    constexpr int kMaxLength[kFieldCount] = {18, 12, 1, 11, 8, 16, 2, 1, 6, 6, 5,  5, 6, 5, 4, 4,
                                             4,  4,  4, 4,  4, 4,  4, 4, 4, 4, 16, 5, 6, 8, 8, 8};
    for (int field = 0; field < kFieldCount; ++field) {
        SCOPED_TRACE(field);
        const ControlSpec frame = Row(t, "tpos", field);
        const ControlSpec value = Row(t, "Label1", field);
        EXPECT_EQ(frame.parent, QStringLiteral("EditPanel"));
        EXPECT_EQ(value.parent, frame.parent);
        EXPECT_TRUE(Place(frame).contains(Place(value)));
        EXPECT_EQ(value.tag.toInt(), kMaxLength[field]);
        const std::optional<ControlSpec> caption = FindRow(t, "Label7", field);
        const bool captioned = field != 2 && (field < 18 || field > 25);
        ASSERT_EQ(caption.has_value(), captioned);
        if (captioned) {
            EXPECT_LE(caption->left + caption->width, frame.left);
            EXPECT_EQ(caption->top, value.top);
        }
    }
}

// What the window's design fixes: Save and Cancel hidden where Edit and New sit; Message
// Center and New Cards disabled right of the visible width, as is the overtime B group; the
// option pictures, all of which take clicks in Edit mode; the re-center picture.
TEST(Form3Table, DesignStatesHold) {
    const ControlTable t = Form3Controls();
    for (const auto& [shown, hidden] : {std::pair{1, 2}, std::pair{5, 6}}) {
        for (const char* name : {"Image1", "Image1Lbl"}) {
            EXPECT_FALSE(Row(t, name, hidden).visible) << name << hidden;
            EXPECT_TRUE(Row(t, name, shown).visible) << name << shown;
        }
        EXPECT_TRUE(Place(Row(t, "Image1", hidden)).intersects(Place(Row(t, "Image1", shown))));
    }
    for (int out : {7, 8}) {
        for (const char* name : {"Image1", "Image1Lbl"}) {
            EXPECT_FALSE(Row(t, name, out).enabled) << name << out;
            EXPECT_GE(Row(t, name, out).left, kForm3Width) << name << out;
        }
    }
    for (int field : {12, 13}) {
        EXPECT_GE(Row(t, "Label7", field).left, kForm3Width) << field;
    }
    // Every circle and box takes presses: those of a caption choose as their caption does.
    for (int box = 0; box < 12; ++box) {
        EXPECT_TRUE(Row(t, "PBox", box).enabled) << box;
    }
    EXPECT_EQ(Row(t, "PBox", 11).toolTip, QStringLiteral("  Enable / Disable this Option  "));
    // The re-center picture sits in the top left corner, over the caption band (built after it).
    const ControlSpec reCenter = Row(t, "ResetWindow");
    EXPECT_EQ(Place(reCenter), QRect(-15, -15, 390, 390));
    EXPECT_EQ(reCenter.toolTip, QStringLiteral("  Re-Center Window  "));
    EXPECT_TRUE(reCenter.visible && reCenter.enabled);
    const auto at = [&](const char* name) {
        return std::find_if(t.begin(), t.end(),
                            [&](const ControlSpec& s) { return s.name == QLatin1String(name); });
    };
    EXPECT_LT(at("CaptionLbl"), at("ResetWindow"));
    const std::vector<Form3TimerSpec>& timers = Form3Timers();
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[0].number, 1);
    EXPECT_EQ(timers[0].interval, 150);
    EXPECT_TRUE(timers[0].singleShot);
    EXPECT_EQ(timers[1].number, 2);
    EXPECT_EQ(timers[1].interval, 200);
}

}  // namespace
}  // namespace pw::test

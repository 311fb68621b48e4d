/*
 * Checks the main window's design as data, before any widget exists: the control table from
 * Form1Controls, the timer list and the reading of the date label. Row finds one entry by name and
 * index, and the layout test compares entries with fixed twips values and with each other. Many
 * places hang on Panel1, so moving it means moving its neighbours by the same amount. The last
 * test feeds small made-up tables to CheckControlTable, the check that the real table has to pass.
 */
#include "mainwin/main_window_layout.h"

#include "core/date_text.h"
#include "core/state_paths.h"
#include "mainwin/main_window_values.h"
#include "support/control_table_check.h"
#include "support/fixture.h"
#include "support/main_window_table.h"

#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace pw::test {
namespace {

// The date test writes DateOrder and the formats derived from it, which are shared state, so it
// runs on the common fixture. The table tests read constant data and use plain TEST.
class MainWindowValuesTest : public PunchwellTest {};

TEST_F(MainWindowValuesTest, DateLabelReadsBothWritersFormats) {
    struct Case {
        const char* order;  // DateOrder, which chooses the full date format
        const char* caption;
        QDate expected;
    };
    // The month-name form must be read under either date order. An empty caption, a weekday and a
    // misspelt month each give a null date and not a guess.
    const Case cases[] = {
        {"1", "Dec 14, 2026", QDate(2026, 12, 14)},  // as the start-up writes it
        {"2", "Jan 02, 2027", QDate(2027, 1, 2)},
        {"1", "", QDate()},
        {"1", "Monday", QDate()},
        {"1", "Dex 14, 2026", QDate()},
    };
    for (const Case& c : cases) {
        DateOrder = QString::fromLatin1(c.order);
        // Has to follow the change of DateOrder, since the formats are worked out from it here.
        SetDateFormats();
        EXPECT_EQ(DateOfDateLabel(QString::fromLatin1(c.caption)), c.expected) << c.caption;
    }
    // As the heartbeat writes it: the program's full date format.
    for (const char* order : {"1", "2", "3"}) {
        DateOrder = QString::fromLatin1(order);
        SetDateFormats();
        // Day and month are both below 13, so a reading that swapped them would give 3 July and
        // fail.
        const QDate day(2026, 3, 7);
        EXPECT_EQ(DateOfDateLabel(FormatDate(day, DateFmtFull)), day) << order;
    }
}

TEST(Form1Table, IsWellFormedAndCoversEveryArea) {
    const ControlTable table = Form1Controls();
    // The check answers with a text naming the trouble, empty when there is none, so a failure
    // prints the reason.
    EXPECT_EQ(CheckControlTable(table, kForm1Name).toStdString(), "");
    // Each area's container is in the table, and the timers are the fifteen of the window.
    for (const char* name : {"MainPanel", "Panel4", "RackPanel", "Panel1", "CardBack", "SSPanel9",
                             "MgrPanel", "TC_Editor"}) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const ControlSpec& s) {
            // A negative index marks a control that stands alone and is no element of a control
            // array.
            return s.name == QLatin1String(name) && s.index < 0;
        });
        EXPECT_NE(found, table.end()) << name;
    }
    EXPECT_EQ(Form1Timers().size(), 15u);
}

// Finds the entry with this name and index; -1 means a control outside any array. The result
// refers into the table, so the table must outlive it. A missing entry throws, which fails the
// test with the control's name where reading past the end would be undefined.
const ControlSpec& Row(const ControlTable& table, const QString& name, int index = -1) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const ControlSpec& s) {
        return s.name == name && s.index == index;
    });
    if (found == table.end()) {
        throw std::runtime_error("no row " + ControlObjectName(name, index).toStdString());
    }
    return *found;
}

// Positions, sizes and relations that the window's documents fix, in twips.
TEST(Form1Table, DocumentedPlacesHold) {
    const ControlTable t = Form1Controls();
    struct Place {
        const char* name;
        int index;
        int left, top, width, height;  // -1 where the documents leave a value open
    };
    const Place places[] = {
        {"MainPanel", -1, 0, 0, 11200, -1},     {"Label30", -1, -1, -1, 11200, 495},
        {"Panel1", -1, 3600, 615, -1, -1},      {"CardBack", -1, -1, -1, 7425, 9270},
        {"TC_Editor", -1, 15, 555, 3495, 9540}, {"Shape3", -1, 15, 15, 2115, 8160},
        {"Image6", -1, 195, 7155, -1, -1},      {"MgrPanel", -1, 13000, 540, 3570, -1},
        {"Slider", -1, -1, 1380, 405, 510},     {"Image15", -1, 30, -1, 420, 420},
        {"Panel4", -1, -1, 360, -1, 6150},      {"Shape4", 1, -1, -1, -1, 5910},
        {"Shape4", 2, -1, -1, -1, 5940},        {"iconbutton", 3, -1, 660, -1, -1},
        {"Label58", 3, -1, 1395, -1, -1},       {"iconbutton", 1, 1020, -1, -1, -1},
        {"Panels", 4, 0, 2250, -1, -1},         {"InOut", 0, -1, -1, 210, 75},
        {"Image26", -1, -1, 1005, -1, -1},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(ControlObjectName(p.name, p.index).toStdString());
        const ControlSpec& r = Row(t, p.name, p.index);
        // Both arrays must keep the order left, top, width, height; the "value" number in a
        // failure message counts along it from 0.
        const int expected[] = {p.left, p.top, p.width, p.height};
        const int actual[] = {r.left, r.top, r.width, r.height};
        for (int k = 0; k < 4; ++k) {
            if (expected[k] != -1) {
                EXPECT_EQ(actual[k], expected[k]) << "value " << k;
            }
        }
    }

    // Laid out from the card face (all in the main panel).
    const ControlSpec& face = Row(t, "Panel1");
    // With the face at 3600, 615 and 7425 by 9270 in size, the shadow comes to 3660, 645 and 7350
    // by 9240.
    const ControlSpec& shadow = Row(t, "SSPanel7");
    EXPECT_EQ(shadow.left, face.left + 60);
    EXPECT_EQ(shadow.top, face.top + 30);
    EXPECT_EQ(shadow.width, face.width - 75);
    EXPECT_EQ(shadow.height, face.height - 30);
    const ControlSpec& ribbon = Row(t, "SSPanel9");
    // The ribbon's right edge stays 150 twips left of the face whatever its width. Its top is 615
    // + 685 = 1300, and the panels around it are placed from there.
    EXPECT_EQ(ribbon.left, face.left - ribbon.width - 150);
    EXPECT_EQ(ribbon.top, face.top + 685);
    EXPECT_EQ(Row(t, "Picture5").left, ribbon.left - 30);
    EXPECT_EQ(Row(t, "Picture5").top, ribbon.top - 15);
    EXPECT_EQ(Row(t, "SSPanel2").left, ribbon.left - 60);
    EXPECT_EQ(Row(t, "SSPanel2").top, ribbon.top - 45);
    EXPECT_EQ(Row(t, "Picture11").top, ribbon.top + 6310);
    EXPECT_EQ(Row(t, "Picture11").left, Row(t, "SSPanel2").left + 15);
    const ControlSpec& turn = Row(t, "CardOverButton");
    EXPECT_EQ(turn.left, face.left + 120);
    // Measured from the bottom: the button's lower edge lies 90 twips above the face's, so a
    // taller button grows upward.
    EXPECT_EQ(turn.top, face.top + face.height - turn.height - 90);
    EXPECT_EQ(Row(t, "SSPanel23").left, face.left + 45);
    EXPECT_EQ(Row(t, "SSPanel23").top, face.top + 730);
    EXPECT_EQ(Row(t, "EditedTimes").left, face.left + 3985);
    EXPECT_EQ(Row(t, "EditedTimes").top, face.top + 730);
    EXPECT_EQ(Row(t, "Picture7", 0).left, face.left + 5160);
    EXPECT_EQ(Row(t, "Picture7", 0).top, face.top + 7895);
    EXPECT_EQ(Row(t, "Picture7", 2).left, face.left + 5160);
    EXPECT_EQ(Row(t, "Picture7", 2).top, face.top + 1095);
    EXPECT_EQ(Row(t, "Image8").left, shadow.left + 645);
    const ControlSpec& frame = Row(t, "Shape8", 10);
    // QRect serves here as a bundle of four twips values, so one comparison covers place and size:
    // 0, 0, 7395, 9240.
    EXPECT_EQ(QRect(frame.left, frame.top, frame.width, frame.height),
              QRect(0, 0, face.width - 30, face.height - 30));
    // The adjacent-day overlay left of and above its day button, framed 15 twips around.
    const ControlSpec& overlay = Row(t, "Panel", 5);
    const ControlSpec& overlayFrame = Row(t, "Panel", 6);
    // Places count from the parent's corner, so the offsets below mean something only when both
    // controls share one parent. Picture7 element 2 is at 8760, 1710, which puts the overlay at
    // 3960, 1410.
    EXPECT_EQ(overlay.parent, Row(t, "Picture7", 2).parent);
    EXPECT_EQ(overlay.left, Row(t, "Picture7", 2).left - 4800);
    EXPECT_EQ(overlay.top, Row(t, "Picture7", 2).top - 300);
    EXPECT_EQ(QRect(overlayFrame.left, overlayFrame.top, overlayFrame.width, overlayFrame.height),
              QRect(overlay.left - 15, overlay.top - 15, overlay.width + 30, overlay.height + 30));
    // The card back lies where the face lies.
    const ControlSpec& back = Row(t, "CardBack");
    // Turning the card must not shift it. As the places above fix the back at 7425 by 9270, this
    // fixes the face's size too.
    EXPECT_EQ(QRect(back.left, back.top, back.width, back.height),
              QRect(face.left, face.top, face.width, face.height));
    for (int k : {8, 9}) {
        // The right end is what counts: left plus width must be 11200 - 30 = 11170, while the
        // start of the line is left open.
        const ControlSpec& line = Row(t, "Line4", k);
        EXPECT_EQ(line.left + line.width, Row(t, "MainPanel").width - 30) << k;
    }
}

TEST(ControlTableCheck, FindsNamesUsedTwiceAndContainersBuiltLate) {
    struct Case {
        ControlTable table;
        bool ok;
    };
    const auto row = [](const char* name, int index, const char* parent) {
        // Kind, place and size are the same in every row, so a verdict can come from the names,
        // indexes and parents alone.
        return Control(ControlKind::Label, name, index, parent, 0, 0, 10, 10);
    };
    // "W" is the window's name handed to the check, so it is a valid parent without a row of its
    // own. In the last case the pairs of name and index differ, yet element 1 of "A" gets the
    // object name "A_1", which the single control already has.
    const Case cases[] = {
        {{row("Panel", -1, "W"), row("A", 0, "Panel"), row("A", 1, "Panel")}, true},
        {{row("A", 0, "W"), row("A", 0, "W")}, false},            // one element twice
        {{row("A", -1, "Panel"), row("Panel", -1, "W")}, false},  // container after its content
        {{row("A", -1, "Missing")}, false},
        {{row("W", -1, "W")}, false},                      // the window's own name
        {{row("A_1", -1, "W"), row("A", 1, "W")}, false},  // both are named "A_1"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckControlTable(c.table, QStringLiteral("W")).isEmpty(), c.ok)
            << CheckControlTable(c.table, QStringLiteral("W")).toStdString();
    }
}

}  // namespace
}  // namespace pw::test

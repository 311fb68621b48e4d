/*
 * Checks how a table of control rows becomes a tree of widgets and how a window then ties its
 * members to them. Build creates the controls in row order, so a container must come before its
 * contents; Find looks them up afterwards by name and element. Bind fills the members a window
 * declared in a macro list. Mistakes in a table or a list throw std::logic_error, so they show
 * when the window is built rather than as a null pointer later.
 */
#include "dialogs/control_tree_ui.h"

#include "core/control_table.h"
#include "support/fixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace pw::test {
namespace {

class ControlTreeTest : public PunchwellTest {};

// A control is found by its name and element as its row gives them, and by its object name as a
// plain name ("Panel_7"), whichever spelling its row used; a container named either way holds
// the rows that name it so.
TEST_F(ControlTreeTest, ControlsAreFoundByNameAndElementOrByTheirObjectName) {
    QWidget window;
    // The rows name the window itself as their container, so it needs this object name before
    // Build runs.
    window.setObjectName(QStringLiteral("FormT"));
    ControlTree tree(&window);
    using enum ControlKind;
    tree.Build({
        Control(Panel, QStringLiteral("Panel"), 7, QStringLiteral("FormT"), 0, 0, 600, 600),
        Control(Label, QStringLiteral("Caption"), -1, QStringLiteral("Panel_7"), 0, 0, 300, 300),
        Control(Label, QStringLiteral("Mark_3"), -1, QStringLiteral("FormT"), 0, 0, 300, 300),
        Control(Label, QStringLiteral("Grid_2"), 10, QStringLiteral("Panel_7"), 0, 0, 300, 300),
        Control(Label, QStringLiteral("Code_07"), -1, QStringLiteral("FormT"), 0, 0, 300, 300),
        Control(Label, QStringLiteral("Label30"), -1, QStringLiteral("FormT"), 0, 0, 300, 300),
    });
    struct Case {
        const char* name;
        int index;
        const char* found;  // the object name of the control found; nullptr for none
    };
    // An element of -1 means none. Otherwise name and element join with an underscore and must
    // match whole: Mark with 3 finds Mark_3, but Mark with 30 does not. Code with 7 gives Code_7,
    // which is not Code_07, and Label with 30 gives Label_30, which is not Label30. Grid with 2
    // finds nothing because Grid_2 is here only the first part of Grid_2_10.
    const Case cases[] = {
        {"Panel", 7, "Panel_7"},     {"Panel_7", -1, "Panel_7"},     {"Panel", -1, nullptr},
        {"Panel", 70, nullptr},      {"Caption", -1, "Caption"},     {"Caption", 0, nullptr},
        {"Mark", 3, "Mark_3"},       {"Mark_3", -1, "Mark_3"},       {"Mark", 30, nullptr},
        {"Grid_2", 10, "Grid_2_10"}, {"Grid_2_10", -1, "Grid_2_10"}, {"Grid", 2, nullptr},
        {"Code_07", -1, "Code_07"},  {"Code", 7, nullptr},           {"Label30", -1, "Label30"},
        {"Label", 30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        QWidget* w = tree.Find(QString::fromLatin1(c.name), c.index);
        if (c.found == nullptr) {
            EXPECT_EQ(w, nullptr);
        } else {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QString::fromLatin1(c.found));
        }
    }
    // The rows wrote their container as Panel_7 while the panel's own row gave Panel and 7, so
    // both spellings must lead to the same widget.
    EXPECT_EQ(tree.Find(QStringLiteral("Caption"))->parentWidget(),
              tree.Find(QStringLiteral("Panel"), 7));
    EXPECT_EQ(tree.Find(QStringLiteral("Grid_2"), 10)->parentWidget(),
              tree.Find(QStringLiteral("Panel"), 7));
}

// A control named twice, in either spelling, is refused, as is a container not built yet.
TEST_F(ControlTreeTest, ANameUsedTwiceOrAMissingContainerIsRefused) {
    using enum ControlKind;
    const ControlSpec first =
        Control(Label, QStringLiteral("Mark"), 3, QStringLiteral("FormT"), 0, 0, 300, 300);
    // The first three tables repeat one control: the same row twice, then the two spellings in
    // either order. The last puts a label into a container that no row creates.
    const ControlTable tables[] = {
        {first, first},
        {first,
         Control(Label, QStringLiteral("Mark_3"), -1, QStringLiteral("FormT"), 0, 0, 30, 30)},
        {Control(Label, QStringLiteral("Mark_3"), -1, QStringLiteral("FormT"), 0, 0, 30, 30),
         first},
        {Control(Label, QStringLiteral("Caption"), -1, QStringLiteral("Mark_3"), 0, 0, 30, 30)},
    };
    for (const ControlTable& table : tables) {
        // Each table gets a fresh window, so controls built before a refusal cannot clash with
        // those of the next table.
        QWidget window;
        window.setObjectName(QStringLiteral("FormT"));
        ControlTree tree(&window);
        EXPECT_THROW(tree.Build(table), std::logic_error);
    }
}

// The declared controls bind by their own names; a misspelt name, a control of another kind or
// an array element past the declared count stops the window's construction.
#define GOOD_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, Caption)      \
    ARRAY(QFrame, Panel, 3)
// Each list takes the macros to apply as parameters, so one list both declares the members and
// binds them, and the two cannot drift apart.
#define MISSPELT_CONTROLS(ONE, ARRAY) ONE(ClickLabel, Captoin)
// Caption exists but is built as a label, so binding it as a line edit must fail on the type.
#define WRONG_KIND_CONTROLS(ONE, ARRAY) ONE(QLineEdit, Caption)
// Two elements are 0 and 1, while the table built below also has Panel_2, which would be left
// without a member.
#define SHORT_ARRAY_CONTROLS(ONE, ARRAY) ARRAY(QFrame, Panel, 2)
// No element of this name exists. That is refused, unlike a gap in an array that has other
// elements.
#define MISSING_ARRAY_CONTROLS(ONE, ARRAY) ARRAY(QFrame, Panle, 3)

struct GoodControls {
    PW_CONTROL_MEMBERS(GOOD_CONTROLS)
    void Bind(const ControlTree& tree) { PW_BIND_CONTROLS(GOOD_CONTROLS, tree); }
};
struct MisspeltControls {
    PW_CONTROL_MEMBERS(MISSPELT_CONTROLS)
    void Bind(const ControlTree& tree) { PW_BIND_CONTROLS(MISSPELT_CONTROLS, tree); }
};
struct WrongKindControls {
    PW_CONTROL_MEMBERS(WRONG_KIND_CONTROLS)
    void Bind(const ControlTree& tree) { PW_BIND_CONTROLS(WRONG_KIND_CONTROLS, tree); }
};
struct ShortArrayControls {
    PW_CONTROL_MEMBERS(SHORT_ARRAY_CONTROLS)
    void Bind(const ControlTree& tree) { PW_BIND_CONTROLS(SHORT_ARRAY_CONTROLS, tree); }
};
struct MissingArrayControls {
    PW_CONTROL_MEMBERS(MISSING_ARRAY_CONTROLS)
    void Bind(const ControlTree& tree) { PW_BIND_CONTROLS(MISSING_ARRAY_CONTROLS, tree); }
};

TEST_F(ControlTreeTest, DeclaredControlsBindByTheirNamesAndAMistakeStopsTheWindow) {
    QWidget window;
    window.setObjectName(QStringLiteral("FormT"));
    ControlTree tree(&window);
    using enum ControlKind;
    // Panel 1 is left out on purpose, to show that an array may have gaps.
    tree.Build({
        Control(Panel, QStringLiteral("Panel"), 0, QStringLiteral("FormT"), 0, 0, 600, 600),
        Control(Panel, QStringLiteral("Panel"), 2, QStringLiteral("FormT"), 0, 0, 600, 600),
        Control(Label, QStringLiteral("Caption"), -1, QStringLiteral("Panel_2"), 0, 0, 300, 300),
    });
    GoodControls good;
    good.Bind(tree);
    ASSERT_NE(good.Caption, nullptr);
    EXPECT_EQ(good.Caption->objectName(), QStringLiteral("Caption"));
    EXPECT_EQ(good.Panel[0]->objectName(), QStringLiteral("Panel_0"));
    // Code that walks a bound array therefore has to allow for null elements.
    EXPECT_EQ(good.Panel[1], nullptr);  // an element the table leaves out
    EXPECT_EQ(good.Panel[2]->objectName(), QStringLiteral("Panel_2"));

    // The tree is complete by now and good has bound to it, so the throws below come from the
    // faulty lists and not from the table.
    MisspeltControls misspelt;
    EXPECT_THROW(misspelt.Bind(tree), std::logic_error);
    WrongKindControls wrongKind;
    EXPECT_THROW(wrongKind.Bind(tree), std::logic_error);
    ShortArrayControls shortArray;
    EXPECT_THROW(shortArray.Bind(tree), std::logic_error);
    MissingArrayControls missingArray;
    EXPECT_THROW(missingArray.Bind(tree), std::logic_error);
}

}  // namespace
}  // namespace pw::test

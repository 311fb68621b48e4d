// The popup menus of the program as data: every menu and item with its designed caption, check
// mark, enabled and visible state and what choosing it answers, and the one call that pops a
// menu and returns the choice. The menu window builds its menus from this table; the items'
// current states live in the shared state, so code without a window reads and changes them.
#pragma once

#include "core/codes.h"
#include "core/state_menus.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace pw {

// What choosing an item does with the answer words.
enum class MenuAnswerKind : uint8_t {
    None,            // no handler: the menu only closes
    Dialog,          // the answer in DialogCode: value
    DialogClick,     // the click sound, then the answer in DialogCode: value
    DialogIndex,     // the answer in DialogCode: index + value
    DialogExport,    // the answer in DialogCode: value, and PrintMode -12
    Msg,             // the answer's message code: value
    MsgExport,       // the answer's message code: value, and PrintMode -12
    Acts,            // the item does its own work
    ActsThenDialog,  // the item does its own work, then the answer in DialogCode: value
};

// One row of the designed tree. Top-level menus have no parent; a row that other rows name
// as parent is a submenu. `index` is the element of a control array, -1 for a single item.
struct MenuItemSpec {
    const char* name;
    int16_t index;
    const char* parent;  // nullptr for a top-level menu
    const char* caption;
    bool checked;
    bool enabled;
    bool visible;
    MenuAnswerKind kind;
    int16_t value;
};

// The whole tree in menu order: each menu's items follow it, a submenu's items follow the
// submenu's row.
std::span<const MenuItemSpec> MenuTree();

// The control name of a row or of array element `index`: "mitem_sound", "mitem_job_3".
QString MenuItemName(const QString& name, int index = -1);
QString MenuItemName(const MenuItemSpec& spec);

// The designed row of an item by control name; nullptr when there is none.
const MenuItemSpec* FindMenuSpec(const QString& itemName);

// The current state of an item (loading the designed tree on the first reference, as the
// menu window is created on its first use). An unknown name is a programming error.
MenuItemState& MenuItem(const QString& name, int index = -1);

// Loads the designed tree when it is not loaded yet; the load also sets the check mark of
// "Sound On" from SoundOn.
void LoadMenus();

// The answer of a chosen item: the control name, its array index, and the words it sets.
struct MenuAnswer {
    QString item;
    int16_t index = -1;
    std::optional<int16_t> dialogCode;
    std::optional<int16_t> msgCode;
    std::optional<int16_t> printMode;
};

// Pops `menu` and returns the answer of the item chosen, after its work is done; nothing
// when the menu was dismissed (or no menu window exists). A chosen item also leaves its
// answer in the documented words the windows read (DialogCode, PrintMode; its message code is
// answered only typed); a dismissed menu leaves them and every item's state as they were.
std::optional<MenuAnswer> PopMenu(const QString& menu, std::optional<QPoint> at = std::nullopt);

// Runs the choice of item `itemName` as the menu would: its own work for the items that act,
// then its answer. Nothing for an item that cannot be chosen (unknown, a separator, a
// submenu, hidden or disabled, or in a hidden or disabled submenu).
std::optional<MenuAnswer> ChooseMenuItem(const QString& itemName);

// Start-up's form of the legend captions: the description, a tab, six blanks and the code,
// so that the code shows right-aligned.
void RecaptionLegend();

// The code of legend line `index` (0 to 15): "*", "**", "PSL", "SL", ... "AC".
QString LegendCode(int index);

// With management functions off the settings menu offers only the printer, sound and
// shortcut items, and the birthday menu only the birthdays; `shown` false hides the management
// items, true shows them.
void ShowManagementItems(bool shown);

}  // namespace pw

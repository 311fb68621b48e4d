// Shared state: the items of the popup menus as they stand now (caption, check mark, enabled,
// visible). The menus live for the whole run, so what one pop-up leaves, the next one shows.
// To add a variable: a member of MenuState with a {} initialiser; the reset assigns a fresh one.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace pw {

struct MenuItemState {
    QString Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;

    friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

struct MenuState {
    // false until the first reference to a menu item, which loads the designed tree
    bool Loaded = false;
    // by the item's control name ("mitem_sound", "mitem_job_3" for element 3 of an array)
    std::map<QString, MenuItemState> Items;
    // the menu window's hidden list (List1): the birthday check's working list of who has a
    // birthday coming; the icon bar's birthday sign shows while it names anybody
    QStringList BirthdayList;

    friend bool operator==(const MenuState&, const MenuState&) = default;
};
inline MenuState Menus;

}  // namespace pw

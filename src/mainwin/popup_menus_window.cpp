#include "mainwin/popup_menus_window.h"

#include "core/guide.h"
#include "core/popup_menus.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "dialogs/widget_kit_ui.h"
#include "platform/modal.h"
#include "program/menu_actions.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace pw {

namespace {

// The menu window whose hooks are installed: the last one made.
// Follows the window's own life (set and cleared by it); not program state.
Form5* g_installed = nullptr;
constexpr const char* kItemEnabled = "itemEnabled";

}  // namespace

Form5::Form5(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Form5"));
    LoadMenus();
    // The menus themselves (some two hundred items) are made when one is first asked for: a
    // start that pops none never makes them.
    g_installed = this;
    Hooks.Menus.Pop = [this](const QString& menu, std::optional<QPoint> at) {
        return Pop(menu, at);
    };
    Hooks.Menus.Act = [](const QString& item, int16_t index) { ActMenuItem(item, index); };
    Hooks.Menus.Click = [] { PlayClick(); };
    Hooks.Menus.Beep = [] { pw::Beep(); };
    Hooks.Menus.OpenGuide = [] { OpenGuide(); };
    // The icon bar's and chrome's menus, answering with the item chosen.
    MainWindowOpeners& w = Hooks.Windows;
    w.HelpMenu = [] { return PopMenu(QStringLiteral("menu_help")); };
    w.SettingsMenu = [](const SettingsMenuChecks& checks) {
        MenuItem(QStringLiteral("mitem_empPrtaccess")).Checked = checks.printingEnabled;
        if (checks.backOfCard) {
            MenuItem(QStringLiteral("mitem_empPrtnomoney")).Checked = *checks.backOfCard;
        }
        MenuItem(QStringLiteral("mitem_pinchange")).Checked = checks.pinChangeDisabled;
        return PopMenu(QStringLiteral("menu_setup"));
    };
    w.BirthdayMenu = [] { return PopMenu(QStringLiteral("menu_birthday")); };
    w.TimeOffMenu = [] { return PopMenu(QStringLiteral("TOScreen_menu")); };
    w.MinimizeMenu = [] { return PopMenu(QStringLiteral("Menu_minimize")); };
    w.EditorUndoMenu = [] { return PopMenu(QStringLiteral("menu_undo")); };
}

Form5::~Form5() {
    // Only the hooks that still lead here: a later menu window may have taken them over.
    if (g_installed != this) {
        return;
    }
    g_installed = nullptr;
    Hooks.Menus.Pop = nullptr;
    Hooks.Menus.Act = nullptr;
    Hooks.Menus.Click = nullptr;
    Hooks.Menus.Beep = nullptr;
    Hooks.Menus.OpenGuide = nullptr;
    MainWindowOpeners& w = Hooks.Windows;
    w.HelpMenu = nullptr;
    w.SettingsMenu = nullptr;
    w.BirthdayMenu = nullptr;
    w.TimeOffMenu = nullptr;
    w.MinimizeMenu = nullptr;
    w.EditorUndoMenu = nullptr;
}

void Form5::Build() const {
    if (built_) {
        return;
    }
    built_ = true;
    for (const MenuItemSpec& row : MenuTree()) {
        const QString name = MenuItemName(row);
        if (!row.parent) {
            auto menu = std::make_unique<QMenu>();
            menu->setObjectName(name);
            menu->setTitle(QString::fromLatin1(row.caption));
            menus_[name] = menu.get();
            topMenus_.push_back(std::move(menu));
            continue;
        }
        QMenu* parentMenu = menus_.at(QString::fromLatin1(row.parent));
        const bool isSubmenu = std::any_of(
            MenuTree().begin(), MenuTree().end(),
            [&row](const MenuItemSpec& r) { return r.parent && qstrcmp(r.parent, row.name) == 0; });
        QAction* action = nullptr;
        if (isSubmenu) {
            QMenu* sub = parentMenu->addMenu(QString::fromLatin1(row.caption));
            sub->setObjectName(name);
            menus_[name] = sub;
            action = sub->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromLatin1(row.caption));
        }
        action->setObjectName(name);
        actions_[name] = action;
    }
    SyncBuilt();
}

QMenu* Form5::Menu(const QString& name) const {
    Build();
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

QAction* Form5::Action(const QString& itemName) const {
    Build();
    const auto found = actions_.find(itemName);
    return found == actions_.end() ? nullptr : found->second;
}

std::vector<QString> Form5::MenuNames() const {
    Build();
    std::vector<QString> names;
    for (const auto& menu : topMenus_) {
        names.push_back(menu->objectName());
    }
    return names;
}

void Form5::Sync() {
    if (built_) {
        SyncBuilt();  // menus not made yet take the items' states when they are
    }
}

void Form5::SyncBuilt() const {
    for (const auto& [name, action] : actions_) {
        const MenuItemState& state = MenuItem(name);
        const bool separator = state.Caption == QLatin1String("-");
        action->setSeparator(separator);
        action->setText(separator ? QString() : state.Caption);
        // Only a marked item is checkable, so unmarked items show no empty box.
        action->setCheckable(state.Checked);
        action->setChecked(state.Checked);
        action->setVisible(state.Visible);
        action->setEnabled(state.Enabled);
        // Qt disables a hidden action; the item's own enabled state stays readable here.
        action->setProperty(kItemEnabled, state.Enabled);
    }
}

std::optional<QString> Form5::Pop(const QString& menu, std::optional<QPoint> at) {
    QMenu* popped = Menu(menu);
    if (!popped) {
        return std::nullopt;
    }
    Sync();
    QAction* chosen = ExecPopup(*popped, at.value_or(QCursor::pos()), Hooks.PopupMenu);
    // A checkable action toggles itself when triggered; the item's state decides, not Qt.
    Sync();
    if (!chosen || chosen->objectName().isEmpty()) {
        return std::nullopt;
    }
    return chosen->objectName();
}

}  // namespace pw

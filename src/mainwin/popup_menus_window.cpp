#include "mainwin/popup_menus_window.h"

#include "core/guide.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/popup_menus.h"
#include "platform/modal.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace pw {

namespace {

constexpr int kPictureSide = 13;

// The menu window whose hooks are installed: the last one made.
Form5* g_installed = nullptr;
constexpr const char* kItemEnabled = "itemEnabled";

QPixmap Blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap TickBox(bool ticked, const QColor& frame) {
    QPixmap pixmap = Blank(kPictureSide, kPictureSide);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, kPictureSide - 1, kPictureSide - 1));
    if (ticked) {
        p.setPen(QPen(Rgb(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9.5), QPointF(10, 3.5)}));
    }
    return pixmap;
}

QPixmap Bar(const QColor& color) {
    QPixmap pixmap(Twips(3000), Twips(120));
    pixmap.fill(color);
    return pixmap;
}

}  // namespace

Form5::Form5(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Form5"));
    LoadMenus();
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
    Sync();

    g_installed = this;
    Hooks.Menus.Pop = [this](const QString& menu, std::optional<QPoint> at) {
        return Pop(menu, at);
    };
    Hooks.Menus.Click = [] { PlayClick(); };
    Hooks.Menus.Beep = [] { pw::Beep(); };
    Hooks.Menus.OpenGuide = [] { OpenGuide(); };
    // The icon bar's and chrome's menus; their items leave their answers in the words.
    MainWindowOpeners& w = Hooks.Windows;
    w.HelpMenu = [] { PopMenu(QStringLiteral("menu_help")); };
    w.SettingsMenu = [](const SettingsMenuChecks& checks) {
        MenuItem(QStringLiteral("mitem_empPrtaccess")).Checked = checks.printingEnabled;
        if (checks.backOfCard) {
            MenuItem(QStringLiteral("mitem_empPrtnomoney")).Checked = *checks.backOfCard;
        }
        MenuItem(QStringLiteral("mitem_pinchange")).Checked = checks.pinChangeDisabled;
        PopMenu(QStringLiteral("menu_setup"));
    };
    w.BirthdayMenu = [] { PopMenu(QStringLiteral("menu_birthday")); };
    w.TimeOffMenu = [] { PopMenu(QStringLiteral("TOScreen_menu")); };
    w.MinimizeMenu = [] { PopMenu(QStringLiteral("Menu_minimize")); };
    w.EditorUndoMenu = [] { PopMenu(QStringLiteral("menu_undo")); };
}

Form5::~Form5() {
    // Only the hooks that still lead here: a later menu window may have taken them over.
    if (g_installed != this) {
        return;
    }
    g_installed = nullptr;
    Hooks.Menus.Pop = nullptr;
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

QMenu* Form5::Menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

QAction* Form5::Action(const QString& itemName) const {
    const auto found = actions_.find(itemName);
    return found == actions_.end() ? nullptr : found->second;
}

std::vector<QString> Form5::MenuNames() const {
    std::vector<QString> names;
    for (const auto& menu : topMenus_) {
        names.push_back(menu->objectName());
    }
    return names;
}

void Form5::Sync() {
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

QPixmap Form5::Rounds(int element) {
    QPixmap pixmap = Blank(kPictureSide, kPictureSide);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(96, 96, 96), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, kPictureSide - 1, kPictureSide - 1));
    if (element == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(0, 0, 160));
        p.drawEllipse(QRectF(3.5, 3.5, kPictureSide - 7, kPictureSide - 7));
    }
    return pixmap;
}

QPixmap Form5::Box2(int element) {
    return TickBox(element == 1, Rgb(64, 64, 64));
}

QPixmap Form5::Box(int element) {
    return TickBox(element == 1, Rgb(128, 96, 64));
}

QPixmap Form5::HozBrown() {
    return Bar(Rgb(153, 102, 51));
}

QPixmap Form5::HozGray() {
    return Bar(Rgb(160, 160, 160));
}

QString Form5::OverText(int element) {
    return element == 1 ? QStringLiteral("  Show Front of Card  ")
                        : QStringLiteral("  Show Back of Card  ");
}

QString Form5::AlertoffText(int element) {
    return element == 2 ? QStringLiteral(" Enable Alert ") : QStringLiteral(" Disable Alert ");
}

}  // namespace pw

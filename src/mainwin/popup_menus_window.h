// The hidden window of popup menus (Form5): it owns every popup menu of the program, built once
// from the menu table, pops them with the items' current states, and paints the two-state
// pictures other windows take their looks from. It is never shown.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace pw {

class Form5 : public QObject {
    Q_OBJECT
public:
    // Installs the menu hooks (popping, click sound, beep, guide); the menus are made when
    // first asked for.
    explicit Form5(QObject* parent = nullptr);
    ~Form5() override;

    // A top-level menu by name ("menu_setup"); nullptr for none.
    QMenu* Menu(const QString& name) const;
    // The action of an item (submenus included) by control name ("mitem_job_3"), and the
    // top-level menus' names in table order: tests read the menus through them.
    QAction* Action(const QString& itemName) const;
    std::vector<QString> MenuNames() const;

    // Every action takes its item's current caption, check mark, enabled and visible state.
    void Sync();

    // Pops `menu` at `at` (none: at the mouse) and returns the control name of the item
    // chosen, nothing when it was dismissed.
    std::optional<QString> Pop(const QString& menu, std::optional<QPoint> at);

private:
    // Makes the menus and their items, with the items' current states, the first time.
    void Build() const;
    void SyncBuilt() const;

    mutable bool built_ = false;
    mutable std::vector<std::unique_ptr<QMenu>> topMenus_;
    mutable std::map<QString, QMenu*> menus_;  // top-level menus and submenus by name
    // every item by control name; its property "itemEnabled" holds the item's enabled state,
    // which Qt does not report for a hidden action
    mutable std::map<QString, QAction*> actions_;
};

}  // namespace pw

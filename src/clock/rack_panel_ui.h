// The card rack on the main window as built from its control table: the ten card slots with
// their name and number labels, In/Out marks and mailboxes, the slider, the rack and page
// buttons, and the rack's working lists.
#pragma once

#include "clock/clock_layout.h"
#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pw {

// A hidden working list box that is made at its first use rather than with its window: asked
// for (as a pointer or through ->), it is made then; a whole content given before that is kept
// and put into it when it is made, and its texts can be read meanwhile, so a list that is only
// filled and read costs nothing until it is looked at.
class ListMadeOnUse {
public:
    // An entry: its text and, when valid, its item data (Qt::UserRole).
    struct Item {
        QString text;
        QVariant data;
    };

    ListMadeOnUse() = default;

    // What makes the list box when it is first asked for; it hands it over with Made().
    void MakeWith(std::function<void()> make) { make_ = std::move(make); }
    // The list box, made now; the content kept for it is put in.
    void Made(QListWidget* list);

    // The list box, made at this first use; nullptr when there is nothing to make it.
    QListWidget* Get() const;
    QListWidget* operator->() const { return Get(); }
    operator QListWidget*() const { return Get(); }  // NOLINT: stands where a pointer stood

    // Replaces the whole content: at once when the list box is made, else when it is made.
    void SetItems(std::vector<Item> items);
    void SetItems(const QStringList& texts);
    // The entries' texts, read without making the list box.
    QStringList Texts() const;

private:
    std::function<void()> make_;
    QListWidget* list_ = nullptr;
    std::vector<Item> pending_;
};

#define RACK_VIEW_CONTROLS(ONE, ARRAY)                                       \
    ONE(QFrame, RackPanel)                                                   \
    ONE(QFrame, Shape3)                                                      \
    ARRAY(ClickLabel, Cards, kRackSlots)                                     \
    ARRAY(ClickLabel, CardsLbl, kRackSlots)                                  \
    ARRAY(ClickLabel, Label8, kRackSlots)                                    \
    ARRAY(ClickLabel, InOut, kRackSlots)                                     \
    ARRAY(ClickLabel, MailBox, kRackSlots)                                   \
    ARRAY(ClickLabel, Image17, 2) /* mailbox pictures: 0 new mail, 1 none */ \
    ONE(ClickLabel, Slider)                                                  \
    ARRAY(ClickLabel, RackButton, kRackSlots)                                \
    ARRAY(QFrame, Shape12, kRackSlots)                                       \
    ARRAY(ClickLabel, RackNo, kRackSlots)                                    \
    ARRAY(QPushButton, Command8, 2)                                          \
    ONE(ClickLabel, Image4)      /* find your time card */                   \
    ARRAY(ClickLabel, Image5, 4) /* 0 the quick view switch (3 the editor's) */

// The rack's hidden working lists, built after the window's first frame.
#define RACK_VIEW_WORKING_LISTS(ONE, ARRAY) \
    ONE(QListWidget, List6)                 \
    ONE(QListWidget, List8)

// The employee list, the department list and this computer's personal rack entries, built at
// their first use; the view holds them as lists made on use.
#define RACK_VIEW_EMPLOYEE_LISTS(ONE, ARRAY) \
    ONE(QListWidget, List1)                  \
    ONE(QListWidget, List7)                  \
    ONE(QListWidget, List9)

class RackView {
public:
    explicit RackView(const ControlTree& tree);

    // The working lists (RACK_VIEW_WORKING_LISTS) now in `tree`, bound.
    void WorkingListsBuilt(const ControlTree& tree);
    // The employee lists (RACK_VIEW_EMPLOYEE_LISTS) now in `tree`, handed to their lists made
    // on use.
    void EmployeeListsBuilt(const ControlTree& tree);

    // The cards placed for the window drawn at `scale` (dialogs/screen_scale.h `PlaceSlots`):
    // each card's name and number keep their place in the middle of the card, its In/Out mark
    // and mailbox their place beside its middle.
    void PlaceCards(double scale);

    PW_CONTROL_MEMBERS(RACK_VIEW_CONTROLS)
    PW_CONTROL_MEMBERS(RACK_VIEW_WORKING_LISTS)
    // The employee lists: filled by the start-up, read once the rack is filled (after the first
    // frame), made then.
    ListMadeOnUse List1;
    ListMadeOnUse List7;
    ListMadeOnUse List9;
};

}  // namespace pw

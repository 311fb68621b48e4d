// The transport window: cards listed in the manager panel out to a transport set on a storage
// device, or a set's cards and employees in from one.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "maintenance/transport.h"
#include "store/safe_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace pw {

class TransportWindow : public BorderlessDialog {
    Q_OBJECT
public:
    // Out: the cards to transport; in: `cards` is not used.
    TransportWindow(bool out, std::vector<TransportCard> cards, QWidget* parent = nullptr);

    void Drive2_Change();
    void List2_Click();
    void Text2_Change();
    // 0 Transport Out / In, 1 Cancel, 2 Delete (no action).
    void Iconlbl_Click(int index);
    // True when the last transport added employees (the employee lists are then refilled).
    bool AddedEmployees() const { return added_ > 0; }

    ClickLabel* CaptionLbl = nullptr;
    QComboBox* Drive2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* List2 = nullptr;
    BoundedArray<ClickLabel*, 0, 3> Label1{};
    BoundedArray<ClickLabel*, 0, 2> Iconlbl{};
    BoundedArray<ClickLabel*, 0, 2> iconbut{};
    QPushButton* FocusBut = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableGo(bool on);

    ControlTree tree_;
    bool out_;
    std::vector<TransportCard> cards_;
    int added_ = 0;
};

}  // namespace pw

// The card date conflicts dialog: names the employee and the new card, says how many existing
// cards share its dates, and asks whether to move their times into the new card, delete them,
// skip the new card, or stop.
#pragma once

#include "core/bounded_array.h"
#include "core/control_table.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

inline const QString kForm6Name = QStringLiteral("Form6");
inline constexpr int kForm6Width = 6600;
inline constexpr int kForm6Height = 5340;

ControlTable Form6Controls();

class Form6 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form6(const ConflictQuestion& question, QWidget* parent = nullptr);

    // 0 transfer, 1 delete, 2 skip.
    void Option1_Click(int index);
    // 0 "X" (stop), 1 "Continue".
    void IconLabel_Click(int index);

    ConflictAnswer Answer() const { return answer_; }
    int Chosen() const { return chosen_; }

    // Shows the dialog modally and returns the answer.
    static ConflictAnswer Ask(const ConflictQuestion& question, QWidget* parent = nullptr);

    const ControlTree& Tree() const { return tree_; }

private:
    ControlTree tree_;
    BoundedArray<QLabel*, 0, 2> Picture1{};
    BoundedArray<IconButton, 0, 1> Buttons{};
    QPushButton* FocusBut = nullptr;
    int chosen_ = 0;
    ConflictAnswer answer_ = ConflictAnswer::Stop;
};

}  // namespace pw

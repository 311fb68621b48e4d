// Marks rows of the create-cards window's lists as a test's starting point: an employee's row
// by slot, a project's row by position.
#pragma once

#include "creation/create_cards_window.h"

#include <QListWidget>

namespace pw::test {

// Marks an employee's row by slot; false when the list has no such row.
inline bool MarkEmployee(Form4& window, int slot, bool marked = true) {
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->data(Qt::UserRole).toInt() == slot) {
            item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

inline void MarkProject(Form4& window, int row, bool marked = true) {
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("List2"));
    if (QListWidgetItem* item = list != nullptr ? list->item(row) : nullptr) {
        item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace pw::test

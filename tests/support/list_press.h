// Presses a row of a list with the mouse, where the row lies on the screen, as a user does:
// the press and release go to the list's viewport at the centre of the row. A double click the
// same way.
#pragma once

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace pw::test {

inline void PressListRow(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
    list->scrollToItem(item);
    const QRect place = list->visualItemRect(item);
    ASSERT_TRUE(list->viewport()->rect().contains(place.center()))
        << list->objectName().toStdString() << " row " << row << " lies out of sight";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

// Double-clicks a row with the mouse as the window system reports it: the first press and
// release, then the second press as a double click, and its release.
inline void DoubleClickListRow(QListWidget* list, int row) {
    PressListRow(list, row);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace pw::test

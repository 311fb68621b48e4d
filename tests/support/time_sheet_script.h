// The time sheet as a manager reaches it on the main window: the panel's "Timesheet" command,
// and the sheet answered by a script step that makes it (its first tick, then Create) and
// hands it to the test.
#pragma once

#include "mainwin/manager_panel_ui.h"
#include "sheets/sheet_window.h"
#include "support/modal_script.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace pw::test {

// The next modal window is the time sheet: made, then given to `work`; its answer is the
// window's result.
inline void ThenTimeSheet(ModalScript& script, std::function<void(Form8&)> work) {
    script.Then([work = std::move(work)](QDialog& d) {
        auto* sheet = qobject_cast<Form8*>(&d);
        EXPECT_NE(sheet, nullptr);
        if (sheet == nullptr) {
            return 0;
        }
        sheet->Timer1_Timer();
        sheet->Image2_Click();  // Create
        work(*sheet);
        return sheet->result();
    });
}

// Presses the manager panel's "Timesheet", the panel shown and enabled as on a manager's screen.
inline void ClickTimeSheet(ManagerPanelView& panel) {
    panel.MgrPanel->show();
    panel.MgrPanel->setEnabled(true);
    panel.MgrCommandLbl[1]->show();
    QTest::mouseClick(panel.MgrCommandLbl[1], Qt::LeftButton);
}

}  // namespace pw::test

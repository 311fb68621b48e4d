// The workstation's start-up window: shows the version while the workstation takes over the
// host's codes, tests that it may write the shared folder and sets its clock from the server,
// then closes itself.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace pw {

#define FORM21_CONTROLS(ONE, ARRAY)              \
    ONE(QLabel, Image1) /* the clock */          \
    ONE(QLabel, Image9) /* the program's name */ \
    ONE(QLabel, Label5) /* version */            \
    ONE(QLabel, Label1) /* what is happening */

class Form21 : public QDialog {
    Q_OBJECT
public:
    // Loads the window: on a workstation's first start, or when the shared folder cannot be
    // written, it closes at once; otherwise the clock step follows after four seconds.
    explicit Form21(QWidget* parent = nullptr);

    PW_CONTROL_MEMBERS(FORM21_CONTROLS)
    QTimer* Timer1 = nullptr;  // the clock step, 4000 ms
    QTimer* Timer2 = nullptr;  // the close, 50 ms

    void Timer1_Timer();
    void Timer2_Timer();

private:
    ControlTree tree_;
};

}  // namespace pw

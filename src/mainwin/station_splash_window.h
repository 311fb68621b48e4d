// The workstation's start-up window: shows the version while the workstation takes over the
// host's codes, tests that it may write the shared folder and sets its clock from the server,
// then closes itself.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace pw {

class Form21 : public QDialog {
    Q_OBJECT
public:
    // Loads the window: on a workstation's first start, or when the shared folder cannot be
    // written, it closes at once; otherwise the clock step follows after four seconds.
    explicit Form21(QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;  // version
    QLabel* Label1 = nullptr;  // what is happening
    QLabel* Image1 = nullptr;
    QLabel* Image9 = nullptr;
    QTimer* Timer1 = nullptr;  // the clock step, 4000 ms
    QTimer* Timer2 = nullptr;  // the close, 50 ms

    void Timer1_Timer();
    void Timer2_Timer();
};

}  // namespace pw

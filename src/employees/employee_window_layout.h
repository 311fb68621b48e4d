// The employee window's controls as designed: one table per area (the caption and the employee
// lists, the field panel with its fields, the options and rights, the accrual formula and its
// results panel, the toolbar), and the window's timers. Positions and sizes are in twips, each
// inside its container.
#pragma once

#include "core/control_table.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace pw {

inline constexpr int kForm3Width = 11200;
inline constexpr int kForm3Height = 10110;
inline const QString kForm3Name = QStringLiteral("Form3");

// The window's colour behind its controls (0xRRGGBB).
inline constexpr uint32_t kForm3Back = 0xECE9D8;

// The caption `CaptionLbl` with the re-center picture `ResetWindow`, the employee list `Combo1`
// with its stepper `HScroll2` and count `Label4`(6), and the in-active employees `Combo2` with the
// buttons `Command1` on `Picture16`(0).
ControlTable EmployeeListControls();
// The field panel `EditPanel`: frames `tpos`, values `Label1`, captions `Label7`, the hidden PIN
// `PinNo`, the editor `Text1` and the filing status legend `Picture12`.
ControlTable EmployeeFieldControls();
// The options and rights on the field panel: the option pictures `PBox` with their captions,
// the allowed clock window with its panel `SetTimePanel`, the workstation binding and Access.
ControlTable EmployeeOptionControls();
// The accrual formula's headers `Label20`, its unit labels `Label8`, the button "Show Accrued
// Time" on `Picture21`, the results panel `Picture20` and the results caption `Label14`(5).
ControlTable EmployeeAccrualControls();
// The toolbar: faces `Image1` with captions `Image1Lbl`, and the hidden focus button.
ControlTable EmployeeToolbarControls();

// Every control of the employee window in the order it is built: containers before what they
// hold, and the stacking order too (later controls lie over earlier ones where they meet).
ControlTable Form3Controls();

struct Form3TimerSpec {
    int number = 0;    // `Timer<number>`
    int interval = 0;  // milliseconds
    bool singleShot = false;
};
// The window's timers: the deferred start `Timer1` and the editor's focus keeper `Timer2`.
const std::vector<Form3TimerSpec>& Form3Timers();

}  // namespace pw

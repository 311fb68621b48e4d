// The designs of the shared dialogs: the name list and PIN keypad (Form7), the calendar (Form9),
// the clock-in and clock-out question (Form11 in its question mode), the printer choice (Form18)
// and the program's message box (Form26); one control table each, in build order. Every
// picture-and-label button is a face `iconbutton` with its caption `IconLabel` of the same
// index lying over it.
#pragma once

#include "core/control_table.h"

namespace pw {

inline const QString kForm7Name = QStringLiteral("Form7");
inline const QString kForm9Name = QStringLiteral("Form9");
inline const QString kForm11Name = QStringLiteral("Form11");
inline const QString kForm18Name = QStringLiteral("Form18");
inline const QString kForm26Name = QStringLiteral("Form26");

inline constexpr int kForm7Width = 5430;
inline constexpr int kForm7Height = 5400;
// The height of a row of the keypad's name list.
inline constexpr int kForm7RowTwips = 300;
inline constexpr int kForm9Width = 4230;
inline constexpr int kForm9Height = 4620;
inline constexpr int kForm11Width = 6420;
inline constexpr int kForm11Height = 3030;
inline constexpr int kForm18Width = 5325;
inline constexpr int kForm18Height = 2910;
inline constexpr int kForm26Width = 6360;
inline constexpr int kForm26Height = 7275;
// The height of the message box's alert strip: the box shrinks to it for the alert entry.
inline constexpr int kForm26AlertHeight = 2070;
// The top of the message box's buttons at its full height; a shorter box raises them with its
// foot.
inline constexpr int kForm26ButtonTop = 6555;

// The keypad's prompt for a PIN.
inline const QString kKeypadPinPrompt = QStringLiteral("Enter Your Personal ID Number");

ControlTable Form7Controls();
ControlTable Form9Controls();
// The question mode only: the e-mail settings mode has its own table (messages/).
ControlTable Form11Controls();
ControlTable Form18Controls();
ControlTable Form26Controls();

}  // namespace pw

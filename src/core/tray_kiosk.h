// The main window's tray icon, and the kiosk behaviour of the time clock screen: kept in front,
// out of the task list, and the screen saver held off while the security level asks for it.
#pragma once

#include "platform/tray_kiosk.h"

#include <QIcon>
#include <QString>
#include <QWidget>

namespace pw {

// The longest tip the tray record holds.
inline constexpr int kTrayTipLength = 63;

// Fills TrayIconData, puts the icon with `tip` (its first 63 characters) into the tray and
// hides `window`. Where the desktop has no tray, the window is minimised to the task bar
// instead, with its main panel `mainPanel` shown and DialogCode 0, as after a restore. By
// default a left double click on the icon restores the window.
void MinimizeToTray(const QIcon& icon, const QString& tip, QWidget* window, QWidget* mainPanel,
                    TrayMessageHandler onMessage = {});

// Shows the window's main panel `mainPanel`, removes the tray icon, shows `window` and sets
// DialogCode 0.
void RestoreFromTray(QWidget* window, QWidget* mainPanel);

// Kiosk: `window` stays on top and out of the task list; with SecurityMode 2 or SecurityFlag2 1
// the desktop's screen saver is held off.
void EnterKioskMode(QWidget* window);

// Back to a normal window in the task list; with SecurityMode 2 or SecurityFlag2 1 the hold on
// the screen saver is released, which gives back the user's own setting (never forces it on).
void LeaveKioskMode(QWidget* window);

}  // namespace pw

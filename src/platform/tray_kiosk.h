// The main window's tray icon, and the kiosk behaviour of the time clock screen: kept in front,
// out of the task list, and the screen saver held off while the security level asks for it.
#pragma once

#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

// The mouse messages the tray icon reports, numbered as the window messages they stand for.
inline constexpr int kTrayLeftButtonUp = 514;
inline constexpr int kTrayLeftDoubleClick = 515;
inline constexpr int kTrayRightButtonUp = 517;
inline constexpr int kTrayMiddleButtonUp = 520;

// What the window does with a tray message; by default a left double click restores it.
using TrayMessageHandler = std::function<void(int message)>;

// Fills TrayIconData, puts the icon with `tip` (its first 63 characters) into the tray and
// hides `window`. Where the desktop has no tray, the window is minimised to the task bar
// instead, with its main panel shown and DialogCode 0, as after a restore.
void MinimizeToTray(const QIcon& icon, const QString& tip, QWidget* window,
                    TrayMessageHandler onMessage = {});

// 1 when the mouse message carried in `x` is a left double click on the tray icon, else 0. `x`
// is in twips (15 a pixel) unless `scaleInPixels`.
int16_t IsTrayDblClick(float x, bool scaleInPixels = false);

// The message number of a tray activation.
int TrayMessageFor(QSystemTrayIcon::ActivationReason reason);

// Shows the window's "MainPanel", removes the tray icon, shows `window` and sets DialogCode 0.
void RestoreFromTray(QWidget* window);

// Takes the tray icon away; nothing happens when there is none.
void RemoveTrayIcon();

// The tray icon while it exists (tests and the main window), else null.
QSystemTrayIcon* CurrentTrayIcon();

// Kiosk: `window` stays on top and out of the task list; with SecurityMode 2 or SecurityFlag2 1
// the desktop's screen saver is held off.
void EnterKioskMode(QWidget* window);

// Back to a normal window in the task list; with SecurityMode 2 or SecurityFlag2 1 the hold on
// the screen saver is released, which gives back the user's own setting (never forces it on).
void LeaveKioskMode(QWidget* window);

// True while this program holds the screen saver off.
bool ScreenSaverHeld();

// The desktop's screen saver service: `inhibit` answers a cookie, or nothing when the service
// is not there; `uninhibit` gives the cookie back.
struct ScreenSaverService {
    std::function<std::optional<uint32_t>()> inhibit;
    std::function<void(uint32_t cookie)> uninhibit;
};

// Tests: a screen saver service in place of the desktop's (empty members: the desktop's again),
// and whether the desktop has a tray (nullopt: ask the desktop).
void SetScreenSaverServiceForTest(ScreenSaverService service);
void SetTrayAvailableForTest(std::optional<bool> available);

}  // namespace pw

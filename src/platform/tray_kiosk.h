// A tray icon for a window, and the kiosk behaviour of a window: kept in front, out of the task
// list, and the desktop's screen saver held off.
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

// Where the desktop has a tray: puts the icon with `tip` into it (in place of any icon shown
// before), hides `window` and answers true; tray messages go to `onMessage`. False, with nothing
// changed, where the desktop has no tray.
bool ShowInTray(const QIcon& icon, const QString& tip, QWidget* window,
                TrayMessageHandler onMessage);

// 1 when the mouse message carried in `x` is a left double click on the tray icon, else 0. `x`
// is in twips (15 a pixel) unless `scaleInPixels`.
int16_t IsTrayDblClick(float x, bool scaleInPixels = false);

// The message number of a tray activation.
int TrayMessageFor(QSystemTrayIcon::ActivationReason reason);

// Takes the tray icon away; nothing happens when there is none.
void RemoveTrayIcon();

// The tray icon while it exists (tests and the main window), else null.
QSystemTrayIcon* CurrentTrayIcon();

// Kiosk: `window` stays on top and out of the task list (`on`), or is a normal window in the
// task list again. A shown window stays shown.
void SetKioskWindow(QWidget* window, bool on);

// Holds the desktop's screen saver off; nothing happens while it is already held, or when the
// desktop has no screen saver service.
void HoldScreenSaver();

// Releases the hold, which gives back the user's own setting (never forces it on).
void ReleaseScreenSaver();

// True while this program holds the screen saver off (tests check the hold with it).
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

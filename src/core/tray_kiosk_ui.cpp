/*
 * Puts a window behind a tray icon, brings it back, and switches a window in and out of kiosk
 * mode. MinimizeToTray fills the shared TrayIconData before calling ShowInTray; without a handler
 * from the caller, a double click on the icon leads to RestoreFromTray. Kiosk entry and exit hold
 * and release the screen saver under the same test of the security settings.
 */
#include "core/tray_kiosk.h"

#include "core/state_dialogs.h"
#include "core/state_paths.h"

#include <QPointer>

#include <string_view>

namespace pw {

namespace {

bool ScreenSaverLevel() {
    return SecurityMode == 2 || SecurityFlag2 == 1;
}

void ShowMainPanel(QWidget* panel) {
    if (panel != nullptr) {
        panel->setVisible(true);
    }
}

}  // namespace

void MinimizeToTray(const QIcon& icon, const QString& tip, QWidget* window, QWidget* mainPanel,
                    TrayMessageHandler onMessage) {
    if (window == nullptr) {
        return;
    }
    const QString shownTip = tip.left(kTrayTipLength);
    TrayIconData.cbSize = NotifyIconData::kRecordSize;
    TrayIconData.hWnd = static_cast<int32_t>(window->internalWinId());
    TrayIconData.uID = 1;
    TrayIconData.uFlags = 7;
    TrayIconData.uCallbackMessage = 512;
    TrayIconData.hIcon = static_cast<int32_t>(icon.cacheKey());
    // The tip is cut to kTrayTipLength first, so the closing NUL comes on top of that length.
    const QByteArray tipBytes = shownTip.toLatin1() + QByteArray(1, '\0');
    TrayIconData.szTip.AssignBytes(
        std::string_view(tipBytes.constData(), static_cast<std::size_t>(tipBytes.size())));

    if (!onMessage) {
        // The handler can outlive both widgets: a QPointer turns null when its widget is
        // destroyed, and a late message then does nothing.
        QPointer<QWidget> target(window);
        QPointer<QWidget> panel(mainPanel);
        onMessage = [target, panel](int message) {
            if (target && IsTrayDblClick(static_cast<float>(message), true) == 1) {
                RestoreFromTray(target, panel);
            }
        };
    }
    if (!ShowInTray(icon, shownTip, window, onMessage)) {
        // No tray on this desktop: the task bar keeps the window, so it comes back by itself.
        ShowMainPanel(mainPanel);
        DialogCode = 0;  // word: ends the minimised marker: no restore from a tray follows
        window->showMinimized();
    }
}

void RestoreFromTray(QWidget* window, QWidget* mainPanel) {
    // The minimised marker the main window's restore reads ends.
    const DialogCodeKept ended(0);
    ShowMainPanel(mainPanel);
    RemoveTrayIcon();
    if (window != nullptr) {
        // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    }
}

void EnterKioskMode(QWidget* window) {
    SetKioskWindow(window, true);
    if (ScreenSaverLevel()) {
        HoldScreenSaver();
    }
}

void LeaveKioskMode(QWidget* window) {
    SetKioskWindow(window, false);
    if (ScreenSaverLevel()) {
        ReleaseScreenSaver();
    }
}

}  // namespace pw

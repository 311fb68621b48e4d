#include "platform/tray_kiosk.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cmath>
#include <memory>

namespace pw {

namespace {

constexpr int kTwipsPerPixel = 15;

std::unique_ptr<QSystemTrayIcon>& Tray() {
    // The process's one tray icon, a window-system object; not program state.
    static std::unique_ptr<QSystemTrayIcon> tray;
    return tray;
}

std::optional<bool>& TrayAvailableOverride() {
    // A test's answer in place of the desktop's, below the shared state; not program state.
    static std::optional<bool> available;
    return available;
}

ScreenSaverService& InjectedScreenSaver() {
    // Installed by a test in place of the desktop's, below the shared state; not program state.
    static ScreenSaverService service;
    return service;
}

std::optional<uint32_t>& ScreenSaverCookie() {
    // The desktop's hold on the screen saver, this process's to give back; not program state.
    static std::optional<uint32_t> cookie;
    return cookie;
}

bool TrayAvailable() {
    if (TrayAvailableOverride()) {
        return *TrayAvailableOverride();
    }
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QDBusMessage ScreenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

std::optional<uint32_t> DesktopInhibit() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = ScreenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Punchwell") << QStringLiteral("Time clock screen");
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return std::nullopt;
    }
    bool ok = false;
    const uint cookie = reply.arguments().first().toUInt(&ok);
    return ok ? std::optional<uint32_t>(cookie) : std::nullopt;
}

void DesktopUnInhibit(uint32_t cookie) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = ScreenSaverCall(QStringLiteral("UnInhibit"));
    call << static_cast<uint>(cookie);
    bus.call(call, QDBus::Block, 2000);
}

}  // namespace

// Changing window flags hides a shown window; it is shown again as it was.
void SetKioskWindow(QWidget* window, bool on) {
    if (window == nullptr) {
        return;
    }
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setWindowFlag(Qt::Tool, on);  // task bars leave tool windows out
    if (wasVisible) {
        window->show();
    }
}

bool ShowInTray(const QIcon& icon, const QString& tip, QWidget* window,
                TrayMessageHandler onMessage) {
    if (window == nullptr || !TrayAvailable()) {
        return false;
    }
    RemoveTrayIcon();  // one icon at most
    Tray() = std::make_unique<QSystemTrayIcon>(icon);
    Tray()->setToolTip(tip);
    // Queued: a restore deletes the icon, which must not happen inside its own signal.
    QObject::connect(
        Tray().get(), &QSystemTrayIcon::activated, Tray().get(),
        [onMessage](QSystemTrayIcon::ActivationReason reason) {
            if (onMessage) {
                onMessage(TrayMessageFor(reason));
            }
        },
        Qt::QueuedConnection);
    Tray()->show();
    window->hide();
    return true;
}

int16_t IsTrayDblClick(float x, bool scaleInPixels) {
    const double pixels = scaleInPixels ? x : static_cast<double>(x) / kTwipsPerPixel;
    return std::lround(pixels) == kTrayLeftDoubleClick ? 1 : 0;
}

int TrayMessageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            return kTrayLeftDoubleClick;
        case QSystemTrayIcon::Trigger:
            return kTrayLeftButtonUp;
        case QSystemTrayIcon::Context:
            return kTrayRightButtonUp;
        case QSystemTrayIcon::MiddleClick:
            return kTrayMiddleButtonUp;
        case QSystemTrayIcon::Unknown:
            break;
    }
    return 0;
}

void RemoveTrayIcon() {
    if (Tray()) {
        Tray()->hide();
        // Deleted later: this may run from a slot the icon itself called.
        Tray().release()->deleteLater();
    }
}

QSystemTrayIcon* CurrentTrayIcon() {
    return Tray().get();
}

void HoldScreenSaver() {
    if (!ScreenSaverCookie()) {
        const ScreenSaverService& s = InjectedScreenSaver();
        ScreenSaverCookie() = s.inhibit ? s.inhibit() : DesktopInhibit();
    }
}

void ReleaseScreenSaver() {
    if (ScreenSaverCookie()) {
        const ScreenSaverService& s = InjectedScreenSaver();
        if (s.uninhibit) {
            s.uninhibit(*ScreenSaverCookie());
        } else {
            DesktopUnInhibit(*ScreenSaverCookie());
        }
        ScreenSaverCookie().reset();
    }
}

bool ScreenSaverHeld() {
    return ScreenSaverCookie().has_value();
}

void SetScreenSaverServiceForTest(ScreenSaverService service) {
    InjectedScreenSaver() = std::move(service);
    ScreenSaverCookie().reset();
}

void SetTrayAvailableForTest(std::optional<bool> available) {
    TrayAvailableOverride() = available;
}

}  // namespace pw

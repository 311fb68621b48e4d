#include "support/screen_fit_check.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace pw::test {

namespace {

QString PlaceText(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QStringList FitFaults(const QWidget* window, const QScreen* screen) {
    const QRect area = screen->availableGeometry();
    const QRect place = window->frameGeometry();
    if (area.contains(place)) {
        return {};
    }
    return {QStringLiteral("%1 (%2) does not fit the free area of its screen (%3)")
                .arg(window->objectName(), PlaceText(place), PlaceText(area))};
}

}  // namespace

QStringList ScreenFitFaults(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        return {QStringLiteral("%1 lies on no screen").arg(window->objectName())};
    }
    return FitFaults(window, screen);
}

QStringList PlacedScreenFaults(QWidget* dialog, QScreen* screen) {
    // The main window filling the screen, where the pointer pressed what opens the dialog.
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setObjectName(QStringLiteral("Form1"));
    main.setScreen(screen);
    main.setGeometry(screen->availableGeometry());
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) {
        return {
            QStringLiteral("the window under %1 does not become active").arg(dialog->objectName())};
    }
    // Opened without an owner, a dialog opens centred on the screen the pointer is on: here
    // the window under it stands in as its owner (the offscreen pointer keeps to the first
    // screen); centred over it, the dialog lies where it would lie centred on that screen.
    dialog->setScreen(screen);
    dialog->winId();
    dialog->windowHandle()->setTransientParent(main.windowHandle());
    dialog->show();
    QApplication::processEvents();
    if (dialog->screen() != screen) {
        return {QStringLiteral("%1 (%2) opens on another screen than the window it is opened from")
                    .arg(dialog->objectName(), PlaceText(dialog->frameGeometry()))};
    }
    return FitFaults(dialog, screen);
}

}  // namespace pw::test

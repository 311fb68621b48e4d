/*
 * Shows the workstation's start-up window and closes it by itself. The constructor does all the
 * preparation, including StationSplashLoad, and starts exactly one of two single-shot timers.
 * Timer1 leads through the clock step to Timer2, and Timer2 accepts the dialog, so each path ends
 * in Timer2. The timers fire only once an event loop runs.
 */
#include "mainwin/station_splash_window.h"

#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "dialogs/screen_scale.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/station_splash_layout.h"
#include "program/startup.h"

#include <QPainter>

namespace pw {

Form21::Form21(QWidget* parent) : QDialog(parent), tree_(this) {
    setObjectName(kForm21Name);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(Twips(kForm21Width), Twips(kForm21Height));
    setStyleSheet(
        QStringLiteral("QDialog#Form21 { background: #E7E7E7; border: 1px solid #404040; }"));
    tree_.Build(Form21Controls());
    PW_BIND_CONTROLS(FORM21_CONTROLS, tree_);

    // The program's clock, drawn.
    QPixmap clock(Image1->size());
    clock.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed on.
        QPainter p(&clock);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
        p.setBrush(Qt::white);
        // The inset of 3 leaves room for the pen, which is 3 wide and reaches outside the
        // ellipse's line.
        p.drawEllipse(clock.rect().adjusted(3, 3, -3, -3));
        const QPoint c = clock.rect().center();
        p.drawLine(c, c + QPoint(0, -clock.height() / 3));
        p.drawLine(c, c + QPoint(clock.width() / 4, 0));
    }
    ShowDrawnPicture(Image1, clock);
    // The lines grow with the window, as its title does.
    QFont line = font();
    // A font sized in pixels reports -1 here and keeps its size.
    if (line.pointSizeF() > 0) {
        line.setPointSizeF(ScalePoints(line.pointSizeF(), ScreenScale()));
    }
    Label5->setFont(line);
    Label1->setFont(line);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Form21::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(50);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &Form21::Timer2_Timer);

    // A first start does nothing here and closes at once: the window must never wait for a
    // timer that is not started.
    if (pw::DialogCode < -1000) {
        // Leaves before StationSplashLoad, so neither the load nor the clock step takes place.
        Timer2->start();
        return;
    }
    Label5->setText(QStringLiteral("Version ") + ProgramVersion());
    if (SyncClock == -1) {
        Label1->setText(QStringLiteral("Synchronizing Workstation Clock ......."));
    } else {
        setWindowTitle(QString());
        Label1->setText(QStringLiteral("Loading Program ............"));
    }
    if (StationSplashLoad()) {
        Timer1->start();
    } else {
        Timer2->start();
    }
}

void Form21::Timer1_Timer() {
    StationClockStep();
    // Started whatever the clock step did, as nothing else would close the window from here.
    Timer2->start();
}

void Form21::Timer2_Timer() {
    Timer1->stop();
    accept();
}

}  // namespace pw

// The main window's messaging: the bulletin line, the mail signs and the birthday list of the
// mail checks, the e-mail notifications of the heartbeat and Command2, the bulletin button and
// the alert switches.
#include "clock/rack_panel_ui.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "mainwin/caption_strip_ui.h"
#include "mainwin/icon_bar_ui.h"
#include "mainwin/main_window.h"
#include "messages/alert_switches.h"
#include "messages/mail_checks.h"
#include "messages/notify_schedule.h"
#include "program/main_gates.h"

#include <QListWidget>
#include <QTimer>

namespace pw {

MailSigns Form1::MailSignsOfWindow() {
    MailSigns s;
    s.bulletinCaption = [this] { return chrome_->Bulletin->text(); };
    s.setBulletinCaption = [this](const QString& text) { chrome_->Bulletin->setText(text); };
    s.marqueeRunning = [this] { return Timers[9]->isActive(); };
    s.scroll = [this](bool run) { RunBulletin(run); };
    s.showMgrMail = [this](bool shown) { icons_->Image13[0]->setVisible(shown); };
    // The rack is redrawn once the event that asked for it is over: a mail icon's click is
    // still giving back its press look when the check runs.
    s.redrawRack = [this] {
        QTimer::singleShot(0, this, [this] {
            // A rack held for the first frame is redrawn after its fill, not before the frame.
            if (heldRackFill_) {
                redrawAfterHeldFill_ = true;
                return;
            }
            if (Hooks.Windows.RefreshRack) {
                Hooks.Windows.RefreshRack();
            }
        });
    };
    // Read without making the list, which waits for its first use.
    s.personalRack = [this] { return Rack().List9.Texts(); };
    return s;
}

void Form1::CheckBulletins() {
    pw::CheckBulletins(MailSignsOfWindow());
}

void Form1::TimeToNotifyNow() {
    NotifyJobs jobs;
    jobs.report = [this](const NotifyOutcome& outcome) {
        ClickLabel* label = chrome_->NotifyFail;
        label->setText(outcome.caption);
        SetTextColor(label, outcome.sent ? Rgb(0, 128, 0) : Rgb(128, 64, 64));
        label->setToolTip(outcome.reason.isEmpty()
                              ? QStringLiteral("  Click to hide  ")
                              : outcome.reason + QStringLiteral("  -  Click to hide  "));
        label->show();
    };
    TimeToNotify(jobs);
}

void Form1::ConnectMail() {
    Hooks.Windows.CheckMgrMail = [this](bool birthdaysOnly) {
        pw::CheckMgrMail(MailSignsOfWindow(), birthdaysOnly);
    };
    Hooks.Windows.CheckEmployeeMail = [this] { pw::CheckEmployeeMail(MailSignsOfWindow()); };
    Hooks.Windows.CheckEmployeeMailSigns = [this] {
        MailSigns signs = MailSignsOfWindow();
        signs.redrawRack = {};  // the caller fills the rack next
        pw::CheckEmployeeMail(signs);
    };
    Hooks.TimeToNotify = [this] { TimeToNotifyNow(); };
    connect(chrome_->Command2, &QPushButton::clicked, this, [this] { TimeToNotifyNow(); });
    // The bulletin button: the editor, behind the management gate.
    connect(chrome_->Command1, &QPushButton::clicked, this, [] { BulletinButtonClick(); });
    // An alert switch shows its picture while the alert is on, the red cross while it is off.
    auto alertClick = [this, on = chrome_->Alertoff[0]->pixmap()](int index) {
        ClickLabel* sw = chrome_->Alertoff[index];
        const QString tag = ToggleAlertSwitch(index, sw->property("Tag").toString());
        sw->setProperty("Tag", tag);
        const bool off = tag == QLatin1String("1");
        sw->setToolTip(off ? QStringLiteral(" Enable Alert ") : QStringLiteral(" Disable Alert "));
        sw->setPixmap(off ? YesNoPixmap(false, sw->height()) : on);
    };
    for (int i = 0; i < 6; ++i) {
        connect(chrome_->Alertoff[i], &ClickLabel::clicked, this,
                [alertClick, i] { alertClick(i); });
    }
    Hooks.AlertOff = [this, alertClick](int16_t index) {
        if (index >= 0 && index <= 5 &&
            chrome_->Alertoff[index]->property("Tag").toString() != QLatin1String("1")) {
            alertClick(index);
        }
    };
}

}  // namespace pw

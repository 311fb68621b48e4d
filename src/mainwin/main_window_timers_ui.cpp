#include "mainwin/main_window_timers_ui.h"

#include "cards/auto_out.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "core/clock.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/tray_kiosk.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window.h"
#include "platform/modal_state.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace pw {

namespace {

bool WindowBusy() {
    return ModalOpen();
}

QString Caption(const Form1& form, const char* name, int index) {
    auto* label = qobject_cast<QLabel*>(form.Control(QLatin1String(name), index));
    return label ? label->text() : QString();
}

void SetCaption(Form1& form, const char* name, int index, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(form.Control(QLatin1String(name), index))) {
        label->setText(text);
    }
}

bool Shown(const Form1& form, const char* name) {
    QWidget* w = form.Control(QLatin1String(name));
    return w && !w->isHidden();
}

HeartbeatJobs WindowHeartbeatJobs(Form1& form) {
    HeartbeatJobs jobs = ProgramHeartbeatJobs();
    jobs.WindowBusy = WindowBusy;
    jobs.RackShown = [&form] { return !Shown(form, "Panel1") && Shown(form, "RackPanel"); };
    jobs.SetInterval = [&form](int msecs) { form.Timers[1]->setInterval(msecs); };
    jobs.SetWindowIcon = [&form] {
        if (auto* image = qobject_cast<QLabel*>(form.Control(QStringLiteral("Image21")))) {
            form.setWindowIcon(QIcon(image->pixmap()));
        }
    };
    jobs.AlarmIdle = [&form] { return form.Timers[15]->property("Tag").toString().isEmpty(); };
    jobs.ArmAlarms = [&form] { form.Timers[15]->start(); };
    jobs.ShowClock = [&form](const ClockTexts& t, bool place) {
        SetCaption(form, "DateLabel", 0, t.time);
        SetCaption(form, "DateLabel", 1, t.date);
        SetCaption(form, "DateLabel", 2, t.weekday);
        QWidget* time = form.Control(QStringLiteral("DateLabel"), 0);
        QWidget* weekday = form.Control(QStringLiteral("DateLabel"), 2);
        if (place && time && weekday) {
            time->move(weekday->geometry().right() + 1 + Twips(195), time->y());
        }
    };
    return jobs;
}

void IdleCardTick(Form1& form) {
    QTimer* timer = form.Timers[8];
    InactivityJobs jobs;
    jobs.WindowBusy = WindowBusy;
    jobs.RackShown = [&form] { return Shown(form, "RackPanel") && !Shown(form, "Panel1"); };
    // A quick view holds no lock and has nothing to save: it only leaves the screen.
    jobs.SaveCard = [] {
        if (QuickViewShown == -1) {
            return IoStatus::Ok();
        }
        // As the Save button: an editor left open goes first.
        if (Hooks.OpenCard.HideEditor) {
            Hooks.OpenCard.HideEditor();
        }
        return SaveEditCard();
    };
    // What the Save button leaves on the screen: the card put away, the rack back.
    jobs.CloseCard = [&form] {
        if (QWidget* back = form.Control(QStringLiteral("CardBack"))) {
            back->hide();
        }
        if (QuickViewShown == -1) {
            EndQuickView();
        } else if (Hooks.OpenCard.CloseCardView) {
            // The Save button's screen: the slots cleared, the rack back.
            Hooks.OpenCard.CloseCardView();
        } else if (Hooks.CardOpening.CloseCard) {
            Hooks.CardOpening.CloseCard();
        }
    };
    switch (CloseIdleCard(jobs, Caption(form, "EmpName", 0))) {
        case InactivityResult::NothingOpen:
        case InactivityResult::Closed:
            timer->stop();
            timer->setInterval(kInactivityCloseInterval);
            break;
        case InactivityResult::Waiting:
            // Looked at again shortly after the window closes, not a whole minute later.
            timer->start(kInactivityRetryInterval);
            break;
        case InactivityResult::NotSaved:
            timer->start(kInactivityCloseInterval);
            break;
    }
}

void AlarmTimerTick(Form1& form) {
    QTimer* timer = form.Timers[15];
    const AlarmTickResult r = AlarmTick(timer->property("Tag").toString(), Now());
    QWidget* icon = form.Control(QStringLiteral("iconbutton"), 5);
    auto* text = qobject_cast<QLabel*>(form.Control(QStringLiteral("AlarmMsgLbl")));
    for (int i : r.sounding) {
        if (icon) {
            icon->show();
            icon->setEnabled(AlarmSilenceAllowed == 1);
        }
        if (text) {
            text->setText(AlarmText[i].trimmed());
            text->show();
        }
        PlayAlarm(static_cast<int16_t>(i));
        if (form.isMinimized()) {
            form.showNormal();
        }
        if (CurrentTrayIcon() != nullptr) {
            // Back from the tray; the restore's answer word is not the alarm's to change
            // while a window waits on it.
            const bool busy = WindowBusy();
            const int16_t code = DialogCode;
            RestoreFromTray(&form);
            if (busy) {
                DialogCode = code;
            }
        }
    }
    timer->setProperty("Tag", r.tag);
    if (r.stop) {
        timer->stop();
        if (icon) {
            icon->hide();
        }
        if (text) {
            text->hide();
        }
    }
}

// Timer2: the program's window back in front (the open dialog, else the main window), the
// main window kept over the task bar and without its minimise button. A desktop that refuses
// to hand the focus over leaves the window raised; nothing more is tried.
void KeepInFront(Form1& form) {
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = &form;
    }
    if (!form.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        EnterKioskMode(&form);
    }
    if (auto* min = form.Chrome().MinBut) {
        min->setEnabled(false);
    }
    if (front->isMinimized()) {
        front->showNormal();
    }
    front->raise();
    front->activateWindow();
}

// Timer4: in the highest security level the program's window stays in front while another
// program's is; the icon bar shows the birthday sign and whether manager functions ask for
// the password.
void GuardTick(Form1& form) {
    if (SecurityMode == 2 && QApplication::activeWindow() == nullptr) {
        KeepInFront(form);
    }
    if (QWidget* birthday = form.Control(QStringLiteral("Image7"), 1)) {
        birthday->setVisible(BirthdayIconShown());
    }
    auto* state = qobject_cast<QLabel*>(form.Control(QStringLiteral("Label58"), 5));
    const SecurityLook look =
        SecurityStateLook(state ? state->text() : QString(), Config.MgmtPasswordRequired == -1);
    if (state && !look.caption.isEmpty()) {
        state->setText(look.caption);
        QPalette palette = state->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(look.colour));
        state->setPalette(palette);
    }
    if (QWidget* image = form.Control(QStringLiteral("Image10"))) {
        image->setToolTip(look.tooltip);
    }
}

// Timer11: while the card editor is open the keyboard stays in its text box, or on the note
// panel in the note that may be edited.
void EditorFocusTick(Form1& form) {
    QWidget* notes = form.Control(QStringLiteral("Picture2"), 3);
    QWidget* employeeNote = form.Control(QStringLiteral("Text2"), 0);
    QWidget* managerNote = form.Control(QStringLiteral("Text2"), 1);
    QWidget* target = nullptr;
    switch (EditorFocusTarget(notes && !notes->isHidden(),
                              employeeNote && employeeNote->isEnabled(),
                              managerNote && managerNote->isEnabled())) {
        case EditorFocus::Stay:
            return;
        case EditorFocus::TimeText:
            target = form.Control(QStringLiteral("Text1"));
            break;
        case EditorFocus::EmployeeNote:
            target = employeeNote;
            break;
        case EditorFocus::ManagerNote:
            target = managerNote;
            break;
    }
    if (target && !target->hasFocus()) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

// Timer11 runs while the card editor is open, whoever opened it, and pauses while a mouse
// button is held on the editor's option buttons, so that moving the focus cannot cut a click
// in two.
class EditorFocusWatch : public QObject {
public:
    EditorFocusWatch(Form1& form, QTimer* timer)
        : QObject(&form), editor_(form.Control(QStringLiteral("TC_Editor"))), timer_(timer) {
        if (editor_) {
            editor_->installEventFilter(this);
        }
        for (const char* name : {"Option1", "Option2"}) {
            for (int i = 0; i <= 1; ++i) {
                if (QWidget* option = form.Control(QLatin1String(name), i)) {
                    option->installEventFilter(this);
                }
            }
        }
    }

protected:
    // Only pointers guarded against the window's tear-down: its controls and timers go one by
    // one, and the last of them may still send events here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!timer_ || !editor_) {
            return false;
        }
        const bool editor = watched == editor_;
        switch (event->type()) {
            case QEvent::ShowToParent:
                if (editor) {
                    timer_->start();
                }
                break;
            case QEvent::HideToParent:
                if (editor) {
                    timer_->stop();
                }
                break;
            case QEvent::MouseButtonPress:
                if (!editor) {
                    timer_->stop();
                }
                break;
            case QEvent::MouseButtonRelease:
                if (!editor && !editor_->isHidden()) {
                    timer_->start();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QPointer<QWidget> editor_;
    QPointer<QTimer> timer_;
};

void MarqueeTick(Form1& form) {
    QWidget* strip = form.Control(QStringLiteral("Picture8"));
    QWidget* bulletin = form.Control(QStringLiteral("Bulletin"));
    if (!strip || !bulletin) {
        return;
    }
    const int left = strip->x() * kTwipsPerPixel;
    const int next = MarqueeStep(left, bulletin->width() * kTwipsPerPixel);
    strip->move(Twips(next), strip->y());
}

}  // namespace

void ConnectTimers(Form1& form) {
    auto on = [&form](int n, auto slot) {
        QObject::connect(form.Timers[n], &QTimer::timeout, &form, slot);
    };
    const auto beat = std::make_shared<HeartbeatJobs>(WindowHeartbeatJobs(form));
    on(1, [beat] { HeartbeatTick(*beat); });
    // The start-up runs the first tick directly, and the start password prompt runs one.
    Hooks.HeartbeatTick = [beat] { HeartbeatTick(*beat); };
    // An employee's card opened with the automatic close on: a minute without use closes it.
    Hooks.CardOpening.StartInactivityClose = [&form] {
        form.Timers[8]->start(kInactivityCloseInterval);
    };
    on(4, [&form] { GuardTick(form); });
    // Timer5 ends the program when a start-up asks for it after the window was built.
    on(5, [&form] {
        form.Timers[5]->stop();
        if (Hooks.EndProgram) {
            Hooks.EndProgram();
        }
    });
    on(6, [&form] { form.Timers[6]->stop(); });
    // Timer7 closed other programs' date and time dialogs and consoles; there is no safe
    // counterpart to killing other programs' windows, so it does nothing.
    on(8, [&form] { IdleCardTick(form); });
    on(9, [&form] { MarqueeTick(form); });
    on(10, [&form] {
        form.Timers[10]->stop();
        form.CheckBulletins();
        if (Hooks.Windows.CheckMgrMail) {
            Hooks.Windows.CheckMgrMail(false);
        }
    });
    on(11, [&form] { EditorFocusTick(form); });
    new EditorFocusWatch(form, form.Timers[11]);
    on(12, [&form] {
        if (form.Timers[12]->interval() < kIdleTimerInterval) {
            form.Timers[12]->setInterval(kIdleTimerInterval);
        }
    });
    // Timer13 noted the main window's handle for a table of window handles; windows here are
    // found by their objects, so it only stops.
    on(13, [&form] { form.Timers[13]->stop(); });
    on(14, [] {
        if (!AutoOutTick(WindowBusy(), [] { Auto_Out(); })) {
            Beat.AutoOutDue = true;  // the heartbeat runs it once the window has closed
        }
    });
    on(15, [&form] { AlarmTimerTick(form); });
}

void StartRunningTimers(Form1& form) {
    // Timer1 is the start-up's (it runs the first tick itself), Timer3 ran directly, and
    // Timer7 has no work here; the others designed to run tick from now on.
    for (int n : {4, 6, 12, 13, 14}) {
        form.Timers[n]->start();
    }
}

}  // namespace pw

#include "mainwin/main_window_timers_ui.h"

#include "cards/auto_out.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "core/clock.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/tray_kiosk.h"
#include "dialogs/widget_kit_ui.h"
#include "platform/modal_state.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"
#include "store/small_files.h"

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

// Timer11 runs while the card editor is open, whoever opened it, and pauses while a mouse
// button is held on the editor's option buttons, so that moving the focus cannot cut a click
// in two.
class EditorFocusWatch : public QObject {
public:
    EditorFocusWatch(QWidget* window, TimeEditorView& editor, QTimer* timer)
        : QObject(window), editor_(editor.TC_Editor), timer_(timer) {
        editor_->installEventFilter(this);
        for (const auto* options : {&editor.Option1, &editor.Option2}) {
            for (QWidget* option : *options) {
                option->installEventFilter(this);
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

}  // namespace

bool MainWindowTimers::RackShown() const {
    // A card face not built yet has never been shown.
    return (!w_.face || w_.face->Panel1->isHidden()) && !w_.rack->RackPanel->isHidden();
}

void MainWindowTimers::Timer8_Timer() {
    QTimer* timer = Timer(8);
    InactivityJobs jobs;
    jobs.WindowBusy = WindowBusy;
    jobs.RackShown = [this] { return RackShown(); };
    // A quick view holds no lock and has nothing to save: it only leaves the screen.
    jobs.SaveCard = [] {
        if (QuickViewShown == -1) {
            return IoStatus::Ok();
        }
        // As the Save button: an editor left open goes first.
        if (Hooks.OpenCard.HideEditor) {
            Hooks.OpenCard.HideEditor();
        }
        return SaveEditCard(TheOpenCard);
    };
    // What the Save button leaves on the screen: the card put away, the rack back.
    jobs.CloseCard = [this] {
        if (w_.back) {
            w_.back->CardBack->hide();
        }
        if (QuickViewShown == -1) {
            EndQuickView();
        } else if (w_.closeCardView) {
            // The Save button's screen: the slots cleared, the rack back.
            w_.closeCardView();
        } else {
            PutCardAway();
        }
    };
    switch (CloseIdleCard(TheOpenCard, jobs, w_.face ? w_.face->EmpName[0]->text() : QString())) {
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

void MainWindowTimers::Timer15_Timer() {
    QTimer* timer = Timer(15);
    const AlarmTickResult r = pw::AlarmTick(timer->property("Tag").toString(), Now());
    QWidget* icon = w_.icons->iconbutton[5];
    QLabel* text = w_.chrome->AlarmMsgLbl;
    for (int i : r.sounding) {
        if (icon) {
            icon->show();
            icon->setEnabled(AlarmFlagSet(AlarmSilenceAllowed));
        }
        if (text) {
            text->setText(AlarmText[i].trimmed());
            text->show();
        }
        PlayAlarm(static_cast<int16_t>(i));
        if (w_.window->isMinimized()) {
            w_.window->showNormal();
        }
        if (CurrentTrayIcon() != nullptr) {
            // Back from the tray; the restore's answer word is not the alarm's to change
            // while a window waits on it.
            const bool busy = WindowBusy();
            const int16_t code = DialogCode;
            RestoreFromTray(w_.window, w_.chrome->MainPanel);
            if (busy) {
                // word: the open window reads its answer there when it returns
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
void MainWindowTimers::KeepInFront() {
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = w_.window;
    }
    if (!w_.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        EnterKioskMode(w_.window);
    }
    if (auto* min = w_.chrome->MinBut) {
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
void MainWindowTimers::GuardTick() {
    if (SecurityMode == 2 && QApplication::activeWindow() == nullptr) {
        KeepInFront();
    }
    ShowGuardState();
}

// At any lower level the guard has nothing to keep: what it shows is set when its inputs change,
// and it rests.
void MainWindowTimers::GuardInputsChanged() {
    ShowGuardState();
    if (running_ && SecurityMode == 2) {
        if (!Timer(4)->isActive()) {
            Timer(4)->start();
        }
    } else {
        Timer(4)->stop();
    }
}

void MainWindowTimers::ShowGuardState() {
    w_.chrome->Image7[1]->setVisible(BirthdayIconShown());
    QLabel* state = w_.icons->Label58[5];
    const SecurityLook look =
        SecurityStateLook(state ? state->text() : QString(), Config.MgmtPasswordRequired == -1);
    if (state && !look.caption.isEmpty()) {
        state->setText(look.caption);
        QPalette palette = state->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(look.colour));
        state->setPalette(palette);
    }
    // A tool tip set again, even to the same text, sends its change to the control.
    if (w_.chrome->Image10->toolTip() != look.tooltip) {
        w_.chrome->Image10->setToolTip(look.tooltip);
    }
}

// Timer11: while the card editor is open the keyboard stays in its text box, or on the note
// panel in the note that may be edited.
void MainWindowTimers::EditorFocusTick() {
    QWidget* notes = w_.face->Picture2[3];
    QWidget* employeeNote = w_.face->Text2[0];
    QWidget* managerNote = w_.face->Text2[1];
    QWidget* target = nullptr;
    switch (EditorFocusTarget(notes && !notes->isHidden(),
                              employeeNote && employeeNote->isEnabled(),
                              managerNote && managerNote->isEnabled())) {
        case EditorFocus::Stay:
            return;
        case EditorFocus::TimeText:
            target = w_.editor->Text1;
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

void MainWindowTimers::MarqueeTick() {
    // The strip carries the label: moving the strip moves the text. A caption changed while
    // the marquee runs (the birthday announcement) gets the room it needs first.
    CaptionStripView& chrome = *w_.chrome;
    chrome.FitBulletinStrip();
    QWidget* strip = chrome.Picture8;
    const QWidget* bulletin = chrome.Bulletin;
    const int next = MarqueeStep(PixelsToTwips(strip->x()), PixelsToTwips(bulletin->x()),
                                 PixelsToTwips(bulletin->width()));
    strip->move(Twips(next), strip->y());
}

void MainWindowTimers::Connect() {
    QWidget* window = w_.window;
    auto on = [this, window](int n, auto slot) {
        QObject::connect(Timer(n), &QTimer::timeout, window, slot);
    };
    HeartbeatJobs jobs = ProgramHeartbeatJobs();
    jobs.WindowBusy = WindowBusy;
    jobs.RackShown = [this] { return RackShown(); };
    jobs.SetInterval = [this](int msecs) { Timer(1)->setInterval(msecs); };
    jobs.SetWindowIcon = [this] { w_.window->setWindowIcon(QIcon(w_.chrome->Image21->pixmap())); };
    jobs.AlarmIdle = [this] { return Timer(15)->property("Tag").toString().isEmpty(); };
    jobs.ArmAlarms = [this] { Timer(15)->start(); };
    jobs.ShowClock = [this](const ClockTexts& t, bool place) {
        auto& date = w_.chrome->DateLabel;
        date[0]->setText(t.time);
        date[1]->setText(t.date);
        date[2]->setText(t.weekday);
        if (place) {
            // The time label itself stands 195 twips right of the weekday, over the white
            // clock face (Picture4), rather than being drawn into it.
            date[0]->move(date[2]->geometry().right() + 1 + Twips(195), date[0]->y());
        }
    };
    const auto beat = std::make_shared<HeartbeatJobs>(std::move(jobs));
    on(1, [beat] { HeartbeatTick(*beat); });
    // The start-up runs the first tick directly, and the start password prompt runs one.
    Hooks.HeartbeatTick = [beat] { HeartbeatTick(*beat); };
    // An employee's card opened with the automatic close on: a minute without use closes it.
    Hooks.CardOpening.StartInactivityClose = [this] { Timer(8)->start(kInactivityCloseInterval); };
    on(4, [this] { GuardTick(); });
    Hooks.GuardStateChanged = [this] { GuardInputsChanged(); };
    // Timer5 ends the program when a start-up asks for it after the window was built.
    on(5, [this] {
        Timer(5)->stop();
        if (Hooks.EndProgram) {
            Hooks.EndProgram();
        }
    });
    on(6, [this] { Timer(6)->stop(); });
    // Timer7 closed other programs' date and time dialogs and consoles; there is no safe
    // counterpart to killing other programs' windows, so it does nothing.
    on(8, [this] { Timer8_Timer(); });
    on(9, [this] { MarqueeTick(); });
    on(10, [this] {
        Timer(10)->stop();
        if (w_.checkBulletins) {
            w_.checkBulletins();
        }
        if (w_.checkMgrMail) {
            w_.checkMgrMail();
        }
    });
    on(11, [this] { EditorFocusTick(); });
    on(12, [this] {
        if (Timer(12)->interval() < kIdleTimerInterval) {
            Timer(12)->setInterval(kIdleTimerInterval);
        }
    });
    // Timer13 noted the main window's handle for a table of window handles; windows here are
    // found by their objects, so it only stops.
    on(13, [this] { Timer(13)->stop(); });
    on(14, [] {
        if (!AutoOutTick(WindowBusy(), [] { Auto_Out(TheOpenCard); })) {
            Beat.AutoOutDue = true;  // the heartbeat runs it once the window has closed
        }
    });
    on(15, [this] { Timer15_Timer(); });
}

void MainWindowTimers::CardAreasBuilt(CardFaceView* face, CardBackView* back,
                                      TimeEditorView* editor) {
    w_.face = face;
    w_.back = back;
    w_.editor = editor;
    new EditorFocusWatch(w_.window, *editor, Timer(11));
}

void MainWindowTimers::StartRunning() {
    // Timer1 is the start-up's (it runs the first tick itself), Timer3 ran directly, and
    // Timer7 has no work here; nor has the idle timer Timer12, whose tick only lengthens its
    // own interval: it would wake the resting program every 55 seconds for nothing. The others
    // designed to run tick from now on, the guard only while it keeps the window in front.
    for (int n : {6, 13, 14}) {
        Timer(n)->start();
    }
    running_ = true;
    GuardInputsChanged();
}

}  // namespace pw

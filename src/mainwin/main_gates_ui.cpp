/*
 * Joins the main window's presses and clicks to the actions behind them. Connect sets up the icon
 * bar, the chrome and the rack's mail boxes in turn. The rack handlers read the labels when they
 * run, so what the rack shows at that moment is what counts. Minimising goes by the kind that
 * MinimizeKind gives, and a right press on its button offers the choice of kind first. Connect is
 * meant for one call: a second would join the handlers again, and a click would act twice.
 */
#include "mainwin/main_gates_ui.h"

#include "core/codes.h"
#include "core/guide.h"
#include "core/notice.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/tray_kiosk.h"
#include "dialogs/press_button.h"
#include "platform/modal.h"
#include "program/find_card.h"
#include "program/main_gates.h"

#include <QMouseEvent>
#include <QWindow>

namespace pw {

namespace {

void SetGuardOnDoubleClick(ClickLabel* label) {
    QObject::connect(label, &ClickLabel::doubleClicked, label,
                     [] { DblClickGuard = kDblClickGuardSet; });
}

void OnClick(ClickLabel* label, std::function<void()> action) {
    QObject::connect(label, &ClickLabel::clicked, label, std::move(action));
}

}  // namespace

void MainGates::Minimize() {
    CaptionStripView& c = *w_.chrome;
    c.DummyButton->setFocus();
    // Any other kind leaves the window as it is and DialogCode untouched.
    switch (MinimizeKind()) {
        case kMinimizeTaskBar:
            w_.window->window()->showMinimized();
            // word: the restore from the task bar reads it (Form_Resize)
            DialogCode = kMinimizing;
            break;
        case kMinimizeTray:
            // word: the restore from the tray reads it (Form_Resize)
            DialogCode = kMinimizing;
            c.MainPanel->hide();
            MinimizeToTray(w_.window->windowIcon(), w_.window->windowTitle(), w_.window->window(),
                           c.MainPanel);
            break;
        default:
            break;
    }
}

void MainGates::ConnectRackMailboxes() {
    RackView& rack = *w_.rack;
    for (std::size_t i = 0; i < rack.MailBox.size(); ++i) {
        ClickLabel* box = rack.MailBox[i];
        QObject::connect(box, &ClickLabel::pressed, box, [&rack, box, i] {
            PressButton(box, box, 1);
            // Mail box i is only a place on the rack; the card's slot comes from the tag of
            // Cards[i], read at the press because the rack can be refilled after this connection
            // was made. An empty tag gives slot 0.
            const int slot = rack.Cards[i]->property(kTagProperty).toString().toInt();
            MailBoxPress(slot, rack.CardsLbl[i]->text());
        });
        QObject::connect(box, &ClickLabel::released, box, [box] { PressButton(box, box, -1); });
        SetGuardOnDoubleClick(box);
    }
}

void MainGates::ConnectIconBar() {
    IconBarView& bar = *w_.icons;
    CaptionStripView& chrome = *w_.chrome;
    for (int i = 0; i < static_cast<int>(bar.iconbutton.size()); ++i) {
        ClickLabel* icon = bar.iconbutton[i];
        const bool alone = i == kIconHelp || i == kIconAlert || i == kIconTimeOff;
        ClickLabel* caption = i < static_cast<int>(bar.Label58.size()) ? bar.Label58[i] : nullptr;
        // An icon without a caption of its own passes itself as the partner. Icon 7 is such a
        // case, as Label58 ends at element 6.
        PressLook(icon, icon, alone || caption == nullptr ? icon : caption);
        if (i == kIconAlarm) {
            // The alarm stop: the alarm timer's count cleared and the timer stopped.
            OnClick(icon, [this, icon, &chrome] {
                if (QTimer* alarm = w_.alarm) {
                    alarm->stop();
                    alarm->setProperty("Tag", QString());
                }
                icon->hide();
                chrome.AlarmMsgLbl->hide();
            });
        } else {
            OnClick(icon, [i] { IconButtonClick(i); });
        }
        // The captions forward their clicks, but "Security On" (element 5) is only a sign.
        if (caption != nullptr && !alone && i != kIconAlarm) {
            PressLook(caption, icon, caption);
            OnClick(caption, [i] { IconButtonClick(i); });
        }
    }
}

void MainGates::ConnectChrome() {
    CaptionStripView& c = *w_.chrome;
    IconBarView& bar = *w_.icons;
    RackView& rack = *w_.rack;
    QWidget* window = w_.window;

    PressLook(c.Image10, c.Image10, c.Image10, nullptr, false);
    OnClick(c.Image10, SecuritySettingsClick);
    for (ClickLabel* mail : bar.Image13) {
        if (mail == nullptr) {
            continue;
        }
        // Image13[2] and the mark Image13[0] lie at the same place, so a press on the picture
        // takes the mark as its partner.
        QWidget* partner = mail == bar.Image13[2] ? bar.Image13[0] : mail;
        PressLook(mail, mail, partner);
        OnClick(mail, ManagementMailClick);
    }
    PressLook(c.Image19, c.Image19, c.Image19);
    OnClick(c.Image19, OpenGuide);
    OnClick(c.Image20, OpenGuide);
    for (std::size_t i = 0; i < c.Image7.size(); ++i) {
        ClickLabel* bars = c.Image7[i];
        if (bars == nullptr) {
            continue;
        }
        PressLook(bars, c.Image7[0], c.Image7[1]);
        if (i <= 1) {
            OnClick(bars, BirthdaysClick);
            continue;
        }
        // The bars act for the birthday picture: not where it is hidden or disabled.
        OnClick(bars, [&c, window] {
            // isVisibleTo asks about the picture and the parents between it and the window, so the
            // answer does not depend on the window itself being on the screen.
            const ClickLabel* picture = c.Image7[0];
            BirthdayBarClick(picture != nullptr && picture->isVisibleTo(window) &&
                             picture->isEnabled());
        });
    }
    // The drag bar is emptied and only takes the presses that drag the window: its design
    // caption would show under the version.
    c.Label30->clear();
    QObject::connect(c.Label30, &ClickLabel::pressed, window, [window] {
        // windowHandle is null until the native window exists; startSystemMove leaves the dragging
        // to the window system.
        if (QWindow* handle = window->window()->windowHandle()) {
            handle->startSystemMove();
        }
    });
    PressLook(c.Image27, c.Image27, c.Image27);
    OnClick(c.Image27, [window] {
        // Nothing happens unless LeaveProgramClick agrees; kiosk mode is left first, while the
        // program still runs.
        if (LeaveProgramClick()) {
            LeaveKioskMode(window);
            EndProgram();
        }
    });
    PressLook(bar.Image29, bar.Image29, bar.Image29);
    OnClick(bar.Image29, [&c] {
        c.DummyButton->setFocus();
        StatusBoardClick();
    });
    for (ClickLabel* bulletin : bar.Image3) {
        if (bulletin != nullptr) {
            PressLook(bulletin, bulletin, bulletin);
        }
    }
    OnClick(bar.Image3[2], BulletinEditorClick);
    PressLook(c.Image30, c.Image30, c.Image30);
    OnClick(c.Image30, RackOrganizerClick);
    PressLook(c.Image31, c.Image31, c.Image31);
    OnClick(c.Image31, EmployeeMailClick);
    QObject::connect(c.Image9[2], &ClickLabel::pressed, window, [] { SecurityLevelRefusal(); });
    for (std::size_t i = 0; i < c.MsgLabel.size(); ++i) {
        PressLook(c.MsgLabel[i], c.Image22[i], c.MsgLabel[i]);
        OnClick(c.MsgLabel[i], EmployeeAlertsClick);
        // The alert picture beside the line is pressed as the line is.
        PressLook(c.Image22[i], c.Image22[i], c.MsgLabel[i]);
        OnClick(c.Image22[i], EmployeeAlertsClick);
    }
    OnClick(c.NotifyFail, [&c] { c.NotifyFail->hide(); });
    OnClick(c.MinBut, [this] { Minimize(); });
    for (QPushButton* page : rack.Command8) {
        QObject::connect(page, &QPushButton::released, window, [&c] { c.DummyButton->setFocus(); });
    }
    // The kind is chosen first and Minimize then goes by MinimizeKind; a choice of nothing leaves
    // the window up.
    OnRightPress(c.MinBut, [this] {
        if (ChooseMinimizeKind() != kMinimizeNothing) {
            Minimize();
        }
    });

    PressLook(rack.Image5[0], rack.Image5[0], rack.Image5[0]);
    OnClick(rack.Image5[0], QuickViewClick);
    PressLook(rack.Image4, rack.Image4, rack.Image4);
    OnClick(rack.Image4, [&rack] {
        // FindYourTimeCard is given this to look through the rack: the hook is called with the
        // start position, and the texts then shown are read back from the labels. The reading must
        // follow the hook, or it would give the cards shown before.
        const RackFill fill = [&rack](int start) {
            if (Hooks.Windows.EmpSlider) {
                Hooks.Windows.EmpSlider(static_cast<int16_t>(start));
            }
            RackShown shown{};
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Cards out of sight leave their entry empty. Visibility is judged against
                // RackPanel, so it does not matter whether the panel itself is hidden.
                if (rack.Cards[i]->isVisibleTo(rack.RackPanel)) {
                    shown[i] = {rack.CardsLbl[i]->text(), rack.Label8[i]->text()};
                }
            }
            return shown;
        };
        const auto found = FindYourTimeCard(rack.List1->count(), fill);
        if (found) {
            // found->card is a place on the rack and picks the label to colour; found->start is a
            // position in the list and, with the list's length, gives the slider its height.
            SetTextColor(rack.CardsLbl[found->card], Rgb(192, 0, 0));
            rack.Slider->move(rack.Slider->x(),
                              Twips(SliderThumbTop(found->start, rack.List1->count())));
        }
    });
}

void MainGates::Connect() {
    ConnectIconBar();
    ConnectChrome();
    ConnectRackMailboxes();
}

}  // namespace pw

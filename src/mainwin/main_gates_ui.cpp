#include "mainwin/main_gates_ui.h"

#include "core/codes.h"
#include "core/guide.h"
#include "core/notice.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/tray_kiosk.h"
#include "dialogs/press_button.h"
#include "mainwin/find_card.h"
#include "mainwin/main_gates.h"
#include "mainwin/main_window.h"
#include "security/password_prompt_window.h"

#include <QWindow>

namespace pw {

namespace {

void SetGuardOnDoubleClick(ClickLabel* label) {
    QObject::connect(label, &ClickLabel::doubleClicked, label,
                     [] { DblClickGuard = kDblClickGuardSet; });
}

// Pressing `trigger` moves `button` and `label` (the same widget for a lone picture).
void PressLook(ClickLabel* trigger, QWidget* button, QWidget* label, bool guard = true) {
    QObject::connect(trigger, &ClickLabel::pressed, trigger,
                     [button, label] { PressButton(button, label, 1); });
    QObject::connect(trigger, &ClickLabel::released, trigger,
                     [button, label] { PressButton(button, label, -1); });
    if (guard) {
        SetGuardOnDoubleClick(trigger);
    }
}

void OnClick(ClickLabel* label, std::function<void()> action) {
    QObject::connect(label, &ClickLabel::clicked, label, std::move(action));
}

void ConnectIconBar(Form1& form) {
    IconBarView& bar = form.Icons();
    CaptionStripView& chrome = form.Chrome();
    for (int i = 0; i < static_cast<int>(bar.iconbutton.size()); ++i) {
        ClickLabel* icon = bar.iconbutton[static_cast<std::size_t>(i)];
        const bool alone = i == kIconHelp || i == kIconAlert || i == kIconTimeOff;
        ClickLabel* caption = i < static_cast<int>(bar.Label58.size())
                                  ? bar.Label58[static_cast<std::size_t>(i)]
                                  : nullptr;
        PressLook(icon, icon, alone || caption == nullptr ? icon : caption);
        if (i == kIconAlarm) {
            // The alarm stop: the alarm timer's count cleared and the timer stopped.
            OnClick(icon, [&form, icon, &chrome] {
                if (QTimer* alarm = form.Timers[15]) {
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

void ConnectChrome(Form1& form) {
    CaptionStripView& c = form.Chrome();
    IconBarView& bar = form.Icons();
    RackView& rack = form.Rack();

    PressLook(c.Image10, c.Image10, c.Image10, false);
    OnClick(c.Image10, SecuritySettingsClick);
    for (ClickLabel* mail : bar.Image13) {
        if (mail == nullptr) {
            continue;
        }
        QWidget* partner = mail == bar.Image13[2] ? bar.Image13[0] : mail;
        PressLook(mail, mail, partner);
        OnClick(mail, ManagementMailClick);
    }
    PressLook(c.Image19, c.Image19, c.Image19);
    OnClick(c.Image19, OpenGuide);
    OnClick(c.Image20, OpenGuide);
    for (ClickLabel* bars : c.Image7) {
        if (bars != nullptr) {
            PressLook(bars, c.Image7[0], c.Image7[1]);
            OnClick(bars, BirthdaysClick);
        }
    }
    QObject::connect(c.Label30, &ClickLabel::pressed, &form, [&form] {
        if (QWindow* window = form.window()->windowHandle()) {
            window->startSystemMove();
        }
    });
    PressLook(c.Image27, c.Image27, c.Image27);
    OnClick(c.Image27, [&form] {
        if (LeaveProgramClick()) {
            LeaveKioskMode(&form);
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
    QObject::connect(c.Image9[2], &ClickLabel::pressed, &form, [] { SecurityLevelRefusal(); });
    for (std::size_t i = 0; i < c.MsgLabel.size(); ++i) {
        PressLook(c.MsgLabel[i], c.Image22[i], c.MsgLabel[i]);
        OnClick(c.MsgLabel[i], EmployeeAlertsClick);
    }
    OnClick(c.NotifyFail, [&c] { c.NotifyFail->hide(); });

    PressLook(rack.Image4, rack.Image4, rack.Image4);
    OnClick(rack.Image4, [&rack] {
        const RackFill fill = [&rack](int start) {
            if (Hooks.Windows.EmpSlider) {
                Hooks.Windows.EmpSlider(static_cast<int16_t>(start));
            }
            RackShown shown{};
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (rack.Cards[i]->isVisibleTo(rack.RackPanel)) {
                    shown[i] = {rack.CardsLbl[i]->text(), rack.Label8[i]->text()};
                }
            }
            return shown;
        };
        const auto found = FindYourTimeCard(rack.List1->count(), fill);
        if (found) {
            SetTextColor(rack.CardsLbl[static_cast<std::size_t>(found->card)], Rgb(192, 0, 0));
            rack.Slider->move(rack.Slider->x(),
                              Twips(SliderThumbTop(found->start, rack.List1->count())));
        }
    });
}

}  // namespace

void ConnectGates(Form1& form) {
    InstallPasswordPrompt();
    ConnectIconBar(form);
    ConnectChrome(form);
}

}  // namespace pw

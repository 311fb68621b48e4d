#include "messages/email_settings_window.h"

#include "core/codes.h"
#include "core/kept_text.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "messages/email_settings_layout.h"
#include "messages/notify_queue.h"
#include "platform/modal.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRegularExpressionValidator>

namespace pw {

namespace {

constexpr int16_t kPresetYesNo = 2400;
constexpr int16_t kPresetNotice = 2410;

}  // namespace

EmailSettingsWindow::EmailSettingsWindow(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(QStringLiteral("Form11"));
    QWidget* owner = parent ? parent->window() : nullptr;
    SetSizeTwips(owner ? PixelsToTwips(owner->width()) : kEmailSettingsWidth,
                 owner ? PixelsToTwips(owner->height()) : kEmailSettingsHeight);
    SetBackground(this, Rgb(244, 246, 250));
    tree_.Build(EmailSettingsControls());
    ShowWindowPictures(tree_, QStringLiteral("Form11"));
    PW_BIND_CONTROLS(EMAIL_SETTINGS_WINDOW_CONTROLS, tree_);
    CaptionLbl->resize(width(), CaptionLbl->height());
    for (int i = 3; i <= 8; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 3 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    DragsWindow(CaptionLbl);
    ResetWindow->setCursor(ProgramCursor());
    connect(ResetWindow, &ClickLabel::clicked, this, [this] {
        if (QWidget* owner = parentWidget()) {
            move(owner->window()->pos());
        }
    });
    // The port picture offers the common ports; a right press on it explains them.
    connect(Image3, &ClickLabel::clicked, this, [this] { Image3_Click(); });
    OnRightPress(Image3, [] {
        ShowProgramMessage(
            QStringLiteral("Below are the most common port values for SMTP mail servers.") +
                NL2.Raw() + QStringLiteral("465    587    2025    2082    2525") + NL2.Raw() +
                QStringLiteral("You may need to contact your SMTP provider for a specific port "
                               "value if none of the above work."),
            QStringLiteral("Port Values"), kPresetNotice);
    });
    for (int k = 0; k <= 2; k += 2) {
        connect(Image2[k], &ClickLabel::clicked, this, [this, k] { ShowHourMenu(k); });
        connect(TimeLbl[k], &ClickLabel::clicked, this, [this, k] { ShowHourMenu(k); });
    }
    for (int k = 0; k <= 3; ++k) {
        Label6[k]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QLineEdit* e : Text1) {
        e->setMaxLength(100);
    }
    for (QLineEdit* e : {Text1[0], Text1[1], Text1[2], Text3[0], Text3[1]}) {
        GuardKeptText(e, QString::fromLatin1(kEmailSettingsKeeper));
    }
    Text3[3]->setMaxLength(4);
    Text3[3]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Text3[3]));
    Text3[2]->setEchoMode(QLineEdit::Password);
    // The stored password is never shown; a blank field keeps it. The hint fits the field and
    // follows the server, port and user as they are typed.
    for (QLineEdit* logOn : {Text3[0], Text3[1], Text3[3]}) {
        connect(logOn, &QLineEdit::textChanged, this, [this] { ShowPasswordHint(); });
    }
    for (int k = 0; k <= 2; ++k) {
        Box[k]->setCursor(ProgramCursor());
        connect(Box[k], &ClickLabel::clicked, this, [this, k] { Box_Click(k); });
    }
    connect(Label8, &ClickLabel::clicked, this, [this] { Box_Click(3); });
    connect(PassChar, &ClickLabel::clicked, this, [this] { PassChar_Click(); });
    for (int k = 0; k < 7; ++k) {
        Days[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        connect(Days[k], &ClickLabel::clicked, this, [this, k] { Days_Click(k); });
    }
    // The boxes of the captions turn over with them.
    for (int k = 0; k < 7; ++k) {
        PressesAsCaption(DBox[k], Days[k]);
    }
    PressesAsCaption(Box[3], Label8);
    PressesAsCaption(Box[5], PassChar);
    for (int k = 0; k <= 1; ++k) {
        connect(Label11[k], &ClickLabel::clicked, this, [this, k] { Label11_Click(k); });
        connect(Image4[k + 2], &ClickLabel::clicked, this, [this, k] { Label11_Click(k); });
    }
    for (QComboBox* combo : {Combo1, Combo2}) {
        connect(combo, qOverload<int>(&QComboBox::activated), Command1,
                [this] { Command1->setFocus(); });
    }

    // The opening: the settings in memory, the port default kept in memory too.
    const EmailSettingsOpening o = OpenEmailSettings(SmtpSetup, SendingStations());
    notifyOn_ = !o.form.notifyOn;
    Label11_Click(o.form.notifyOn ? 0 : 1);
    Combo1->clear();
    Combo1->addItems(o.intervals);
    Combo1->setCurrentIndex(o.interval);
    Combo2->clear();
    Combo2->addItems(o.senders);
    Combo2->setCurrentIndex(o.sender);
    for (const EmployeeChoice& c : o.employees) {
        auto* item = new QListWidgetItem(c.text, List1);
        item->setData(Qt::UserRole, c.slot);
        item->setSelected(c.marked);
    }
    for (int k = 0; k < 3; ++k) {
        Text1[k]->setText(o.form.recipients[static_cast<std::size_t>(k)]);
        SetTicked(Box[k], o.form.recipientOn[static_cast<std::size_t>(k)]);
    }
    Text3[0]->setText(o.form.server);
    Text3[1]->setText(o.form.sender);
    Text3[3]->setText(o.form.port);
    SetTicked(Box[3], o.form.useSsl);
    SetTicked(Box[4], o.form.useSpa);
    SetTicked(Box[5], false);
    for (int k = 0; k < 4; ++k) {
        TimeLbl[k]->setText(o.form.hours[static_cast<std::size_t>(k)]);
    }
    for (int k = 0; k < 7; ++k) {
        SetTicked(DBox[k], o.form.days[static_cast<std::size_t>(k)]);
    }
    UpdateTestButton();
    ShowPasswordHint();
}

MailLogOn EmailSettingsWindow::ShownLogOn() const {
    return {Text3[0]->text().trimmed(), static_cast<uint16_t>(PortFromField(Text3[3]->text())),
            Text3[1]->text().trimmed()};
}

void EmailSettingsWindow::ShowPasswordHint() {
    const PasswordFieldHint hint = PasswordHintFor(ShownLogOn());
    Text3[2]->setPlaceholderText(hint.placeholder);
    Text3[2]->setToolTip(hint.tip);
}

bool EmailSettingsWindow::Ticked(const ClickLabel* box) const {
    return box->property("ticked").toBool();
}

void EmailSettingsWindow::SetTicked(ClickLabel* box, bool ticked) {
    box->setProperty("ticked", ticked);
    ShowDrawnPicture(box, Box2Picture(ticked ? 1 : 0));
}

void EmailSettingsWindow::UpdateTestButton() {
    Buttons[5].SetEnabled(Ticked(Box[0]) || Ticked(Box[1]) || Ticked(Box[2]));
}

void EmailSettingsWindow::Box_Click(int k) {
    SetTicked(Box[k], !Ticked(Box[k]));
    UpdateTestButton();
}

void EmailSettingsWindow::Days_Click(int k) {
    SetTicked(DBox[k], !Ticked(DBox[k]));
}

void EmailSettingsWindow::Label11_Click(int k) {
    notifyOn_ = k == 0;
    ShowDrawnPicture(Image4[2], RoundsPicture(notifyOn_ ? 1 : 0));
    ShowDrawnPicture(Image4[3], RoundsPicture(notifyOn_ ? 0 : 1));
}

void EmailSettingsWindow::PassChar_Click() {
    const bool show = !Ticked(Box[5]);
    SetTicked(Box[5], show);
    Text3[2]->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

void EmailSettingsWindow::ChooseHour(int k, int item) {
    std::array<QString, 4> hours;
    for (int i = 0; i < 4; ++i) {
        hours[static_cast<std::size_t>(i)] = TimeLbl[i]->text();
    }
    hours = pw::ChooseHour(hours, k, item);
    for (int i = 0; i < 4; ++i) {
        TimeLbl[i]->setText(hours[static_cast<std::size_t>(i)]);
    }
}

void EmailSettingsWindow::ShowHourMenu(int k) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu_times"));
    for (int item = 0; item <= 12; ++item) {
        QString caption = item == 12 ? QStringLiteral("12 AM")
                                     : QStringLiteral("%1").arg(item + 1, 2, 10, QLatin1Char('0'));
        if (item == 11 && k == 2) {
            caption = QStringLiteral("12 PM");
        }
        if (item == 12 && k != 2) {
            continue;
        }
        QAction* a = menu.addAction(caption);
        a->setObjectName(ControlName(QStringLiteral("mitem_times"), item));
        a->setData(item);
    }
    QAction* chosen = Hooks.PopupMenu ? Hooks.PopupMenu(menu) : menu.exec(QCursor::pos());
    if (chosen) {
        ChooseHour(k, chosen->data().toInt());
    }
}

EmailSettingsForm EmailSettingsWindow::Values() const {
    EmailSettingsForm f;
    f.server = Text3[0]->text();
    f.sender = Text3[1]->text();
    f.port = Text3[3]->text();
    for (int k = 0; k < 3; ++k) {
        f.recipients[static_cast<std::size_t>(k)] = Text1[k]->text();
        f.recipientOn[static_cast<std::size_t>(k)] = Ticked(Box[k]);
    }
    f.notifyOn = notifyOn_;
    f.interval = Combo1->currentText();
    f.useSsl = Ticked(Box[3]);
    f.useSpa = Ticked(Box[4]);
    for (int k = 0; k < 4; ++k) {
        f.hours[static_cast<std::size_t>(k)] = TimeLbl[k]->text();
    }
    for (int k = 0; k < 7; ++k) {
        f.days[static_cast<std::size_t>(k)] = Ticked(DBox[k]);
    }
    for (int i = 0; i < List1->count(); ++i) {
        f.employees.emplace_back(List1->item(i)->data(Qt::UserRole).toInt(),
                                 List1->item(i)->isSelected());
    }
    f.sendFrom = Combo2->currentIndex() >= 0 ? Combo2->currentText() : QString();
    return f;
}

void EmailSettingsWindow::IconLabel_Click(int index) {
    switch (index) {
        case 6:
        case 7:
            for (int i = 0; i < List1->count(); ++i) {
                List1->item(i)->setSelected(index == 6);
            }
            if (List1->count() > 0) {
                List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            }
            break;
        case 8:
            if (ShowProgramMessage(QStringLiteral("Are you sure you want to erase the current "
                                                  "notification results?"),
                                   QStringLiteral("Erase Current Notification Results"),
                                   kPresetYesNo) == kMsgYes) {
                QFile::remove(NotifyQueuePath());
            }
            break;
        case 5: {
            const TestMailReport r =
                TestMailSettings({Text1[0]->text(), Text3[1]->text(), Text3[0]->text(),
                                  Text3[3]->text(), Text3[2]->text(), Ticked(Box[3])},
                                 testJobs);
            ShowSystemMessage(r.text, r.title, MessageButtons::Ok, MessageIcon::Information);
            break;
        }
        case 4: {
            if (Text3[3]->text().trimmed().isEmpty()) {
                Text3[3]->setText(QString::number(kDefaultMailPort));
            }
            // Nothing the file would hold as "?" is stored: the window stays open.
            if (const std::optional<QString> refused = UnkeptEmailSetting(Values())) {
                ShowProgramMessage(*refused, UnkeptCharTitle(), kMsgNotice);
                return;
            }
            StoreEmailSettings(Values(), SmtpSetup);
            const IoStatus saved = SaveSmtpSetupFile(SmtpSetup);
            const IoStatus password = ApplyMailPassword(Text3[2]->text().trimmed(), ShownLogOn());
            if (!saved || !password) {
                ShowSystemMessage(QStringLiteral("The e-mail settings could not be saved.") +
                                      NL2.Raw() + (saved ? password.message : saved.message),
                                  QStringLiteral("Settings Not Saved"), MessageButtons::Ok,
                                  MessageIcon::Warning);
                return;  // the window stays open with what was typed
            }
            if (hideNotifyFail) {
                hideNotifyFail();
            }
            done(kEmailSettingsApplied);
            break;
        }
        case 3:
            done(kEmailSettingsClosed);
            break;
        default:
            break;
    }
}

void EmailSettingsWindow::Image3_Click() {
    // The menu's items put the chosen port into this window's port box while it is open.
    const auto previous = Hooks.Menus.SmtpPortChosen;
    Hooks.Menus.SmtpPortChosen = [this](const QString& port) { Text3[3]->setText(port); };
    PopMenu(QStringLiteral("menu_ports"));
    Hooks.Menus.SmtpPortChosen = previous;
}

void InstallEmailSettingsWindow(std::function<QWidget*()> mainWindow) {
    Hooks.Windows.EmailSettings = [mainWindow = std::move(mainWindow)] {
        EmailSettingsWindow window(mainWindow ? mainWindow() : nullptr);
        ShowModal(window);
    };
}

}  // namespace pw

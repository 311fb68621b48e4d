// The e-mail notification settings (Form11 opened with -515 in DialogCode): whether punches are
// mailed, about which employees, to whom, through which server, how often, on which days and
// hours, and from which computer. Apply stores them; X leaves them as they were.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "messages/email_settings.h"
#include "messages/notify_schedule.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace pw {

// The window's result: Apply stored the settings, X left them.
inline constexpr int kEmailSettingsApplied = 0;
inline constexpr int kEmailSettingsClosed = 3;

// The buttons are the faces `iconbutton` 3 to 8 with their captions `IconLabel`; the hour arrows
// are `Image2` 0 and 2, the Yes and No pictures `Image4` 2 and 3.
#define EMAIL_SETTINGS_WINDOW_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)                    \
    ONE(ClickLabel, ResetWindow)                   \
    ONE(QWidget, Picture1)                         \
    ONE(QListWidget, List1)                        \
    ONE(QComboBox, Combo1)                         \
    ONE(QComboBox, Combo2)                         \
    ARRAY(QLineEdit, Text1, 3)                     \
    ARRAY(QLineEdit, Text3, 4)                     \
    ARRAY(ClickLabel, Box, 6)                      \
    ARRAY(ClickLabel, DBox, 7)                     \
    ARRAY(ClickLabel, Days, 7)                     \
    ARRAY(ClickLabel, TimeLbl, 4)                  \
    ARRAY(ClickLabel, Image4, 4)                   \
    ARRAY(ClickLabel, Label11, 2)                  \
    ONE(ClickLabel, Label8)                        \
    ONE(ClickLabel, PassChar)                      \
    ONE(ClickLabel, Image3)                        \
    ARRAY(ClickLabel, Image2, 3)                   \
    ARRAY(QLabel, Label6, 4)                       \
    ONE(QPushButton, Command1)                     \
    ARRAY(QLabel, iconbutton, 9)                   \
    ARRAY(ClickLabel, IconLabel, 9)

class EmailSettingsWindow : public BorderlessDialog {
    Q_OBJECT
public:
    explicit EmailSettingsWindow(QWidget* parent = nullptr);

    // The mail of "Test Settings"; tests put their own server's sender in.
    NotifyJobs testJobs;
    // What Apply does besides the file: hides the main window's failure label.
    std::function<void()> hideNotifyFail;

    PW_CONTROL_MEMBERS(EMAIL_SETTINGS_WINDOW_CONTROLS)
    BoundedArray<IconButton, 3, 8> Buttons{};

    // The buttons: 3 X, 4 Apply, 5 Test Settings, 6 Select All, 7 Clear, 8 Reset.
    void IconLabel_Click(int index);
    // A tick box or radio picture toggled by its caption or itself.
    void Box_Click(int k);
    void Days_Click(int k);
    void Label11_Click(int k);
    void PassChar_Click();
    // The port picture: the port presets menu; a choice becomes the port.
    void Image3_Click();
    // The hour popup's choice `item` (0 "01" .. 11 "12"/"12 PM", 12 "12 AM") for label k.
    void ChooseHour(int k, int item);
    bool Ticked(const ClickLabel* box) const;

    // The window's values as the settings store them.
    EmailSettingsForm Values() const;

private:
    void SetTicked(ClickLabel* box, bool ticked);
    void UpdateTestButton();
    // The server, port and user the fields show, as a password is stored for them.
    MailLogOn ShownLogOn() const;
    // The empty password field's hint for what the fields show.
    void ShowPasswordHint();
    void ShowHourMenu(int k);

    ControlTree tree_;
    bool notifyOn_ = false;
};

// Installs the window as the main window's e-mail settings opener. It opens over the window
// `mainWindow` gives, when there is one.
void InstallEmailSettingsWindow(std::function<QWidget*()> mainWindow = {});

}  // namespace pw

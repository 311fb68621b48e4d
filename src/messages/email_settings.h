// What the e-mail notification settings window (Form11 in its settings mode) shows when it
// opens, computed from the settings in memory, the employee table and the workstations.
#pragma once

#include "core/smtp_setup_record.h"
#include "messages/mail_settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace pw {

inline constexpr int16_t kEmailSettingsMode = -515;  // DialogCode that opens the settings

struct EmployeeChoice {
    int slot = 0;
    QString text;  // last , first  initial  number
    bool marked = false;
};

struct EmailSettingsOpening {
    EmailSettingsForm form;  // what the fields show (password never)
    QStringList intervals;   // Combo1
    int interval = 3;        // its selected entry ("60 Minutes" unless another is stored)
    QStringList senders;     // Combo2: "Server" then the workstations; empty without 8LWP
    int sender = -1;         // its selected entry, -1 none
    std::vector<EmployeeChoice> employees;  // List1
    bool testEnabled = false;               // "Test Settings": a recipient is ticked
};

// The opening of the window: `setup` gets its port default (below 1 becomes 587) as the window
// does; `stations` are the workstation names (nullopt when the "8LWP" folder does not exist).
EmailSettingsOpening OpenEmailSettings(SmtpSetupRecord& setup,
                                       const std::optional<QStringList>& stations);

// The workstation names that the sender list offers; nullopt without the "8LWP" folder.
std::optional<QStringList> SendingStations();

// What the empty password field says: "(unchanged)" only while the password stored on this
// computer is the one sent to `shown` (the server, port and user the window shows), so that a
// blank field keeps a password that still works; a password kept for other settings, or for
// none recorded, is asked for again, with the reason as the tip. No password stored: nothing.
struct PasswordFieldHint {
    QString placeholder;
    QString tip;
};
PasswordFieldHint PasswordHintFor(const MailLogOn& shown);

// The end hour popup: item 11 of the hours ("12 PM") and item 12 ("12 AM") also set the end's
// am or pm. Returns the labels (TimeLbl 0..3) after choosing item `item` for label `k`.
std::array<QString, 4> ChooseHour(std::array<QString, 4> hours, int k, int item);

}  // namespace pw

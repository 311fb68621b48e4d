// The e-mail notification settings of the installation (PwlSMTPSetup.inf): what the settings
// window's fields store in the record, the whole-file writer, and the mail password, which
// each sending computer keeps in its own settings instead of the shared file.
#pragma once

#include "core/io_status.h"
#include "core/smtp_setup_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace pw {

// What the settings window shows, as plain values. The password is not part of it: it never
// goes into the shared file (see SaveLocalMailPassword).
struct EmailSettingsForm {
    QString server;                     // Text3(0)
    QString sender;                     // Text3(1)
    QString port;                       // Text3(3); blank stores 587
    std::array<QString, 3> recipients;  // Text1(0..2)
    std::array<bool, 3> recipientOn{};  // Box(0..2)
    bool notifyOn = false;              // Image4(2) selected
    QString interval;                   // Combo1
    bool useSsl = false;                // Box(3)
    bool useSpa = false;                // Box(4)
    std::array<QString, 4> hours;       // TimeLbl(0..3): start hour, am/pm, end hour, am/pm
    std::array<bool, 7> days{};         // DBox(0) Sunday .. DBox(6) Saturday
    // every line of the employee list: its slot and whether it is marked
    std::vector<std::pair<int, bool>> employees;
    QString sendFrom;  // Combo2's selected entry, blank when none
};

inline constexpr int16_t kDefaultMailPort = 587;

// The port the field's text stores: its number, 587 when it is blank (or not a number above 0).
int16_t PortFromField(const QString& text);

// The settings window's values stored into `setup`: the employees not in the list (kept out
// by their list flag, or in-active in their slot) keep their choice, a freed slot (not in use)
// loses it; the applied mark NotifyDays(8) is set and the password field left blank.
void StoreEmailSettings(const EmailSettingsForm& form, SmtpSetupRecord& setup);

// Writes `setup` whole as PwlSMTPSetup.inf in the data folder, with a blank password field,
// through the whole-file writer: the old file stays on any failure.
IoStatus SaveSmtpSetupFile(const SmtpSetupRecord& setup);

// The mail password of this computer; empty when none was entered here.
QString LocalMailPassword();
// Keeps `password` in this computer's own settings, in a file only its user can read; an
// empty password removes it.
IoStatus SaveLocalMailPassword(const QString& password);

// LoadSMTPSetup, then a password that an older program left in the shared file is moved
// into this computer's own settings (when it has none yet) and the file is written again
// without it. What went wrong is in the status; the settings in memory are loaded anyway.
IoStatus LoadMailSettings();

}  // namespace pw

// The e-mail notification settings of the installation (PwlSMTPSetup.inf): what the settings
// window's fields store in the record, the whole-file writer, and the mail password, which
// each sending computer keeps in its own settings instead of the shared file.
#pragma once

#include "core/smtp_setup_record.h"
#include "write/write_engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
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

// What keeps the e-mail settings, as a refusal of a character it cannot keep names it.
inline constexpr char kEmailSettingsKeeper[] = "The e-mail settings";

// The refusal naming the first character of the server, the sender or a recipient that the
// settings file cannot keep; nullopt when it keeps them all. (The password is kept apart.)
std::optional<QString> UnkeptEmailSetting(const EmailSettingsForm& form);

// The settings window's values stored into `setup`: the employees not in the list (kept out
// by their list flag, or in-active in their slot) keep their choice, a freed slot (not in use)
// loses it; the applied mark NotifyDays(8) is set and the password field left blank.
void StoreEmailSettings(const EmailSettingsForm& form, SmtpSetupRecord& setup);

// Writes `setup` whole as PwlSMTPSetup.inf in the data folder, with a blank password field,
// through the whole-file writer: the old file stays on any failure.
IoStatus SaveSmtpSetupFile(const SmtpSetupRecord& setup);

// Where a mail password is sent: the server (its name or address), the port and the user
// name it was entered for.
struct MailLogOn {
    QString server;
    uint16_t port = 0;
    QString user;
};

// This computer's mail password for sending to `logOn`, or why it is not sent: none is stored
// here, the server, port or user name differ from those it was entered for (the shared
// settings changed since), or what it was entered for is not recorded (a password kept by an
// older program, or a record that does not belong to it). Server names compare ignoring
// letter case and surrounding blanks.
struct BoundMailPassword {
    QString password;
    QString refusal;       // empty: `password` may be sent
    bool stored = true;    // false: no password is stored on this computer at all
    bool readable = true;  // false: its file cannot be read (a password may be stored)
};
BoundMailPassword LocalMailPasswordFor(const MailLogOn& logOn);

// Keeps `password` in this computer's own settings, in a file only its user can read, with
// the server, port and user name it is for beside it; it is sent nowhere else. An empty
// password removes it (ClearLocalMailPassword). On a failure the password stored before stays
// where it is (it may then need to be entered again; the status says so).
IoStatus SaveLocalMailPassword(const QString& password, const MailLogOn& logOn);

// Removes this computer's mail password; when it cannot, says so (the password is then still
// stored, but not sent until it is entered again).
IoStatus ClearLocalMailPassword();

// The password of the settings window's Apply, for `shown` (the server, port and user name the
// window shows): a typed password is kept for them. With the field left empty, a stored password
// that belongs to them stays as it is ("(unchanged)"); one entered for other settings, or for
// none recorded, is removed, since it is never sent to these: the mail then goes without a
// log-on until a password is entered for them. One whose file cannot be read stays, and the
// status says so.
IoStatus ApplyMailPassword(const QString& typed, const MailLogOn& shown);

// LoadSMTPSetup, then a password that an older program left in the shared file is moved
// into this computer's own settings (when it has none yet), for the server, port and user name
// of that file, and the file is written again without it. What went wrong is in the status; the
// settings in memory are loaded anyway.
IoStatus LoadMailSettings();

}  // namespace pw

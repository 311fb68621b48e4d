// The e-mail notification scheduler (TimeToNotify) and sender (SendNotification): on a ticked
// weekday, once the chosen interval has passed and inside the daily hours, the one computer
// chosen as the sender mails the queued punch lines to the ticked recipients.
#pragma once

#include "core/smtp_setup_record.h"
#include "messages/send_email.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pw {

inline constexpr char kNotifySubject[] = "Punchwell Employee Status";
// The host program file name that sends whatever the settings name as the sender.
inline constexpr char kLongProductName[] = "Punchwell Employee Time Clock";

// Minutes of "10 Minutes" .. "08 Hours"; an interval that reads as neither is 60 minutes.
int NotifyIntervalMinutes(const QString& interval);

// Minutes after midnight of an hour label ("08 ", "am"): "12" "am" is 0, "12" "pm" noon;
// nullopt when it is no hour. `endOfDay` reads "12" "am" as the end of the day (24:00).
std::optional<int> HourMinutes(const QString& hour, const QString& ampm, bool endOfDay);

// Whether `now` lies strictly inside the daily sending window of `setup`.
bool InSendingWindow(const SmtpSetupRecord& setup, const QTime& now);

// Whether the program file `exeName` on the computer `computerName` sends the notifications
// that `sendFrom` assigns.
bool IsSendingComputer(const QString& exeName, const QString& sendFrom,
                       const QString& computerName);

// A queue line as the e-mail shows it: the punch time before the marker "~" without its
// seconds (and without the blank before AM/PM), the marker dropped; lines without a marker
// unchanged.
QString MailedLine(const QString& line);

// The notification's body for the pending lines, or the no-activity text at `now`.
QString NotificationBody(const QStringList& pending, const QDateTime& now);

// The ticked recipients of `setup`, each followed by a comma.
QString NotificationRecipients(const SmtpSetupRecord& setup);

// The result label of the main window after a scheduled sending.
struct NotifyOutcome {
    bool sent = false;
    QString caption;  // NotifyFail's caption
    QString reason;   // why it failed, for its tool tip; empty when sent
};

// What the scheduler needs of its surroundings; tests put recorders in.
struct NotifyJobs {
    // Sends one message (SendMail's arguments); the real sender when empty.
    std::function<MailResult(const QString& to, const QString& subject, const QString& from,
                             const QString& body, const QString& server, int16_t port,
                             const QString& user, const QString& password, int16_t ssl)>
        send;
    // Shows the outcome on the main window (NotifyFail).
    std::function<void(const NotifyOutcome&)> report;
};

// The scheduler: one call of the heartbeat (or of Command2). Returns true when it mailed (or
// tried to).
bool TimeToNotify(const NotifyJobs& jobs);

// SendNotification in its notification mode: mails `pending` with the settings in memory and
// this computer's mail password, which goes only to the server, port and user name it was
// entered for (LocalMailPasswordFor).
NotifyOutcome SendNotification(const QStringList& pending, const NotifyJobs& jobs);

// The settings window's "Test Settings": a test message from the values on screen; `password`
// blank uses this computer's stored one, when it was entered for the server, port and user
// name on screen. Returns the message box's text and title.
struct TestMailFields {
    QString recipient;  // Text1(0)
    QString sender;     // Text3(1)
    QString server;     // Text3(0)
    QString port;       // Text3(3)
    QString password;   // Text3(2)
    bool ssl = false;   // Box(3)
};
struct TestMailReport {
    bool ok = false;
    QString text;
    QString title;
};
TestMailReport TestMailSettings(const TestMailFields& fields, const NotifyJobs& jobs);

}  // namespace pw

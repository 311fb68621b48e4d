/*
 * Decides at each call of TimeToNotify whether a notification is due, and then claims the queued
 * lines, mails them and settles the queue. The checks run in a fixed order: weekday, interval
 * since LastNotifyTime, sending hours, sending computer. The queue is touched only after all four
 * pass, and the result of SendNotification tells FinishNotifyQueue whether to delete the lines or
 * put them back. SendNotification and TestMailSettings share Send, which settles the log-on before
 * the message goes to jobs.send or SendMail. The settings come from the shared SmtpSetup, except
 * in the test mail, which uses the values it is given.
 */
#include "messages/notify_schedule.h"

#include "core/clock.h"
#include "core/data_names.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "messages/mail_settings.h"
#include "messages/notify_queue.h"

#include <QLocale>
#include <QRegularExpression>

namespace pw {

namespace {

// Drops the seconds so that intervals count in clock minutes: from 09:00:50 to 09:10:05 is 10
// minutes here, though only 9 full ones have passed.
QDateTime ToMinute(const QDateTime& t) {
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

QString AmPm(const QTime& t) {
    return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

// Hours 0 and 12 both show as "12", and 13 shows as "01"; AmPm tells the halves of the day apart.
QString Hour12(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
}

// "Dec 14  09:05 AM"
QString ResultStamp(const QDateTime& now) {
    return QLocale::c().toString(now.date(), QStringLiteral("MMM dd")) + QStringLiteral("  ") +
           Hour12(now.time()) + QLatin1Char(':') +
           QStringLiteral("%1").arg(now.time().minute(), 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ') + AmPm(now.time());
}

// Sends with the sender's address as the user name and a password to log on with: the typed
// one, or this computer's stored one, which goes only to the server, port and user it was
// entered for. With no password typed and none stored here, the mail goes without a log-on (a
// relay that takes mail without one): neither the user name nor a password is sent, and a
// refusal comes back with what may be missing.
MailResult Send(const NotifyJobs& jobs, const QString& to, const QString& from, const QString& body,
                const QString& server, int16_t port, const std::optional<QString>& password,
                int16_t ssl) {
    QString user;
    QString logOnPassword;
    QString unsentPassword;
    // A blank sender means no log-on at all, even when a password was typed, since the sender's
    // address is the user name.
    if (!from.isEmpty()) {
        if (password) {
            user = from;
            logOnPassword = *password;
        } else {
            // The cast undoes the signed storage of the port, so that the lookup compares the same
            // number SendMail connects to.
            const BoundMailPassword stored =
                LocalMailPasswordFor({server, static_cast<uint16_t>(port), from});
            // Nothing stored still lets the mail go out; the refusal text is kept and added only
            // if the sending fails.
            if (!stored.stored) {
                unsentPassword = stored.refusal;
            } else if (!stored.refusal.isEmpty()) {
                // A password is stored but may not be used for this server, port and user, so the
                // sending ends here, before any connection.
                return MailResult{stored.refusal, false};
            } else {
                user = from;
                logOnPassword = stored.password;
            }
        }
    }
    const QString subject = QString::fromLatin1(kNotifySubject);
    MailResult result =
        jobs.send
            ? jobs.send(to, subject, from, body, server, port, user, logOnPassword, ssl)
            : SendMail(to, subject, from, body, server, port, user, logOnPassword, QString(), ssl);
    if (!result.ok() && !unsentPassword.isEmpty()) {
        result.text += QStringLiteral(" No user name or password was sent. ") + unsentPassword;
    }
    return result;
}

}  // namespace

// Reads the number from the first two characters: "08 Hours" gives 8 * 60 = 480. Text without a
// number gives 0 and falls through to 60, so the result is always at least 1.
int NotifyIntervalMinutes(const QString& interval) {
    const int n = interval.left(2).toInt();
    if (interval.contains(QLatin1String("Minutes"), Qt::CaseInsensitive) && n > 0) {
        return n;
    }
    if (interval.contains(QLatin1String("Hours"), Qt::CaseInsensitive) && n > 0) {
        return n * 60;
    }
    return 60;
}

// Taking the hour modulo 12 before adding the half day makes "12" "pm" 0 + 12 = 12 hours, or 720
// minutes, and "05" "pm" 17 hours, or 1020. Only "12" "am" depends on `endOfDay`: 0 as a start,
// 1440 as an end.
std::optional<int> HourMinutes(const QString& hour, const QString& ampm, bool endOfDay) {
    bool ok = false;
    const int h = hour.trimmed().toInt(&ok);
    const QString half = ampm.trimmed().toLower();
    if (!ok || h < 1 || h > 12 || (half != QLatin1String("am") && half != QLatin1String("pm"))) {
        return std::nullopt;
    }
    if (h == 12 && half == QLatin1String("am")) {
        return endOfDay ? 24 * 60 : 0;
    }
    return ((h % 12) + (half == QLatin1String("pm") ? 12 : 0)) * 60;
}

// Both limits are exclusive: from 08 am to 05 pm is 480 to 1020, so 08:01 is the first minute
// inside and 16:59 the last. An hour that cannot be read closes the window.
bool InSendingWindow(const SmtpSetupRecord& setup, const QTime& now) {
    const auto start = HourMinutes(setup.FromHour.Trimmed(), setup.FromAmPm.Trimmed(), false);
    const auto end = HourMinutes(setup.ToHour.Trimmed(), setup.ToAmPm.Trimmed(), true);
    if (!start || !end) {
        return false;
    }
    const int minute = now.hour() * 60 + now.minute();
    return minute > *start && minute < *end;
}

// The long product name sends whatever `sendFrom` holds. The host programs need exactly "Server",
// while a workstation compares its computer name without regard to case and never matches a blank
// setting. Any other program file does not send.
bool IsSendingComputer(const QString& exeName, const QString& sendFrom,
                       const QString& computerName) {
    const QString from = sendFrom.trimmed();
    if (exeName == QLatin1String(kLongProductName)) {
        return true;
    }
    if (exeName == QLatin1String(kHostExecutable) ||
        exeName == QLatin1String(kOlderHostExecutable)) {
        return from == QLatin1String("Server");
    }
    if (exeName == QLatin1String(kWorkstationExecutable)) {
        return !from.isEmpty() && from.toUpper() == computerName.trimmed().toUpper();
    }
    return false;
}

// "Ann 9:05:33 a.m.~ In" becomes "Ann 9:05AM In": the pattern is tied to the end of the text
// before the marker, so only a time standing directly there is rewritten. Without such a time just
// the marker goes.
QString MailedLine(const QString& line) {
    // The search starts at index 4, so a "~" among the first four characters is not taken for the
    // marker.
    const qsizetype marker = line.indexOf(QLatin1Char('~'), 4);
    if (marker < 0) {
        return line.trimmed();
    }
    static const QRegularExpression time(
        QStringLiteral("(\\d{1,2}:\\d{2})(?::\\d{2})?\\s*([AaPp]\\.?[Mm]\\.?)?\\s*$"));
    QString before = line.left(marker);
    const QRegularExpressionMatch m = time.match(before);
    if (m.hasMatch()) {
        before = before.left(m.capturedStart()) + m.captured(1) +
                 m.captured(2).remove(QLatin1Char('.')).toUpper();
    }
    return (before + line.mid(marker + 1)).trimmed();
}

// Entries are trimmed before MailedLine sees them, so its index 4 counts from the first visible
// character. With no entry left the text says so instead, and a due mail goes out even when the
// queue is empty.
QString NotificationBody(const QStringList& pending, const QDateTime& now) {
    QString body;
    for (const QString& entry : pending) {
        if (!entry.trimmed().isEmpty()) {
            body += MailedLine(entry.trimmed()) + QStringLiteral("\r\n");
        }
    }
    if (!body.isEmpty()) {
        return body;
    }
    return QStringLiteral("No NEW activity since last notification.\r\n") +
           QStringLiteral("Time of this notification : ") + Hour12(now.time()) + QLatin1Char(':') +
           QStringLiteral("%1").arg(now.time().minute(), 2, 10, QLatin1Char('0')) +
           AmPm(now.time()) + QStringLiteral("   ") +
           QLocale::c().toString(now.date(), QStringLiteral("MMM dd"));
}

// The arrays are read from index 1 to 3, and -1 is the value for ticked. A NUL left in an address
// would make SendMail refuse the whole list as holding a control character. The trailing comma
// does no harm, because SplitRecipients drops empty parts.
QString NotificationRecipients(const SmtpSetupRecord& setup) {
    QString to;
    for (int k = 1; k <= 3; ++k) {
        if (setup.RecipientOn[k] == -1) {
            to += setup.Recipients[k].Trimmed().remove(QChar(0)) + QLatin1Char(',');
        }
    }
    return to;
}

// The time is taken once, so the body and the caption agree however long the sending lasts.
// Passing nullopt as the password makes Send look up the stored one.
NotifyOutcome SendNotification(const QStringList& pending, const NotifyJobs& jobs) {
    NotifyOutcome outcome;
    const QDateTime now = Now();
    const QString sender = SmtpSetup.SenderAddress[1].Trimmed().remove(QChar(0));
    const MailResult result =
        Send(jobs, NotificationRecipients(SmtpSetup), sender, NotificationBody(pending, now),
             SmtpSetup.MailServer[1].Trimmed().remove(QChar(0)), SmtpSetup.MailPort, std::nullopt,
             SmtpSetup.UseSsl);
    outcome.sent = result.ok();
    if (outcome.sent) {
        outcome.caption = QStringLiteral("Email Notification Sent  -  ") + ResultStamp(now);
    } else {
        outcome.caption = QStringLiteral("Email Notification FAILED  -  ") + ResultStamp(now);
        outcome.reason = result.text;
    }
    return outcome;
}

bool TimeToNotify(const NotifyJobs& jobs) {
    const QDateTime now = ToMinute(Now());
    // 1 Sunday .. 7 Saturday
    const int weekday = now.date().dayOfWeek() % 7 + 1;
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    // Leaving here does not move LastNotifyTime.
    if (SmtpSetup.NotifyDays[weekday] == 0) {
        return false;
    }
    // The first call only starts the interval: elapsed is then 0, which is below the smallest
    // interval of 1 minute.
    if (!LastNotifyTime.isValid()) {
        LastNotifyTime = now;
    }
    const qint64 elapsed = ToMinute(LastNotifyTime).secsTo(now) / 60;
    if (elapsed < NotifyIntervalMinutes(SmtpSetup.NotifyInterval.Trimmed())) {
        return false;
    }
    // The interval restarts before the remaining checks and whatever the sending brings. With 60
    // minutes and a window from 08 am, a call due at 07:30 sends nothing and the next one is due
    // at 08:30. A failed mailing also waits a full interval.
    LastNotifyTime = now;
    if (!InSendingWindow(SmtpSetup, now.time())) {
        return false;
    }
    if (!IsSendingComputer(ExeName, SmtpSetup.SendFrom.Trimmed().remove(QChar(0)), ComputerName)) {
        return false;
    }
    // From here on the lines stand under this computer's name, so a successful claim must reach
    // FinishNotifyQueue.
    const ClaimedQueue claimed = ClaimNotifyQueue();
    NotifyOutcome outcome;
    // A partial status does not stop the mailing; its message is passed on below as a warning.
    if (!claimed.status && !claimed.status.partial) {
        outcome.caption = QStringLiteral("Email Notification FAILED  -  ") + ResultStamp(Now());
        outcome.reason = claimed.status.message;
    } else {
        outcome = SendNotification(claimed.lines, jobs);
        // Mailed, but the queue's removal may not last, or the lines could not be removed
        // (what became of them is said).
        QStringList warnings;
        if (!claimed.status && outcome.sent) {
            warnings << claimed.status.message;
        }
        // Runs after a failed sending too, because that is what puts the lines back. Its own
        // failure is reported only when the mail went out; otherwise the reason keeps saying why
        // the sending failed.
        if (IoStatus finished = FinishNotifyQueue(claimed, outcome.sent);
            !finished && outcome.sent) {
            warnings << finished.message;
        }
        if (!warnings.isEmpty()) {
            outcome.reason = warnings.join(QLatin1Char(' '));
        }
    }
    if (jobs.report) {
        jobs.report(outcome);
    }
    return true;
}

TestMailReport TestMailSettings(const TestMailFields& fields, const NotifyJobs& jobs) {
    TestMailReport report;
    // A blank field becomes nullopt, not an empty password, so that Send turns to the stored one.
    const std::optional<QString> typed = fields.password.trimmed().isEmpty()
                                             ? std::nullopt
                                             : std::optional<QString>(fields.password.trimmed());
    const MailResult result =
        Send(jobs, fields.recipient.trimmed(), fields.sender.trimmed(),
             QStringLiteral("This is a test message"), fields.server.trimmed(),
             PortFromField(fields.port), typed, fields.ssl ? -1 : 0);
    const QString nl2 = QStringLiteral("\n\n");
    report.ok = result.ok();
    if (report.ok) {
        report.title = QStringLiteral("Settings Work");
        report.text = QStringLiteral("Notification Sent Successfully") +
                      QString(23, QLatin1Char(' ')) + QLatin1Char('.') +
                      QString(5, QLatin1Char(' '));
        if (!result.encrypted) {
            // Only a session without a log-on goes in plain text.
            report.text += nl2 + QStringLiteral(
                                     "Warning: the mail server did not encrypt this session, so "
                                     "the messages cross the network readable (no user name or "
                                     "password was sent). Tick the SSL setting if the server "
                                     "offers it.");
        }
    } else {
        report.title = QStringLiteral("Settings Do Not Work");
        report.text = QStringLiteral("Test email notification has failed!") +
                      QString(18, QLatin1Char(' ')) + nl2 +
                      QStringLiteral("Please re-check all fields for accuracy.") + nl2 +
                      QStringLiteral("Try changing SSL setting.") + nl2 + result.text;
    }
    return report;
}

}  // namespace pw

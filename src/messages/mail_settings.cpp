#include "messages/mail_settings.h"

#include "core/kept_text.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace pw {

namespace {

QString SettingsFolder() {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Punchwell"), QStringLiteral("Punchwell"));
    return QFileInfo(store.fileName()).absolutePath();
}

// The file beside this user's program settings that holds the mail password, as typed.
QString PasswordFilePath() {
    return SettingsFolder() + QStringLiteral("/PunchwellMail.key");
}

// Beside it, what the password was entered for: the server, port and user name, and a check
// of the password that the record belongs to (a password file written without its record, by
// an older program or a save cut short, does not match it).
QString LogOnFilePath() {
    return SettingsFolder() + QStringLiteral("/PunchwellMail.for");
}

constexpr qint64 kLogOnFileLimit = 16 * 1024;

const QString kNoPassword = QStringLiteral(
    "The mail password is not stored on this computer: enter it once in the e-mail "
    "settings here.");

// `path` exists, readable and writable by its owner only, before anything is written into
// it; the whole-file writer keeps these permissions.
IoStatus MakePrivateFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return IoStatus::Fail(CannotWriteText(path, SystemErrorText(err)));
    }
    ::close(fd);
    return IoStatus::Ok();
}

QByteArray PasswordCheck(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

QByteArray LogOnRecord(const QString& password, const MailLogOn& logOn) {
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return "server=" + logOn.server.trimmed().toUtf8().toPercentEncoding() +
           "\nport=" + QByteArray::number(logOn.port) +
           "\nuser=" + logOn.user.trimmed().toUtf8().toPercentEncoding() +
           "\nsalt=" + salt.toHex() + "\ncheck=" + PasswordCheck(salt, password).toHex() + "\n";
}

// The bytes of the record file; nothing when there is none (or it is too large to be one).
std::optional<QByteArray> ReadLogOnFile() {
    QFile file(LogOnFilePath());  // outside the program folder: the user's settings folder
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(kLogOnFileLimit + 1);
    if (bytes.size() > kLogOnFileLimit) {
        return std::nullopt;
    }
    return bytes;
}

// What `password` was entered for, when the record belongs to it.
std::optional<MailLogOn> RecordedLogOn(const QString& password) {
    const std::optional<QByteArray> bytes = ReadLogOnFile();
    if (!bytes) {
        return std::nullopt;
    }
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray& line : bytes->split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) {
            fields.insert(line.left(eq), line.mid(eq + 1));
        }
    }
    bool portOk = false;
    const uint port = fields.value("port").toUInt(&portOk);
    const QByteArray salt = QByteArray::fromHex(fields.value("salt"));
    if (!portOk || port > 65535 || !fields.contains("server") || !fields.contains("user") ||
        salt.isEmpty() ||
        QByteArray::fromHex(fields.value("check")) != PasswordCheck(salt, password)) {
        return std::nullopt;
    }
    MailLogOn logOn;
    logOn.server = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value("server")));
    logOn.port = static_cast<uint16_t>(port);
    logOn.user = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value("user")));
    return logOn;
}

// This computer's mail password as its file holds it: empty when none is stored (there is no
// such file); nothing, with the reason in `why`, when the file cannot be read, which is no
// sign that no password is stored.
std::optional<QString> ReadPasswordFile(QString* why) {
    bool missing = false;
    const std::optional<QByteArray> bytes =
        ReadWholeFile(PasswordFilePath(), why, &missing, nullptr, nullptr, kLogOnFileLimit);
    if (!bytes) {
        return missing ? std::optional<QString>(QString()) : std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

// What the user hears when the password stored before no longer has its record: only where one
// is stored, or may be (its file cannot be read); nothing where none is.
QString OldPasswordNotSent() {
    QString why;
    const std::optional<QString> before = ReadPasswordFile(&why);
    if (!before) {
        return QStringLiteral(
                   " The password stored before cannot be read now (%1): it stays, but is not "
                   "sent until it is entered again.")
            .arg(why);
    }
    if (before->isEmpty()) {
        return {};
    }
    return QStringLiteral(
        " The password stored before stays, but is not sent until it is entered again.");
}

bool SameLogOn(const MailLogOn& a, const MailLogOn& b) {
    return a.server.trimmed().compare(b.server.trimmed(), Qt::CaseInsensitive) == 0 &&
           a.port == b.port && a.user.trimmed() == b.user.trimmed();
}

QString Describe(const MailLogOn& logOn) {
    return QStringLiteral("%1, port %2, user %3")
        .arg(logOn.server.trimmed())
        .arg(logOn.port)
        .arg(logOn.user.trimmed());
}

}  // namespace

int16_t PortFromField(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        return kDefaultMailPort;
    }
    // The field is a signed 16-bit number; ports above 32767 keep their bits.
    return static_cast<int16_t>(static_cast<uint16_t>(port));
}

std::optional<QString> UnkeptEmailSetting(const EmailSettingsForm& form) {
    QStringList texts{form.server, form.sender};
    for (const QString& recipient : form.recipients) {
        texts << recipient;
    }
    for (const QString& text : texts) {
        if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
            return UnkeptCharRefusal(QString::fromLatin1(kEmailSettingsKeeper), unkept->code, true);
        }
    }
    return std::nullopt;
}

void StoreEmailSettings(const EmailSettingsForm& form, SmtpSetupRecord& setup) {
    setup.NotifyDays[8] = SmtpSetupRecord::kDaysApplied;
    setup.MailServer[1] = form.server;
    setup.SenderAddress[1] = form.sender;
    setup.MailPassword[1] = QString();
    setup.MailPort = PortFromField(form.port);
    for (int k = 0; k < 3; ++k) {
        setup.Recipients[k + 1] = form.recipients[static_cast<std::size_t>(k)];
        setup.RecipientOn[k + 1] = form.recipientOn[static_cast<std::size_t>(k)] ? -1 : 0;
    }
    setup.NotifyOn = form.notifyOn ? -1 : 0;
    setup.NotifyInterval = form.interval;
    setup.UseSsl = form.useSsl ? -1 : 0;
    setup.UseSpa = form.useSpa ? -1 : 0;
    setup.FromHour = form.hours[0];
    setup.FromAmPm = form.hours[1];
    setup.ToHour = form.hours[2];
    setup.ToAmPm = form.hours[3];
    for (int d = 0; d < 7; ++d) {
        setup.NotifyDays[d + 1] = form.days[static_cast<std::size_t>(d)] ? 1 : 0;
    }
    for (const auto& [slot, marked] : form.employees) {
        if (slot >= 1 && slot <= kMaxEmployees) {
            setup.NotifyEmployees[slot] = marked ? SmtpSetupRecord::kNotifyEmployee : 0;
        }
    }
    // A freed slot (no employee in it) reports nobody: the next employee given the slot
    // starts unreported. An in-active employee still in a slot, like one kept out of the
    // list, keeps the choice.
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        if (EmpInUse[slot] != 1 && Emp[slot].Active != -1) {
            setup.NotifyEmployees[slot] = 0;
        }
    }
    setup.SendFrom = form.sendFrom;
}

IoStatus SaveSmtpSetupFile(const SmtpSetupRecord& setup) {
    SmtpSetupRecord stored = setup;
    stored.MailPassword[1] = QString();
    const QString wanted = DataPath + QLatin1String(kSmtpSetupFile);
    const FoundFile path = PathForWriting(wanted);
    if (path.Failed()) {
        return IoStatus::Fail(CannotWriteText(wanted, LookUpReason(wanted, path.error)));
    }
    ClearAttr(path.path);
    return ReplaceFileContent(path.path, EncodeRecord(stored));
}

BoundMailPassword LocalMailPasswordFor(const MailLogOn& logOn) {
    BoundMailPassword out;
    QString why;
    const std::optional<QString> stored = ReadPasswordFile(&why);
    if (!stored) {
        out.refusal = QStringLiteral(
                          "The mail password stored on this computer cannot be read (%1), so "
                          "it is not sent.")
                          .arg(why);
        out.readable = false;
        return out;
    }
    const QString& password = *stored;
    if (password.isEmpty()) {
        out.refusal = kNoPassword;
        out.stored = false;
        return out;
    }
    const std::optional<MailLogOn> recorded = RecordedLogOn(password);
    if (!recorded) {
        out.refusal = QStringLiteral(
            "The mail password stored on this computer does not say which mail server it was "
            "entered for, so it is not sent: enter it again in the e-mail settings here.");
    } else if (!SameLogOn(*recorded, logOn)) {
        out.refusal =
            QStringLiteral(
                "The mail server changed since the password was entered here: it was entered "
                "for %1, and is not sent to %2. If the new settings are right, enter the "
                "password again in the e-mail settings on this computer.")
                .arg(Describe(*recorded), Describe(logOn));
    } else {
        out.password = password;
    }
    return out;
}

IoStatus SaveLocalMailPassword(const QString& password, const MailLogOn& logOn) {
    if (password.isEmpty()) {
        return ClearLocalMailPassword();
    }
    const QString notStored =
        QStringLiteral("The mail password could not be stored on this computer. ");
    // The record goes first: it names the new password, so until that is in place the record
    // belongs to no stored password, and none is sent with the wrong server.
    const QString recordPath = LogOnFilePath();
    const std::optional<QByteArray> oldRecord = ReadLogOnFile();
    IoStatus recorded = MakePrivateFile(recordPath);
    if (recorded) {
        recorded = ReplaceFileContent(recordPath, LogOnRecord(password, logOn));
    }
    if (!recorded) {
        recorded.message = notStored + recorded.message;
        if (recorded.partial) {
            // The new record is in place, and names a password that is not stored: the one
            // stored before gets its own record back, or the user hears that it is not sent.
            recorded.partial = false;
            if (!oldRecord || !ReplaceFileContent(recordPath, *oldRecord)) {
                recorded.message += OldPasswordNotSent();
            }
        }
        return recorded;
    }
    const QString path = PasswordFilePath();
    IoStatus kept = MakePrivateFile(path);
    if (kept) {
        kept = ReplaceFileContent(path, password.toUtf8());
    }
    if (!kept) {
        kept.message = notStored + kept.message;
        if (kept.partial) {
            // In place with its record, but neither may last.
            return kept;
        }
        if (!oldRecord || !ReplaceFileContent(recordPath, *oldRecord)) {
            kept.message += OldPasswordNotSent();
        }
    }
    return kept;
}

IoStatus ClearLocalMailPassword() {
    // The record goes first: a password without one is sent nowhere.
    const QString recordPath = LogOnFilePath();
    if (StepRemove(QFile::encodeName(recordPath)) != 0 && errno != ENOENT) {
        const int err = errno;
        return IoStatus::Fail(
            QStringLiteral("The mail password could not be removed from this computer. Could "
                           "not remove %1 (%2). The password is still stored.")
                .arg(QDir::toNativeSeparators(recordPath), SystemErrorText(err)));
    }
    const QString path = PasswordFilePath();
    IoStatus removed = RemoveFile(path);
    if (removed.Done()) {
        // Removed; one whose folder could not be synced after it says it may not last.
        return removed;
    }
    // Whether it is still there is said only as a look-up finds it: one that cannot be made
    // leaves the password possibly stored (and its removal possibly made).
    const int there = LookUpPath(QFile::encodeName(path));
    if (there == 0) {
        removed.message =
            QStringLiteral("The mail password could not be removed from this computer. ") +
            removed.message +
            QStringLiteral(
                " The password is still stored, but is not sent to any mail server "
                "until it is entered again.");
    } else if (there != ENOENT) {
        removed.partial = true;
        removed.message =
            QStringLiteral("The mail password could not be removed from this computer. ") +
            removed.message + QLatin1Char(' ') + LookUpErrorText(path, there) +
            QStringLiteral(
                " The password may still be stored, but is not sent to any mail server "
                "until it is entered again.");
    } else {
        removed.partial = true;
        removed.message += QStringLiteral(
            " The mail password was removed, but its removal may not survive a power failure.");
    }
    return removed;
}

IoStatus ApplyMailPassword(const QString& typed, const MailLogOn& shown) {
    if (!typed.isEmpty()) {
        return SaveLocalMailPassword(typed, shown);
    }
    const BoundMailPassword bound = LocalMailPasswordFor(shown);
    if (!bound.stored || bound.refusal.isEmpty()) {
        return IoStatus::Ok();
    }
    if (!bound.readable) {
        // It may belong to the settings shown: it is not removed on a guess.
        return IoStatus::Fail(bound.refusal +
                              QStringLiteral(" It stays as it is until it is entered again."));
    }
    return ClearLocalMailPassword();
}

IoStatus LoadMailSettings() {
    IoStatus loaded = LoadSMTPSetup();
    const QString legacy = SmtpSetup.MailPassword[1].Trimmed().remove(QChar(0));
    if (!loaded || legacy.isEmpty()) {
        return loaded;
    }
    QString why;
    const std::optional<QString> local = ReadPasswordFile(&why);
    if (!local) {
        // This computer may have a password of its own: neither is given up for the other.
        return IoStatus::Fail(
            QStringLiteral("The mail password of this computer cannot be read (%1); the one in "
                           "the shared settings stays there until it can.")
                .arg(why));
    }
    if (local->isEmpty()) {
        // Whoever could change the server in the shared file could read the password there:
        // it is kept for the server that file names with it.
        const MailLogOn logOn{SmtpSetup.MailServer[1].Trimmed().remove(QChar(0)),
                              static_cast<uint16_t>(SmtpSetup.MailPort),
                              SmtpSetup.SenderAddress[1].Trimmed().remove(QChar(0))};
        if (IoStatus kept = SaveLocalMailPassword(legacy, logOn); !kept) {
            return kept;
        }
    }
    SmtpSetup.MailPassword[1] = QString();
    return SaveSmtpSetupFile(SmtpSetup);
}

}  // namespace pw

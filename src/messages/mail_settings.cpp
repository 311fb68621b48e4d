#include "messages/mail_settings.h"

#include "core/file_write.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "store/small_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// The file beside this user's program settings that holds the mail password.
QString PasswordFilePath() {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Punchwell"), QStringLiteral("Punchwell"));
    return QFileInfo(store.fileName()).absolutePath() + QStringLiteral("/PunchwellMail.key");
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
    const QString path = PathForWriting(DataPath + QLatin1String(kSmtpSetupFile));
    ClearAttr(path);
    return ReplaceFileContent(path, EncodeRecord(stored));
}

QString LocalMailPassword() {
    QFile file(PasswordFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

IoStatus SaveLocalMailPassword(const QString& password) {
    const QString path = PasswordFilePath();
    if (password.isEmpty()) {
        QFile::remove(path);
        return IoStatus::Ok();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file exists, readable by its owner only, before anything is written into it; the
    // whole-file writer keeps these permissions.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("no access")));
    }
    ::close(fd);
    return ReplaceFileContent(path, password.toUtf8());
}

IoStatus LoadMailSettings() {
    IoStatus loaded = LoadSMTPSetup();
    const QString legacy = SmtpSetup.MailPassword[1].Trimmed().remove(QChar(0));
    if (!loaded || legacy.isEmpty()) {
        return loaded;
    }
    if (LocalMailPassword().isEmpty()) {
        if (IoStatus kept = SaveLocalMailPassword(legacy); !kept) {
            return kept;
        }
    }
    SmtpSetup.MailPassword[1] = QString();
    return SaveSmtpSetupFile(SmtpSetup);
}

}  // namespace pw

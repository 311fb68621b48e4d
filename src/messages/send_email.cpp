/*
 * Checks and composes one message, hands it to the mail module and turns the module's status into
 * a MailResult. SendMail refuses bad input before it loads the module, so such a call never
 * reaches the network. It then fills a MailDelivery: MailTlsFor picks the encryption, Envelope
 * gives the bare addresses for the SMTP dialogue, and EncodedHeader and DateHeader give the
 * visible headers. The one piece of state kept between calls is the certificate file set by
 * UseMailCertificateAuthority, which each later SendMail reads.
 */
#include "messages/send_email.h"

#include "core/clock.h"
#include "platform/module_loader.h"
#include "platform/modules/mail_module.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace pw {

namespace {

QString& CertificateAuthority() {
    static QString pem;  // set once by the installation or a test; not program state
    return pem;
}

// A header value in plain ASCII as it stands, otherwise as an RFC 2047 encoded word.
QByteArray EncodedHeader(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    bool ascii = true;
    for (const char c : utf8) {
        // Plain char may be signed, and a byte of 0x80 or more would then be negative and pass as
        // ASCII without the cast.
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        return utf8;
    }
    // Base64 of the UTF-8 bytes: "é" is C3 A9 and becomes "=?UTF-8?B?w6k=?=".
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The address part of "Name <addr>" or the whole trimmed text.
QByteArray Envelope(const QString& address) {
    QString a = address.trimmed();
    // The last brackets count, so a "<" inside the display name does not cut the address short.
    // Without a pair in the right order the whole text is used, and blank text gives "<>".
    const qsizetype open = a.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = a.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) {
        a = a.mid(open + 1, close - open - 1).trimmed();
    }
    return "<" + a.toUtf8() + ">";
}

// The C locale keeps day and month names English, as mail headers need them, whatever the system's
// language. The sign is written apart from the absolute offset: -210 minutes gives "-", 210 / 60 =
// 03 and 210 % 60 = 30, so "-0330".
QByteArray DateHeader() {
    const QDateTime now = Now();
    const QLocale c = QLocale::c();
    const int offset = now.offsetFromUtc() / 60;
    return c.toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
           QStringLiteral("%1%2%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
               .toLatin1();
}

}  // namespace

// A log-on requires encryption even with the setting off. With the setting on, port 465 gives
// Implicit and 587 StartTlsRequired; with it off and no log-on, StartTlsIfOffered allows plain
// text.
MailTls MailTlsFor(uint16_t port, int16_t ssl, bool logOn) {
    if (ssl != 0) {
        return port == kImplicitTlsPort ? MailTls::Implicit : MailTls::StartTlsRequired;
    }
    return logOn ? MailTls::StartTlsRequired : MailTls::StartTlsIfOffered;
}

QStringList SplitRecipients(const QString& to) {
    QStringList out;
    for (const QString& part : to.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty()) {
            out << part.trimmed();
        }
    }
    return out;
}

// A line break in a value could start a header or command of its own. Tabs and DEL are refused
// too, while characters beyond ASCII pass. The text names the field but never repeats the value,
// which may be the password.
QString HeaderValueFault(const QString& what, const QString& value) {
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return QStringLiteral("The %1 holds a line break or a control character.").arg(what);
        }
    }
    return {};
}

MailResult SendMail(const QString& to, const QString& subject, const QString& from,
                    const QString& body, const QString& server, int16_t port, const QString& user,
                    const QString& password, const QString& attachment, int16_t ssl) {
    MailResult result;
    const QStringList recipients = SplitRecipients(to);
    // The body is not checked here, since line breaks belong in it.
    for (const auto& [what, value] : {std::pair{QStringLiteral("recipient list"), to},
                                      std::pair{QStringLiteral("subject"), subject},
                                      std::pair{QStringLiteral("sender address"), from},
                                      std::pair{QStringLiteral("server name"), server},
                                      std::pair{QStringLiteral("user name"), user},
                                      std::pair{QStringLiteral("password"), password}}) {
        if (QString fault = HeaderValueFault(what, value); !fault.isEmpty()) {
            result.text = fault;
            return result;
        }
    }
    // Also reached by a list of nothing but commas and blanks, such as NotificationRecipients
    // gives for a ticked but blank address.
    if (recipients.isEmpty()) {
        result.text = QStringLiteral("No recipient address was given.");
        return result;
    }
    if (server.trimmed().isEmpty()) {
        result.text = QStringLiteral("No mail server was given.");
        return result;
    }
    // The message is composed here and handed to the mail module, loaded at the first send.
    QString why;
    const MailModule* module = LoadModule<MailModule>(&why);
    if (module == nullptr) {
        result.text = QStringLiteral("The mail component could not be started: %1").arg(why);
        return result;
    }
    MailDelivery mail;
    const bool logOn = !user.isEmpty();
    // The settings hold the port in a signed field: port 40000 is stored as -25536, and the cast
    // brings back 40000.
    const auto portNumber = static_cast<uint16_t>(port);
    const MailTls tls = MailTlsFor(portNumber, ssl, logOn);
    mail.implicitTls = tls == MailTls::Implicit;
    // True for Implicit as well as StartTlsRequired, so only StartTlsIfOffered may go on without
    // encryption.
    mail.requireTls = tls != MailTls::StartTlsIfOffered;
    mail.url = (mail.implicitTls ? QByteArray("smtps://") : QByteArray("smtp://")) +
               server.trimmed().toUtf8() + ":" + QByteArray::number(portNumber);
    if (logOn) {
        mail.user = user.toUtf8();
        mail.password = password.toUtf8();
    }
    mail.caFile = QFile::encodeName(CertificateAuthority());
    // The envelope carries bare addresses, while the headers below keep the display names.
    mail.mailFrom = Envelope(from);
    for (const QString& r : recipients) {
        mail.recipients << Envelope(r);
    }
    mail.headers << "Date: " + DateHeader() << "From: " + EncodedHeader(from.trimmed())
                 << "To: " + EncodedHeader(recipients.join(QStringLiteral(", ")))
                 << "Subject: " + EncodedHeader(subject)
                 << "Message-ID: <" +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() +
                        "@punchwell>"
                 << "MIME-Version: 1.0";
    mail.text = body.toUtf8();
    // The order matters: CR LF shrinks to LF first, so that it does not count as two breaks, then
    // a lone CR becomes LF, and at last each LF becomes CR LF. Mixed line ends thus all come out
    // as CR LF.
    mail.text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    const QString file = attachment.trimmed();
    mail.attachment = QFile::encodeName(file);

    const MailSent sent = module->Send(mail);
    // Taken over before the status is looked at, so a failed result also tells whether the session
    // was encrypted.
    result.encrypted = sent.encrypted;
    switch (sent.status) {
        case MailSent::Status::Sent:
            // MailResult::ok() compares against exactly this text, so success must set nothing
            // else.
            result.text = QString::fromLatin1(kMailOk);
            break;
        case MailSent::Status::NotStarted:
            result.text = QStringLiteral("The mail component could not be started.");
            break;
        case MailSent::Status::AttachmentUnreadable:
            result.text = QStringLiteral("The attachment %1 cannot be read.").arg(file);
            break;
        case MailSent::Status::NoTls:
            // The last two values go in with a single arg call, so a "%1" inside the module's
            // error text is not taken for a placeholder.
            result.text =
                QStringLiteral(
                    "The mail server on port %1 did not offer an encrypted connection "
                    "(STARTTLS): the message was not sent. %2 (%3)")
                    .arg(portNumber)
                    .arg(logOn ? QStringLiteral(
                                     "The user name and password are sent over an encrypted "
                                     "connection only.")
                               : QStringLiteral(
                                     "The SSL setting asks for one; only on port 465 is the "
                                     "connection encrypted from the start."),
                         sent.error);
            break;
        case MailSent::Status::Failed:
            result.text = sent.error;
            break;
    }
    return result;
}

void UseMailCertificateAuthority(const QString& pemFile) {
    CertificateAuthority() = pemFile;
}

}  // namespace pw

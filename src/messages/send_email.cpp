#include "messages/send_email.h"

#include "core/clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace pw {

namespace {

QString& CertificateAuthority() {
    static QString pem;  // set once by the installation or a test; not program state
    return pem;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// A header value in plain ASCII as it stands, otherwise as an RFC 2047 encoded word.
QByteArray EncodedHeader(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    bool ascii = true;
    for (const char c : utf8) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        return utf8;
    }
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The address part of "Name <addr>" or the whole trimmed text.
QByteArray Envelope(const QString& address) {
    QString a = address.trimmed();
    const qsizetype open = a.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = a.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) {
        a = a.mid(open + 1, close - open - 1).trimmed();
    }
    return "<" + a.toUtf8() + ">";
}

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

int WatchTls(CURL*, curl_infotype type, char*, size_t, void* userp) {
    if (type == CURLINFO_SSL_DATA_OUT || type == CURLINFO_SSL_DATA_IN) {
        *static_cast<bool*>(userp) = true;
    }
    return 0;
}

}  // namespace

QStringList SplitRecipients(const QString& to) {
    QStringList out;
    for (const QString& part : to.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty()) {
            out << part.trimmed();
        }
    }
    return out;
}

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
    if (recipients.isEmpty()) {
        result.text = QStringLiteral("No recipient address was given.");
        return result;
    }
    if (server.trimmed().isEmpty()) {
        result.text = QStringLiteral("No mail server was given.");
        return result;
    }
    GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.text = QStringLiteral("The mail component could not be started.");
        return result;
    }
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = (ssl != 0 ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           server.trimmed().toUtf8() + ":" +
                           QByteArray::number(static_cast<quint16>(port));
    const QByteArray userBytes = user.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    const QByteArray mailFrom = Envelope(from);
    const QByteArray ca = QFile::encodeName(CertificateAuthority());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(
        c, CURLOPT_USE_SSL,
        ssl != 0 ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    }
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, passwordBytes.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    for (const QString& r : recipients) {
        rcpt.reset(curl_slist_append(rcpt.release(), Envelope(r).constData()));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto header = [&headers](const QByteArray& line) {
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    };
    header("Date: " + DateHeader());
    header("From: " + EncodedHeader(from.trimmed()));
    header("To: " + EncodedHeader(recipients.join(QStringLiteral(", "))));
    header("Subject: " + EncodedHeader(subject));
    header("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() +
           "@punchwell>");
    header("MIME-Version: 1.0");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    QByteArray text = body.toUtf8();
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_data(part, text.constData(), static_cast<size_t>(text.size()));
    curl_mime_type(part, "text/plain; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
    const QString file = attachment.trimmed();
    if (!file.isEmpty()) {
        curl_mimepart* attached = curl_mime_addpart(mime.get());
        const QByteArray path = QFile::encodeName(file);
        if (curl_mime_filedata(attached, path.constData()) != CURLE_OK) {
            result.text = QStringLiteral("The attachment %1 cannot be read.").arg(file);
            return result;
        }
        curl_mime_encoder(attached, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    // Whether the session ran over TLS: the protocol's data then went through the TLS layer.
    // (The debug callback also keeps libcurl's own trace off the terminal.)
    bool tlsData = false;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &WatchTls);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &tlsData);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    const CURLcode code = curl_easy_perform(c);
    result.encrypted = tlsData;
    if (code == CURLE_OK) {
        result.text = QString::fromLatin1(kMailOk);
    } else {
        result.text = error[0] != '\0' ? QString::fromUtf8(error)
                                       : QString::fromUtf8(curl_easy_strerror(code));
    }
    return result;
}

QString SendEmail(const QString& to, const QString& subject, const QString& from,
                  const QString& body, const QString& server, int16_t port, const QString& user,
                  const QString& password, const QString& attachment, int16_t ssl) {
    return SendMail(to, subject, from, body, server, port, user, password, attachment, ssl).text;
}

void UseMailCertificateAuthority(const QString& pemFile) {
    CertificateAuthority() = pemFile;
}

}  // namespace pw

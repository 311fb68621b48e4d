// What the mail module (libcurl and its TLS stack) does for the program: hands one message
// to an SMTP server. The message is composed by the program; the module only sends it.
// Loaded at the first message sent (platform/module_loader.h).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pw {

struct MailDelivery {
    QByteArray url;  // smtp://host:port, or smtps:// for implicit TLS
    bool implicitTls = false;
    // On smtp://: the session turns to TLS (STARTTLS) before anything more is said, or fails;
    // otherwise it turns when the server offers it and goes on in plain text when not. A
    // login is never sent in plain text, whatever this says.
    bool requireTls = false;
    QByteArray user;  // empty: no login
    QByteArray password;
    QByteArray caFile;  // PEM file of the authorities to check against; empty: the system's
    QByteArray mailFrom;
    QList<QByteArray> recipients;  // envelope addresses, "<a@b>"
    QList<QByteArray> headers;     // whole header lines
    QByteArray text;               // the body, lines ended by CR LF
    QByteArray attachment;         // a file path in the system's encoding, or empty
};

struct MailSent {
    // NoTls: the server did not take the session to TLS, which was required; nothing was sent
    // after its greeting and the EHLO.
    enum class Status { Sent, NotStarted, AttachmentUnreadable, NoTls, Failed };
    Status status = Status::Failed;
    QString error;           // Failed, NoTls: the transfer's own words
    bool encrypted = false;  // the session ran over TLS
};

class MailModule {
public:
    static constexpr char kModuleName[] = "mail";
    // Raised whenever these types change, so that a module of another build is refused.
    static constexpr int kInterfaceVersion = 2;

    // Sends the message, checking the server's certificate; a connection not made within 30
    // seconds, or a server that stops answering for 30, fails.
    virtual MailSent Send(const MailDelivery& mail) const = 0;

protected:
    ~MailModule() = default;
};

}  // namespace pw

// Sending one plain-text e-mail through an SMTP server (libcurl): with the SSL setting, implicit
// TLS on port 465 and STARTTLS on any other port; without it, STARTTLS whenever a user name and
// password are sent, and when the server offers it otherwise. The server's certificate is
// always checked, and a login never crosses the network in plain text.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace pw {

inline constexpr char kMailOk[] = "ok";

struct MailResult {
    QString text;            // "ok", or why the message was not handed to the server
    bool encrypted = false;  // the session ran over TLS
    bool ok() const { return text == QLatin1String(kMailOk); }
};

// The port on which the SSL setting means TLS from the first byte (SMTPS).
inline constexpr uint16_t kImplicitTlsPort = 465;

// How a session is encrypted.
enum class MailTls {
    Implicit,           // TLS from the first byte
    StartTlsRequired,   // STARTTLS before anything more is said; no plain fallback
    StartTlsIfOffered,  // STARTTLS when the server offers it, plain text otherwise
};

// The encryption of a session on `port` with the SSL setting `ssl` (non-zero: ticked), and a
// user name and password to send (`logOn`) or none (a relay that takes mail without).
MailTls MailTlsFor(uint16_t port, int16_t ssl, bool logOn);

// The recipients of a comma-separated list, trimmed, empty entries left out.
QStringList SplitRecipients(const QString& to);

// Why `value` may not go into a header of the message (CR, LF or another control character);
// empty when it may.
QString HeaderValueFault(const QString& what, const QString& value);

// Sends the message: `to` one or more addresses separated by commas, `body` lines separated
// by CR LF, `port` read as an unsigned 16-bit number (the stored field is a signed one),
// `attachment` a file path or blank, `ssl` non-zero for the SSL setting (MailTlsFor). A blank
// `user` logs on to nothing, and the password is then not sent. A connection that is not made
// within 30 seconds fails.
MailResult SendMail(const QString& to, const QString& subject, const QString& from,
                    const QString& body, const QString& server, int16_t port, const QString& user,
                    const QString& password, const QString& attachment, int16_t ssl);

// The certificate authorities that server certificates are checked against: a PEM file in
// place of the system's; empty goes back to the system's. Tests trust their own server with it.
void UseMailCertificateAuthority(const QString& pemFile);

}  // namespace pw

// A real SMTP server for the tests: aiosmtpd on the loopback address, with AUTH and STARTTLS,
// implicit TLS or no TLS (with AUTH, or a relay without), a certificate made at test time by
// its own authority, every delivered message kept as a file to read back, and the commands
// that tell what a client said (EHLO, STARTTLS, AUTH) logged. Stopped by its process id; it
// also ends by itself after a few minutes.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <sys/types.h>
#include <sys/wait.h>
#include <csignal>
#include <optional>

namespace pw::test {

inline constexpr char kMailServerScript[] = R"PY(
import json, os, signal, ssl, sys, threading
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

mode, host, port, cert, key, outdir, user, password, refused, log = sys.argv[1:11]

def said(line):
    with open(log, 'a') as f:
        f.write(line + '\n')

# Each client's commands as they arrive, before the server answers them.
class LoggingSMTP(SMTP):
    async def smtp_EHLO(self, arg):
        said('EHLO')
        await super().smtp_EHLO(arg)
    async def smtp_HELO(self, arg):
        said('HELO')
        await super().smtp_HELO(arg)
    async def smtp_STARTTLS(self, arg):
        said('STARTTLS')
        await super().smtp_STARTTLS(arg)
    async def smtp_AUTH(self, arg):
        said('AUTH')
        await super().smtp_AUTH(arg)

class LoggingController(Controller):
    def factory(self):
        return LoggingSMTP(self.handler, **self.SMTP_kwargs)

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if refused and address.lower() == refused.lower():
            return '550 5.1.1 Recipient address rejected'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(outdir) if f.endswith('.json')])
        path = os.path.join(outdir, '%04d.json' % n)
        with open(path + '.part', 'w') as f:
            json.dump({'from': envelope.mail_from, 'to': envelope.rcpt_tos,
                       'data': envelope.content.decode('utf-8', 'replace'),
                       'tls': session.ssl is not None or
                              server.transport.get_extra_info('ssl_object') is not None}, f)
        os.rename(path + '.part', path)
        return '250 Message accepted for delivery'

def check(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user
          and auth_data.password.decode() == password)
    return AuthResult(success=ok, handled=False)

ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
common = dict(hostname=host, port=int(port), authenticator=check, auth_required=True)
if mode == 'starttls':
    c = LoggingController(Handler(), tls_context=ctx, require_starttls=True, **common)
elif mode == 'implicit':
    c = LoggingController(Handler(), ssl_context=ctx, auth_require_tls=False, **common)
elif mode == 'relay':
    c = LoggingController(Handler(), hostname=host, port=int(port))
else:
    c = LoggingController(Handler(), auth_require_tls=False, **common)
c.start()
print('ready', flush=True)
threading.Timer(240, lambda: os._exit(0)).start()
signal.signal(signal.SIGTERM, lambda *a: os._exit(0))
threading.Event().wait()
)PY";

inline constexpr char kPython[] = "/usr/bin/python3";

// A port of the loopback address that nothing listens on now.
inline int FreeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

struct DeliveredMail {
    QString from;
    QStringList to;
    QString data;  // headers and body as delivered
    bool tls = false;
};

class MailServer {
public:
    // None: plain text only, no STARTTLS offered, but AUTH (which takes a password in the
    // clear); Relay: plain text only and no AUTH, mail taken from anyone.
    enum class Tls { StartTls, Implicit, None, Relay };

    // Starts the server in `folder` (certificates, the script and the delivered mail go there)
    // on `host` (an address of the loopback network) and `port` (0: a free one). `why` says why
    // it could not start.
    bool Start(const QString& folder, Tls tls, QString* why, const QString& refused = {},
               const QString& host = "127.0.0.1", int port = 0) {
        folder_ = folder;
        host_ = host;
        QDir().mkpath(folder + "/mail");
        if (!QFile::exists(kPython) || QProcess::execute(kPython, {"-c", "import aiosmtpd"}) != 0) {
            *why = "python3-aiosmtpd is not installed (scripts/setup installs it)";
            return false;
        }
        if (!MakeCertificates(why)) {
            return false;
        }
        QFile script(folder + "/server.py");
        if (!script.open(QIODevice::WriteOnly) || script.write(kMailServerScript) < 0) {
            *why = "the server script cannot be written";
            return false;
        }
        script.close();
        port_ = port != 0 ? port : FreeLoopbackPort();
        const char* mode = tls == Tls::StartTls   ? "starttls"
                           : tls == Tls::Implicit ? "implicit"
                           : tls == Tls::Relay    ? "relay"
                                                  : "plain";
        process_.setProgram(kPython);
        process_.setArguments({folder + "/server.py", mode, host, QString::number(port_),
                               folder + "/server.pem", folder + "/server.key", folder + "/mail",
                               user, password, refused, folder + "/commands.log"});
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            *why = "python3 did not start";
            return false;
        }
        while (process_.state() == QProcess::Running && process_.waitForReadyRead(15000)) {
            output_ += QString::fromUtf8(process_.readAll());
            if (output_.contains("ready")) {
                return true;
            }
        }
        output_ += QString::fromUtf8(process_.readAll());
        *why = "the mail server did not start: " + output_;
        Stop();
        return false;
    }

    void Stop() {
        const qint64 pid = process_.processId();
        if (pid > 0 && process_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
            if (!process_.waitForFinished(5000)) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                process_.waitForFinished(5000);
            }
        }
    }

    ~MailServer() { Stop(); }

    int Port() const { return port_; }
    QString Host() const { return host_; }
    QString CaFile() const { return folder_ + "/ca.pem"; }

    std::vector<DeliveredMail> Delivered() const {
        std::vector<DeliveredMail> out;
        const QDir dir(folder_ + "/mail");
        for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            DeliveredMail m;
            m.from = o["from"].toString();
            for (const QJsonValue& v : o["to"].toArray()) {
                m.to << v.toString();
            }
            m.data = o["data"].toString();
            m.tls = o["tls"].toBool();
            out.push_back(m);
        }
        return out;
    }

    // The commands clients sent, in order: "EHLO", "HELO", "STARTTLS", "AUTH".
    QStringList Commands() const {
        QFile f(folder_ + "/commands.log");
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QString user = "clock@example.test";
    QString password = "right-password";

private:
    bool MakeCertificates(QString* why) {
        if (QFile::exists(folder_ + "/server.pem")) {
            return true;
        }
        QFile ext(folder_ + "/ext.cnf");
        if (!ext.open(QIODevice::WriteOnly)) {
            *why = "the certificate settings cannot be written";
            return false;
        }
        ext.write("subjectAltName=IP:" + host_.toLatin1() +
                  ",DNS:localhost\nbasicConstraints=CA:FALSE\n");
        ext.close();
        const QString f = folder_;
        const QList<QStringList> steps = {
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f + "/ca.key", "-out",
             f + "/ca.pem", "-days", "2", "-subj", "/CN=Punchwell Test Authority"},
            {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", f + "/server.key", "-out",
             f + "/server.csr", "-subj", "/CN=" + host_},
            {"x509", "-req", "-in", f + "/server.csr", "-CA", f + "/ca.pem", "-CAkey",
             f + "/ca.key", "-CAcreateserial", "-out", f + "/server.pem", "-days", "2", "-extfile",
             f + "/ext.cnf"}};
        for (const QStringList& step : steps) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("openssl", step);
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                *why = "openssl could not make the test certificate: " +
                       QString::fromUtf8(p.readAll());
                return false;
            }
        }
        return true;
    }

    QString folder_;
    QString host_;
    QProcess process_;
    QString output_;
    int port_ = 0;
};

}  // namespace pw::test

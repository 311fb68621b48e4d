// The time client against a real NTP server: chronyd, started here on a loopback port with its
// own configuration in a temporary folder, never touching this machine's clock (-x, no
// makestep), and stopped at the end of each test.
#include "platform/time_service.h"
#include "support/sntp_responder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

namespace pw::test {
namespace {

// A UDP port on loopback that nothing listens on at the moment it is found.
uint16_t FreeUdpPort() {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.localPort();
}

class Chrony {
public:
    // `synchronised`: the server serves its local clock as a stratum 8 source; without it the
    // server has no source and answers as unsynchronised.
    Chrony(const QString& folder, bool synchronised) : port_(FreeUdpPort()) {
        const QString chronyd = QStandardPaths::findExecutable(
            QStringLiteral("chronyd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (chronyd.isEmpty()) {
            why_ = "chronyd is not installed (scripts/setup installs it)";
            return;
        }
        const QString conf = folder + QStringLiteral("/chrony.conf");
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly)) {
            why_ = "cannot write the configuration";
            return;
        }
        QString text = QStringLiteral(
                           "port %1\nbindaddress 127.0.0.1\nallow 127.0.0.1\ncmdport 0\n"
                           "pidfile %2/chronyd.pid\ndriftfile %2/drift\nuser root\n")
                           .arg(port_)
                           .arg(folder);
        if (synchronised) {
            text += QStringLiteral("local stratum 8\n");
        }
        f.write(text.toLatin1());
        f.close();
        // -x: never set or slew this machine's clock; -d: stay in front, log to stderr.
        process_.start(chronyd,
                       {QStringLiteral("-x"), QStringLiteral("-d"), QStringLiteral("-f"), conf});
        if (!process_.waitForStarted(5000)) {
            why_ = "chronyd could not be started";
            return;
        }
        // Ready once it answers on its port (with a time, or as unsynchronised).
        SetTimeServiceForTest(port_, 300);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 8000 && process_.state() == QProcess::Running) {
            QString reason;
            if (QueryServerTime(QStringLiteral("127.0.0.1"), &reason) ||
                reason.contains(QStringLiteral("not synchronised"))) {
                return;
            }
            QThread::msleep(50);
        }
        why_ = "chronyd did not answer: " + process_.readAllStandardError().toStdString();
    }
    ~Chrony() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }
    Chrony(const Chrony&) = delete;
    Chrony& operator=(const Chrony&) = delete;

    uint16_t Port() const { return port_; }
    // Empty when the server runs; else why it does not.
    const std::string& Why() const { return why_; }

private:
    uint16_t port_;
    QProcess process_;
    std::string why_;
};

class NtpServerTest : public TimeServiceTest {
protected:
    QTemporaryDir folder_;
};

TEST_F(NtpServerTest, TheTimeReceivedIsTheServersWithItsMilliseconds) {
    Chrony server(folder_.path(), true);
    if (!server.Why().empty()) {
        GTEST_SKIP() << server.Why();
    }
    SetTimeServiceForTest(server.Port(), 2000);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(SetClockFromServer(QStringLiteral("127.0.0.1")));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const std::vector<QDateTime> set = ClockSettings();
    ASSERT_EQ(set.size(), 1U);
    // The server serves this machine's own clock: the time set lies between the moments
    // before and after the query (a whole-second time would be up to a second behind).
    EXPECT_GE(set[0].toMSecsSinceEpoch(), before.toMSecsSinceEpoch() - 50);
    EXPECT_LE(set[0].toMSecsSinceEpoch(), after.toMSecsSinceEpoch() + 50);
    EXPECT_EQ(set[0].timeSpec(), Qt::UTC);
}

TEST_F(NtpServerTest, AnUnsynchronisedServerAndAClosedPortFailAtOnceWithTheirReason) {
    Chrony server(folder_.path(), false);
    if (!server.Why().empty()) {
        GTEST_SKIP() << server.Why();
    }
    struct Case {
        const char* name;
        uint16_t port;
        const char* reason;
    };
    const Case cases[] = {
        {"unsynchronised server", server.Port(), "not synchronised"},
        {"closed port", FreeUdpPort(), "could not be reached"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetTimeServiceForTest(k.port, 5000);
        QElapsedTimer took;
        took.start();
        QString why;
        EXPECT_FALSE(QueryServerTime(QStringLiteral("127.0.0.1"), &why));
        EXPECT_LT(took.elapsed(), 2000);  // not the 5 second time-out
        EXPECT_TRUE(why.contains(QLatin1String(k.reason))) << why.toStdString();
    }
    EXPECT_FALSE(SetClockFromServer(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(ClockSettings().empty());
}

TEST_F(TimeServiceTest, ARateLimitingServerIsLeftAloneForAWhile) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::RateLimit);
    SetTimeServiceForTest(server.Port(), 2000);
    QString why;
    EXPECT_FALSE(QueryServerTime(QStringLiteral("127.0.0.1"), &why));
    EXPECT_TRUE(why.contains(QLatin1String("RATE"))) << why.toStdString();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(QueryServerTime(QStringLiteral("127.0.0.1"), &why));
    EXPECT_EQ(server.Requests(), 1);  // not asked again
    EXPECT_TRUE(why.contains(QLatin1String("less often"))) << why.toStdString();
}

}  // namespace
}  // namespace pw::test

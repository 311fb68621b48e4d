#include "platform/time_service.h"
#include "core/state_dialogs.h"
#include "platform/clock_setter.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace pw::test {
namespace {

constexpr qint64 kEpochOffset = 2208988800LL;

// A small time service on 127.0.0.1 that answers as a standard SNTP server would, or in one
// of the ways a client must reject. It stops by itself after a few seconds.
class SntpResponder {
public:
    enum class Answer { Good, Silent, WrongEcho, KissOfDeath, Unsynchronised, ClientMode };

    SntpResponder(QDateTime serverUtc, Answer answer)
        : time_(std::move(serverUtc)), answer_(answer) {
        std::promise<uint16_t> bound;
        auto port = bound.get_future();
        thread_ = std::thread([this, &bound] { Run(bound); });
        port_ = port.get();
    }
    ~SntpResponder() {
        stop_ = true;
        thread_.join();
    }
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    uint16_t Port() const { return port_; }
    int Requests() const { return requests_; }

private:
    void Run(std::promise<uint16_t>& bound) {
        QUdpSocket socket;
        const bool ok = socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        bound.set_value(ok ? socket.localPort() : 0);
        if (!ok) {
            return;
        }
        QElapsedTimer alive;
        alive.start();
        while (!stop_ && alive.elapsed() < 10000) {
            if (!socket.waitForReadyRead(50)) {
                continue;
            }
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram request = socket.receiveDatagram();
                ++requests_;
                if (answer_ != Answer::Silent && request.data().size() >= 48) {
                    socket.writeDatagram(request.makeReply(Reply(request.data())));
                }
            }
        }
    }

    QByteArray Reply(const QByteArray& request) const {
        QByteArray reply(48, '\0');
        auto* p = reinterpret_cast<uchar*>(reply.data());
        p[0] = 0x24;  // no leap warning, version 4, server
        p[1] = 2;     // stratum
        if (answer_ == Answer::KissOfDeath) {
            p[1] = 0;
        } else if (answer_ == Answer::Unsynchronised) {
            p[0] = 0xE4;
        } else if (answer_ == Answer::ClientMode) {
            p[0] = 0x23;
        }
        reply.replace(24, 8, request.mid(40, 8));
        if (answer_ == Answer::WrongEcho) {
            p[24] ^= 0xFF;
        }
        const qint64 ms = time_.toMSecsSinceEpoch();
        const auto seconds = static_cast<quint32>(ms / 1000 + kEpochOffset);
        const auto fraction = static_cast<quint32>(((ms % 1000) << 32) / 1000);
        qToBigEndian(seconds, p + 40);
        qToBigEndian(fraction, p + 44);
        return reply;
    }

    QDateTime time_;
    Answer answer_;
    std::thread thread_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
};

class TimeServiceTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // No test ever sets the machine's clock: every setting lands here.
        previous_ = SetClockSetter([this](const QDateTime& utc) {
            std::lock_guard lock(mutex_);
            set_.push_back(utc);
            return allowed_.load();
        });
        SetTimeServiceForTest(0, 400);
    }
    void TearDown() override {
        WaitForNetTime(5000);
        SetClockSetter(previous_);
        SetTimeServiceForTest(0, 0);
        PunchwellTest::TearDown();
    }

    std::vector<QDateTime> ClockSettings() {
        std::lock_guard lock(mutex_);
        return set_;
    }

    static QDateTime ServerTime() {
        return QDateTime(QDate(2026, 12, 14), QTime(14, 0, 0, 250), Qt::UTC);
    }

    ClockSetter previous_;
    std::mutex mutex_;
    std::vector<QDateTime> set_;
    std::atomic<bool> allowed_{true};
};

TEST_F(TimeServiceTest, HostNamesAreCheckedBeforeAnythingIsSent) {
    struct Case {
        QString name;
        bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("HOST"), true},
        {QStringLiteral("time-server.office.example"), true},
        {QStringLiteral("127.0.0.1"), true},
        {QString(), false},
        {QStringLiteral("HOST /set /yes"), false},
        {QStringLiteral("host;reboot"), false},
        {QStringLiteral("-host"), false},
        {QStringLiteral("host-"), false},
        {QStringLiteral("a..b"), false},
        {QString(64, QLatin1Char('a')), false},
        {QString(63, QLatin1Char('a')), true},
        {QStringLiteral("h\u00f6st"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidHostName(c.name), c.valid) << c.name.toStdString();
    }
    EXPECT_EQ(ServerHostName(QStringLiteral("\\\\HOST")), QStringLiteral("HOST"));
    EXPECT_EQ(ServerHostName(QStringLiteral("HOST")), QStringLiteral("HOST"));
    EXPECT_FALSE(IsValidHostName(ServerHostName(QStringLiteral("\\\\\\\\HOST"))));
}

TEST_F(TimeServiceTest, SyncSetsTheClockToTheServersUtcTime) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    ASSERT_NE(server.Port(), 0);
    SetTimeServiceForTest(server.Port(), 2000);
    for (const QString& name : {QStringLiteral("127.0.0.1"), QStringLiteral("\\\\127.0.0.1")}) {
        DialogCode = 1;
        SyncServerTime(name);
        EXPECT_EQ(DialogCode, 1) << name.toStdString();
    }
    const std::vector<QDateTime> settings = ClockSettings();
    ASSERT_EQ(settings.size(), 2U);
    for (const QDateTime& s : settings) {
        EXPECT_EQ(s, QDateTime(QDate(2026, 12, 14), QTime(14, 0, 0), Qt::UTC));
        EXPECT_EQ(s.timeSpec(), Qt::UTC);
    }
}

TEST_F(TimeServiceTest, TimeOfDayRecordCarriesTheServersDateAndTime) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    const TIME_OF_DAY_INFO tod = GetServerTOD(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tod.tod_elapsedt, ServerTime().toSecsSinceEpoch());
    EXPECT_EQ(tod.tod_hours, 14);
    EXPECT_EQ(tod.tod_mins, 0);
    EXPECT_EQ(tod.tod_secs, 0);
    EXPECT_EQ(tod.tod_hunds, 25);
    EXPECT_EQ(tod.tod_day, 14);
    EXPECT_EQ(tod.tod_month, 12);
    EXPECT_EQ(tod.tod_year, 2026);
    EXPECT_EQ(tod.tod_weekday, 1);  // Monday
    EXPECT_EQ(tod.tod_timezone, -1);
}

TEST_F(TimeServiceTest, ServerThatDoesNotAnswerUsablyLeavesTheClockAlone) {
    for (const auto answer :
         {SntpResponder::Answer::Silent, SntpResponder::Answer::WrongEcho,
          SntpResponder::Answer::KissOfDeath, SntpResponder::Answer::Unsynchronised,
          SntpResponder::Answer::ClientMode}) {
        SCOPED_TRACE(static_cast<int>(answer));
        SntpResponder server(ServerTime(), answer);
        SetTimeServiceForTest(server.Port(), 400);
        DialogCode = 1;
        SyncServerTime(QStringLiteral("127.0.0.1"));
        EXPECT_EQ(DialogCode, 0);
        EXPECT_TRUE(GetServerTOD(QStringLiteral("127.0.0.1")).IsZero());
        EXPECT_GE(server.Requests(), 1);
    }
    EXPECT_TRUE(ClockSettings().empty());
}

TEST_F(TimeServiceTest, InvalidServerNameIsRefusedWithoutAQuery) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 400);
    for (const QString& name : {QStringLiteral("127.0.0.1 /set"), QStringLiteral("&calc"),
                                QString(), QStringLiteral("\\\\")}) {
        DialogCode = 1;
        SyncServerTime(name);
        EXPECT_EQ(DialogCode, 0) << name.toStdString();
        EXPECT_FALSE(RunNetTime(name)) << name.toStdString();
    }
    EXPECT_TRUE(WaitForNetTime(5000));
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(ClockSettings().empty());
}

TEST_F(TimeServiceTest, RefusedClockSettingIsAFailure) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    allowed_ = false;
    DialogCode = 1;
    SyncServerTime(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(ClockSettings().size(), 1U);
}

TEST_F(TimeServiceTest, RunNetTimeSetsTheClockInTheBackground) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    DialogCode = 7;
    EXPECT_TRUE(RunNetTime(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(WaitForNetTime(5000));
    const std::vector<QDateTime> settings = ClockSettings();
    ASSERT_EQ(settings.size(), 1U);
    EXPECT_EQ(settings[0], ServerTime());
    EXPECT_EQ(DialogCode, 7);  // the outcome is not reported
}

TEST_F(TimeServiceTest, RunNetTimeAgainstAnUnreachableServerChangesNothing) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Silent);
    SetTimeServiceForTest(server.Port(), 300);
    EXPECT_TRUE(RunNetTime(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(WaitForNetTime(5000));
    EXPECT_TRUE(ClockSettings().empty());
}

}  // namespace
}  // namespace pw::test

#include "platform/time_service.h"

#include "platform/clock_setter.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QUdpSocket>
#include <QtEndian>

#include <atomic>

namespace pw {

namespace {

constexpr uint16_t kSntpPort = 123;
constexpr int kAnswerTimeoutMsecs = 3000;
constexpr int kPacketSize = 48;
// Seconds from 1900 (the time service's epoch) to 1970.
constexpr qint64 kEpochOffset = 2208988800LL;

std::atomic<uint16_t> g_port{kSntpPort};
std::atomic<int> g_timeout{kAnswerTimeoutMsecs};

QThreadPool& SyncPool() {
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

std::optional<QHostAddress> ResolveHost(const QString& host) {
    QHostAddress literal;
    if (literal.setAddress(host)) {
        return literal;
    }
    const QHostInfo info = QHostInfo::fromName(host);
    std::optional<QHostAddress> chosen;
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            return a;
        }
        if (!chosen) {
            chosen = a;
        }
    }
    return chosen;
}

bool SameHost(const QHostAddress& a, const QHostAddress& b) {
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

// Reads the server's transmit time from an answer to our request, or nothing when the answer
// is not one (wrong size, mode or request echo, a kiss-o'-death or an unsynchronised server).
std::optional<QDateTime> ReadAnswer(const QByteArray& answer, const QByteArray& request) {
    if (answer.size() < kPacketSize) {
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const uchar*>(answer.constData());
    const int leap = p[0] >> 6;
    const int mode = p[0] & 0x07;
    const int stratum = p[1];
    if (leap == 3 || (mode != 4 && mode != 5) || stratum < 1 || stratum > 15) {
        return std::nullopt;
    }
    // The server copies our transmit field into its originate field.
    if (answer.mid(24, 8) != request.mid(40, 8)) {
        return std::nullopt;
    }
    const quint32 seconds = qFromBigEndian<quint32>(p + 40);
    const quint32 fraction = qFromBigEndian<quint32>(p + 44);
    if (seconds == 0) {
        return std::nullopt;
    }
    // Times from 2036 on wrap the 32-bit seconds: a value without the top bit is the next era.
    qint64 unixSeconds = static_cast<qint64>(seconds) - kEpochOffset;
    if ((seconds & 0x80000000U) == 0) {
        unixSeconds += (1LL << 32);
    }
    const qint64 msecs = (static_cast<qint64>(fraction) * 1000) >> 32;
    return QDateTime::fromMSecsSinceEpoch(unixSeconds * 1000 + msecs, Qt::UTC);
}

}  // namespace

QString ServerHostName(const QString& server) {
    if (server.startsWith(QLatin1String("\\\\"))) {
        return server.mid(2);
    }
    return server;
}

bool IsValidHostName(const QString& host) {
    if (host.isEmpty() || host.size() > 253) {
        return false;
    }
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-'))) {
            return false;
        }
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                            (u >= u'0' && u <= u'9') || u == u'-';
            if (!ok) {
                return false;
            }
        }
    }
    return true;
}

std::optional<QDateTime> QueryServerTime(const QString& server) {
    const QString host = ServerHostName(server);
    if (!IsValidHostName(host)) {
        return std::nullopt;
    }
    const std::optional<QHostAddress> address = ResolveHost(host);
    if (!address) {
        return std::nullopt;
    }
    const uint16_t port = g_port.load();
    QByteArray request(kPacketSize, '\0');
    request[0] = 0x23;  // no leap warning, version 4, mode 3 (client)
    // A random transmit field: the server echoes it, which tells its answer from stray ones.
    const quint64 nonce = QRandomGenerator::system()->generate64() | 1U;
    qToBigEndian(nonce, reinterpret_cast<uchar*>(request.data()) + 40);

    QUdpSocket socket;
    if (socket.writeDatagram(request, *address, port) != kPacketSize) {
        return std::nullopt;
    }
    QDeadlineTimer deadline(g_timeout.load());
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams()) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left))) {
                break;
            }
        }
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (!SameHost(datagram.senderAddress(), *address) ||
                datagram.senderPort() != static_cast<int>(port)) {
                continue;
            }
            if (std::optional<QDateTime> time = ReadAnswer(datagram.data(), request)) {
                return time;
            }
        }
    }
    return std::nullopt;
}

TIME_OF_DAY_INFO GetServerTOD(const QString& server) {
    TIME_OF_DAY_INFO tod;
    const std::optional<QDateTime> utc = QueryServerTime(server);
    if (!utc || !utc->isValid()) {
        return tod;
    }
    const QDate date = utc->date();
    const QTime time = utc->time();
    tod.tod_elapsedt = static_cast<int32_t>(static_cast<uint32_t>(utc->toSecsSinceEpoch()));
    tod.tod_msecs = time.msec();
    tod.tod_hours = time.hour();
    tod.tod_mins = time.minute();
    tod.tod_secs = time.second();
    tod.tod_hunds = time.msec() / 10;
    tod.tod_timezone = -1;
    tod.tod_tinterval = 0;
    tod.tod_day = date.day();
    tod.tod_month = date.month();
    tod.tod_year = date.year();
    tod.tod_weekday = date.dayOfWeek() % 7;
    return tod;
}

bool SetClockFromServer(const QString& server) {
    const TIME_OF_DAY_INFO tod = GetServerTOD(server);
    if (tod.IsZero()) {
        return false;
    }
    // The server's UTC fields are the time; its time zone is not applied a second time.
    const QDateTime utc(QDate(tod.tod_year, tod.tod_month, tod.tod_day),
                        QTime(tod.tod_hours, tod.tod_mins, tod.tod_secs), Qt::UTC);
    return utc.isValid() && SetComputerClock(utc);
}

bool RunNetTime(const QString& server) {
    const QString host = ServerHostName(server.trimmed());
    if (!IsValidHostName(host)) {
        return false;
    }
    QThreadPool& pool = SyncPool();
    if (pool.activeThreadCount() > 0) {
        return true;  // the last one is still asking; its answer will do
    }
    const ClockSetter setter = CurrentClockSetter();
    pool.start([host, setter] {
        if (const std::optional<QDateTime> utc = QueryServerTime(host)) {
            setter(*utc);
        }
    });
    return true;
}

bool WaitForNetTime(int msecs) {
    return SyncPool().waitForDone(msecs);
}

void SetTimeServiceForTest(uint16_t port, int timeoutMsecs) {
    g_port = port == 0 ? kSntpPort : port;
    g_timeout = timeoutMsecs == 0 ? kAnswerTimeoutMsecs : timeoutMsecs;
}

}  // namespace pw

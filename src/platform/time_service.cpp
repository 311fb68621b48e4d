#include "platform/time_service.h"

#include "platform/clock_setter.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtEndian>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace pw {

namespace {

constexpr uint16_t kSntpPort = 123;
constexpr int kAnswerTimeoutMsecs = 3000;
constexpr int kPacketSize = 48;
// Seconds from 1900 (the time service's epoch) to 1970.
constexpr qint64 kEpochOffset = 2208988800LL;

// Where a test's own time server listens, below the shared state; not program state.
std::atomic<uint16_t> g_port{kSntpPort};
std::atomic<int> g_timeout{kAnswerTimeoutMsecs};

QThreadPool& SyncPool() {
    // The process's one worker for the time server, not program state.
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

// A server's address, ready for a socket.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// The first IPv4 address of a lookup's answers, else its first address.
std::optional<SocketAddress> ChooseAddress(const addrinfo* list) {
    std::optional<SocketAddress> chosen;
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
        if ((a->ai_family != AF_INET && a->ai_family != AF_INET6) ||
            a->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        SocketAddress address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        if (a->ai_family == AF_INET) {
            return address;
        }
        if (!chosen) {
            chosen = address;
        }
    }
    return chosen;
}

std::optional<SocketAddress> ResolveHost(const QString& host, int timeoutMsecs, QString* why) {
    const QByteArray name = host.toUtf8();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // An address written out needs no lookup.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* list = nullptr;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &list) == 0) {
        std::optional<SocketAddress> address = ChooseAddress(list);
        ::freeaddrinfo(list);
        if (address) {
            return address;
        }
    }
    // The lookup is bounded like the query: a resolver that does not answer must not hold
    // the synchronisation (or the start-up that waits for it) for long. It runs on a thread
    // of its own, whose late answer nobody waits for.
    struct Lookup {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        std::optional<SocketAddress> address;
    };
    auto lookup = std::make_shared<Lookup>();
    hints.ai_flags = 0;
    std::thread([lookup, name, hints] {
        addrinfo* found = nullptr;
        std::optional<SocketAddress> address;
        if (::getaddrinfo(name.constData(), nullptr, &hints, &found) == 0) {
            address = ChooseAddress(found);
            ::freeaddrinfo(found);
        }
        const std::lock_guard<std::mutex> lock(lookup->mutex);
        lookup->address = address;
        lookup->done = true;
        lookup->answered.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(lookup->mutex);
    if (!lookup->answered.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMsecs, 0)),
                                   [&lookup] { return lookup->done; })) {
        *why = QStringLiteral("the name %1 could not be looked up in time").arg(host);
        return std::nullopt;
    }
    if (!lookup->address) {
        *why = QStringLiteral("the name %1 is not known").arg(host);
    }
    return lookup->address;
}

// What one datagram from the server says: its time, or why it is not one.
struct Reading {
    std::optional<QDateTime> time;
    QString refusal;           // the server answered, but not with a time we may use
    bool rateLimited = false;  // the server asked us to ask less often
};

// Reads the server's transmit time from an answer to our request. A datagram that is not an
// answer to it (wrong size, mode or request echo) is ignored (nothing in the reading); a
// kiss-o'-death or an unsynchronised server is a refusal with its reason.
Reading ReadAnswer(const QByteArray& answer, const QByteArray& request) {
    Reading r;
    if (answer.size() < kPacketSize) {
        return r;
    }
    const auto* p = reinterpret_cast<const uchar*>(answer.constData());
    const int leap = p[0] >> 6;
    const int mode = p[0] & 0x07;
    const int stratum = p[1];
    // The server copies our transmit field into its originate field.
    if ((mode != 4 && mode != 5) || answer.mid(24, 8) != request.mid(40, 8)) {
        return r;
    }
    if (leap == 3 || stratum > 15) {
        r.refusal = QStringLiteral("the time server's own clock is not synchronised");
        return r;
    }
    if (stratum == 0) {
        // A kiss-o'-death: its four-letter code says why.
        QByteArray code = answer.mid(12, 4);
        code.replace('\0', "");
        r.refusal = QStringLiteral("the time server refused the request (%1)")
                        .arg(QString::fromLatin1(code).trimmed());
        r.rateLimited = code == "RATE";
        return r;
    }
    const quint32 seconds = qFromBigEndian<quint32>(p + 40);
    const quint32 fraction = qFromBigEndian<quint32>(p + 44);
    if (seconds == 0) {
        r.refusal = QStringLiteral("the time server sent no time");
        return r;
    }
    // Times from 2036 on wrap the 32-bit seconds: a value without the top bit is the next era.
    qint64 unixSeconds = static_cast<qint64>(seconds) - kEpochOffset;
    if ((seconds & 0x80000000U) == 0) {
        unixSeconds += (1LL << 32);
    }
    const qint64 msecs = (static_cast<qint64>(fraction) * 1000) >> 32;
    r.time = QDateTime::fromMSecsSinceEpoch(unixSeconds * 1000 + msecs, Qt::UTC);
    return r;
}

// A server that asked us to slow down is not asked again before this time.
// The server's word, shared by the worker threads of this process; not program state.
std::mutex g_backoffMutex;
QDateTime g_notBefore;
constexpr qint64 kRateBackoffSecs = 900;

// A UDP socket connected to one server: it receives only that server's datagrams, and a
// port nobody listens on shows as a refused connection at the next receive.
class ConnectedUdp {
public:
    ConnectedUdp(SocketAddress address, uint16_t port) {
        sockaddr_storage& storage = address.storage;
        const socklen_t length = address.length;
        if (storage.ss_family == AF_INET) {
            reinterpret_cast<sockaddr_in*>(&storage)->sin_port = htons(port);
        } else {
            reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port = htons(port);
        }
        fd_ = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
            error_ = errno;
        }
    }
    ~ConnectedUdp() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ConnectedUdp(const ConnectedUdp&) = delete;
    ConnectedUdp& operator=(const ConnectedUdp&) = delete;

    bool Ok() const { return fd_ >= 0 && error_ == 0; }
    QString Error() const { return QString::fromLocal8Bit(std::strerror(error_)); }

    bool Send(const QByteArray& bytes) {
        const ssize_t n = ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), 0);
        if (n != bytes.size()) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        return true;
    }

    // Waits up to `msecs` for a datagram: 1 with it in `out`, 0 when the time ran out, -1 on
    // an error (Error says which).
    int Receive(QByteArray& out, int msecs) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, std::max(msecs, 0));
        if (ready < 0) {
            if (errno == EINTR) {
                return 0;
            }
            error_ = errno;
            return -1;
        }
        if (ready == 0) {
            return 0;
        }
        char buffer[512];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                out.clear();
                return 1;  // nothing after all: an empty datagram is ignored
            }
            error_ = errno;
            return -1;
        }
        out = QByteArray(buffer, static_cast<qsizetype>(n));
        return 1;
    }

private:
    int fd_ = -1;
    int error_ = 0;
};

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

std::optional<QDateTime> QueryServerTime(const QString& server, QString* why) {
    QString reason;
    std::optional<QDateTime> time = [&]() -> std::optional<QDateTime> {
        const QString host = ServerHostName(server);
        if (!IsValidHostName(host)) {
            reason = QStringLiteral("%1 is not a valid server name").arg(host);
            return std::nullopt;
        }
        {
            const std::lock_guard<std::mutex> lock(g_backoffMutex);
            if (g_notBefore.isValid() && QDateTime::currentDateTimeUtc() < g_notBefore) {
                reason = QStringLiteral("the time server asked to be asked less often");
                return std::nullopt;
            }
        }
        QDeadlineTimer deadline(g_timeout.load());
        const std::optional<SocketAddress> address =
            ResolveHost(host, static_cast<int>(deadline.remainingTime()), &reason);
        if (!address) {
            return std::nullopt;
        }
        const uint16_t port = g_port.load();
        QByteArray request(kPacketSize, '\0');
        request[0] = 0x23;  // no leap warning, version 4, mode 3 (client)
        // A random transmit field: the server echoes it, which tells its answer from stray ones.
        const quint64 nonce = QRandomGenerator::system()->generate64() | 1U;
        qToBigEndian(nonce, reinterpret_cast<uchar*>(request.data()) + 40);

        // A connected socket only takes the server's datagrams, and hears at once (from the
        // system's port-unreachable notice) that nothing listens there.
        // A connected socket only takes the server's datagrams, and hears at once (from the
        // system's port-unreachable notice) that nothing listens there.
        ConnectedUdp socket(*address, port);
        if (!socket.Ok() || !socket.Send(request)) {
            reason =
                QStringLiteral("the time server could not be reached (%1)").arg(socket.Error());
            return std::nullopt;
        }
        while (!deadline.hasExpired()) {
            QByteArray datagram;
            const int got = socket.Receive(datagram, static_cast<int>(deadline.remainingTime()));
            if (got < 0) {
                reason =
                    QStringLiteral("the time server could not be reached (%1)").arg(socket.Error());
                return std::nullopt;
            }
            if (got == 0) {
                break;  // the time is up
            }
            const Reading r = ReadAnswer(datagram, request);
            if (r.time) {
                return r.time;
            }
            if (!r.refusal.isEmpty()) {
                if (r.rateLimited) {
                    const std::lock_guard<std::mutex> lock(g_backoffMutex);
                    g_notBefore = QDateTime::currentDateTimeUtc().addSecs(kRateBackoffSecs);
                }
                reason = r.refusal;
                return std::nullopt;
            }
        }
        reason = QStringLiteral("the time server did not answer in time");
        return std::nullopt;
    }();
    if (why) {
        *why = reason;
    }
    return time;
}

bool SetClockFromServer(const QString& server) {
    // The time as received, with its milliseconds: the record form would drop them and set
    // the clock up to a second behind.
    const std::optional<QDateTime> utc = QueryServerTime(server);
    return utc && utc->isValid() && SetComputerClock(*utc);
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
    const std::lock_guard<std::mutex> lock(g_backoffMutex);
    g_notBefore = QDateTime();
}

}  // namespace pw

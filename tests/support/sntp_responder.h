// A time service on this computer for the tests of clock synchronisation, and a fixture that
// catches every setting of the machine's clock.
#pragma once

#include "platform/clock_setter.h"
#include "platform/time_service.h"
#include "support/fixture.h"

#include <QDateTime>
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

// Seconds from the start of 1900, where SNTP counts from, to the start of 1970, where Unix time
// does: 70 years with 17 leap days are 25567 days of 86400 seconds.
inline constexpr qint64 kEpochOffset = 2208988800LL;

// A small time service on 127.0.0.1 that answers as a standard SNTP server would, or in one
// of the ways a client must reject. It stops by itself after a few seconds.
class SntpResponder {
public:
    enum class Answer {
        Good,
        Silent,
        WrongEcho,
        KissOfDeath,
        Unsynchronised,
        ClientMode,
        RateLimit
    };

    SntpResponder(QDateTime serverUtc, Answer answer)
        : time_(std::move(serverUtc)), answer_(answer) {
        std::promise<uint16_t> bound;
        auto port = bound.get_future();
        // The thread borrows the local promise, so the constructor must wait for the port below
        // before it returns; a failed bind arrives as port 0.
        thread_ = std::thread([this, &bound] { Run(bound); });
        port_ = port.get();
    }
    ~SntpResponder() {
        // The loop looks at this flag at least every 50 ms while idle, so the join is short; it
        // must finish before the members the thread uses go away.
        stop_ = true;
        thread_.join();
    }
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    uint16_t Port() const { return port_; }
    int Requests() const { return requests_; }

private:
    void Run(std::promise<uint16_t>& bound) {
        // Made inside the thread that uses it, as Qt sockets require; without an event loop there,
        // the blocking wait below drives it.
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
                // Counted before the checks, so a request left unanswered, by Silent or for being
                // too short, still shows in Requests().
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
        } else if (answer_ == Answer::RateLimit) {
            p[1] = 0;
            // Four bytes replace four, so the reply stays 48 bytes long and the later offsets
            // hold.
            reply.replace(12, 4, "RATE");
        } else if (answer_ == Answer::Unsynchronised) {
            // Leap bits 11, the clock not synchronised, with version 4 and server mode kept.
            p[0] = 0xE4;
        } else if (answer_ == Answer::ClientMode) {
            p[0] = 0x23;
        }
        // The client's transmit time goes back as the originate time, by which it matches a reply
        // to its request.
        reply.replace(24, 8, request.mid(40, 8));
        if (answer_ == Answer::WrongEcho) {
            p[24] ^= 0xFF;
        }
        const qint64 ms = time_.toMSecsSinceEpoch();
        const auto seconds = static_cast<quint32>(ms / 1000 + kEpochOffset);
        // Milliseconds as a 32-bit binary fraction of a second: 250 ms gives 0x40000000, a quarter
        // of the range.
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
            // The lock lets a setting made on another thread land while a test reads the list.
            std::lock_guard lock(mutex_);
            set_.push_back(utc);
            return allowed_.load();
        });
        SetTimeServiceForTest(0, 400);
    }
    void TearDown() override {
        // Waited for before the previous setter returns, so that a synchronisation finishing
        // meanwhile still lands in the list.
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

}  // namespace pw::test

// Watches a FIFO planted in the program folder while the window's thread does something that
// must not wait on it. Should the FIFO still be unopened by a reader after a few seconds (the
// action is then stuck in an open for writing), the watch opens it for reading itself and drains
// whatever comes until it is stopped, so that the action goes on and the test can say it waited:
//
//     FifoWatch watch(Data("EmployeeInfo.pdf"));
//     window.Print();
//     EXPECT_FALSE(watch.Stop()) << "waited on the FIFO";
#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace pw::test {

class FifoWatch {
public:
    explicit FifoWatch(const QString& fifo, std::chrono::seconds patience = std::chrono::seconds(8))
        : path_(QFile::encodeName(fifo)), thread_([this, patience] { Watch(patience); }) {}
    ~FifoWatch() { Stop(); }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    // Ends the watch; true when the action had to be let go (it waited on the FIFO).
    bool Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return released_;
    }

private:
    void Watch(std::chrono::seconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (stop_) {
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        released_ = true;
        char buffer[65536];
        while (!stop_) {
            if (::read(fd, buffer, sizeof buffer) <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ::close(fd);
    }

    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace pw::test

// Another computer that rewrites one employee record over and over, for the test that loads
// the employee table beside it. It alternates two whole versions of the record (every byte of
// the first made of 'A', of the second of 'B', the employee active) through the program's own
// single-slot writer, until standard input closes, then prints how many writes went through.
//
//   record_writer DATA_FOLDER SLOT
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "store/employee_store.h"

#include <QCoreApplication>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace {

pw::EmployeeRecord Version(char letter) {
    pw::EmployeeRecord e{};
    pw::DecodeRecord(QByteArray(pw::EmployeeRecord::kRecordSize, letter), e);
    e.Active = -1;
    return e;
}

bool InputClosed() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0) {
        return false;
    }
    char c = 0;
    return ::read(STDIN_FILENO, &c, 1) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: record_writer DATA_FOLDER SLOT\n");
        return 2;
    }
    pw::ResetSharedState();
    pw::DataPath = QString::fromLocal8Bit(argv[1]);
    const int slot = QString::fromLocal8Bit(argv[2]).toInt();
    const pw::EmployeeRecord versions[] = {Version('A'), Version('B')};
    std::printf("started\n");
    std::fflush(stdout);
    long writes = 0;
    long failures = 0;
    for (long k = 0; !InputClosed(); ++k) {
        const pw::IoStatus s = pw::UpdateEmployeeSlot(slot, [&](pw::EmployeeRecord& e) {
            e = versions[k % 2];
            return true;
        });
        ++(s ? writes : failures);
        QThread::msleep(1);  // a busy computer, not one that never lets go of the file
    }
    std::printf("%ld %ld\n", writes, failures);
    return 0;
}

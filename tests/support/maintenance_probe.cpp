// A restore or a transport in run by a separate process, as the program runs it, for the tests
// that kill it part-way: it loads the employee table as a start of the program does, prints
// "ready", waits for a line on standard input, runs the operation and prints "done".
//
//   maintenance_probe DATA_FOLDER employees SHOWN_NAME   restore the employee file from a
//                                                        daily copy
//   maintenance_probe DATA_FOLDER restore DEVICE SET     restore all data of a backup set
//   maintenance_probe DATA_FOLDER transport DEVICE SET   transport the set in
#include "core/date_text.h"
#include "core/shared_state.h"
#include "maintenance/backup.h"
#include "maintenance/transport.h"
#include "management/employee_restore.h"
#include "store/employee_store.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: maintenance_probe DATA_FOLDER OPERATION ARGUMENTS\n");
        return 2;
    }
    pw::ResetSharedState();
    pw::DataPath = QString::fromLocal8Bit(argv[1]);
    pw::NL = "\n";
    pw::NL2 = "\n\n";
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateSeparator(QStringLiteral("/"));
    pw::SetDateFormats();
    int16_t mode = pw::kLoadAll;
    pw::ReadEmployees(mode);
    const QString operation = QString::fromLocal8Bit(argv[2]);
    const QString first = QString::fromLocal8Bit(argv[3]);
    const QString second = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();

    std::printf("ready\n");
    std::fflush(stdout);
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
    if (operation == QLatin1String("employees")) {
        (void)pw::RestoreEmployeeFile(first);
    } else if (operation == QLatin1String("restore")) {
        (void)pw::RestoreSet(first, second, pw::DataChoice::All,
                             QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    } else if (operation == QLatin1String("transport")) {
        (void)pw::TransportIn(pw::PlanTransportIn(first, second));
    } else {
        std::fprintf(stderr, "unknown operation\n");
        return 2;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

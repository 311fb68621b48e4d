// Prepares a program folder for measuring the real program's start: 200 employees, each with
// 52 weekly one-page cards, the last of them holding today, and a host configuration whose
// management functions are on, so that the program starts straight to its main window.
//
//   start_folder <program-folder>
#include "employee_table.h"
#include "week_card.h"

#include "cards/card_file.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "security/config_files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_folder <program-folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    pw::ResetSharedState();
    pw::DataPath = folder + QLatin1Char('/');
    // The card names carry their dates in the program's formats, as the start-up sets them.
    pw::ProbeDateOrder();
    pw::ConfigRecord config;
    config.MgmtAllowed = -1;
    if (!bench::WriteEmployeeTable() || !pw::SaveHostConfig(config)) {
        std::fprintf(stderr, "cannot write the employee files\n");
        return 1;
    }
    constexpr int kWeeks = 52;
    const QDate monday = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
    const QDate firstWeek = monday.addDays(-7 * (kWeeks - 1));
    for (int n = 1; n <= pw::kMaxEmployees; ++n) {
        const pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(n)];
        const QString cards = pw::CardFolderPath(e).value();
        if (!QDir().mkpath(cards)) {
            std::fprintf(stderr, "cannot make the card folders\n");
            return 1;
        }
        for (int w = 0; w < kWeeks; ++w) {
            const QDate from = firstWeek.addDays(7 * w);
            QFile file(cards + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6)));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bench::WeekCardBytes(e, from)) <= 0) {
                std::fprintf(stderr, "cannot write the cards\n");
                return 1;
            }
        }
    }
    return 0;
}

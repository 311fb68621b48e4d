// Any bytes as the record of a backup set ("PwlSetContents.txt"): the restore of all data from
// that set, which reads the record and acts on it. The set holds an employee file, a past-employee
// file and a card of a week the program folder has no card of; the program folder holds its own
// employee files, a card of the same week with other punches, and a card that a record may name
// as added by the restore the set was made before (and so take away again).
#include "core/data_names.h"
#include "maintenance/backup.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    static const QByteArray employees = fuzz::Seed("employee_file/PwlEmployeeV6.dat");
    static const QByteArray past = fuzz::Seed("inactive_file/IAEmployee.Dat");
    static const QByteArray card = fuzz::Seed("card_file/two_projects_week.Crd");
    static const QByteArray other = fuzz::Seed("card_file/three_pages.Crd");
    fuzz::StartInput();
    const QString week = QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd");
    const QString set = QStringLiteral("device/Pwl Backup/12-14-26  09.00.00 AM before restore/");
    fuzz::PutFile(set + QLatin1String(kSetRecordFile), fuzz::Bytes(data, size));
    fuzz::PutFile(set + QLatin1String(kEmployeeFile), employees);
    fuzz::PutFile(set + QLatin1String(kInactiveFile), QByteArray());
    fuzz::PutFile(set + QStringLiteral("AdaBLovelace1001/") + week, card);
    fuzz::PutFile(QLatin1String(kEmployeeFile), QByteArray(employees.size(), '\0'));
    fuzz::PutFile(QLatin1String(kInactiveFile), past);
    fuzz::PutFile(QStringLiteral("PwlCards/AdaBLovelace1001/") + week, other);
    fuzz::PutFile(QStringLiteral("PwlCards/BobBuilder2002/") + week, card);
    (void)AnalyseSet(fuzz::Data(QStringLiteral("device")),
                     QStringLiteral("12-14-26  09.00.00 AM before restore"));
    (void)RestoreSet(fuzz::Data(QStringLiteral("device")),
                     QStringLiteral("12-14-26  09.00.00 AM before restore"), DataChoice::All,
                     fuzz::FuzzNow());
    return 0;
}

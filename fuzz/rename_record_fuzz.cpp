// Any bytes as the record of a rename under way ("AnnLee7.rnm", the record of a rename into Ann
// Lee 7's card folder): the record's reading, and then a save of Ann unchanged, which reads the
// record again and finishes what it names as far as its checks allow. Ann has a card in her
// folder; the folder "AnnieLee7" (no employee's) holds a card, a note and an archived card;
// Bob Jones 456 has a card, a note, an archived card and a message, all of them for the record
// to name.
#include "core/data_names.h"
#include "core/state_employees.h"
#include "employees/employee_rename.h"
#include "employees/rename_record.h"
#include "store/employee_store.h"
#include "support/fuzz_input.h"

namespace {

pw::EmployeeRecord Employee(const char* first, const char* last, const char* number) {
    pw::EmployeeRecord e{};
    e.Active = -1;
    e.FirstName = first;
    e.LastName = last;
    e.EmployeeNumber = number;
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    static const QByteArray card = fuzz::Seed("card_file/two_projects_week.Crd");
    fuzz::StartInput();
    const EmployeeRecord ann = Employee("Ann", "Lee", "7");
    const EmployeeRecord bob = Employee("Bob", "Jones", "456");
    if (!WriteEmployeeSlot(1, ann) || !WriteEmployeeSlot(2, bob)) {
        return 0;
    }
    Emp[1] = ann;
    Emp[2] = bob;
    const QString week = QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd");
    for (const char* folder : {"PwlCards/AnnLee7/", "PwlCards/AnnieLee7/", "PwlCards/BobJones456/",
                               "Card Archive/AnnieLee7/", "Card Archive/BobJones456/"}) {
        fuzz::PutFile(QLatin1String(folder) + week, card);
    }
    fuzz::PutFile(QStringLiteral("PwlCards/AnnieLee7/notes.txt"), "Annie's");
    fuzz::PutFile(QStringLiteral("PwlCards/BobJones456/notes.txt"), "Bob's");
    fuzz::PutFile(QStringLiteral("Messages/Jones , Bob/12-14-26083000 am0 New.txt"), "for Bob");
    const QByteArray bytes = fuzz::Bytes(data, size);
    (void)DecodeRenameRecord(bytes);
    fuzz::PutFile(QStringLiteral("AnnLee7") + QLatin1String(kRenameRecordExtension), bytes);
    QString why;
    (void)SaveWithRename(
        ann, ann, [] { return true; }, &why);
    return 0;
}

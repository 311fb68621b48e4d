// Any bytes as the employee record of a transport set ("Employee Name.EMP" beside a card): the
// plan of transport in (the record read and matched against the current employees), the names
// it would add, and the transport in itself, which adds the employee and copies the card into
// the employee's own card folder.
#include "core/state_employees.h"
#include "maintenance/transport.h"
#include "store/employee_store.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    EmployeeRecord ann{};
    ann.Active = -1;
    ann.FirstName = "Ann";
    ann.LastName = "Lee";
    ann.EmployeeNumber = "7";
    if (!WriteEmployeeSlot(1, ann)) {
        return 0;
    }
    Emp[1] = ann;
    const QString set = QStringLiteral("device/Pwl Transport/Week 12 TSP/Incoming1/");
    fuzz::PutFile(set + QLatin1String(kTransportEmployeeFile), fuzz::Bytes(data, size));
    fuzz::PutFile(set + QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd"), QByteArray(1024, ' '));
    const TransportPlan plan =
        PlanTransportIn(fuzz::Data(QStringLiteral("device")), QStringLiteral("Week 12 TSP"));
    (void)plan.ToAdd();
    int added = 0;
    (void)TransportIn(plan, &added);
    return 0;
}

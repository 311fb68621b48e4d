// Any bytes as the slot index ERecs.dat beside a sound employee file of four employees: the
// heartbeat's indexed reload and the employee window's load, which go by the index.
#include "core/record_codec.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "support/fuzz_input.h"

namespace {

QByteArray EmployeeFileOfFour() {
    using namespace pw;
    QByteArray bytes;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        EmployeeRecord e{};
        if (n == 1 || n == 2 || n == 7 || n == kMaxEmployees) {
            e.Active = -1;
            e.LastName = QStringLiteral("Slot%1").arg(n);
            e.FirstName = "Sam";
            e.EmployeeNumber = QString::number(1000 + n);
        }
        bytes += EncodeRecord(StoredEmployee(e));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    static const QByteArray employees = EmployeeFileOfFour();
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kEmployeeFile), employees);
    fuzz::PutFile(QLatin1String(kSlotIndexFile), fuzz::Bytes(data, size));
    int16_t mode = kLoadIndexed;
    ReadEmployees(mode);
    NewLoadEmployees();
    return 0;
}

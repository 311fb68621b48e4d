// Any bytes as the in-active employee file: the read of its records and the past list.
#include "store/inactive_employees.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kInactiveFile), fuzz::Bytes(data, size));
    IoStatus status;
    if (const auto records = ReadInactiveRecords(status)) {
        for (const EmployeeRecord& e : *records) {
            (void)IsFreeInactiveRecord(e);
            (void)PastListText(e);
        }
    }
    (void)LoadInactive(0);
    return 0;
}

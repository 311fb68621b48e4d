// Any bytes as the employee file: the start-up's full load (which writes the slot index and
// fills the main window's lists), the heartbeat's indexed reload, the employee window's load,
// single-slot reads and the card folder names the rack looks for.
#include "cards/card_file.h"
#include "core/state_employees.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kEmployeeFile), fuzz::Bytes(data, size));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    mode = kLoadIndexed;
    ReadEmployees(mode);
    NewLoadEmployees();
    for (int slot : {1, 2, kMaxEmployees}) {
        (void)ReadEmployeeSlot(slot);
    }
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (Emp[n].Active == -1) {
            (void)CardFolderPath(Emp[n]);
            (void)WindowListText(Emp[n]);
        }
    }
    return 0;
}

// Any bytes as the service code setting PwlService.dat: its load, the code of the day it
// gives, and the start-up's making of a secret when the file holds none.
#include "security/service_code.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kServiceCodeFile), fuzz::Bytes(data, size));
    (void)ServiceCodeFor(LoadServiceCodeSetting(), fuzz::FuzzNow().date());
    (void)PrepareServiceCodeSecret();
    return 0;
}

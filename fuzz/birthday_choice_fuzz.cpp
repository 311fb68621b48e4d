// Any bytes as the birthday list choice ABD.TXT.
#include "program/menu_switches.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kBirthdayFile), fuzz::Bytes(data, size));
    (void)ReadBirthdayChoice();
    return 0;
}

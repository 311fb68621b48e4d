// Any bytes as this computer's personalized rack list PwlPersonalized.
#include "core/state_paths.h"
#include "program/startup.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QStringLiteral("8LWP/stationPwlPersonalized"), fuzz::Bytes(data, size));
    (void)ReadPersonalizedList();
    return 0;
}

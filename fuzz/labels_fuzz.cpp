// Any bytes as the leave category names labels.dat.
#include "store/small_files.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kLabelsFile), fuzz::Bytes(data, size));
    (void)LoadLabels();
    return 0;
}

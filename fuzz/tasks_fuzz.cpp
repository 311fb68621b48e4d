// Any bytes as the project list Tasks.rsc: its load, then its save (which writes the list
// that was read).
#include "store/small_files.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kTasksFile), fuzz::Bytes(data, size));
    if (LoadSaveTasks(1)) {
        (void)LoadSaveTasks(0);
    }
    return 0;
}

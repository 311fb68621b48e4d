// Any bytes as the shared settings files NEPAFile.rsc, NTSFile.rsc and DFile.rsc: the
// workstation's start, which takes over the codes the host switched off, then the host's
// heartbeat, which rewrites the three files and keeps what lies past their record.
#include "program/startup.h"
#include "program/station_files.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const char* name : {kSyncCodeFile, kPrintCodesFile, kWriterDateFile}) {
        fuzz::PutFile(QLatin1String(name), bytes);
    }
    (void)ReadStationStart();
    (void)DateFile();
    return 0;
}

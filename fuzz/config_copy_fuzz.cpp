// Any bytes as the configuration record: as each of the host's three copies and as this
// workstation's own record, read by the start-up of a host and of a workstation, by the
// reload after the first-run settings and by the list of workstations.
#include "core/state_paths.h"
#include "platform/computer.h"
#include "program/startup.h"
#include "security/config_files.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const char* name : kHostConfigFiles) {
        fuzz::PutFile(QLatin1String(name), bytes);
    }
    fuzz::PutFile(QStringLiteral("8LWP/") + SafeComputerName(ThisComputerName()) +
                      QLatin1String(kStationConfigSuffix),
                  bytes);
    for (const bool workstation : {false, true}) {
        (void)LoadStartupConfig(workstation);
        (void)ReloadConfig(workstation);
        (void)HostFolderFrom(Config);
    }
    (void)ListStations();
    return 0;
}

/*
 * Resets the replaceable parts of the platform layers one after another: an empty value or an
 * empty optional takes a replacement away, and the time service gets two zeros. It keeps no state,
 * so it can run before and after a test.
 */
#include "support/platform_fakes.h"

#include "platform/clock_setter.h"
#include "platform/computer.h"
#include "platform/documents.h"
#include "platform/folder_names.h"
#include "platform/modal.h"
#include "platform/printers.h"
#include "platform/sounds.h"
#include "platform/time_service.h"
#include "platform/tray_kiosk.h"

#include <optional>

namespace pw::test {

void ResetPlatformFakes() {
    ClearFolderFaultsForTest();
    SetModalHandler({});
    SetSoundOutput({});
    SetBeepOutput({});
    SetDocumentOpener({});
    SetProgramDocumentFolderForTest(std::nullopt);
    SetClockSetter({});
    SetScreenSaverServiceForTest({});
    SetTrayAvailableForTest(std::nullopt);
    SetInstalledPrintersForTest(std::nullopt);
    ResetCurrentPrinterForTest();
    SetTimeServiceForTest(0, 0);
    SetSystemFoldersForTest(std::nullopt);
}

}  // namespace pw::test

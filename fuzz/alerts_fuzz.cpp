// Any bytes as the employee alerts AlertMessages.txt: the count the main window shows and
// the sending of one more alert, which reads the file again and writes it whole.
#include "dialogs/alert_store.h"
#include "support/fuzz_input.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QFileInfo(AlertFilePath()).fileName(), fuzz::Bytes(data, size));
    AlertTable table{};
    if (ReadAlertTable(table)) {
        (void)AlertCounterCaption(CountAlerts(table));
    }
    (void)SendAlert(QStringLiteral("Ada Lovelace"), QStringLiteral("The printer is out of paper"));
    return 0;
}

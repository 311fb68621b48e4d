/*
 * Fills the shared DefaultPrinter on first need; while it stays empty, each call asks again.
 */
#include "core/default_printer.h"

#include "core/state_dialogs.h"
#include "platform/printers.h"

namespace pw {

const QString& ProgramDefaultPrinter() {
    if (DefaultPrinter.isEmpty()) {
        DefaultPrinter = SystemDefaultPrinterName();
    }
    return DefaultPrinter;
}

}  // namespace pw

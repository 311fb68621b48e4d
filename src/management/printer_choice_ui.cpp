/*
 * Fills the two printer lists and switches the current printer, either as the new default or for
 * one print. Both lists match installed names exactly against ProgramDefaultPrinter.
 * ChooseDefaultPrinter sets the shared DefaultPrinter, which the destructor of PrinterForOnePrint
 * selects again.
 */
#include "management/printer_choice.h"

#include "core/data_names.h"
#include "core/default_printer.h"
#include "core/settings_write.h"
#include "core/state_dialogs.h"
#include "platform/printers.h"
#include "platform/settings_store.h"

namespace pw {

PrinterNames DefaultPrinterList() {
    PrinterNames list;
    list.names = InstalledPrinterNames();
    list.chosen = static_cast<int>(list.names.indexOf(ProgramDefaultPrinter()));
    return list;
}

QString CurrentPrinterCaption(const PrinterNames& list) {
    if (list.chosen < 0) {
        return QStringLiteral("Current Printer :");
    }
    return QStringLiteral("Current Printer : ") + DefaultPrinter;
}

PrinterNames PrintOptionPrinters() {
    PrinterNames list;
    const QStringList installed = InstalledPrinterNames();
    const QString& defaultPrinter = ProgramDefaultPrinter();
    for (int i = 0; i < installed.size() && i < kPrintOptionPrinters; ++i) {
        list.names << installed[i];
        // The loop runs on after a match: with equal names at 2 and 5, 5 is chosen here, but 2 in
        // DefaultPrinterList.
        if (installed[i] == defaultPrinter) {
            list.chosen = i;
        }
    }
    return list;
}

bool ChooseDefaultPrinter(const QString& name) {
    const QString chosen = name.trimmed();
    if (chosen.isEmpty()) {
        return false;
    }
    DefaultPrinter = chosen;
    SelectPrinter(DefaultPrinter);
    (void)SaveSetting(QLatin1String(kSetupSection), QStringLiteral("Printer"), DefaultPrinter);
    return true;
}

PrinterForOnePrint::PrinterForOnePrint(const QString& chosen) {
    if (!chosen.isEmpty()) {
        SelectPrinter(chosen);
    }
}

PrinterForOnePrint::~PrinterForOnePrint() {
    // DefaultPrinter is read now, not saved at construction, so a default chosen meanwhile is the
    // one selected.
    SelectPrinter(DefaultPrinter);
}

}  // namespace pw

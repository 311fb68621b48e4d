// The program's current printer, chosen by name among the installed printers. Printing builds
// its printer from CurrentPrinterName().
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

// Makes the installed printer whose name equals `name` exactly (letter case counts) the
// program's current printer; when none matches, the current printer stays as it was.
void SelectPrinter(const QString& name);

// SelectPrinter deferred to the first use of the current printer (or the next SelectPrinter),
// so that a start that prints nothing never asks the system for its printers.
void SelectPrinterAtFirstUse(const QString& name);

// The program's current printer: the last one selected, at first the system's default
// printer (empty when there is none).
QString CurrentPrinterName();

// The installed printers, in the system's order.
QStringList InstalledPrinterNames();

// The system's default printer, empty when there is none.
QString SystemDefaultPrinterName();

// Tests: a list of printers in place of the installed ones (nullopt: the real list again),
// and the current printer forgotten so that it starts from the default again.
void SetInstalledPrintersForTest(std::optional<QStringList> names);
void ResetCurrentPrinterForTest();

}  // namespace pw

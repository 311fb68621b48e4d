// The program's default printer as printing sees it: the printer a manager chose (stored as
// Setup / Printer), else the system's default printer.
#pragma once

#include <QString>

namespace pw {

// DefaultPrinter, taking the system's default printer when it is empty. The start leaves it
// empty when no printer is stored and does not ask the system for its printers; the first
// window that lists printers asks here, so that the system's default is preselected and made
// current again after a print on another printer. It stays empty while the system has no
// default printer, and the stored setting is not written.
const QString& ProgramDefaultPrinter();

}  // namespace pw

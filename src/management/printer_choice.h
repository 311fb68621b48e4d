// The printer lists of the management dialog (defined with the windows, beside the printers
// they reach): the default printer (Form22 -913), chosen among
// every installed printer and stored for the next start, and the printer of one print (-877,
// -899), chosen among the first 20 and used for that print only.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

inline constexpr int kPrintOptionPrinters = 20;

struct PrinterNames {
    QStringList names;
    int chosen = -1;  // -1: nothing chosen
};

// Every installed printer; the first whose name equals the program's default printer exactly
// is chosen (DefaultPrinter, else the system's default printer: ProgramDefaultPrinter).
PrinterNames DefaultPrinterList();

// The caption under the printer list: "Current Printer : " and DefaultPrinter when it is
// listed, else "Current Printer :".
QString CurrentPrinterCaption(const PrinterNames& list);

// The first 20 installed printers; the last of them equal to the program's default printer is
// chosen.
PrinterNames PrintOptionPrinters();

// "Select": DefaultPrinter becomes `name` trimmed, the current printer and the stored setting
// (Setup / Printer). False when `name` is empty (nothing chosen): nothing changes. A failed
// store keeps the choice for this run.
bool ChooseDefaultPrinter(const QString& name);

// The printer of one print: current while the print runs, the default printer current again
// when it ends (also when the print fails).
class PrinterForOnePrint {
public:
    explicit PrinterForOnePrint(const QString& chosen);
    ~PrinterForOnePrint();
    PrinterForOnePrint(const PrinterForOnePrint&) = delete;
    PrinterForOnePrint& operator=(const PrinterForOnePrint&) = delete;
};

}  // namespace pw

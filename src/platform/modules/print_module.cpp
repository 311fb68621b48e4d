// The printing module: printers and PDF files through Qt PrintSupport.
#include "platform/modules/print_module.h"

#include "platform/modules/module_entry.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace pw {

namespace {

class Printer final : public PrintDevice {
public:
    // Into the PDF file `pdfPath`, or (with none) on the named printer.
    Printer(const QString& printerName, const QString& pdfPath)
        : printer_(QPrinter::HighResolution) {
        if (!pdfPath.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            // outside the program folder: a folder the user chose, or one of this process
            // alone (a PDF file for the program folder is drawn there and written through the
            // program's writer: MakeStoredPdfPage)
            printer_.setOutputFileName(pdfPath);
        } else {
            printer_.setPrinterName(printerName);
        }
        // The pages are drawn from the printable area's top left corner: a printer cannot
        // reach the paper's edge, and would clip what is drawn there.
        printer_.setFullPage(false);
        printer_.setDocName(QStringLiteral("Punchwell"));
    }

    // Where the job would go: into a PDF file, or to the printer of this name.
    bool IsPdf() const { return printer_.outputFormat() == QPrinter::PdfFormat; }
    QString PrinterName() const { return printer_.printerName(); }

    QPaintDevice* Device() override { return &printer_; }
    int Resolution() const override { return printer_.resolution(); }
    void SetDocName(const QString& name) override { printer_.setDocName(name); }
    bool NewPage() override { return printer_.newPage(); }

private:
    QPrinter printer_;
};

class Printing final : public PrintModule {
public:
    QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    std::unique_ptr<PrintDevice> Open(const QString& printerName,
                                      const QString& pdfPath) const override {
        if (!pdfPath.isEmpty()) {
            return std::make_unique<Printer>(printerName, pdfPath);
        }
        // QPrinter ignores a printer name it does not know and stays on the default printer,
        // or falls back to a PDF without a file: the name is checked before and after.
        if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull()) {
            return nullptr;
        }
        auto printer = std::make_unique<Printer>(printerName, QString());
        if (printer->IsPdf() || printer->PrinterName() != printerName) {
            return nullptr;
        }
        return printer;
    }
};

}  // namespace

}  // namespace pw

PW_MODULE_ENTRY(print, pw::PrintModule, pw::Printing)

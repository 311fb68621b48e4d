// The printing module: printers and PDF files through Qt PrintSupport.
#include "platform/modules/print_module.h"

#include "platform/modules/module_entry.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace pw {

namespace {

class Printer final : public PrintDevice {
public:
    Printer(const QString& printerName, const QString& pdfPath)
        : printer_(QPrinter::HighResolution) {
        if (!pdfPath.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(pdfPath);
        } else {
            printer_.setPrinterName(printerName);
        }
        printer_.setFullPage(true);
    }

    QPaintDevice* Device() override { return &printer_; }
    int Resolution() const override { return printer_.resolution(); }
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
        return std::make_unique<Printer>(printerName, pdfPath);
    }
};

}  // namespace

}  // namespace pw

PW_MODULE_ENTRY(print, pw::PrintModule, pw::Printing)

// What the printing module (Qt PrintSupport) does for the program: lists the installed
// printers and opens a printer, or a PDF file, as a device to paint pages on. The pages
// themselves are painted by the program (platform/printer_page.h). Loaded at the first use of
// a printer (platform/module_loader.h).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPaintDevice;

namespace pw {

// One document being printed: the device to paint on, at a resolution in dots per inch. The
// device's origin is the top left corner of the page's printable area, and its width and
// height are those of that area.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual QPaintDevice* Device() = 0;
    virtual int Resolution() const = 0;
    // The name the job carries in the printer's queue (and the title of a PDF file); only
    // before the painting begins.
    virtual void SetDocName(const QString& name) = 0;
    // Moves to a new page of a document being painted; false when that failed.
    virtual bool NewPage() = 0;
};

class PrintModule {
public:
    static constexpr char kModuleName[] = "print";
    // Raised whenever these classes change, so that a module of another build is refused.
    static constexpr int kInterfaceVersion = 3;

    // The installed printers, in the system's order, and the default one (empty: none).
    virtual QStringList PrinterNames() const = 0;
    virtual QString DefaultPrinterName() const = 0;
    // A PDF file at `pdfPath` when that is given, else the named printer, at high resolution,
    // drawn inside the page's printable area (inside the printer's margins; a PDF file keeps
    // Qt's). Nothing (nullptr) when no PDF file is given and no installed printer has that
    // name: a job is never sent to another printer in its place.
    virtual std::unique_ptr<PrintDevice> Open(const QString& printerName,
                                              const QString& pdfPath) const = 0;

protected:
    ~PrintModule() = default;
};

}  // namespace pw

#include "platform/printer_page.h"

#include "platform/module_loader.h"
#include "platform/modules/print_module.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace pw {

namespace {

class PrinterPage final : public PageSink {
public:
    // Without the printing module, or without the named printer, nothing is printed: the
    // pages are still laid out and kept, EndDoc fails and Failure() says why.
    // With `store`, the PDF file is drawn in a folder of this process alone and, once whole,
    // handed to `store` to be kept at `pdfPath`.
    PrinterPage(const QString& printerName, const QString& pdfPath, PdfStore store = {})
        : printerName_(printerName), pdfPath_(pdfPath), store_(std::move(store)) {
        // Said once in the process's life, not program state.
        static std::once_flag told;
        QString why;
        QString drawnPath = pdfPath;
        if (store_) {
            drawing_ = std::make_unique<QTemporaryDir>();
            drawnPath =
                drawing_->isValid() ? drawing_->filePath(QStringLiteral("drawn.pdf")) : QString();
        }
        if (store_ && drawnPath.isEmpty()) {
            failure_ = FileFailure();
        } else if (const PrintModule* printing = LoadModule<PrintModule>(&why)) {
            printer_ = printing->Open(printerName, drawnPath);
            if (!printer_) {
                failure_ = NotOpened();
            }
        } else {
            std::call_once(told, [&why] { qWarning("No printing: %s", qUtf8Printable(why)); });
            failure_ = QStringLiteral("printing is not available (%1)").arg(why);
        }
        font_ = QFont(QStringLiteral("Liberation Sans"), 9);  // the program's typeface
    }

    ~PrinterPage() override {
        if (painter_.isActive()) {
            painter_.end();
        }
    }

    void SetFont(const QString& family, double points, bool bold) override {
        font_ = QFont(family);
        font_.setPointSizeF(points);
        font_.setBold(bold);
    }

    void SetBold(bool bold) override { font_.setBold(bold); }
    void SetItalic(bool italic) override { font_.setItalic(italic); }

    void Print(const QString& text, bool lineEnd) override {
        if (!text.isEmpty()) {
            if (Begin()) {
                painter_.setFont(font_);
                const QFontMetricsF m = Metrics();
                painter_.drawText(QPointF(Device(CurrentX), Device(CurrentY) + m.ascent()), text);
            }
            DrawnItem item;
            item.kind = DrawnItem::Kind::Text;
            item.page = page_;
            item.x = CurrentX;
            item.y = CurrentY;
            item.text = text;
            item.family = font_.family();
            item.points = font_.pointSizeF();
            item.bold = font_.bold();
            item.italic = font_.italic();
            drawn_.push_back(item);
        }
        if (lineEnd) {
            CurrentX = 0;
            CurrentY += TextHeight();
        } else {
            CurrentX += TextWidth(text);
        }
    }

    int TextWidth(const QString& text) const override {
        return Twips(Metrics().horizontalAdvance(text));
    }

    int TextHeight() const override { return Twips(Metrics().height()); }

    void Line(int x1, int y1, int x2, int y2) override {
        if (Begin()) {
            painter_.drawLine(QPointF(Device(x1), Device(y1)), QPointF(Device(x2), Device(y2)));
        }
        drawn_.push_back({DrawnItem::Kind::Line, page_, x1, y1, x2, y2, {}, {}, 0, false, false});
        CurrentX = x2;
        CurrentY = y2;
    }

    void Box(int x1, int y1, int x2, int y2) override {
        if (Begin()) {
            painter_.drawRect(
                QRectF(QPointF(Device(x1), Device(y1)), QPointF(Device(x2), Device(y2))));
        }
        drawn_.push_back({DrawnItem::Kind::Box, page_, x1, y1, x2, y2, {}, {}, 0, false, false});
    }

    void NewPage() override {
        if (Begin()) {
            printer_->NewPage();
            Scale();
        }
        ++page_;
        CurrentX = 0;
        CurrentY = 0;
    }

    void SetDocName(const QString& name) override {
        if (printer_ && !painter_.isActive()) {
            printer_->SetDocName(name);
        }
    }

    void FitWidth(int twips) override {
        fitWidth_ = twips;
        if (painter_.isActive()) {
            Scale();
        }
    }

    int PageWidth() const override {
        return printer_ ? static_cast<int>(std::lround(PrintableWidth() / ScaleFactor())) : 0;
    }

    bool EndDoc() override {
        if (!Begin()) {
            return false;
        }
        if (!painter_.end()) {
            failure_ = JobFailure();
            return false;
        }
        return !store_ || Store();
    }

    QString Failure() const override { return failure_; }

    const std::vector<DrawnItem>& Drawn() const override { return drawn_; }
    int PageNumber() const override { return page_; }

private:
    bool Begin() {
        if (painter_.isActive()) {
            return true;
        }
        if (failed_ || !printer_) {
            return false;
        }
        failed_ = !painter_.begin(printer_->Device());
        if (failed_) {
            failure_ = JobFailure();
            return false;
        }
        Scale();
        return true;
    }

    // The finished PDF file handed to the store; false, with the failure, when it was not kept.
    bool Store() {
        // outside the program folder: the file the printer has just drawn, in a folder of this
        // process alone
        QFile drawn(drawing_->filePath(QStringLiteral("drawn.pdf")));
        if (!drawn.open(QIODevice::ReadOnly)) {
            failure_ = FileFailure();
            return false;
        }
        QString why;
        if (!store_(pdfPath_, drawn.readAll(), why)) {
            // The store's own words, a sentence that the notice ends.
            failure_ = why.endsWith(QLatin1Char('.')) ? why.chopped(1) : why;
            if (failure_.isEmpty()) {
                failure_ = FileFailure();
            }
            return false;
        }
        return true;
    }

    // The printable area's width in twips, as the printer measures it.
    double PrintableWidth() const {
        return printer_->Device()->width() * 1440.0 / printer_->Resolution();
    }
    // Below 1 when the drawing is wider than the printable area.
    double ScaleFactor() const {
        if (!printer_ || fitWidth_ <= 0) {
            return 1.0;
        }
        return std::min(1.0, PrintableWidth() / fitWidth_);
    }
    // The painter's scale, set again for every page begun.
    void Scale() {
        const double f = ScaleFactor();
        painter_.setTransform(QTransform::fromScale(f, f));
    }

    // The printer or file the module did not open.
    QString NotOpened() const {
        if (!pdfPath_.isEmpty()) {
            return FileFailure();
        }
        if (printerName_.isEmpty()) {
            return QStringLiteral("no printer is chosen and this computer has no default printer");
        }
        return QStringLiteral("the printer \"%1\" is not installed on this computer")
            .arg(printerName_);
    }
    QString FileFailure() const {
        return QStringLiteral("the PDF file %1 cannot be written")
            .arg(QDir::toNativeSeparators(pdfPath_));
    }
    // The job refused at its beginning or its end.
    QString JobFailure() const {
        return !pdfPath_.isEmpty()
                   ? FileFailure()
                   : QStringLiteral("the printer \"%1\" refused the job").arg(printerName_);
    }

    // The font measured on the printer; on the screen when there is none.
    QFontMetricsF Metrics() const {
        return printer_ ? QFontMetricsF(font_, printer_->Device()) : QFontMetricsF(font_);
    }
    int Resolution() const { return printer_ ? printer_->Resolution() : kScreenResolution; }
    double Device(int twips) const { return twips * Resolution() / 1440.0; }
    int Twips(double device) const {
        return static_cast<int>(std::lround(device * 1440.0 / Resolution()));
    }

    static constexpr int kScreenResolution = 96;

    QString printerName_;
    QString pdfPath_;
    QString failure_;
    PdfStore store_;
    std::unique_ptr<QTemporaryDir> drawing_;  // where a PDF file for the store is drawn
    std::unique_ptr<PrintDevice> printer_;    // destroyed after the painter that ends on it
    QPainter painter_;
    QFont font_;
    std::vector<DrawnItem> drawn_;
    int page_ = 1;
    int fitWidth_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PageSink> MakePrinterPage(const QString& printerName, const QString& pdfPath) {
    return std::make_unique<PrinterPage>(printerName, pdfPath);
}

std::unique_ptr<PageSink> MakeStoredPdfPage(const QString& pdfPath, PdfStore store) {
    return std::make_unique<PrinterPage>(QString(), pdfPath, std::move(store));
}

}  // namespace pw

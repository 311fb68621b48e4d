// The page-drawing printer: a current position in twips, a font, text printed with or
// without a line end, lines and boxes, new pages and the end of the document. It draws on a
// printer or into a PDF file, and keeps a list of everything it drew so that tests can read
// the page back.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace pw {

// One thing drawn on a page, positions in twips from the top left corner of the page's
// printable area.
struct DrawnItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    int page = 1;
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// What page-drawing code needs of a printer.
class PageSink {
public:
    virtual ~PageSink() = default;

    int CurrentX = 0;
    int CurrentY = 0;

    virtual void SetFont(const QString& family, double points, bool bold) = 0;
    virtual void SetBold(bool bold) = 0;
    virtual void SetItalic(bool italic) = 0;
    // Draws `text` at the current position; with `lineEnd` the position moves to the left
    // edge of the next line, else to the end of the text.
    virtual void Print(const QString& text, bool lineEnd = true) = 0;
    virtual int TextWidth(const QString& text) const = 0;
    virtual int TextHeight() const = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Box(int x1, int y1, int x2, int y2) = 0;
    virtual void NewPage() = 0;
    // The name of the job in the printer's queue, after what it prints; it counts only when
    // given before anything is drawn.
    virtual void SetDocName(const QString& /*name*/) {}
    // The width of the drawing in twips from the left edge of the printable area: where that
    // area is narrower, every page is drawn smaller to fit it (positions stay in twips of the
    // drawing). Given before anything is drawn.
    virtual void FitWidth(int /*twips*/) {}
    // The width of the page's printable area, in twips of the drawing; 0 when it is not known.
    virtual int PageWidth() const { return 0; }
    // Sends the document to the printer (or finishes the PDF). False when that failed.
    virtual bool EndDoc() = 0;
    // Why the document cannot be printed or was not, in words for the user to follow "could
    // not be printed: " (the printer it names is not installed, the file cannot be written);
    // empty while nothing failed or when the reason is not known.
    virtual QString Failure() const { return {}; }

    virtual const std::vector<DrawnItem>& Drawn() const = 0;
    virtual int PageNumber() const = 0;
};

// A printer object on a PDF file when `pdfPath` is given, else on the named printer. That
// printer must be installed when the job begins: a name that none has (or none, empty) prints
// nothing, its EndDoc fails and Failure() names the printer; the job never goes to another
// printer, the system's default included.
std::unique_ptr<PageSink> MakePrinterPage(const QString& printerName, const QString& pdfPath);

// Keeps the finished PDF file's bytes `pdf` at `path`: true when kept, else false with `why`.
using PdfStore = std::function<bool(const QString& path, const QByteArray& pdf, QString& why)>;

// A PDF file for a place another user may write into (the program folder): drawn in a folder of
// this process alone, and handed whole to `store` at the end of the document, which writes it
// where it belongs through a writer that follows no link and waits on no FIFO. `pdfPath` is
// that place, named in the failure; EndDoc fails when `store` did.
std::unique_ptr<PageSink> MakeStoredPdfPage(const QString& pdfPath, PdfStore store);

// "`what` could not be printed: " and the reason `page` gives (or, without one, that the
// printer refused the job or is not available).
inline QString NotPrintedText(const QString& what, const PageSink& page) {
    const QString why = page.Failure();
    return QStringLiteral("%1 could not be printed: %2.")
        .arg(what, why.isEmpty() ? QStringLiteral("the printer refused the job or is not available")
                                 : why);
}

}  // namespace pw

// The page-drawing printer: a current position in twips, a font, text printed with or
// without a line end, lines and boxes, new pages and the end of the document. It draws on a
// printer or into a PDF file, and keeps a list of everything it drew so that tests can read
// the page back.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace pw {

// One thing drawn on a page, positions in twips from the page's top left.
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
    // Sends the document to the printer (or finishes the PDF). False when that failed.
    virtual bool EndDoc() = 0;

    virtual const std::vector<DrawnItem>& Drawn() const = 0;
    virtual int PageNumber() const = 0;
};

// A printer object on the named printer, or on a PDF file when `pdfPath` is given (and when
// the printer does not exist).
std::unique_ptr<PageSink> MakePrinterPage(const QString& printerName, const QString& pdfPath);

}  // namespace pw

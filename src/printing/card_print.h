// The printed time card: the ruled front of one card page and the back information under it,
// drawn from the card's left edge (200 twips for the first card of a sheet, 5860 for the second)
// on the page-drawing printer. Positions are twips; text is placed by moving the printer's
// current position, and every change of the font is followed by one blank printed without a
// line end, as the layout below counts on.
#pragma once

#include "core/program_font.h"
#include "platform/printer_page.h"
#include "printing/card_sheet.h"

#include <QString>

namespace pw {

inline constexpr int kFirstCardLeft = 200;
inline constexpr int kSecondCardLeft = 5860;
// From a card's left edge to its right rule.
inline constexpr int kPrintedCardWidth = 5400;

// The run's one font object on a printer, and the printer's page ends made lazily: a new page
// is only begun when something is drawn on it, so a document ended right after a page end sends
// no empty page.
class CardPen {
public:
    explicit CardPen(PageSink& sink);

    int X() const { return sink_.CurrentX; }
    int Y() const { return sink_.CurrentY; }
    void MoveTo(int x, int y);
    void SetX(int x) { sink_.CurrentX = x; }
    void SetY(int y) { sink_.CurrentY = y; }

    // Sets the font object's attributes (an empty face keeps the face), assigns it to the
    // printer and prints one blank (with or without a line end).
    void Switch(double points, bool bold, bool italic, bool lineEnd = false,
                const QString& face = QString());
    // The font assigned without the blank (the start of a run).
    void Assign(double points, bool bold, bool italic, const QString& face);

    void Print(const QString& text, bool lineEnd);
    // Prints `text` at (x, current y), right-aligned at x, or centred on x.
    void PrintAt(int x, const QString& text, bool lineEnd);
    void PrintRight(int x, const QString& text, bool lineEnd);
    void PrintCentred(int x, const QString& text, bool lineEnd);
    int Width(const QString& text) const { return sink_.TextWidth(text); }
    // The height of a line in the current font.
    int Height() const { return sink_.TextHeight(); }

    // An outline box from its corner, w wide and h high; a straight line. The position is the
    // second corner or the end point afterwards.
    void Box(int x, int y, int w, int h);
    void Rule(int x1, int y1, int x2, int y2);

    void NewPage();
    bool EndDoc();

private:
    void BeginPage();

    PageSink& sink_;
    QString face_ = QString::fromLatin1(kProgramFontFamily);
    double points_ = 9;
    bool bold_ = false;
    bool italic_ = false;
    bool pagePending_ = false;
    bool drew_ = false;
};

// What a printed card takes besides its sheet.
struct CardPrintOptions {
    bool omitPay = false;  // "Omit Earnings & Pay Rates": no rate, "=" or amount on the back
    bool withBack = true;  // the back information under the front
};

// The front of `sheet` from `cardLeft`; leaves the pen at 7 points, at the line below the
// "Employee Signature" caption.
void DrawCardFront(CardPen& pen, const CardSheet& sheet, int cardLeft);

// The back information under the front, from where the front left the pen; it names the
// card's project. Leaves the pen at 8 points below the company line.
void DrawCardBack(CardPen& pen, const CardSheet& sheet, int cardLeft, const CardPrintOptions& o);

}  // namespace pw

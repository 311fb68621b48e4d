/*
 * Draws one time card through a pen that wraps the printer: first the ruled front, then, if
 * wanted, the back information under it. The front works at fixed heights on the page, while the
 * back measures down from wherever the front left the pen, so the two must be called in that order
 * on the same pen. The printer's current position and the pen's font are shared state that nearly
 * every step changes. Texts are measured in the current font, so a font change has to come before
 * the text it is meant for. A page end is held back until something visible is drawn.
 */
#include "printing/card_print.h"

#include "core/date_text.h"
#include "core/program_font.h"

namespace pw {

CardPen::CardPen(PageSink& sink) : sink_(sink) {}

// Carries out a held-back page end. Print calls it for text that is not blank, Box and Rule in
// every case, so each drawing step passes through here before it reaches the sink.
void CardPen::BeginPage() {
    if (pagePending_) {
        pagePending_ = false;
        // Callers set the position before they draw, which may be before the new page exists. It
        // is saved and put back so that the drawing lands where they asked.
        const int x = sink_.CurrentX;
        const int y = sink_.CurrentY;
        sink_.NewPage();
        sink_.CurrentX = x;
        sink_.CurrentY = y;
    }
    drew_ = true;
}

void CardPen::MoveTo(int x, int y) {
    sink_.CurrentX = x;
    sink_.CurrentY = y;
}

// Sends no text, unlike Switch, so FitTips can try one size after another without printing blanks.
// The face given last stays in force until another one is named.
void CardPen::Assign(double points, bool bold, bool italic, const QString& face) {
    if (!face.isEmpty()) {
        face_ = face;
    }
    points_ = points;
    bold_ = bold;
    italic_ = italic;
    sink_.SetFont(face_, points_, bold_);
    sink_.SetItalic(italic_);
}

void CardPen::Switch(double points, bool bold, bool italic, bool lineEnd, const QString& face) {
    Assign(points, bold, italic, face);
    Print(QStringLiteral(" "), lineEnd);
}

void CardPen::Print(const QString& text, bool lineEnd) {
    // Blank text still goes to the sink and moves the position, but it does not start a held-back
    // page. Otherwise the blank printed by Switch would be enough to bring out an empty page.
    if (!text.trimmed().isEmpty()) {
        BeginPage();
    }
    sink_.Print(text, lineEnd);
}

void CardPen::PrintAt(int x, const QString& text, bool lineEnd) {
    sink_.CurrentX = x;
    Print(text, lineEnd);
}

void CardPen::PrintRight(int x, const QString& text, bool lineEnd) {
    // The width is taken in the font set at this moment, and trailing blanks count: a text ending
    // in a blank has its last visible character one blank short of x.
    sink_.CurrentX = x - Width(text);
    Print(text, lineEnd);
}

void CardPen::PrintCentred(int x, const QString& text, bool lineEnd) {
    sink_.CurrentX = x - Width(text) / 2;
    Print(text, lineEnd);
}

void CardPen::Box(int x, int y, int w, int h) {
    BeginPage();
    sink_.Box(x, y, x + w, y + h);
    MoveTo(x + w, y + h);
}

void CardPen::Rule(int x1, int y1, int x2, int y2) {
    BeginPage();
    sink_.Line(x1, y1, x2, y2);
    MoveTo(x2, y2);
}

void CardPen::NewPage() {
    // Nothing drawn yet means no page to end. Two calls with no drawing between them leave a
    // single page end, since the flag is merely set again.
    if (drew_) {
        pagePending_ = true;
    }
}

bool CardPen::EndDoc() {
    // A page end still waiting is dropped here, which keeps an empty last page out of the
    // document.
    pagePending_ = false;
    return sink_.EndDoc();
}

namespace {

// The name of weekday `w` (1 Sunday to 7 Saturday), abbreviated.
QString ShortWeekday(int w) {
    // Turns a Sunday-first number into the Monday-first one passed on: 1 becomes 7, 2 becomes 1
    // and 7 becomes 6.
    return WeekdayName(w == 1 ? 7 : w - 1, true);
}

// The sizes of the word "Tips" and of a day's tips beside it, so that the tips, ending one blank
// short of `end`, begin right of the word and a blank, the word starting at `left`. The tips
// take the largest size that fits, from the figures' 6 points down to 3 (99999.99 declared by
// the employee, "**99999.99", among them), and the word the largest from 6 points down to the
// tips' own. `tips` is 0 when they fit at no size. The font is 6 points again afterwards.
struct TipSizes {
    double word = 6;
    double tips = 0;
};

TipSizes FitTips(CardPen& pen, const QString& tip, int left, int end) {
    TipSizes sizes;
    // The tips' size is the outer loop, so a smaller word is tried before smaller tips. The first
    // pair that fits sets sizes.tips, which ends both loops. Steps of a half are exact in a
    // double, so 3 itself is reached.
    for (double tips = 6; tips >= 3 && sizes.tips == 0; tips -= 0.5) {
        pen.Assign(tips, false, false, QString());
        const int tipsStart = end - pen.Width(tip + QLatin1Char(' '));
        for (double word = 6; word >= tips && sizes.tips == 0; word -= 0.5) {
            pen.Assign(word, false, false, QString());
            if (left + pen.Width(QStringLiteral("Tips ")) <= tipsStart) {
                sizes = {word, tips};
            }
        }
    }
    pen.Assign(6, false, false, QString());
    return sizes;
}

}  // namespace

void DrawCardFront(CardPen& pen, const CardSheet& s, int left) {
    const CardFaceModel& f = s.face;
    const auto at = [left](int x) { return left + x; };

    // 1. Name line, in the font the printer holds.
    pen.MoveTo(at(100), 200);
    pen.Print(s.back.header.name, false);
    pen.PrintRight(at(5340), s.back.header.number, true);
    // 2. Header rectangles.
    pen.Box(at(100), 530, 4000, 500);
    pen.Box(at(100), 1030, 4000, 140);
    // 3. Period line.
    pen.Switch(9, true, false);
    pen.MoveTo(at(380), 655);
    // The blank printed by this change follows the move above, so the period text starts one
    // 11-point blank to the right of 380.
    pen.Switch(11, false, false);
    pen.Print(f.firstDate + QStringLiteral("   thru   ") + f.lastDate, true);
    // 4. The font object settles on the program's typeface.
    pen.Switch(9, true, false);
    pen.Switch(8, false, false);
    // Names the face once; the later changes on the front pass none and so keep it.
    pen.Switch(14, true, false, false, QString::fromLatin1(kProgramFontFamily));
    // 5. to 8. The ruling.
    for (int i = 0; i <= 6; ++i) {
        pen.Box(at(100), 1170 + 920 * i, 850, 920);
    }
    pen.Box(at(4100), 530, 600, 640);
    pen.Box(at(4700), 530, 700, 640);
    for (int k = 1; k <= 28; ++k) {
        // Four rows of 230 make one day band of 920. Row k = 5 starts at 1170 + 920 = 2090, the
        // top of the second day, and there the two day boxes beside the rows are drawn as well.
        const int t = 1170 + 230 * (k - 1);
        pen.Box(at(950), t, 525, 230);
        pen.Box(at(1475), t, 875, 230);
        pen.Box(at(2350), t, 875, 230);
        pen.Box(at(3225), t, 875, 230);
        if ((k - 1) % 4 == 0) {
            pen.Box(at(4100), t, 600, 920);
            pen.Box(at(4700), t, 700, 920);
        }
    }
    pen.Box(at(100), 7610, 2250, 230);
    pen.Box(at(4100), 7610, 600, 230);
    pen.Box(at(4700), 7610, 700, 690);
    pen.Box(at(2350), 7840, 1750, 230);
    pen.Box(at(4100), 7840, 600, 230);
    pen.Box(at(2350), 8070, 1750, 230);
    pen.Box(at(4100), 8070, 1300, 230);
    // 9. Weekday and date of each day band the card has.
    for (int i = 0; i < f.rowCount && i <= 6; ++i) {
        pen.Switch(14, true, false);
        pen.SetY(1370 + 920 * i);
        pen.PrintCentred(at(490), ShortWeekday(f.rows[i].weekday), true);
        pen.Switch(8, false, false);
        pen.PrintCentred(at(490), f.rows[i].date, true);
    }
    // 10. Column headings.
    pen.Switch(8, true, false);
    pen.SetY(650);
    pen.PrintCentred(at(4400), QStringLiteral("Daily"), true);
    pen.SetY(850);
    pen.PrintCentred(at(4400), QStringLiteral("Totals"), true);
    pen.SetY(650);
    pen.PrintCentred(at(5050), QStringLiteral("Other"), true);
    pen.SetY(850);
    pen.PrintCentred(at(5050), QStringLiteral("Comp."), true);
    // 11. Time rows with the day figures after every fourth row.
    pen.Switch(7, false, false);
    // The trailing blank is measured but not printed, so the text ends one blank short of the
    // right rule. The line end moves the pen down, and the miles and tips lines below count on
    // that.
    const auto endingAt5400 = [&pen, &at](const QString& caption) {
        pen.PrintAt(at(5400) - pen.Width(caption + QLatin1Char(' ')), caption, true);
    };
    for (int k = 1; k <= 28; ++k) {
        const int y = 1200 + 230 * (k - 1);
        // Set again for each row, because the day figures after a fourth row leave the font at 6
        // points.
        pen.Switch(7, false, false);
        pen.SetY(y);
        pen.PrintRight(at(1415), k % 2 == 1 ? QStringLiteral("IN") : QStringLiteral("OUT"), false);
        // The grid holds three columns of 28 entries one after another: row k = 4 reads entries 3,
        // 31 and 59.
        pen.PrintRight(at(2340), f.grid[k - 1], false);
        pen.PrintRight(at(3215), f.grid[k + 27], false);
        pen.PrintRight(at(4060), f.grid[k + 55], false);
        if (k % 4 != 0) {
            continue;
        }
        // Row 4 gives day 0 and row 28 gives day 6.
        const int r = k / 4 - 1;
        pen.Switch(6, false, false);
        pen.SetY(1340 + 920 * r);
        pen.PrintRight(at(4640), f.regHours[r], false);
        if (!f.shiftAdjustDay[r].isEmpty()) {
            pen.SetY(1550 + 920 * r);
            pen.PrintRight(at(4640), f.shiftAdjustDay[r], false);
        }
        pen.SetY(1760 + 920 * r);
        pen.PrintRight(at(4640), f.otHours[r], false);
        // Back up to the top of the band for the right-hand column; two entries belong to each
        // day, so day 6 reads 12 and 13.
        pen.SetY(1340 + 920 * r);
        endingAt5400(f.otherHours[2 * r]);
        pen.SetY(1610 + 920 * r);
        endingAt5400(f.otherHours[2 * r + 1]);
        pen.SetY(pen.Y() + 30);
        pen.PrintAt(at(4730), QStringLiteral("Miles"), false);
        endingAt5400(f.miles[r]);
        // The word and the day's tips on one line, apart, each standing on the line's foot at
        // its size; a tip that fits at no size takes the line alone.
        const TipSizes sizes = FitTips(pen, f.tips[r], at(4730), at(5400));
        if (sizes.tips > 0) {
            // FitTips has left the font at 6 points, so this is the height of a full-size line. A
            // smaller text is moved down by the difference in height, which puts the word and the
            // tips on the same foot.
            const int lineTop = pen.Y();
            const int lineHeight = pen.Height();
            pen.Assign(sizes.word, false, false, QString());
            pen.SetY(lineTop + lineHeight - pen.Height());
            pen.PrintAt(at(4730), QStringLiteral("Tips"), false);
            pen.Assign(sizes.tips, false, false, QString());
            pen.SetY(lineTop + lineHeight - pen.Height());
        }
        // When no size fitted, the branch above is skipped and the tips are printed at 6 points
        // without the word.
        endingAt5400(f.tips[r]);
        pen.Assign(6, false, false, QString());
    }
    // 12. Totals.
    pen.Switch(7, false, false);
    pen.SetY(7640);
    pen.PrintRight(at(4050), QStringLiteral("Regular "), false);
    pen.PrintRight(at(4650), f.totalHours[0], false);
    pen.SetY(7700);
    pen.PrintAt(at(4730), QStringLiteral("Declared"), true);
    pen.SetY(7870);
    pen.PrintRight(at(4050), QStringLiteral("Overtime "), false);
    pen.PrintRight(at(4650), f.totalHours[1], false);
    pen.PrintAt(at(4730), QStringLiteral("Tips"), false);
    pen.SetY(8100);
    pen.PrintRight(at(4050), QStringLiteral("Other "), false);
    pen.PrintRight(at(4650), f.totalHours[2], false);
    pen.PrintRight(at(5370), f.tipsTotal, false);
    // 13. Legend.
    pen.Switch(6, false, false);
    pen.MoveTo(at(100), 8100);
    pen.Print(QStringLiteral("Edited by  * Management   ** Employee"), false);
    // 14. Signature line.
    pen.Switch(7, false, false, true);
    const int y = pen.Y() + 500;
    pen.Rule(at(100), y, at(5400), y);
    pen.MoveTo(at(100), y + 40);
    pen.Switch(7, false, true);
    pen.Print(QStringLiteral("Employee Signature"), true);
    pen.Switch(7, false, false);
}

void DrawCardBack(CardPen& pen, const CardSheet& s, int left, const CardPrintOptions& o) {
    if (!o.withBack) {
        return;
    }
    const auto at = [left](int x) { return left + x; };
    const CardHeader& h = s.back.header;
    // 2. The back's first line.
    pen.SetY(pen.Y() + 700);
    // Base line of the back: the tick boxes and, through t, the table headings and rows are placed
    // from it.
    const int b = pen.Y();
    pen.Switch(8, false, false, false, QString::fromLatin1(kProgramFontFamily));
    // 3. Filing status with its tick boxes.
    static const BoundedArray<QString, 0, 3> kStatus{
        QStringLiteral("Single"), QStringLiteral("Married"), QStringLiteral("Head Of Household"),
        QStringLiteral("Tax Exempt")};
    int x = at(100);
    for (int i = 0; i <= 3; ++i) {
        pen.MoveTo(x, b);
        pen.Print(kStatus[i] + QLatin1Char(' '), false);
        // Read before the box is drawn, since Box leaves the pen at its far corner. The box spans
        // e + 50 to e + 250 and the next caption starts at e + 525, so the spacing follows the
        // caption widths. A filingBox outside 0 to 3 ticks none.
        const int e = pen.X();
        pen.Box(e + 50, b - 20, 200, 230);
        if (h.filingBox == i) {
            pen.MoveTo(e + 95, b);
            pen.Print(QStringLiteral("X"), false);
        }
        x = e + 525;
    }
    // 4. Exemptions and identification.
    const int t = b + 250;
    pen.MoveTo(at(100), t);
    pen.Print(QStringLiteral("Exemptions :  ") + h.exemptions + QString(14, u' ') +
                  s.back.idCaption + QStringLiteral(" :  ") + s.IdNumber(),
              true);
    // 5. The table's frame.
    pen.Box(at(100), pen.Y() + 100, 5250, 2520);
    // 6. Column headings.
    pen.SetY(t + 360);
    pen.Switch(8, false, true);
    pen.PrintRight(at(700), QStringLiteral("UnPaid"), false);
    pen.Switch(8, false, false);
    pen.PrintRight(at(2100), QStringLiteral("Paid Time"), false);
    pen.PrintRight(at(2800), QStringLiteral("Hours"), false);
    pen.PrintRight(at(3900), QStringLiteral("Pay Rate"), false);
    pen.PrintRight(at(5100), QStringLiteral("Earnings"), false);
    // The card's project, so that the pages of one card can be told apart.
    pen.Switch(8, true, false);
    pen.MoveTo(at(240), t + 550);
    pen.Print(QStringLiteral("Project : ") + s.ProjectTitle(), true);
    // The height the project line took. With a line of 180 twips the rule moves from t + 610 to t
    // + 790 and the first row from t + 670 to t + 850. The frame above keeps its fixed height.
    const int shift = pen.Y() - (t + 550);
    pen.Switch(8, false, false);
    // 7. Rule over the rows.
    pen.Rule(at(100), t + 610 + shift, at(5350), t + 610 + shift);
    pen.MoveTo(0, t + 670 + shift);
    // 8. The nine rows.
    for (std::size_t r = 0; r < kBackPayRows.size(); ++r) {
        const PayRow row = kBackPayRows[r];
        const int y = pen.Y();
        // The fourth to sixth rows also carry the unpaid hours, entries 30, 31 and 32, in italics
        // at the left. The row's y is set again after each font change so that both figures share
        // one line.
        if (r >= 3 && r <= 5) {
            pen.Switch(8, false, true);
            pen.SetY(y);
            pen.PrintRight(at(700), s.Hours(static_cast<int>(30 + r - 3)), false);
            pen.Switch(8, false, false);
        }
        pen.SetY(y);
        pen.PrintRight(at(2100), BackRowCaption(row.caption), false);
        pen.PrintRight(at(2800), s.Hours(row.value), false);
        pen.Print(QStringLiteral("   "), false);
        if (o.omitPay) {
            // The empty text is there for its line end: the next row takes its y from the pen and
            // would otherwise overprint this one.
            pen.Print(QString(), true);
            continue;
        }
        pen.PrintRight(at(3900), s.Rate(row.value), false);
        pen.Print(QStringLiteral("    ="), false);
        pen.PrintRight(at(5100), s.Amount(row.value), true);
    }
    // 9. Totals.
    const int rule = pen.Y() + 200;
    pen.Rule(at(100), rule, at(5350), rule);
    pen.MoveTo(0, rule + 60);
    pen.Switch(8, true, false);
    pen.SetY(rule + 60);
    pen.PrintRight(at(2100), QStringLiteral("Total Hours"), false);
    pen.PrintRight(at(2800), s.Hours(40), false);
    pen.PrintRight(at(4000), QStringLiteral("Earnings"), false);
    if (o.omitPay) {
        pen.Print(QString(), true);
    } else {
        // Trailing blanks would count in the width and push the figure left of the column edge, so
        // they are cut off first. An empty amount passes through unchanged.
        QString total = s.Amount(40);
        while (total.endsWith(u' ')) {
            total.chop(1);
        }
        pen.PrintRight(at(5100), total, true);
    }
    pen.Switch(8, false, false);
    // 10. Notes, miles and tips.
    pen.SetY(pen.Y() + 140);
    // The legend takes a line of its own when shown, and what follows moves down with it.
    if (s.face.shiftAdjustLegendVisible) {
        pen.PrintAt(at(100), s.face.shiftAdjustLegend, true);
    }
    pen.PrintAt(at(100), s.face.partialHoursNote, false);
    // Shares the line of the note printed before it. Miles and declared tips are printed even when
    // pay is omitted, as omitPay is not consulted here.
    pen.PrintRight(at(5100), QStringLiteral("Miles  ") + s.Amount(10), true);
    pen.PrintRight(at(5100), QStringLiteral("Declared Tips   ") + s.Amount(0), true);
    pen.Print(QString(), true);
    // 11. Comment.
    pen.PrintAt(at(100), QStringLiteral("Employee Comment....."), true);
    pen.SetY(pen.Y() + 25);
    pen.Switch(7, false, false);
    pen.PrintAt(at(100), h.comment, true);
    // Returns to 8 points and ends a line; with the three empty lines below, this sets the company
    // line apart from the comment.
    pen.Switch(8, false, false, true);
    for (int i = 0; i < 3; ++i) {
        pen.Print(QString(), true);
    }
    // 12. Company.
    pen.PrintAt(at(100), QStringLiteral("Company : ") + s.company.trimmed(), true);
}

}  // namespace pw

/*
 * Prints a report with one block of figures per card, several blocks to a page. PrintResults
 * gathers the sheets through CollectSheets, names the job, and then passes one pen from block to
 * block. DrawResultBlock moves down only by steps from the pen's current height, so each block
 * lands below the one before it, and the caller alone decides on gaps and page changes.
 */
#include "printing/results_report.h"

#include "core/date_text.h"
#include "core/program_font.h"
#include "printing/card_print.h"

#include <algorithm>

namespace pw {

void DrawResultBlock(CardPen& pen, const CardSheet& s, bool omitPay) {
    const CardHeader& h = s.back.header;
    // 1. and 2. The employee.
    pen.Assign(9, false, false, QString::fromLatin1(kProgramFontFamily));
    pen.Print(QStringLiteral(" "), false);
    pen.SetX(100);
    pen.Assign(11, true, false, QString());
    pen.Print(h.name.trimmed() + QStringLiteral("  ") + h.number, false);
    // 3. Identification, right-aligned.
    pen.Assign(9, false, false, QString());
    pen.SetY(pen.Y() + 40);
    const QString ident = s.FilingStatus() + QStringLiteral(" / Exempt  ") + h.exemptions +
                          QString(5, u' ') + s.back.idCaption + QStringLiteral("  ") + s.IdNumber();
    pen.PrintRight(10890, ident, true);
    // 4. Dates and the column headings.
    pen.SetY(pen.Y() + 50);
    pen.Assign(9, true, false, QString());
    const QDate first = s.dayDates[0];
    // The clamp keeps the index inside the seven days: a count of 0 gives day 0, 7 gives day 6,
    // and 14 also gives day 6.
    const QDate last = s.dayDates[std::clamp(s.dayCount, 1, 7) - 1];
    pen.PrintAt(100,
                FormatDate(first, s.dateFmtShort) + QStringLiteral(" - ") +
                    FormatDate(last, s.dateFmtShort),
                false);
    // Row 40 is the last entry of the column table, so its true flag ends the line; a column added
    // after it would land on the next line.
    for (const ResultColumn& c : kResultColumns) {
        pen.PrintRight(c.right, QString::fromLatin1(c.heading), c.row == 40);
    }
    // 5. Paid hours.
    pen.SetY(pen.Y() + 25);
    pen.Assign(9, false, false, QString());
    pen.PrintAt(100, QStringLiteral("Paid Hours"), false);
    for (const ResultColumn& c : kResultColumns) {
        pen.PrintRight(c.right, s.Hours(c.row), c.row == 40);
    }
    // 6. Pay rates, without a total.
    pen.PrintAt(100, QStringLiteral("Pay Rates"), false);
    for (const ResultColumn& c : kResultColumns) {
        if (c.row != 40) {
            // Totals is skipped here, so row 8, the last column printed, has to end the line. With
            // pay omitted the empty text is still printed, because that call carries the line end.
            pen.PrintRight(c.right, omitPay ? QString() : s.Rate(c.row), c.row == 8);
        }
    }
    // 7. The rule over the earnings.
    const int y = pen.Y();
    pen.Rule(1900, y + 30, 10900, y + 30);
    // 8. Earnings.
    pen.SetY(pen.Y() + 40);
    pen.Assign(10, true, false, QString());
    pen.PrintAt(100, QStringLiteral("Earnings"), false);
    for (const ResultColumn& c : kResultColumns) {
        pen.PrintRight(c.right, omitPay ? QString() : s.Amount(c.row), c.row == 40);
    }
    // 9. to 11. Unpaid hours, miles and tips.
    pen.SetX(100);
    pen.Assign(9, false, false, QString());
    pen.SetY(pen.Y() + 60);
    pen.Assign(9, false, true, QString());
    pen.PrintRight(4390, QStringLiteral("UnPaid Hrs"), false);
    pen.PrintRight(5290, s.Hours(30), false);
    pen.PrintRight(6190, s.Hours(31), false);
    pen.PrintRight(7090, s.Hours(32), false);
    pen.PrintRight(9790, QStringLiteral("Miles"), false);
    pen.PrintRight(10890, s.Amount(10), true);
    pen.PrintRight(9790, QStringLiteral("Declared Tips"), false);
    pen.PrintRight(10890, s.Amount(0), false);
    pen.Assign(9, false, false, QString());
}

RunOutcome PrintResults(PageSink& page, const PrintRunRequest& request) {
    PrintRunRequest totals = request;
    // Set on a copy, so the caller's request keeps its own project choice.
    totals.choice = ProjectChoice::TotalHours;
    std::vector<CardSheet> sheets;
    RunOutcome out = CollectSheets(totals, sheets);
    if (!out.ok) {
        return out;
    }
    if (sheets.empty()) {
        out.message = QStringLiteral("There is no card to print.");
        return out;
    }
    page.SetDocName(
        RunDocName(sheets, QStringLiteral("Card Results"), QStringLiteral("Card Results")));
    CardPen pen(page);
    pen.MoveTo(0, 200);
    int onPage = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        ++onPage;
        DrawResultBlock(pen, sheets[i], request.settings.omitPay);
        const bool last = i + 1 == sheets.size();
        // Leaving before the gap and the page change means six cards fill one page without
        // starting an empty second; a seventh opens page two.
        if (last) {
            break;
        }
        // The block leaves its tips line open, so the first empty print ends that line and the
        // other four make the gap.
        for (int k = 0; k < 5; ++k) {
            pen.Print(QString(), true);
        }
        if (onPage >= kResultBlocksPerPage) {
            pen.NewPage();
            onPage = 0;
            pen.MoveTo(100, 200);
        }
    }
    if (!pen.EndDoc()) {
        out.ok = false;
        out.message = NotPrintedText(QStringLiteral("The card results"), page);
    }
    return out;
}

}  // namespace pw

// The card back `CardBack`, laid over the card face when the card is turned: the employee header
// with identification and filing status, the paid-time table (hours, pay rate, earnings per kind
// of time, unpaid hours, totals), tips and miles, the card comment, the compensation-time block,
// the pay rate adjustments and "Update Info". The card printing prints the back from these
// labels.
#include "mainwin/main_window_layout.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kBack = QStringLiteral("CardBack");

constexpr int kCaptionLeft = 150;
constexpr int kHoursLeft = 2550;
constexpr int kRateLeft = 3600;
constexpr int kAmountLeft = 4650;
constexpr int kUnpaidLeft = 5850;
constexpr int kFigureWidth = 1000;
constexpr int kRowHeight = 255;
// Room for the project selector (330 twips high), which the turn-over places at 2470 on the
// back.
constexpr int kSelectorGap = 345;
// Between the blocks of the back.
constexpr int kBlockGap = 255;

struct PaidRow {
    int index;    // of the figures `HoursEarned`, `RateLabel` and `AmtLabel`
    int caption;  // of the row's caption `Label13`
    const char* text;
};

// The rows of the paid-time table, top to bottom.
constexpr PaidRow kPaidRows[] = {
    {20, 20, "Regular Rate"}, {21, 21, "Overtime Rate A"}, {22, 22, "Overtime Rate B"},
    {25, 25, "Sick Leave"},   {26, 26, "Vacation Time"},   {27, 27, "Personal Time"},
    {28, 23, "Comp. Time"},   {29, 24, "Holiday Pay"},     {8, 40, "Birthday Pay"},
};

ControlSpec BackText(const QString& name, int index, int left, int top, int width,
                     const QString& caption = {}) {
    return TextLabel(name, index, kBack, left, top, width, kRowHeight, caption, 8, false,
                     kDarkText);
}

ControlSpec Figure(const QString& name, int index, int left, int top, const QString& caption) {
    return BackText(name, index, left, top, kFigureWidth, caption).Right();
}

// Three headings of a block at `top`, over the hours, rate and amount columns.
void AddHeads(ControlTable& t, const QString& name, int top, const QString& first,
              const QString& hours, const QString& rate, const QString& amount) {
    t.push_back(BackText(name, 0, kCaptionLeft, top, 2300, first).Font(8, true));
    t.push_back(BackText(name, 1, kHoursLeft, top, kFigureWidth, hours).Font(8, true).Right());
    t.push_back(BackText(name, 2, kRateLeft, top, kFigureWidth, rate).Font(8, true).Right());
    t.push_back(BackText(name, 3, kAmountLeft, top, kFigureWidth, amount).Font(8, true).Right());
}

}  // namespace

ControlTable CardBackControls() {
    ControlTable t;
    t.push_back(Control(Panel, kBack, -1, "MainPanel", kCardLeft, kCardTop, kCardWidth, kCardHeight)
                    .Back(0xFFFFFF)
                    .Hidden());

    // Header.
    t.push_back(BackText("Label21", 3, kCaptionLeft, 105, 4800).Font(12, true));
    t.push_back(BackText("Label21", 4, 5040, 105, 2220).Font(10, true).Right());
    t.push_back(BackText("Label21", 1, kCaptionLeft, 405, 1300));
    t.push_back(BackText("Label21", 0, 1500, 405, 480, "thru").Centre());
    t.push_back(BackText("Label21", 2, 2010, 405, 1300));
    t.push_back(BackText("Label13", 0, kCaptionLeft, 660, 1300, "Exemptions :"));
    t.push_back(BackText("EarnLabel", 0, 1500, 660, 900));
    t.push_back(BackText("EarnLabel", 1, 1500, 915, 900));
    t.push_back(BackText("Label13", 5, 2550, 660, 2300, "Social Security Number :"));
    t.push_back(BackText("SSNLabel", -1, 4900, 660, 2300));
    const char* const filing[] = {"Single", "Married", "Head Of Household", "Tax Exempt"};
    const int filingLeft[] = {kCaptionLeft, 1350, 2550, 4650};
    const int filingWidth[] = {1150, 1150, 2000, 1500};
    for (int i = 0; i < 4; ++i) {
        t.push_back(Control(Check, "Check1", i, kBack, filingLeft[i], 1185, filingWidth[i], 270)
                        .Caption(filing[i])
                        .Font(8));
    }

    // Paid-time table.
    int top = 1455;
    AddHeads(t, "PaidHead", top, "Paid Time", "Hours", "Pay Rate", "Earnings");
    t.push_back(
        BackText("PaidHead", 4, kUnpaidLeft, top, kFigureWidth, "UnPaid").Font(8, true).Right());
    for (const PaidRow& row : kPaidRows) {
        top += kRowHeight;
        if (row.index == 25) {
            // The project selector lies on the back between the overtime and the leave rows.
            top += kSelectorGap;
        }
        t.push_back(BackText("Label13", row.caption, kCaptionLeft, top, 2300, row.text));
        t.push_back(Figure("HoursEarned", row.index, kHoursLeft, top, "0:00"));
        t.push_back(Figure("RateLabel", row.index, kRateLeft, top, "0.00"));
        t.push_back(Figure("AmtLabel", row.index, kAmountLeft, top, "0.00"));
        if (row.index >= 25 && row.index <= 27) {
            t.push_back(Figure("HoursEarned", row.index + 5, kUnpaidLeft, top, "(0)"));
        }
        // Fixed captions beside the unpaid column.
        if (row.index == 20) {
            t.push_back(BackText("Label13", 29, kUnpaidLeft + kFigureWidth + 60, top, 500));
        } else if (row.index == 26) {
            t.push_back(
                BackText("Label13", 30, kUnpaidLeft + kFigureWidth + 60, top, 500, "Vacation")
                    .Font(6));
        }
    }
    top += kBlockGap;
    t.push_back(BackText("TotalsLbl", 0, kCaptionLeft, top, 2300, "Total Hours").Font(8, true));
    t.push_back(Figure("HoursEarned", 40, kHoursLeft, top, "0:00").Font(8, true));
    t.push_back(
        BackText("TotalsLbl", 1, kRateLeft, top, kFigureWidth, "Earnings").Font(8, true).Right());
    t.push_back(Figure("AmtLabel", 40, kAmountLeft, top, "0.00").Font(8, true));

    // Tips, miles and the mileage line.
    top += kBlockGap;
    t.push_back(BackText("Label26", 0, kCaptionLeft, top, 2300, "Tips"));
    t.push_back(Figure("AmtLabel", 0, kAmountLeft, top, "0.00"));
    top += kRowHeight;
    t.push_back(BackText("Label26", 1, kCaptionLeft, top, 2300, "Miles"));
    // The miles line reads "miles @ rate = amount": wider than a figure, reaching left over the
    // empty hours and rate columns of its row.
    t.push_back(
        BackText("AmtLabel", 10, kAmountLeft + kFigureWidth - 1800, top, 1800, "0").Right());
    top += kRowHeight;
    t.push_back(BackText("Label13", 2, kCaptionLeft, top, 2300, "Mileage"));
    t.push_back(Figure("HoursEarned", 0, kHoursLeft, top, "0"));
    t.push_back(Figure("RateLabel", 0, kRateLeft, top, "0.00"));
    t.push_back(Figure("AmtLabel", 1, kAmountLeft, top, "0.00"));
    top += kRowHeight;
    t.push_back(BackText("TotalsLbl", 2, kCaptionLeft, top, 2300, "Grand Total").Font(8, true));
    t.push_back(Figure("AmtLabel", 9, kAmountLeft, top, "0.00").Font(8, true));

    // Compensation time.
    top += kBlockGap;
    AddHeads(t, "CompHead", top, "Comp Time", "Hours", "Comp. Rate", "Time Earned");
    const char* const compRows[] = {"Overtime Rate A Hrs.", "Overtime Rate B Hrs."};
    for (int k = 0; k < 2; ++k) {
        top += kRowHeight;
        const int index = 33 + k;
        t.push_back(BackText("Label13", index, kCaptionLeft, top, 2300, compRows[k]));
        t.push_back(Figure("HoursEarned", index, kHoursLeft, top, "0:00"));
        t.push_back(Figure("RateLabel", index, kRateLeft, top, "0.0"));
        t.push_back(Figure("AmtLabel", index, kAmountLeft, top, "0.00"));
    }

    // Pay rate adjustments: two captions, three entries under each.
    for (int block = 0; block < 2; ++block) {
        top += kBlockGap;
        t.push_back(BackText("PraHead", block, kCaptionLeft, top, 2300,
                             QStringLiteral("Rate Adjustment %1").arg(block + 1))
                        .Font(8, true));
        for (int e = 0; e < 3; ++e) {
            top += 240;
            const int k = 3 * block + e + 1;
            t.push_back(Figure("HoursEarned", k, kHoursLeft, top, "0:00"));
            t.push_back(Figure("RateLabel", k, kRateLeft, top, "0.00"));
            t.push_back(Figure("AmtLabel", k + 1, kAmountLeft, top, "0.00"));
        }
    }

    // Notes on how the figures are shown, beside the rate adjustments.
    ControlSpec partial = BackText("Label24", -1, kUnpaidLeft, top - 765, 1550).Font(7).Wrap();
    partial.height = 420;
    t.push_back(partial.Hidden());
    ControlSpec reduction = BackText("Label15", -1, kUnpaidLeft, top - 300, 1550,
                                     "Automatic Shift Reduction = 120 Mins.")
                                .Font(7)
                                .Wrap();
    reduction.height = 420;
    t.push_back(reduction.Hidden());

    // Comment and "Update Info".
    top += kBlockGap;
    t.push_back(BackText("Label10", 0, kCaptionLeft, top, 3000, "Employee Comment . . . . .")
                    .Font(8, true));
    // The comment line starts right of the turn-over button, which lies in the back's corner.
    t.push_back(
        BackText("Label10", 1, 2640, top + 255, 3000, "No comments recorded for this card."));
    AddCommandButton(t, 21, kBack, QRect(5700, kCardHeight - 600, 1500, 420), "Update Info");
    return t;
}

}  // namespace pw

// printresults: the card results report, the figures of the chosen cards instead of the cards
// themselves: one block a card (employee, identification, dates, paid hours, pay rates and
// earnings by pay type with their totals, unpaid hours, miles and declared tips), six blocks a
// page. Each block shows the card's total over all its projects.
#pragma once

#include "platform/printer_page.h"
#include "printing/print_run.h"

namespace pw {

// The pay columns of a block: the pay row, its heading and the right edge of its column.
struct ResultColumn {
    int row;
    const char* heading;
    int right;
};
inline constexpr BoundedArray<ResultColumn, 0, 9> kResultColumns{{{{20, "Regular", 2600},
                                                                   {21, "OTA", 3500},
                                                                   {22, "OTB", 4400},
                                                                   {25, "Sick", 5300},
                                                                   {26, "Vacation", 6200},
                                                                   {27, "Personal", 7100},
                                                                   {28, "Comp.", 8000},
                                                                   {29, "Holiday", 8900},
                                                                   {8, "Birthday", 9800},
                                                                   {40, "Totals", 10900}}}};

inline constexpr int kResultBlocksPerPage = 6;

// One block at the pen's position.
class CardPen;
void DrawResultBlock(CardPen& pen, const CardSheet& sheet, bool omitPay);

// The report of the request's cards (its project choice and cards-per-page do not apply).
RunOutcome PrintResults(PageSink& page, const PrintRunRequest& request);

}  // namespace pw

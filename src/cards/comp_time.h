// Overtime taken as compensation time. A card whose OvertimeAs is "1" banks its overtime
// instead of paying it: each minute of overtime A earns CompFactorA minutes, each minute of
// overtime B CompFactorB minutes. This is the one rule for every figure of it: the card face
// and the totals it leaves, the time sheet and the employee database's accrual.
#pragma once

#include "core/card_page.h"

namespace pw {

// Minutes banked for overtime A and for overtime B.
struct CompEarned {
    double fromA = 0;
    double fromB = 0;
    double Total() const { return fromA + fromB; }
};

struct CompRule {
    bool banked = false;  // overtime is taken as compensation time, not paid
    double factorA = 0;   // a factor that is empty or no number earns nothing
    double factorB = 0;

    // The rule of the card whose first page is `head`.
    static CompRule OfCard(const CardPage& head);

    // What `overtimeA` and `overtimeB` minutes bank: nothing while overtime is paid.
    CompEarned Earned(double overtimeA, double overtimeB) const;
};

}  // namespace pw

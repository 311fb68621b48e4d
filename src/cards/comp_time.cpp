/*
 * Takes the compensation rule from a card's first page and turns overtime minutes into banked
 * minutes.
 */
#include "cards/comp_time.h"

#include "cards/punch_text.h"

namespace pw {

CompRule CompRule::OfCard(const CardPage& head) {
    CompRule rule;
    rule.banked = head.OvertimeAs.Trimmed() == QLatin1String("1");
    rule.factorA = LeadingNumber(head.CompFactorA.Trimmed());
    rule.factorB = LeadingNumber(head.CompFactorB.Trimmed());
    return rule;
}

CompEarned CompRule::Earned(double overtimeA, double overtimeB) const {
    if (!banked) {
        return {};
    }
    // With a factorA of 1.5, 60 minutes bank 90.
    return {overtimeA * factorA, overtimeB * factorB};
}

}  // namespace pw

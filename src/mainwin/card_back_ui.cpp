/*
 * Binds the labels of the card back and finds one by control name and index, giving null for an
 * unknown name or an index its array does not hold.
 */
#include "mainwin/card_back_ui.h"

namespace pw {

CardBackView::CardBackView(const ControlTree& tree) {
    PW_BIND_CONTROLS(CARD_BACK_VIEW_CONTROLS, tree);
}

ClickLabel* CardBackView::Caption(const QString& name, int index) const {
    // The bounds come from the array's own type and are checked before the element is read.
    const auto at = [index](const auto& array) -> ClickLabel* {
        return std::remove_reference_t<decltype(array)>::Holds(index) ? array[index] : nullptr;
    };
    // A negative index means a label that stands alone, so an array name such as "AmtLabel" with
    // -1 gives null.
    if (index < 0) {
        for (const auto& [single, label] :
             {std::pair{"SSNLabel", SSNLabel}, {"Label15", Label15}, {"Label24", Label24}}) {
            if (name == QLatin1String(single)) {
                return label;
            }
        }
        return nullptr;
    }
    // Each braced list needs entries of one type, hence separate loops for the arrays.
    for (const auto& [many, array] : {std::pair{"Label13", &Label13},
                                      {"HoursEarned", &HoursEarned},
                                      {"RateLabel", &RateLabel},
                                      {"AmtLabel", &AmtLabel}}) {
        if (name == QLatin1String(many)) {
            return at(*array);
        }
    }
    for (const auto& [few, array] :
         {std::pair{"Label26", &Label26}, {"EarnLabel", &EarnLabel}, {"Label10", &Label10}}) {
        if (name == QLatin1String(few)) {
            return at(*array);
        }
    }
    return name == QLatin1String("Label21") ? at(Label21) : nullptr;
}

}  // namespace pw

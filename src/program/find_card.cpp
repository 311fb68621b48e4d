#include "program/find_card.h"

#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "program/main_gates.h"

#include <algorithm>

namespace pw {

namespace {

bool Same(const QString& a, const QString& b) {
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

}  // namespace

std::optional<RackPlace> FindTimeCard(const QString& name, const QString& number, int listCount,
                                      int restoreStart, const RackFill& fill) {
    // Every start position of the list, not only the first few: an employee far down the list
    // is found too.
    for (int start = 0; start < std::max(listCount, 1); ++start) {
        const RackShown shown = fill(start);
        for (int card = 0; card < static_cast<int>(shown.size()); ++card) {
            const RackCardText& c = shown[card];
            if (Same(c.name, name) && Same(c.number, number)) {
                return RackPlace{start, card};
            }
        }
    }
    fill(restoreStart);
    return std::nullopt;
}

int SliderThumbTop(int start, int listCount) {
    const int step = 4500 / std::max(1, listCount - 1);
    return 1380 + start * step;
}

std::optional<RackPlace> FindYourTimeCard(int listCount, const RackFill& fill) {
    const KeypadAnswer chosen = AskNameKeypad(kListFindCard);
    if (chosen.closed) {
        return std::nullopt;
    }

    std::optional<RackPlace> found =
        FindTimeCard(chosen.name, chosen.number, listCount, SliderPos, fill);
    if (found || !Hooks.Windows.MissingCard) {
        return found;
    }
    // The missing-card dialog may make a one-day card: the run leaves its mark in RackRefresh.
    RackRefresh = 0;
    if (Hooks.Windows.MissingCard()) {
        ConfirmAlertSent(5700);
    }
    if (RackRefresh == kRackRefreshNeeded) {
        // The card just made is looked for again, which fills the rack from the card folders
        // now: the employee told it exists finds it there at once, not at a later refresh.
        RackRefresh = 0;
        found = FindTimeCard(chosen.name, chosen.number, listCount, SliderPos, fill);
    }
    return found;
}

}  // namespace pw

// Find your time card: an employee picks the own name in the name list, and the rack is paged
// until one of its cards shows that name and number.
#pragma once

#include "core/bounded_array.h"

#include <QString>

#include <functional>
#include <optional>

namespace pw {

// What one rack card shows: the name label and the employee number label.
struct RackCardText {
    QString name;
    QString number;
};
using RackShown = BoundedArray<RackCardText, 0, 9>;

// Refills the rack from a start position and returns what its ten cards then show.
using RackFill = std::function<RackShown(int start)>;

struct RackPlace {
    int start = 0;  // the rack's start position where the card shows
    int card = 0;   // the rack card (0 to 9) that shows it
};

// Pages the rack through every start position of a list of `listCount` employees, in order,
// until a card's name and number (each trimmed, letter case ignored) equal the ones sought.
// Not found: the rack is refilled from `restoreStart` and nothing is returned.
std::optional<RackPlace> FindTimeCard(const QString& name, const QString& number, int listCount,
                                      int restoreStart, const RackFill& fill);

// The slider thumb's top (twips) for a start position in a list of `listCount` employees.
int SliderThumbTop(int start, int listCount);

// The whole search as the picture runs it: the name list in its find-card mode, the search, and the
// missing-card dialog when nothing is found (with the "Alert Sent" confirmation after it sent one).
// Returns the card found.
std::optional<RackPlace> FindYourTimeCard(int listCount, const RackFill& fill);

}  // namespace pw

// The day just before or just after the open card, from the neighbouring card, for the project
// shown: which page of the neighbour holds that project, and the refusals when there is no such
// card or page. The overlay that shows the day is the window's.
#pragma once

#include "core/card_page.h"
#include "core/open_card.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pw {

inline constexpr int kShowTomorrow = 0;
inline constexpr int kHideAdjacent = 1;
inline constexpr int kShowYesterday = 2;
inline constexpr int kHideAdjacentQuietly = 5;  // callers taking the overlay down

// The first page (1 to 10) of `card` whose project name matches `project`, trimmed and without
// regard to case; 0 when none does.
int PageOfProject(const CardSet& card, const QString& project);

// The open card's first and last date, as its first page records them.
QDate CardFirstDay(const CardPage& head);
QDate CardLastDay(const CardPage& head);

// What the overlay shows: the link row's mode (1 the previous card, 2 the next) and its header.
struct AdjacentDay {
    int mode = 0;
    QString weekday;  // "WED"
    QString date;     // in the month-day format
};

// Tomorrow (kShowTomorrow) or yesterday (kShowYesterday) of the open card (its CurCard, page
// PageIndex): finds the neighbour's page of the shown project (LinkPageFound, LinkPage) and the
// day's header. Refused with a message, and nothing, when the neighbour is missing, lacks the
// project, or the all-projects view is shown (it has no project of its own to look for).
std::optional<AdjacentDay> PrepareAdjacentDay(const OpenCard& card, int index);

}  // namespace pw

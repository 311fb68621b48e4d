// Whether an employee is clocked in, clocked out or on break today, read from a time card.
#pragma once

#include "core/card_page.h"
#include "core/employee_record.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <optional>

namespace pw {

inline constexpr int16_t kStateIn = 1;
inline constexpr int16_t kStateOut = 2;
inline constexpr int16_t kStateOnBreak = 3;

// Looks at today's punches on every project page of `set` (the rack's RackCard, or the open
// card's CurCard) and answers by the latest one: 1 when it is an IN, 3 when it is an OUT
// marked "b", else 2. A card without today, or without a punch today, gives 2. Sets PageSaved
// to -1.
int16_t GetPunchState(const CardSet& set);

// The latest punch on a card: on the latest day row that holds a punch on any page, the latest
// by time over the pages (an equal time: the later page), each page's own by the day's
// sequence. Its date is the one stored with the punch, or else its row's.
struct CardPunch {
    int page = 0;
    int slot = 0;
    QDate date;
    QTime time;
};
std::optional<CardPunch> LatestCardPunch(const CardSet& set);

// After a manager's correction of a card (`before` as it was opened, `after` as it is saved):
// the employee's status in `e` becomes the card's latest punch, as a punch leaves it, when the
// correction changed that punch (moved, retimed, added or removed one) and the status belongs
// to this card: it has no date, its date is a day of the card, or the punch is not earlier.
// True when the status fields of `e` were set.
bool CorrectStatus(const CardSet& before, const CardSet& after, EmployeeRecord& e);

}  // namespace pw

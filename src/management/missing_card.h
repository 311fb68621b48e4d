// The missing time card report (Form22 -11): an employee whose card the card search did not
// find tells management what he wanted to do. The alert is stored only after the identified
// employee's own PIN is entered on the keypad; it becomes the newest entry of the alert table.
#pragma once

#include "write/write_engine.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace pw {

inline constexpr int kMissingCardActions = 5;
inline constexpr int kTakeNoAction = 4;

// The option captions (six blanks leave room for the mark) and the alert's words, trimmed.
QString MissingCardActionCaption(int action);
QString MissingCardActionText(int action);

// The panel's date line: the weekday's full name, " - " and "mmm d, yyyy", whatever the date
// order ("Friday - Dec 11, 2026").
QString MissingCardDateLine(const QDate& date);

// The employee slot of the name and number the card search identified (the keypad's
// NoticeText(9) and (10)); nothing when no employee in the table has both.
std::optional<int> IdentifiedEmployeeSlot(const QString& displayName, const QString& number);

// What the dialog says when the name and number identify no employee in the table.
QString NoEmployeeIdentifiedText(const QString& displayName, const QString& number);

// True when the card creation settings let an employee make a one-day card for today here.
bool OneDayCardOffered();

enum class AlertSendResult { Sent, NotConfirmed, NotFound, Failed };

struct AlertSendOutcome {
    AlertSendResult result = AlertSendResult::NotConfirmed;
    QString message;  // why a send failed
};

// The keypad's confirmation for the employee in `slot`: true only when that employee's own
// PIN was entered and "Send" pressed.
using AlertPinCheck = std::function<bool(int slot)>;

// "Send": asks `pinCheck` for the employee identified by `displayName` and `number`, then
// stores the alert "date   time   action" under the display name, trimmed, as the newest
// entry, and shows the count on the main window's counters. An employee who is not in the
// table (NotFound, asked nothing), or a PIN not confirmed, stores nothing.
AlertSendOutcome SendMissingCardAlert(const QString& displayName, const QString& number, int action,
                                      const AlertPinCheck& pinCheck);

}  // namespace pw

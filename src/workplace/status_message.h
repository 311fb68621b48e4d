// The status message an employee leaves on the open card: what "OK" keeps in the note holder
// (NoticeText(8)), which the save of the card's status then keeps with that status.
#pragma once

#include <QString>

namespace pw {

inline constexpr int kStatusMessageMax = 60;

// The holder's value after "OK" with `typed` in the box: the text as typed, or "##%" when it
// is empty or blanks only.
QString KeptStatusMessage(const QString& typed);

// The explanation above the message box.
QString StatusMessageExplanation();

}  // namespace pw

// The clock-in and clock-out options question of a card under the half-hour rule: its texts
// for a clock-in or a clock-out and the tolerance of the card.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

struct ClockOptionsTexts {
    QString caption;    // CaptionLbl
    QString tolerance;  // Label1(0)
    QString rounding;   // Label1(1)
    QString choice;     // Label2(0)
};

// The request word that opens the window in its e-mail settings mode, never as a question.
inline constexpr int16_t kClockOptionsSettingsMode = -515;

// The question's texts for request word `request` (odd: a clock-out, even: a clock-in) on a
// card of stored rounding code `cardRounding`: the tolerance of its half-hour rule.
ClockOptionsTexts ClockOptionsQuestionTexts(int16_t request, int16_t cardRounding);

}  // namespace pw

/*
 * Words the question for one punch, putting the tolerance of the card's rounding code into the
 * first sentence.
 */
#include "dialogs/clock_options.h"

#include "cards/punch_rounding.h"

namespace pw {

ClockOptionsTexts ClockOptionsQuestionTexts(int16_t request, int16_t cardRounding) {
    const QString n = QString::number(PunchRounding::OfCard(cardRounding).ToleranceMinutes());
    // Tested against 0, not 1, because a negative odd request leaves -1: -3 reads as a clock-out
    // just as 3 does.
    if (request % 2 != 0) {
        // The texts fill the struct by position, so their order must follow its fields.
        return {QStringLiteral(" Clock-Out Options"),
                QStringLiteral("You can CLOCK-OUT up to ") + n +
                    QStringLiteral(" minutes AFTER the END of your shift."),
                QStringLiteral("The current time will be rounded to the previous half-hour "
                               "increment."),
                QStringLiteral("Clock Out Using")};
    }
    return {QStringLiteral(" Clock-In Options"),
            QStringLiteral("You can CLOCK-IN up to ") + n +
                QStringLiteral(" minutes PRIOR to the START of your shift."),
            QStringLiteral("The current time will be rounded to the next half-hour increment."),
            QStringLiteral("Clock In Using")};
}

}  // namespace pw

// A card's punch rounding rule as one value: the code page 1 of a card stores (written by the
// card creation from its settings, read back by every punch and by the clock options
// question), and what the rule makes of a punch: taken at its exact time, rounded to another
// minute, or refused.
#pragma once

#include <QTime>

#include <cstdint>
#include <optional>

namespace pw {

enum class RoundingRule {
    Exact,            // the time pressed
    HalfHour,         // the next (clock-in) or previous (clock-out) full or half hour, when the
                      // employee asks for it and the punch lies within the card's tolerance
    NearestInterval,  // the nearest mark of a quarter, sixth, tenth or twelfth of an hour
};

enum class PunchVerdict { Exact, Rounded, Refused };

// Why the half-hour rule refuses a rounded punch: a clock-in more than the tolerance before
// the full hour (top) or the half hour (bottom) it would be moved to, or a clock-out more than
// the tolerance after the one it would be moved back to.
enum class PunchRefusal { None, InBeforeTop, InBeforeBottom, OutAfterTop, OutAfterBottom };

// One punch as its rule sees it.
struct PunchPress {
    QTime time;                  // the moment of the press, a valid time; seconds take no part
    bool clockOut = false;       // an odd slot; else a clock-in
    bool breakPunch = false;     // a break's start or end: always exact
    bool roundedChosen = false;  // the half-hour rule's question was answered Rounded
};

struct PunchDecision {
    PunchVerdict verdict = PunchVerdict::Exact;
    QTime time;                                 // Rounded: the minute written (it may be the
                                                // minute pressed, when that is a mark)
    PunchRefusal refusal = PunchRefusal::None;  // Refused: why
    int waitMinutes = 0;  // a refused clock-in: the minutes before a rounded one is taken

    friend bool operator==(const PunchDecision&, const PunchDecision&) = default;
};

class PunchRounding {
public:
    // The stored codes: 0 or less exact; 1 to 149 the half-hour rule with that many minutes of
    // tolerance; 150, 160, 170 and 180 the nearest quarter, sixth, tenth and twelfth of an hour.
    static constexpr int16_t kExactCode = 0;
    static constexpr int16_t kLastTolerance = 149;
    static constexpr int16_t kFirstNearestCode = 150;
    static constexpr int16_t kNearestCodeStep = 10;
    static constexpr int kLastFraction = 3;

    // Exact.
    constexpr PunchRounding() = default;

    // The rule the card creation's settings choose: `roundChoice` 1 and 2 the half-hour rule
    // with 15 and 30 minutes of tolerance, 3 the nearest fraction of an hour `roundFraction`
    // (0 quarter .. 3 twelfth, taken into that range); any other choice exact.
    static PunchRounding FromChoice(int roundChoice, int roundFraction);

    // The rule of stored code `code`; none for a code of 150 or more other than the four
    // nearest-interval codes, which the card creation never writes.
    static std::optional<PunchRounding> Decode(int16_t code);

    // The rule a punch applies for stored code `code`: a code Decode refuses is taken as exact.
    static PunchRounding OfCard(int16_t code);

    // The code stored in the card: Decode(Stored()) gives this rule again.
    int16_t Stored() const { return code_; }

    RoundingRule Rule() const;
    // The half-hour rule's tolerance in minutes; 0 under the other rules.
    int ToleranceMinutes() const;
    // The minutes between two marks of the nearest-interval rule (15, 10, 6 or 5); 0 under the
    // other rules.
    int IntervalMinutes() const;

    // Whether a punch asks the employee first how it is to be taken (the half-hour rule, breaks
    // excepted).
    bool AsksQuestion(bool breakPunch) const;

    // What the rule makes of `press`. A time rounded forward past midnight would be dated a day
    // early: such a punch is taken exact.
    PunchDecision Decide(const PunchPress& press) const;

private:
    explicit constexpr PunchRounding(int16_t code) : code_(code) {}

    int16_t code_ = kExactCode;  // 0, 1 to 149, or one of the four nearest-interval codes
};

}  // namespace pw

/*
 * Pins down how a rounding code stored on a card becomes a rule, and what time that rule then
 * gives a punch. Codes enter in three ways: Decode, which can refuse one; OfCard, which takes a
 * refused one as exact; and FromChoice, which builds a rule from two list positions. The resulting
 * PunchRounding is asked to Decide on a punch, and DecisionWords turns the whole answer into text,
 * so that tables can compare it as one string. The tests share helpers but no state, and can run
 * in any order.
 */
#include "cards/punch_rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace pw::test {
namespace {

// The two sides of a punch as Decide takes them, in the second place of its braces.
constexpr bool kIn = false;
constexpr bool kOut = true;

// A decision in words, every field of it: "exact", "rounded 09:15", "refused in before the
// bottom, wait 5", so that a table names what it expects and a failure shows what came.
std::string DecisionWords(const PunchDecision& d) {
    // Anything other than Exact or Rounded reads as "refused", so a verdict added later would show
    // up under that word until it gets its own.
    std::string text = d.verdict == PunchVerdict::Exact     ? "exact"
                       : d.verdict == PunchVerdict::Rounded ? "rounded"
                                                            : "refused";
    // The tables expect a time only after "rounded". An exact or refused decision that carried a
    // valid time would print it here and fail the comparison.
    if (d.time.isValid()) {
        text += ' ';
        text += d.time.toString(QStringLiteral("hh:mm")).toStdString();
    }
    // Added whatever the verdict is, so a refusal reason left on an exact or rounded decision
    // shows as a difference too.
    switch (d.refusal) {
        case PunchRefusal::None:
            break;
        case PunchRefusal::InBeforeTop:
            text += " in before the top";
            break;
        case PunchRefusal::InBeforeBottom:
            text += " in before the bottom";
            break;
        case PunchRefusal::OutAfterTop:
            text += " out after the top";
            break;
        case PunchRefusal::OutAfterBottom:
            text += " out after the bottom";
            break;
    }
    // A wait of 0 is left out. In the tables only refused clock-ins have one; a clock-out refused
    // with a wait would fail.
    if (d.waitMinutes != 0) {
        text += ", wait " + std::to_string(d.waitMinutes);
    }
    return text;
}

// Goes both ways through the encoding: first the named rules with their parts, then the whole
// range of the field.
TEST(PunchRoundingTest, EveryStoredRuleDecodesAndEncodesAgain) {
    struct Case {
        const char* what;
        int16_t code;
        RoundingRule rule;
        // The part a rule does not use is 0. Codes 1 to 149 are the tolerance itself, while 150,
        // 160, 170 and 180 stand for intervals of 15, 10, 6 and 5 minutes.
        int tolerance, interval;
    };
    const Case cases[] = {
        {"no rounding", 0, RoundingRule::Exact, 0, 0},
        {"shortest tolerance", 1, RoundingRule::HalfHour, 1, 0},
        {"15 minutes prior", 15, RoundingRule::HalfHour, 15, 0},
        {"30 minutes prior", 30, RoundingRule::HalfHour, 30, 0},
        {"longest tolerance", 149, RoundingRule::HalfHour, 149, 0},
        {"nearest quarter hour", 150, RoundingRule::NearestInterval, 0, 15},
        {"nearest sixth", 160, RoundingRule::NearestInterval, 0, 10},
        {"nearest tenth", 170, RoundingRule::NearestInterval, 0, 6},
        {"nearest twelfth", 180, RoundingRule::NearestInterval, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PunchRounding> decoded = PunchRounding::Decode(c.code);
        // Stops the test here if the code was refused, because the lines below dereference the
        // optional.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Stored(), c.code);
        EXPECT_EQ(decoded->Rule(), c.rule);
        EXPECT_EQ(decoded->ToleranceMinutes(), c.tolerance);
        EXPECT_EQ(decoded->IntervalMinutes(), c.interval);
        EXPECT_EQ(PunchRounding::OfCard(c.code).Stored(), c.code);
    }

    // Every value the field can hold: the rules it names come back as they were stored (all
    // exact ones as 0), the others are refused and a punch takes them as exact.
    for (int code = INT16_MIN; code <= INT16_MAX; ++code) {
        // The counter is an int so that it can step past INT16_MAX and end the loop; an int16_t
        // could not hold a value above that limit. The cast loses nothing within these bounds.
        const auto stored = static_cast<int16_t>(code);
        // Negative codes count as known, since they decode as exact; above 149 only the four
        // interval codes do.
        const bool known = code <= 149 || code == 150 || code == 160 || code == 170 || code == 180;
        const std::optional<PunchRounding> decoded = PunchRounding::Decode(stored);
        // ASSERT rather than EXPECT, so that a broken rule reports its first wrong code instead of
        // thousands, and the dereference below is reached only with a value.
        ASSERT_EQ(decoded.has_value(), known) << code;
        // For example 15 stays 15, -5 is known but becomes 0, and 155 is not known and becomes 0
        // through OfCard.
        const int16_t expected = known && code > 0 ? stored : int16_t{0};
        if (known) {
            ASSERT_EQ(decoded->Stored(), expected) << code;
            // Encoding is stable after one pass: -5 is stored as 0, and 0 decodes to 0 again.
            ASSERT_EQ(PunchRounding::Decode(decoded->Stored())->Stored(), expected) << code;
        }
        ASSERT_EQ(PunchRounding::OfCard(stored).Stored(), expected) << code;
    }
}

// Separates two kinds of code that end up alike for a punch: negative ones, which decode, and
// those in the gaps between or beyond the interval codes, which do not.
TEST(PunchRoundingTest, CodesOutsideTheKnownRulesAreRefusedAndTakenExact) {
    struct Case {
        const char* what;
        int16_t code;
        bool refused;  // else decoded, as exact
    };
    const Case cases[] = {
        {"negative", -1, false},
        {"most negative", INT16_MIN, false},
        {"just past the quarter hour", 151, true},
        {"between quarter and sixth", 155, true},
        {"just before the sixth", 159, true},
        {"between tenth and twelfth", 175, true},
        {"just past the twelfth", 181, true},
        {"the next step after the twelfth", 190, true},
        {"largest", INT16_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only Decode tells the two kinds apart. After OfCard, -1 and 155 both have the Exact rule
        // and the stored code 0.
        EXPECT_EQ(!PunchRounding::Decode(c.code).has_value(), c.refused);
        const PunchRounding rounding = PunchRounding::OfCard(c.code);
        EXPECT_EQ(rounding.Rule(), RoundingRule::Exact);
        EXPECT_EQ(rounding.Stored(), 0);
        EXPECT_FALSE(rounding.AsksQuestion(false));
        for (const bool side : {kIn, kOut}) {
            // 9:08 lies off every mark, and the rounded time is asked for, so a rule still at work
            // would show: the quarter-hour rule, for one, would give 09:15.
            EXPECT_EQ(DecisionWords(rounding.Decide({QTime(9, 8), side, false, true})), "exact");
        }
    }
}

TEST(PunchRoundingTest, TheCardCreationsChoiceIsStoredAsItsCode) {
    struct Case {
        const char* what;
        // The fraction counts only with choice 3, where it is held to the range 0 to 3: -1 gives
        // 150 like 0, and 4 gives 180 like 3. A choice outside 0 to 3 means no rounding.
        int choice, fraction;
        int16_t code;
    };
    const Case cases[] = {
        {"none", 0, 0, 0},
        {"none, whatever the fraction", 0, 3, 0},
        {"15 minutes prior", 1, 0, 15},
        {"30 minutes prior, fraction ignored", 2, 2, 30},
        {"nearest quarter", 3, 0, 150},
        {"nearest sixth", 3, 1, 160},
        {"nearest tenth", 3, 2, 170},
        {"nearest twelfth", 3, 3, 180},
        {"fraction below the scale", 3, -1, 150},
        {"fraction past the scale", 3, 4, 180},
        {"choice below the list", -1, 0, 0},
        {"choice past the list", 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PunchRounding chosen = PunchRounding::FromChoice(c.choice, c.fraction);
        EXPECT_EQ(chosen.Stored(), c.code);
        // What the creation writes, a punch reads back as the same rule.
        const std::optional<PunchRounding> read = PunchRounding::Decode(chosen.Stored());
        ASSERT_TRUE(read.has_value());
        // Compared part by part, because an equal code alone would not show that FromChoice filled
        // in the same tolerance and interval as Decode.
        EXPECT_EQ(read->Rule(), chosen.Rule());
        EXPECT_EQ(read->ToleranceMinutes(), chosen.ToleranceMinutes());
        EXPECT_EQ(read->IntervalMinutes(), chosen.IntervalMinutes());
    }
}

// One punch under one stored code, with the DecisionWords text it must give. It stands outside the
// tests so that several tables can go through ExpectDecisions.
struct DecideCase {
    const char* what;
    int16_t code;
    bool clockOut;
    QTime time;
    const char* expected;
};

// Takes a half-open range, so tables can have any length. The employee's answer, roundedChosen,
// holds for the whole table.
void ExpectDecisions(const DecideCase* begin, const DecideCase* end, bool roundedChosen) {
    for (const DecideCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        // OfCard does not fail on an unknown code but takes it as exact, so a mistyped code in a
        // table shows up as "exact" where a rounded time was expected.
        const PunchRounding rounding = PunchRounding::OfCard(c->code);
        // The third value says that the punch is not a break; breaks have their own test below.
        EXPECT_EQ(DecisionWords(rounding.Decide({c->time, c->clockOut, false, roundedChosen})),
                  c->expected);
    }
}

// With 15 and 5 minutes the half falls between two whole minutes: 9:07 goes back and 9:08 forward.
// With 10 and 6 it falls on a minute, and that minute goes back: 9:05 to 09:00, 9:03 to 09:00.
TEST(PunchRoundingTest, NearestIntervalGoesBackAtHalfAnIntervalAndForwardPastIt) {
    // Seconds are dropped before the distance is taken: 9:07:59 counts as 7 past, though it is
    // nearer to 9:15. A punch whose nearest mark is the next midnight, such as 23:53, stays exact,
    // while 23:52 still goes back to 23:45.
    const DecideCase cases[] = {
        {"quarter: on the hour", 150, kIn, QTime(9, 0), "rounded 09:00"},
        {"quarter: on a mark", 150, kIn, QTime(9, 15), "rounded 09:15"},
        {"quarter: 7 past goes back", 150, kIn, QTime(9, 7), "rounded 09:00"},
        {"quarter: 8 past goes forward", 150, kIn, QTime(9, 8), "rounded 09:15"},
        {"quarter: seconds take no part", 150, kIn, QTime(9, 7, 59), "rounded 09:00"},
        {"quarter: 22 back to the mark", 150, kOut, QTime(9, 22), "rounded 09:15"},
        {"quarter: 23 forward to the half", 150, kOut, QTime(9, 23), "rounded 09:30"},
        {"quarter: 52 back", 150, kIn, QTime(9, 52), "rounded 09:45"},
        {"quarter: 53 to the next hour", 150, kIn, QTime(9, 53), "rounded 10:00"},
        {"quarter: 59 to the next hour", 150, kIn, QTime(9, 59), "rounded 10:00"},
        {"quarter: just after midnight", 150, kOut, QTime(0, 7), "rounded 00:00"},
        {"quarter: last mark of the day", 150, kIn, QTime(23, 52), "rounded 23:45"},
        {"quarter: forward past midnight", 150, kIn, QTime(23, 53), "exact"},
        {"quarter: 23:58", 150, kOut, QTime(23, 58), "exact"},
        {"sixth: 5 past goes back", 160, kIn, QTime(9, 5), "rounded 09:00"},
        {"sixth: 6 past goes forward", 160, kIn, QTime(9, 6), "rounded 09:10"},
        {"sixth: 55 back", 160, kIn, QTime(9, 55), "rounded 09:50"},
        {"sixth: 56 to the next hour", 160, kIn, QTime(9, 56), "rounded 10:00"},
        {"tenth: 3 past goes back", 170, kIn, QTime(9, 3), "rounded 09:00"},
        {"tenth: 4 past goes forward", 170, kIn, QTime(9, 4), "rounded 09:06"},
        {"tenth: 57 back", 170, kIn, QTime(9, 57), "rounded 09:54"},
        {"tenth: 58 to the next hour", 170, kIn, QTime(9, 58), "rounded 10:00"},
        {"twelfth: 2 past goes back", 180, kIn, QTime(9, 2), "rounded 09:00"},
        {"twelfth: 3 past goes forward", 180, kIn, QTime(9, 3), "rounded 09:05"},
        {"twelfth: 57 back", 180, kIn, QTime(9, 57), "rounded 09:55"},
        {"twelfth: 58 to the next hour", 180, kIn, QTime(9, 58), "rounded 10:00"},
        {"twelfth: forward past midnight", 180, kIn, QTime(23, 58), "exact"},
    };
    // The employee has not asked for the rounded time, yet these punches are rounded: the interval
    // rules do not depend on that answer.
    ExpectDecisions(std::begin(cases), std::end(cases), false);
}

// The half-hour rule, the employee having asked for the rounded time: a clock-in goes forward to
// the next full or half hour and a clock-out back to the last, each at most the tolerance far.
TEST(PunchRoundingTest, HalfHourRuleRoundsWithinTheToleranceAndRefusesPastIt) {
    // The wait is the distance to the next mark less the tolerance: at 8:10 the half hour is 20
    // minutes off, so with 15 allowed the wait is 5. Refusals name the mark aimed at, "top" for
    // the full hour and "bottom" for the half. A clock-out aims at the mark behind it, which
    // waiting only moves further away, so it has no wait. No punch is more than 29 minutes from
    // its mark, so tolerances from 29 up refuse none of these, and even 149 goes no further than
    // the first mark.
    const DecideCase cases[] = {
        {"in on the hour", 15, kIn, QTime(8, 0), "exact"},
        {"in on the half hour", 15, kIn, QTime(8, 30), "exact"},
        {"in a minute past the hour", 15, kIn, QTime(8, 1),
         "refused in before the bottom, wait 14"},
        {"in 16 before the half", 15, kIn, QTime(8, 14), "refused in before the bottom, wait 1"},
        {"in 20 before the half", 15, kIn, QTime(8, 10), "refused in before the bottom, wait 5"},
        {"in 15 before the half", 15, kIn, QTime(8, 15), "rounded 08:30"},
        {"in a minute before the half", 15, kIn, QTime(8, 29), "rounded 08:30"},
        {"in a minute past the half", 15, kIn, QTime(8, 31), "refused in before the top, wait 14"},
        {"in 16 before the hour", 15, kIn, QTime(8, 44), "refused in before the top, wait 1"},
        {"in 15 before the hour", 15, kIn, QTime(8, 45), "rounded 09:00"},
        {"in a minute before the hour", 15, kIn, QTime(8, 59), "rounded 09:00"},
        {"in seconds take no part", 15, kIn, QTime(8, 44, 59), "refused in before the top, wait 1"},
        {"in to midnight", 15, kIn, QTime(23, 45), "exact"},
        {"in 23:50", 15, kIn, QTime(23, 50), "exact"},
        {"in too early for midnight", 15, kIn, QTime(23, 44), "refused in before the top, wait 1"},
        {"out on the hour", 15, kOut, QTime(17, 0), "exact"},
        {"out on the half hour", 15, kOut, QTime(17, 30), "exact"},
        {"out a minute past the hour", 15, kOut, QTime(17, 1), "rounded 17:00"},
        {"out 15 past the hour", 15, kOut, QTime(17, 15), "rounded 17:00"},
        {"out 16 past the hour", 15, kOut, QTime(17, 16), "refused out after the top"},
        {"out a minute before the half", 15, kOut, QTime(17, 29), "refused out after the top"},
        {"out a minute past the half", 15, kOut, QTime(17, 31), "rounded 17:30"},
        {"out 15 past the half", 15, kOut, QTime(17, 45), "rounded 17:30"},
        {"out 16 past the half", 15, kOut, QTime(17, 46), "refused out after the bottom"},
        {"out a minute before the hour", 15, kOut, QTime(17, 59), "refused out after the bottom"},
        {"out after midnight", 15, kOut, QTime(0, 10), "rounded 00:00"},
        {"tolerance 1: in a minute before the half", 1, kIn, QTime(8, 29), "rounded 08:30"},
        {"tolerance 1: in two before the half", 1, kIn, QTime(8, 28),
         "refused in before the bottom, wait 1"},
        {"tolerance 1: in a minute before the hour", 1, kIn, QTime(8, 59), "rounded 09:00"},
        {"tolerance 1: in two before the hour", 1, kIn, QTime(8, 58),
         "refused in before the top, wait 1"},
        {"tolerance 1: out a minute past the hour", 1, kOut, QTime(17, 1), "rounded 17:00"},
        {"tolerance 1: out two past the hour", 1, kOut, QTime(17, 2), "refused out after the top"},
        {"tolerance 1: out a minute past the half", 1, kOut, QTime(17, 31), "rounded 17:30"},
        {"tolerance 1: out two past the half", 1, kOut, QTime(17, 32),
         "refused out after the bottom"},
        {"tolerance 28: in a minute past the hour", 28, kIn, QTime(8, 1),
         "refused in before the bottom, wait 1"},
        {"tolerance 28: out a minute before the half", 28, kOut, QTime(17, 29),
         "refused out after the top"},
        {"tolerance 29: in a minute past the hour", 29, kIn, QTime(8, 1), "rounded 08:30"},
        {"tolerance 29: in a minute past the half", 29, kIn, QTime(8, 31), "rounded 09:00"},
        {"tolerance 29: out a minute before the half", 29, kOut, QTime(17, 29), "rounded 17:00"},
        {"tolerance 29: out a minute before the hour", 29, kOut, QTime(17, 59), "rounded 17:30"},
        {"tolerance 149: in a minute past the hour", 149, kIn, QTime(8, 1), "rounded 08:30"},
        {"tolerance 149: out a minute before the hour", 149, kOut, QTime(17, 59), "rounded 17:30"},
    };
    // Passing true matters: with false the half-hour rule leaves punches exact, as the next test
    // shows.
    ExpectDecisions(std::begin(cases), std::end(cases), true);
}

// Two separate ways to an exact time: the employee's answer under the half-hour rule, and a break
// under any of the codes tried here.
TEST(PunchRoundingTest, BreaksAndTheExactAnswerAreNeverRounded) {
    // Includes punches that the same rule refuses when the rounded time is asked for: a clock-in
    // at 8:10 would have to wait 5 minutes, and a clock-out at 17:16 is a minute past the
    // tolerance.
    const DecideCase exactAnswer[] = {
        {"half hour, in", 15, kIn, QTime(8, 20), "exact"},
        {"half hour, a clock-in it would refuse", 15, kIn, QTime(8, 10), "exact"},
        {"half hour, a clock-out it would refuse", 15, kOut, QTime(17, 16), "exact"},
        {"no rounding", 0, kIn, QTime(8, 20), "exact"},
    };
    ExpectDecisions(std::begin(exactAnswer), std::end(exactAnswer), false);

    struct Case {
        const char* what;
        int16_t code;
        bool asks;  // a punch that is not a break
    };
    const Case cases[] = {
        {"no rounding", 0, false},       {"negative", -5, false},
        {"half hour", 15, true},         {"longest tolerance", 149, true},
        {"nearest quarter", 150, false}, {"nearest twelfth", 180, false},
        {"refused code", 155, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PunchRounding rounding = PunchRounding::OfCard(c.code);
        // Of these codes only the half-hour ones ask, since theirs is the rule whose result
        // depends on the answer.
        EXPECT_EQ(rounding.AsksQuestion(false), c.asks);
        EXPECT_FALSE(rounding.AsksQuestion(true));
        for (const bool side : {kIn, kOut}) {
            // Each time would be changed or refused by some rule if it were not a break: 9:08 goes
            // to 09:15 by the quarter hour, and with a tolerance of 15 an IN at 8:10 and an OUT at
            // 17:16 are refused. 23:58 covers the end of the day.
            for (const QTime& time : {QTime(9, 8), QTime(8, 10), QTime(17, 16), QTime(23, 58)}) {
                // The last two values say that it is a break and that the rounded time was asked
                // for; the break wins.
                EXPECT_EQ(DecisionWords(rounding.Decide({time, side, true, true})), "exact")
                    << time.toString().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace pw::test

#include "cards/punch_rounding.h"

#include <algorithm>
#include <array>

namespace pw {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kHalfHour = 30;

// Marks per hour of the nearest-interval codes, by fraction index (150 + 10 x index).
constexpr std::array<int, PunchRounding::kLastFraction + 1> kMarksPerHour = {4, 6, 10, 12};

// The fraction index of a nearest-interval code; -1 for any other code.
int FractionIndex(int code) {
    const int offset = code - PunchRounding::kFirstNearestCode;
    if (offset < 0 || offset % PunchRounding::kNearestCodeStep != 0 ||
        offset / PunchRounding::kNearestCodeStep > PunchRounding::kLastFraction) {
        return -1;
    }
    return offset / PunchRounding::kNearestCodeStep;
}

PunchDecision RefusedBecause(PunchRefusal why, int wait = 0) {
    return {PunchVerdict::Refused, QTime(), why, wait};
}

// `pressed` rounded to `to`, or taken exact when rounding forward crossed midnight.
PunchDecision RoundedTo(const QTime& pressed, const QTime& to) {
    if (to.isValid() && to < pressed && to.hour() == 0 && pressed.hour() == 23) {
        return {};
    }
    return {PunchVerdict::Rounded, to, PunchRefusal::None, 0};
}

// `pressed` (whole minutes) moved to the nearest mark `interval` minutes apart: back to the
// mark below when at most half an interval (whole minutes) past it, else forward to the next.
QTime NearestMark(const QTime& pressed, int interval) {
    const int half = interval / 2;
    const int m = pressed.minute();
    const int lower = m == 0 ? 0 : ((m - 1) / interval) * interval;  // largest mark below m
    const int d = m - lower;
    return d <= half ? pressed.addSecs(-60 * d) : pressed.addSecs(60 * (lower + interval - m));
}

}  // namespace

PunchRounding PunchRounding::FromChoice(int roundChoice, int roundFraction) {
    switch (roundChoice) {
        case 1:
            return PunchRounding(15);
        case 2:
            return PunchRounding(30);
        case 3:
            return PunchRounding(static_cast<int16_t>(
                kFirstNearestCode +
                kNearestCodeStep * std::clamp(roundFraction, 0, kLastFraction)));
        default:
            return PunchRounding();
    }
}

std::optional<PunchRounding> PunchRounding::Decode(int16_t code) {
    if (code <= kExactCode) {
        return PunchRounding();
    }
    if (code <= kLastTolerance || FractionIndex(code) >= 0) {
        return PunchRounding(code);
    }
    return std::nullopt;
}

PunchRounding PunchRounding::OfCard(int16_t code) {
    return Decode(code).value_or(PunchRounding());
}

RoundingRule PunchRounding::Rule() const {
    if (code_ <= kExactCode) {
        return RoundingRule::Exact;
    }
    return code_ <= kLastTolerance ? RoundingRule::HalfHour : RoundingRule::NearestInterval;
}

int PunchRounding::ToleranceMinutes() const {
    return Rule() == RoundingRule::HalfHour ? code_ : 0;
}

int PunchRounding::IntervalMinutes() const {
    const int index = FractionIndex(code_);
    return index < 0 ? 0 : kMinutesPerHour / kMarksPerHour[static_cast<std::size_t>(index)];
}

bool PunchRounding::AsksQuestion(bool breakPunch) const {
    return !breakPunch && Rule() == RoundingRule::HalfHour;
}

PunchDecision PunchRounding::Decide(const PunchPress& press) const {
    const RoundingRule rule = Rule();
    if (rule == RoundingRule::Exact || press.breakPunch) {
        return {};
    }
    const QTime pressed(press.time.hour(), press.time.minute());
    if (rule == RoundingRule::NearestInterval) {
        return RoundedTo(pressed, NearestMark(pressed, IntervalMinutes()));
    }

    const int m = pressed.minute();
    const int r = code_;
    if (!press.roundedChosen || m == 0 || m == kHalfHour) {
        return {};
    }
    if (!press.clockOut) {
        // Forward to the next full or half hour, when that is at most the tolerance away.
        if (m > kHalfHour && kMinutesPerHour - m > r) {
            return RefusedBecause(PunchRefusal::InBeforeTop, (kMinutesPerHour - m) - r);
        }
        if (m < kHalfHour && kHalfHour - m > r) {
            return RefusedBecause(PunchRefusal::InBeforeBottom, (kHalfHour - m) - r);
        }
        const int forward = m > kHalfHour ? kMinutesPerHour - m : kHalfHour - m;
        return RoundedTo(pressed, pressed.addSecs(60 * forward));
    }
    // Back to the last full or half hour, when that is at most the tolerance ago.
    if (m > r && m < kHalfHour) {
        return RefusedBecause(PunchRefusal::OutAfterTop);
    }
    if (m >= kHalfHour && m - kHalfHour > r) {
        return RefusedBecause(PunchRefusal::OutAfterBottom);
    }
    const int back = m < kHalfHour ? m : m - kHalfHour;
    return RoundedTo(pressed, pressed.addSecs(-60 * back));
}

}  // namespace pw

// The 64-bit fixed-point amount with four decimals that totals of money and minutes use.
#pragma once

#include <cmath>
#include <cstdint>

namespace pw {

struct Currency {
    static constexpr std::int64_t kScale = 10000;
    std::int64_t scaled = 0;  // value x 10000

    // Rounds to four decimals, a half to the even neighbour, as the conversion it replaces.
    static Currency FromDouble(double value) {
        return Currency{static_cast<std::int64_t>(std::nearbyint(value * kScale))};
    }
    static constexpr Currency FromInt(std::int64_t value) { return Currency{value * kScale}; }
    double ToDouble() const { return static_cast<double>(scaled) / kScale; }

    Currency& operator+=(Currency other) {
        scaled += other.scaled;
        return *this;
    }
    Currency& operator-=(Currency other) {
        scaled -= other.scaled;
        return *this;
    }
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend auto operator<=>(const Currency&, const Currency&) = default;
};

}  // namespace pw

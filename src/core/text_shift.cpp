#include "core/text_shift.h"

#include <algorithm>

namespace pw {

namespace {
constexpr int kBlank = 0x20;
constexpr int kRing = 255;  // every byte value but the blank
}  // namespace

std::uint8_t ShiftByte(std::uint8_t b, int delta) {
    if (b == kBlank) {
        return b;
    }
    // Position on the ring of non-blank codes: 0-31 stay, 33-255 close the gap.
    const int pos = b < kBlank ? b : b - 1;
    int moved = (pos + delta) % kRing;
    if (moved < 0) {
        moved += kRing;
    }
    return static_cast<std::uint8_t>(moved < kBlank ? moved : moved + 1);
}

void ShiftFields(std::span<char> fields, std::size_t width, int delta) {
    if (width == 0) {
        return;
    }
    // A field without a leading blank shifts byte by byte, since a blank stays a blank; so
    // every byte is moved in one pass the compiler can vectorise, and only the fields that
    // start with a blank (their text moves left) are finished one by one.
    // On a ring of 255 codes, adding `amount` and wrapping past the end is adding amount + 1
    // modulo 256: the arithmetic stays in bytes, sixteen or more at a time.
    const auto amount = static_cast<std::uint8_t>((delta % kRing + kRing) % kRing);
    const auto wrapFrom = static_cast<std::uint8_t>(kRing - amount);
    auto* bytes = reinterpret_cast<std::uint8_t*>(fields.data());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::uint8_t b = bytes[i];
        const auto pos = static_cast<std::uint8_t>(b - (b > kBlank ? 1 : 0));
        const auto moved = static_cast<std::uint8_t>(pos + amount + (pos >= wrapFrom ? 1 : 0));
        const auto out = static_cast<std::uint8_t>(moved + (moved >= kBlank ? 1 : 0));
        bytes[i] = b == kBlank ? static_cast<std::uint8_t>(kBlank) : out;
    }
    for (std::size_t at = 0; at + width <= fields.size(); at += width) {
        const std::span<char> field = fields.subspan(at, width);
        if (field[0] != ' ') {
            continue;
        }
        std::size_t first = 0;
        while (first < width && field[first] == ' ') {
            ++first;
        }
        std::copy(field.begin() + static_cast<std::ptrdiff_t>(first), field.end(), field.begin());
        std::fill(field.end() - static_cast<std::ptrdiff_t>(first), field.end(), ' ');
    }
}

void ShiftField(std::span<char> field, int delta) {
    ShiftFields(field, field.size(), delta);
}

}  // namespace pw

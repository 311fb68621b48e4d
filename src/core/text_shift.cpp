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
    // A field without a leading blank shifts byte by byte, since a blank stays a blank; so
    // every byte is moved in one pass the compiler can vectorise, and only the fields that
    // start with a blank (their text moves left) are finished one by one.
    const unsigned amount = static_cast<unsigned>((delta % kRing + kRing) % kRing);
    auto* bytes = reinterpret_cast<std::uint8_t*>(fields.data());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const unsigned b = bytes[i];
        const unsigned pos = b - (b > kBlank ? 1U : 0U);
        unsigned moved = pos + amount;
        moved -= moved >= kRing ? kRing : 0U;
        const unsigned out = moved + (moved >= kBlank ? 1U : 0U);
        bytes[i] = static_cast<std::uint8_t>(b == kBlank ? kBlank : out);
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
    ShiftFieldBy(field, [delta](int, int) { return delta; });
}

}  // namespace pw

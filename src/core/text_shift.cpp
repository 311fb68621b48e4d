#include "core/text_shift.h"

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

void ShiftField(std::span<char> field, int delta) {
    ShiftFieldBy(field, [delta](int, int) { return delta; });
}

}  // namespace pw

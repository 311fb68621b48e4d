#include "core/text_shift.h"

#include <algorithm>

namespace pw {

namespace {
constexpr int kBlank = 0x20;
constexpr int kRing = kShiftRingCodes;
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

namespace {

// Every byte of `bytes` moved.
PW_WIDE_VECTORS
void MoveBytes(std::uint8_t* bytes, std::size_t size, std::uint8_t amount) {
    const auto wrapFrom = static_cast<std::uint8_t>(kRing - amount);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = MoveRingByte(bytes[i], amount, wrapFrom);
    }
}

// The bytes that `mask` marks (0xFF) moved; the others stay as they are.
PW_WIDE_VECTORS
void MoveMaskedBytes(std::uint8_t* bytes, const std::uint8_t* mask, std::size_t size,
                     std::uint8_t amount) {
    const auto wrapFrom = static_cast<std::uint8_t>(kRing - amount);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = bytes[i];
        bytes[i] = static_cast<std::uint8_t>((MoveRingByte(b, amount, wrapFrom) & mask[i]) |
                                             (b & ~mask[i]));
    }
}

// A field whose text started with blanks: its text moves to the left edge.
void AlignLeft(std::span<char> field) {
    if (field.empty() || field[0] != ' ') {
        return;
    }
    std::size_t first = 0;
    while (first < field.size() && field[first] == ' ') {
        ++first;
    }
    std::copy(field.begin() + static_cast<std::ptrdiff_t>(first), field.end(), field.begin());
    std::fill(field.end() - static_cast<std::ptrdiff_t>(first), field.end(), ' ');
}

}  // namespace

void MoveFieldBytes(std::span<char> bytes, int delta) {
    MoveBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), RingAmount(delta));
}

void AlignFieldsLeft(std::span<char> fields, std::size_t width) {
    if (width == 0) {
        return;
    }
    // Most fields start with their text: only their first byte is looked at, four fields at
    // a time.
    const std::size_t count = fields.size() / width;
    char* field = fields.data();
    std::size_t n = 0;
    const auto one = [width](char* f) {
        if (*f == ' ') {
            AlignLeft(std::span<char>(f, width));
        }
    };
    for (; n + 4 <= count; n += 4, field += 4 * width) {
        if ((field[0] == ' ') | (field[width] == ' ') | (field[2 * width] == ' ') |
            (field[3 * width] == ' ')) {
            for (int k = 0; k < 4; ++k) {
                one(field + k * width);
            }
        }
    }
    for (; n < count; ++n, field += width) {
        one(field);
    }
}

void ShiftFields(std::span<char> fields, std::size_t width, int delta) {
    if (width == 0) {
        return;
    }
    // A field without a leading blank shifts byte by byte, since a blank stays a blank; so
    // every byte is moved in one pass, and only the fields that start with a blank (their
    // text moves left) are finished one by one.
    MoveFieldBytes(fields, delta);
    AlignFieldsLeft(fields, width);
}

void ShiftedFieldSet::Add(std::size_t offset, std::size_t width) {
    fields_.push_back({offset, width});
    const std::size_t end = offset + width - First();
    if (mask_.size() < end) {
        mask_.resize(end, 0);
    }
    std::fill(mask_.begin() + static_cast<std::ptrdiff_t>(offset - First()),
              mask_.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0xFF});
}

void ShiftFieldSet(char* base, const ShiftedFieldSet& set, int delta) {
    MoveMaskedBytes(reinterpret_cast<std::uint8_t*>(base + set.First()), set.Mask().data(),
                    set.Mask().size(), RingAmount(delta));
    for (const ShiftedFieldSet::Range& field : set.Fields()) {
        AlignLeft(std::span<char>(base + field.offset, field.width));
    }
}

void ShiftField(std::span<char> field, int delta) {
    ShiftFields(field, field.size(), delta);
}

}  // namespace pw

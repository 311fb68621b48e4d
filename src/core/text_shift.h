// The character shift of stored text fields (employee records and card pages). It works on
// the stored bytes, before any conversion to QString.
//
// The blank is kept out of the shift: every other byte moves around the ring of the 255
// non-blank codes. So a shifted text never gains or loses a blank at its ends (the load
// direction trims blanks before it shifts back), and every byte 0-255 round-trips.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pw {

// Where the processor has wider vectors, a loop marked with this is also built for them, and
// the wider copy is used where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PW_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define PW_WIDE_VECTORS
#endif

// The number of codes on the ring the shift moves bytes around: every byte value but the blank.
inline constexpr int kShiftRingCodes = 255;

// `delta` as an amount to move forward around the ring, 0 to 254.
constexpr std::uint8_t RingAmount(int delta) {
    // An amount within one turn of the ring either way, as every shift of a store has, takes
    // no division.
    if (delta >= 0 && delta < kShiftRingCodes) {
        return static_cast<std::uint8_t>(delta);
    }
    if (delta < 0 && delta > -kShiftRingCodes) {
        return static_cast<std::uint8_t>(delta + kShiftRingCodes);
    }
    return static_cast<std::uint8_t>((delta % kShiftRingCodes + kShiftRingCodes) % kShiftRingCodes);
}

// One byte moved by `amount` (0-254, RingAmount) around the ring of non-blank codes, as
// ShiftByte moves it; a blank stays. On a ring of 255 codes, adding `amount` and wrapping past
// the end is adding amount + 1 modulo 256 (from `wrapFrom` = 255 - amount on): the arithmetic
// stays in bytes, without a division, so that loops of it run many bytes at a time.
inline std::uint8_t MoveRingByte(std::uint8_t b, std::uint8_t amount, std::uint8_t wrapFrom) {
    const auto pos = static_cast<std::uint8_t>(b - (b > ' ' ? 1 : 0));
    const auto moved = static_cast<std::uint8_t>(pos + amount + (pos >= wrapFrom ? 1 : 0));
    const auto out = static_cast<std::uint8_t>(moved + (moved >= ' ' ? 1 : 0));
    return b == ' ' ? static_cast<std::uint8_t>(' ') : out;
}

// The byte `b` moved by `delta` around the non-blank codes; a blank stays a blank.
std::uint8_t ShiftByte(std::uint8_t b, int delta);

// Shifts one fixed-width field: takes its text without leading and trailing blanks, shifts
// each byte, and stores the result left-aligned, padded with blanks.
void ShiftField(std::span<char> field, int delta);

// ShiftField of each of the fields of `width` bytes that lie back to back in `fields` (an
// array of fixed texts), the same result, in one pass over the bytes.
void ShiftFields(std::span<char> fields, std::size_t width, int delta);

// The two halves of ShiftFields, for callers whose fields of different widths lie back to back:
// MoveFieldBytes moves every byte of `bytes` (a blank stays a blank), and AlignFieldsLeft then
// moves the text of each field of `width` bytes that starts with a blank to its left edge.
// MoveFieldBytes over a run of fields followed by AlignFieldsLeft over each part of the run
// of one width is ShiftFields of each part.
void MoveFieldBytes(std::span<char> bytes, int delta);
void AlignFieldsLeft(std::span<char> fields, std::size_t width);

// The move of every byte but the blank by one amount as byte arithmetic. Moving a byte forward
// by `amount` (0-254, RingAmount) around the ring of the 255 non-blank codes is adding amount + 1
// modulo 256 (the ring's wrap from 255 to 0 is the byte's own) for a byte whose move passes the
// blank, and adding amount for the 255 - amount bytes whose move does not: those from 33 on,
// through 255 and on from 0. So every byte but the blank takes `add`, and the bytes from 33 to
// 33 + `last` (modulo 256) one less. Each of the two is held in all four bytes of a word, as the
// loops that move many bytes at a time spread it.
struct RingStep {
    std::uint32_t add;
    std::uint32_t last;
};

constexpr RingStep RingStepOf(int delta) {
    const std::uint32_t amount = RingAmount(delta);
    return {(amount + 1) * 0x01010101u, (254 - amount) * 0x01010101u};
}

// MoveFieldBytes of a run of fields by RingStepOf its amount, many bytes at a time, that also
// tells whether any field of the run starts with a blank: `starts` marks (0xFF) the first byte
// of each field, a mark for each byte of `bytes`. When none does, no field of the run needs
// AlignFieldsLeft (a blank stays a blank and no other byte becomes one). With `moved`, a mark
// for each byte too, only the bytes it marks (0xFF) move, where fields that are not shifted lie
// between; the others stay.
bool MoveFieldRunBytes(std::span<char> bytes, RingStep step, const std::uint8_t* starts);
bool MoveFieldRunBytes(std::span<char> bytes, RingStep step, const std::uint8_t* starts,
                       const std::uint8_t* moved);

// Where the shifted fields of one record type lie: each field's (offset, width) in the
// record's bytes, and a mask over the bytes from the first field to the end of the last that
// marks the bytes of the fields, so that one pass moves them all.
class ShiftedFieldSet {
public:
    struct Range {
        std::size_t offset;
        std::size_t width;
    };
    // Fields are added in increasing offset order and never overlap.
    void Add(std::size_t offset, std::size_t width);
    const std::vector<Range>& Fields() const { return fields_; }
    std::size_t First() const { return fields_.empty() ? 0 : fields_.front().offset; }
    const std::vector<std::uint8_t>& Mask() const { return mask_; }

private:
    std::vector<Range> fields_;
    std::vector<std::uint8_t> mask_;  // 0xFF: a byte of a field
};

// ShiftField of every field of `set` in the record at `base`, the same result.
void ShiftFieldSet(char* base, const ShiftedFieldSet& set, int delta);

// The same with a per-character amount: delta(i, length) for the i-th character (0-based)
// of the trimmed text of `length` characters.
template <class DeltaFn>
void ShiftFieldBy(std::span<char> field, DeltaFn delta);

}  // namespace pw

#include "core/text_shift_impl.h"

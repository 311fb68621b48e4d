#include "core/text_shift.h"

#include <algorithm>
#include <cstring>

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

// Thirty-two bytes, as the run loop below takes them.
using ByteChunk = std::uint8_t __attribute__((vector_size(32)));

// MoveFieldRunBytes, with or without the marks of the bytes to move. A run of 32 bytes or more
// goes in chunks of 32; its last chunk, which may overlap the one before, is worked out from the
// bytes as they were before any of them moved. The step's two amounts are the same for every
// byte, so the arithmetic is a few byte operations, whatever the amount.
template <bool kMarked>
[[gnu::always_inline]] inline bool MoveRun(std::uint8_t* bytes, std::size_t size, RingStep step,
                                           const std::uint8_t* starts, const std::uint8_t* marks) {
    constexpr std::size_t kChunk = sizeof(ByteChunk);
    if (size < kChunk) {
        bool blankStart = false;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t b = bytes[i];
            blankStart = blankStart || (starts[i] != 0 && b == ' ');
            const bool moves = b != ' ' && (!kMarked || marks[i] != 0);
            const auto notPassing =
                static_cast<std::uint8_t>(b - 33) <= static_cast<std::uint8_t>(step.last) ? 1 : 0;
            bytes[i] = moves ? static_cast<std::uint8_t>(b + step.add - notPassing) : b;
        }
        return blankStart;
    }
    ByteChunk hits{};
    // Each amount in every byte of a chunk: its word in every word of the chunk (one broadcast,
    // where a chunk of bytes built byte by byte may not be).
    using WordChunk = std::uint32_t __attribute__((vector_size(32)));
    const auto add = reinterpret_cast<ByteChunk>(step.add - WordChunk{});
    const auto last = reinterpret_cast<ByteChunk>(step.last - WordChunk{});
    // The 32 bytes at `at` moved, written to `to`.
    const auto move = [&hits, add, last](const std::uint8_t* at, const std::uint8_t* start,
                                         const std::uint8_t* mark, std::uint8_t* to) {
        ByteChunk v;
        std::memcpy(&v, at, sizeof v);
        ByteChunk first;
        std::memcpy(&first, start, sizeof first);
        // A lane's comparison is all ones where it holds: adding it takes one off.
        const auto notPassing = reinterpret_cast<ByteChunk>((v - 33) <= last);
        const ByteChunk moved = v + add + notPassing;
        const auto blank = reinterpret_cast<ByteChunk>(v == ' ');
        hits |= blank & first;
        // The bytes that change: every one but the blanks, of the marked ones alone.
        ByteChunk changes = ~blank;
        if constexpr (kMarked) {
            ByteChunk m;
            std::memcpy(&m, mark, sizeof m);
            changes &= m;
        }
        v ^= (v ^ moved) & changes;
        std::memcpy(to, &v, sizeof v);
    };
    const auto markAt = [marks](std::size_t i) { return kMarked ? marks + i : nullptr; };
    std::uint8_t tail[kChunk];
    const std::size_t tailAt = size - kChunk;
    move(bytes + tailAt, starts + tailAt, markAt(tailAt), tail);
    for (std::size_t i = 0; i + kChunk < size; i += kChunk) {
        move(bytes + i, starts + i, markAt(i), bytes + i);
    }
    std::memcpy(bytes + tailAt, tail, kChunk);
    std::uint64_t words[kChunk / 8];
    std::memcpy(words, &hits, kChunk);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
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

PW_WIDE_VECTORS
bool MoveFieldRunBytes(std::span<char> bytes, RingStep step, const std::uint8_t* starts) {
    return MoveRun<false>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), step, starts,
                          nullptr);
}

PW_WIDE_VECTORS
bool MoveFieldRunBytes(std::span<char> bytes, RingStep step, const std::uint8_t* starts,
                       const std::uint8_t* moved) {
    return MoveRun<true>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), step, starts,
                         moved);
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

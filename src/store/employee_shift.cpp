#include "store/employee_shift.h"

#include "core/text_shift.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

int PinShift(int position, int length) {
    // Depends on both the place and the PIN's length, so equal digits of different PINs do
    // not show as equal bytes; never a multiple of the ring of 255 codes.
    return 5 + 7 * position + 3 * length;
}

namespace {

// The PIN's amounts on the ring, by direction (0 store, 1 load), the PIN's length and the
// character's place (0-based): found once, so that a PIN is shifted without a division.
struct PinAmounts {
    std::array<std::array<std::array<std::uint8_t, 16>, 17>, 2> amount{};
    // By the PIN's length, 0xFF at the places of its characters.
    std::array<std::array<std::uint8_t, 16>, 17> inText{};
};

const PinAmounts& PinAmountTable() {
    static const PinAmounts table = [] {
        PinAmounts found;
        for (int decode = 0; decode < 2; ++decode) {
            for (int length = 0; length <= 16; ++length) {
                for (int i = 0; i < length; ++i) {
                    const int delta = PinShift(i + 1, length);
                    found.amount[decode][length][i] = RingAmount(decode != 0 ? -delta : delta);
                    found.inText[length][i] = 0xFF;
                }
            }
        }
        return found;
    }();
    return table;
}

}  // namespace

namespace {

// Where the PIN's text lies without leading and trailing blanks: [first, last). Its 16 bytes are
// looked at as two words, each blank byte turned to zero, so that the first and the last byte
// that is not a blank are found by counting zero bits.
std::pair<std::size_t, std::size_t> PinTextBounds(const FixedText<16>& pin) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, pin.bytes.data(), 8);
        std::memcpy(&high, pin.bytes.data() + 8, 8);
        low ^= kBlanks;
        high ^= kBlanks;
        if ((low | high) == 0) {
            return {0, 0};
        }
        const std::size_t first = low != 0
                                      ? static_cast<std::size_t>(std::countr_zero(low)) / 8
                                      : 8 + static_cast<std::size_t>(std::countr_zero(high)) / 8;
        const std::size_t last = high != 0
                                     ? 16 - static_cast<std::size_t>(std::countl_zero(high)) / 8
                                     : 8 - static_cast<std::size_t>(std::countl_zero(low)) / 8;
        return {first, last};
    } else {
        std::size_t first = 0;
        std::size_t last = pin.bytes.size();
        while (first < last && pin.bytes[first] == ' ') {
            ++first;
        }
        while (last > first && pin.bytes[last - 1] == ' ') {
            --last;
        }
        return {first, last};
    }
}

}  // namespace

void ShiftPin(FixedText<16>& pin, bool decode) {
    // The PIN's text without leading and trailing blanks, each character moved by its own
    // amount, stored left-aligned and padded with blanks.
    const auto [first, last] = PinTextBounds(pin);
    const std::size_t length = last - first;
    const PinAmounts& table = PinAmountTable();
    const std::array<std::uint8_t, 16>& amounts = table.amount[decode ? 1 : 0][length];
    const std::array<std::uint8_t, 16>& inText = table.inText[length];
    // All 16 places are worked out at once, from the text's first character on (blanks past
    // the field's end), and the places past the text's length become blanks.
    std::array<char, 32> window;
    std::memcpy(window.data(), pin.bytes.data(), 16);
    std::memset(window.data() + 16, ' ', 16);
    const char* const text = window.data() + first;
    std::array<char, 16> shifted;
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        const std::uint8_t amount = amounts[i];
        const std::uint8_t moved =
            MoveRingByte(static_cast<std::uint8_t>(text[i]), amount,
                         static_cast<std::uint8_t>(kShiftRingCodes - amount));
        shifted[i] = static_cast<char>((moved & inText[i]) | (' ' & ~inText[i]));
    }
    pin.bytes = shifted;
}

namespace {

// Where the shifted texts of the employee record lie, by their place in the record in memory,
// found once from the record's list of them: each text with its width and whether it is the
// PIN (shifted by its own amounts); the texts of the fixed amount as one set, so that a load of
// the whole table moves the bytes of neighbouring texts in one pass; and a mask of the bytes of
// every shifted text (0xFF) over the record.
struct ShiftedText {
    std::size_t offset;
    std::size_t width;
    bool pin;
};

// The pass that moves the texts of the fixed amount runs over the bytes from the first such text
// to the end of the last: `passSize` bytes from `passFrom`. Over those bytes `passMask` marks the
// bytes of the fixed-amount texts and `passStarts` the first byte of each.
struct ShiftedTextTable {
    std::vector<ShiftedText> texts;
    std::array<unsigned char, sizeof(EmployeeRecord)> mask{};
    std::vector<ShiftedText> fixedAmount;
    std::size_t passFrom = 0;
    std::size_t passSize = 0;
    std::array<std::uint8_t, sizeof(EmployeeRecord)> passMask{};
    std::array<std::uint8_t, sizeof(EmployeeRecord)> passStarts{};
};

const ShiftedTextTable& ShiftedTexts() {
    static const ShiftedTextTable table = [] {
        ShiftedTextTable found;
        EmployeeRecord e{};
        const char* base = reinterpret_cast<const char*>(&e);
        e.ForEachShiftedText([&](const char* name, auto& field) {
            const auto offset = static_cast<std::size_t>(field.bytes.data() - base);
            const bool pin = std::string_view(name) == "Pin";
            found.texts.push_back({offset, field.kWidth, pin});
            if (!pin) {
                found.fixedAmount.push_back({offset, field.kWidth, pin});
            }
            std::fill_n(found.mask.begin() + static_cast<std::ptrdiff_t>(offset), field.kWidth,
                        static_cast<unsigned char>(0xFF));
        });
        std::size_t from = sizeof(EmployeeRecord);
        std::size_t to = 0;
        for (const ShiftedText& text : found.fixedAmount) {
            from = std::min(from, text.offset);
            to = std::max(to, text.offset + text.width);
        }
        if (from < to) {
            found.passFrom = from;
            found.passSize = to - from;
        }
        for (const ShiftedText& text : found.fixedAmount) {
            const std::size_t at = text.offset - found.passFrom;
            std::fill_n(found.passMask.begin() + static_cast<std::ptrdiff_t>(at), text.width,
                        std::uint8_t{0xFF});
            found.passStarts[at] = 0xFF;
        }
        return found;
    }();
    return table;
}

// `plain` with the text of every shifted field left-aligned when the record is stored shifted:
// what a read of its stored form gives back.
EmployeeRecord AlignedTexts(const EmployeeRecord& plain) {
    EmployeeRecord back = plain;
    if (back.Active == -1) {
        char* const bytes = reinterpret_cast<char*>(&back);
        for (const ShiftedText& text : ShiftedTexts().texts) {
            AlignFieldsLeft(std::span<char>(bytes + text.offset, text.width), text.width);
        }
    }
    return back;
}

}  // namespace

void ShiftEmployeeRecord(EmployeeRecord& e, bool decode) {
    if (e.Active != -1) {
        return;
    }
    // A text without a leading blank shifts byte by byte, since a blank stays a blank and the
    // trailing blanks stay where they are; only a text that starts with a blank (rare: the
    // shift stores every text left-aligned) is finished on its own.
    const ShiftedTextTable& table = ShiftedTexts();
    char* const base = reinterpret_cast<char*>(&e);
    constexpr RingStep kStore = RingStepOf(kEmployeeShift);
    constexpr RingStep kLoad = RingStepOf(-kEmployeeShift);
    const std::span<char> pass(base + table.passFrom, table.passSize);
    if (MoveFieldRunBytes(pass, decode ? kLoad : kStore, table.passStarts.data(),
                          table.passMask.data())) {
        for (const ShiftedText& text : table.fixedAmount) {
            if (base[text.offset] == ' ') {
                AlignFieldsLeft(std::span<char>(base + text.offset, text.width), text.width);
            }
        }
    }
    ShiftPin(e.Pin, decode);
}

EmployeeRecord StoredEmployee(const EmployeeRecord& plain) {
    EmployeeRecord e = plain;
    ShiftEmployeeRecord(e, false);
    return e;
}

EmployeeRecord PlainEmployee(const EmployeeRecord& stored) {
    EmployeeRecord e = stored;
    ShiftEmployeeRecord(e, true);
    return e;
}

namespace {

// The record in blocks of kStretchBlock bytes (the last one may be shorter), for a store that
// visits only the texts inside the blocks that changed.
constexpr std::size_t kStretchBlock = 32;
constexpr std::size_t kRecordBlocks = (sizeof(EmployeeRecord) + kStretchBlock - 1) / kStretchBlock;
static_assert(kRecordBlocks <= 64, "one bit for each block of the record");

// The shifted texts in the order of their places in the record; `fromBlock[b]` is the first
// of them that ends past the start of block b.
struct TextsByPlace {
    std::vector<ShiftedText> texts;
    std::array<std::uint8_t, kRecordBlocks + 1> fromBlock{};
};

const TextsByPlace& ShiftedTextsByPlace() {
    static const TextsByPlace table = [] {
        TextsByPlace found;
        found.texts = ShiftedTexts().texts;
        std::sort(found.texts.begin(), found.texts.end(),
                  [](const ShiftedText& a, const ShiftedText& b) { return a.offset < b.offset; });
        for (std::size_t block = 0; block <= kRecordBlocks; ++block) {
            std::size_t first = 0;
            while (first < found.texts.size() &&
                   found.texts[first].offset + found.texts[first].width <= block * kStretchBlock) {
                ++first;
            }
            found.fromBlock[block] = static_cast<std::uint8_t>(first);
        }
        return found;
    }();
    return table;
}

// The bytes of the stored record `out`: where `mask` is 0xFF (the shifted texts) as they were
// read (`read`), elsewhere as they are now (`now`). Returns the blocks in which `now` and
// `before` differ, one bit each (block b is bit b). The bytes are taken a word at a time: the
// choice and the comparison are the same for every bit.
PW_WIDE_VECTORS
std::uint64_t TakeReadTexts(char* __restrict out, const char* __restrict read,
                            const char* __restrict now, const char* __restrict before,
                            const std::uint8_t* __restrict mask) {
    constexpr std::size_t kSize = sizeof(EmployeeRecord);
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::size_t kWordsInBlock = kStretchBlock / kWord;
    constexpr std::size_t kWhole = kSize / kStretchBlock;
    const auto word = [](const void* at) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, kWord);
        return w;
    };
    std::uint64_t changed = 0;
    for (std::size_t block = 0; block < kWhole; ++block) {
        std::uint64_t differs = 0;
        for (std::size_t k = 0; k < kWordsInBlock; ++k) {
            const std::size_t at = (block * kWordsInBlock + k) * kWord;
            const std::uint64_t m = word(mask + at);
            const std::uint64_t n = word(now + at);
            const std::uint64_t taken = (word(read + at) & m) | (n & ~m);
            std::memcpy(out + at, &taken, kWord);
            differs |= n ^ word(before + at);
        }
        changed |= static_cast<std::uint64_t>(differs != 0) << block;
    }
    std::uint8_t differs = 0;
    for (std::size_t i = kWhole * kStretchBlock; i < kSize; ++i) {
        const auto r = static_cast<std::uint8_t>(read[i]);
        const auto n = static_cast<std::uint8_t>(now[i]);
        out[i] = static_cast<char>((r & mask[i]) | (n & ~mask[i]));
        differs |= static_cast<std::uint8_t>(n ^ static_cast<std::uint8_t>(before[i]));
    }
    return changed | static_cast<std::uint64_t>(differs != 0) << kWhole;
}

// Whether the `width` bytes at `text` are all blanks.
bool AllBlanks(const char* text, std::size_t width) {
    std::size_t i = 0;
    for (; i + 8 <= width; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        if (word != 0x2020202020202020ULL) {
            return false;
        }
    }
    for (; i < width; ++i) {
        if (text[i] != ' ') {
            return false;
        }
    }
    return true;
}

}  // namespace

EmployeeRecord StoredEmployeeSince(const EmployeeRecord& plain, const EmployeeRecord& readPlain,
                                   const EmployeeRecord& readStored, EmployeeRecord* readBack) {
    if (plain.Active != -1 || readPlain.Active != -1 || readStored.Active != -1) {
        // Stored plain, or the shift switched on or off: every text is made anew.
        if (readBack != nullptr) {
            *readBack = AlignedTexts(plain);
        }
        return StoredEmployee(plain);
    }
    const TextsByPlace& places = ShiftedTextsByPlace();
    EmployeeRecord stored;
    char* const out = reinterpret_cast<char*>(&stored);
    const char* const now = reinterpret_cast<const char*>(&plain);
    const char* const before = reinterpret_cast<const char*>(&readPlain);
    const char* const read = reinterpret_cast<const char*>(&readStored);
    // Every shifted text as it was read, stored; the other bytes as they are now.
    const std::uint64_t changedBlocks =
        TakeReadTexts(out, read, now, before, ShiftedTexts().mask.data());
    if (readBack != nullptr) {
        *readBack = plain;
    }
    // A stored text as read is what the shift both ways gives back aligned left: one that
    // starts with a blank (and is not all blanks, which alignment leaves as they are) is
    // aligned. A text that changed is made anew below, over it.
    for (const ShiftedText& text : places.texts) {
        char* const field = out + text.offset;
        if (*field == ' ' && !AllBlanks(field, text.width)) {
            AlignFieldsLeft(std::span<char>(field, text.width), text.width);
        }
    }
    if (changedBlocks == 0) {
        return stored;
    }
    // Only the texts inside the stretch of blocks that changed can have changed.
    const std::size_t first = static_cast<std::size_t>(std::countr_zero(changedBlocks));
    const std::size_t last =
        std::min(sizeof(EmployeeRecord),
                 (64 - static_cast<std::size_t>(std::countl_zero(changedBlocks))) * kStretchBlock);
    for (std::size_t k = places.fromBlock[first]; k < places.texts.size(); ++k) {
        const ShiftedText& text = places.texts[k];
        if (text.offset >= last) {
            break;
        }
        if (std::memcmp(now + text.offset, before + text.offset, text.width) == 0) {
            continue;
        }
        char* const field = out + text.offset;
        std::memcpy(field, now + text.offset, text.width);
        if (text.pin) {
            ShiftPin(stored.Pin, false);
        } else {
            ShiftField(std::span<char>(field, text.width), kEmployeeShift);
        }
        if (readBack != nullptr) {
            char* const back = reinterpret_cast<char*>(readBack) + text.offset;
            AlignFieldsLeft(std::span<char>(back, text.width), text.width);
        }
    }
    return stored;
}

}  // namespace pw

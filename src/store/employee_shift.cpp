#include "store/employee_shift.h"

#include "core/employee_slot.h"
#include "core/state_employees.h"
#include "core/text_shift.h"

#include <algorithm>
#include <array>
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

void ShiftPin(FixedText<16>& pin, bool decode) {
    const int sign = decode ? -1 : 1;
    ShiftFieldBy(pin.Span(),
                 [sign](int index, int length) { return sign * PinShift(index + 1, length); });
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

struct ShiftedTextTable {
    std::vector<ShiftedText> texts;
    ShiftedFieldSet fixedAmount;
    std::array<unsigned char, sizeof(EmployeeRecord)> mask{};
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
                found.fixedAmount.Add(offset, field.kWidth);
            }
            std::fill_n(found.mask.begin() + static_cast<std::ptrdiff_t>(offset), field.kWidth,
                        static_cast<unsigned char>(0xFF));
        });
        return found;
    }();
    return table;
}

// The stretch [first, last) of the records `a` and `b` (in memory) outside which they are the
// same, to within a word: compared a word at a time from each end. Empty when they are equal.
std::pair<std::size_t, std::size_t> DifferingStretch(const EmployeeRecord& a,
                                                     const EmployeeRecord& b) {
    const char* x = reinterpret_cast<const char*>(&a);
    const char* y = reinterpret_cast<const char*>(&b);
    constexpr std::size_t kSize = sizeof(EmployeeRecord);
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const auto same = [x, y](std::size_t at) {
        std::uint64_t u = 0;
        std::uint64_t v = 0;
        std::memcpy(&u, x + at, kWord);
        std::memcpy(&v, y + at, kWord);
        return u == v;
    };
    std::size_t first = 0;
    while (first + kWord <= kSize && same(first)) {
        first += kWord;
    }
    if (first + kWord > kSize && std::memcmp(x + first, y + first, kSize - first) == 0) {
        return {kSize, kSize};
    }
    std::size_t last = kSize;
    while (last >= first + kWord && same(last - kWord)) {
        last -= kWord;
    }
    return {first, last};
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
    ShiftFieldSet(reinterpret_cast<char*>(&e), ShiftedTexts().fixedAmount,
                  decode ? -kEmployeeShift : kEmployeeShift);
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

EmployeeRecord StoredEmployeeSince(const EmployeeRecord& plain, const EmployeeRecord& readPlain,
                                   const EmployeeRecord& readStored, EmployeeRecord* readBack) {
    if (plain.Active != -1 || readPlain.Active != -1 || readStored.Active != -1) {
        // Stored plain, or the shift switched on or off: every text is made anew.
        if (readBack != nullptr) {
            *readBack = AlignedTexts(plain);
        }
        return StoredEmployee(plain);
    }
    const ShiftedTextTable& table = ShiftedTexts();
    EmployeeRecord stored = plain;
    char* const out = reinterpret_cast<char*>(&stored);
    const char* const now = reinterpret_cast<const char*>(&plain);
    const char* const before = reinterpret_cast<const char*>(&readPlain);
    const char* const read = reinterpret_cast<const char*>(&readStored);
    // Every shifted text as it was read, stored; the other bytes as they are now.
    for (std::size_t i = 0; i < sizeof(EmployeeRecord); ++i) {
        out[i] = static_cast<char>((read[i] & table.mask[i]) | (now[i] & ~table.mask[i]));
    }
    if (readBack != nullptr) {
        *readBack = plain;
    }
    const auto [first, last] = DifferingStretch(plain, readPlain);
    for (const ShiftedText& text : table.texts) {
        char* const field = out + text.offset;
        const std::span<char> span(field, text.width);
        const bool changed = text.offset < last && text.offset + text.width > first &&
                             std::memcmp(now + text.offset, before + text.offset, text.width) != 0;
        if (!changed) {
            // Its stored text as read, which the shift both ways aligns left.
            if (*field == ' ') {
                AlignFieldsLeft(span, text.width);
            }
            continue;
        }
        std::memcpy(field, now + text.offset, text.width);
        if (text.pin) {
            ShiftPin(stored.Pin, false);
        } else {
            ShiftField(span, kEmployeeShift);
        }
        if (readBack != nullptr) {
            char* const back = reinterpret_cast<char*>(readBack) + text.offset;
            AlignFieldsLeft(std::span<char>(back, text.width), text.width);
        }
    }
    return stored;
}

void ShiftEmployees(int16_t decode) {
    for (int n = 1; n <= kMaxEmployees; ++n) {
        ShiftEmployeeRecord(Emp[n], decode != 0);
    }
}

}  // namespace pw

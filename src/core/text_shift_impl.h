#pragma once

#include <algorithm>
#include <cstddef>

namespace pw {

// Takes the field's text without leading and trailing blanks, maps each byte with
// map(byte, i, length) and stores the result left-aligned, padded with blanks.
template <class MapFn>
void MapTrimmedField(std::span<char> field, MapFn map) {
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && field[first] == ' ') {
        ++first;
    }
    while (last > first && field[last - 1] == ' ') {
        --last;
    }
    const std::size_t length = last - first;
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<std::uint8_t>(field[first + i]);
        field[i] = static_cast<char>(map(b, static_cast<int>(i), static_cast<int>(length)));
    }
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), ' ');
}

template <class DeltaFn>
void ShiftFieldBy(std::span<char> field, DeltaFn delta) {
    MapTrimmedField(field, [&delta](std::uint8_t b, int i, int length) {
        return ShiftByte(b, delta(i, length));
    });
}

}  // namespace pw

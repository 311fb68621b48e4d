#pragma once

#include <algorithm>
#include <cstddef>

namespace pw {

template <class DeltaFn>
void ShiftFieldBy(std::span<char> field, DeltaFn delta) {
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
        field[i] =
            static_cast<char>(ShiftByte(b, delta(static_cast<int>(i), static_cast<int>(length))));
    }
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), ' ');
}

}  // namespace pw

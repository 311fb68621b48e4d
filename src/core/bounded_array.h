// An array with the inclusive bounds the documents give it: BoundedArray<T, 0, 10> has the 11
// elements 0 to 10. Indexing takes any integer type and is checked: an index outside the bounds
// is a programming error that stops the program with a message, never a read or write beside
// the array. It is a std::array underneath, so iteration, size() and fill() work as usual.
#pragma once

// Qt's meta-object compiler cannot read concepts; it needs nothing of this header.
#ifndef Q_MOC_RUN

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace pw {

[[noreturn]] inline void IndexOutOfBounds(long long index, long long first, long long last) {
    std::fprintf(stderr, "index %lld outside the bounds %lld to %lld\n", index, first, last);
    std::abort();
}

template <class T, long long First, long long Last>
struct BoundedArray : std::array<T, static_cast<std::size_t>(Last - First + 1)> {
    static_assert(First <= Last, "an array holds at least one element");
    static constexpr long long kFirst = First;
    static constexpr long long kLast = Last;
    using Base = std::array<T, static_cast<std::size_t>(Last - First + 1)>;

    // Takes the elements of a plain array of the same size (a template, so that "= {}" still
    // means a fresh array).
    template <class Plain>
    requires std::same_as<Plain, Base>
    constexpr BoundedArray& operator=(const Plain& other) {
        Base::operator=(other);
        return *this;
    }

    template <std::integral I>
    constexpr T& operator[](I index) {
        return Base::operator[](Slot(index));
    }
    template <std::integral I>
    constexpr const T& operator[](I index) const {
        return Base::operator[](Slot(index));
    }

    // True when `index` lies within the bounds.
    template <std::integral I>
    static constexpr bool Holds(I index) {
        if constexpr (std::is_unsigned_v<I>) {
            if (static_cast<unsigned long long>(index) >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                return false;
            }
        }
        const auto value = static_cast<long long>(index);
        return value >= First && value <= Last;
    }

    friend bool operator==(const BoundedArray&, const BoundedArray&) = default;

private:
    template <std::integral I>
    static constexpr std::size_t Slot(I index) {
        if (!Holds(index)) [[unlikely]] {
            IndexOutOfBounds(static_cast<long long>(index), First, Last);
        }
        return static_cast<std::size_t>(static_cast<long long>(index) - First);
    }
};

}  // namespace pw

#endif  // Q_MOC_RUN

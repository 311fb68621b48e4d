/*
 * Builds an empty page by passing each field that CardPage::Fields visits to the Blank overload
 * for its type.
 */
#include "core/card_page.h"

#include <type_traits>

namespace pw {

namespace {

template <std::size_t N>
void Blank(FixedText<N>& text) {
    text = "";
}
template <class T>
requires std::is_arithmetic_v<T>
void Blank(T& number) {
    number = 0;
}
// Stands after the element overloads because plain numbers find only those declared before it.
template <class T, long long First, long long Last>
void Blank(BoundedArray<T, First, Last>& array) {
    for (T& element : array) {
        Blank(element);
    }
}

}  // namespace

CardPage BlankCardPage() {
    CardPage page;
    auto blank = [](const char*, auto& field) { Blank(field); };
    page.Fields(blank);
    return page;
}

}  // namespace pw

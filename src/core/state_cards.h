// Shared state: the card sets, the open card's context and the card rack.
#pragma once

#include "core/card_page.h"
#include "core/employee_slot.h"
#include "core/open_card.h"
#include "core/small_records.h"

#include <QString>

#include "core/bounded_array.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace pw {

// The automatic clock-out entries, each marked when it may have changed: every way of
// reaching an entry to change it (indexing, iterating, filling, assigning the whole) marks
// what it reaches, so that the save of AC.dat compares only the marked entries with what the
// file holds. Reading through a const reference marks nothing.
struct AutoOutEntries : BoundedArray<AutoOutEntry, 0, kMaxEmployees + 1> {
    using Base = BoundedArray<AutoOutEntry, 0, kMaxEmployees + 1>;
    static constexpr std::size_t kWords = (kMaxEmployees + 1 + 63) / 64;

    constexpr AutoOutEntries() = default;
    AutoOutEntries(const AutoOutEntries&) = default;
    AutoOutEntries(AutoOutEntries&&) = default;
    ~AutoOutEntries() = default;
    AutoOutEntries& operator=(const AutoOutEntries& other) {
        Base::operator=(static_cast<const Base&>(other));
        MarkAll();
        return *this;
    }
    AutoOutEntries& operator=(AutoOutEntries&& other) { return *this = std::as_const(other); }

    template <std::integral I>
    AutoOutEntry& operator[](I index) {
        AutoOutEntry& entry = Base::operator[](index);  // checks the bounds first
        const auto n = static_cast<std::size_t>(index);
        marks_[n / 64] |= std::uint64_t{1} << (n % 64);
        return entry;
    }
    template <std::integral I>
    const AutoOutEntry& operator[](I index) const {
        return Base::operator[](index);
    }
    AutoOutEntry* data() {
        MarkAll();
        return Base::data();
    }
    const AutoOutEntry* data() const { return Base::data(); }
    auto begin() {
        MarkAll();
        return Base::begin();
    }
    auto begin() const { return Base::begin(); }
    auto end() {
        MarkAll();
        return Base::end();
    }
    auto end() const { return Base::end(); }
    void fill(const AutoOutEntry& entry) {
        MarkAll();
        Base::fill(entry);
    }
    AutoOutEntry& at(std::size_t) = delete;
    AutoOutEntry& front() = delete;
    AutoOutEntry& back() = delete;
    void swap(AutoOutEntries&) = delete;

    // Whether entry `n` may have changed since the marks were last cleared.
    bool Marked(std::size_t n) const { return (marks_[n / 64] >> (n % 64) & 1U) != 0; }
    // Calls `f(n)` for each marked entry, in increasing order.
    template <class F>
    void ForEachMarked(F f) const {
        for (std::size_t w = 0; w < kWords; ++w) {
            for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1) {
                f(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            }
        }
    }
    bool AnyMarked() const {
        for (std::uint64_t word : marks_) {
            if (word != 0) {
                return true;
            }
        }
        return false;
    }
    void ClearMarks() { marks_.fill(0); }
    void MarkAll() { marks_.fill(~std::uint64_t{0}); }

    // The entries alike; the marks say nothing of the entries themselves.
    friend bool operator==(const AutoOutEntries& a, const AutoOutEntries& b) {
        return static_cast<const Base&>(a) == static_cast<const Base&>(b);
    }

private:
    std::array<std::uint64_t, kWords> marks_{};
};

// The AC.dat entries as this computer last read or wrote them, for the data folder they
// belong to; another folder starts from a file of empty entries. `marksHold` says that every
// entry of AutoOut that differs from `entries` is marked (AutoOutEntries); a fresh value
// (and another folder) says that any may differ.
struct AutoOutStored {
    QString folder;
    BoundedArray<AutoOutEntry, 0, kMaxEmployees + 1> entries{};
    bool marksHold{};
    friend bool operator==(const AutoOutStored&, const AutoOutStored&) = default;
};

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file. Nothing
// else: the reset assigns a fresh CardState. A QString member goes without the {} (it starts
// empty all the same): the compiler cannot build a text's {} inside a nested member at compile
// time, and `Cards` must stay constant-initialised (see below).
struct CardState {
    // the open card with its context (TheOpenCard); a variable of the open card is a member of
    // OpenCard (core/open_card.h) and is reset with it
    OpenCard Open{};

    // element 1 = the totals engine's working copy of the page being computed
    BoundedArray<CardPage, 0, 1> WorkCard{};

    // current card of an employee shown in the rack, read to show the IN or OUT state
    CardSet RackCard{};

    // the rack's start position chosen with the slider: an index into the rack's employee list
    int16_t SliderPos{};

    // full path of the card file shown in rack slot i (0 to 9); empty for an empty slot
    BoundedArray<QString, 0, 10> RackPath{};

    // why the card folder of the employee in rack slot i (0 to 9) cannot be read; empty when it
    // was read or the slot is empty
    BoundedArray<QString, 0, 10> RackUnreadable{};

    // index (0 to 9) of the rack button last chosen; its number names the personal rack shown
    int16_t RackStart{};

    // the card just before the open card
    CardSet PrevCard{};

    // up to six earlier cards, EarlierCards(m, page) for m = 1 to 6
    BoundedArray<CardSet, 0, 6> EarlierCards{};

    // the card following the open card
    CardSet NextCard{};

    // second card buffer (existing cards during card creation, the card of an automatic clock-out,
    // cards read by the time sheet)
    CardSet AuxCard{};

    // path of the card following the open card; empty when there is none
    QString NextCardPath;

    // page to show again after an all-projects total (12 = all pages); -1 after a punch-state query
    int16_t PageSaved{};

    // page of the next card that holds the same project as the computed page; 0 = none
    int16_t LinkPageFound{};

    // the automatic clock-out queue; entry n = employee slot n
    AutoOutEntries AutoOut{};

    // employee slot of the automatic clock-out being recorded; the status writer reads it in
    // place of the open card's employee
    int16_t AutoOutEmp{};

    // the automatic clock-out queue as this computer last read or wrote it
    AutoOutStored AutoOutLastStored{};

    // weekday (1 Sunday to 7 Saturday) of the shown card's first date
    int16_t CardFirstWeekday{};

    // day row of the shown card whose weekday is today's
    int16_t SlotGroup{};

    friend bool operator==(const CardState&, const CardState&) = default;
};

// Built at compile time: the card sets (close to a megabyte) lie in zero pages that the
// program touches only when it fills them, instead of being cleared page by page at start.
constinit inline CardState Cards;

// The program's one open card, for the timers and the windows that read it.
inline OpenCard& TheOpenCard = Cards.Open;

// The documented names.
inline auto& WorkCard = Cards.WorkCard;
inline auto& RackCard = Cards.RackCard;
inline auto& SliderPos = Cards.SliderPos;
inline auto& RackPath = Cards.RackPath;
inline auto& RackUnreadable = Cards.RackUnreadable;
inline auto& RackStart = Cards.RackStart;
inline auto& PrevCard = Cards.PrevCard;
inline auto& EarlierCards = Cards.EarlierCards;
inline auto& NextCard = Cards.NextCard;
inline auto& AuxCard = Cards.AuxCard;
inline auto& NextCardPath = Cards.NextCardPath;
inline auto& PageSaved = Cards.PageSaved;
inline auto& LinkPageFound = Cards.LinkPageFound;
inline auto& AutoOut = Cards.AutoOut;
inline auto& AutoOutEmp = Cards.AutoOutEmp;
inline auto& AutoOutLastStored = Cards.AutoOutLastStored;
inline auto& CardFirstWeekday = Cards.CardFirstWeekday;
inline auto& SlotGroup = Cards.SlotGroup;

}  // namespace pw

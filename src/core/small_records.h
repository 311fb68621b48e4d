// Small shared records: the automatic clock-out queue entry, leave names and project list.
#pragma once

#include "core/fixed_text.h"

#include <array>
#include <cstdint>

namespace pw {

// One employee's entry of the automatic clock-out queue; record n of the queue file belongs
// to employee slot n (1 to 200).
struct AutoOutEntry {
    static constexpr int kRecordSize = 447;

    // Codes are the decimal number "9" (clock-in) or "8" (clock-out) & hhmm & mmdd; 0 = none.
    int32_t InCode{};                 // 0
    int32_t LastCode{};               // 4
    std::array<uint8_t, 8> Spare8{};  // 8
    int16_t Slot{};  // 16: card slot of the latest IN; the automatic OUT goes one slot later
    FixedText<255> CardPath{};             // 18
    FixedText<100> Spare100{};             // 273
    std::array<int32_t, 11> SpareLongs{};  // 373
    std::array<int16_t, 11> SpareInts{};   // 417
    std::array<int16_t, 4> SpareFlags{};   // 439

    template <class V>
    void Fields(V& v) {
        v("InCode", InCode);
        v("LastCode", LastCode);
        v("Spare8", Spare8);
        v("Slot", Slot);
        v("CardPath", CardPath);
        v("Spare100", Spare100);
        v("SpareLongs", SpareLongs);
        v("SpareInts", SpareInts);
        v("SpareFlags", SpareFlags);
    }

    friend bool operator==(const AutoOutEntry&, const AutoOutEntry&) = default;
};

// The user's names of the leave categories, shared by every employee.
struct AccrualLabels {
    static constexpr int kRecordSize = 2160;

    // Element 1 sick, 2 vacation, 3 personal; 0, 4 and 5 are not used.
    std::array<FixedText<80>, 6> CategoryName{};  // 0
    std::array<FixedText<80>, 21> SpareNames{};   // 480

    template <class V>
    void Fields(V& v) {
        v("CategoryName", CategoryName);
        v("SpareNames", SpareNames);
    }

    friend bool operator==(const AccrualLabels&, const AccrualLabels&) = default;
};

// The list of up to 100 project names a card page can be created for.
struct ProjectList {
    static constexpr int kRecordSize = 3838;
    static constexpr int kMaxProjects = 100;  // elements 1 to 100; element 0 is not used
    static constexpr int16_t kUsed = 5;       // ProjectUsed of an element that holds a project

    std::array<FixedText<20>, 101> ProjectName{};  // 0
    std::array<int16_t, 101> ProjectUsed{};        // 2020
    std::array<FixedText<8>, 101> SpareA{};        // 2222
    std::array<FixedText<8>, 101> SpareB{};        // 3030

    template <class V>
    void Fields(V& v) {
        v("ProjectName", ProjectName);
        v("ProjectUsed", ProjectUsed);
        v("SpareA", SpareA);
        v("SpareB", SpareB);
    }

    friend bool operator==(const ProjectList&, const ProjectList&) = default;
};

}  // namespace pw

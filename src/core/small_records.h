// Small shared records: the automatic clock-out queue entry, leave names and project list.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// One employee's entry of the automatic clock-out queue; record n of the queue file belongs
// to employee slot n (1 to 200).
struct AutoOutEntry {
    static constexpr int kRecordSize = 447;

    // Codes are the decimal number "9" (clock-in) or "8" (clock-out) & hhmm & mmdd; 0 = none.
    int32_t InCode{};                      // 0
    int32_t LastCode{};                    // 4
    BoundedArray<uint8_t, 0, 7> Spare8{};  // 8
    int16_t Slot{};  // 16: card slot of the latest IN; the automatic OUT goes one slot later
    FixedText<255> CardPath{};                  // 18
    FixedText<100> Spare100{};                  // 273
    BoundedArray<int32_t, 0, 10> SpareLongs{};  // 373
    BoundedArray<int16_t, 0, 10> SpareInts{};   // 417
    BoundedArray<int16_t, 0, 3> SpareFlags{};   // 439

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
    BoundedArray<FixedText<80>, 0, 5> CategoryName{};  // 0
    BoundedArray<FixedText<80>, 0, 20> SpareNames{};   // 480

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

    BoundedArray<FixedText<20>, 0, 100> ProjectName{};  // 0
    BoundedArray<int16_t, 0, 100> ProjectUsed{};        // 2020
    BoundedArray<FixedText<8>, 0, 100> SpareA{};        // 2222
    BoundedArray<FixedText<8>, 0, 100> SpareB{};        // 3030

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

// One page of a time card file: 5156 bytes, one record per project, record 1 also carries
// the card's header. Fields packed in file order with no filler.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// The number beside each field is its byte offset in the record. A field starts where the one
// before it ends, so changing a length or an element count moves everything after it, and
// kRecordSize must stay equal to the sum: TipsTag starts at 5076 and its 8 elements of 10 bytes
// end at 5156.
struct CardPage {
    static constexpr int kRecordSize = 5156;
    static constexpr int kSlots = 110;
    // PunchSlot reaches at most slot 83, so this range takes in 84 to 90 beyond the day grid.
    // Slots 91 to 95 lie between it and the other hours and belong to neither range.
    static constexpr int kLastShiftedSlot = 90;  // slots 0-90 are stored shifted
    static constexpr int kFirstOtherHoursSlot = 96;
    static constexpr int kLastOtherHoursSlot = 109;
    // Also the upper bound of CardSet, so indexing a set with page 11 stops the program.
    static constexpr int kMaxPages = 10;

    FixedText<80> EmployeeName{};                          // 0
    FixedText<16> EmployeeNumber{};                        // 80
    FixedText<12> Ssn{};                                   // 96
    BoundedArray<FixedText<12>, 0, 10> DayDate{};          // 108
    FixedText<80> PeriodKey{};                             // 240
    int16_t LastDayIndex{};                                // 320
    // The bound 109 is kSlots - 1 written out, here and in PunchText; the three must change
    // together. Each array takes 110 * 12 = 1320 bytes, which puts PunchText at 322 + 1320 = 1642.
    BoundedArray<FixedText<12>, 0, 109> PunchDate{};       // 322
    BoundedArray<FixedText<12>, 0, 109> PunchText{};       // 1642
    int16_t Closed{};                                      // 2962
    FixedText<10> PayRate{};                               // 2964
    FixedText<10> OtRateA{};                               // 2974
    FixedText<10> OtAfterA{};                              // 2984
    FixedText<10> OtRateB{};                               // 2994
    FixedText<10> OtAfterB{};                              // 3004
    FixedText<10> Exemptions{};                            // 3014
    FixedText<10> FilingStatus{};                          // 3024
    int16_t Rounding{};                                    // 3034
    // A single element: index 0 is the one valid index.
    BoundedArray<FixedText<10>, 0, 0> PaidBreakMinutes{};  // 3036
    FixedText<50> Comment{};                               // 3046
    int32_t CarryOverBlock{};                              // 3096
    int32_t ShiftAdjustMinutes{};                          // 3100
    int32_t ShiftAdjustHours{};                            // 3104
    int32_t ShiftAdjustAdd{};                              // 3108
    BoundedArray<int32_t, 0, 6> SpareLong{};               // 3112
    FixedText<20> ProjectName{};                           // 3140
    int16_t PageCount{};                                   // 3160
    int16_t SpareInt1{};                                   // 3162
    int16_t SpareInt2{};                                   // 3164
    FixedText<16> Spare16{};                               // 3166
    FixedText<1> OvertimeAs{};                             // 3182
    FixedText<4> CompFactorA{};                            // 3183
    FixedText<4> CompFactorB{};                            // 3187
    FixedText<7> MileageRate{};                            // 3191
    // Seven elements, 0 to 6, where Tips and the day notes have eight; index 7 is valid there but
    // stops the program here.
    BoundedArray<FixedText<3>, 0, 6> Miles{};              // 3198
    FixedText<123> Spare123{};                             // 3219
    BoundedArray<FixedText<10>, 0, 6> MilesTag{};          // 3342
    int32_t Pra1Amount{};                                  // 3412
    BoundedArray<FixedText<3>, 0, 7> Pra1DayNames{};       // 3416
    BoundedArray<FixedText<12>, 0, 14> Spare15A{};         // 3440
    int32_t Pra2Amount{};                                  // 3620
    BoundedArray<FixedText<3>, 0, 7> Pra2DayNames{};       // 3624
    BoundedArray<FixedText<12>, 0, 14> Spare15B{};         // 3648
    BoundedArray<FixedText<70>, 0, 7> DayNote1{};          // 3828
    BoundedArray<FixedText<70>, 0, 7> DayNote2{};          // 4388
    BoundedArray<FixedText<16>, 0, 7> Tips{};              // 4948
    BoundedArray<FixedText<10>, 0, 7> TipsTag{};           // 5076

    // Hands the visitor each field's name and a reference to it, in file order, so a visitor can
    // read or overwrite the page; BlankCardPage relies on this. A new field needs its line here at
    // the same place as in the declarations, or visitors pass over it.
    template <class V>
    void Fields(V& v) {
        v("EmployeeName", EmployeeName);
        v("EmployeeNumber", EmployeeNumber);
        v("Ssn", Ssn);
        v("DayDate", DayDate);
        v("PeriodKey", PeriodKey);
        v("LastDayIndex", LastDayIndex);
        v("PunchDate", PunchDate);
        v("PunchText", PunchText);
        v("Closed", Closed);
        v("PayRate", PayRate);
        v("OtRateA", OtRateA);
        v("OtAfterA", OtAfterA);
        v("OtRateB", OtRateB);
        v("OtAfterB", OtAfterB);
        v("Exemptions", Exemptions);
        v("FilingStatus", FilingStatus);
        v("Rounding", Rounding);
        v("PaidBreakMinutes", PaidBreakMinutes);
        v("Comment", Comment);
        v("CarryOverBlock", CarryOverBlock);
        v("ShiftAdjustMinutes", ShiftAdjustMinutes);
        v("ShiftAdjustHours", ShiftAdjustHours);
        v("ShiftAdjustAdd", ShiftAdjustAdd);
        v("SpareLong", SpareLong);
        v("ProjectName", ProjectName);
        v("PageCount", PageCount);
        v("SpareInt1", SpareInt1);
        v("SpareInt2", SpareInt2);
        v("Spare16", Spare16);
        v("OvertimeAs", OvertimeAs);
        v("CompFactorA", CompFactorA);
        v("CompFactorB", CompFactorB);
        v("MileageRate", MileageRate);
        v("Miles", Miles);
        v("Spare123", Spare123);
        v("MilesTag", MilesTag);
        v("Pra1Amount", Pra1Amount);
        v("Pra1DayNames", Pra1DayNames);
        v("Spare15A", Spare15A);
        v("Pra2Amount", Pra2Amount);
        v("Pra2DayNames", Pra2DayNames);
        v("Spare15B", Spare15B);
        v("DayNote1", DayNote1);
        v("DayNote2", DayNote2);
        v("Tips", Tips);
        v("TipsTag", TipsTag);
    }

    // Compares the spare fields too, so two pages that differ only in Spare123 are unequal.
    friend bool operator==(const CardPage&, const CardPage&) = default;
};

// A card set: element p is page p (1 to 10); element 0 is not used.
using CardSet = BoundedArray<CardPage, 0, CardPage::kMaxPages>;

// The slot of day row `row` (0-6), block `block` (0-2), position `pos` (0-3).
constexpr int PunchSlot(int block, int row, int pos) {
    // Seven rows of four positions make a block of 28 slots: block 1, row 2, position 3 gives 28 +
    // 8 + 3 = 39. Arguments are not checked, and row 7 of block 0 would give 28, the first slot of
    // block 1.
    return 28 * block + 4 * row + pos;
}

// A page as a new card starts it: every text blank, every number zero.
CardPage BlankCardPage();

}  // namespace pw

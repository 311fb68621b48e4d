#include "cards/card_shift.h"

#include "core/record_codec.h"
#include "core/text_shift.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pw {

namespace {

// The first bytes of the fields of a run of N bytes, marked 0xFF: `widthsAndCounts` lists
// the fields in turn, so many fields of each width.
template <std::size_t N>
std::array<std::uint8_t, N> FieldStarts(
    std::initializer_list<std::pair<std::size_t, std::size_t>> widthsAndCounts) {
    std::array<std::uint8_t, N> starts{};
    std::size_t at = 0;
    for (const auto& [width, count] : widthsAndCounts) {
        for (std::size_t n = 0; n < count; ++n, at += width) {
            starts[at] = 0xFF;
        }
    }
    return starts;
}

// The punch slots 0 to 90, text and date, moved by `step` (RingStepOf the shift's amount).
void ShiftSlots(CardPage& page, RingStep step) {
    constexpr std::size_t kShifted = CardPage::kLastShiftedSlot + 1;
    static const auto kStarts = FieldStarts<kShifted * 12>({{12, kShifted}});
    for (auto* first : {&page.PunchText[0], &page.PunchDate[0]}) {
        const std::span<char> run(first->bytes.data(), kShifted * 12);
        if (MoveFieldRunBytes(run, step, kStarts.data())) {
            AlignFieldsLeft(run, 12);
        }
    }
}

// Every shifted field of a page, by its place in the page's packed bytes: found once, so that
// the fields of a page's stored bytes move in one pass over them (the names, the day dates,
// punch slots 0 to 90 and the rates).
const ShiftedFieldSet& PageFields() {
    static const ShiftedFieldSet set = [] {
        std::vector<std::pair<std::size_t, std::size_t>> fields;
        CardPage page{};
        const char* base = reinterpret_cast<const char*>(&page);
        const auto add = [&](auto& field) {
            fields.emplace_back(static_cast<std::size_t>(field.bytes.data() - base), field.kWidth);
        };
        add(page.EmployeeName);
        add(page.EmployeeNumber);
        add(page.Ssn);
        for (auto& date : page.DayDate) {
            add(date);
        }
        for (int s = 0; s <= CardPage::kLastShiftedSlot; ++s) {
            add(page.PunchDate[s]);
            add(page.PunchText[s]);
        }
        for (auto* field :
             {&page.OtRateA, &page.OtRateB, &page.PayRate, &page.OtAfterA, &page.OtAfterB}) {
            add(*field);
        }
        std::sort(fields.begin(), fields.end());
        ShiftedFieldSet ordered;
        for (const auto& [offset, width] : fields) {
            ordered.Add(offset, width);
        }
        return ordered;
    }();
    return set;
}

// The page's other shifted fields lie in two runs: the name, number, SSN and day dates at its
// head, and the pay rate, the two overtime rates and the two overtime rules together. Each run
// has its bytes moved in one pass and its fields aligned by width.
static_assert(offsetof(CardPage, EmployeeNumber) == offsetof(CardPage, EmployeeName) + 80);
static_assert(offsetof(CardPage, Ssn) == offsetof(CardPage, EmployeeNumber) + 16);
static_assert(offsetof(CardPage, DayDate) == offsetof(CardPage, Ssn) + 12);
static_assert(offsetof(CardPage, OtRateA) == offsetof(CardPage, PayRate) + 10);
static_assert(offsetof(CardPage, OtAfterA) == offsetof(CardPage, OtRateA) + 10);
static_assert(offsetof(CardPage, OtRateB) == offsetof(CardPage, OtAfterA) + 10);
static_assert(offsetof(CardPage, OtAfterB) == offsetof(CardPage, OtRateB) + 10);

void ShiftPage(CardPage& page, RingStep step) {
    ShiftSlots(page, step);
    char* const head = page.EmployeeName.bytes.data();
    constexpr std::size_t kDayDates = sizeof(page.DayDate);
    constexpr std::size_t kHead = 80 + 16 + 12 + kDayDates;
    static const auto kHeadStarts =
        FieldStarts<kHead>({{80, 1}, {16, 1}, {12, 1 + kDayDates / 12}});
    if (MoveFieldRunBytes(std::span<char>(head, kHead), step, kHeadStarts.data())) {
        AlignFieldsLeft(page.EmployeeName.Span(), 80);
        AlignFieldsLeft(page.EmployeeNumber.Span(), 16);
        // The SSN and the day dates are fields of 12 back to back.
        AlignFieldsLeft(std::span<char>(page.Ssn.bytes.data(), 12 + kDayDates), 12);
    }
    const std::span<char> rates(page.PayRate.bytes.data(), 5 * 10);
    static const auto kRateStarts = FieldStarts<5 * 10>({{10, 5}});
    if (MoveFieldRunBytes(rates, step, kRateStarts.data())) {
        AlignFieldsLeft(rates, 10);
    }
}

// The shifted fields of a page as runs of fields of one width back to back: the name, the
// number, the SSN with the day dates, the punch dates and texts of slots 0 to 90 and the rates.
struct FieldRun {
    std::size_t offset;
    std::size_t width;
    std::size_t count;
};

const std::array<FieldRun, 6>& PageFieldRuns() {
    static const std::array<FieldRun, 6> runs = [] {
        CardPage page{};
        const char* base = reinterpret_cast<const char*>(&page);
        const auto at = [base](const char* field) {
            return static_cast<std::size_t>(field - base);
        };
        constexpr std::size_t kSlots = CardPage::kLastShiftedSlot + 1;
        return std::array<FieldRun, 6>{{
            {at(page.EmployeeName.bytes.data()), 80, 1},
            {at(page.EmployeeNumber.bytes.data()), 16, 1},
            {at(page.Ssn.bytes.data()), 12, 1 + sizeof(page.DayDate) / 12},
            {at(page.PunchDate[0].bytes.data()), 12, kSlots},
            {at(page.PunchText[0].bytes.data()), 12, kSlots},
            {at(page.PayRate.bytes.data()), 10, 5},
        }};
    }();
    return runs;
}

// AlignFieldsLeft of `count` fields of `width` back to back, for stored bytes: a field that is
// all blanks, as an emptied field is, stays as it is without being moved.
void AlignStoredFields(char* fields, std::size_t count, std::size_t width) {
    static const std::array<char, 80> kBlanks = [] {
        std::array<char, 80> blanks{};
        blanks.fill(' ');
        return blanks;
    }();
    const auto one = [width](char* field) {
        if (*field == ' ' && std::memcmp(field, kBlanks.data(), width) != 0) {
            AlignFieldsLeft(std::span<char>(field, width), width);
        }
    };
    // Most fields start with their text: only their first byte is looked at, four at a time.
    std::size_t n = 0;
    for (; n + 4 <= count; n += 4, fields += 4 * width) {
        if ((fields[0] == ' ') | (fields[width] == ' ') | (fields[2 * width] == ' ') |
            (fields[3 * width] == ' ')) {
            for (std::size_t k = 0; k < 4; ++k) {
                one(fields + k * width);
            }
        }
    }
    for (; n < count; ++n, fields += width) {
        one(fields);
    }
}

}  // namespace

bool CardIsStoredShifted(const CardSet& set) {
    const int count = set[1].PageCount;
    if (count < 1 || count > CardPage::kMaxPages) {
        return false;
    }
    for (int p = 1; p <= count; ++p) {
        if (set[p].ProjectName.IsBlank()) {
            return false;
        }
    }
    return true;
}

void ShiftCardSet(CardSet& set, int delta) {
    if (!CardIsStoredShifted(set)) {
        return;
    }
    for (int p = 1; p <= set[1].PageCount; ++p) {
        ShiftCardPage(set[p], delta);
    }
}

void ShiftCardPage(CardPage& page, int delta) {
    ShiftPage(page, RingStepOf(delta));
}

void ShiftStoredPageBytes(char* bytes, int delta) {
    if (MirrorsPackedLayout<CardPage>()) {
        // The page's bytes in memory are its packed bytes: the fields lie at the same places.
        ShiftFieldSet(bytes, PageFields(), delta);
        return;
    }
    CardPage page{};
    DecodeRecordFrom(bytes, page);
    ShiftPage(page, RingStepOf(delta));
    EncodeRecordInto(page, bytes);
}

void StorePageBytesSince(char* page, const char* readPlain, const char* readStored,
                         bool storedAligned, char* readBack) {
    if (!MirrorsPackedLayout<CardPage>()) {
        ShiftStoredPageBytes(page, kCardShiftStore);
        if (readBack != nullptr) {
            AlignPlainPageBytes(readBack);
        }
        return;
    }
    // A punch changes a slot or two: a page, then a run of fields, then a few fields at a time
    // are compared, and what is unchanged takes its stored bytes as they were read (a page's
    // fields that are not shifted are the same in both). Aligning them left is what shifting
    // them back and forth does to them; stored bytes known to be aligned need none. Only the
    // fields that changed move, and only their plain bytes can differ from a read of the
    // result.
    constexpr std::size_t kFieldsAtOnce = 8;
    const bool unchanged = std::memcmp(page, readPlain, CardPage::kRecordSize) == 0;
    if (unchanged) {
        std::memcpy(page, readStored, CardPage::kRecordSize);
        if (storedAligned) {
            return;
        }
    }
    for (const FieldRun& run : PageFieldRuns()) {
        char* const fields = page + run.offset;
        const std::size_t size = run.count * run.width;
        if (unchanged) {
            // taken whole above
        } else if (std::memcmp(fields, readPlain + run.offset, size) == 0) {
            std::memcpy(fields, readStored + run.offset, size);
        } else {
            for (std::size_t first = 0; first < run.count; first += kFieldsAtOnce) {
                const std::size_t at = run.offset + first * run.width;
                const std::size_t count = std::min(kFieldsAtOnce, run.count - first);
                const std::size_t length = count * run.width;
                if (std::memcmp(page + at, readPlain + at, length) == 0) {
                    std::memcpy(page + at, readStored + at, length);
                    if (!storedAligned) {
                        AlignStoredFields(page + at, count, run.width);
                    }
                } else {
                    MoveFieldBytes(std::span<char>(page + at, length), kCardShiftStore);
                    AlignStoredFields(page + at, count, run.width);
                    if (readBack != nullptr) {
                        AlignStoredFields(readBack + at, count, run.width);
                    }
                }
            }
            continue;
        }
        if (!storedAligned) {
            AlignStoredFields(fields, run.count, run.width);
        }
    }
}

void AlignPlainPageBytes(char* page) {
    if (!MirrorsPackedLayout<CardPage>()) {
        ShiftStoredPageBytes(page, kCardShiftStore);
        ShiftStoredPageBytes(page, kCardShiftLoad);
        return;
    }
    for (const FieldRun& run : PageFieldRuns()) {
        AlignStoredFields(page + run.offset, run.count, run.width);
    }
}

}  // namespace pw

#include "cards/card_shift.h"

#include "core/state_cards.h"
#include "core/text_shift.h"

namespace pw {

namespace {

// The punch slots 0 to 90, text and date.
void ShiftSlots(CardPage& page, int delta) {
    constexpr std::size_t kShifted = CardPage::kLastShiftedSlot + 1;
    ShiftFields(std::span<char>(page.PunchText[0].bytes.data(), kShifted * 12), 12, delta);
    ShiftFields(std::span<char>(page.PunchDate[0].bytes.data(), kShifted * 12), 12, delta);
}

void ShiftPage(CardPage& page, int delta) {
    ShiftSlots(page, delta);
    ShiftFields(std::span<char>(page.DayDate[0].bytes.data(), sizeof(page.DayDate)), 12, delta);
    for (auto* field :
         {&page.OtRateA, &page.OtRateB, &page.PayRate, &page.OtAfterA, &page.OtAfterB}) {
        ShiftField(field->Span(), delta);
    }
    ShiftField(page.EmployeeName.Span(), delta);
    ShiftField(page.EmployeeNumber.Span(), delta);
    ShiftField(page.Ssn.Span(), delta);
}

CardSet* SetByCode(int16_t code) {
    switch (code) {
        case kSetCurCard:
            return &TheOpenCard.CurCard;
        case kSetRackCard:
            return &RackCard;
        case kSetAuxCard:
            return &AuxCard;
        case kSetPrevCard:
            return &PrevCard;
        default:
            return nullptr;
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
        ShiftPage(set[p], delta);
    }
}

void ShiftCardPage(CardPage& page, int delta) {
    ShiftPage(page, delta);
}

void ShiftCards(int16_t delta, int16_t setCode) {
    CardSet* set = SetByCode(setCode);
    if (set == nullptr) {
        return;
    }
    ShiftBuf = *set;
    ShiftCardSet(ShiftBuf, delta);
    *set = ShiftBuf;
}

void DecodeNextCard() {
    if (!CardIsStoredShifted(NextCard)) {
        return;
    }
    for (int p = 1; p <= NextCard[1].PageCount; ++p) {
        ShiftSlots(NextCard[p], kCardShiftLoad);
    }
}

}  // namespace pw

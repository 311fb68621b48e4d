#include "cards/card_shift.h"

#include "core/state_cards.h"
#include "core/text_shift.h"

namespace pw {

namespace {

void ShiftSlots(CardPage& page, int delta) {
    for (int n = 0; n <= CardPage::kLastShiftedSlot; ++n) {
        ShiftField(page.PunchText[n].Span(), delta);
        ShiftField(page.PunchDate[n].Span(), delta);
    }
}

void ShiftPage(CardPage& page, int delta) {
    ShiftSlots(page, delta);
    for (auto& date : page.DayDate) {
        ShiftField(date.Span(), delta);
    }
    ShiftField(page.EmployeeName.Span(), delta);
    ShiftField(page.EmployeeNumber.Span(), delta);
    ShiftField(page.Ssn.Span(), delta);
    ShiftField(page.OtRateA.Span(), delta);
    ShiftField(page.OtRateB.Span(), delta);
    ShiftField(page.PayRate.Span(), delta);
    ShiftField(page.OtAfterA.Span(), delta);
    ShiftField(page.OtAfterB.Span(), delta);
}

CardSet* SetByCode(int16_t code) {
    switch (code) {
        case kSetCurCard:
            return &CurCard;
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
        if (set[static_cast<std::size_t>(p)].ProjectName.IsBlank()) {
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
        ShiftPage(set[static_cast<std::size_t>(p)], delta);
    }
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
        ShiftSlots(NextCard[static_cast<std::size_t>(p)], kCardShiftLoad);
    }
}

}  // namespace pw

#include "store/employee_shift.h"

#include "core/employee_slot.h"
#include "core/state_employees.h"
#include "core/text_shift.h"

#include <string_view>

namespace pw {

int PinShift(int position, int length) {
    // Depends on both the place and the PIN's length, so equal digits of different PINs do
    // not show as equal bytes; never a multiple of the ring of 255 codes.
    return 5 + 7 * position + 3 * length;
}

void ShiftPin(FixedText<16>& pin, bool decode) {
    const int sign = decode ? -1 : 1;
    ShiftFieldBy(pin.Span(),
                 [sign](int index, int length) { return sign * PinShift(index + 1, length); });
}

namespace {

// The fields the fixed amount shifts, by their place in the record in memory: found once, so
// that a load of the whole table moves the bytes of neighbouring fields in one pass.
const ShiftedFieldSet& FixedAmountFields() {
    static const ShiftedFieldSet set = [] {
        ShiftedFieldSet fields;
        EmployeeRecord e{};
        const char* base = reinterpret_cast<const char*>(&e);
        e.ForEachShiftedText([&](const char* name, auto& field) {
            if (std::string_view(name) != "Pin") {
                fields.Add(static_cast<std::size_t>(field.bytes.data() - base), field.kWidth);
            }
        });
        return fields;
    }();
    return set;
}

}  // namespace

void ShiftEmployeeRecord(EmployeeRecord& e, bool decode) {
    if (e.Active != -1) {
        return;
    }
    ShiftFieldSet(reinterpret_cast<char*>(&e), FixedAmountFields(),
                  decode ? -kEmployeeShift : kEmployeeShift);
    ShiftPin(e.Pin, decode);
}

EmployeeRecord StoredEmployee(const EmployeeRecord& plain) {
    EmployeeRecord e = plain;
    ShiftEmployeeRecord(e, false);
    return e;
}

EmployeeRecord PlainEmployee(const EmployeeRecord& stored) {
    EmployeeRecord e = stored;
    ShiftEmployeeRecord(e, true);
    return e;
}

void ShiftEmployees(int16_t decode) {
    for (int n = 1; n <= kMaxEmployees; ++n) {
        ShiftEmployeeRecord(Emp[n], decode != 0);
    }
}

}  // namespace pw

// Employee slots: slot n is record n of the employee file and element n of every table kept
// per employee (Emp, EmpInUse, AutoOut, EmpHasMail, the notification flags), n = 1 to
// kMaxEmployees. Slot 0 and anything past the last slot never name an employee; a table's
// element 0 (and the spare element past the last slot some tables carry) is not used.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace pw {

// The most employees the program keeps, one a slot.
inline constexpr int kMaxEmployees = 200;

// True when `n` names an employee slot (1 to kMaxEmployees), whatever integer type holds it.
template <std::integral I>
constexpr bool ValidSlot(I n) {
    return std::cmp_greater_equal(n, 1) && std::cmp_less_equal(n, kMaxEmployees);
}

// A slot number known to name an employee slot: made only through Of, which checks it.
class EmployeeSlot {
public:
    // The slot `n`, or nothing when `n` is not a valid slot.
    template <std::integral I>
    static constexpr std::optional<EmployeeSlot> Of(I n) {
        if (!ValidSlot(n)) {
            return std::nullopt;
        }
        return EmployeeSlot(static_cast<int16_t>(n));
    }

    constexpr int16_t Number() const { return number_; }

    friend constexpr bool operator==(EmployeeSlot, EmployeeSlot) = default;

private:
    constexpr explicit EmployeeSlot(int16_t number) : number_(number) {}

    int16_t number_;
};

}  // namespace pw

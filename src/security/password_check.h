// The decision of the password and PIN prompt: which title a request code shows, and whether
// an entry is granted, by the master password or by the PIN of an employee who holds the right
// the request code names. Nothing else opens the prompt: no code of the day, no file of the
// shared folder. The window only calls it.
#pragma once

#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "security/master_password.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace pw {

// The title of the start-up prompt, which also stays for a code without a title of its own.
inline constexpr char kStartupTitle[] = "PROGRAM START-UP";

// True only for the start-up prompt: its Cancel ends the program, and only it honours the
// "Program Startup" right.
bool IsStartupRequest(int16_t requestCode);

// The prompt's title for a request code; the start-up title for the start-up request.
QString PromptTitle(int16_t requestCode);

// The title's font size: larger only for the command-prompt switch.
double PromptTitlePoints(int16_t requestCode);

enum class PromptOutcome {
    Blank,  // nothing but blanks typed: beep, nothing else
    Granted,
    Refused,  // report and stay open
};

enum class GrantedBy { Nobody, MasterPassword, Employee };

struct PromptDecision {
    PromptOutcome outcome = PromptOutcome::Refused;
    GrantedBy by = GrantedBy::Nobody;
    // After a grant: what the prompt leaves in DialogCode (the request code; 5 for closing).
    int16_t dialogCode = 0;
    // The employee slot whose PIN granted (0 otherwise).
    int slot = 0;
    // Set whenever a PIN matched during the scan: the department the manager is limited to, or
    // "***none***". Not set when no PIN matched (DeptFilter stays as the caller left it).
    std::optional<QString> deptFilter;
};

// Decides an entry for a request code. `master` is the stored master password field, `emp`
// the employee table (slots 1-200). A code the prompt does not know grants on the master
// password alone.
PromptDecision DecidePromptEntry(const QString& entry, int16_t requestCode,
                                 const MasterPasswordField& master,
                                 const BoundedArray<EmployeeRecord, 0, kMaxEmployees + 1>& emp);

}  // namespace pw

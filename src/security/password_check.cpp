/*
 * Decides whether what was typed into the password prompt opens the requested function.
 * DecidePromptEntry tries the master password first and then the PINs of current employees, whose
 * rights it looks up through the request table. That table ties each request code to a title and
 * to the employee field holding the right, so PromptTitle and the decision read the same row. The
 * answer is a PromptDecision with the outcome, who was let in and the department filter.
 */
#include "security/password_check.h"

#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/employee_slot.h"

#include <algorithm>

namespace pw {
namespace {

using Right = FixedText<1> EmployeeRecord::*;

// `right` is a pointer to a member, so one loop can test a different field of EmployeeRecord for
// each request. A new request code needs a row here; without one only the master password opens
// it.
struct RequestRow {
    int16_t code;
    const char* title;
    Right right;       // nullptr: no right of its own ("All Functions" still lets in)
    bool deptLimited;  // "D" in the right counts, and limits the manager to the department
};

// clang-format off
constexpr RequestRow kRequests[] = {
    {kAskEmployeeDatabase,  "Access Employee Database",        &EmployeeRecord::AccessEmployeeInfo,   false},
    {kAskCardCreation,      "Access Card Creation",            &EmployeeRecord::AccessCardCreation,   true},
    {kAskCardManagement,    "Access Card Management",          &EmployeeRecord::AccessCardManagement, true},
    {kAskOptionsMenu,       "Access Program Options Menu",     &EmployeeRecord::AccessOptions,        false},
    {kAskEmployeeStatus,    "Access Employee Status",          &EmployeeRecord::AccessStatus,         false},
    {kAskMessageCenter,     "Access Message Center",           &EmployeeRecord::AccessMgmtMail,       false},
    {kAskBulletinEditor,    "Access Bulletin Editor",          nullptr,                               false},
    {kAskSecuritySettings,  "Access Security & Data Settings", &EmployeeRecord::AccessSecurity,       false},
    {kAskQuickView,         "Enable Time Card Quick View",     &EmployeeRecord::AccessQuickView,      false},
    {kAskCommandAccess,     "Access Command/Terminal Programs",  &EmployeeRecord::AccessTools,          false},
    {kAskTimeOff,           "Access Time Off Screen",          nullptr,                               false},
    {kAskLockRacks,         "Lock Card Racks",                 nullptr,                               false},
    {kAskUnlockRacks,       "Unlock Card Racks",               nullptr,                               false},
    {kAskCloseProgram,      "Close Program",                   &EmployeeRecord::AccessTermination,    false},
    {kAskSecurityFunctions, "Access Security Functions",       nullptr,                               false},
    {kAskStartup,           kStartupTitle,                     &EmployeeRecord::AccessStartup,        false},
};
// clang-format on

const RequestRow* FindRequest(int16_t code) {
    // Returns a pointer into the constant table, which stays valid for the whole run, or nullptr
    // for an unlisted code.
    const auto* it = std::find_if(std::begin(kRequests), std::end(kRequests),
                                  [code](const RequestRow& r) { return r.code == code; });
    return it == std::end(kRequests) ? nullptr : it;
}

// Rights hold "Y" (or "D") in capitals; anything else is refused.
bool Holds(const FixedText<1>& field, char value) {
    return field.bytes[0] == value;
}

// A granted close request gets its own dialog code, kCloseGranted; other requests get their
// request code back.
PromptDecision Grant(GrantedBy by, int16_t requestCode) {
    PromptDecision d;
    d.outcome = PromptOutcome::Granted;
    d.by = by;
    d.dialogCode = requestCode == kAskCloseProgram ? kCloseGranted : requestCode;
    return d;
}

}  // namespace

bool IsStartupRequest(int16_t requestCode) {
    return requestCode == kAskStartup;
}

QString PromptTitle(int16_t requestCode) {
    const RequestRow* row = FindRequest(requestCode);
    // A code without a row of its own is not the start-up: it gets a neutral title.
    return QString::fromLatin1(row != nullptr ? row->title : "Password Required");
}

double PromptTitlePoints(int16_t requestCode) {
    return requestCode == kAskCommandAccess ? 12.0 : 11.25;
}

PromptDecision DecidePromptEntry(const QString& entry, int16_t requestCode,
                                 const MasterPasswordField& master,
                                 const BoundedArray<EmployeeRecord, 0, kMaxEmployees + 1>& emp) {
    // Used for the blank test and the PIN comparison. The master password check gets the raw entry
    // because it does its own folding.
    const QString typed = entry.trimmed().toUpper();
    if (typed.isEmpty()) {
        PromptDecision blank;
        blank.outcome = PromptOutcome::Blank;
        return blank;
    }
    if (MasterPasswordMatches(master, entry)) {
        return Grant(GrantedBy::MasterPassword, requestCode);
    }
    const RequestRow* row = FindRequest(requestCode);
    if (row == nullptr) {
        return {};  // an unknown request: the master password alone lets in
    }
    PromptDecision refused;
    // Searching starts at slot 1 and does not stop at a PIN whose owner lacks the right: if two
    // current employees share a PIN, the second can still be let in.
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const EmployeeRecord& e = emp[slot];
        // Only a current employee's PIN lets in: a removed one's record keeps its PIN.
        if (e.Active != -1 || e.Pin.Trimmed().toUpper() != typed) {
            continue;
        }
        // "D" counts only in rows marked for it. With "D" in AccessCardCreation and the department
        // "Sales", card creation is granted with the filter "Sales"; in a row not so marked, "D"
        // opens nothing.
        const bool limited = row->deptLimited && row->right != nullptr && Holds(e.*row->right, 'D');
        const QString dept =
            limited ? e.Department.RightTrimmed() : QString::fromLatin1(kNoDeptFilter);
        // Three ways in: "Y" for all functions, "Y" in this request's right, or the
        // department-limited "D". The null test must come before the member access, as some rows
        // have no right. The filter was settled above, so "Y" for all functions does not lift a
        // department limit.
        const bool granted = Holds(e.AccessAll, 'Y') ||
                             (row->right != nullptr && Holds(e.*row->right, 'Y')) || limited;
        if (granted) {
            PromptDecision d = Grant(GrantedBy::Employee, requestCode);
            d.slot = slot;
            d.deptFilter = dept;
            return d;
        }
        // A refusal carries the filter of the last employee whose PIN matched; if no PIN matched,
        // it keeps its initial value.
        refused.deptFilter = dept;
    }
    return refused;
}

}  // namespace pw

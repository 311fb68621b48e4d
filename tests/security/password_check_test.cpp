/*
 * Checks the decision behind the password prompt without opening a window. DecidePromptEntry takes
 * the typed text, a request code, the master password field and the employee table, and returns
 * the outcome, who granted it, the code to hand back and, where a PIN matched, a department
 * filter. The master password is tried against both stored forms, then employee PINs are tried
 * against each right and request code. Titles and the start-up test for a code are checked as
 * well. The tables are built afresh inside the tests, while the hashed master password is shared.
 */
#include "security/password_check.h"

#include "core/bounded_array.h"
#include "core/codes.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

using Table = BoundedArray<EmployeeRecord, 0, 201>;

// No master password: the cases about employees need none, and each comparison with a hashed
// one is slow on purpose.
const MasterPasswordField kNoMaster{};

// One hash for the whole suite.
const MasterPasswordField& Master() {
    // Hashed on the first call and kept, so later cases pay only for the comparisons.
    static const MasterPasswordField field = MakeMasterPasswordField(QStringLiteral("Boss2026"));
    return field;
}

// Gives a current employee with this PIN and no prompt right; each test then sets just the rights
// it is about.
EmployeeRecord WithPin(const char* pin) {
    return EmployeeBuilder().Name("Test", "", "Person").Pin(QString::fromLatin1(pin)).Build();
}

// The request codes the prompt knows. Tests use -7777 as a code outside this list.
const int16_t kEveryCode[] = {
    kAskEmployeeDatabase, kAskCardManagement,   kAskOptionsMenu,    kAskCardCreation,
    kAskCommandAccess,    kAskEmployeeStatus,   kAskTimeOff,        kAskMessageCenter,
    kAskLockRacks,        kAskUnlockRacks,      kAskBulletinEditor, kAskStartup,
    kAskCloseProgram,     kAskSecuritySettings, kAskQuickView,      kAskSecurityFunctions,
};

// A granted request gives back its own code, except closing the program, which is answered with
// kCloseGranted.
int16_t GrantedCode(int16_t request) {
    return request == kAskCloseProgram ? kCloseGranted : request;
}

TEST(PromptTitles, EveryCodeShowsItsTitleAndUnknownCodesAreNotTheStartUp) {
    struct Case {
        int16_t code;
        const char* title;
    };
    const Case cases[] = {
        {kAskEmployeeDatabase, "Access Employee Database"},
        {kAskCardCreation, "Access Card Creation"},
        {kAskCardManagement, "Access Card Management"},
        {kAskOptionsMenu, "Access Program Options Menu"},
        {kAskEmployeeStatus, "Access Employee Status"},
        {kAskMessageCenter, "Access Message Center"},
        {kAskBulletinEditor, "Access Bulletin Editor"},
        {kAskSecuritySettings, "Access Security & Data Settings"},
        {kAskQuickView, "Enable Time Card Quick View"},
        {kAskCommandAccess, "Access Command/Terminal Programs"},
        {kAskTimeOff, "Access Time Off Screen"},
        {kAskLockRacks, "Lock Card Racks"},
        {kAskUnlockRacks, "Unlock Card Racks"},
        {kAskCloseProgram, "Close Program"},
        {kAskSecurityFunctions, "Access Security Functions"},
        {kAskStartup, "PROGRAM START-UP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromptTitle(c.code), QString::fromLatin1(c.title)) << c.code;
        EXPECT_EQ(IsStartupRequest(c.code), c.code == kAskStartup);
        // The command access title is the one shown at 12 points; the others use 11.25.
        EXPECT_DOUBLE_EQ(PromptTitlePoints(c.code), c.code == kAskCommandAccess ? 12.0 : 11.25);
    }
    EXPECT_FALSE(IsStartupRequest(-7777));
    // An unknown code must not pass for start-up, whose Cancel ends the program.
    EXPECT_NE(PromptTitle(-7777), QStringLiteral("PROGRAM START-UP"));
}

TEST(PromptDecision, MasterPasswordGrantsEveryCodeInBothStoredForms) {
    MasterPasswordField legacy;
    legacy = ShiftPassword(QStringLiteral("Boss2026"), 0);
    const Table none{};
    // The cast gives both pointers the same const type, which the braced list needs to be usable
    // in the loop. With an empty employee table, any grant has to come from the master password.
    for (const MasterPasswordField* master :
         {&Master(), static_cast<const MasterPasswordField*>(&legacy)}) {
        for (int16_t code : kEveryCode) {
            const PromptDecision d =
                DecidePromptEntry(QStringLiteral(" boss2026 "), code, *master, none);
            EXPECT_EQ(d.outcome, PromptOutcome::Granted) << code;
            EXPECT_EQ(d.by, GrantedBy::MasterPassword);
            EXPECT_EQ(d.dialogCode, GrantedCode(code));
            EXPECT_FALSE(d.deptFilter.has_value()) << "a password grant leaves DeptFilter alone";
        }
    }
    // An unknown code grants on the master password and on nothing else.
    EXPECT_EQ(DecidePromptEntry(QStringLiteral("BOSS2026"), -7777, Master(), none).dialogCode,
              -7777);
}

TEST(PromptDecision, BlankAndWrongEntriesAndAnEmptyMasterPassword) {
    Table emp{};
    emp[4] = WithPin("1234");
    emp[4].AccessAll = "Y";
    const MasterPasswordField empty{};
    struct Case {
        const char* entry;
        const MasterPasswordField* master;
        PromptOutcome outcome;
    };
    // Blank is kept apart from Refused, so an entry of spaces is not treated as a wrong guess. The
    // last case shows that an empty master password matches nothing itself but leaves employee
    // PINs working.
    const Case cases[] = {
        {"", &Master(), PromptOutcome::Blank},
        {"    ", &Master(), PromptOutcome::Blank},
        {"Boss2025", &Master(), PromptOutcome::Refused},
        {"Boss2026x", &Master(), PromptOutcome::Refused},
        {"Boss2026", &empty, PromptOutcome::Refused},
        {"1235", &Master(), PromptOutcome::Refused},
        {"1234", &empty, PromptOutcome::Granted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            DecidePromptEntry(QString::fromLatin1(c.entry), kAskEmployeeDatabase, *c.master, emp)
                .outcome,
            c.outcome)
            << c.entry;
    }
}

// Who holds which right, and which codes each lets in.
TEST(PromptDecision, EmployeeRightsByRequestCode) {
    struct Case {
        const char* name;
        // A pointer to the right's field lets one loop set a different right for each case.
        FixedText<1> EmployeeRecord::*field;
        const char* value;
        std::vector<int16_t> granted;  // every other code is refused
    };
    using E = EmployeeRecord;
    // "D" opens card creation and card management but not options, and lower-case letters give no
    // right. Time off, locking and unlocking racks, the bulletin editor and security functions
    // have no row of their own: here only All Functions opens them.
    const Case cases[] = {
        {"employee info", &E::AccessEmployeeInfo, "Y", {kAskEmployeeDatabase}},
        {"card creation", &E::AccessCardCreation, "Y", {kAskCardCreation}},
        {"card creation dept", &E::AccessCardCreation, "D", {kAskCardCreation}},
        {"card management", &E::AccessCardManagement, "Y", {kAskCardManagement}},
        {"card management dept", &E::AccessCardManagement, "D", {kAskCardManagement}},
        {"options", &E::AccessOptions, "Y", {kAskOptionsMenu}},
        {"options D", &E::AccessOptions, "D", {}},
        {"status", &E::AccessStatus, "Y", {kAskEmployeeStatus}},
        {"mail", &E::AccessMgmtMail, "Y", {kAskMessageCenter}},
        {"security", &E::AccessSecurity, "Y", {kAskSecuritySettings}},
        {"quick view", &E::AccessQuickView, "Y", {kAskQuickView}},
        {"tools", &E::AccessTools, "Y", {kAskCommandAccess}},
        {"termination", &E::AccessTermination, "Y", {kAskCloseProgram}},
        {"startup", &E::AccessStartup, "Y", {kAskStartup}},
        {"projects", &E::AccessProjects, "Y", {}},
        {"lower-case y", &E::AccessEmployeeInfo, "y", {}},
        {"lower-case d", &E::AccessCardManagement, "d", {}},
        {"all functions", &E::AccessAll, "Y",
         std::vector<int16_t>(std::begin(kEveryCode), std::end(kEveryCode))},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps rights set by earlier rows from letting a later one in.
        Table emp{};
        emp[9] = WithPin("4711");
        emp[9].*c.field = c.value;
        // What the PIN rules of the windows count as a right is what the prompt grants on.
        EXPECT_EQ(HoldsPromptRight(emp[9]), !c.granted.empty()) << c.name;
        for (int16_t code : kEveryCode) {
            // Every known code is tried, so a right that opens too much fails as surely as one
            // that opens too little.
            const bool expected =
                std::find(c.granted.begin(), c.granted.end(), code) != c.granted.end();
            const PromptDecision d =
                DecidePromptEntry(QStringLiteral("4711"), code, kNoMaster, emp);
            EXPECT_EQ(d.outcome == PromptOutcome::Granted, expected) << c.name << " " << code;
            EXPECT_TRUE(d.deptFilter.has_value()) << "a matching PIN always sets DeptFilter";
            if (expected) {
                EXPECT_EQ(d.by, GrantedBy::Employee);
                EXPECT_EQ(d.slot, 9);
                EXPECT_EQ(d.dialogCode, GrantedCode(code));
            }
        }
        // Codes the prompt does not know take no PIN at all.
        EXPECT_EQ(DecidePromptEntry(QStringLiteral("4711"), -7777, kNoMaster, emp).outcome,
                  PromptOutcome::Refused)
            << c.name;
    }
}

// A removed employee's record keeps its PIN and rights; they let nobody in.
TEST(PromptDecision, OnlyACurrentEmployeesPinIsGranted) {
    Table emp{};
    emp[5] = WithPin("9090");
    emp[5].AccessAll = "Y";
    // These requests are ones that All Functions alone opens, so the grant rests on AccessAll and
    // the refusal on Active.
    for (int16_t code : {kAskLockRacks, kAskUnlockRacks, kAskBulletinEditor}) {
        EXPECT_EQ(DecidePromptEntry(QStringLiteral("9090"), code, kNoMaster, emp).outcome,
                  PromptOutcome::Granted)
            << code;
        emp[5].Active = 0;
        EXPECT_EQ(DecidePromptEntry(QStringLiteral("9090"), code, kNoMaster, emp).outcome,
                  PromptOutcome::Refused)
            << code;
        // Makes the employee current again; otherwise the next code's first check would be
        // refused.
        emp[5].Active = -1;
    }
}

TEST(PromptDecision, DepartmentLimitComesFromTheGrantingEmployee) {
    // Slots 3 and 6 share a PIN but hold different rights, so the request code decides which of
    // them grants and whose department applies.
    Table emp{};
    emp[3] = WithPin("ab12");
    emp[3].AccessCardManagement = "D";
    emp[3].Department = "Kitchen";
    emp[6] = WithPin("ab12");
    emp[6].AccessAll = "Y";
    emp[6].AccessCardCreation = "D";
    emp[6].Department = "Bar";
    emp[8] = WithPin("cd34");
    emp[8].AccessCardManagement = "Y";
    emp[8].Department = "Floor";

    struct Case {
        const char* entry;
        int16_t code;
        int slot;  // 0: refused
        const char* dept;
    };
    // For card management, slot 3 comes first and its "D" gives Kitchen. It lacks card creation,
    // so slot 6 grants that with Bar. The employee database has no department limit, so slot 6
    // gives "***none***" there. PIN cd34 has no right to the database and is refused, yet the
    // filter is still set to "***none***".
    const Case cases[] = {
        {"AB12", kAskCardManagement, 3, "Kitchen"},
        {"ab12", kAskCardCreation, 6, "Bar"},  // All Functions, still limited by the "D"
        {"ab12", kAskEmployeeDatabase, 6, "***none***"},
        {"cd34", kAskCardManagement, 8, "***none***"},
        {"cd34", kAskEmployeeDatabase, 0, "***none***"},
    };
    for (const Case& c : cases) {
        const PromptDecision d =
            DecidePromptEntry(QString::fromLatin1(c.entry), c.code, kNoMaster, emp);
        EXPECT_EQ(d.slot, c.slot) << c.entry << " " << c.code;
        EXPECT_EQ(d.outcome, c.slot != 0 ? PromptOutcome::Granted : PromptOutcome::Refused);
        // Stops the test here if no filter was set, because the next line dereferences it.
        ASSERT_TRUE(d.deptFilter.has_value());
        EXPECT_EQ(*d.deptFilter, QString::fromLatin1(c.dept));
    }
}

TEST(PromptDecision, FirstSlotWithTheRightWinsAmongSharedPins) {
    Table emp{};
    // A matching PIN without the right must not end the search: slot 1 is passed over and slot 200
    // still gets its turn.
    emp[1] = WithPin("9999");  // no rights
    emp[1].Department = "Front";
    // The stored PIN has blanks around it and still matches "9999", so they are dropped on the
    // table's side too.
    emp[200] = WithPin(" 9999 ");
    emp[200].AccessEmployeeInfo = "Y";
    const PromptDecision d =
        DecidePromptEntry(QStringLiteral("9999"), kAskEmployeeDatabase, kNoMaster, emp);
    EXPECT_EQ(d.outcome, PromptOutcome::Granted);
    EXPECT_EQ(d.slot, 200);

    // A freed slot holds a blank PIN and a never-written one NULs: neither matches.
    Table freed{};
    freed[5] = WithPin("");
    // With All Functions set, a match on the empty PIN would grant at once, so the refusal shows
    // that no PIN matched.
    freed[5].AccessAll = "Y";
    freed[7].AccessAll = "Y";
    EXPECT_EQ(DecidePromptEntry(QStringLiteral("X"), kAskStartup, kNoMaster, freed).outcome,
              PromptOutcome::Refused);
}

}  // namespace
}  // namespace pw::test

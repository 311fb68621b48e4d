/*
 * Runs the main window's click handlers with every window, menu and prompt they open replaced by a
 * recorder, then checks what was opened, in which order, and which password was asked for. The
 * fixture fills the global Hooks with lambdas that append to opened_ or asked_, and their return
 * values come from fixture fields, so a test sets a field, clicks and compares the lists. Handlers
 * also talk through globals such as DialogCode, MsgCode, KeypadPurpose and RackRefresh, so many
 * tests check that these words are back at zero after the click. The later tests leave the gates
 * for the time card search, the minimise setting and the employee mailbox.
 */
#include "program/main_gates.h"

#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/settings_store.h"
#include "program/find_card.h"
#include "program/menu_actions.h"
#include "program/menu_switches.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace pw::test {
namespace {

// Records every window and menu the main window opens, and answers the password prompt.
class MainGatesTest : public PunchwellTest {
protected:
    // The base SetUp runs first, then the hooks are filled. The strings written here are the
    // vocabulary of the tests: a window's name, followed by the mode, purpose or preset it was
    // given where that matters.
    void SetUp() override {
        PunchwellTest::SetUp();
        // Makes a recorder for a window that takes no argument and returns nothing. The name is
        // captured as a pointer, which is fine for the string literals passed here because they
        // live as long as the program.
        auto note = [this](const char* name) {
            return [this, name] { opened_ << QString::fromLatin1(name); };
        };
        MainWindowOpeners& w = Hooks.Windows;
        w.Schedule = note("Schedule");
        Hooks.OpenEmployeeWindow = [this] {
            opened_ << QStringLiteral("Form3");
            // The answer tells the caller whether the rack must be drawn again. With
            // employeesLeave_ at its default of 0 the window reports no change.
            return employeesLeave_ == kRackRefreshNeeded;
        };
        w.CardCreation = [this] {
            opened_ << QStringLiteral("Form4");
            return creationLeaves_ == kRackRefreshNeeded;
        };
        w.ManagerPanel = note("ManagerPanel");
        w.Backup = note("Form14");
        w.Restore = note("Form15");
        w.ProgramDefaults = note("Form16");
        // Records DialogCode as it stands at the moment of opening, so a test can see the word the
        // window would read, even though the word is cleared again once the click is over.
        w.EmailSettings = [this] { opened_ << QStringLiteral("Form11 %1").arg(DialogCode); };
        w.WorkplacePanel = [this](int16_t mode) {
            opened_ << QStringLiteral("Form19 %1").arg(mode);
            return panelLeaves_ == kBulletinChanged;
        };
        w.SecuritySettings = note("Form20");
        w.MessageCenter = [this](int16_t mailMode) {
            opened_ << QStringLiteral("Form10 %1").arg(mailMode);
        };
        w.NameKeypad = [this](int16_t purpose) {
            opened_ << QStringLiteral("Form7 %1").arg(purpose);
            KeypadAnswer answer;
            // Only -1 in keypadOk_ counts as an identified employee. The answer's other fields
            // keep their defaults, so tests that need a name or number put in their own keypad.
            answer.identified = keypadOk_ == -1;
            return answer;
        };
        w.ProjectsAndAlerts = [this] { opened_ << QStringLiteral("Form23"); };
        w.HelpMenu = [this] {
            opened_ << QStringLiteral("HelpMenu");
            return std::optional<MenuAnswer>();
        };
        w.SettingsMenu = [this](const SettingsMenuChecks& checks) {
            opened_ << QStringLiteral("SettingsMenu");
            checks_ = checks;
            // As the menu does: the item's answer returned and left in the words.
            MsgCode = menuMsg_;
            DialogCode = menuDialog_;
            MenuAnswer answer;
            answer.msgCode = menuMsg_;
            answer.dialogCode = menuDialog_;
            return std::optional<MenuAnswer>(answer);
        };
        w.BirthdayMenu = [this] {
            opened_ << QStringLiteral("BirthdayMenu");
            return std::optional<MenuAnswer>();
        };
        w.TimeOffMenu = [this] {
            opened_ << QStringLiteral("TimeOffMenu");
            if (timeOffChoice_ == kTimeOffNone) {
                return std::optional<MenuAnswer>();  // dismissed
            }
            MenuAnswer answer;
            answer.dialogCode = timeOffChoice_;
            return std::optional<MenuAnswer>(answer);
        };
        w.RefreshRack = note("RefreshRack");
        w.CheckMgrMail = [this](bool birthdaysOnly) {
            // The flag is written as a number, so a birthdays-only check appears as "CheckMgrMail
            // -111" and a full one as "CheckMgrMail 0".
            opened_ << QStringLiteral("CheckMgrMail %1").arg(birthdaysOnly ? kBirthdaysOnly : 0);
        };
        w.CheckEmployeeMail = note("CheckEmployeeMail");
        Hooks.PasswordPrompt = [this](int16_t request) {
            // The request is noted before the answer is chosen, so a refused prompt is still
            // listed in asked_.
            asked_.push_back(request);
            if (!grant_) {
                return kPromptCancelled;
            }
            // A granted prompt gives back the very code it was asked with, except for closing the
            // program, which has a grant code of its own.
            return request == kAskCloseProgram ? kCloseGranted : request;
        };
        Hooks.ProgramMessage = [this](int16_t preset) {
            // The third part is the message's title, taken from MsgLines[2] when the message is
            // shown. With an empty title the entry ends in a space, as in "Form26 -999 ". The body
            // in MsgLines[1] is not recorded, so tests read it separately.
            opened_ << QStringLiteral("Form26 %1 %2").arg(preset).arg(MsgLines[2]);
            return preset;
        };
        Hooks.SystemMessage = [this](const QString& text, const QString& title, MessageButtons,
                                     MessageIcon icon) {
            opened_ << title + QStringLiteral(": ") + text;
            // This check runs inside the hook, so a system message with another icon fails
            // whichever test caused it.
            EXPECT_EQ(icon, MessageIcon::Critical);
            return kAnswerOk;
        };
        NL2 = "\n\n";
        Config.MgmtAllowed = -1;  // a computer with management functions, unless a test says not
    }

    // Clears what was recorded and the dialog word between two clicks of one test. It leaves the
    // answers (grant_, keypadOk_ and the rest) and Config alone, so those carry over from case to
    // case unless the test sets them again.
    void Reset() {
        opened_.clear();
        asked_.clear();
        DialogCode = 0;
    }

    // Windows, menus and messages in the order they were opened; most tests compare the whole
    // list, so an extra window fails them as well as a missing one.
    QStringList opened_;
    // The password requests, kept apart from opened_ so that a prompt never shows up among the
    // windows.
    std::vector<int16_t> asked_;
    bool grant_ = true;
    int16_t employeesLeave_ = 0;
    int16_t creationLeaves_ = 0;
    int16_t panelLeaves_ = 0;
    int16_t menuMsg_ = 0;
    int16_t menuDialog_ = 0;
    int16_t timeOffChoice_ = kTimeOffNone;
    int16_t keypadOk_ = 0;
    SettingsMenuChecks checks_;
};

// Each manager icon and chrome picture: not asked without the requirement, asked with it, and
// opened only when granted.
TEST_F(MainGatesTest, ManagementFunctionsAskWhenRequiredAndOpenOnlyWhenGranted) {
    struct Case {
        const char* name;
        std::function<void()> click;
        int16_t code;
        const char* opens;
    };
    // Each row pairs a click with the code its prompt must carry and the entry that proves its
    // window opened. Different clicks may share both: the bulletin editor and the bulletin button
    // ask for the same code and open the same panel in mode 950.
    const Case cases[] = {
        {"schedule", [] { IconButtonClick(kIconSchedule); }, kAskSecurityFunctions, "Schedule"},
        {"employees", [] { IconButtonClick(kIconEmployees); }, kAskEmployeeDatabase, "Form3"},
        {"settings", [] { IconButtonClick(kIconSettings); }, kAskOptionsMenu, "SettingsMenu"},
        {"create cards", [] { IconButtonClick(kIconCreateCards); }, kAskCardCreation, "Form4"},
        {"manage cards", [] { IconButtonClick(kIconManageCards); }, kAskCardManagement,
         "ManagerPanel"},
        {"management mail", ManagementMailClick, kAskMessageCenter, "Form10 0"},
        {"status board", StatusBoardClick, kAskEmployeeStatus, "Form19 4010"},
        {"bulletin editor", BulletinEditorClick, kAskBulletinEditor, "Form19 950"},
        {"employee alerts", EmployeeAlertsClick, kAskMessageCenter, "Form23"},
        {"bulletin button", BulletinButtonClick, kAskBulletinEditor, "Form19 950"},
        {"birthday bulletin setting", [] { ActMenuItem(QStringLiteral("mitem_onBD"), 2); },
         kAskBulletinEditor, "CheckMgrMail -111"},
    };
    for (const Case& c : cases) {
        for (int16_t required : {0, -1}) {
            // Refusal is tried without the requirement too. With required 0 and grant false the
            // window must still open, which shows that the prompt was not consulted at all.
            for (bool grant : {true, false}) {
                Reset();
                Config.MgmtPasswordRequired = required;
                grant_ = grant;
                c.click();
                const bool asked = required == -1;
                EXPECT_EQ(asked_, asked ? std::vector<int16_t>{c.code} : std::vector<int16_t>{})
                    << c.name;
                // Looks for the window in the list instead of comparing the whole list, so a click
                // may record further entries. The window is expected in three of the four
                // combinations and missing only when the prompt was asked and refused.
                EXPECT_EQ(opened_.contains(QString::fromLatin1(c.opens)), !asked || grant)
                    << c.name << " required " << required << " grant " << grant;
                // After a refusal the whole list must be empty, which also rules out a follow-up
                // such as a rack refresh or a mail check.
                if (asked && !grant) {
                    EXPECT_TRUE(opened_.isEmpty())
                        << c.name << ": " << opened_.join(", ").toStdString();
                }
                EXPECT_EQ(DialogCode, 0) << c.name;
            }
        }
    }
}

// A computer set not to allow management functions opens no management window, whatever the
// password requirement says: no prompt is shown (no password or PIN opens them here), the
// refusal says why, and the birthday setting stays as stored.
TEST_F(MainGatesTest, WithoutManagementFunctionsEveryManagementWindowIsRefused) {
    Config.MgmtAllowed = 0;
    const std::pair<const char*, std::function<void()>> clicks[] = {
        {"employees", [] { IconButtonClick(kIconEmployees); }},
        {"create cards", [] { IconButtonClick(kIconCreateCards); }},
        {"manage cards", [] { IconButtonClick(kIconManageCards); }},
        {"management mail", ManagementMailClick},
        {"status board", StatusBoardClick},
        {"bulletin editor", BulletinEditorClick},
        {"employee alerts", EmployeeAlertsClick},
        {"bulletin button", BulletinButtonClick},
        {"birthday bulletin setting", [] { ActMenuItem(QStringLiteral("mitem_onBD"), 2); }},
    };
    for (const auto& [name, click] : clicks) {
        // Both values must give the same result, since the refusal comes before the password
        // requirement is looked at.
        for (int16_t required : {0, -1}) {
            Reset();
            Config.MgmtPasswordRequired = required;
            // Set after Reset, which would zero it. A stale 950 makes the later check for 0 mean
            // something: the refusal itself has to clear the word.
            DialogCode = 950;  // nothing the refusal leaves behind
            click();
            EXPECT_TRUE(asked_.empty()) << name;
            EXPECT_EQ(opened_, QStringList{"Form26 2410 Access Denied"}) << name;
            EXPECT_TRUE(MsgLines[1].startsWith(
                QStringLiteral("Management functions are not allowed on this computer.")))
                << name;
            EXPECT_EQ(DialogCode, 0) << name;
        }
    }
    // The click asked for item 2 of the birthday setting. No file written and item 0 still checked
    // show that the refusal came before both the saving and the change of the menu's marks.
    EXPECT_FALSE(QFileInfo::exists(Data(QString::fromLatin1(kBirthdayFile))));
    EXPECT_TRUE(MenuItem(QStringLiteral("mitem_onBD"), 0).Checked);
}

TEST_F(MainGatesTest, SecuritySettingsAskEveryTimeAndAreRefusedOnWorkstations) {
    for (bool grant : {true, false}) {
        Reset();
        grant_ = grant;
        // The general requirement is off, yet the prompt is expected: this window has a gate of
        // its own that does not depend on MgmtPasswordRequired.
        Config.MgmtPasswordRequired = 0;
        SecuritySettingsClick();
        EXPECT_EQ(asked_, std::vector<int16_t>{kAskSecuritySettings});
        EXPECT_EQ(opened_, grant ? QStringList{"Form20"} : QStringList{});
    }
    Reset();
    // A workstation is turned away before any prompt, so asked_ stays empty even though a password
    // was demanded above.
    Config.WorkstationFlag = -1;
    SecuritySettingsClick();
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(opened_, QStringList{"Form26 2410 Access Denied"});
    EXPECT_EQ(MsgLines[1], QStringLiteral("Access to Security Settings is not available on "
                                          "workstations.\n\nSecurity Settings can only be "
                                          "accessed from the server."));
    EXPECT_EQ(MsgCode, 0);
}

TEST_F(MainGatesTest, ExitAsksForTheClosePasswordOnlyWhenRequired) {
    struct Case {
        int16_t closeRequired;
        bool grant;
        bool leaves;
    };
    // The first row sets grant to false although no password is required, so leaving would fail if
    // the prompt were asked after all. The last row is the only one that keeps the program open.
    const Case cases[] = {{0, false, true}, {-1, true, true}, {-1, false, false}};
    for (const Case& c : cases) {
        Reset();
        Config.ClosePasswordRequired = c.closeRequired;
        grant_ = c.grant;
        EXPECT_EQ(LeaveProgramClick(), c.leaves);
        EXPECT_EQ(asked_, c.closeRequired == -1 ? std::vector<int16_t>{kAskCloseProgram}
                                                : std::vector<int16_t>{});
        // DialogCode carries the decision to leave beyond the click, so here it is not always
        // cleared: it holds kLeavingProgram on leaving and 0 when the user stays.
        EXPECT_EQ(DialogCode, c.leaves ? kLeavingProgram : 0);
    }
}

TEST_F(MainGatesTest, SecurityLevelTwoRefusesTheDragBar) {
    SecurityMode = 1;
    EXPECT_FALSE(SecurityLevelRefusal());
    SecurityMode = 2;
    EXPECT_TRUE(SecurityLevelRefusal());
    // There is no Reset between the two calls, so a single entry also proves that level 1 passed
    // without a message.
    EXPECT_EQ(opened_, QStringList{" WARNING....: You cannot re-position or minimize this window "
                                   "while in Security Level 2.      "});
}

TEST_F(MainGatesTest, IconsThatRefreshTheRackDoSoOnlyWhenTheirWindowAsks) {
    Config.MgmtPasswordRequired = 0;
    for (int16_t leaves : {int16_t{0}, kRackRefreshNeeded}) {
        Reset();
        // Both windows give the same answer, so the count below is 2 when they ask for a refresh,
        // one for each icon, and 0 when they do not.
        employeesLeave_ = creationLeaves_ = leaves;
        IconButtonClick(kIconEmployees);
        IconButtonClick(kIconCreateCards);
        const int refreshes = static_cast<int>(opened_.count(QStringLiteral("RefreshRack")));
        EXPECT_EQ(refreshes, leaves == kRackRefreshNeeded ? 2 : 0);
        // The request must be used up by the click; left set, it could cause another refresh
        // later.
        EXPECT_EQ(RackRefresh, 0);
        EXPECT_EQ(DialogCode, 0);
    }
    // A refused prompt leaves RackRefresh as it was.
    Reset();
    Config.MgmtPasswordRequired = -1;
    grant_ = false;
    // Set by hand after Reset, which does not touch it. The handler may clear this word only once
    // the prompt has been granted.
    RackRefresh = kRackRefreshNeeded;
    IconButtonClick(kIconEmployees);
    EXPECT_EQ(RackRefresh, kRackRefreshNeeded);
}

TEST_F(MainGatesTest, SettingsMenuChecksAndChoices) {
    struct Case {
        const char* print;
        const char* pin;
        bool enabled;
        std::optional<bool> back;
        bool pinDisabled;
    };
    // The two codes are read independently, as the second row shows with "0005" beside "0000". The
    // side of the card is a three-way answer: true, false, or no value at all, which "0000" gives
    // while printing is still enabled.
    const Case cases[] = {
        {"1000", "1000", false, false, true},
        {"0005", "0000", true, true, false},
        {"0000", "0000", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        CardPrintCode = c.print;
        PinChangeCode = c.pin;
        const SettingsMenuChecks checks = SettingsChecks();
        EXPECT_EQ(checks.printingEnabled, c.enabled) << c.print;
        EXPECT_EQ(checks.backOfCard, c.back) << c.print;
        EXPECT_EQ(checks.pinChangeDisabled, c.pinDisabled) << c.pin;
    }

    struct Choice {
        int16_t msg;
        int16_t dialog;
        const char* opens;
    };
    // The menu answers through two different words: backup and restore come in the message code,
    // defaults and e-mail in the dialog code. Each row sets one and leaves the other 0. The e-mail
    // row also expects -515 to be in DialogCode while its window opens, although it must be 0
    // afterwards.
    const Choice choices[] = {
        {kSetupBackup, 0, "Form14"},
        {kSetupRestore, 0, "Form15"},
        {0, kSetupDefaults, "Form16"},
        {0, kSetupEmail, "Form11 -515"},
    };
    Config.MgmtPasswordRequired = 0;
    for (const Choice& c : choices) {
        Reset();
        menuMsg_ = c.msg;
        menuDialog_ = c.dialog;
        IconButtonClick(kIconSettings);
        EXPECT_EQ(opened_, QStringList({"SettingsMenu", c.opens}));
        EXPECT_EQ(MsgCode, 0);
        EXPECT_EQ(DialogCode, 0) << c.opens << ": the menu's answer ends with what it opened";
    }
}

TEST_F(MainGatesTest, TimeOffAndAlertIconsGoThroughTheirMenusAndTheKeypad) {
    struct Case {
        int16_t mgmtAllowed;
        int16_t choice;
        QStringList opened;
        std::vector<int16_t> asked;
    };
    // The first row offers a choice that is never reached: without management functions not even
    // the menu opens. Dismissing the menu ends the click, the management choice leads to the
    // password prompt, and the employee choice goes to the keypad with purpose -165 and no
    // password. keypadOk_ is still 0 here, so nothing follows the keypad.
    const Case cases[] = {
        {0, kTimeOffManagement, {}, {}},
        {-1, kTimeOffNone, {"TimeOffMenu"}, {}},
        {-1, kTimeOffManagement, {"TimeOffMenu"}, {kAskTimeOff}},
        {-1, kTimeOffEmployee, {"TimeOffMenu", "Form7 -165"}, {}},
    };
    for (const Case& c : cases) {
        Reset();
        Config.MgmtAllowed = c.mgmtAllowed;
        timeOffChoice_ = c.choice;
        // A recognisable department, set anew for each case, so that a handler which touched the
        // filter would be noticed.
        DeptFilter = QStringLiteral("Bar");
        IconButtonClick(kIconTimeOff);
        EXPECT_EQ(opened_, c.opened);
        EXPECT_EQ(asked_, c.asked);
        EXPECT_EQ(DialogCode, 0);
        EXPECT_EQ(KeypadPurpose, 0);
        EXPECT_EQ(DeptFilter, QStringLiteral("Bar")) << "icon 8 leaves the department filter";
    }

    // Config.MgmtAllowed is still -1 from the last row above. The message with preset -999 follows
    // only an identified employee, but the department filter is set to "***none***" in both cases.
    for (int16_t ok : {int16_t{0}, int16_t{-1}}) {
        Reset();
        keypadOk_ = ok;
        IconButtonClick(kIconAlert);
        EXPECT_EQ(opened_, ok == -1 ? QStringList({"Form7 -65", "Form26 -999 "})
                                    : QStringList({"Form7 -65"}));
        EXPECT_EQ(DeptFilter, QStringLiteral("***none***"));
        EXPECT_EQ(KeypadPurpose, 0);
    }
}

TEST_F(MainGatesTest, ChromeWithoutPasswordsAndTheEmployeeMailbox) {
    Config.MgmtPasswordRequired = -1;
    // With the requirement on and every prompt refusing, a gated click would open nothing, so the
    // two clicks that follow show that they have no gate.
    grant_ = false;
    RackOrganizerClick();
    EXPECT_EQ(opened_, QStringList{"Form19 750"});

    Reset();
    BirthdaysClick();
    EXPECT_EQ(opened_, QStringList({"CheckMgrMail -111", "BirthdayMenu"}));
    EXPECT_EQ(DialogCode, 0);

    Reset();
    grant_ = true;
    // The panel now reports a changed bulletin, which must bring a birthdays-only mail check after
    // it closes. The grant is needed first because the requirement is still on.
    panelLeaves_ = kBulletinChanged;
    BulletinEditorClick();
    EXPECT_EQ(opened_, QStringList({"Form19 950", "CheckMgrMail -111"}));

    for (int16_t ok : {int16_t{0}, int16_t{-1}}) {
        Reset();
        keypadOk_ = ok;
        EmployeeMailClick();
        // The order matters: keypad, mailbox in mode 5, then both mail checks once the mailbox has
        // closed. An unidentified employee gets no further than the keypad. The password
        // requirement is still on, yet no prompt is expected.
        EXPECT_EQ(opened_, ok == -1 ? QStringList({"Form7 -65", "Form10 5", "CheckMgrMail 0",
                                                   "CheckEmployeeMail"})
                                    : QStringList({"Form7 -65"}));
        EXPECT_EQ(MailMode, 0);
        EXPECT_EQ(KeypadPurpose, 0);
        EXPECT_TRUE(asked_.empty());
    }
}

// A rack over a list of employees: start position p shows entries p to p + 9.
RackFill ListRack(int count, QList<int>* fills) {
    // Each call notes its start position before filling, so the list shows how the search moved
    // and where the rack ended. The list belongs to the caller and must outlive the returned
    // function, which keeps only the pointer.
    return [count, fills](int start) {
        fills->append(start);
        RackShown shown{};
        // Stops at the end of the list and leaves the remaining places empty. With 12 employees
        // and start 3, entries 3 to 11 fill nine places and the tenth stays blank.
        for (int i = 0; i < 10 && start + i < count; ++i) {
            shown[static_cast<std::size_t>(i)] = {QStringLiteral("Last%1, First").arg(start + i),
                                                  QString::number(1000 + start + i)};
        }
        return shown;
    };
}

TEST_F(MainGatesTest, FindYourTimeCardSearchesTheWholeList) {
    QList<int> fills;
    // The name is given in lower case with spaces around it, so the match has to ignore both.
    // Entry 249 carries number 1249 and first comes into view at start 240, which shows 240 to
    // 249, hence card 9 counted from 0.
    const auto last = FindTimeCard(QStringLiteral(" last249, first "), QStringLiteral("1249"), 250,
                                   7, ListRack(250, &fills));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->start, 240);
    EXPECT_EQ(last->card, 9);
    // The step is a whole number: 4500 / 249 is 18, so the thumb stands at 1380 + 240 * 18 = 5700.
    // Multiplying before dividing would give a different place.
    EXPECT_EQ(SliderThumbTop(last->start, 250), 1380 + 240 * (4500 / 249));

    fills.clear();
    const auto first = FindTimeCard(QStringLiteral("Last3, First"), QStringLiteral("1003"), 250, 7,
                                    ListRack(250, &fills));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->start, 0);
    // The search begins at start 0, not at the current position 7, and stops at the first match,
    // so the rack is filled just once and stays at the found place.
    EXPECT_EQ(fills, QList<int>{0});
    EXPECT_EQ(SliderThumbTop(0, 250), 1380);

    // The same name with another number is not the card; the rack goes back where it was.
    fills.clear();
    // Both name and number must match: entry 3 has this name but number 1003. The 251 fills
    // counted below are one for each of the 250 start positions and a last one that puts the rack
    // back at 7.
    EXPECT_FALSE(FindTimeCard(QStringLiteral("Last3, First"), QStringLiteral("1004"), 250, 7,
                              ListRack(250, &fills)));
    EXPECT_EQ(fills.back(), 7);
    EXPECT_EQ(fills.size(), 251);

    // A list of one employee: no division by zero, the thumb at the top.
    EXPECT_EQ(SliderThumbTop(0, 1), 1380);
    EXPECT_EQ(SliderThumbTop(0, 0), 1380);
}

TEST_F(MainGatesTest, FindYourTimeCardOpensTheMissingCardDialogWhenNotFound) {
    QList<int> fills;
    // Replaces the fixture's keypad, because this search needs a name and a number. Neither is in
    // the list of 12, so the whole list is searched in vain.
    Hooks.Windows.NameKeypad = [this](int16_t purpose) {
        opened_ << QStringLiteral("Form7 %1").arg(purpose);
        KeypadAnswer answer;
        answer.name = QStringLiteral("Nobody, Here");
        answer.number = QStringLiteral("1");
        return answer;
    };
    Hooks.Windows.MissingCard = [this] {
        opened_ << QStringLiteral("Form22");
        return true;  // the employee alerted management
    };
    // The position the rack must return to after a failed search, checked below as the last fill.
    SliderPos = 3;
    EXPECT_FALSE(FindYourTimeCard(12, ListRack(12, &fills)));
    // The alert message is shown because the missing card dialog returned true, and it comes after
    // that dialog.
    EXPECT_EQ(opened_, QStringList({"Form7 -70", "Form22", "Form26 2425 Alert Sent"}));
    EXPECT_EQ(fills.back(), 3);
    EXPECT_EQ(DialogCode, 0);

    // Closing the name list ends the click with nothing searched.
    Reset();
    fills.clear();
    // This keypad records nothing, so the empty opened_ below means that neither the missing card
    // dialog nor a message followed.
    Hooks.Windows.NameKeypad = [](int16_t) {
        KeypadAnswer answer;
        answer.closed = true;
        return answer;
    };
    EXPECT_FALSE(FindYourTimeCard(12, ListRack(12, &fills)));
    EXPECT_TRUE(fills.isEmpty());
    EXPECT_EQ(PrintMode, 0);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(MainGatesTest, MinimiseKindIsReadEachTimeAndChosenWithTheRightButton) {
    EXPECT_EQ(MinimizeKind(), kMinimizeTaskBar) << "nothing stored: the task bar";
    struct Case {
        const char* stored;
        int kind;
    };
    // The row order matters: "1" is stored last, and the dismissed menu further down must leave
    // exactly that value in place.
    const Case cases[] = {{"0", kMinimizeTaskBar}, {"2", kMinimizeTray}, {"1", kMinimizeNothing}};
    for (const Case& c : cases) {
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Minimize"),
                    QString::fromLatin1(c.stored));
        EXPECT_EQ(MinimizeKind(), c.kind) << c.stored;
    }

    int16_t answer = kMenuNothingChosen;
    // The answer is captured by reference, so changing the variable later changes what the same
    // menu returns.
    Hooks.Windows.MinimizeMenu = [&answer] {
        if (answer == kMenuNothingChosen) {
            return std::optional<MenuAnswer>();  // dismissed
        }
        MenuAnswer chosen;
        chosen.dialogCode = answer;
        return std::optional<MenuAnswer>(chosen);
    };
    // A dismissed menu gives back the kind already stored and does not write a new one.
    EXPECT_EQ(ChooseMinimizeKind(), kMinimizeNothing);
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Minimize")), QStringLiteral("1"));
    // A real choice is both returned and saved, and the next reading of the kind finds it without
    // a restart.
    answer = kMinimizeTray;
    EXPECT_EQ(ChooseMinimizeKind(), kMinimizeTray);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Minimize")), QStringLiteral("2"));
    EXPECT_EQ(MinimizeKind(), kMinimizeTray);
}

TEST_F(MainGatesTest, MailboxOpensTheEmployeesOwnMailboxAfterThePin) {
    // One employee without a PIN and one with, to tell apart the two ways into the mailbox.
    Emp[4] = EmployeeBuilder().Name("Ada", "", "Lovelace").Pin("").Build();
    Emp[6] = EmployeeBuilder().Name("Grace", "M", "Hopper").Pin("1906").Build();
    QString owner;
    Hooks.Windows.MessageCenter = [this, &owner](int16_t mailMode) {
        opened_ << QStringLiteral("Form10 %1").arg(mailMode);
        // The owner is copied while the mailbox is open, which is when the window needs it.
        owner = MailOwner;
    };
    struct Case {
        int slot;
        int16_t keypadAnswer;
        QStringList opened;
        const char* owner;
    };
    // Slot 4 has no PIN, so the mailbox opens without the keypad even though the keypad would
    // refuse. Slot 6 must pass the keypad, and a failed PIN ends there. Slot 0 opens nothing,
    // although the keypad would accept. The owner is built as last name, " , ", first name and
    // middle initial, with no trailing space when the initial is empty.
    const Case cases[] = {
        {4, 0, {"Form10 5", "CheckMgrMail 0", "CheckEmployeeMail"}, "Lovelace , Ada"},
        {6, -1, {"Form7 0", "Form10 5", "CheckMgrMail 0", "CheckEmployeeMail"}, "Hopper , Grace M"},
        {6, 0, {"Form7 0"}, ""},
        {0, -1, {}, ""},
    };
    for (const Case& c : cases) {
        Reset();
        owner.clear();
        keypadOk_ = c.keypadAnswer;
        MailBoxPress(c.slot, QStringLiteral("Card caption"));
        EXPECT_EQ(opened_, c.opened) << c.slot;
        EXPECT_EQ(owner, QString::fromLatin1(c.owner));
        EXPECT_EQ(MailMode, 0);
        EXPECT_TRUE(MsgSender.isEmpty());
        // Tests the first entry of the list, so it holds only for the rows that reach the keypad.
        // There the employee's PIN, slot and card caption must have been handed over in the
        // globals for the keypad to use.
        if (c.opened.startsWith(QStringLiteral("Form7 0"))) {
            EXPECT_EQ(EmpPin, QStringLiteral("1906"));
            EXPECT_EQ(EmpSlot, 6);
            EXPECT_EQ(NoticeText[0], QStringLiteral("Card caption"));
        }
    }
}

}  // namespace
}  // namespace pw::test

/*
 * Clicks the controls of a real main window and checks what each click leads to: a window hook
 * called, a notice raised, a file written or moved, or nothing at all. The tests meet the program
 * through process-wide state (Hooks, Config, Emp, DialogCode, MsgLines), so each one sets its
 * configuration and hooks first, then clicks, then reads the result. Modal dialogs are answered by
 * a ModalScript, whose handlers run in the order they were queued. The tests on the first fixture
 * mostly replace the target windows with hooks that log a name, while those about one-day cards,
 * e-mail settings and archiving install the real windows and follow the data to disk.
 */
#include "app/window_wiring_ui.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "clock/rack_window_fixture.h"
#include "core/card_create_settings.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/create_cards_window.h"
#include "dialogs/alert_store.h"
#include "dialogs/pin_keypad_window.h"
#include "maintenance/archive.h"
#include "mainwin/main_gates_ui.h"
#include "mainwin/main_window.h"
#include "management/management_dialog_window.h"
#include "messages/email_settings_window.h"
#include "messages/message_center_window.h"
#include "platform/settings_store.h"
#include "program/main_gates.h"
#include "program/menu_switches.h"
#include "security/master_password.h"
#include "security/password_prompt_window.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "workplace/workplace_layout.h"
#include "workplace/workplace_window.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QTest>

namespace pw::test {
namespace {

// The icon bar and the chrome of the real main window, clicked as a user does, with the real
// password prompt answered by the test.
class MainGatesWindowTest : public PunchwellTest {
protected:
    // The configuration is filled in before Form1 is built, so the window starts with management
    // passwords on. The hooks installed afterwards open nothing: they add a name to opened_, and
    // the tests compare that list exactly, so an extra or a missing call both fail.
    void SetUp() override {
        PunchwellTest::SetUp();
        // Static, so the field is made once per test process and then copied into Config for each
        // test.
        static const MasterPasswordField master = MakeMasterPasswordField(QStringLiteral("Boss26"));
        Config.MasterPassword = master;
        // Flags here are -1 for on and 0 for off; a test that wants no prompt sets
        // MgmtPasswordRequired back to 0.
        Config.MgmtPasswordRequired = -1;
        Config.MgmtAllowed = -1;
        window_ = std::make_unique<Form1>();
        window_->show();
        Hooks.OpenEmployeeWindow = [this] {
            opened_ << QStringLiteral("Form3");
            return false;
        };
        Hooks.Windows.SecuritySettings = [this] { opened_ << QStringLiteral("Form20"); };
        Hooks.EndProgram = [this] { opened_ << QStringLiteral("end"); };
        // Notices and program messages go into the same log as the windows, so a refusal shows up
        // in opened_ as its caption, for example "Access Denied", in the order it happened.
        Hooks.Notice = [this](const NoticeRequest& notice) { opened_ << notice.caption.trimmed(); };
        Hooks.ProgramMessage = [this](int16_t preset) {
            // The hook hands the preset back as the answer, so the caller goes on as if the user
            // had accepted the default.
            opened_ << MsgLines[2];
            return preset;
        };
    }
    void TearDown() override {
        // The window goes first, while the fixture it was built on still stands. Left to the
        // destructor it would outlive opened_, because members are destroyed in reverse order of
        // declaration.
        window_.reset();
        PunchwellTest::TearDown();
    }
    Form1& form() { return *window_; }

    // The prompt's answer: type `entry` and Submit, or Cancel when it is empty.
    static std::function<int(QDialog&)> Answer(const QString& entry) {
        // The entry is captured by value because the returned function runs later, when the dialog
        // opens, long after the argument is gone.
        return [entry](QDialog& d) {
            // A cast to a reference throws std::bad_cast when the dialog is of another type, so an
            // unexpected window fails the test here instead of being clicked blindly.
            auto& f = dynamic_cast<Form12&>(d);
            f.show();
            if (entry.isEmpty()) {
                QTest::mouseClick(f.Buttons[0].caption, Qt::LeftButton);
            } else {
                QTest::keyClicks(f.Text1, entry);
                QTest::mouseClick(f.Buttons[1].caption, Qt::LeftButton);
            }
            return f.result();
        };
    }

    std::unique_ptr<Form1> window_;
    // What the hooks saw, oldest first. Tests that repeat a step clear it in between.
    QStringList opened_;
};

// The first click fails twice inside one prompt, by a wrong entry and then by cancelling, yet logs
// a single "Access Denied". The second click, on the caption with the same index, is granted with
// "boss26" although the password was set as "Boss26", so case does not matter.
TEST_F(MainGatesWindowTest, EmployeeInfoIconAndItsCaptionOpenTheDatabaseOnlyAfterAGrant) {
    ModalScript script;
    script
        .Then([](QDialog& d) {
            // A wrong entry is refused and the prompt stays open; then the user cancels.
            auto& f = dynamic_cast<Form12&>(d);
            // Answer only builds the function; the second pair of parentheses runs it at once on
            // this dialog, so both attempts happen in the same prompt.
            Answer(QStringLiteral("nope1"))(d);
            EXPECT_EQ(f.result(), 0);
            return Answer(QString())(d);
        })
        .Then(Answer(QStringLiteral("boss26")));
    QTest::mouseClick(form().Icons().iconbutton[kIconEmployees], Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList({"Access Denied"}));
    QTest::mouseClick(form().Icons().Label58[kIconEmployees], Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList({"Access Denied", "Form3"}));
    EXPECT_EQ(pw::DialogCode, 0);
}

// With MgmtPasswordRequired at 0 the prompt still appears, as the "Form12" entry in the script
// shows. On a workstation the click ends in "Access Denied" instead, and no further prompt answer
// is queued for it.
TEST_F(MainGatesWindowTest, SecurityPictureAsksEvenWithoutManagementPasswords) {
    Config.MgmtPasswordRequired = 0;
    ModalScript script;
    script.Then(Answer(QStringLiteral("Boss26")));
    QTest::mouseClick(form().Chrome().Image10, Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList{"Form20"});
    EXPECT_EQ(script.Shown(), QStringList{"Form12"});

    Config.WorkstationFlag = -1;
    QTest::mouseClick(form().Chrome().Image10, Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList({"Form20", "Access Denied"}));
}

// Cancelling leaves no trace: no notice is logged and DialogCode stays 0, unlike the employee
// icon, which reports a refusal. Only the granted click calls the end hook and leaves
// kLeavingProgram in DialogCode.
TEST_F(MainGatesWindowTest, ClosePictureEndsTheProgramOnlyPastTheClosePassword) {
    Config.ClosePasswordRequired = -1;
    ModalScript script;
    script.Then(Answer(QString())).Then(Answer(QStringLiteral("BOSS26")));
    QTest::mouseClick(form().Chrome().Image27, Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(pw::DialogCode, 0);
    QTest::mouseClick(form().Chrome().Image27, Qt::LeftButton);
    EXPECT_EQ(opened_, QStringList{"end"});
    EXPECT_EQ(pw::DialogCode, kLeavingProgram);
}

// The positions are taken before any click and compared after a click followed by a double click,
// so a shift made on a press and not undone, or undone twice, would show. Passwords are off to
// keep the prompt out of the way.
TEST_F(MainGatesWindowTest, DoubleClickedIconEndsWhereItStartedAndSecurityOnDoesNothing) {
    Config.MgmtPasswordRequired = 0;
    ClickLabel* icon = form().Icons().iconbutton[kIconEmployees];
    ClickLabel* caption = form().Icons().Label58[kIconEmployees];
    const QPoint iconHome = icon->pos();
    const QPoint captionHome = caption->pos();
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseDClick(icon, Qt::LeftButton);
    EXPECT_EQ(icon->pos(), iconHome);
    EXPECT_EQ(caption->pos(), captionHome);

    // The clicks above may have logged the employee window, so the list is emptied before the
    // caption at index 5 is tried.
    opened_.clear();
    QTest::mouseClick(form().Icons().Label58[5], Qt::LeftButton);
    EXPECT_TRUE(opened_.isEmpty());
}

// The list entries hold neither the name nor the number looked for, so the match has to come from
// the rack labels, which show ten employees at a time. The search must therefore page through the
// rack until it reaches the last one.
TEST_F(MainGatesWindowTest, FindYourTimeCardMarksTheCardFoundAmong250) {
    for (int i = 0; i < 250; ++i) {
        form().Rack().List1->addItem(QStringLiteral("employee %1").arg(i));
    }
    // The rack shows list entries from the start position on.
    Hooks.Windows.EmpSlider = [this](int16_t start) {
        RackView& rack = form().Rack();
        for (int i = 0; i < 10; ++i) {
            const int n = start + i;
            // Places past the last employee are hidden: with start 245, places 0 to 4 show 245 to
            // 249 and places 5 to 9 are empty.
            rack.Cards[static_cast<std::size_t>(i)]->setVisible(n < 250);
            rack.CardsLbl[static_cast<std::size_t>(i)]->setText(
                QStringLiteral("Last%1, Ann").arg(n));
            rack.Label8[static_cast<std::size_t>(i)]->setText(QString::number(5000 + n));
        }
    };
    Hooks.Windows.NameKeypad = [](int16_t) {
        KeypadAnswer answer;
        // Upper case on purpose: the rack shows "Last249, Ann", so the comparison must ignore
        // case.
        answer.name = QStringLiteral("LAST249, ANN");
        answer.number = QStringLiteral("5249");
        return answer;
    };
    QTest::mouseClick(form().Rack().Image4, Qt::LeftButton);
    RackView& rack = form().Rack();
    // Employee 249 in place 9 means the rack was last filled from 249 - 9 = 240.
    EXPECT_EQ(rack.CardsLbl[9]->text(), QStringLiteral("Last249, Ann"));
    EXPECT_EQ(rack.CardsLbl[9]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    // The slider follows the start position. 4500 / 249 is an integer division giving 18, so y is
    // 1380 + 240 * 18 = 5700 twips; a floating-point step would land elsewhere.
    EXPECT_EQ(rack.Slider->y(), Twips(1380 + 240 * (4500 / 249)));
}

// An employee whose card is in no rack makes a one-day card from the missing-card dialog: one
// notice says it was made, and the rack shows the card at once, marked as the search marks a
// card it finds.
class OneDayCardTest : public RackWindowTest {
protected:
    // Every file below the card root with its bytes, by its path below the data folder.
    QMap<QString, QByteArray> CardFiles() const {
        // A map keeps the files sorted by path whatever order the iterator yields, so two
        // snapshots can be compared key by key.
        QMap<QString, QByteArray> files;
        QDirIterator it(Data(QLatin1String(kCardRoot)), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
            // in a function that returns one.
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            // Cutting off DataPath leaves keys that begin with the card root, which is what the
            // prefix check on a new card relies on.
            files.insert(path.mid(DataPath.size()), f.readAll());
        }
        return files;
    }
};

// The card is deleted after the window has started and the rack is filled again, so the employee
// is known but has no place in the rack. The search then leads to the missing-card dialog, and
// making the card there must refill the rack without outside help.
TEST_F(OneDayCardTest, TheOneDayCardIsToldOnceAndShowsInTheRackAtOnce) {
    StartWindow();
    ASSERT_TRUE(QFile::remove(path_));
    Hooks.Windows.EmpSlider(0);
    RackView& rack = window_->Rack();
    ASSERT_FALSE(rack.Cards[0]->isVisible()) << "no card, no place in the rack";
    // All settings start at zero and only the one-day card is switched on; the record is stored in
    // NCards.TXT before the creation windows are installed.
    CardCreateSettings settings{};
    settings.OneDayCard = CardCreateSettings::kOn;
    WriteBytes(Data(QStringLiteral("NCards.TXT")), EncodeRecord(settings));
    InstallManagementWindows();
    InstallCardCreation();
    Hooks.Windows.NameKeypad = [](int16_t) {
        KeypadAnswer answer;
        answer.identified = true;
        // The keypad's answer is given twice, in the returned struct and in the NoticeText entries
        // 9 and 10, and the name carries leading blanks that the rack check trims away.
        answer.name = NoticeText[9] = QStringLiteral("  Lovelace , Ada B");
        answer.number = NoticeText[10] = QStringLiteral("1001");
        return answer;
    };
    QStringList notices;
    Hooks.ProgramMessage = [&notices](int16_t preset) {
        // Replaces the fixture's hook so that caption and text are both kept; a failed count then
        // prints the wording of every notice.
        notices << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& report = dynamic_cast<Form22&>(d);
        report.show();
        EXPECT_EQ(report.CaptionLbl->text(), QStringLiteral("Time Card Missing"));
        // Picture 6 of the dialog is the one that makes the one-day card.
        QTest::mouseClick(report.IconLabel[6], Qt::LeftButton);
        return report.result();
    });
    Click(rack.Image4);
    EXPECT_TRUE(script.Done());
    // Notices can come through the program message hook or as message boxes seen by the script.
    // Both are gathered into one list, so saying the same thing by both routes would count as two.
    notices << script.Shown().mid(1);  // the message boxes after the dialog itself
    EXPECT_EQ(notices.size(), 1) << notices.join(QStringLiteral(" | ")).toStdString();
    // At once: no tick of the heartbeat in between.
    ASSERT_TRUE(rack.Cards[0]->isVisible());
    EXPECT_EQ(rack.CardsLbl[0]->text().trimmed(), QStringLiteral("Lovelace , Ada B"));
    EXPECT_EQ(rack.CardsLbl[0]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(DialogCode, 0);
}

// An employee whose middle initial was never filled in (its byte is still NUL) shows without
// it on the rack card and in the keypad's list, and the missing-card search finds her by that
// name: the alert is sent under it and the one-day card is made. No other card is touched.
TEST_F(OneDayCardTest, AMiddleInitialNeverFilledInIsFoundByTheMissingCardSearch) {
    // The record is changed before the window loads it, so the list and the rack are built from a
    // name without an initial. The PIN is set here because the alert asks for it later.
    StartWindow([](EmployeeRecord& ada) {
        ada.MiddleInitial.Clear();
        ada.Pin = "4321";
    });
    // Makes sure the byte really is NUL; with a blank in its place the test would pass without
    // trying the case it is about.
    ASSERT_EQ(Emp[4].MiddleInitial.bytes[0], '\0');
    // A second employee with a card of her own, there to show that the search and the card
    // creation leave other people's files alone.
    const EmployeeRecord grace =
        EmployeeBuilder().Name("Grace", "M", "Hopper").Number("1002").Pin("9999").Build();
    Emp[5] = grace;
    // The employee goes into memory and into the store under the same slot, so code reading either
    // one finds her.
    ASSERT_TRUE(WriteEmployeeSlot(5, grace));
    CardBuilder graceCard(grace, QDate(2026, 12, 14));
    QDir().mkpath(CardFolderPath(grace).value());
    ASSERT_TRUE(
        WriteCard(CardFolderPath(grace).value() + "/" + graceCard.FileName(), graceCard.Build()));
    // Each list entry pairs the display text with the employee's slot; the keypad later carries
    // that slot as item data, which is how Ada is found as 4.
    Hooks.EmployeeLists.mainEmployeeList({{MainListText(Emp[4]), 4}, {MainListText(Emp[5]), 5}});
    Hooks.Windows.EmpSlider(0);
    RackView& rack = window_->Rack();
    ASSERT_TRUE(rack.Cards[0]->isVisible());
    EXPECT_EQ(rack.CardsLbl[0]->text().trimmed(), QStringLiteral("Lovelace , Ada"));

    // Her card is gone from the rack: the search is what finds her now.
    ASSERT_TRUE(QFile::remove(path_));
    Hooks.Windows.EmpSlider(0);
    // Taken after Ada's card was removed, so it holds the cards that must survive. The check that
    // it is not empty keeps the comparison at the end from passing with nothing to compare.
    const QMap<QString, QByteArray> before = CardFiles();
    ASSERT_FALSE(before.isEmpty());
    CardCreateSettings settings{};
    settings.OneDayCard = CardCreateSettings::kOn;
    WriteBytes(Data(QStringLiteral("NCards.TXT")), EncodeRecord(settings));
    InstallManagementWindows();
    InstallCardCreation();
    InstallNameKeypad();
    QStringList notices;
    Hooks.ProgramMessage = [&notices](int16_t preset) {
        notices << MsgLines[2];
        return preset;
    };
    // The keypad's name list, Ada chosen from it as the employee taps her name.
    const auto chooseAda = [](QDialog& d) {
        auto& keypad = dynamic_cast<Form7&>(d);
        keypad.show();
        QListWidgetItem* ada = nullptr;
        for (int row = 0; row < keypad.List1->count(); ++row) {
            // The row is picked by slot and not by text, so its text can then be checked on its
            // own.
            if (keypad.List1->item(row)->data(Qt::UserRole).toInt() == 4) {
                ada = keypad.List1->item(row);
            }
        }
        EXPECT_NE(ada, nullptr);
        // The lambda returns an int and so cannot use ASSERT; it leaves here to avoid using a null
        // item.
        if (ada == nullptr) {
            return 0;
        }
        EXPECT_EQ(ada->text(), QStringLiteral("Lovelace , Ada "));
        keypad.List1->setCurrentItem(ada);
        QTest::mouseClick(keypad.IconLabel[2], Qt::LeftButton);
        return keypad.result();
    };

    // The alert takes three dialogs in this order: the keypad to choose the name, the missing-card
    // dialog to pick a reason and send, and the keypad again for the PIN 4321.
    ModalScript alert;
    alert.Then(chooseAda)
        .Then([](QDialog& d) {
            auto& report = dynamic_cast<Form22&>(d);
            report.show();
            // The first reason is chosen by calling the handler directly; picture 0 then sends the
            // alert.
            report.WhatIDid_Click(0);
            QTest::mouseClick(report.IconLabel[0], Qt::LeftButton);
            return report.result();
        })
        .Then([](QDialog& d) {
            auto& keypad = dynamic_cast<Form7&>(d);
            keypad.show();
            QTest::keyClicks(keypad.Text1, QStringLiteral("4321"));
            QTest::keyClick(keypad.Text1, Qt::Key_Return);
            return keypad.result();
        });
    Click(rack.Image4);
    EXPECT_TRUE(alert.Done());
    EXPECT_EQ(notices, QStringList{QStringLiteral("Alert Sent")});
    AlertTable table{};
    ASSERT_TRUE(ReadAlertTable(table));
    EXPECT_EQ(CountAlerts(table), 1);
    // The first alert sits at index 1 of the table. Its sender must be the name without the
    // initial, with no stray NUL in it.
    EXPECT_EQ(table[1].Sender.Trimmed(), QStringLiteral("Lovelace , Ada"));

    // The hook still writes to this list by reference, so it is emptied before the second round.
    // That round needs only two dialogs, as making the one-day card asks for no PIN.
    notices.clear();
    ModalScript oneDay;
    oneDay.Then(chooseAda).Then([](QDialog& d) {
        auto& report = dynamic_cast<Form22&>(d);
        report.show();
        QTest::mouseClick(report.IconLabel[6], Qt::LeftButton);
        return report.result();
    });
    Click(rack.Image4);
    EXPECT_TRUE(oneDay.Done());
    notices << oneDay.Shown().mid(2);  // the message boxes after the keypad and the dialog
    EXPECT_EQ(notices.size(), 1) << notices.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(rack.Cards[0]->isVisible());
    EXPECT_EQ(rack.CardsLbl[0]->text().trimmed(), QStringLiteral("Lovelace , Ada"));

    // The new card is Ada's own, and every card that was there is as it was.
    QMap<QString, QByteArray> after = CardFiles();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // take returns the bytes and removes the entry, so what remains in after is only what was
        // not there before. A deleted card yields an empty array and fails the comparison with its
        // old bytes.
        EXPECT_EQ(after.take(it.key()), it.value()) << it.key().toStdString();
    }
    ASSERT_EQ(after.size(), 1);
    // The one file left must lie in Ada's own folder below the card root, not in a folder built
    // from a differently read name.
    EXPECT_TRUE(after.firstKey().startsWith(QLatin1String(kCardRoot) + QLatin1Char('/') + folder_ +
                                            QLatin1Char('/')))
        << after.firstKey().toStdString();
}

// The tag "8" ties rack place 3 to Emp[8]. The label reads "Turing, Alan" while the expected owner
// is "Turing , Alan M", so the name must come from the employee record and not from the label. The
// PIN is empty, and no prompt answer is queued.
TEST_F(MainGatesWindowTest, MailboxPictureOpensTheMailboxOfItsRackCard) {
    Emp[8] = EmployeeBuilder().Name("Alan", "M", "Turing").Pin("").Build();
    RackView& rack = form().Rack();
    rack.Cards[3]->setProperty(kTagProperty, QStringLiteral("8"));
    rack.CardsLbl[3]->setText(QStringLiteral("Turing, Alan"));
    rack.MailBox[3]->setEnabled(true);
    QString owner;
    Hooks.Windows.MessageCenter = [&owner](int16_t mailMode) {
        EXPECT_EQ(mailMode, kMailEmployee);
        // The owner is read while the hook runs, since the global is what the message center has
        // to go by at that moment.
        owner = MailOwner;
    };
    const QPoint home = rack.MailBox[3]->pos();
    QTest::mouseClick(rack.MailBox[3], Qt::LeftButton);
    EXPECT_EQ(owner, QStringLiteral("Turing , Alan M"));
    EXPECT_EQ(rack.MailBox[3]->pos(), home);
}

// The bars at the top of the panels pop the birthday menu as the birthday picture does, and
// only while that picture is there to be used: a computer without the management functions hides
// the picture, and a click on a bar (where an open card's Print button sits) then opens nothing.
TEST_F(MainGatesWindowTest, TheTopBarsPopTheBirthdayMenuOnlyWhileItsPictureIsShown) {
    QStringList popped;
    InstallHook<std::function<std::optional<QString>(const QString&, std::optional<QPoint>)>> pop(
        Hooks.Menus.Pop, [&popped](const QString& menu, std::optional<QPoint>) {
            popped << menu;
            // An empty answer stands for a menu closed without a choice, so popping it has no
            // further effect.
            return std::optional<QString>();
        });
    CaptionStripView& c = form().Chrome();
    for (const bool pictureShown : {true, false}) {
        SCOPED_TRACE(pictureShown ? "management functions" : "none");
        c.Image7[0]->setVisible(pictureShown);
        // The icon bar's own bar and the rack's; the others come with the areas built later.
        for (int bar : {2, 3}) {
            SCOPED_TRACE(bar);
            ASSERT_NE(c.Image7[bar], nullptr);
            // The bar stays visible in both rounds, so the click does reach it and an empty list
            // means the click was ignored, not lost.
            ASSERT_TRUE(c.Image7[bar]->isVisible());
            popped.clear();
            QTest::mouseClick(c.Image7[bar], Qt::LeftButton);
            EXPECT_EQ(popped, pictureShown ? QStringList{"menu_birthday"} : QStringList{});
        }
    }
}

// The left button acts on the stored kind, the right button asks for one first. With "1" stored, a
// left click does nothing and a dismissed menu keeps "1"; choosing the task bar stores "0" and
// sets kMinimizing straight away.
TEST_F(MainGatesWindowTest, MinimiseButtonFollowsTheStoredKind) {
    SaveSetting(QStringLiteral("Setup"), QStringLiteral("Minimize"), QStringLiteral("1"));
    QTest::mouseClick(form().Chrome().MinBut, Qt::LeftButton);
    EXPECT_EQ(pw::DialogCode, 0) << "an unknown kind does nothing";

    Hooks.Windows.MinimizeMenu = [] { return std::optional<MenuAnswer>(); };  // dismissed
    QTest::mouseClick(form().Chrome().MinBut, Qt::RightButton);
    EXPECT_EQ(pw::DialogCode, 0);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Minimize")), QStringLiteral("1"));

    Hooks.Windows.MinimizeMenu = [] {
        MenuAnswer chosen;
        chosen.dialogCode = kMinimizeTaskBar;
        return std::optional<MenuAnswer>(chosen);
    };
    QTest::mouseClick(form().Chrome().MinBut, Qt::RightButton);
    EXPECT_EQ(pw::DialogCode, kMinimizing);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Minimize")), QStringLiteral("0"));
}

// Every gated picture of the real window: cancelled, nothing opens; granted, its window opens.
TEST_F(MainGatesWindowTest, EveryGatedPictureOpensItsWindowOnlyPastThePrompt) {
    Hooks.Windows.Schedule = [this] { opened_ << QStringLiteral("Schedule"); };
    Hooks.Windows.SettingsMenu = [this](const SettingsMenuChecks&) {
        opened_ << QStringLiteral("SettingsMenu");
        return std::optional<MenuAnswer>();
    };
    Hooks.Windows.CardCreation = [this] {
        opened_ << QStringLiteral("Form4");
        return false;
    };
    Hooks.Windows.ManagerPanel = [this] { opened_ << QStringLiteral("ManagerPanel"); };
    Hooks.Windows.MessageCenter = [this](int16_t) { opened_ << QStringLiteral("Form10"); };
    Hooks.Windows.WorkplacePanel = [this](int16_t mode) {
        // The mode is part of the logged name, because several controls open the same panel and
        // differ only in it, as 4010 and 950 do.
        opened_ << QStringLiteral("Form19 %1").arg(mode);
        return false;
    };
    Hooks.Windows.ProjectsAndAlerts = [this] { opened_ << QStringLiteral("Form23"); };
    IconBarView& bar = form().Icons();
    CaptionStripView& chrome = form().Chrome();
    struct Case {
        QWidget* control;
        const char* opens;
    };
    // Icons, captions and pictures are mixed on purpose: several controls lead to one window, and
    // each has to ask for the password by itself.
    const Case cases[] = {
        {bar.iconbutton[kIconSettings], "SettingsMenu"},
        {bar.Label58[kIconCreateCards], "Form4"},
        {bar.iconbutton[kIconManageCards], "ManagerPanel"},
        {bar.Image13[2], "Form10"},
        {bar.Image29, "Form19 4010"},
        {bar.Image3[2], "Form19 950"},
        {chrome.MsgLabel[0], "Form23"},
        {chrome.Image22[0], "Form23"},
        {chrome.MsgLabel[1], "Form23"},
        {chrome.Command1, "Form19 950"},
    };
    for (const Case& c : cases) {
        opened_.clear();
        // A fresh script for each control, with one cancel and one grant. As the two prompts are
        // counted per control, a grant given for one control must not carry over to the next.
        ModalScript script;
        script.Then(Answer(QString())).Then(Answer(QStringLiteral("boss26")));
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_TRUE(opened_.isEmpty()) << c.opens;
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_EQ(opened_, QStringList{QString::fromLatin1(c.opens)});
        EXPECT_EQ(script.Shown(), QStringList({"Form12", "Form12"}));
    }
}

// The schedule and time-off icons open nothing in this system: they are not shown.
TEST_F(MainGatesWindowTest, ScheduleAndTimeOffIconsAreNotShown) {
    IconBarView& bar = form().Icons();
    for (QWidget* w : {static_cast<QWidget*>(bar.iconbutton[kIconSchedule]),
                       static_cast<QWidget*>(bar.Label58[kIconSchedule]),
                       static_cast<QWidget*>(bar.iconbutton[kIconTimeOff])}) {
        // isVisibleTo asks whether the widget would show if the form did, so the result does not
        // depend on the state of the form itself.
        EXPECT_FALSE(w->isVisibleTo(&form())) << w->objectName().toStdString();
    }
    // Two icons that must stay visible, so that hiding the whole bar would not pass.
    EXPECT_TRUE(bar.iconbutton[kIconSettings]->isVisibleTo(&form()));
    EXPECT_TRUE(bar.iconbutton[kIconAlert]->isVisibleTo(&form()));
}

// The rack's quick view picture switches the quick view as the settings menu's items do: on
// only past the password prompt, off at once, the menu's items following.
TEST_F(MainGatesWindowTest, QuickViewPictureSwitchesTheQuickViewBehindItsPassword) {
    PersonalPath = Data(QStringLiteral("8LWP/HOST"));
    ASSERT_TRUE(QDir().mkpath(PersonalPath));
    // The name is joined without a separator: PersonalPath ends in HOST, so the marker is
    // HOSTInf.txt beside the HOST folder, not a file inside it.
    const QString marker = PersonalPath + QStringLiteral("Inf.txt");
    ClickLabel* picture = form().Rack().Image5[0];
    ASSERT_TRUE(picture->isVisibleTo(&form()));
    ModalScript script;
    script.Then(Answer(QString())).Then(Answer(QStringLiteral("boss26")));
    QTest::mouseClick(picture, Qt::LeftButton);
    // The cancelled prompt must change neither the flag nor the marker file; the two are checked
    // together at every step because they have to agree.
    EXPECT_EQ(QuickView, 0);
    EXPECT_FALSE(QFile::exists(marker));
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(QuickView, -1);
    EXPECT_TRUE(QFile::exists(marker));
    // Items 0 and 2 of the menu are the two directions of the switch: while the quick view is on,
    // item 0 is disabled and item 2 enabled, and item 0 comes back when it is off.
    EXPECT_FALSE(MenuItem(QStringLiteral("mitem_quickview"), 0).Enabled);
    EXPECT_TRUE(MenuItem(QStringLiteral("mitem_quickview"), 2).Enabled);
    EXPECT_EQ(script.Shown(), QStringList({"Form12", "Form12"}));

    QTest::mouseClick(picture, Qt::LeftButton);  // off: no prompt
    EXPECT_EQ(QuickView, 0);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(MenuItem(QStringLiteral("mitem_quickview"), 0).Enabled);
    EXPECT_EQ(script.Shown().size(), 2);
}

// Searches depth first by object name: an item is compared before its submenu is entered, the
// first match wins, and null means the name is nowhere in the menu.
QAction* ItemOf(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name) {
            return action;
        }
        if (QMenu* inner = action->menu()) {
            if (QAction* found = ItemOf(*inner, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The message center and the e-mail settings, installed at start before any main window is
// built, open over the main window the wiring was given; the center's reset picture puts it back
// over that window.
TEST_F(MainGatesWindowTest, StartWindowsOpenOverTheWiredMainWindow) {
    WireStartWindows();
    // The window is moved away from the origin so that a center put back to (0, 0) could not be
    // mistaken for one put back over it.
    form().move(40, 30);
    QWidget* centerOver = nullptr;
    QPoint centerReset;
    QWidget* settingsOver = nullptr;
    ModalScript script;
    script.Then([&](QDialog& d) {
        auto& center = dynamic_cast<Form10&>(d);
        centerOver = center.parentWidget();
        center.show();
        // With the form moved to (40, 30) this puts the center at about (340, 230), so the reset
        // has a real distance to undo.
        center.move(form().pos() + QPoint(300, 200));
        QTest::mouseClick(center.ResetWindow, Qt::LeftButton);
        centerReset = center.pos();
        return 0;
    });
    script.Then([&](QDialog& d) {
        settingsOver = d.parentWidget();
        return 0;
    });
    Hooks.Windows.MessageCenter(kMailManagement);
    Hooks.Windows.EmailSettings();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(centerOver, &form());
    EXPECT_EQ(centerReset, form().pos());
    EXPECT_EQ(settingsOver, &form());

    // Once the main window is gone they open on their own.
    window_.reset();
    script.Then([&](QDialog& d) {
        centerOver = d.parentWidget();
        return 0;
    });
    script.Then([&](QDialog& d) {
        settingsOver = d.parentWidget();
        return 0;
    });
    Hooks.Windows.MessageCenter(kMailManagement);
    Hooks.Windows.EmailSettings();
    EXPECT_TRUE(script.Done());
    // Both pointers held the main window after the first round, so null here shows that the wiring
    // let go of it instead of passing on a dangling parent.
    EXPECT_EQ(centerOver, nullptr);
    EXPECT_EQ(settingsOver, nullptr);
}

// Settings, "Set Email Notifications", the port picture and "2082": the port box takes the
// preset and Apply stores it.
TEST_F(MainGatesWindowTest, PortPresetFromTheEmailSettingsIsStored) {
    Config.MgmtPasswordRequired = 0;
    InstallEmailSettingsWindow();
    QStringList menus;
    Hooks.PopupMenu = [&menus](QMenu& menu) -> QAction* {
        menus << menu.objectName();
        // One hook serves both menus. The settings menu contains the e-mail item, so that is
        // chosen; the port menu does not, so the search returns null and the port item with index
        // 2 is taken.
        QAction* email = ItemOf(menu, QStringLiteral("mitem_email"));
        return email != nullptr ? email
                                : ItemOf(menu, MenuItemName(QStringLiteral("mitem_port"), 2));
    };
    QString shownPort;
    ModalScript script;
    script.Then([&shownPort](QDialog& d) {
        auto& settings = dynamic_cast<EmailSettingsWindow&>(d);
        settings.show();
        // Another port is typed in first, so that 2082 in the box can only come from the preset.
        settings.Text3[3]->setText(QStringLiteral("587"));
        QTest::mouseClick(settings.Image3, Qt::LeftButton);
        // Read before Apply, to tell the preset reaching the box apart from its being stored in
        // SmtpSetup.
        shownPort = settings.Text3[3]->text();
        QTest::mouseClick(settings.Buttons[4].caption, Qt::LeftButton);
        return settings.result();
    });
    QTest::mouseClick(form().Icons().iconbutton[kIconSettings], Qt::LeftButton);
    EXPECT_EQ(menus, QStringList({"menu_setup", "menu_ports"}));
    EXPECT_EQ(shownPort, QStringLiteral("2082"));
    EXPECT_EQ(SmtpSetup.MailPort, 2082);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Hooks.Menus.SmtpPortChosen == nullptr) << "the window's hook goes with it";
}

// A manager archives the cards older than the archive date from the settings menu's Tune Up,
// and brings them back from the same place.
TEST_F(MainGatesWindowTest, OldCardsAreArchivedAndBroughtBackFromTheSettingsMenu) {
    // Passwords are off, so the scripts need to answer only the archive panel.
    Config.MgmtPasswordRequired = 0;
    InstallWorkplacePanel();
    InstallCardArchive();
    const EmployeeRecord ada =
        EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    ASSERT_TRUE(QDir().mkpath(CardFolderPath(ada).value()));
    QStringList cards;
    // Three cards on either side of the archive date. The second starts on October 12 and runs
    // past October 15, but still goes, because the first day decides; the third starts on December
    // 7 and stays.
    for (const QDate& first : {QDate(2026, 9, 7), QDate(2026, 10, 12), QDate(2026, 12, 7)}) {
        const CardBuilder card(ada, first);
        cards << CardFolderPath(ada).value() + QLatin1Char('/') + card.FileName();
        ASSERT_TRUE(WriteCard(cards.back(), card.Build()));
    }
    const QString archived = Data(QStringLiteral("Card Archive/")) + CardFolderName(ada) +
                             QLatin1Char('/') + QFileInfo(cards[0]).fileName();
    QStringList asked;
    Hooks.SystemMessage = [&asked](const QString&, const QString& title, MessageButtons,
                                   MessageIcon) {
        asked << title;
        // Every question is answered with yes and its title noted, so the list shows how often and
        // in what order the user is asked.
        return kAnswerYes;
    };
    QString item;
    // The hook looks at item through a reference, so giving item another name is enough to choose
    // another entry the next time the menu opens.
    Hooks.PopupMenu = [&item](QMenu& menu) { return ItemOf(menu, item); };

    // Archive: the cards that start before October 15 (60 days before today) go.
    item = MenuItemName(QStringLiteral("mitem_archives"), 0);
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& panel = dynamic_cast<Form19&>(d);
        panel.show();
        EXPECT_EQ(panel.CaptionLbl->text(), QStringLiteral("Archive Time Cards"));
        // Finding the cards also asks for the count and for the move, both answered by the message
        // hook, so the panel can be closed right after.
        QTest::mouseClick(panel.But5[kArchiveFind], Qt::LeftButton);
        QTest::mouseClick(panel.But5[kArchiveClose], Qt::LeftButton);
        return panel.result();
    });
    QTest::mouseClick(form().Icons().iconbutton[kIconSettings], Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(asked, QStringList({" 2 Cards to Archive", "Move Cards to Archive Folder"}));
    EXPECT_FALSE(QFile::exists(cards[0]) || QFile::exists(cards[1]));
    // The archive keeps the employee's folder name and the card's file name, which is what lets
    // the card return to its old place.
    EXPECT_TRUE(QFile::exists(archived));
    EXPECT_TRUE(QFile::exists(cards[2]));
    EXPECT_EQ(pw::DialogCode, 0);

    // Retrieve: the review shows the archive's range, Transfer brings every card of it back.
    asked.clear();
    item = MenuItemName(QStringLiteral("mitem_archives"), 1);
    QString shownRange;
    script.Then([&shownRange](QDialog& d) {
        auto& panel = dynamic_cast<Form19&>(d);
        panel.show();
        // The archive is shown before the transfer, because that fills the two range labels read
        // in the next step.
        QTest::mouseClick(panel.But7[kReviewArchive], Qt::LeftButton);
        shownRange = panel.Label19[0]->text() + QStringLiteral(" to ") + panel.Label19[1]->text();
        QTest::mouseClick(panel.But7[kTransferRange], Qt::LeftButton);
        QTest::mouseClick(panel.But7[kRetrieveCancel], Qt::LeftButton);
        return panel.result();
    });
    QTest::mouseClick(form().Icons().iconbutton[kIconSettings], Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    // The range runs from the first day of the earliest card to the last day of the latest: a card
    // that starts on October 12 covers seven days and ends on October 18.
    EXPECT_EQ(shownRange, QStringLiteral("September 07, 2026 to October 18, 2026"));
    EXPECT_EQ(asked, QStringList{" 2 Cards to Transfer"});
    EXPECT_TRUE(QFile::exists(cards[0]) && QFile::exists(cards[1]) && QFile::exists(cards[2]));
    // The archived copy must be gone as well: cards are moved back, not copied.
    EXPECT_FALSE(QFile::exists(archived));
}

}  // namespace
}  // namespace pw::test

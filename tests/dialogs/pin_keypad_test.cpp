#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/dialog_test_util.h"
#include "dialogs/pin_keypad_window.h"
#include "platform/sounds.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "write/write_engine.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include "core/clock.h"
#include "core/main_face.h"
#include "dialogs/entry_wait.h"
#include "dialogs/keypad_logic.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/drop_text.h"
#include "support/fixture.h"
#include "support/input_method.h"
#include "support/modal_script.h"
#include "support/pin_change_keypad.h"

namespace pw::test {
namespace {

class PinKeypadTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Put(3, EmployeeBuilder().Name("Ada", "B", "Lovelace").Pin("4321").Build());
        Put(5, EmployeeBuilder().Name("Charles", "", "babbage").Pin("").Build());
        EmployeeRecord gone = EmployeeBuilder().Name("Old", "", "Aaron").Build();
        gone.Active = 0;
        Put(7, gone);
        EmployeeRecord hidden = EmployeeBuilder().Name("Hid", "", "Den").Build();
        hidden.ListFlag = "N";
        Put(8, hidden);
        EmployeeRecord strict = EmployeeBuilder().Name("Grace", "", "Hopper").Pin("1906").Build();
        strict.Ssn = "123-45-6789";
        strict.AccrualLong10 = kSecondAuthorization;
        Put(9, strict);
        IdCaption = "Soc. Sec #";
    }

    void Put(int slot, const EmployeeRecord& e) {
        Emp[static_cast<std::size_t>(slot)] = e;
        ASSERT_TRUE(WriteEmployeeSlot(slot, e).ok);
    }

    // Identification mode for the employee in `slot`.
    void Identify(int slot) {
        KeypadPurpose = 0;
        EmpPin = Emp[static_cast<std::size_t>(slot)].Pin.Trimmed();
        KeypadSlot = EmpSlot = static_cast<int16_t>(slot);
        KeypadEmpId = Emp[static_cast<std::size_t>(slot)].Ssn.Trimmed();
        NoticeText[0] = QStringLiteral("   Lovelace , Ada B");
    }

    static void Keys(Form7& f, const QString& digits) {
        for (QChar c : digits) {
            const int key = c == QLatin1Char('.') || c == QLatin1Char('-') ? 11 : c.digitValue();
            ClickControl(f, ControlName("Label4", key));
        }
    }

    QString StoredPin(int slot) {
        auto e = ReadEmployeeSlot(slot);
        return e ? e->Pin.Trimmed() : QStringLiteral("<unreadable>");
    }
};

TEST_F(PinKeypadTest, RightPinIdentifiesAndCloses) {
    Identify(3);
    Form7 f(int16_t{0});
    EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("Lovelace , Ada B"));
    EXPECT_TRUE(Child<QLabel>(f, "IconLabel_2")->isHidden());
    Keys(f, "4321");
    EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), QStringLiteral("****"));
    ClickControl(f, "EnterButLbl");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(KeypadOk, -1);
}

TEST_F(PinKeypadTest, WrongPinShowsTheNoticeEmptiesTheEntryAndStaysOpen) {
    Identify(3);
    pw::DialogCode = 0;
    ModalScript script;
    int16_t codeDuringNotice = 0;
    script.Then([&](QDialog&) {
        codeDuringNotice = pw::DialogCode;
        return 0;
    });
    Form7 f(int16_t{0});
    f.show();
    QTest::keyClicks(Child<QLineEdit>(f, "Text1"), "9999");
    QTest::keyClick(Child<QLineEdit>(f, "Text1"), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(KeypadOk, 0);
    EXPECT_TRUE(Child<QLineEdit>(f, "Text1")->text().isEmpty());
    EXPECT_EQ(script.Shown(),
              QStringList("Access Denied: You have entered an invalid PIN number."));
    EXPECT_EQ(codeDuringNotice, kKeypadNotice);
    EXPECT_EQ(pw::DialogCode, 0);
}

TEST_F(PinKeypadTest, FiveWrongPinsInARowMakeTheNextTryWaitAndShowTheWait) {
    Identify(3);
    ModalScript script;
    for (int i = 0; i < 7; ++i) {
        script.Then([](QDialog&) { return 0; });  // the invalid PIN notices
    }
    Form7 f(int16_t{0});
    f.show();
    auto* text = Child<QLineEdit>(f, "Text1");
    auto* warning = Child<QLabel>(f, "Label1");
    auto enter = [&](const char* pin) {
        QTest::keyClicks(text, pin);
        QTest::keyClick(text, Qt::Key_Return);
    };
    for (int n = 1; n <= 5; ++n) {
        enter("9999");
        ASSERT_TRUE(warning->isHidden()) << "wrong PIN " << n << " costs no wait";
    }
    enter("9999");  // the sixth in a row
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(warning->text().contains(QStringLiteral("30 seconds")))
        << warning->text().toStdString();

    // Even the right PIN waits, and no notice is shown for a try that is not taken.
    AdvanceClock(29);
    enter("4321");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(KeypadOk, 0);
    EXPECT_TRUE(warning->text().contains(QStringLiteral("1 seconds")))
        << warning->text().toStdString();
    EXPECT_EQ(script.Shown().size(), 6);

    // The next wrong PIN after the wait waits twice as long.
    AdvanceClock(1);
    enter("9999");
    EXPECT_TRUE(warning->text().contains(QStringLiteral("60 seconds")))
        << warning->text().toStdString();
    AdvanceClock(60);
    f.Timer1_Timer();
    EXPECT_TRUE(warning->isHidden()) << "the wait is over";
    enter("4321");
    EXPECT_EQ(KeypadOk, -1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(EntryMayTry(KeypadGuardOf(3), Now()));
    EXPECT_EQ(KeypadGuardOf(3).RefusalsInRow, 0) << "a right PIN starts the count again";
}

// Wrong PINs are counted for each card the keypad is opened for. An employee who types their own
// PIN between guesses at another card (a manager's) never clears the count there, and the
// guesses at the other card never make the employee's own card wait.
TEST_F(PinKeypadTest, EachCardCountsItsOwnWrongPinsAndOnlyItsOwnRightPinClearsThem) {
    // A manager's card: a PIN with every right, and no second authorization.
    EmployeeRecord manager = EmployeeBuilder().Name("Mary", "", "Major").Pin("7777").Build();
    manager.AccessAll = "Y";
    Put(10, manager);
    ModalScript script;
    for (int i = 0; i < 6; ++i) {
        script.Then([](QDialog&) { return 0; });  // the invalid PIN notices
    }
    // A try at the keypad opened for the card of `slot`: true when the PIN was taken.
    const auto tryPin = [&](int slot, const char* pin) {
        Identify(slot);
        KeypadOk = 0;
        Form7 f(int16_t{0});
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        QTest::keyClicks(text, pin);
        QTest::keyClick(text, Qt::Key_Return);
        return KeypadOk == -1;
    };
    struct Step {
        int slot;
        const char* pin;
        bool taken;
    };
    const Step steps[] = {
        // Five guesses at the manager's card, then the guesser's own right PIN at Ada's card.
        {10, "0001", false},
        {10, "0002", false},
        {10, "0003", false},
        {10, "0004", false},
        {10, "0005", false},
        {3, "4321", true},
        // The next guess at the manager's card is the sixth in a row there: it makes the next
        // try wait, and even the manager's right PIN is not taken then.
        {10, "0006", false},
        {10, "7777", false},
        // Ada's card does not wait for the guesses at the manager's.
        {3, "4321", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QStringLiteral("slot %1, PIN %2")
                         .arg(step.slot)
                         .arg(QLatin1String(step.pin))
                         .toStdString());
        EXPECT_EQ(tryPin(step.slot, step.pin), step.taken);
    }
    EXPECT_EQ(script.Shown().size(), 6) << "no notice for a try that is not taken";
    EXPECT_EQ(KeypadGuardOf(10).RefusalsInRow, 6);
    EXPECT_EQ(EntrySecondsLeft(KeypadGuardOf(3), Now()), 0);
    AdvanceClock(30);
    EXPECT_TRUE(tryPin(10, "7777")) << "the wait over, the manager's own PIN is taken";
    EXPECT_EQ(KeypadGuardOf(10).RefusalsInRow, 0);
}

TEST(EntryWait, TheKeypadWaitStartsAfterFiveAndDoublesUpToItsLongest) {
    const int waits[] = {0, 0, 0, 0, 0, 30, 60, 120, 240, 480, 900, 900};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(EntryWaitSeconds(kKeypadWaitRule, n), waits[n - 1]) << n;
    }
    EXPECT_EQ(EntryWaitSeconds(kKeypadWaitRule, 1'000'000), 900) << "no overflow on a long run";
    PromptGuardState guard;
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 0));
    for (int n = 1; n <= 6; ++n) {
        NoteWrongEntry(guard, kKeypadWaitRule, t);
    }
    EXPECT_EQ(EntrySecondsLeft(guard, t), 30);
    EXPECT_EQ(EntrySecondsLeft(guard, t.addMSecs(29'001)), 1) << "a part second counts whole";
    EXPECT_FALSE(EntryMayTry(guard, t.addSecs(29)));
    EXPECT_TRUE(EntryMayTry(guard, t.addSecs(30)));
    EXPECT_EQ(EntrySecondsLeft(guard, t.addSecs(30)), 0);
}

TEST_F(PinKeypadTest, PinComparisonIgnoresCaseAndBlanks) {
    EXPECT_TRUE(IdentityMatches(QStringLiteral(" abCD "), QStringLiteral("ABcd")));
    EXPECT_FALSE(IdentityMatches(QStringLiteral("abc"), QStringLiteral("abcd")));
}

TEST_F(PinKeypadTest, KeysRefuseASecondPointAndAThirteenthCharacter) {
    QString entry = QStringLiteral("1.");
    EXPECT_FALSE(ApplyKeypadKey(entry, 11, false, 12));
    EXPECT_EQ(entry, QStringLiteral("1."));
    EXPECT_TRUE(ApplyKeypadKey(entry, 11 - 11 + 5, false, 12));
    entry = QStringLiteral("123456789012");
    EXPECT_FALSE(ApplyKeypadKey(entry, 4, false, 12));
    EXPECT_TRUE(ApplyKeypadKey(entry, 10, false, 12));
    EXPECT_TRUE(entry.isEmpty());
    entry = QStringLiteral("12");
    EXPECT_TRUE(ApplyKeypadKey(entry, 11, true, 12));
    EXPECT_EQ(entry, QStringLiteral("12-"));
    entry = QStringLiteral("999");
    EXPECT_FALSE(ApplyKeypadKey(entry, 9, false, 3));  // a fourth mile beeps
    EXPECT_EQ(entry, QStringLiteral("999"));
}

TEST_F(PinKeypadTest, NameListShowsCurrentListedEmployeesSortedIgnoringCase) {
    const std::vector<NameRow> rows = NameListRows();
    QStringList texts;
    for (const NameRow& r : rows) {
        texts << r.text;
    }
    EXPECT_EQ(texts, QStringList({"babbage , Charles ", "Hopper , Grace ", "Lovelace , Ada B"}));
    EXPECT_EQ(rows[0].slot, 5);
    EXPECT_EQ(LetterGroupRow(rows, "GHI"), 1);
    EXPECT_EQ(LetterGroupRow(rows, "ABC"), 0);
    EXPECT_EQ(LetterGroupRow(rows, "XYZ"), -1);
}

TEST_F(PinKeypadTest, LetterGroupWithoutANameKeepsTheSelection) {
    KeypadPurpose = kListMessageCenter;
    Form7 f(int16_t{0});
    auto* list = Child<QListWidget>(f, "List1");
    list->setCurrentRow(2);
    f.Command2_Click(7);  // "VWX"
    EXPECT_EQ(list->currentRow(), 2);
    f.Command2_Click(2);  // "GHI"
    EXPECT_EQ(list->currentRow(), 1);
}

// The name list hides the keys and the empty display line whole; once a name is taken the
// display line shows the PIN again.
TEST_F(PinKeypadTest, NameListCoversTheKeysAndTheDisplayLineUntilANameIsTaken) {
    KeypadPurpose = kListMessageCenter;
    Form7 f(int16_t{0});
    const QRect panel = Child<QWidget>(f, "NamePanel")->geometry();
    for (int i = 0; i < 12; ++i) {
        const QString key = QStringLiteral("Image2_%1").arg(i);
        EXPECT_TRUE(panel.contains(Child<QWidget>(f, key)->geometry())) << key.toStdString();
    }
    auto* display = Child<QLabel>(f, "Label2");
    EXPECT_FALSE(display->isVisibleTo(&f));
    ClickControl(f, "IconLabel_2");
    EXPECT_TRUE(Child<QWidget>(f, "NamePanel")->isHidden());
    EXPECT_TRUE(display->isVisibleTo(&f));
}

TEST_F(PinKeypadTest, BlankPinPickedFromTheMessageCenterListIsAcceptedByEnter) {
    KeypadPurpose = kListMessageCenter;
    Form7 f(int16_t{0});
    EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("Access Message Center"));
    EXPECT_EQ(Child<QListWidget>(f, "List1")->currentRow(), 0);  // babbage, blank PIN
    ClickControl(f, "IconLabel_2");
    EXPECT_EQ(KeypadPurpose, 0);
    EXPECT_TRUE(Child<QWidget>(f, "NamePanel")->isHidden());
    EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("babbage , Charles"));
    EXPECT_EQ(MailOwner, QStringLiteral("babbage , Charles"));
    EXPECT_EQ(EmpSlot, 5);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(Child<QLineEdit>(f, "Text1"), Qt::Key_Return);
    EXPECT_EQ(KeypadOk, -1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PinKeypadTest, FindYourCardListAnswersWithoutAPinAndXLeavesPrintMode9) {
    KeypadPurpose = kListFindCard;
    PrintMode = 4;
    {
        Form7 f(int16_t{0});
        Child<QListWidget>(f, "List1")->setCurrentRow(2);
        ClickControl(f, "IconLabel_2");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(NoticeText[9], QStringLiteral("  Lovelace , Ada B"));
        EXPECT_EQ(NoticeText[10], QStringLiteral("1001"));
        EXPECT_EQ(KeypadOk, 0);
        EXPECT_EQ(PrintMode, 4);
    }
    KeypadPurpose = kListFindCard;
    Form7 g(int16_t{0});
    ClickControl(g, "IconLabel_0");
    EXPECT_EQ(PrintMode, 9);
    EXPECT_EQ(KeypadOk, 0);
    EXPECT_TRUE(MsgSender.isEmpty());
}

// The keypad as the seam opens it: the purpose in, the identification or the find list's
// choice out, whatever request words an earlier window left behind.
TEST_F(PinKeypadTest, SeamOpensForThePurposeAndAnswersWhatWasChosen) {
    Identify(3);
    pw::DialogCode = kKeypadTips;  // left by another window: not the tips keypad here
    ModalScript script;
    script
        .Then([](QDialog& d) {
            auto& f = dynamic_cast<Form7&>(d);
            EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("Lovelace , Ada B"));
            Keys(f, "4321");
            ClickControl(f, "EnterButLbl");
            return f.result();
        })
        .Then([](QDialog& d) {
            auto& f = dynamic_cast<Form7&>(d);
            Child<QListWidget>(f, "List1")->setCurrentRow(2);
            ClickControl(f, "IconLabel_2");
            return f.result();
        })
        .Then([](QDialog& d) {
            ClickControl(d, "IconLabel_0");
            return dynamic_cast<Form7&>(d).result();
        });

    const KeypadAnswer pin = ShowNameKeypad(kPinOnly);
    EXPECT_TRUE(pin.identified);
    EXPECT_FALSE(pin.closed);

    PrintMode = kPrintModeFindClosed;  // a close of an earlier search is not this one's
    const KeypadAnswer chosen = ShowNameKeypad(kListFindCard);
    EXPECT_FALSE(chosen.identified);
    EXPECT_FALSE(chosen.closed);
    EXPECT_EQ(chosen.name, QStringLiteral("  Lovelace , Ada B"));
    EXPECT_EQ(chosen.number, QStringLiteral("1001"));
    EXPECT_EQ(KeypadPurpose, 0);

    const KeypadAnswer closed = ShowNameKeypad(kListFindCard);
    EXPECT_TRUE(closed.closed);
    EXPECT_FALSE(closed.identified);
    EXPECT_EQ(PrintMode, 0);
    EXPECT_EQ(KeypadPurpose, 0);
    EXPECT_TRUE(script.Done());
}

TEST_F(PinKeypadTest, MailMarkersFollowTheVisibleRows) {
    for (int slot = 20; slot < 40; ++slot) {
        Emp[static_cast<std::size_t>(slot)] =
            EmployeeBuilder().Name("N", "", QStringLiteral("Z%1").arg(slot)).Build();
    }
    EmpHasMail[3] = 1;   // Lovelace, third row
    EmpHasMail[39] = 1;  // the last row
    KeypadPurpose = kListTimeOff;
    Form7 f(int16_t{0});
    EXPECT_FALSE(Child<QLabel>(f, "Image1_2")->isHidden());
    EXPECT_TRUE(Child<QLabel>(f, "Image1_11")->isHidden());
    f.show();
    QApplication::processEvents();
    auto* list = Child<QListWidget>(f, "List1");
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const int top = list->verticalScrollBar()->value();
    ASSERT_GT(top, 0);
    EXPECT_FALSE(Child<QLabel>(f, ControlName("Image1", list->count() - 1 - top))->isHidden());
    EXPECT_TRUE(Child<QLabel>(f, "Image1_2")->isHidden());
}

struct SecondIdCase {
    const char* typed;
    bool accepted;
};

TEST_F(PinKeypadTest, SecondAuthorizationTakesTheNumberWithOrWithoutSeparators) {
    const SecondIdCase cases[] = {
        {"123-45-6789", true}, {"123456789", true}, {"123.45.6789", true}, {"123456780", false}};
    for (const SecondIdCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Identify(9);
        ModalScript script;
        if (!c.accepted) {
            script.AnswerMessage().AnswerMessage();
        }
        Form7 f(int16_t{0});
        f.show();
        QTest::keyClicks(Child<QLineEdit>(f, "Text1"), "1906");
        QTest::keyClick(Child<QLineEdit>(f, "Text1"), Qt::Key_Return);
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(Child<QLabel>(f, "Label3")->text(), QStringLiteral("Enter your SOC. SEC #     "));
        EXPECT_FALSE(Child<QLabel>(f, "Label1")->isHidden());
        EXPECT_EQ(Child<QLabel>(f, "Label4_11")->text(), QStringLiteral("-"));
        EXPECT_EQ(KeypadIdStage, -1);
        QTest::keyClicks(Child<QLineEdit>(f, "Text1"), c.typed);
        QTest::keyClick(Child<QLineEdit>(f, "Text1"), Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(KeypadOk, c.accepted ? -1 : 0);
        if (!c.accepted) {
            EXPECT_EQ(script.Shown().value(1),
                      QStringLiteral("Authorization Failed: Secondary Authorization has failed. "
                                     "\n\nYour entry does not match your SOC. SEC #           "));
        }
    }
}

TEST_F(PinKeypadTest, PinChangeRewritesOnlyThatEmployeesPin) {
    const QByteArray before = ReadBytes(EmployeeFilePath());
    Identify(3);
    ModalScript script;
    script.AnswerMessage().AnswerMessage();
    PinChangeKeypad k(QStringLiteral("4321"));
    k.Enter(QStringLiteral("Ab77"));
    EXPECT_EQ(script.Shown().value(1).left(18), QStringLiteral(" New PIN Recorded:"));
    EXPECT_TRUE(k.keypad.isVisible());
    EXPECT_EQ(KeypadOk, 0);
    EXPECT_EQ(PinChangeMode, 0);
    EXPECT_EQ(StoredPin(3), QStringLiteral("Ab77"));
    EXPECT_EQ(Emp[3].Pin.Trimmed(), QStringLiteral("Ab77"));
    EXPECT_EQ(EmpPin, QStringLiteral("Ab77            "));
    // One record of 692 bytes changed, and within it only the PIN field.
    const QByteArray after = ReadBytes(EmployeeFilePath());
    // (The store may grow the file to the whole table with free records.)
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.mid(before.size()).count('\0'), after.size() - before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) {
            EXPECT_GE(i, 2 * 692 + 73);
            EXPECT_LT(i, 2 * 692 + 89);
        }
    }
    // The file holds the PIN in stored form, not in clear.
    EXPECT_FALSE(after.mid(2 * 692 + 73, 16).startsWith("Ab77"));
    // The employee identifies again with the new PIN, in any letter case.
    k.Enter(QStringLiteral("ab77"));
    EXPECT_EQ(KeypadOk, -1);
}

// The keypad's own PIN change holds to the rule of the employee database: a PIN that opens
// management functions (the new one's holder's or the other's) belongs to one employee only.
TEST_F(PinKeypadTest, APinChangeToAnotherEmployeesPinIsRefusedWhenEitherHoldsARight) {
    EmployeeRecord manager = EmployeeBuilder().Name("Mary", "", "Major").Pin("7777").Build();
    manager.AccessCardManagement = "D";
    Put(10, manager);
    EmployeeRecord plain = EmployeeBuilder().Name("Paul", "", "Plain").Pin("5555").Build();
    Put(11, plain);
    EmployeeRecord gone = EmployeeBuilder().Name("Gus", "", "Gone").Pin("6666").Build();
    gone.AccessAll = "Y";
    gone.Active = 0;
    Put(12, gone);
    struct Case {
        int slot;
        const char* pin;
        const char* newPin;
        bool recorded;
    };
    const Case cases[] = {
        {3, "4321", "7777", false},   // another's PIN that holds a right
        {10, "7777", "5555", false},  // one's own PIN holds a right: no one else's
        {3, "4321", "5555", true},    // neither holds a right
        {3, "4321", "6666", true},    // a removed employee's PIN opens nothing
        {10, "7777", "7770", true},   // nobody's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("slot %1 to %2").arg(c.slot).arg(QLatin1String(c.newPin)).toStdString());
        const QString before = StoredPin(c.slot);
        Identify(c.slot);
        ModalScript script;
        script.AnswerMessage().AnswerMessage();
        Form7 f(int16_t{0});
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        QTest::keyClicks(text, c.pin);
        ClickControl(f, "IconLabel_1");
        QTest::keyClicks(text, c.newPin);
        QTest::keyClick(text, Qt::Key_Return);
        const QLatin1String said(c.recorded ? " New PIN Recorded:" : " PIN Not Recorded:");
        EXPECT_TRUE(script.Shown().value(1).startsWith(said))
            << script.Shown().join(" | ").toStdString();
        EXPECT_EQ(StoredPin(c.slot), c.recorded ? QString::fromLatin1(c.newPin).trimmed() : before);
        EXPECT_EQ(Emp[static_cast<std::size_t>(c.slot)].Pin.Trimmed(), StoredPin(c.slot));
        // Back to the PIN before, for the next case.
        ASSERT_TRUE(RecordNewPin(static_cast<int16_t>(c.slot), before));
    }
}

TEST_F(PinKeypadTest, ShortNewPinIsRefusedAndTheChangeKeepsWaiting) {
    Identify(3);
    ModalScript script;
    script.AnswerMessage().AnswerMessage().AnswerMessage();
    PinChangeKeypad k(QStringLiteral("4321"));
    k.Enter(QStringLiteral(" 12 "));
    EXPECT_TRUE(script.Shown().value(1).startsWith(" Invalid PIN:"));
    EXPECT_EQ(PinChangeMode, -1);
    k.keypad.Text1->clear();
    k.Enter(QStringLiteral("5678"));
    EXPECT_EQ(StoredPin(3), QStringLiteral("5678"));
}

TEST_F(PinKeypadTest, EditPinWithAWrongPinRecordsNothing) {
    Identify(3);
    ModalScript script;
    script.Then([](QDialog&) { return 0; });  // the invalid PIN notice
    PinChangeKeypad k(QStringLiteral("1111"));
    EXPECT_EQ(PinChangeMode, 0);
    script.Then([](QDialog&) { return 0; });  // the Enter checks the identity again
    k.Enter(QStringLiteral("7777"));
    EXPECT_EQ(StoredPin(3), QStringLiteral("4321"));
    EXPECT_TRUE(k.keypad.isVisible());
}

TEST_F(PinKeypadTest, PinChangeWithSecondAuthorizationAsksIdBeforeTheNewPin) {
    Identify(9);
    ModalScript script;
    script.AnswerMessage().AnswerMessage();
    PinChangeKeypad k(QStringLiteral("1906"));
    EXPECT_EQ(KeypadIdStage, -1);
    k.Enter(QStringLiteral("123456789"));
    // The identification number was checked, not recorded; now the new PIN is asked for.
    EXPECT_EQ(StoredPin(9), QStringLiteral("1906"));
    EXPECT_TRUE(script.Shown().value(0).startsWith(" Change PIN Number: Enter your new"));
    k.Enter(QStringLiteral("2468"));
    EXPECT_EQ(StoredPin(9), QStringLiteral("2468"));
}

TEST_F(PinKeypadTest, FailedPinWriteIsReportedAndKeepsTheOldPin) {
    Identify(3);
    ModalScript script;
    script.AnswerMessage().AnswerMessage();
    PinChangeKeypad k(QStringLiteral("4321"));
    FailNthWriteForTest(1);
    k.Enter(QStringLiteral("8642"));
    FailNthWriteForTest(0);
    EXPECT_TRUE(script.Shown().value(1).startsWith(" PIN Not Recorded:"));
    EXPECT_EQ(StoredPin(3), QStringLiteral("4321"));
    EXPECT_EQ(Emp[3].Pin.Trimmed(), QStringLiteral("4321"));
    EXPECT_EQ(EmpPin, QStringLiteral("4321"));
}

// The PIN's writer is its own last guard: a PIN the employee file would hold as "?" (the
// keypad names it before it gets there) is refused by name, and the file and the table keep
// the old PIN.
TEST_F(PinKeypadTest, TheNewPinsWriterRefusesACharacterTheFileCannotKeep) {
    const QByteArray before = ReadBytes(EmployeeFilePath());
    const IoStatus refused = RecordNewPin(3, QStringLiteral("\u03a9mega"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("The employee record cannot store the character "
                                              "\"\u03a9\" (U+03A9), so the text holding it was "
                                              "not entered."));
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), before);
    EXPECT_EQ(Emp[3].Pin.Trimmed(), QStringLiteral("4321"));
    ASSERT_TRUE(RecordNewPin(3, QStringLiteral("Z\u00fcrich")).ok);
    EXPECT_EQ(StoredPin(3), QStringLiteral("Z\u00fcrich"));
}

TEST_F(PinKeypadTest, AlertConfirmationSetsSendItOnlyForTheRightPin) {
    Identify(3);
    SoundLog sounds(DataPath);
    SendIt = QStringLiteral("sendit");
    Form7 f(kKeypadAlert);
    EXPECT_TRUE(SendIt.isEmpty());
    EXPECT_EQ(Child<QLabel>(f, "EnterButLbl")->text(), QStringLiteral("SEND"));
    EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("Send Management Alert"));
    f.show();
    auto* text = Child<QLineEdit>(f, "Text1");
    QTest::keyClicks(text, "1234");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(Child<QLabel>(f, "Label1")->text(), QStringLiteral("INVALID PASSWORD"));
    EXPECT_FALSE(Child<QLabel>(f, "Label1")->isHidden());
    EXPECT_TRUE(sounds.Played().endsWith(QStringLiteral("notify")));
    QTest::keyClicks(text, "4");
    EXPECT_TRUE(Child<QLabel>(f, "Label1")->isHidden());
    // The display stays masked even with a card on screen.
    EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), QStringLiteral("*"));
    QTest::keyClicks(text, "321");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(SendIt, QStringLiteral("sendit"));
    EXPECT_EQ(KeypadOk, -1);
}

// A card face that remembers what the keypad wrote.
class FakeFace : public MainFace {
public:
    QDate ShownDate() const override { return QDate(2026, 12, 14); }
    void SetAlertCounter(const QString& caption) override { counter = caption; }
    bool OwnCardShown() const override { return own; }
    QString CardFirstDate() const override { return QStringLiteral("Dec 13 2026"); }
    QString TipCaption(int i) const override { return tips[static_cast<std::size_t>(i)]; }
    void SetTip(int i, const QString& c, const QString& tag) override {
        tips[static_cast<std::size_t>(i)] = c;
        tipTag = tag;
    }
    QString MilesCaption(int i) const override { return miles[static_cast<std::size_t>(i)]; }
    void SetMiles(int i, const QString& c, const QString& tag) override {
        miles[static_cast<std::size_t>(i)] = c;
        milesTag = tag;
    }
    void ShowUndoAvailable() override { ++undoShown; }

    bool own = false;
    QString counter, tipTag, milesTag;
    std::array<QString, 14> tips{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    std::array<QString, 14> miles{"",    "",    "",    "",    "",    "",    "",
                                  "000", "000", "000", "000", "000", "000", "000"};
    int undoShown = 0;
};

class NumericEntryTest : public PinKeypadTest {
protected:
    void SetUp() override {
        PinKeypadTest::SetUp();
        Hooks.Face = &face_;
    }

    // A fresh face, and the keypad's day for `request`: `tipsDay` for the tips, `milesDay` for
    // the miles. Returns whether `request` is the miles.
    bool FreshFaceOn(int request, int tipsDay, int milesDay) {
        face_ = FakeFace{};
        const bool mileage = request == kKeypadMileage;
        KeypadDay = mileage ? milesDay : tipsDay;
        return mileage;
    }

    // Once text came into the entry `f` shows: the entry and its label show `shown`, and Insert
    // stores it on the keypad's day, as miles or as tips (an empty entry changes nothing).
    void ExpectShownThenInserted(Form7& f, bool mileage, const QString& shown) {
        auto* text = Child<QLineEdit>(f, "Text1");
        EXPECT_EQ(text->text(), shown);
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), shown);
        QTest::keyClick(text, Qt::Key_Return);
        const std::size_t day = static_cast<std::size_t>(KeypadDay);
        if (mileage) {
            EXPECT_EQ(face_.miles[day], shown.isEmpty() ? QStringLiteral("000") : shown);
        } else {
            EXPECT_EQ(face_.tips[day],
                      shown.isEmpty() ? QStringLiteral("0.00") : TipsCaption(shown, false));
        }
    }

    FakeFace face_;
};

TEST_F(NumericEntryTest, TipsAreMarkedFormattedDatedAndLoggedForUndo) {
    KeypadDay = 3;
    Form7 f(kKeypadTips);
    EXPECT_EQ(KeypadOk, -1);
    EXPECT_EQ(Child<QLabel>(f, "CaptionLbl")->text(), QStringLiteral("Declare Tips"));
    EXPECT_EQ(Child<QLabel>(f, "EnterButLbl")->text(), QStringLiteral("Insert"));
    f.show();
    auto* text = Child<QLineEdit>(f, "Text1");
    QTest::keyClicks(text, "1a2.5.");
    EXPECT_EQ(text->text(), QStringLiteral("12.5"));
    EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), QStringLiteral("12.5"));  // plain
    EXPECT_EQ(text->echoMode(), QLineEdit::Normal);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(face_.tips[3], QStringLiteral("*12.50"));
    EXPECT_EQ(face_.tipTag, QStringLiteral("Dec 16"));
    EXPECT_EQ(UndoLog[1][1], QStringLiteral("0.00003"));
    EXPECT_EQ(UndoLog[1][2], QStringLiteral("EnterTip"));
    EXPECT_EQ(UndoLog[11][1], QStringLiteral("1"));
    EXPECT_EQ(face_.undoShown, 1);
    EXPECT_EQ(TipsCaption("5", true), QStringLiteral("**5.00"));
}

TEST_F(NumericEntryTest, MileageTakesThreeDigitsAndNoPoint) {
    KeypadDay = 8;
    Form7 f(kKeypadMileage);
    EXPECT_FALSE(Child<QLabel>(f, "Label4_11")->isEnabled());
    Keys(f, "1234");
    ClickControl(f, "Label4_11");
    EXPECT_EQ(Child<QLineEdit>(f, "Text1")->text(), QStringLiteral("123"));
    ClickControl(f, "EnterButLbl");
    EXPECT_EQ(face_.miles[8], QStringLiteral("123"));
    EXPECT_EQ(face_.milesTag, QStringLiteral("Dec 14"));
    EXPECT_EQ(UndoLog[1][2], QStringLiteral("Label50"));
}

// A person types the decimal separator of the language: "12,50" in German is twelve and a
// half, entered with ".", never 1250.
TEST_F(NumericEntryTest, TheLanguagesDecimalSeparatorIsThePointOfTheTips) {
    struct Case {
        const char* locale;
        const char* typed;
        const char* entry;
    };
    const Case cases[] = {
        {"de_DE", "12,50", "12.50"},
        {"de_DE", "12.5,", "12.5"},  // one point only, whichever key typed it
        {"de_DE", "7,5.", "7.5"},
        {"en_US", "12.50", "12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        KeypadDay = 2;
        Form7 f(kKeypadTips);
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        QTest::keyClicks(text, QString::fromLatin1(c.typed));
        EXPECT_EQ(text->text(), QString::fromLatin1(c.entry));
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(face_.tips[2], TipsCaption(QString::fromLatin1(c.entry), false));
    }
}

// A separator the entry cannot take, typed on the keyboard: the mileage entry takes whole miles,
// a tips entry one point. Either beeps and leaves the entry as it was, whichever language's
// separator was typed, so that the person hears the amount was not taken as typed.
TEST_F(NumericEntryTest, ASeparatorTheEntryCannotTakeBeepsAndIsRefused) {
    struct Case {
        const char* locale;
        int request;
        const char* typed;
        const char* entry;  // the entry once every key was typed
        int beeps;
    };
    const Case cases[] = {
        // the thousands point is the point, and the third decimal and all after it beep
        {"de_DE", kKeypadTips, "1.234,50", "1.23", 4},
        {"de_DE", kKeypadTips, "1,5,", "1.5", 1},
        {"de_DE", kKeypadTips, "2.5.", "2.5", 1},
        {"de_DE", kKeypadTips, "12,50", "12.50", 0},
        {"en_US", kKeypadTips, "3.5.", "3.5", 1},
        {"de_DE", kKeypadMileage, "12.5", "12", 2},  // the fraction's digit beeps too
        {"de_DE", kKeypadMileage, "12,5", "12", 2},
        {"en_US", kKeypadMileage, "12.5", "12", 2},
        {"en_US", kKeypadMileage, "125", "125", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.request) + " " + c.typed);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        KeypadDay = c.request == kKeypadMileage ? 9 : 4;
        Form7 f(c.request);
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        QTest::keyClicks(text, QString::fromLatin1(c.typed));
        EXPECT_EQ(text->text(), QString::fromLatin1(c.entry));
        EXPECT_EQ(beeps, c.beeps);
        SetBeepOutput({});
    }
}

// What the entry shows after the keys is what Insert stores: the digits typed after a refused
// separator beep and stay out until a character is deleted or the entry is cleared ("15,50" in
// English is no tip of 1550); miles are whole; tips keep two decimals; a full entry takes no
// more. The keys are typed on the
// keyboard, "<" is Backspace, and keys in brackets are pressed on screen ("C" is CE).
TEST_F(NumericEntryTest, WhatTheEntryShowsAfterARefusedKeyIsWhatIsStored) {
    struct Case {
        const char* locale;
        int request;
        const char* keys;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"en_US", kKeypadMileage, "12.5", "12", 2},
        {"en_US", kKeypadMileage, "12,5", "12", 2},
        {"de_DE", kKeypadMileage, "12,50", "12", 3},
        {"de_DE", kKeypadMileage, ",5", "", 2},
        {"en_US", kKeypadMileage, "12.5<7", "17", 2},  // Backspace deletes the 2, digits count
        {"en_US", kKeypadMileage, ".<5", "5", 1},      // or, on an empty entry, lets them count
        {"en_US", kKeypadMileage, "12.[5]", "12", 2},  // a pressed digit is held back as well
        {"en_US", kKeypadMileage, "12.[C5]", "5", 1},
        {"en_US", kKeypadMileage, "1234", "123", 1},  // a fourth mile, typed or pressed
        {"en_US", kKeypadMileage, "[1234]", "123", 1},
        {"de_DE", kKeypadTips, "1.234,50", "1.23", 4},
        {"en_US", kKeypadTips, "12.505", "12.50", 1},
        {"en_US", kKeypadTips, "[1.255]", "1.25", 1},
        // a separator the tips refuse holds back the digits after it, as in the miles
        {"en_US", kKeypadTips, "15,50", "15", 3},
        {"en_US", kKeypadTips, "1,234.50", "1.", 6},
        {"de_DE", kKeypadTips, "1,5,0", "1.5", 2},
        {"en_US", kKeypadTips, "15,5<0", "10", 2},
        {"en_US", kKeypadTips, "15,[50]", "15", 3},
        {"en_US", kKeypadTips, "15,[C]50", "50", 1},
        {"en_US", kKeypadTips, "12.3<45", "12.45", 0},
        {"en_US", kKeypadTips, "1234567890123", "123456789012", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.request) + " " + c.keys);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        face_ = FakeFace{};
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        const bool mileage = c.request == kKeypadMileage;
        KeypadDay = mileage ? 10 : 5;
        Form7 f(c.request);
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        bool onScreen = false;
        for (const char key : std::string(c.keys)) {
            if (key == '[' || key == ']') {
                onScreen = key == '[';
            } else if (onScreen && key == 'C') {
                ClickControl(f, ControlName("Label4", 10));
            } else if (onScreen) {
                Keys(f, QString(QChar(key)));
            } else if (key == '<') {
                QTest::keyClick(text, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(text, QString(QChar(key)));
            }
        }
        EXPECT_EQ(text->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Child<QLabel>(f, "Label2")->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
        SetBeepOutput({});
        QTest::keyClick(text, Qt::Key_Return);
        // Insert stores the entry shown (an empty one changes nothing).
        const std::size_t day = static_cast<std::size_t>(KeypadDay);
        const QString shown = QString::fromLatin1(c.shown);
        if (mileage) {
            EXPECT_EQ(face_.miles[day], shown.isEmpty() ? QStringLiteral("000") : shown);
        } else {
            EXPECT_EQ(face_.tips[day], TipsCaption(shown, false));
        }
    }
}

// A text pasted or dropped into the tips or miles passes the checks of the keys typed one after
// another (the digits held back after a refused separator included) or is refused as a whole
// with the beep, and Insert stores what the entry then shows: "15,50" is no tip of 1550 in
// English, and is 15.50 in German. The paste comes from the real clipboard by Ctrl+V,
// Shift+Insert and the entry's own menu, or is dropped on the entry. Keys before the paste are
// typed ("<" is Backspace).
TEST_F(NumericEntryTest, APastedOrDroppedAmountPassesTheKeysChecksOrIsRefused) {
    enum class How { CtrlV, ShiftInsert, Menu, Drop };
    struct Case {
        const char* locale;
        int request;
        const char* keys;  // typed before the paste
        const char* pasted;
        How how;
        const char* shown;  // the entry afterwards; the keys' entry when the paste was refused
        int beeps;
    };
    const Case cases[] = {
        {"en_US", kKeypadTips, "", "15,50", How::ShiftInsert, "", 1},
        {"en_US", kKeypadTips, "", "15,50", How::CtrlV, "", 1},
        {"en_US", kKeypadTips, "", "15,50", How::Menu, "", 1},
        {"en_US", kKeypadTips, "", "15,50", How::Drop, "", 1},
        {"de_DE", kKeypadTips, "", "15,50", How::ShiftInsert, "15.50", 0},
        {"de_DE", kKeypadTips, "", "15,50", How::Menu, "15.50", 0},
        {"de_DE", kKeypadTips, "", "15,50", How::Drop, "15.50", 0},
        {"en_US", kKeypadTips, "", "15.50", How::CtrlV, "15.50", 0},
        {"en_US", kKeypadTips, "1", "2.5", How::ShiftInsert, "12.5", 0},
        {"de_DE", kKeypadTips, "", "1.234,50", How::CtrlV, "", 1},  // a second point
        {"en_US", kKeypadTips, "", "12.505", How::Menu, "", 1},     // a third decimal
        {"en_US", kKeypadTips, "", "$15", How::ShiftInsert, "", 1},
        {"en_US", kKeypadTips, "", " 15", How::Drop, "", 1},
        {"en_US", kKeypadTips, "", "15\n", How::CtrlV, "", 1},  // Enter would insert it
        {"en_US", kKeypadTips, "", "1234567890123", How::ShiftInsert, "", 1},
        {"en_US", kKeypadTips, "15,", "50", How::ShiftInsert, "15", 2},  // held back, as typed
        {"en_US", kKeypadTips, "15,<", "50", How::CtrlV, "150", 1},      // until a deletion
        {"en_US", kKeypadTips, "15,", ".5", How::Menu, "15", 2},
        {"en_US", kKeypadMileage, "", "12,5", How::ShiftInsert, "", 1},
        {"de_DE", kKeypadMileage, "", "12,5", How::CtrlV, "", 1},
        {"en_US", kKeypadMileage, "", "12.5", How::Menu, "", 1},
        {"en_US", kKeypadMileage, "", "1234", How::Drop, "", 1},
        {"en_US", kKeypadMileage, "1", "23", How::Drop, "123", 0},
        {"de_DE", kKeypadMileage, "", "125", How::ShiftInsert, "125", 0},
        {"en_US", kKeypadMileage, "12.", "5", How::CtrlV, "12", 2},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.request) + " " + c.keys +
                     " + " + c.pasted + " way " + std::to_string(static_cast<int>(c.how)));
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        const bool mileage = FreshFaceOn(c.request, 6, 11);
        Form7 f(c.request);
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                QTest::keyClick(text, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(text, QString(QChar(key)));
            }
        }
        const QString pasted = QString::fromLatin1(c.pasted);
        clipboard->setText(pasted);
        switch (c.how) {
            case How::CtrlV:
                QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
                break;
            case How::ShiftInsert:
                QTest::keyClick(text, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case How::Menu: {
                // The entry's own menu, its Paste clicked with the mouse once it shows.
                bool clicked = false;
                QTimer look;
                look.setInterval(10);
                QObject::connect(&look, &QTimer::timeout, [&] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (menu == nullptr) {
                        return;
                    }
                    look.stop();
                    for (QAction* a : menu->actions()) {
                        if (a->isEnabled() &&
                            a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) ==
                                "Paste") {
                            const QPoint at = menu->actionGeometry(a).center();
                            QTest::mouseMove(menu, at);
                            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                            clicked = true;
                            return;
                        }
                    }
                    menu->close();
                });
                look.start();
                const QPoint at = text->rect().center();
                QContextMenuEvent menu(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
                QApplication::sendEvent(text, &menu);
                // A menu that pops up without a loop of its own is clicked by the next events.
                EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 2000));
                break;
            }
            case How::Drop:
                DropText(text, pasted);
                break;
        }
        SetBeepOutput({});
        EXPECT_EQ(beeps, c.beeps);
        ExpectShownThenInserted(f, mileage, QString::fromLatin1(c.shown));
    }
}

// A text an input method commits into the tips or miles (a dead key, a compose sequence, an
// on-screen keyboard) is typed keys: one character is the key, and a longer text passes the checks
// of the keys typed one after another or is refused as a whole with the beep. Composing text never
// reaches the entry, nor takes its selected text away; a commit that would replace a character
// beside the caret is refused with the beep. Insert stores what the entry then shows. The events
// go to the real entry ("|" separates them, "~" composes, "<" replaces the character before the
// caret; "*" before the events selects the whole entry); the keys before are typed.
TEST_F(NumericEntryTest, TextAnInputMethodCommitsPassesTheKeysChecksOrIsRefused) {
    // Each case's control is the keypad's request.
    const InputMethodCase cases[] = {
        {"en_US", kKeypadTips, "", "$15x", "", 1},
        {"en_US", kKeypadTips, "", "1|2|.|5", "12.5", 0},  // one key at a time
        {"en_US", kKeypadTips, "", "15.50", "15.50", 0},
        {"en_US", kKeypadTips, "15", ",|5", "15", 2},  // a refused comma holds the 5 back
        {"de_DE", kKeypadTips, "", "1|5|,|5", "15.5", 0},
        {"de_DE", kKeypadTips, "", "15,50", "15.50", 0},
        {"en_US", kKeypadTips, "1", "2.505", "1", 1},  // a third decimal
        {"en_US", kKeypadTips, "12", "*~3", "12", 0},  // composing over the selection
        {"en_US", kKeypadTips, "12", "<3", "12", 1},   // no replacing the 2
        {"en_US", kKeypadMileage, "", "1a2", "", 1},
        {"en_US", kKeypadMileage, "", "1|a|2", "12", 1},
        {"en_US", kKeypadMileage, "12", "3|4", "123", 1},  // a fourth mile
        {"en_US", kKeypadMileage, "", "12\n", "", 1},
    };
    for (const InputMethodCase& c : cases) {
        SCOPED_TRACE(TraceOf(c));
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        const bool mileage = FreshFaceOn(c.control, 1, 12);
        Form7 f(c.control);
        f.show();
        auto* text = Child<QLineEdit>(f, "Text1");
        QTest::keyClicks(text, QString::fromLatin1(c.keys));
        std::string_view events = c.events;
        if (events.starts_with('*')) {
            text->selectAll();
            events.remove_prefix(1);
        }
        EXPECT_EQ(BeepsOfInputMethod(text, events), c.beeps);
        ExpectShownThenInserted(f, mileage, QString::fromUtf8(c.shown));
    }
}

TEST_F(NumericEntryTest, EmptyInsertClosesWithoutChange) {
    KeypadDay = 0;
    Form7 f(kKeypadTips);
    ClickControl(f, "EnterButLbl");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(face_.tips[0], QStringLiteral("0.00"));
    EXPECT_TRUE(UndoLog[11][1].isEmpty());
}

struct TypedCase {
    char16_t typed;
    bool mileage;
    TypedKey result;
};

TEST_F(NumericEntryTest, OnlyTheDigitsZeroToNinePass) {
    const TypedCase cases[] = {
        {u'7', false, TypedKey::Pass},      {u'0', true, TypedKey::Pass},
        {u'\u0663', false, TypedKey::Beep}, {u'\uff13', true, TypedKey::Beep},
        {u'\u00b2', false, TypedKey::Beep},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        EXPECT_EQ(FilterNumericKey(QChar(c.typed), QStringLiteral("1"), c.mileage, 12), c.result);
    }
}

// "." and the language's separator, typed where the entry has no point, in the tips: the
// point; in the mileage entry, or a second time in the tips: the beep, never a silent drop.
TEST_F(NumericEntryTest, SeparatorsArePointsOfTheTipsAndBeepOtherwise) {
    struct Case {
        const char* locale;
        char16_t typed;
        const char* entry;
        bool mileage;
        TypedKey result;
    };
    const Case cases[] = {
        {"de_DE", u'.', "12", false, TypedKey::Pass},
        {"de_DE", u',', "12", false, TypedKey::Point},
        {"de_DE", u',', "1.234", false, TypedKey::Beep},
        {"de_DE", u'.', "12.5", false, TypedKey::Beep},
        {"de_DE", u'.', "12", true, TypedKey::Beep},
        {"de_DE", u',', "12", true, TypedKey::Beep},
        {"en_US", u'.', "", false, TypedKey::Pass},
        {"en_US", u'.', "7.", false, TypedKey::Beep},
        {"en_US", u',', "7", false, TypedKey::Beep},
        {"en_US", u'.', "7", true, TypedKey::Beep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + static_cast<char>(c.typed) + "' after " +
                     c.entry + (c.mileage ? " miles" : " tips"));
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        EXPECT_EQ(FilterNumericKey(QChar(c.typed), QString::fromLatin1(c.entry), c.mileage, 12),
                  c.result);
    }
}

// A pasted text is judged as its characters typed at the end of the entry: the whole text or
// nothing. "!" before the entry means digits are held back after a refused separator.
TEST_F(NumericEntryTest, APasteIsTheKeysTypedOneAfterAnotherOrNothing) {
    struct Case {
        const char* locale;
        const char* entry;
        const char* pasted;
        bool mileage;
        const char* result;  // nullptr: refused
    };
    const Case cases[] = {
        {"de_DE", "", "15,50", false, "15.50"}, {"en_US", "", "15,50", false, nullptr},
        {"en_US", "1", "5.5", false, "15.5"},   {"en_US", "1.", "5.5", false, nullptr},
        {"en_US", "1.2", "34", false, nullptr}, {"en_US", "12", "", false, "12"},
        {"en_US", "!12", "5", false, nullptr},  {"en_US", "!12", ".", false, "12."},
        {"en_US", "", "5\t", false, nullptr},   {"en_US", "", "5\r", false, nullptr},
        {"en_US", "1", "\b", false, nullptr},   {"en_US", "", "\u0665", false, nullptr},
        {"en_US", "99", "9", true, "999"},      {"en_US", "99", "99", true, nullptr},
        {"de_DE", "1", ",5", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.entry + " + " + c.pasted);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        QString entry = QString::fromLatin1(c.entry);
        HeldDigits held;
        if (entry.startsWith(QLatin1Char('!'))) {
            entry.remove(0, 1);
            held.Refused(QLatin1Char(','));
        }
        const std::optional<QString> pasted =
            PasteNumeric(entry, QString::fromUtf8(c.pasted), c.mileage, c.mileage ? 3 : 12, held);
        ASSERT_EQ(pasted.has_value(), c.result != nullptr);
        if (pasted) {
            EXPECT_EQ(*pasted, QString::fromLatin1(c.result));
        }
    }
}

TEST_F(NumericEntryTest, EleventhUndoEntryPushesOutTheOldest) {
    for (int i = 1; i <= 11; ++i) {
        PushUndoEntry(QString::number(i), 0, QStringLiteral("EnterTip"));
    }
    EXPECT_EQ(UndoLog[11][1], QStringLiteral("10"));
    EXPECT_EQ(UndoLog[1][1], QStringLiteral("2000"));
    EXPECT_EQ(UndoLog[10][1], QStringLiteral("11000"));
}

}  // namespace
}  // namespace pw::test

#include "security/password_prompt_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/notice.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_security.h"
#include "dialogs/dialog_test_util.h"
#include "security/master_password.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMessageAuthenticationCode>
#include <QTest>

#include <cstdlib>

namespace pw::test {
namespace {

class PasswordPromptTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        static const MasterPasswordField master = MakeMasterPasswordField(QStringLiteral("Boss26"));
        Config.MasterPassword = master;
        Emp[12] = EmployeeBuilder().Name("Dora", "", "Dept").Pin("5150").Build();
        Emp[12].AccessCardManagement = "D";
        Emp[12].Department = "Kitchen";
    }

    // Types `text` into the entry as on the computer's keyboard.
    static void Type(Form12& f, const QString& text) {
        if (!f.isVisible()) {
            f.show();
        }
        QTest::keyClicks(f.Text1, text);
    }

    static void Submit(Form12& f) { ClickControl(f, QStringLiteral("IconLabel_1")); }

    // Records the notices shown; `meanwhile` runs inside, as the notice window may change
    // DialogCode while it is open.
    std::function<void(const NoticeRequest&)> RecordNotices(std::function<void()> meanwhile = {}) {
        return [this, meanwhile](const NoticeRequest& notice) {
            notices_ << notice.caption.trimmed() + QStringLiteral(": ") + notice.text;
            if (meanwhile) {
                meanwhile();
            }
        };
    }

    QStringList notices_;
    int ended_ = 0;
};

TEST_F(PasswordPromptTest, OpeningShowsTheTitleOfTheRequestAndTheHintOnlyAtStartUp) {
    struct Case {
        int16_t code;
        const char* title;
        bool hint;
        int points;
    };
    const Case cases[] = {
        {kAskStartup, "PROGRAM START-UP", true, 11},
        {kAskCardManagement, "Access Card Management", false, 11},
        {kAskCommandAccess, "Access Command/Terminal Programs", false, 12},
        {kAskCloseProgram, "Close Program", false, 11},
    };
    for (const Case& c : cases) {
        pw::DialogCode = c.code;
        Form12 f;
        f.show();
        EXPECT_EQ(f.Label5[2]->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(f.Label5[1]->text(), QStringLiteral("Please enter your password or PIN number."));
        EXPECT_EQ(f.Label5[0]->isVisible(), c.hint) << c.code;
        EXPECT_EQ(static_cast<int>(f.Label5[2]->font().pointSizeF()), c.points);
        EXPECT_EQ(SavedDialogCode, c.code);
        EXPECT_EQ(f.HeightTwips(), 2895);
        EXPECT_FALSE(f.Picture2->isVisible());
        EXPECT_EQ(f.Image1->toolTip(), QStringLiteral(" Show Keyboard "));
    }
}

TEST_F(PasswordPromptTest, MasterPasswordGrantsWithTheRequestCodeAndFiveForClosing) {
    for (int16_t code : {kAskEmployeeDatabase, kAskCloseProgram, kAskStartup}) {
        pw::DialogCode = code;
        DeptFilter = QStringLiteral("***none***");
        Form12 f;
        Type(f, QStringLiteral("bOsS26"));
        pw::DialogCode = 4010;  // a timer used the word meanwhile
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(pw::DialogCode, code == kAskCloseProgram ? kCloseGranted : code);
        EXPECT_EQ(DeptFilter, QStringLiteral("***none***"));
    }
}

TEST_F(PasswordPromptTest, RefusalIsReportedAndTheSameRequestCanBeTriedAgain) {
    InstallHook notice(Hooks.Notice, RecordNotices([] { pw::DialogCode = 0; }));
    pw::DialogCode = kAskCardManagement;
    Form12 f;
    Type(f, QStringLiteral("wrong1"));
    Submit(f);
    EXPECT_EQ(notices_, QStringList("Access Denied: You have entered an invalid password or PIN "
                                    "number."));
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_EQ(f.result(), 0);  // still open

    Type(f, QStringLiteral("5150"));
    Submit(f);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(pw::DialogCode, kAskCardManagement);
    EXPECT_EQ(DeptFilter, QStringLiteral("Kitchen"));
}

// No file of the shared folder opens the prompt. Older versions kept a code of the day in
// "PwlService.dat" (a switch and a secret, the code derived from both and the date): a file
// planted with the switch on, and that day's code typed, is refused like any wrong entry, and
// the file is left as it was.
TEST_F(PasswordPromptTest, APlantedCodeOfTheDayFileGrantsNothing) {
    const QByteArray secret(32, 's');
    QByteArray record = QByteArray("\xff\xff", 2) + secret.toBase64();
    ASSERT_EQ(record.size(), 46);
    const QString path = DataPath + QStringLiteral("PwlService.dat");
    WriteBytes(path, record);
    const QByteArray mac =
        QMessageAuthenticationCode::hash(Today().toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                                         secret, QCryptographicHash::Sha256);
    quint32 number = 0;
    for (int i = 0; i < 4; ++i) {
        number = (number << 8) | static_cast<quint8>(mac[i]);
    }
    const QString code = QString::number(number % 100000000U);

    InstallHook notice(Hooks.Notice, RecordNotices());
    for (int16_t request : {kAskSecuritySettings, kAskCardManagement, kAskStartup}) {
        SCOPED_TRACE(request);
        notices_.clear();
        pw::DialogCode = request;
        Form12 f;
        Type(f, code);
        Submit(f);
        EXPECT_EQ(f.result(), 0);  // still open
        EXPECT_EQ(notices_, QStringList("Access Denied: You have entered an invalid password or "
                                        "PIN number."));
    }
    EXPECT_EQ(ReadBytes(path), record);
}

TEST_F(PasswordPromptTest, BlankEntryBeepsAndChangesNothing) {
    InstallHook notice(Hooks.Notice, RecordNotices());
    pw::DialogCode = kAskEmployeeDatabase;
    Form12 f;
    f.show();
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QTest::mouseDClick(f.Buttons[1].caption, Qt::LeftButton);
    EXPECT_TRUE(notices_.isEmpty());
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(PromptGuard.RefusalsInRow, 0);
}

// Guessing is slowed as at the card keypad: five wrong entries go free, the sixth makes the
// next try wait 30 seconds, and the prompt says how long.
TEST_F(PasswordPromptTest, RepeatedWrongEntriesMakeTheNextTryWait) {
    InstallHook notice(Hooks.Notice, RecordNotices());
    pw::DialogCode = kAskEmployeeDatabase;
    Form12 f;
    for (int i = 0; i < 6; ++i) {
        Type(f, QStringLiteral("%1").arg(9990 + i));
        Submit(f);
    }
    ASSERT_EQ(notices_.size(), 6);
    Type(f, QStringLiteral("Boss26"));
    Submit(f);  // right password, but too soon
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(notices_.size(), 6);
    EXPECT_EQ(f.Label5[1]->text(), QStringLiteral("Too many wrong entries: wait 30 seconds."));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("Boss26"));

    AdvanceClock(29);
    Submit(f);
    EXPECT_EQ(f.result(), 0) << "still waiting";
    EXPECT_EQ(f.Label5[1]->text(), QStringLiteral("Too many wrong entries: wait 1 second."));
    AdvanceClock(1);
    Submit(f);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(PromptGuard.RefusalsInRow, 0);
}

TEST_F(PasswordPromptTest, CancelLeavesZeroAndOnlyTheStartUpPromptEndsTheProgram) {
    InstallHook end(Hooks.EndProgram, std::function<void()>([this] { ++ended_; }));
    for (int16_t startPasswordRequired : {0, -1}) {
        Config.StartPasswordRequired = startPasswordRequired;
        for (int16_t code : {kAskCloseProgram, kAskSecuritySettings, int16_t{-7777}}) {
            pw::DialogCode = code;
            Form12 f;
            ClickControl(f, QStringLiteral("IconLabel_0"));
            EXPECT_EQ(pw::DialogCode, 0) << code;
            EXPECT_EQ(f.result(), QDialog::Rejected);
        }
    }
    EXPECT_EQ(ended_, 0);

    pw::DialogCode = kAskStartup;
    Form12 start;
    ClickControl(start, QStringLiteral("IconLabel_0"));
    EXPECT_EQ(pw::DialogCode, 0);
    EXPECT_EQ(ended_, 1);
}

TEST_F(PasswordPromptTest, ClosingTheWindowOtherwiseIsACancelNeverAGrant) {
    pw::DialogCode = kAskSecuritySettings;
    Form12 f;
    f.show();
    f.close();
    EXPECT_EQ(pw::DialogCode, 0);
}

// The entry stands out from the window: its edge, on every side, is drawn well apart from both
// the window about it and the field inside it, and stays so as the dots grow.
TEST_F(PasswordPromptTest, TheEntryIsOutlinedOnTheWindow) {
    pw::DialogCode = kAskEmployeeDatabase;
    Form12 f;
    f.show();
    const auto apart = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    for (const QString& typed : {QString(), QStringLiteral("ABCDEFGH")}) {
        SCOPED_TRACE(typed.toStdString());
        f.Text1->setText(typed);
        const QImage shot = f.grab().toImage();
        const QRect entry = f.Picture1->geometry();
        const QColor window = shot.pixelColor(entry.left() - 4, entry.center().y());
        const QColor field = shot.pixelColor(entry.right() - 4, entry.center().y());
        const struct {
            const char* side;
            QPoint at;
        } edges[] = {{"left", {entry.left(), entry.center().y()}},
                     {"right", {entry.right(), entry.center().y()}},
                     {"top", {entry.center().x(), entry.top()}},
                     {"bottom", {entry.center().x(), entry.bottom()}}};
        for (const auto& e : edges) {
            SCOPED_TRACE(e.side);
            const QColor drawn = shot.pixelColor(e.at);
            EXPECT_GE(apart(drawn, window), 90) << qPrintable(drawn.name());
            EXPECT_GE(apart(drawn, field), 90) << qPrintable(drawn.name());
        }
    }
}

TEST_F(PasswordPromptTest, EntryTakesLettersAndDigitsUpToTwelveWithTheCaretAtTheEnd) {
    pw::DialogCode = kAskEmployeeDatabase;
    Form12 f;
    Type(f, QStringLiteral("a b#1"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("ab1"));
    QTest::keyClick(f.Text1, Qt::Key_Home);
    QTest::keyClick(f.Text1, Qt::Key_Left);
    QTest::keyClick(f.Text1, Qt::Key_Delete);
    QTest::keyClick(f.Text1, Qt::Key_Escape);
    Type(f, QStringLiteral("C"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("ab1C"));
    QTest::mouseClick(f.Text1, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(f.Text1->cursorPosition(), 4);
    QTest::keyClick(f.Text1, Qt::Key_Backspace);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("ab1"));

    Type(f, QStringLiteral("XXXXXXXXXXXXXX"));
    EXPECT_EQ(f.Text1->text().size(), 12);
    ClickControl(f, QStringLiteral("Label1_0"));  // Q
    EXPECT_EQ(f.Text1->text().size(), 12);
    EXPECT_EQ(f.Picture2->width(), Twips(1890));
    EXPECT_EQ(f.Text1->x(), Twips(-90));
}

TEST_F(PasswordPromptTest, OnScreenKeyboardTypesCapitalsAndTogglesTheWindowHeight) {
    InstallHook notice(Hooks.Notice, RecordNotices());
    pw::DialogCode = kAskEmployeeDatabase;
    Form12 f;
    ClickControl(f, QStringLiteral("Image1"));
    EXPECT_EQ(f.HeightTwips(), 4275);
    EXPECT_TRUE(f.Panel1[1]->isVisible());
    EXPECT_EQ(f.Image1->toolTip(), QStringLiteral(" Hide Keyboard "));
    for (int key : {29, 10, 27, 11, 26}) {  // 1 A Backspace S 0
        ClickControl(f, ControlName(QStringLiteral("Label1"), key));
    }
    EXPECT_EQ(f.Text1->text(), QStringLiteral("1S0"));
    EXPECT_TRUE(f.Picture2->isVisible());

    // A double click comes as press, release, double click, release: the key types once and
    // ends where it was.
    const QPoint home = f.Label1[35]->pos();
    QTest::mouseClick(f.Label1[35], Qt::LeftButton);
    QTest::mouseDClick(f.Label1[35], Qt::LeftButton);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("1S07"));
    EXPECT_EQ(f.Label1[35]->pos(), home);

    ClickControl(f, QStringLiteral("Image1"));
    EXPECT_EQ(f.HeightTwips(), 2775);
    EXPECT_FALSE(f.Panel1[1]->isVisible());
}

// The gate as every caller uses it: the request code in, the grant out, through the real
// prompt window answered by the test.
TEST_F(PasswordPromptTest, AskPasswordShowsThePromptAndReturnsItsAnswer) {
    EXPECT_EQ(AskPassword(kAskEmployeeDatabase), 0) << "no prompt installed: nothing granted";

    InstallPasswordPrompt();
    ModalScript script;
    script
        .Then([](QDialog& d) {
            auto& f = dynamic_cast<Form12&>(d);
            Type(f, QStringLiteral("boss26"));
            Submit(f);
            return f.result();
        })
        .Then([](QDialog& d) {
            ClickControl(d, QStringLiteral("IconLabel_0"));
            return dynamic_cast<Form12&>(d).result();
        });
    EXPECT_EQ(AskPassword(kAskCloseProgram), kCloseGranted);
    EXPECT_EQ(AskPassword(kAskEmployeeStatus), 0);
    EXPECT_EQ(script.Shown(), QStringList({"Form12", "Form12"}));
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// With no end installed (before the main window exists), the start-up prompt's Cancel still
// ends the process rather than letting start-up go on.
TEST(EndProgramDeathTest, WithoutAnInstalledEndTheProcessEnds) {
    ResetSeams();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndProgram(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pw::test

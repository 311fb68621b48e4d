/*
 * Checks the program's message box, Form26, whose look depends on a message code. Callers fill
 * shared variables (the code, the text lines, the height to take off) and the box reads them while
 * it is built, so they must be set first. Some tests build the box directly to inspect it; others
 * go through ShowMessageBox or ShowProgramMessage and let a script act on the open dialog. The
 * answer returned is either a button's own number or the message code itself.
 */
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "dialogs/dialog_test_util.h"
#include "dialogs/message_box_window.h"
#include "dialogs/message_presets.h"
#include "dialogs/widget_kit_ui.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QTimer>

namespace pw::test {
namespace {

class MessageBoxTest : public PunchwellTest {};

// One row of the preset table: a code and what the finished box must show for it.
struct PresetCase {
    int16_t code;
    const char* title;
    // 0 means that no line is compared.
    int line;           // a line the preset fills
    const char* text;   // its text
    bool yes, cancel;   // which buttons show besides the right-hand one
    const char* right;  // caption of the right-hand button
    int heightTwips;
    // Whether Timer2 is running once the box is built.
    bool enter;
};

TEST_F(MessageBoxTest, EachPresetShowsItsTitleLinesButtonsAndHeight) {
    MsgLines[1] = QStringLiteral("caller body");
    MsgLines[2] = QStringLiteral("caller title");
    // Affects just the rows that take the caller's height: 7275 - 3000 = 4275 twips. The others
    // keep the height of their preset.
    MsgShrink = 3000;
    const PresetCase cases[] = {
        {100, "Change Employee Status", 3,
         "       Current Employees List to the Past Employees List.", true, false, "No", 3175,
         false},
        {200, "Change Employee Status", 5, "       Are you sure you want to move the employee?",
         true, false, "No", 3175, false},
        {500, "Copy Database", 3, "       Are you sure you want to replace it?", true, false, "No",
         2875, false},
        {700, "No Cards Found", 2, "    No time cards could be found for the time period selected.",
         false, false, "Ok", 2575, true},
        {900, "Restore Data", 2, "       Importing this data will replace any existing data", true,
         false, "No", 2875, false},
        {1123, "Calculating Weekly Overtime", 0, "", false, false, "Ok", 7275, false},
        {1200, "Data Backup was Successful", 1, "caller body", false, false, "Ok", 3175, true},
        {1500, "File Name Already Exists", 4, "       Do want to overwrite it ?", true, false, "No",
         2575, false},
        {1600, "WARNING !!!", 2, "the backup database : caller body", true, false, "No", 4575,
         false},
        {2200, "Time Synchronization Verification", 1,
         "Could not find a server with this name.\n\nTime synchronization verification has "
         "failed.",
         false, false, "Ok", 2275, false},
        {2400, "caller title", 1, "caller body", true, false, "No", 1975, false},
        {2401, "caller title", 1, "caller body", true, false, "No", 4275, false},
        {2425, "caller title", 1, "caller body", false, false, "Ok", 4275, true},
        {2430, "caller title", 1, "caller body", true, true, "No", 4275, false},
        {2431, "caller title", 1, "caller body", true, true, "Text File", 4275, false},
        {7777, "caller title", 1, "caller body", false, false, "Ok", 7275, true},
        {9999, "caller title", 1, "caller body", false, false, "Ok", 2275, true},
        {0, "", 1, "", true, false, "No", 7275, false},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.code);
        MsgCode = c.code;
        Form26 box;
        EXPECT_EQ(Child<QLabel>(box, "Label6_0")->text(), QString::fromLatin1(c.title));
        if (c.line > 0) {
            EXPECT_EQ(Child<QLabel>(box, ControlName("Label6", c.line))->text(),
                      QString::fromLatin1(c.text));
        }
        EXPECT_EQ(Child<QLabel>(box, "IconLabel_0")->text(), QString::fromLatin1(c.right));
        // isHidden is used because the box has not been shown: isVisible would be false for every
        // child, whatever the preset chose.
        EXPECT_EQ(!Child<QLabel>(box, "IconLabel_1")->isHidden(), c.yes);
        EXPECT_EQ(!Child<QLabel>(box, "IconLabel_2")->isHidden(), c.cancel);
        // For code 100 the box loses 7275 - 3175 = 4100 twips, so its buttons go from 6555 up to
        // 2455.
        EXPECT_EQ(box.height(), Twips(c.heightTwips));
        EXPECT_EQ(Child<QTimer>(box, "Timer2")->isActive(), c.enter);
        // The buttons move up with the window's bottom.
        EXPECT_EQ(Child<QLabel>(box, "iconbutton_0")->y(),
                  Twips(6555) - Twips(7275 - c.heightTwips));
    }
}

TEST_F(MessageBoxTest, ShrinkIsIgnoredOutsideItsFourPresets) {
    // 7777 takes no height from the caller, so even a large value leaves it full. 2425 does take
    // it, and 0 then also means full height.
    MsgShrink = 6000;
    MsgCode = 7777;
    Form26 full;
    EXPECT_EQ(full.height(), Twips(7275));
    MsgShrink = 0;
    MsgCode = 2425;
    Form26 zero;
    EXPECT_EQ(zero.height(), Twips(7275));
}

// A box is made shorter only as far as its text leaves the raised buttons clear below it: a
// text of a line or two keeps the caller's height, a longer one makes the box that much taller,
// and a box is never made taller than its full height.
TEST_F(MessageBoxTest, AShorterBoxKeepsItsButtonsClearOfItsText) {
    struct Case {
        int16_t shrink;
        int textBottom;  // twips below the box's top
        int16_t made;
    };
    // The buttons start at 6555 twips in a full box and need 60 clear below the text, so the
    // shrink can be at most 6495 minus the text's bottom. For 1400 that is 5095, less than the
    // 5600 asked for. For 870 it is 5625, so 5600 stands. For 7000 it would be negative and
    // becomes 0.
    const Case cases[] = {
        {5600, 870, 5600},   // one line under the time sheet's shrink
        {5600, 1400, 5095},  // three lines: the buttons lie 60 twips under the last
        {3000, 1400, 3000},  // room enough already
        {5600, 7000, 0},     // text down to the foot: full height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textBottom);
        EXPECT_EQ(ShrinkClearOfText(c.shrink, c.textBottom), c.made);
    }
}

TEST_F(MessageBoxTest, OvertimeExplanationKeepsItsCarriageReturns) {
    // The preset is read without building a box, so the text is compared before any label handles
    // it. Its paragraphs are divided by bare carriage returns, and changing them to line feeds
    // would fail here.
    const MsgPreset p = MessagePreset(1123);
    EXPECT_TRUE(p.lines[1].startsWith(QStringLiteral("If overtime is calculated")));
    EXPECT_TRUE(p.lines[1].contains(QStringLiteral(
        "etc.  This is necessary if pay periods overlap multiple time cards.\r\rEXPLANATION OF "
        "OVERLAPPING CARDS :\rIf the last")));
    EXPECT_TRUE(p.lines[1].endsWith(QStringLiteral("you would set the override value to 35.")));
}

TEST_F(MessageBoxTest, ErrorNumberOfTheFailedCopyIsShown) {
    MsgErrorNumber = 70;
    MsgCode = 600;
    Form26 box;
    EXPECT_EQ(Child<QLabel>(box, "Label6_4")->text(), QStringLiteral("  Error Number : 70"));
    // The number is a shared variable, so it is put back once the box has been checked.
    MsgErrorNumber = 0;
}

TEST_F(MessageBoxTest, WarningPresetMakesTheTitleBoldWhiteAndLinesSmaller) {
    MsgCode = 1600;
    Form26 box;
    QLabel* title = Child<QLabel>(box, "Label6_0");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(Child<QLabel>(box, "Label6_11")->font().pointSizeF(), 10);
    // The second box is built while the first still exists, which shows that the bold title
    // belongs to the preset and does not carry over.
    MsgCode = 2400;
    Form26 plain;
    EXPECT_FALSE(Child<QLabel>(plain, "Label6_0")->font().bold());
}

// The right-hand button answers with the message code, the Yes button with 6 and the Cancel button
// with 1. A caller can therefore treat an answer equal to its own code as a refusal.
struct AnswerCase {
    int16_t code;
    const char* button;
    int16_t answer;
};

TEST_F(MessageBoxTest, ClickedButtonsGiveTheDocumentedAnswers) {
    const AnswerCase cases[] = {
        {2400, "IconLabel_1", 6}, {2400, "IconLabel_0", 2400}, {2420, "IconLabel_0", 2420},
        {2430, "IconLabel_2", 1}, {2430, "IconLabel_1", 6},    {2430, "IconLabel_0", 2430},
        {2431, "IconLabel_1", 6}, {2431, "IconLabel_2", 1},    {2431, "IconLabel_0", 2431},
        {0, "IconLabel_0", 0},    {0, "IconLabel_1", 6},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.code));
        ModalScript script;
        bool closed = false;
        // Runs while ShowMessageBox holds the dialog open. Whether the click closed it is noted
        // here, as the dialog need not outlive the call.
        script.Then([&](QDialog& d) {
            ClickControl(d, QString::fromLatin1(c.button));
            closed = !d.isVisible();
            return d.result();
        });
        EXPECT_EQ(ShowMessageBox(c.code), c.answer);
        EXPECT_TRUE(closed);
    }
}

TEST_F(MessageBoxTest, EnterInTheHiddenBoxClosesAndLeavesTheCode) {
    ModalScript script;
    script.Then([](QDialog& d) {
        d.show();
        // Closeme is the line edit that takes the keyboard. Return closes the box with the same
        // answer as its right-hand button, the code itself, and leaves no text behind.
        QTest::keyClick(Child<QLineEdit>(d, "Closeme"), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(Child<QLineEdit>(d, "Closeme")->text().isEmpty());
        return d.result();
    });
    EXPECT_EQ(ShowMessageBox(9999), 9999);
}

TEST_F(MessageBoxTest, OtherKeysInTheHiddenBoxAreDiscarded) {
    MsgCode = 2420;
    Form26 box;
    box.show();
    // Other keys must neither close the box nor pile up as text in the field.
    QTest::keyClicks(Child<QLineEdit>(box, "Closeme"), "abc");
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(Child<QLineEdit>(box, "Closeme")->text().isEmpty());
}

TEST_F(MessageBoxTest, LinesOfAnEarlierUseNeverShow) {
    MsgLines[1] = QStringLiteral("first body");
    MsgCode = 2400;
    { Form26 first; }
    // With the shared line empty again, the old text could reach the second box only through
    // something the first one left behind.
    MsgLines[1].clear();
    MsgCode = 100;
    Form26 second;
    EXPECT_TRUE(Child<QLabel>(second, "Label6_1")->text().isEmpty());
}

TEST_F(MessageBoxTest, SearchStripShowsOnlyItsGreenTitleAndIsSilent) {
    // Made before the box, because sounds play while a box is being built and would otherwise be
    // missed.
    SoundLog sounds(DataPath);
    MsgCode = kMsgSearchStrip;
    Form26 strip;
    EXPECT_EQ(Child<QLabel>(strip, "Label6_0")->text(),
              QStringLiteral("Searching for your card ....."));
    EXPECT_EQ(Child<QLabel>(strip, "Label6_0")->palette().color(QPalette::WindowText),
              QColor(115, 163, 44));
    EXPECT_EQ(strip.height(), Twips(450));
    EXPECT_TRUE(sounds.Played().isEmpty());
}

TEST_F(MessageBoxTest, NotifySoundsForPresetsAndClickFor8881) {
    // The boxes below are built and destroyed without being shown, yet each plays its one sound,
    // so the sound does not wait for the window to appear.
    SoundLog sounds(DataPath);
    MsgCode = 2400;
    { Form26 a; }
    MsgCode = 8881;
    { Form26 b; }
    MsgCode = 0;
    { Form26 c; }
    EXPECT_EQ(sounds.Played(), QStringList({QStringLiteral("notify"), QStringLiteral("click"),
                                            QStringLiteral("notify")}));
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

class ProgramMessageTest : public PunchwellTest {};

// Core code that reports a refusal through ShowProgramMessage gets this very box.
TEST_F(ProgramMessageTest, CoreMessagesAreShownInTheProgramsBox) {
    // Connects ShowProgramMessage to this box and so has to come before the first message.
    InstallProgramMessageBox();
    ModalScript script;
    QString title;
    // The step clicks nothing and returns Accepted, yet the caller gets the message code back:
    // without a button the code is the answer.
    script.Then([&](QDialog& d) {
        EXPECT_NE(qobject_cast<Form26*>(&d), nullptr);
        // Read while the box is open, to catch the title as the box had it.
        title = MsgLines[2];
        return QDialog::Accepted;
    });
    MsgLines[1] = QStringLiteral("Body");
    MsgLines[2] = QStringLiteral("Early Clock-In");
    EXPECT_EQ(ShowProgramMessage(kMsgNotice), kMsgNotice);
    EXPECT_EQ(title, QStringLiteral("Early Clock-In"));

    // A question: the preset in, the answer out, and the answer word free again afterwards.
    script.Then([](QDialog& d) {
        // During the call MsgCode holds the preset; the check after the call finds it back at 0,
        // so the next user of the variable does not meet an old answer.
        EXPECT_EQ(MsgCode, kMsgQuestion);
        ClickControl(d, QStringLiteral("IconLabel_1"));
        return d.result();
    });
    EXPECT_EQ(ShowProgramMessage(QStringLiteral("Apply?"), QStringLiteral("Value Exceeds Bank"),
                                 kMsgQuestion),
              kMsgYes);
    EXPECT_EQ(MsgCode, 0);
    // Confirms that both scripted steps were used, so each of the two messages really opened a
    // dialog.
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace pw::test

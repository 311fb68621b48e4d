// The popup menu items that act: the legend code into the open editor, the project page, the
// about box, the desktop shortcut, the port presets and the dialogs not built yet.
#include "program/menu_actions.h"
#include "core/codes.h"
#include "core/main_face.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/desktop_shortcut.h"
#include "store/store_messages.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// A main window reduced to a switch and two logs. Tests set editorShown to open or close the
// editor and read back, in order, the codes and page captions the menu actions sent.
class EditorFace : public MainFace {
public:
    bool CardEditorShown() const override { return editorShown; }
    void SetEditorMarker(const QString& code) override { markers << code; }
    void ShowProjectPage(const QString& caption) override { pages << caption; }
    bool editorShown = false;
    QStringList markers;
    QStringList pages;
};

class MenuActionsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Hooks keeps the address of face_, a fixture member that lives as long as the test body.
        // With Act set as well, ChooseMenuItem runs the real ActMenuItem, which reports to this
        // face.
        Hooks.Face = &face_;
        Hooks.Menus.Act = ActMenuItem;
    }
    EditorFace face_;
};

TEST_F(MenuActionsTest, LegendLinePutsItsCodeIntoTheOpenEditorOnly) {
    const struct {
        int index;
        const char* code;
    } lines[] = {{0, "*"},  {1, "**"}, {2, "PSL"}, {3, "SL"},  {10, "PBT"},
                 {11, "B"}, {12, "C"}, {13, "+"},  {14, "SA"}, {15, "AC"}};
    // Closed editor: nothing happens.
    ASSERT_TRUE(ChooseMenuItem(MenuItemName("mitem_junj", 2)).has_value());
    EXPECT_TRUE(face_.markers.isEmpty());
    face_.editorShown = true;
    QStringList expected;
    for (const auto& line : lines) {
        ChooseMenuItem(MenuItemName("mitem_junj", line.index));
        expected << QLatin1String(line.code);
    }
    EXPECT_EQ(face_.markers, expected);
    // The start-up's captions (description, tab, blanks, code) give the same codes.
    RecaptionLegend();
    EXPECT_EQ(MenuItem("mitem_junj", 2).Caption, "Paid Sick Leave\t      PSL");
    EXPECT_EQ(MenuItem("mitem_junj", 11).Caption, "Break Time\t      B");
    face_.markers.clear();
    // Only "B" may reach the editor: the description, the tab and the padding blanks of the
    // caption have to be dropped.
    ChooseMenuItem(MenuItemName("mitem_junj", 11));
    EXPECT_EQ(face_.markers, QStringList({"B"}));
}

// The page is the item's index plus one, so item 1 opens page 2 and item 11 opens page 12. The
// caption is handed on unchanged, including its leading blank.
TEST_F(MenuActionsTest, ProjectItemShowsItsPageAndTotalAllProjectsIsPageTwelve) {
    MenuItem("mitem_job", 1).Caption = " Framing";
    MenuItem("mitem_job", 11).Caption = "Total All Projects";
    ChooseMenuItem(MenuItemName("mitem_job", 1));
    EXPECT_EQ(TheOpenCard.PageIndex, 2);
    ChooseMenuItem(MenuItemName("mitem_job", 11));
    EXPECT_EQ(TheOpenCard.PageIndex, 12);
    EXPECT_EQ(face_.pages, QStringList({" Framing", "Total All Projects"}));
    // A hidden project item cannot be chosen.
    MenuItem("mitem_job", 5).Visible = false;
    EXPECT_FALSE(ChooseMenuItem(MenuItemName("mitem_job", 5)).has_value());
    // The refused choice leaves the page from the last accepted one.
    EXPECT_EQ(TheOpenCard.PageIndex, 12);
}

TEST_F(MenuActionsTest, AboutShowsTheVersionAsThreeNumbers) {
    EXPECT_TRUE(AboutBody(2, 1, 4).startsWith("Program Version Number:  2.1.4\n\n"));
    MessageRecorder messages;
    MsgShrink = 0;
    // The recorder takes the message in place of a window. Afterwards MsgCode and MsgShrink, which
    // are shared with other messages, must both read 0.
    mitem_about_Click();
    EXPECT_EQ(messages.titles, QStringList({"About Punchwell"}));
    EXPECT_EQ(messages.presets, QList<int16_t>({kMsgNoticeFitted}));
    EXPECT_EQ(MsgCode, 0);
    EXPECT_EQ(MsgShrink, 0);
}

TEST_F(MenuActionsTest, DesktopShortcutOnlyOnYesAndItStartsTheProgramByAbsolutePath) {
    const QString desktop = Data("Desktop");
    // The desktop is moved into the test's data folder, so the user's own desktop is not touched.
    SetDesktopFolderForTest(desktop);
    const QString entry = desktop + "/Punchwell.desktop";
    {
        // Each recorder lives in its own block, so the No answer is gone before the one that
        // answers Yes is set up.
        MessageRecorder messages(0, kAnswerNo);
        mitem_createshortcut_Click();
        EXPECT_EQ(messages.titles, QStringList({" Create Shortcut"}));
    }
    EXPECT_FALSE(QFile::exists(entry));
    {
        MessageRecorder messages(0, kAnswerYes);
        mitem_createshortcut_Click();
        EXPECT_EQ(messages.titles.size(), 1);  // the question, no failure
    }
    const QString text = QString::fromUtf8(ReadBytes(entry));
    const QString program = QCoreApplication::applicationFilePath();
    ASSERT_TRUE(QFileInfo(program).isAbsolute());
    // Started on this program folder, given as its argument.
    EXPECT_TRUE(
        text.contains("\nExec=\"" + program + "\" \"" + QDir(DataPath).absolutePath() + "\"\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nPath=" + QDir(DataPath).absolutePath() + "\n"));
    // Many desktops start an entry file only when its execute bit is set.
    EXPECT_TRUE(QFileInfo(entry).permissions() & QFile::ExeOwner);
    SetDesktopFolderForTest({});
}

// Inside the quotes of an Exec line, a quote, a dollar sign and a backtick need a backslash, and
// the file format doubles that backslash again, so a"b is written as a\\"b. A percent sign is
// doubled because a single one starts a field code. A line break becomes the two characters \n, so
// a path cannot begin a line of its own in the entry.
TEST_F(MenuActionsTest, ShortcutPathsCannotChangeWhatIsStarted) {
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/punch well/Punchwell", "Exec=\"/opt/punch well/Punchwell\""},
        {"/opt/a\"b/$HOME/`x`/Punchwell", "Exec=\"/opt/a\\\\\"b/\\\\$HOME/\\\\`x\\\\`/Punchwell\""},
        {"/opt/100%/Punchwell", "Exec=\"/opt/100%%/Punchwell\""},
        {"/opt/new\nline/Punchwell", "Exec=\"/opt/new\\nline/Punchwell\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const QString text = QString::fromUtf8(
            DesktopEntryText({"Punchwell", QString::fromUtf8(c.program), {}, "/data", {}}));
        // Comparing whole lines also catches anything added after the closing quote; no argument
        // is passed here, so the line ends with the program.
        EXPECT_TRUE(text.split('\n').contains(QString::fromUtf8(c.exec))) << text.toStdString();
    }
}

TEST_F(MenuActionsTest, ItemsOfWindowsNotWiredOpenNothingAndOthersReachTheirWindow) {
    MessageRecorder messages;
    // No window hooks are set yet, so these choices must pass quietly, without a message.
    for (const char* item : {"mitem_setalarms", "mitem_defprint", "mitem_edittask"}) {
        ChooseMenuItem(QString::fromLatin1(item));
    }
    // The port presets act only on the open e-mail settings window: without it, nothing.
    ChooseMenuItem(MenuItemName("mitem_port", 0));
    EXPECT_TRUE(messages.titles.isEmpty()) << messages.titles.join('|').toStdString();

    QList<int16_t> requests;
    QStringList ports;
    // Both editors write to the same list, so one comparison checks the request codes and their
    // order: the alarms and printer items go to the management dialog, the task item to the
    // project list editor with 0.
    Hooks.Menus.ManagementDialog = [&requests](int16_t request) { requests << request; };
    Hooks.Menus.ProjectListEditor = [&requests](int16_t request) {
        requests << request;
        return false;
    };
    Hooks.Menus.SmtpPortChosen = [&ports](const QString& port) { ports << port; };
    // Starting from -1 makes the 0 expected at the end a value the menu actions must have written
    // themselves.
    DialogCode = -1;
    ChooseMenuItem("mitem_setalarms");
    ChooseMenuItem("mitem_defprint");
    ChooseMenuItem("mitem_edittask");
    // Items 0 to 3 each send their own preset as text, so the order of the list ties every port to
    // its index.
    for (int i = 0; i <= 3; ++i) {
        ChooseMenuItem(MenuItemName("mitem_port", i));
    }
    EXPECT_EQ(requests, QList<int16_t>({kManageAlarms, kManagePrinter, 0}));
    EXPECT_EQ(ports, QStringList({"2525", "25", "2082", "25025"}));
    EXPECT_EQ(DialogCode, 0);
    EXPECT_TRUE(messages.titles.isEmpty());
}

}  // namespace
}  // namespace pw::test

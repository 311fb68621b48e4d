/*
 * Drives the settings dialogs Form20, Form16 and Form2 through their click handlers, typed keys
 * and mouse presses, then checks what they leave behind: the host configuration read back from
 * disk, the settings store, data files, global variables and the arguments handed to the share
 * tool. The dialogs take their starting values from globals such as ComputerName and AutoClose, so
 * a test sets these before it builds a window. Message boxes go to a MessageRecorder that must
 * exist before the click that raises them. The first-start tests reach Form20 through
 * Hooks.FirstRunSettings, so they install the windows and a modal handler first and put the old
 * handler back afterwards.
 */
#include "security/folder_share.h"
#include "security/folder_share_window.h"
#include "security/program_defaults.h"
#include "security/program_defaults_window.h"
#include "security/security_settings_window.h"
#include "security/settings_windows_layout.h"

#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "security/config_files.h"
#include "security/master_password.h"
#include "store/store_messages.h"
#include "support/control_table_check.h"
#include "support/fixture.h"
#include "support/list_press.h"
#include "support/text_routes.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace pw {
namespace {

using test::BringText;
using test::kTextRoutes;
using test::MessageRecorder;
using test::RouteName;
using test::TextRoute;

TEST(SettingsTables, AreWellFormed) {
    // The checker's answer is text, empty for a well-formed table, so a failing comparison prints
    // what it found.
    EXPECT_EQ(test::CheckControlTable(Form20Controls(), kForm20Name).toStdString(), "");
    EXPECT_EQ(test::CheckControlTable(Form16Controls(), kForm16Name).toStdString(), "");
    EXPECT_EQ(test::CheckControlTable(Form2Controls(), kForm2Name).toStdString(), "");
}

// Gives the tests a known computer name and a fresh configuration with management and clock
// synchronisation on.
class SettingsWindowsTest : public test::PunchwellTest {
protected:
    // The base class sets up first, so the values assigned here are the ones in force when the
    // test body starts.
    void SetUp() override {
        PunchwellTest::SetUp();
        NL2 = QStringLiteral("\r\n");
        ComputerName = QStringLiteral("HOST");
        Config = ConfigRecord{};
        // On is kept as -1 and off as 0: the tests below read TimeSyncOn back as -1 when it was
        // left on and as 0 after it was turned off.
        Config.MgmtAllowed = -1;
        Config.TimeSyncOn = -1;
    }
};

// One window is carried from typing to recording, so the last checks depend on the steps before:
// the password set to "abcd", the name typed as "timehost" and synchronisation turned off.
TEST_F(SettingsWindowsTest, Form20TakesOnlyWhatItsBoxesAllowAndRecords) {
    Form20 w(false, 0);
    // The password box never shows a stored password and drops what is not a letter or digit.
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(w.Text1->echoMode(), QLineEdit::Password);
    // Without the "!" and the blank, 15 characters remain; the box holds 12, so the final "901" is
    // dropped as well.
    QTest::keyClicks(w.Text1, QStringLiteral("ab!c d12345678901"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("abcd12345678"));
    EXPECT_TRUE(w.model.changed);
    EXPECT_EQ(w.Picture4->width(), Twips(MaskWidth(12)));
    w.PassChar_Click();
    EXPECT_EQ(w.Text1->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(w.Picture4->isVisible());
    // Replaces the twelve characters with the short password that the recorded configuration is
    // matched against at the end.
    w.Text1->setText(QStringLiteral("abcd"));
    // The server box drops a blank; synchronisation off disables it and Verify.
    w.Text2->clear();
    QTest::keyClicks(w.Text2, QStringLiteral("time host"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("timehost"));
    // Checked while synchronisation is still on, so that the disabled state found below is known
    // to come from the click.
    EXPECT_TRUE(w.Buttons[3].caption->isEnabled());
    w.Label3_Click(4);
    EXPECT_FALSE(w.Text2->isEnabled());
    EXPECT_FALSE(w.Buttons[3].caption->isEnabled());
    // Management off greys its password row.
    w.Label3_Click(0);
    EXPECT_EQ(w.Label3[2]->palette().color(QPalette::WindowText), SpecColor(kAnswerGrey));
    w.Label3_Click(1);

    MessageRecorder shown(kMsgYes);
    w.IconLabel_Click(kSettingsRecord);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(DialogCode, 0);
    const auto host = ReadHostConfig();
    // Has to stop the test when nothing was read, as the lines below dereference host.
    ASSERT_TRUE(host);
    // Compared through the matcher and not as plain text, so the test does not depend on the form
    // in which the password is kept.
    EXPECT_TRUE(MasterPasswordMatches(host->MasterPassword, QStringLiteral("abcd")));
    // The name is recorded even though its box was disabled when Record was pressed.
    EXPECT_EQ(host->ServerName.Trimmed(), QStringLiteral("timehost"));
    EXPECT_EQ(host->TimeSyncOn, 0);
}

// "Ωhost" comes into the server box: the key of the "Ω" beeps, as every key the box does not
// take; whole (a paste, a drop, an input method's commit), the text is refused by name, as the
// configuration files would keep a "?" in its place. Latin-1 letters come in every way.
TEST_F(SettingsWindowsTest, Form20RefusesAServerNameTheFilesCannotKeep) {
    Form20 w(false, 0);
    // Title and text are joined with ": ", as the loop below joins them, so one comparison covers
    // both.
    const QString refusal = QStringLiteral(
        "Invalid Entry: The security settings cannot store the character "
        "\"\u03a9\" (U+03A9), so the text holding it was not entered.");
    for (const TextRoute route : kTextRoutes) {
        SCOPED_TRACE(RouteName(route));
        // A new recorder for each route, so a message from one route is not counted against the
        // next.
        MessageRecorder shown;
        // Text already in the box tells the outcomes apart: "timehost" if the letters after the
        // "Ω" were taken, "time" if the whole text was refused.
        w.Text2->setText(QStringLiteral("time"));
        BringText(w.Text2, w.Text2, route, QStringLiteral("\u03a9host"));
        QStringList told;
        for (qsizetype i = 0; i < shown.titles.size(); ++i) {
            told << shown.titles[i] + QStringLiteral(": ") + shown.texts[i];
        }
        if (route == TextRoute::Keys) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(w.Text2->text(), QStringLiteral("timehost"));
        } else {
            // Comparing whole lists also fails if the same refusal is shown twice.
            EXPECT_EQ(told, QStringList{refusal});
            EXPECT_EQ(w.Text2->text(), QStringLiteral("time"));
        }
    }
    for (const TextRoute route : {TextRoute::Menu, TextRoute::Drop, TextRoute::InputMethod}) {
        SCOPED_TRACE(RouteName(route));
        MessageRecorder shown;
        w.Text2->clear();
        // "ü" is U+00FC and lies within Latin-1, which ends at U+00FF; "Ω" at U+03A9 lies beyond
        // it.
        BringText(w.Text2, w.Text2, route, QStringLiteral("z\u00fcrich"));
        EXPECT_TRUE(shown.titles.isEmpty());
        EXPECT_EQ(w.Text2->text(), QStringLiteral("z\u00fcrich"));
    }
}

// The master password box stands out from the window as the server name's box does: its edge,
// on every side, is drawn well apart from both the window about it and the box inside, whether
// the box is empty, masked at any length (the box slides under its bullets) or shows its
// characters; the workstation panel laid over the view covers it.
TEST_F(SettingsWindowsTest, Form20OutlinesTheMasterPasswordBox) {
    Form20 w(false, 0);
    w.show();
    // Sums the differences of red, green and blue, giving 0 for equal colours and 765 for black
    // against white. Two greys 30 steps apart give 90, the least the checks below accept.
    const auto apart = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // The box is the parent of Text1; its place is mapped to the window's coordinates because the
    // pixels are read from a picture of the whole window.
    const QRect box(w.Text1->parentWidget()->mapTo(&w, QPoint(0, 0)),
                    w.Text1->parentWidget()->size());
    for (const QString& typed : {QString(), QStringLiteral("ab"), QStringLiteral("abcdef"),
                                 QStringLiteral("abcdefghijkl")}) {
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(typed.toStdString() + (shown ? " shown" : " masked"));
            // PassChar_Click switches between masked and shown, so it is pressed only when the
            // state differs. The window is kept between texts: "ab" starts in the shown state that
            // the empty text ended in, and one press masks it again.
            if (w.model.showPassword != shown) {
                w.PassChar_Click();
            }
            w.Text1->setText(typed);
            const QImage shot = w.grab().toImage();
            // One sample lies four pixels outside the left edge, the other three pixels inside the
            // right edge.
            const QColor window = shot.pixelColor(box.left() - 4, box.center().y());
            const QColor inside = shot.pixelColor(box.right() - 3, box.center().y());
            const struct {
                const char* side;
                QPoint at;
            } edges[] = {{"left", {box.left(), box.center().y()}},
                         {"right", {box.right(), box.center().y()}},
                         {"top", {box.center().x(), box.top()}},
                         {"bottom", {box.center().x(), box.bottom()}}};
            for (const auto& e : edges) {
                SCOPED_TRACE(e.side);
                // QRect's right() and bottom() name the last pixels inside the rectangle, so all
                // four points lie on the box itself.
                const QColor drawn = shot.pixelColor(e.at);
                EXPECT_GE(apart(drawn, window), 90) << qPrintable(drawn.name());
                EXPECT_GE(apart(drawn, inside), 90) << qPrintable(drawn.name());
            }
        }
    }
    // Under the workstation panel the outline does not show through.
    w.Picture1->show();
    // Raised above its sibling widgets, as showing the panel alone does not settle which of them
    // is drawn on top.
    w.Picture1->raise();
    const QImage covered = w.grab().toImage();
    // If the panel covers both points evenly, the edge pixel has the same colour as the one four
    // pixels to its left.
    EXPECT_EQ(covered.pixelColor(box.left(), box.center().y()),
              covered.pixelColor(box.left() - 4, box.center().y()));
}

// The first start's settings window, as the start-up reaches it.
TEST_F(SettingsWindowsTest, FirstRunRecordsThroughTheWindowOrEnds) {
    InstallSettingsWindows();
    // Closing comes first: it must leave no configuration, so the recording pass still begins as a
    // first start.
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record);
        const ModalHandler previous = SetModalHandler([record](QDialog& dialog) {
            // Casting to a reference throws if some other dialog is opened, so the test cannot go
            // on with the wrong window.
            auto& w = dynamic_cast<Form20&>(dialog);
            if (!record) {
                w.IconLabel_Click(kSettingsClose);
                return w.result();
            }
            w.Label3_Click(4);  // no clock synchronisation
            w.Text1->setText(QStringLiteral("Owner1"));
            w.IconLabel_Click(kSettingsRecord);
            return w.result();
        });
        MessageRecorder shown(kMsgYes);
        EXPECT_EQ(Hooks.FirstRunSettings(), record);
        SetModalHandler(previous);
        EXPECT_EQ(LookUpHostConfig().there, record);
    }
}

// The host's first start: the server box names this computer, and Verify and Record with
// synchronisation on take it as it stands, though no time service runs here.
TEST_F(SettingsWindowsTest, FirstRunVerifiesTheHostItselfAndRecordsWithSynchronisation) {
    InstallSettingsWindows();
    const ModalHandler previous = SetModalHandler([](QDialog& dialog) {
        auto& w = dynamic_cast<Form20&>(dialog);
        w.show();
        // The name comes from ComputerName, which the fixture set.
        EXPECT_EQ(w.Text2->text(), QStringLiteral("HOST"));
        QTest::mouseClick(w.Buttons[int{kSettingsVerify}].caption, Qt::LeftButton);
        w.Text1->setText(QStringLiteral("Owner1"));
        QTest::mouseClick(w.Buttons[int{kSettingsRecord}].caption, Qt::LeftButton);
        return w.result();
    });
    MessageRecorder shown(kMsgYes);
    EXPECT_TRUE(Hooks.FirstRunSettings());
    SetModalHandler(previous);
    // Guards front() below, which must not be called on an empty list.
    ASSERT_FALSE(shown.presets.isEmpty());
    // Verify is pressed before Record, so its message is the first; the next check covers the
    // messages of both presses.
    EXPECT_EQ(shown.presets.front(), kMsgServerFound);
    EXPECT_FALSE(shown.titles.contains(QStringLiteral(" Server Name Not Verified")));
    const auto host = ReadHostConfig();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->TimeSyncOn, -1);
    EXPECT_EQ(host->ServerName.Trimmed(), QStringLiteral("HOST"));
}

// On the first start a circle answers as the word beside it: the settings chosen by pressing
// the circles with the mouse are recorded. While management is not allowed, its password
// row's circles, like its words, take no press.
TEST_F(SettingsWindowsTest, FirstRunCirclesPressedWithTheMouseAreRecorded) {
    InstallSettingsWindows();
    const ModalHandler previous = SetModalHandler([](QDialog& dialog) {
        auto& w = dynamic_cast<Form20&>(dialog);
        w.show();
        // Finds the row's entry in the control table and returns its yes or no circle, or null if
        // the table has no such row.
        const auto circle = [&w](SettingsRow row, bool yes) -> ClickLabel* {
            for (const SettingsRowControls& c : kSettingsRowControls) {
                if (c.row == row) {
                    return w.PBox[yes ? c.yesMark : c.noMark];
                }
            }
            return nullptr;
        };
        const auto press = [&circle](SettingsRow row, bool yes) {
            QTest::mouseClick(circle(row, yes), Qt::LeftButton);
        };
        press(SettingsRow::MgmtAllowed, false);
        EXPECT_FALSE(circle(SettingsRow::MgmtPassword, true)->isEnabled());
        // Pressed on purpose while disabled: the row's mark must stay None.
        press(SettingsRow::MgmtPassword, true);
        EXPECT_EQ(w.model.screen.Mark(SettingsRow::MgmtPassword), RowMark::None);
        // Management has to be allowed again before the loop, or the press on its password row
        // would have no effect.
        press(SettingsRow::MgmtAllowed, true);
        for (SettingsRow row :
             {SettingsRow::MgmtPassword, SettingsRow::StartPassword, SettingsRow::ClosePassword}) {
            press(row, true);
        }
        press(SettingsRow::TimeSync, false);
        EXPECT_FALSE(w.Text2->isEnabled());
        w.Text1->setText(QStringLiteral("Owner1"));
        QTest::mouseClick(w.Buttons[int{kSettingsRecord}].caption, Qt::LeftButton);
        return w.result();
    });
    MessageRecorder shown(kMsgYes);
    EXPECT_TRUE(Hooks.FirstRunSettings());
    SetModalHandler(previous);
    const auto host = ReadHostConfig();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->MgmtAllowed, -1);
    EXPECT_EQ(host->MgmtPasswordRequired, -1);
    EXPECT_EQ(host->StartPasswordRequired, -1);
    EXPECT_EQ(host->ClosePasswordRequired, -1);
    EXPECT_EQ(host->TimeSyncOn, 0);
}

// A workstation pressed in the list with the mouse is chosen: Change, Delete and Show act on it.
TEST_F(SettingsWindowsTest, AWorkstationPressedWithTheMouseIsChosen) {
    ConfigRecord desk;
    desk.TimeSyncOn = -1;
    // Both stations are saved before the window is built, so that its list can show them.
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("BACKROOM"), desk).ok);
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("FRONTDESK"), desk).ok);
    Form20 w(false, 0);
    w.show();
    QTest::mouseClick(w.Buttons[int{kSettingsStationAccess}].caption, Qt::LeftButton);
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_FALSE(w.Buttons[int{kSettingsChange}].caption->isEnabled());
    // Rows count from 0, so this is the second station, FRONTDESK, which Label8 must name after
    // Change.
    test::PressListRow(w.List1, 1);
    for (SettingsCommand command : {kSettingsChange, kSettingsDelete, kSettingsShow}) {
        EXPECT_TRUE(w.Buttons[int{command}].caption->isEnabled()) << command;
    }
    EXPECT_EQ(w.List1->selectedItems(), QList<QListWidgetItem*>{w.List1->item(1)});
    QTest::mouseClick(w.Buttons[int{kSettingsChange}].caption, Qt::LeftButton);
    EXPECT_TRUE(w.Label8->text().contains(QStringLiteral("FRONTDESK")));
}

TEST_F(SettingsWindowsTest, Form16ApplyStoresAndXWritesNothing) {
    // Set before either window is built: the caption fills Text1[1], the symbol Text1[2], and
    // AutoClose ticks Check2.
    IdCaption = QStringLiteral("Soc. Sec. #");
    CurrencySymbol = QStringLiteral("$");
    AutoClose = 1;
    {
        Form16 w;
        EXPECT_EQ(w.Text1[1]->text(), QStringLiteral("Soc. Sec. #"));
        EXPECT_TRUE(w.Option1[0]->isChecked());
        EXPECT_TRUE(w.Check2->isChecked());
        w.Text1[0]->setText(QStringLiteral("Acme"));
        w.Option1[1]->setChecked(true);
        // Button 0 leaves without storing, although a name and another option were chosen; button
        // 1, pressed on the second window, applies.
        w.iconbutton_Click(0);
    }
    EXPECT_FALSE(QFileInfo::exists(Data(kProgSetFile)));
    EXPECT_FALSE(QFileInfo::exists(Data(kClock24File)));
    EXPECT_TRUE(GetSetting(QStringLiteral("Setup"), QStringLiteral("CompanyName")).isEmpty());
    EXPECT_TRUE(CompanyText.isEmpty());

    Form16 w;
    // The box already holds "$" from CurrencySymbol, so only the "Z" still fits.
    QTest::keyClicks(w.Text1[2], QStringLiteral("ZAR"));
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("$Z"));  // two characters at most
    w.Text1[0]->setText(QStringLiteral("Acme"));
    w.Option1[1]->setChecked(true);
    w.Check2->setChecked(false);
    w.iconbutton_Click(1);
    EXPECT_TRUE(QFileInfo::exists(Data(kClock24File)));
    const QByteArray bytes = ReadBytes(Data(kProgSetFile));
    // Bytes 121 and 122 are the last two of 123, so the size must hold before they are read.
    ASSERT_EQ(bytes.size(), 123);
    EXPECT_EQ(bytes[121], '\1');
    // This is the character "0", code 48, while the byte before it holds the plain value 1.
    EXPECT_EQ(bytes[122], '0');
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("AClose")), QStringLiteral("0"));
}

TEST_F(SettingsWindowsTest, Form2TakesAShareNameAndShares) {
    QList<QStringList> calls;
    // Stands in for the real tool, so no folder is shared on the machine running the test; the
    // arguments are kept for the checks below.
    TheShareTool().run = [&](const QString&, const QStringList& args) {
        calls << args;
        return ToolRun{0, {}};
    };
    Form2 w;
    EXPECT_EQ(w.Label5[0]->text(), QStringLiteral("\\\\HOST"));
    EXPECT_EQ(w.Text3->text(), QStringLiteral("Pwl Folder"));
    w.Text3->clear();
    EXPECT_FALSE(w.Buttons[0].caption->isEnabled());
    // The underscore and the dot are dropped; letters, the digit and the blank stay.
    QTest::keyClicks(w.Text3, QStringLiteral("Pay_roll.2 x"));
    EXPECT_EQ(w.Text3->text(), QStringLiteral("Payroll2 x"));
    EXPECT_TRUE(w.Buttons[0].caption->isEnabled());
    MessageRecorder shown;
    w.Iconlbl_Click(0);
    // Puts the default tool back, since the replacement refers to a local list. Only EXPECT checks
    // come before this, so it is reached even when one of them fails.
    TheShareTool() = ShareTool{};
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(calls.size(), 2);
    // The list is searched for a whole element, so the name with its blank has to arrive as a
    // single argument.
    EXPECT_TRUE(calls[1].contains(QStringLiteral("Payroll2 x")));
    EXPECT_EQ(HostFolder, QStringLiteral("\\\\HOST\\Payroll2 x\\"));
    EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" File Sharing")});
}

TEST_F(SettingsWindowsTest, Form2WithoutAComputerNameRefusesAndStaysOpen) {
    // Undoes the fixture's name before the window is built.
    ComputerName.clear();
    int runs = 0;
    TheShareTool().run = [&](const QString&, const QStringList&) {
        ++runs;
        return ToolRun{0, {}};
    };
    Form2 w;
    MessageRecorder shown;
    w.Iconlbl_Click(0);
    TheShareTool() = ShareTool{};
    // The refusal comes before the tool is run, so nothing is half shared and HostFolder stays
    // empty.
    EXPECT_EQ(runs, 0);
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" File Sharing")});
    EXPECT_TRUE(HostFolder.isEmpty());
}

}  // namespace
}  // namespace pw

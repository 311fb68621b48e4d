/*
 * These tests run the message center (Form10), the message composer (Form13) and the email
 * settings window against real mailbox and settings files, with dialogs and menus answered by
 * hooks or scripts. A message test sets the shared globals MailMode, MsgSender and MailOwner,
 * builds a window and calls its Timer1_Timer by hand, and only then looks at the lists. Sending
 * leaves a copy in the sender's mailbox and another in the receiver's, so many tests act on one
 * side and check the other. The settings tests fill the global SmtpSetup before building the
 * window, apply through it, and read back the saved record or the stored password. Some tests
 * inject a file fault, or count file writes, to pin down what the user is told and how often a
 * message is opened.
 */
#include "messages/email_settings_window.h"
#include "messages/message_center_window.h"

#include "cards/card_save.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "messages/mail_settings.h"
#include "messages/message_files.h"
#include "messages/notify_queue.h"
#include "platform/file_steps.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/list_press.h"
#include "support/modal_script.h"
#include "support/stored_mail_password.h"
#include "support/text_routes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <initializer_list>

namespace pw::test {
namespace {

// Base of all the tests here: three known employees, and hooks that stand in for the program's
// message box and popup menus so that no test waits for a person.
class MessageWindowsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The names are deliberately not in order of last name: the composer lists Hopper,
        // Lovelace, Turing, so Ada is employee 1 but row 1, the second row, in the composer's
        // list.
        const char* names[][2] = {{"Ada", "Lovelace"}, {"Alan", "Turing"}, {"Grace", "Hopper"}};
        for (int i = 0; i < 3; ++i) {
            Emp[i + 1] = EmployeeBuilder().Name(names[i][0], "", names[i][1]).Build();
            Emp[i + 1].Active = -1;
        }
        // The message box is replaced by a record of what it would have shown, in the form "title:
        // text", taken from MsgLines[2] and MsgLines[1]. Returning the preset answers with the
        // choice the caller passed in; a test that needs another answer replaces the hook.
        Hooks.ProgramMessage = [this](int16_t preset) {
            programMessages_ << MsgLines[2] + ": " + MsgLines[1];
            return preset;
        };
        // A popup menu is answered with the action whose object name equals choice_. A disabled
        // action counts as no choice, as does a name the menu does not hold, so a test cannot pick
        // what a user could not.
        Hooks.PopupMenu = [this](QMenu& menu) -> QAction* {
            for (QAction* a : menu.actions()) {
                if (a->objectName() == choice_) {
                    return a->isEnabled() ? a : nullptr;
                }
            }
            return nullptr;
        };
    }

    // Management writes each of `bodies` to Ada Lovelace through the real composer.
    void SendFromManagementToLovelace(std::initializer_list<const char*> bodies) {
        // The globals are set before the composer is built, and they stay set afterwards: a test
        // that goes on to open Ada's mailbox has to set MailMode and MailOwner itself.
        MailMode = 0;
        MsgSender = "Management";
        for (const char* body : bodies) {
            // A new composer for each body, so neither the selection nor the text of the last
            // message carries over.
            Form13 composer;
            composer.Timer1_Timer();
            composer.List1[0]->item(1)->setSelected(true);  // Lovelace
            composer.Text1->setPlainText(QString::fromLatin1(body));
            // The send button opens a menu, and the hook reads choice_ while the click is being
            // handled, so the name has to be in place before the click.
            choice_ = "mitem_sendto_0";
            composer.iconbutton_Click(1);
        }
    }

    // Collects every message since the test began. A test that compares the whole list after a
    // later step clears it first or looks only at the last entry.
    QStringList programMessages_;
    QString choice_;
};

TEST_F(MessageWindowsTest, ComposerAndCenterCarryAMessageFromManagementToAnEmployee) {
    MailMode = 0;
    MsgSender = "Management";
    Form13 composer;
    composer.Timer1_Timer();
    ASSERT_EQ(composer.List1[0]->count(), 3);
    EXPECT_EQ(composer.List1[0]->item(0)->text(), " Hopper , Grace");
    EXPECT_TRUE(composer.Label1_2->isHidden());
    composer.List1[0]->item(1)->setSelected(true);  // Lovelace
    // The composer keeps at most 600 characters: of these 700 the last 100 are cut off.
    composer.Text1->setPlainText(QString(700, 'x'));
    EXPECT_EQ(composer.Text1->toPlainText().size(), 600);
    composer.Text1->setPlainText("Please see me.");
    choice_ = "mitem_sendto_0";
    composer.iconbutton_Click(1);
    EXPECT_EQ(programMessages_, QStringList({"Message Sent: Your message has been sent."}));

    // Ada reads it in her mailbox: the message turns read, management's copy gets the receipt.
    MailMode = 5;
    // Mailbox owners are named "Last , First" with a space before the comma. The rows of the lists
    // carry a further space in front, which is not part of the name.
    MailOwner = "Lovelace , Ada";
    Form10 center;
    center.Timer1_Timer();
    ASSERT_EQ(center.List1[0]->count(), 1);
    EXPECT_EQ(center.Label3[0]->text(), "(1)");
    // The row's read mark stands between its last two tabs: "N" until the message is opened, "Y"
    // from then on.
    EXPECT_TRUE(center.List1[0]->item(0)->text().endsWith("\tN\t"));
    center.List1[0]->setCurrentRow(0);
    center.List1_Click(0);
    EXPECT_EQ(center.Text1->toPlainText(), "Please see me.");
    EXPECT_EQ(center.WhoName->text(), "Management");
    EXPECT_EQ(center.RecDate->text(), "12-14-26");
    EXPECT_TRUE(center.List1[0]->item(0)->text().endsWith("\tY\t"));
    EXPECT_TRUE(center.Buttons[1].caption->isEnabled());

    // Printed on the printer layer, into a PDF file.
    const std::unique_ptr<PageSink> page = MakePrinterPage(QString(), Data("message.pdf"));
    // PrtMsg draws on whatever page it is given, so the test can inspect the drawn items. The file
    // is measured while the page object still exists, which means that its bytes must not wait for
    // the destructor to be written.
    ASSERT_TRUE(center.PrtMsg(page.get()));
    EXPECT_GT(QFileInfo(Data("message.pdf")).size(), 0);
    QStringList printed;
    for (const DrawnItem& item : page->Drawn()) {
        printed << item.text;
        if (item.text == "Please see me.") {
            EXPECT_EQ(item.x, 900);
        }
    }
    EXPECT_TRUE(printed.contains("Message Sent By : Management"));
    EXPECT_TRUE(printed.contains("Please see me."));
    // "Print" on the current printer, gone since it was chosen: the message goes to no other
    // printer, and the user is told which one it was.
    SetInstalledPrintersForTest(QStringList{"Punchwell Gone Printer"});
    // Guards the check below: if another printer were current, the message would name that one, or
    // the page would really be printed.
    ASSERT_EQ(CurrentPrinterName(), "Punchwell Gone Printer");
    {
        // The script has to exist before the click, because the click returns only after the
        // message it brings up has been answered.
        ModalScript script;
        script.AnswerMessage();
        center.iconbutton_Click(1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.Shown(),
                  QStringList{" Print Message: The message could not be printed: the printer "
                              "\"Punchwell Gone Printer\" is not installed on this computer."});
    }

    // Management's window is built only after Ada has read the message, so the "Y" it lists comes
    // from the receipt written into management's own sent copy.
    MailMode = 0;
    Form10 management;
    management.Timer1_Timer();
    ASSERT_EQ(management.List1[1]->count(), 1);
    EXPECT_TRUE(management.List1[1]->item(0)->text().endsWith("\tY\t"));

    // Deleting the sent copy leaves Ada's message.
    management.List1[1]->setCurrentRow(0);
    management.List1[1]->item(0)->setSelected(true);
    choice_ = "mitem_delselected_0";
    // This button opens the delete menu, from which the hook takes "mitem_delselected_0"; the row
    // therefore has to be selected and choice_ set beforehand.
    management.iconbutton_Click(20);
    EXPECT_EQ(management.List1[1]->count(), 0);
    EXPECT_EQ(programMessages_.last(), "Messages Deleted: Messages Have Been Deleted.");
    EXPECT_EQ(ReadMailbox(MailboxFolder("Lovelace , Ada")).received.size(), 1u);
}

// Compose > Send > Finished: once the composer is closed, the center lists the message sent and
// counts it, and the received list keeps the message chosen in it.
TEST_F(MessageWindowsTest, AMessageSentIsListedAndCountedOnceTheComposerCloses) {
    // Writes the message files directly, without a composer: sender, receivers, text and time.
    // Management thus starts with one message received and none sent.
    SendMessageFiles("Lovelace , Ada", {{"Management", 0}}, "Can I leave early?", Now());
    MailMode = 0;
    Form10 center;
    center.Timer1_Timer();
    ASSERT_EQ(center.List1[0]->count(), 1);
    ASSERT_EQ(center.Label3[1]->text(), "(0)");
    center.List1[0]->setCurrentRow(0);
    center.List1_Click(0);
    ASSERT_EQ(center.Text1->toPlainText(), "Can I leave early?");

    // The step is queued before Compose is pressed, since the composer runs as a modal dialog
    // inside that click. Everything in the lambda happens while the center waits behind it.
    ModalScript script;
    script.Then([this](QDialog& d) {
        // A cast to a reference throws if some other dialog came up, so the test fails here rather
        // than press buttons on the wrong window.
        auto& composer = dynamic_cast<Form13&>(d);
        composer.Timer1_Timer();
        composer.List1[0]->item(1)->setSelected(true);  // Lovelace
        QTest::keyClicks(composer.Text1, "Yes, at four.");
        choice_ = "mitem_sendto_0";
        QTest::mouseClick(composer.Buttons[1].caption, Qt::LeftButton);  // Send
        QTest::mouseClick(composer.Buttons[0].caption, Qt::LeftButton);  // Finished
        return composer.result();
    });
    QTest::mouseClick(center.Buttons[3].caption, Qt::LeftButton);  // Compose
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(programMessages_, QStringList({"Message Sent: Your message has been sent."}));

    EXPECT_EQ(center.Label3[1]->text(), "(1)");
    ASSERT_EQ(center.List1[1]->count(), 1);
    EXPECT_TRUE(center.List1[1]->item(0)->text().contains("Lovelace , Ada"))
        << center.List1[1]->item(0)->text().toStdString();
    // Listing the sent message must not disturb the other side: the received count, the chosen row
    // and the text on show are what they were before Compose.
    EXPECT_EQ(center.Label3[0]->text(), "(1)");
    ASSERT_NE(center.List1[0]->currentItem(), nullptr);
    EXPECT_TRUE(center.List1[0]->currentItem()->isSelected());
    EXPECT_EQ(center.Text1->toPlainText(), "Can I leave early?");
}

// A message chosen in the mailbox with the arrow keys and Enter opens as a click opens it.
// "please see Łucja at the café": the composer refuses the "Ł" however it comes, by name, and
// Send refuses a text holding one rather than send a "?" in its place.
TEST_F(MessageWindowsTest, TheComposerRefusesALetterTheMessageCannotKeep) {
    MailMode = 0;
    MsgSender = "Management";
    Form13 composer;
    composer.Timer1_Timer();
    // The same text is brought in by each way a user has of entering it. The box and the recorded
    // messages are reset on each pass, so that one route cannot hide a failure of the next.
    for (const TextRoute route : kTextRoutes) {
        SCOPED_TRACE(RouteName(route));
        programMessages_.clear();
        composer.Text1->setPlainText(QStringLiteral("please see "));
        // Setting the text leaves the cursor at the start; without this move the new text would
        // land before "please see ".
        composer.Text1->moveCursor(QTextCursor::End);
        BringText(composer.Text1, composer.Text1->viewport(), route,
                  QStringLiteral("\u0141ucja at the caf\u00e9"));
        // Typed keys arrive one at a time, so only the "Ł" is dropped and "ucja at the café" still
        // follows. By the other routes the text arrives whole and is refused whole, leaving just
        // "please see ".
        const bool typed = route == TextRoute::Keys;
        EXPECT_EQ(programMessages_,
                  QStringList({QStringLiteral("Invalid Entry: The message cannot store the "
                                              "character \"\u0141\" (U+0141), so ") +
                               (typed ? QStringLiteral("it was not entered.")
                                      : QStringLiteral("the text holding it was not entered."))}));
        EXPECT_EQ(composer.Text1->toPlainText(),
                  typed ? QStringLiteral("please see ucja at the caf\u00e9")
                        : QStringLiteral("please see "));
    }
    // Latin-1 letters come in every way.
    for (const TextRoute route : kTextRoutes) {
        // The limit is Latin-1, which ends at U+00FF: "ñ" (U+00F1) and "ß" (U+00DF) fit, "Ł"
        // (U+0141) does not.
        SCOPED_TRACE(RouteName(route));
        programMessages_.clear();
        composer.Text1->clear();
        BringText(composer.Text1, composer.Text1->viewport(), route,
                  QStringLiteral("Nu\u00f1ez Stra\u00dfe"));
        EXPECT_TRUE(programMessages_.isEmpty());
        EXPECT_EQ(composer.Text1->toPlainText(), QStringLiteral("Nu\u00f1ez Stra\u00dfe"));
    }

    // A text put into the box by other means is refused at Send: nothing goes.
    programMessages_.clear();
    composer.List1[0]->item(1)->setSelected(true);  // Lovelace
    // setPlainText gets past the check made on entry, as the text compared below shows, which
    // leaves Send as the last place where the letter can be stopped.
    composer.Text1->setPlainText(QStringLiteral("please see \u0141ucja at the caf\u00e9"));
    choice_ = "mitem_sendto_0";
    composer.iconbutton_Click(1);
    EXPECT_EQ(programMessages_,
              QStringList({"Invalid Entry: The message cannot store the character \"\u0141\" "
                           "(U+0141), so the text holding it was not entered."}));
    // No file may reach Ada's mailbox, and the text stays in the box so that the user can correct
    // it instead of typing it again.
    EXPECT_TRUE(QDir(MailboxFolder("Lovelace , Ada")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(composer.Text1->toPlainText(),
              QStringLiteral("please see \u0141ucja at the caf\u00e9"));
}

TEST_F(MessageWindowsTest, AMessageChosenWithTheKeyboardOpens) {
    SendFromManagementToLovelace({"First note.", "Second note."});
    MailMode = 5;
    MailOwner = "Lovelace , Ada";
    Form10 center;
    // The window is shown because the test sends real key events and later checks that Enter has
    // not closed it.
    center.show();
    center.Timer1_Timer();
    QListWidget* received = center.List1[0];
    ASSERT_EQ(received->count(), 2);
    QStringList opened;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // With no row current yet, the first Down goes to row 0 and the second to row 1, so the
        // loop opens each message once.
        QTest::keyClick(received, Qt::Key_Down);
        ASSERT_EQ(received->currentRow(), row);
        QTest::keyClick(received, Qt::Key_Return);
        EXPECT_TRUE(center.isVisible());
        EXPECT_TRUE(received->item(row)->text().endsWith("\tY\t")) << "read";
        EXPECT_EQ(center.WhoName->text(), "Management");
        EXPECT_TRUE(center.Buttons[21].caption->isEnabled());
        opened << center.Text1->toPlainText();
    }
    // The two messages are sent one right after the other, so the test does not rely on which is
    // listed first, only on both having been opened.
    opened.sort();
    EXPECT_EQ(opened, QStringList({"First note.", "Second note."}));
}

// Ada opens a message while the sync of her mailbox after its new name's removal fails: the
// message is shown, listed read, its receipt written, and she is told it is marked read, in the
// words of a removal that may not survive a power failure.
TEST_F(MessageWindowsTest, AMessageWhoseNewNameWentUnsyncedIsToldAsMarkedRead) {
    SendFromManagementToLovelace({"First note.", "Second note."});
    QStringList told;
    // The warning about the sync comes through SystemMessage, not through the ProgramMessage hook
    // of the fixture, so it is gathered separately here.
    InstallHook message(Hooks.SystemMessage, [&](const QString& text, const QString& title,
                                                 MessageButtons, MessageIcon) {
        told << title + QStringLiteral(": ") + text;
        return kAnswerOk;
    });
    MailMode = 5;
    MailOwner = "Lovelace , Ada";
    Form10 center;
    center.Timer1_Timer();
    QListWidget* received = center.List1[0];
    ASSERT_EQ(received->count(), 2);
    received->setCurrentRow(0);
    // Opening the first message is a rehearsal: its file steps are recorded, and the sync that
    // follows the removal is picked out of them as the fault to inject. The second message is
    // opened by the same steps, so the fault strikes at the same point. If opening takes other
    // steps one day, the fault moves with them.
    const FileFault sync = SyncAfterRemoval(StepsInOrder([&] { center.List1_Click(0); }));
    ASSERT_TRUE(told.isEmpty()) << told.join('\n').toStdString();

    const QString box = MailboxFolder("Lovelace , Ada");
    // An unread message is a file whose name ends in " New.txt". One is left, because opening the
    // first message removed that name.
    const QStringList unread = QDir(box).entryList({QStringLiteral("* New.txt")}, QDir::Files);
    ASSERT_EQ(unread.size(), 1);
    received->setCurrentRow(1);
    // The fault is armed only around this one click, so neither the listing above nor the checks
    // below can run into it.
    InjectFileFault(sync);
    center.List1_Click(0);
    ClearFileFault();

    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral(" Message Marked Read: ") +
                                   QDir::toNativeSeparators(box + unread[0]) +
                                   QStringLiteral(" was removed, but the removal may not survive "
                                                  "a power failure (Input/output error).")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("The message is shown and marked read.")))
        << told[0].toStdString();
    EXPECT_TRUE(received->item(1)->text().endsWith("\tY\t"));
    // The removal itself succeeded and only its sync failed, so the unread name is gone all the
    // same.
    EXPECT_TRUE(QDir(box).entryList({QStringLiteral("* New.txt")}, QDir::Files).isEmpty());
    const QString sent = MailboxFolder("Management");
    const QStringList copies = QDir(sent).entryList({QStringLiteral("* Sent.txt")}, QDir::Files);
    ASSERT_EQ(copies.size(), 2);
    for (const QString& copy : copies) {
        // Both of management's copies must carry the read date: the one from the rehearsal, and
        // the one whose reader was warned.
        const auto record = ReadMessageFile(sent + copy);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->DateRead.Trimmed(), "12-14-26") << copy.toStdString();
    }
}

// Each press on a message opens it once: a click, Enter on the current row, and a double
// click, whose second press opens nothing more. A received message is written read with as
// many writes as a click takes, and every message's text is put into the box as often as a
// click puts it there.
TEST_F(MessageWindowsTest, EachPressOnAMessageOpensItOnce) {
    // One message for each of the three kinds of press, because a message already read would no
    // longer show the writes that a first opening takes.
    SendFromManagementToLovelace({"First note.", "Second note.", "Third note."});
    MailMode = 5;
    MailOwner = "Lovelace , Ada";
    Form10 mailbox;
    mailbox.show();
    mailbox.Timer1_Timer();
    // MailMode is shared by both windows, so Ada's mailbox has to be filled before the value is
    // changed for management's.
    MailMode = 0;
    Form10 management;
    management.show();
    management.Timer1_Timer();

    enum class Press { Click, Enter, DoubleClick };
    struct Case {
        const char* what;
        Form10* window;
        int list;  // 0 received, 1 sent
    };
    const Case cases[] = {
        {"received", &mailbox, 0},
        {"sent", &management, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget* list = c.window->List1[c.list];
        ASSERT_EQ(list->count(), 3);
        // Counts how often the text box is filled. A message opened twice by one press shows the
        // same text in the end, so only the count gives it away.
        QSignalSpy shown(c.window->Text1, &QPlainTextEdit::textChanged);
        // The numbers of the first press, a click, become the measure for the other two. They are
        // set anew for each list, and Click must stay first in the loop below.
        std::optional<int> clickWrites;
        std::optional<int> clickShown;
        int row = 0;
        for (Press press : {Press::Click, Press::Enter, Press::DoubleClick}) {
            SCOPED_TRACE(row);
            // The counter of writes runs on through the whole test, so each press is measured as a
            // difference.
            const int writesBefore = FileStepsDone(FileStep::Write);
            shown.clear();
            switch (press) {
                case Press::Click:
                    PressListRow(list, row);
                    break;
                case Press::Enter:
                    list->setCurrentRow(row);
                    QTest::keyClick(list, Qt::Key_Return);
                    break;
                case Press::DoubleClick:
                    DoubleClickListRow(list, row);
                    break;
            }
            // Lets events still waiting in the queue arrive before counting, so that a late second
            // opening is not missed or charged to the next row.
            QApplication::processEvents();
            EXPECT_FALSE(c.window->Text1->toPlainText().isEmpty());
            const int writes = FileStepsDone(FileStep::Write) - writesBefore;
            if (!clickWrites) {
                clickWrites = writes;
                clickShown = static_cast<int>(shown.count());
                // Opening a received message has to write its read mark, while opening a sent one
                // must write nothing at all.
                EXPECT_EQ(writes > 0, c.list == 0) << "a received message is written read";
            } else {
                EXPECT_EQ(writes, *clickWrites);
                EXPECT_EQ(shown.count(), *clickShown);
            }
            ++row;
        }
    }
}

TEST_F(MessageWindowsTest, EmployeeWithoutMessagingWritesOnlyToManagement) {
    MailMode = 5;
    MailOwner = MsgSender = "Turing , Alan";
    // With employee messaging off, the list shrinks to Management, already selected, and Label1_2
    // appears.
    EmpMsgOn = 0;
    Form13 composer;
    composer.Timer1_Timer();
    ASSERT_EQ(composer.List1[0]->count(), 1);
    EXPECT_EQ(composer.List1[0]->item(0)->text(), " Management");
    EXPECT_TRUE(composer.List1[0]->item(0)->isSelected());
    EXPECT_FALSE(composer.Label1_2->isHidden());

    EmpMsgOn = 1;
    // A second composer is needed because the first one filled its list under the old setting.
    Form13 open;
    open.Timer1_Timer();
    ASSERT_EQ(open.List1[0]->count(), 3);  // Management, Hopper, Lovelace; not Alan himself
    EXPECT_EQ(open.List1[0]->item(2)->text(), " Lovelace , Ada");
}

TEST_F(MessageWindowsTest, FullMailboxWarnsItsEmployee) {
    // 101 messages is the smallest number that warns, since 100 received are still within the
    // limit. The running number goes along with each receiver entry.
    for (int i = 0; i < 101; ++i) {
        SendMessageFiles("Management", {{"Lovelace , Ada", i}}, "x", Now());
    }
    MailMode = 5;
    MailOwner = "Lovelace , Ada";
    ModalScript script;
    script.AnswerMessage();
    Form10 center;
    center.Timer1_Timer();
    EXPECT_EQ(center.Label3[0]->text(), "(101)");
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(
        script.Shown()[0].startsWith(" Please Delete Read Messages: Your Messages Received"));
}

TEST_F(MessageWindowsTest, MailboxPastBothLimitsWarnsTwiceAndOneWithinThemNotAtAll) {
    const struct {
        int received;
        int sent;
        // Titles of the warnings expected, in order. The limits themselves are allowed: 100
        // received and 200 sent pass in silence, 101 and 201 each bring a warning.
        QStringList titles;
    } cases[] = {
        {100, 200, {}},
        {0, 201, {" Please Delete Un-Needed Messages"}},
        {101, 201, {" Please Delete Read Messages", " Please Delete Un-Needed Messages"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent + c.received);
        // Each case gets a program folder of its own. The sums 300, 201 and 302 differ, so the
        // folders do too; a new case must not repeat a sum.
        StartProgramFolder(QStringLiteral("box%1").arg(c.sent + c.received));
        // One message each way, its file then copied under the names a clash of stamps gives.
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "in", Now());
        // This message goes the other way, so that Ada's box holds one " New.txt" file and one "
        // Sent.txt" file to copy from.
        SendMessageFiles("Lovelace , Ada", {{"Management", 0}}, "out", Now().addSecs(1));
        const QString box = MailboxFolder("Lovelace , Ada");
        for (const auto& [ending, count] : {std::pair{QString(" New.txt"), c.received},
                                            std::pair{QString(" Sent.txt"), c.sent}}) {
            const QStringList files = QDir(box).entryList({"*" + ending}, QDir::Files);
            ASSERT_EQ(files.size(), 1);
            const QString first = box + files[0];
            // Counting starts at 2 because the original is the first file: for 200 sent, the
            // copies run from "-2" to "-200", 199 of them. The number goes before the ending, so
            // "X Sent.txt" becomes "X-2 Sent.txt" and is still listed as sent.
            for (int k = 2; k <= count; ++k) {
                ASSERT_TRUE(QFile::copy(
                    first, first.chopped(ending.size()) + QStringLiteral("-%1").arg(k) + ending));
            }
            // For a count of 0 the loop makes no copies, but the original is still there and has
            // to go.
            if (count == 0) {
                ASSERT_TRUE(QFile::remove(first));
            }
        }
        MailMode = 5;
        MailOwner = "Lovelace , Ada";
        ModalScript script;
        // As many answers are queued as warnings are expected, before the window that brings them
        // up is filled.
        for (qsizetype n = 0; n < c.titles.size(); ++n) {
            script.AnswerMessage();
        }
        Form10 center;
        center.Timer1_Timer();
        EXPECT_EQ(center.List1[0]->count(), c.received);
        EXPECT_EQ(center.List1[1]->count(), c.sent);
        QStringList titles;
        for (const QString& shown : script.Shown()) {
            // Each message shown reads "title: text", so the part before the first colon is its
            // title.
            titles << shown.section(':', 0, 0);
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST_F(MessageWindowsTest, ADeletionThatMayNotLastLeavesTheListAndIsTold) {
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", Now());
    MailMode = 0;
    Form10 management;
    management.Timer1_Timer();
    ASSERT_EQ(management.List1[1]->count(), 1);
    management.List1[1]->setCurrentRow(0);
    management.List1[1]->item(0)->setSelected(true);
    choice_ = "mitem_delselected_0";
    ModalScript script;
    script.AnswerMessage();
    // The file goes, but its folder cannot be synced after it.
    InjectFileFault({FileStep::Sync, 1, FileFaultKind::IoError, false});
    // The row leaves the list although the sync failed, because the file is already gone. The user
    // gets the warning instead of the plain "Messages Have Been Deleted.", never both.
    management.iconbutton_Click(20);
    ClearFileFault();
    EXPECT_EQ(management.List1[1]->count(), 0);
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(
        script.Shown()[0].startsWith(" Messages Deleted: These messages were deleted, "
                                     "but should the computer lose power"));
    EXPECT_TRUE(programMessages_.isEmpty()) << "not told it simply went";
    EXPECT_TRUE(ReadMailbox(MailboxFolder("Management")).sent.empty());
}

TEST_F(MessageWindowsTest, SettingsWindowShowsAndAppliesTheSettings) {
    // Values the window cannot show as they stand: port 0 becomes 587, in the record as well as in
    // the field, and the interval "weekly" falls back to "60 Minutes". They must be set before the
    // window is built, as it reads them then.
    SmtpSetup.MailPort = 0;
    SmtpSetup.NotifyInterval = "weekly";
    // Employee 150 has no row in the list of three, so Apply cannot learn this mark from the list
    // and must carry it over from the record.
    SmtpSetup.NotifyEmployees[150] = 9;  // an employee left out of the list
    Emp[150].Active = -1;
    Emp[150].ListFlag = "N";
    EmailSettingsWindow w;
    EXPECT_EQ(w.Combo1->currentText(), "60 Minutes");
    EXPECT_EQ(w.Text3[3]->text(), "587");
    EXPECT_EQ(SmtpSetup.MailPort, 587);
    EXPECT_EQ(w.TimeLbl[0]->text(), "08");
    EXPECT_EQ(w.TimeLbl[3]->text(), "pm");
    EXPECT_FALSE(w.Ticked(w.DBox[0]));
    EXPECT_TRUE(w.Ticked(w.DBox[1]));
    EXPECT_FALSE(w.Buttons[5].caption->isEnabled());
    EXPECT_EQ(w.Text3[2]->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.Text3[2]->text().isEmpty());
    ASSERT_EQ(w.List1->count(), 3);

    w.Box_Click(0);
    EXPECT_TRUE(w.Buttons[5].caption->isEnabled());
    w.Text1[0]->setText("boss@example.test");
    w.Text3[0]->setText("mail.example.test");
    w.Text3[1]->setText("clock@example.test");
    w.Text3[2]->setText("typed-secret");
    // An empty port field is applied as 587, which the field shows afterwards.
    w.Text3[3]->setText("");
    // The hour is counted from 0, so 11 stands for 12. The choice "12 PM" is saved in two parts,
    // the hour padded to "12 " and "pm".
    w.ChooseHour(2, 11);  // "12 PM"
    EXPECT_EQ(w.TimeLbl[2]->text(), "12 PM");
    w.Label11_Click(0);
    // Row 0 is employee 1 here, as the saved record shows below; this list does not follow the
    // last names as the composer's does.
    w.List1->item(0)->setSelected(true);
    bool hidden = false;
    w.hideNotifyFail = [&hidden] { hidden = true; };
    w.IconLabel_Click(4);

    EXPECT_TRUE(hidden);
    EXPECT_EQ(w.result(), kEmailSettingsApplied);
    EXPECT_EQ(w.Text3[3]->text(), "587");
    // The record in memory is wiped, so what is checked below can only have come from the file.
    SmtpSetup = SmtpSetupRecord{};
    ASSERT_TRUE(LoadSMTPSetup().ok);
    EXPECT_EQ(SmtpSetup.NotifyOn, -1);
    EXPECT_EQ(SmtpSetup.ToHour.Raw(), "12 ");
    EXPECT_EQ(SmtpSetup.ToAmPm.Raw(), "pm");
    EXPECT_EQ(SmtpSetup.NotifyEmployees[1], 9);
    EXPECT_EQ(SmtpSetup.NotifyEmployees[150], 9);
    EXPECT_EQ(SmtpSetup.NotifyDays[8], 9);
    // The password must not stand in the settings file as typed. It is kept apart, bound to its
    // server, port and user: asked for with port 25 instead of 587, it is not given out.
    EXPECT_FALSE(ReadBytes(Data("PwlSMTPSetup.inf")).contains("typed-secret"));
    EXPECT_EQ(StoredMailPassword(), "typed-secret");
    // kept for the server, port and user it was typed with
    EXPECT_EQ(LocalMailPasswordFor({"mail.example.test", 587, "clock@example.test"}).password,
              "typed-secret");
    EXPECT_TRUE(
        LocalMailPasswordFor({"mail.example.test", 25, "clock@example.test"}).password.isEmpty());

    // Reset asks first; No keeps the queue, Yes erases it.
    ASSERT_TRUE(AppendNotifyLine("line").ok);
    // Replaces the fixture's hook, which would answer with the preset; 7 is the answer No.
    Hooks.ProgramMessage = [](int16_t) -> int16_t { return 7; };
    EmailSettingsWindow again;
    again.IconLabel_Click(8);
    EXPECT_TRUE(QFile::exists(NotifyQueuePath()));
    Hooks.ProgramMessage = [](int16_t) -> int16_t { return kMsgYes; };
    again.IconLabel_Click(8);
    EXPECT_FALSE(QFile::exists(NotifyQueuePath()));
    EXPECT_TRUE(again.Text3[2]->text().isEmpty());  // the password is never shown
    again.IconLabel_Click(3);
    EXPECT_EQ(again.result(), kEmailSettingsClosed);
}

// The empty password field says "(unchanged)" only while the password stored on this computer
// belongs to the server, port and user the window shows; otherwise it asks for the password
// again, also as the fields are typed into.
TEST_F(MessageWindowsTest, TheStoredPasswordIsUnchangedOnlyForWhatTheWindowShows) {
    const QString unchanged = QStringLiteral("(unchanged)");
    const struct {
        const char* name;
        const char* server;
        const char* port;
        const char* user;
        bool stored;
        bool belongs;
    } cases[] = {
        {"the same settings", "mail.example.test", "587", "clock@example.test", true, true},
        {"the server in other letter case", "MAIL.example.test", "587", "clock@example.test", true,
         true},
        {"another server", "smtp.other.test", "587", "clock@example.test", true, false},
        {"another port", "mail.example.test", "465", "clock@example.test", true, false},
        {"another user", "mail.example.test", "587", "desk@example.test", true, false},
        {"nothing stored", "mail.example.test", "587", "clock@example.test", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A password left by the case before would spoil "nothing stored".
        ClearLocalMailPassword();
        ASSERT_TRUE(StoredMailPassword().isEmpty());
        if (c.stored) {
            ASSERT_TRUE(
                SaveLocalMailPassword("secret", {"mail.example.test", 587, "clock@example.test"})
                    .ok);
        }
        SmtpSetup.MailServer[1] = QString::fromLatin1(c.server);
        SmtpSetup.MailPort = static_cast<int16_t>(QByteArray(c.port).toInt());
        SmtpSetup.SenderAddress[1] = QString::fromLatin1(c.user);
        EmailSettingsWindow w;
        w.show();
        const QString hint = w.Text3[2]->placeholderText();
        if (c.belongs) {
            EXPECT_EQ(hint, unchanged);
        } else {
            EXPECT_NE(hint, unchanged);
        }
        // Three states are told apart: a stored password that fits says "(unchanged)", one that
        // does not fit asks for it "again" and adds a tooltip, and with nothing stored the field
        // does neither.
        EXPECT_EQ(hint.contains(QStringLiteral("again")), c.stored && !c.belongs)
            << hint.toStdString();
        EXPECT_EQ(w.Text3[2]->toolTip().isEmpty(), !c.stored || c.belongs);
    }

    // Typed into the window, the server, port and user change what the field says.
    ASSERT_TRUE(
        SaveLocalMailPassword("secret", {"mail.example.test", 587, "clock@example.test"}).ok);
    SmtpSetup.MailServer[1] = QStringLiteral("mail.example.test");
    SmtpSetup.MailPort = 587;
    SmtpSetup.SenderAddress[1] = QStringLiteral("clock@example.test");
    EmailSettingsWindow w;
    w.show();
    ASSERT_EQ(w.Text3[2]->placeholderText(), unchanged);
    const struct {
        const char* name;
        QLineEdit* field;
        int erased;  // backspaces at the field's end, before `typed`
        const char* typed;
        bool belongs;
    } edits[] = {
        {"a letter added to the server", w.Text3[0], 0, "x", false},
        {"the letter taken back", w.Text3[0], 1, "", true},
        {"another port", w.Text3[3], 3, "465", false},
        {"the port back", w.Text3[3], 3, "587", true},
        {"the port emptied, which applies as 587", w.Text3[3], 3, "", true},
        {"another user", w.Text3[1], 2, "de", false},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.field->setFocus();
        // Puts the cursor at the end with nothing selected, so that each Backspace takes exactly
        // one character.
        e.field->end(false);
        for (int i = 0; i < e.erased; ++i) {
            QTest::keyClick(e.field, Qt::Key_Backspace);
        }
        QTest::keyClicks(e.field, QString::fromLatin1(e.typed));
        EXPECT_EQ(w.Text3[2]->placeholderText() == unchanged, e.belongs)
            << w.Text3[0]->text().toStdString() << " " << w.Text3[3]->text().toStdString() << " "
            << w.Text3[1]->text().toStdString();
    }
}

// Apply with the password field left empty keeps the stored password while the window shows the
// server, port and user it was entered for, and removes it once one of them was changed: kept,
// it would be refused at every sending, and a server that takes mail without a log-on could
// never be used.
TEST_F(MessageWindowsTest, ApplyWithAnEmptyPasswordKeepsOnlyOneThatBelongsToWhatIsShown) {
    const MailLogOn entered{"mail.example.test", 587, "clock@example.test"};
    const struct {
        const char* name;
        int field;  // Text3 typed into; -1 none
        // Added at the end of what the field already holds: ".new" makes the server
        // "mail.example.test.new", and "5" makes the port 5875.
        const char* typed;
        const char* kept;
    } cases[] = {
        {"nothing changed", -1, "", "secret"},
        {"the server changed", 0, ".new", ""},
        {"the user changed", 1, "x", ""},
        {"the port changed", 3, "5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLocalMailPassword();
        ASSERT_TRUE(StoredMailPassword().isEmpty());
        ASSERT_TRUE(SaveLocalMailPassword("secret", entered).ok);
        SmtpSetup.MailServer[1] = entered.server;
        SmtpSetup.MailPort = static_cast<int16_t>(entered.port);
        SmtpSetup.SenderAddress[1] = entered.user;
        EmailSettingsWindow w;
        w.show();
        w.hideNotifyFail = [] {};
        if (c.field >= 0) {
            w.Text3[c.field]->setFocus();
            w.Text3[c.field]->end(false);
            QTest::keyClicks(w.Text3[c.field], QString::fromLatin1(c.typed));
        }
        ASSERT_TRUE(w.Text3[2]->text().isEmpty());
        // Pressed with the mouse here, where other tests call IconLabel_Click(4) directly; both
        // apply the settings.
        QTest::mouseClick(w.Buttons[4].caption, Qt::LeftButton);
        ASSERT_EQ(w.result(), kEmailSettingsApplied);
        EXPECT_EQ(StoredMailPassword(), QString::fromLatin1(c.kept));
        // What the next notification takes for the settings applied: the password, or none.
        const BoundMailPassword sent = LocalMailPasswordFor(
            {SmtpSetup.MailServer[1].Trimmed(), static_cast<uint16_t>(SmtpSetup.MailPort),
             SmtpSetup.SenderAddress[1].Trimmed()});
        EXPECT_EQ(sent.password, QString::fromLatin1(c.kept));
        // A refusal would mean that a password is stored but does not fit these settings. After
        // Apply that must not happen: either it fits, or it has been removed.
        EXPECT_TRUE(sent.refusal.isEmpty() || !sent.stored) << sent.refusal.toStdString();
    }
}

// The boxes beside the days, the encryption and the password's Show turn over as their captions
// do when pressed with the mouse, and what they show is applied.
TEST_F(MessageWindowsTest, SettingsBoxesPressedWithTheMouseTurnOver) {
    EmailSettingsWindow w;
    w.show();
    // The starting state is fixed first, since a press only turns a box over: without it, the
    // results below would not prove that the presses did anything.
    ASSERT_FALSE(w.Ticked(w.DBox[0]));
    ASSERT_TRUE(w.Ticked(w.DBox[1]));
    ASSERT_FALSE(w.Ticked(w.Box[3]));
    for (ClickLabel* box : {w.DBox[0], w.DBox[1], w.Box[3], w.Box[5]}) {
        QTest::mouseClick(box, Qt::LeftButton);
    }
    EXPECT_TRUE(w.Ticked(w.DBox[0]));
    EXPECT_FALSE(w.Ticked(w.DBox[1]));
    EXPECT_TRUE(w.Ticked(w.Box[3]));
    EXPECT_TRUE(w.Ticked(w.Box[5]));
    // The box for Show acts at once, turning the password field to plain text; the days and the
    // encryption are saved only by Apply.
    EXPECT_EQ(w.Text3[2]->echoMode(), QLineEdit::Normal);
    w.hideNotifyFail = [] {};
    w.IconLabel_Click(4);
    ASSERT_EQ(w.result(), kEmailSettingsApplied);
    SmtpSetup = SmtpSetupRecord{};
    ASSERT_TRUE(LoadSMTPSetup().ok);
    // The boxes count the days from 0 and the record from 1, so DBox[0] is saved in NotifyDays[1].
    // A ticked day is saved as 1, while the encryption setting uses -1 for on.
    EXPECT_EQ(SmtpSetup.NotifyDays[1], 1);  // Sunday
    EXPECT_EQ(SmtpSetup.NotifyDays[2], 0);  // Monday
    EXPECT_EQ(SmtpSetup.UseSsl, -1);
}

}  // namespace
}  // namespace pw::test

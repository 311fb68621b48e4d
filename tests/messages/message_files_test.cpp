#include "messages/message_files.h"

#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/folder_failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace pw::test {
namespace {

class MessageFilesTest : public PunchwellTest {
protected:
    QStringList Files(const QString& mailbox) const {
        return QDir(MailboxFolder(mailbox)).entryList(QDir::Files, QDir::Name);
    }
    const QDateTime morning_{QDate(2014, 12, 11), QTime(9, 30, 15)};
};

TEST_F(MessageFilesTest, MailboxNamesAndTheirFolders) {
    EXPECT_EQ(EmployeeMailbox(EmployeeBuilder().Name("Ada", "", "Lovelace").Build()),
              "Lovelace , Ada");
    EXPECT_EQ(EmployeeMailbox(EmployeeBuilder().Name(" Grace ", "M", " Hopper").Build()),
              "Hopper , Grace M");
    const std::pair<const char*, const char*> folders[] = {{"Hopper , Grace M", "Hopper , Grace M"},
                                                           {"O/Brien , Pat", "O_Brien , Pat"},
                                                           {"A:B*C?\"<>|\\", "A_B_C______"},
                                                           {"..", "_"},
                                                           {"", "_"}};
    for (const auto& [name, folder] : folders) {
        EXPECT_EQ(MailboxFolderName(QString::fromLatin1(name)), QString::fromLatin1(folder));
    }
    EXPECT_EQ(MailboxFolder("../x"), MessagesFolder() + ".._x/");
}

TEST_F(MessageFilesTest, StampsAndBodyShift) {
    EXPECT_EQ(MessageStamp(morning_, 0), "12-11-14093015 am0");
    EXPECT_EQ(MessageStamp(QDateTime(QDate(2014, 12, 11), QTime(0, 5, 9)), 2),
              "12-11-14120509 am2");
    EXPECT_EQ(MessageStamp(QDateTime(QDate(2014, 12, 11), QTime(13, 5, 9)), 1),
              "12-11-14010509 pm1");

    MessageRecord r;
    const QString text = QString("Line one\r\nÿ é ~ tab\t") + QString(560, 'x');
    r.Body = ShiftMessageBody(text);
    EXPECT_EQ(UnshiftMessageBody(r.Body), text);
    r.Body = ShiftMessageBody(QString(600, ' '));  // blanks all through survive the padding
    EXPECT_EQ(UnshiftMessageBody(r.Body), QString(600, ' '));
    r.Body = ShiftMessageBody("");
    EXPECT_EQ(r.Body.Raw(), QString(600, ' '));
}

TEST_F(MessageFilesTest, ComposeToOneAndToAllThenReadWithReceipt) {
    const SendReport one =
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", morning_);
    EXPECT_EQ(one.sent, 1);
    EXPECT_TRUE(one.failures.isEmpty());
    EXPECT_EQ(Files("Lovelace , Ada"), QStringList({"12-11-14093015 am0 New.txt"}));
    EXPECT_EQ(Files("Management"), QStringList({"12-11-14093015 am0 Sent.txt"}));
    EXPECT_EQ(ReadBytes(MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 New.txt"),
              ReadBytes(MailboxFolder("Management") + "12-11-14093015 am0 Sent.txt"));
    EXPECT_TRUE(HasNewMail(MailboxFolder("Lovelace , Ada")));

    const SendReport all = SendMessageFiles(
        "Management", {{"Hopper , Grace M", 0}, {"Lovelace , Ada", 1}, {"Turing , Alan", 2}},
        "Party at five.", morning_.addSecs(60));
    EXPECT_EQ(all.sent, 3);
    EXPECT_EQ(Files("Turing , Alan"), QStringList({"12-11-14093115 am2 New.txt"}));
    EXPECT_EQ(Files("Management").size(), 4);

    // Ada opens her first message on a later day.
    MailboxContent box = ReadMailbox(MailboxFolder("Lovelace , Ada"));
    ASSERT_EQ(box.received.size(), 2u);
    EXPECT_EQ(box.received[0].visible, "\t12-11-14\tManagement\tN\t");
    const auto opened = OpenReceivedMessage(box.received[0].path, QDate(2014, 12, 12));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->body, "Please see me.");
    EXPECT_EQ(opened->record.DateRead.Trimmed(), "12-12-14");
    EXPECT_TRUE(opened->path.endsWith("12-11-14093015 am0 Read.txt"));
    EXPECT_FALSE(QFile::exists(box.received[0].path));
    const auto copy = ReadMessageFile(MailboxFolder("Management") + "12-11-14093015 am0 Sent.txt");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->DateRead.Trimmed(), "12-12-14");

    const MailboxContent mgr = ReadMailbox(MailboxFolder("Management"));
    EXPECT_TRUE(mgr.received.empty());
    ASSERT_EQ(mgr.sent.size(), 4u);
    EXPECT_EQ(mgr.sent[0].visible, "\tHopper , Grace M\tN\t");
    EXPECT_EQ(mgr.sent[1].otherName, "Lovelace , Ada");
    EXPECT_TRUE(mgr.sent[1].viewed);
    EXPECT_FALSE(mgr.sent[2].viewed);
}

// A message sent from a day-first computer on the 4th of December is dated the 4th of December
// on a month-first one too, and each shows the date in its own order. A record written day
// first before dates had one order still reads where it reads only one way.
// A body with a letter the files cannot keep is sent to nobody and named, never written with a
// "?" in its place; one of Latin-1 letters goes as it was written.
TEST_F(MessageFilesTest, ABodyTheFilesCannotKeepIsSentToNobody) {
    const SendReport refused =
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}, {"Turing , Alan", 1}},
                         QStringLiteral("please see \u0141ucja at the caf\u00e9"), morning_);
    EXPECT_EQ(refused.sent, 0);
    EXPECT_EQ(refused.failures,
              QStringList({"The message cannot store the character \"\u0141\" (U+0141), so the "
                           "text holding it was not entered."}));
    for (const char* box : {"Management", "Lovelace , Ada", "Turing , Alan"}) {
        EXPECT_TRUE(Files(QString::fromLatin1(box)).isEmpty()) << box;
    }

    const QString kept = QStringLiteral("Nu\u00f1ez, Jos\u00e9 and Stra\u00dfe");
    const SendReport sent = SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, kept, morning_);
    EXPECT_EQ(sent.sent, 1);
    const std::optional<MessageRecord> read =
        ReadMessageFile(MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 New.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(UnshiftMessageBody(read->Body), kept);
}

TEST_F(MessageFilesTest, AMessageDateReadsTheSameUnderEveryLanguage) {
    DefaultLocale locale("de_DE");
    const QDateTime sent(QDate(2014, 12, 4), QTime(9, 30, 15));
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", sent);
    EXPECT_EQ(Files("Lovelace , Ada"), QStringList({"12-04-14093015 am0 New.txt"}));
    const struct {
        const char* locale;
        const char* shown;
    } computers[] = {{"en_US", "12-04-14"}, {"de_DE", "04-12-14"}, {"ja_JP", "14-12-04"}};
    for (const auto& c : computers) {
        SCOPED_TRACE(c.locale);
        locale.Use(QString::fromLatin1(c.locale));
        const MailboxContent box = ReadMailbox(MailboxFolder("Lovelace , Ada"));
        ASSERT_EQ(box.received.size(), 1u);
        EXPECT_EQ(box.received[0].date, sent.date());
        EXPECT_EQ(box.received[0].visible,
                  QStringLiteral("\t%1\tManagement\tN\t").arg(QLatin1String(c.shown)));
    }
    locale.Use(QStringLiteral("en_US"));
    EXPECT_EQ(ShownMessageDate(QStringLiteral("25-12-14")), QStringLiteral("12-25-14"));
    EXPECT_EQ(ShownMessageDate(QStringLiteral("not a date")), QStringLiteral("not a date"));
}

TEST_F(MessageFilesTest, SecondMessageWithTheSameStampKeepsTheFirst) {
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "first", morning_);
    const SendReport again =
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "second", morning_);
    EXPECT_EQ(again.sent, 1);
    const QStringList files = Files("Lovelace , Ada");
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1], "12-11-14093015 am0-2 New.txt");
    QStringList bodies;
    for (const MessageLine& line : ReadMailbox(MailboxFolder("Lovelace , Ada")).received) {
        bodies << UnshiftMessageBody(ReadMessageFile(line.path)->Body);
    }
    bodies.sort();
    EXPECT_EQ(bodies, QStringList({"first", "second"}));
    EXPECT_EQ(Files("Management").size(), 2);
}

TEST_F(MessageFilesTest, ReceiptGoesOnlyToASentCopyInsideTheMessagesFolder) {
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "hello", morning_);
    const QString path = MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 New.txt";
    MessageRecord r = *ReadMessageFile(path);
    // Written on another computer through its share, "messages" in lower case.
    r.SentCopyPath = "//host/share/messages/Management/12-11-14093015 am0 Sent.txt";
    WriteBytes(path, EncodeRecord(r));
    ASSERT_TRUE(OpenReceivedMessage(path, QDate(2014, 12, 13)));
    EXPECT_EQ(ReadMessageFile(MailboxFolder("Management") + "12-11-14093015 am0 Sent.txt")
                  ->DateRead.Trimmed(),
              "12-13-14");

    // A stored path that leads out of the messages folder, or to another kind of file, gets
    // no receipt written.
    const QString outside = Data("victim Sent.txt");
    WriteBytes(outside, QByteArray(MessageRecord::kRecordSize, 'v'));
    const QString notSent = MailboxFolder("Management") + "other.dat";
    WriteBytes(notSent, QByteArray(MessageRecord::kRecordSize, 'w'));
    for (const QString& evil :
         {QString("C:/Messages/../victim Sent.txt"), QString("C:/Messages/Management/other.dat")}) {
        SendMessageFiles("Management", {{"Turing , Alan", 0}}, "x", morning_);
        const QString p = MailboxFolder("Turing , Alan") + "12-11-14093015 am0 New.txt";
        MessageRecord t = *ReadMessageFile(p);
        t.SentCopyPath = evil;
        WriteBytes(p, EncodeRecord(t));
        ASSERT_TRUE(OpenReceivedMessage(p, QDate(2014, 12, 13)));
        QFile::remove(MailboxFolder("Turing , Alan") + "12-11-14093015 am0 Read.txt");
    }
    EXPECT_EQ(ReadBytes(outside), QByteArray(MessageRecord::kRecordSize, 'v'));
    EXPECT_EQ(ReadBytes(notSent), QByteArray(MessageRecord::kRecordSize, 'w'));
}

TEST_F(MessageFilesTest, ListsSkipUnreadableFilesAndSortByDate) {
    // Month-first dates: 01-02-14 is later than 12-30-13.
    SendMessageFiles("Hopper , Grace M", {{"Management", 0}}, "old",
                     QDateTime(QDate(2013, 12, 30), QTime(8, 0)));
    SendMessageFiles("Lovelace , Ada", {{"Management", 0}}, "new",
                     QDateTime(QDate(2014, 1, 2), QTime(8, 0)));
    WriteBytes(MailboxFolder("Management") + "broken New.txt", "short");
    WriteBytes(MailboxFolder("Management") + "x Sent copy.txt", QByteArray(1260, ' '));
    const MailboxContent box = ReadMailbox(MailboxFolder("Management"));
    ASSERT_EQ(box.received.size(), 2u);
    EXPECT_EQ(box.received[0].otherName, "Hopper , Grace M");
    EXPECT_EQ(box.received[1].otherName, "Lovelace , Ada");
    EXPECT_TRUE(ReadMailbox(MailboxFolder("Nobody , Here")).received.empty());
}

TEST_F(MessageFilesTest, CountWarningsPastOneHundredAndTwoHundred) {
    MailboxContent box;
    box.received.resize(100);
    box.sent.resize(200);
    EXPECT_TRUE(MailboxWarnings(box).empty());
    box.received.resize(101);
    ASSERT_EQ(MailboxWarnings(box).size(), 1u);
    EXPECT_EQ(MailboxWarnings(box)[0].first, " Please Delete Read Messages");
    box.sent.resize(201);
    ASSERT_EQ(MailboxWarnings(box).size(), 2u);
    EXPECT_EQ(MailboxWarnings(box)[1].first, " Please Delete Un-Needed Messages");
    EXPECT_TRUE(MailboxWarnings(box)[1].second.startsWith(
        "Your Messages Sent list has more than 200 messages.\n\n"));
}

TEST_F(MessageFilesTest, DeleteReportsWhatStays) {
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}, {"Turing , Alan", 1}}, "x", morning_);
    const MailboxContent box = ReadMailbox(MailboxFolder("Management"));
    QStringList paths;
    for (const MessageLine& l : box.sent) {
        paths << l.path;
    }
    // A file in a folder that may not be changed cannot be deleted.
    const QString locked = MailboxFolder("Management");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList kept = DeleteMessageFiles(paths);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0) {  // root may delete anyway
        EXPECT_EQ(kept, paths);
    }
    EXPECT_TRUE(DeleteMessageFiles(paths).isEmpty());
    EXPECT_TRUE(Files("Management").isEmpty());
    EXPECT_EQ(Files("Lovelace , Ada").size(), 1);  // the other side's file stays
}

// A sending that fails leaves the recipient no message to look for: no new mail is shown
// (not even when the disk will remove nothing), and the next sending goes through.
TEST_F(MessageFilesTest, AFailedSendingShowsNoNewMailAndTheNextGoesThrough) {
    const QString box = MailboxFolder("Lovelace , Ada");
    InjectFileFaults({{FileStep::Write, 1, FileFaultKind::NoSpace, true},
                      {FileStep::Remove, 1, FileFaultKind::IoError, true}});
    const SendReport failed =
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", morning_);
    ClearFileFault();
    EXPECT_EQ(failed.sent, 0);
    EXPECT_FALSE(failed.failures.isEmpty());
    EXPECT_FALSE(HasNewMail(box));
    EXPECT_TRUE(ReadMailbox(box).received.empty());
    for (const QString& name : Files("Lovelace , Ada")) {
        EXPECT_FALSE(name.endsWith("New.txt")) << name.toStdString();
    }

    const SendReport again =
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", morning_);
    EXPECT_EQ(again.sent, 1);
    EXPECT_TRUE(again.failures.isEmpty()) << again.failures.join('|').toStdString();
    EXPECT_TRUE(HasNewMail(box));
    ASSERT_EQ(ReadMailbox(box).received.size(), 1u);
}

// Messages opened while the disk would neither remove nor rename their new names: each is
// listed once, as read, and no new mail is shown; opening one again takes its new name away,
// deleting the other takes both its names.
TEST_F(MessageFilesTest, AnOpenedMessageIsListedOnceWhateverNameCouldNotGo) {
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}, {"Lovelace , Ada", 1}}, "Please see me.",
                     morning_);
    const QString box = MailboxFolder("Lovelace , Ada");
    for (const char* stamp : {"12-11-14093015 am0", "12-11-14093015 am1"}) {
        // The read name's rename is the first; removing the new name, renaming it over the
        // read name and removing the read name again all fail.
        InjectFileFaults({{FileStep::Remove, 1, FileFaultKind::IoError, true},
                          {FileStep::Rename, 2, FileFaultKind::IoError, true}});
        const auto opened =
            OpenReceivedMessage(box + stamp + QStringLiteral(" New.txt"), QDate(2014, 12, 12));
        ClearFileFault();
        ASSERT_TRUE(opened);
        EXPECT_FALSE(opened->stored.ok);
    }
    ASSERT_EQ(Files("Lovelace , Ada").size(), 4);
    const MailboxContent listed = ReadMailbox(box);
    ASSERT_EQ(listed.received.size(), 2u);
    EXPECT_TRUE(listed.received[0].viewed && listed.received[1].viewed);
    EXPECT_FALSE(HasNewMail(box));

    const auto again = OpenReceivedMessage(listed.received[0].path, QDate(2014, 12, 13));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->stored.ok) << again->stored.message.toStdString();
    EXPECT_TRUE(DeleteMessageFiles({listed.received[1].path}).isEmpty());
    EXPECT_EQ(Files("Lovelace , Ada"), QStringList{QFileInfo(listed.received[0].path).fileName()});
    EXPECT_EQ(ReadMailbox(box).received.size(), 1u);
    EXPECT_FALSE(HasNewMail(box));
}

// A read receipt that cannot be written is told: with the read mark's own failure, and when the
// sender's copy is there but is not a message file.
TEST_F(MessageFilesTest, AReadReceiptThatCannotBeWrittenIsTold) {
    const struct {
        const char* name;
        std::vector<FileFault> faults;
        bool tornCopy;
    } cases[] = {
        {"neither the mark nor the receipt",
         {{FileStep::Rename, 1, FileFaultKind::IoError, true}},
         false},
        {"the copy cut short", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        const QString sent = MailboxFolder("Management") + "12-11-14093015 am0 Sent.txt";
        const QString path = MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 New.txt";
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", morning_);
        if (c.tornCopy) {
            WriteBytes(sent, ReadBytes(sent).left(100));
        }
        InjectFileFaults(c.faults);
        const auto opened = OpenReceivedMessage(path, QDate(2014, 12, 12));
        ClearFileFault();
        ASSERT_TRUE(opened);
        EXPECT_FALSE(opened->stored.ok);
        EXPECT_TRUE(opened->stored.message.contains("read receipt"))
            << opened->stored.message.toStdString();
    }
}

// A sender's mailbox that cannot be opened is told as a receipt that cannot be written, never
// taken for a sender's copy that is gone; the message itself is still marked read.
TEST_F(MessageFilesTest, ASendersMailboxThatCannotBeOpenedIsToldOnOpening) {
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // a link in the mailbox's place: the sending refuses it already
        }
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("receipt"));
        const QString sent = MailboxFolder("Management") + "12-11-14093015 am0 Sent.txt";
        const QString path = MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 New.txt";
        SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "Please see me.", morning_);
        // The copy spelled on disk in other letters than the message names it.
        ASSERT_TRUE(
            QFile::rename(sent, MailboxFolder("Management") + "12-11-14093015 AM0 SENT.TXT"));
        FailFolderOpenForTest(MailboxFolder("Management"), c.error);
        const auto opened = OpenReceivedMessage(path, QDate(2014, 12, 12));
        ClearFolderFaultsForTest();
        ASSERT_TRUE(opened);
        EXPECT_FALSE(opened->stored.ok);
        EXPECT_TRUE(opened->stored.message.contains("read receipt"))
            << opened->stored.message.toStdString();
        EXPECT_TRUE(opened->stored.message.contains(c.reason))
            << opened->stored.message.toStdString();
        EXPECT_TRUE(QFile::exists(MailboxFolder("Lovelace , Ada") + "12-11-14093015 am0 Read.txt"));
    }
}

// A link in the place of a mailbox, or of the messages folder, is not followed: the message
// is not delivered there, the failure names the folder, and nothing outside the program folder
// changes; the other recipients get theirs. A mailbox that cannot be read is not shown as
// empty.
TEST_F(MessageFilesTest, AMailboxThatIsALinkOrCannotBeReadIsNamed) {
    StartProgramFolder(QStringLiteral("program"));  // with room beside it for a folder outside
    const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere"));
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteBytes(outside + QStringLiteral("/kept.txt"), "kept");
    ASSERT_TRUE(QDir().mkpath(MessagesFolder()));
    ASSERT_TRUE(QFile::link(outside, MailboxFolder("Lovelace , Ada").chopped(1)));
    const SendReport sent = SendMessageFiles(
        "Management", {{"Lovelace , Ada", 0}, {"Turing , Alan", 1}}, "Please see me.", morning_);
    EXPECT_EQ(sent.sent, 1);
    ASSERT_EQ(sent.failures.size(), 1);
    EXPECT_TRUE(sent.failures[0].contains("Lovelace , Ada")) << sent.failures[0].toStdString();
    EXPECT_TRUE(sent.failures[0].contains("a link, not a folder"))
        << sent.failures[0].toStdString();
    EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList{"kept.txt"});
    EXPECT_EQ(Files("Turing , Alan").size(), 1);
    EXPECT_FALSE(HasNewMail(MailboxFolder("Lovelace , Ada")));

    // Read: the link, and a mailbox that fails to open, are named with the reason.
    struct Case {
        const char* mailbox;
        int error;  // 0: the link above
        const char* reason;
    };
    const Case cases[] = {
        {"Lovelace , Ada", 0, "a link, not a folder"},
        {"Turing , Alan", EIO, "Input/output error"},
        {"Turing , Alan", EMFILE, "Too many open files"},
        {"Turing , Alan", EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mailbox << " " << c.reason);
        ClearFolderFaultsForTest();
        if (c.error != 0) {
            FailFolderOpenForTest(MailboxFolder(c.mailbox), c.error);
        }
        const MailboxContent box = ReadMailbox(MailboxFolder(c.mailbox));
        EXPECT_TRUE(box.received.empty());
        EXPECT_TRUE(box.unreadable.contains(c.reason)) << box.unreadable.toStdString();
        EXPECT_TRUE(box.unreadable.contains(QDir::toNativeSeparators(MailboxFolder(c.mailbox))))
            << box.unreadable.toStdString();
    }
    ClearFolderFaultsForTest();
    EXPECT_TRUE(ReadMailbox(MailboxFolder("Turing , Alan")).unreadable.isEmpty());
    EXPECT_TRUE(ReadMailbox(MailboxFolder("Nobody , Here")).unreadable.isEmpty());

    // A link in the place of the messages folder itself: nothing is delivered anywhere.
    StartProgramFolder(QStringLiteral("second"));
    const QString outside2 = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere2"));
    ASSERT_TRUE(QDir().mkpath(outside2));
    ASSERT_TRUE(QFile::link(outside2, MessagesFolder().chopped(1)));
    const SendReport none =
        SendMessageFiles("Management", {{"Turing , Alan", 0}}, "Party at five.", morning_);
    EXPECT_EQ(none.sent, 0);
    EXPECT_FALSE(none.failures.isEmpty());
    EXPECT_TRUE(QDir(outside2).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(MessageFilesTest, GeneratedMarkerCountsFromTheThirtiethCharacter) {
    EXPECT_FALSE(IsGeneratedMessage(QString(28, 'a') + kGeneratedMarker));
    EXPECT_TRUE(IsGeneratedMessage(QString(29, 'a') + QString(kGeneratedMarker).toLower()));
}

}  // namespace
}  // namespace pw::test

/*
 * Drives the alert entry dialog and checks what a sent alert leaves behind. A ModalScript is
 * loaded with the steps first, because ShowMessageBox and ShowProgramMessage open the dialog and
 * return only once it has closed. Send then has to agree in several places: the alert file, the
 * Alerts table in memory, the counter caption on the main face and DialogCode. Closing with the X
 * or a failed write must leave all of them alone.
 */
#include "core/main_face.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "dialogs/alert_store.h"
#include "dialogs/dialog_test_util.h"
#include "dialogs/message_box_window.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "write/write_engine.h"

namespace pw::test {
namespace {

// Stands in for the main window: it keeps the last counter caption for the tests to read and
// answers the other calls with fixed or empty values.
class CounterFace : public MainFace {
public:
    QDate ShownDate() const override { return QDate(2026, 12, 14); }
    void SetAlertCounter(const QString& caption) override { counter = caption; }
    bool OwnCardShown() const override { return false; }
    QString CardFirstDate() const override { return {}; }
    QString TipCaption(int) const override { return {}; }
    void SetTip(int, const QString&, const QString&) override {}
    QString MilesCaption(int) const override { return {}; }
    void SetMiles(int, const QString&, const QString&) override {}
    void ShowUndoAvailable() override {}
    QString counter;
};

class AlertEntryTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Hooks.Face = &face_;
        MailOwner = QStringLiteral("Lovelace , Ada B");
        // A value that sending does not produce, so a test can tell an untouched DialogCode (7)
        // from the 44 a stored alert sets.
        pw::DialogCode = 7;
    }

    // Opens the entry, types `message` and presses Send.
    void Send(const QString& message) {
        ModalScript script;
        script.Then([&](QDialog& d) {
            d.show();
            QTest::keyClicks(Child<QLineEdit>(d, "Text1"), message);
            ClickControl(d, "IconLabel_4");
            return d.result();
        });
        ShowMessageBox(kMsgAlertEntry);
    }

    AlertRecord FileRecord(int n) {
        // Records are numbered from 1. A failed read comes back as a blank record, so a blank
        // result alone does not prove that the record is in the file.
        auto r = RecordFile(AlertFilePath(), AlertRecord::kRecordSize).ReadRecord<AlertRecord>(n);
        return r.value_or(AlertRecord{});
    }

    void WriteAlerts(const AlertTable& table) {
        QByteArray bytes;
        // Entry 0 of the table is not part of the file. Only the file is written here; Alerts in
        // memory stays as it was.
        for (int n = 1; n <= kAlertEntries; ++n) {
            bytes += EncodeRecord(table[static_cast<std::size_t>(n)]);
        }
        WriteBytes(AlertFilePath(), bytes);
    }

    CounterFace face_;
};

// Through the seam the entry answers kAlertStored only when the alert reached the file.
TEST_F(AlertEntryTest, TheProgramMessageSeamAnswersAStoredAlert) {
    InstallProgramMessageBox();
    ModalScript script;
    // The two steps serve two openings in turn: the first closes with the X, the second sends.
    script
        .Then([](QDialog& d) {
            ClickControl(d, "IconLabel_3");
            return d.result();
        })
        .Then([](QDialog& d) {
            d.show();
            QTest::keyClicks(Child<QLineEdit>(d, "Text1"), QStringLiteral("Door is stuck"));
            ClickControl(d, "IconLabel_4");
            return d.result();
        });
    EXPECT_EQ(ShowProgramMessage(kMsgAlertEntry), kMsgAlertEntry);
    EXPECT_FALSE(QFile::exists(AlertFilePath()));
    EXPECT_EQ(ShowProgramMessage(kMsgAlertEntry), kAlertStored);
    EXPECT_TRUE(FileRecord(1).AlertText.Trimmed().endsWith(QStringLiteral("Door is stuck")));
    // The seam leaves MsgCode at 0, whereas a direct ShowMessageBox leaves kMsgAlertEntry in it.
    EXPECT_EQ(MsgCode, 0);
}

// A stored alert's mark left in the word by an earlier entry is not taken for a new one: the
// entry closed with its X answers that nothing was sent, and the caller's word comes back.
TEST_F(AlertEntryTest, AnEarlierMarkInTheWordIsNoStoredAlert) {
    InstallProgramMessageBox();
    ModalScript script;
    script.Then([](QDialog& d) {
        ClickControl(d, "IconLabel_3");
        return d.result();
    });
    pw::DialogCode = kAlertStored;
    EXPECT_EQ(ShowProgramMessage(kMsgAlertEntry), kMsgAlertEntry);
    EXPECT_FALSE(QFile::exists(AlertFilePath()));
    EXPECT_EQ(pw::DialogCode, kAlertStored);
}

TEST_F(AlertEntryTest, OpensAsTheAlertStripWithDateAndTime) {
    // The code must be set before the form is built, since the constructor lays the form out by
    // it.
    MsgCode = kMsgAlertEntry;
    Form26 box;
    EXPECT_EQ(box.height(), Twips(2070));
    // The form is never shown, so isVisible() would be false for every child; isHidden() tells
    // whether this one was hidden itself.
    EXPECT_FALSE(Child<QWidget>(box, "Picture2")->isHidden());
    EXPECT_EQ(Child<QLabel>(box, "Label6_0")->text(), QStringLiteral("Send Alert Message"));
    EXPECT_EQ(Child<QLabel>(box, "Label2_4")->text(), QStringLiteral("Monday - Dec 14, 2026"));
    EXPECT_TRUE(Child<QLabel>(box, "Label2_3")->text().startsWith(QStringLiteral("09:00 ")));
    EXPECT_EQ(Child<QLineEdit>(box, "Text1")->maxLength(), 50);
}

TEST_F(AlertEntryTest, BlankMessageLeavesSendDisabled) {
    MsgCode = kMsgAlertEntry;
    Form26 box;
    QTest::keyClicks(Child<QLineEdit>(box, "Text1"), "   ");
    EXPECT_FALSE(Child<QLabel>(box, "IconLabel_4")->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(box, "Text1"), "x");
    EXPECT_TRUE(Child<QLabel>(box, "IconLabel_4")->isEnabled());
}

TEST_F(AlertEntryTest, FirstAlertWritesTheWholeTableAndTheCounter) {
    Send(QStringLiteral("  Printer out of paper  "));
    EXPECT_EQ(pw::DialogCode, 44);
    EXPECT_EQ(MsgCode, kMsgAlertEntry);
    // One alert still writes all 200 records of 147 bytes, 29,400 in total. This size also proves
    // that the blank record 2 below was really read.
    EXPECT_EQ(ReadBytes(AlertFilePath()).size(), 200 * 147);
    const AlertRecord first = FileRecord(1);
    EXPECT_EQ(first.Sender.Trimmed(), QStringLiteral("Lovelace , Ada B"));
    // The spaces typed before the message are gone: exactly three separate the time from its first
    // word.
    EXPECT_EQ(first.AlertText.Trimmed(),
              QStringLiteral("Dec 14 2026   09:00 am   Printer out of paper"));
    EXPECT_EQ(FileRecord(2), AlertRecord{});
    EXPECT_EQ(face_.counter, QStringLiteral("         (1) Employee Alerts"));
    EXPECT_EQ(Alerts[1], first);
}

TEST_F(AlertEntryTest, AlertsSentElsewhereMeanwhileAreKept) {
    AlertTable other{};
    other[1].Sender = "Babbage , Charles";
    other[1].AlertText = "sent from the office";
    // A reserved byte is set so that the comparison below fails unless the whole record moves to
    // place 2, not just its texts.
    other[1].Reserved2[3] = 77;
    WriteAlerts(other);  // this computer's table in memory is still empty
    Send(QStringLiteral("hello"));
    EXPECT_EQ(FileRecord(2), other[1]);
    EXPECT_EQ(face_.counter, QStringLiteral("         (2) Employee Alerts"));
}

TEST_F(AlertEntryTest, FullTableDropsTheOldestAndLongSendersAreCut) {
    // The newest alert goes to place 1 and the others move down one, so "sender 199" ends in place
    // 200 and "sender 200" drops out. The sender's 45 characters are cut to 35.
    AlertTable full{};
    for (int n = 1; n <= kAlertEntries; ++n) {
        full[static_cast<std::size_t>(n)].Sender = QStringLiteral("sender %1").arg(n);
    }
    WriteAlerts(full);
    MailOwner = QStringLiteral("A very long family name indeed , Maximilian Q");
    Send(QStringLiteral("x"));
    EXPECT_EQ(FileRecord(1).Sender.Raw(), MailOwner.left(35));
    EXPECT_EQ(FileRecord(200).Sender.Trimmed(), QStringLiteral("sender 199"));
    EXPECT_EQ(face_.counter, QStringLiteral("         (200) Employee Alerts"));
}

TEST_F(AlertEntryTest, FailedWriteIsReportedAndChangesNothing) {
    AlertTable before{};
    before[1].Sender = "Earlier";
    WriteAlerts(before);
    const QByteArray bytes = ReadBytes(AlertFilePath());
    // Armed after the file is prepared, so the write made by Send is the one to fail. It is set
    // back to 0 below so that later writes succeed.
    FailNthWriteForTest(1);
    ModalScript script;
    bool stillOpen = false;
    script.Then([&](QDialog& d) {
        d.show();
        QTest::keyClicks(Child<QLineEdit>(d, "Text1"), QStringLiteral("lost?"));
        ClickControl(d, "IconLabel_4");
        // Read between the two clicks: the failed Send must leave the entry open, and the X then
        // closes it.
        stillOpen = d.isVisible();
        ClickControl(d, "IconLabel_3");
        return d.result();
    });
    // Answers the error message, which opens while the first step is still inside its click on
    // Send. It is the second box shown, hence index 1 below.
    script.AnswerMessage();
    ShowMessageBox(kMsgAlertEntry);
    FailNthWriteForTest(0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(pw::DialogCode, 7);
    EXPECT_EQ(ReadBytes(AlertFilePath()), bytes);
    EXPECT_EQ(Alerts[1], AlertRecord{});
    EXPECT_TRUE(script.Shown().value(1).startsWith(QStringLiteral(" Alert Not Sent:")));
}

TEST_F(AlertEntryTest, XLeavesFileTableAndDialogCodeAlone) {
    ModalScript script;
    script.Then([](QDialog& d) {
        QTest::keyClicks(Child<QLineEdit>(d, "Text1"), QStringLiteral("never mind"));
        ClickControl(d, "IconLabel_3");
        return d.result();
    });
    ShowMessageBox(kMsgAlertEntry);
    EXPECT_FALSE(QFile::exists(AlertFilePath()));
    EXPECT_EQ(pw::DialogCode, 7);
}

// A sender of spaces does not count, nor does one whose first byte is NUL, even with an "x" after
// it. Only the third entry is left.
TEST_F(AlertEntryTest, EntriesCountOnlyWithASenderBeforeTheFirstNul) {
    AlertTable t{};
    t[1].Sender = "   ";
    t[2].Sender.bytes[0] = '\0';
    t[2].Sender.bytes[1] = 'x';
    t[3].Sender = " Someone ";
    EXPECT_EQ(CountAlerts(t), 1);
}

}  // namespace
}  // namespace pw::test

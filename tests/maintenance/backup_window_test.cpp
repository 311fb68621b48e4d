// The backup window, its export file name picker and the restore window, driven offscreen
// through their controls.
#include "maintenance/backup_window.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/list_press.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace pw::test {
namespace {

class BackupWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("data"));
        device_ = dir_.path() + QStringLiteral("/device");
        QDir().mkpath(device_);
        const EmployeeRecord ada =
            EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1").Build();
        WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
                   QByteArray(200 * EmployeeRecord::kRecordSize, '\0'));
        CardBuilder b(ada, QDate(2026, 12, 7));
        QDir().mkpath(CardFolderPath(ada).value());
        card_ = CardFolderPath(ada).value() + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(card_, b.Build()));
        Hooks.ProgramMessage = [this](int16_t preset) -> int16_t {
            titles_ << MsgLines[2];
            bodies_ << MsgLines[1];
            if (preset == kMsgRestoreData || preset == kMsgDeleteBackup ||
                preset == kMsgFileExists) {
                return answer_;
            }
            return preset;
        };
    }

    void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // Clicks into the storage box of `window` (shown and in front) and types `folder` over its
    // text, each key going where the keyboard focus is, as a user's keys go.
    static void TypeFolder(QWidget& window, QComboBox* box, const QString& folder) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), folder);
    }

    // Opens the list of storage places of `box` and chooses its first place with the keyboard.
    static void ChooseFirstPlace(QComboBox* box) {
        box->setCurrentIndex(0);
        box->showPopup();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }

    QString device_;
    QString card_;
    QStringList titles_;
    QStringList bodies_;
    int16_t answer_ = kMsgYes;
};

TEST_F(BackupWindowTest, BackupThenRestoreOfTheCardsThroughTheWindows) {
    {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        backup.Option1[0]->click();
        Click(backup.IconLabel[0]);
        EXPECT_EQ(titles_, QStringList{QStringLiteral("Data Backup was Successful")});
        EXPECT_TRUE(backup.isVisible());  // stays for another backup
        EXPECT_TRUE(backup.IconLabel[0]->isEnabled());
    }
    const QByteArray before = ReadBytes(card_);
    WriteBytes(card_, QByteArray(before.size(), 'z'));

    Form15 restore;
    restore.show();
    EXPECT_FALSE(restore.IconLabel[0]->isEnabled());
    restore.Drive1->setEditText(device_);
    ASSERT_EQ(restore.List1->count(), 1);
    // Nothing chosen yet: Restore and Delete do nothing.
    Click(restore.IconLabel[0]);
    EXPECT_EQ(titles_.size(), 1);
    restore.List1->setCurrentRow(0);
    EXPECT_TRUE(restore.Option1[0]->isEnabled());
    EXPECT_FALSE(restore.Option1[1]->isEnabled());
    EXPECT_TRUE(restore.Option1[0]->isChecked());
    EXPECT_TRUE(restore.IconLabel[0]->isEnabled());
    Click(restore.IconLabel[0]);
    EXPECT_EQ(titles_.mid(1), (QStringList{QStringLiteral("Restore Data"),
                                           QStringLiteral("Backup Data Restored")}));
    EXPECT_EQ(ReadBytes(card_), before);
    EXPECT_TRUE(
        bodies_.last().startsWith(QStringLiteral("1 file of the selected data was restored.")))
        << bodies_.last().toStdString();
    EXPECT_TRUE(bodies_.last().contains(QStringLiteral("restart")));

    // The set the restore kept of what it replaced is listed beside the backup; deleting the
    // chosen one removes it and its line.
    restore.ShowBackUp();
    ASSERT_EQ(restore.List1->count(), 2);
    restore.List1->setCurrentRow(1);
    Click(restore.IconLabel[2]);
    EXPECT_EQ(restore.List1->count(), 1);
    EXPECT_FALSE(restore.IconLabel[2]->isEnabled());
}

// A set chosen with the mouse, as a user chooses it, offers the kinds of data it holds and is
// restored; another chosen with the mouse is deleted.
TEST_F(BackupWindowTest, ASetPressedWithTheMouseIsRestoredAndDeleted) {
    {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        backup.Option1[0]->click();
        Click(backup.IconLabel[0]);
    }
    const QByteArray before = ReadBytes(card_);
    WriteBytes(card_, QByteArray(before.size(), 'z'));

    Form15 restore;
    restore.show();
    restore.Drive1->setEditText(device_);
    ASSERT_EQ(restore.List1->count(), 1);
    PressListRow(restore.List1, 0);
    EXPECT_TRUE(restore.Option1[0]->isEnabled());
    EXPECT_TRUE(restore.Option1[0]->isChecked());
    EXPECT_FALSE(restore.Option1[1]->isEnabled());
    EXPECT_TRUE(restore.IconLabel[0]->isEnabled());
    EXPECT_TRUE(restore.IconLabel[2]->isEnabled());
    Click(restore.IconLabel[0]);
    EXPECT_EQ(titles_.mid(1), (QStringList{QStringLiteral("Restore Data"),
                                           QStringLiteral("Backup Data Restored")}));
    EXPECT_EQ(ReadBytes(card_), before);

    restore.ShowBackUp();
    ASSERT_EQ(restore.List1->count(), 2);
    const QString kept = restore.List1->item(0)->text();
    PressListRow(restore.List1, 1);
    EXPECT_TRUE(restore.IconLabel[2]->isEnabled());
    Click(restore.IconLabel[2]);
    ASSERT_EQ(restore.List1->count(), 1);
    EXPECT_EQ(restore.List1->item(0)->text(), kept);
    EXPECT_EQ(QDir(device_ + QStringLiteral("/Pwl Backup"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{kept});
    EXPECT_FALSE(restore.IconLabel[2]->isEnabled());
}

// A set pressed that cannot be read is named to the user with the reason; it offers no data and
// a press on Restore restores nothing.
TEST_F(BackupWindowTest, ASetThatCannotBeReadIsToldAndOffersNothingToRestore) {
    {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        Click(backup.IconLabel[0]);
    }
    const QByteArray before = ReadBytes(card_);
    WriteBytes(card_, QByteArray(before.size(), 'z'));
    const QMap<QString, QByteArray> data = SnapshotFiles(DataPath);

    Form15 restore;
    restore.show();
    restore.Drive1->setEditText(device_);
    ASSERT_EQ(restore.List1->count(), 1);
    const QString set = restore.List1->item(0)->text();
    const FolderFailure& failure = kFolderFailures[0];
    FailFolderOpenForTest(device_ + QStringLiteral("/Pwl Backup/") + set, failure.error);
    titles_.clear();
    PressListRow(restore.List1, 0);
    ASSERT_EQ(titles_, QStringList{QStringLiteral("Restore Data")});
    EXPECT_TRUE(bodies_.last().contains(set)) << bodies_.last().toStdString();
    EXPECT_TRUE(bodies_.last().contains(failure.reason)) << bodies_.last().toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(restore.Option1[i]->isEnabled()) << i;
    }
    EXPECT_FALSE(restore.IconLabel[0]->isEnabled());
    EXPECT_TRUE(restore.IconLabel[2]->isEnabled());
    Click(restore.IconLabel[0]);
    EXPECT_EQ(titles_.size(), 1);
    EXPECT_EQ(SnapshotFiles(DataPath), data);
    ClearFolderFaultsForTest();
}

// A backup folder that cannot be read shows the reason in the list, never an empty list: the
// line cannot be chosen, and Restore and Delete offer nothing. A folder with no backup folder
// still lists nothing.
TEST_F(BackupWindowTest, ABackupFolderThatCannotBeReadShowsTheReasonInTheList) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, QDateTime(QDate(2026, 12, 11), QTime(9, 0)))
                    .Complete());
    const QString planted = dir_.path() + QStringLiteral("/planted");
    WriteBytes(planted + QStringLiteral("/Pwl Backup"), "not a folder");
    const QMap<QString, QByteArray> before = SnapshotFiles(dir_.path());
    struct Case {
        const char* name;
        QString device;
        int error;  // made to fail the backup folder's open; 0: none
        QString reason;
    };
    const Case cases[] = {
        {"its open refused", device_, EACCES, SystemErrorText(EACCES)},
        {"a file in its place", planted, 0, SystemErrorText(ENOTDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error != 0) {
            FailFolderOpenForTest(BackupRootOf(c.device), c.error);
        }
        Form15 restore;
        restore.show();
        restore.Drive1->setEditText(c.device);
        ASSERT_EQ(restore.List1->count(), 1);
        const QString line = restore.List1->item(0)->text();
        EXPECT_TRUE(line.contains(BackupRootOf(c.device))) << line.toStdString();
        EXPECT_TRUE(line.contains(c.reason)) << line.toStdString();
        titles_.clear();
        PressListRow(restore.List1, 0);
        EXPECT_FALSE(restore.List1->item(0)->isSelected());
        EXPECT_FALSE(restore.IconLabel[0]->isEnabled());
        EXPECT_FALSE(restore.IconLabel[2]->isEnabled());
        Click(restore.IconLabel[2]);
        Click(restore.IconLabel[0]);
        EXPECT_TRUE(titles_.isEmpty()) << titles_.join(QLatin1Char('|')).toStdString();
        ClearFolderFaultsForTest();
    }
    EXPECT_EQ(SnapshotFiles(dir_.path()), before);

    Form15 restore;
    restore.show();
    restore.Drive1->setEditText(dir_.path());
    EXPECT_EQ(restore.List1->count(), 0);
    restore.Drive1->setEditText(device_);
    EXPECT_EQ(restore.List1->count(), 1);
}

// A folder typed into the storage box, key by key, is the folder the backup goes to, and the
// box keeps what was typed; one that is not there, not a folder or may not be written is
// refused with the reason before anything is made or copied. A place chosen from the list
// ends the choice, as before.
TEST_F(BackupWindowTest, AFolderTypedForTheBackupIsTheFolderUsedOrRefusedWithTheReason) {
    const QString locked = dir_.path() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const QString plain = dir_.path() + QStringLiteral("/plain");
    WriteBytes(plain, "x");
    struct Case {
        const char* name;
        QString folder;
        QString told;  // empty: the backup is made there
    };
    const Case cases[] = {
        {"a folder there", device_, {}},
        {"a folder not there", device_ + QStringLiteral("/usb"), QStringLiteral("does not exist")},
        {"a plain file", plain, QStringLiteral("is not a folder")},
        {"a folder that may not be written", locked, SystemErrorText(EACCES)},
        {"not a whole path", QStringLiteral("device"), QStringLiteral("whole path")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QString, QByteArray> before = SnapshotFiles(dir_.path());
        Form14 backup;
        backup.show();
        TypeFolder(backup, backup.Drive1, c.folder);
        EXPECT_EQ(backup.Drive1->currentText(), c.folder);
        EXPECT_EQ(QApplication::focusWidget(), backup.Drive1);
        titles_.clear();
        bodies_.clear();
        {
            const FileModesHeeded heeded;
            Click(backup.IconLabel[0]);
        }
        ASSERT_EQ(titles_.size(), 1);
        const QString body = bodies_[0];
        if (c.told.isEmpty()) {
            EXPECT_EQ(titles_[0], QStringLiteral("Data Backup was Successful"));
            EXPECT_TRUE(body.contains(QStringLiteral("The backup is located at  ") + device_ +
                                      QStringLiteral("/Pwl Backup")))
                << body.toStdString();
            EXPECT_EQ(ListBackupSets(device_).names.size(), 1);
            continue;
        }
        EXPECT_EQ(titles_[0], QStringLiteral("Error Saving Backup"));
        EXPECT_TRUE(body.contains(c.folder)) << body.toStdString();
        EXPECT_TRUE(body.contains(c.told)) << body.toStdString();
        EXPECT_EQ(SnapshotFiles(dir_.path()), before) << "nothing made, nothing copied";
        EXPECT_FALSE(QFileInfo::exists(c.folder + QStringLiteral("/Pwl Backup")));
        EXPECT_TRUE(backup.IconLabel[0]->isEnabled());
    }
    ASSERT_TRUE(
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Chosen from the list, the place is taken whole and the choice is over.
    Form14 backup;
    backup.show();
    TypeFolder(backup, backup.Drive1, device_);
    ChooseFirstPlace(backup.Drive1);
    EXPECT_EQ(backup.Drive1->currentText(), StoragePlaces().front());
    EXPECT_EQ(QApplication::focusWidget(), backup.FocusBut);
}

// The restore window's storage box takes a folder typed key by key as well: the sets of the
// folder typed are listed, and the focus stays in the box for the next key.
TEST_F(BackupWindowTest, AFolderTypedForTheRestoreListsItsSets) {
    {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        Click(backup.IconLabel[0]);
    }
    const QStringList sets = ListBackupSets(device_).names;
    ASSERT_EQ(sets.size(), 1);
    Form15 restore;
    restore.show();
    TypeFolder(restore, restore.Drive1, device_);
    EXPECT_EQ(restore.Drive1->currentText(), device_);
    EXPECT_EQ(QApplication::focusWidget(), restore.Drive1);
    ASSERT_EQ(restore.List1->count(), 1);
    EXPECT_EQ(restore.List1->item(0)->text(), sets[0]);
    PressListRow(restore.List1, 0);
    EXPECT_TRUE(restore.IconLabel[0]->isEnabled());
}

// Once a restore is done, the list shows the set that keeps what it replaced, with the set
// restored from still chosen and offering what it holds.
TEST_F(BackupWindowTest, TheSetARestoreKeptIsListedOnceItIsDone) {
    {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        backup.Option1[0]->click();
        Click(backup.IconLabel[0]);
    }
    WriteBytes(card_, QByteArray(ReadBytes(card_).size(), 'z'));
    Form15 restore;
    restore.show();
    restore.Drive1->setEditText(device_);
    ASSERT_EQ(restore.List1->count(), 1);
    const QString set = restore.List1->item(0)->text();
    PressListRow(restore.List1, 0);
    Click(restore.IconLabel[0]);
    ASSERT_EQ(titles_.last(), QStringLiteral("Backup Data Restored"));
    EXPECT_EQ(restore.List1->count(), 2);
    QStringList listed;
    for (int i = 0; i < restore.List1->count(); ++i) {
        listed << restore.List1->item(i)->text();
    }
    EXPECT_EQ(listed, ListBackupSets(device_).names);
    ASSERT_NE(restore.List1->currentItem(), nullptr);
    EXPECT_EQ(restore.List1->currentItem()->text(), set);
    EXPECT_TRUE(restore.List1->currentItem()->isSelected());
    EXPECT_TRUE(restore.Option1[0]->isEnabled());
    EXPECT_TRUE(restore.IconLabel[0]->isEnabled());
    EXPECT_TRUE(restore.IconLabel[2]->isEnabled());
}

// The export file name picker takes a folder typed the same way, and refuses one that is not
// there with the reason, making no folder and answering no path.
TEST_F(BackupWindowTest, TheExportPickerTakesAFolderTypedAndRefusesOneNotThere) {
    const QString missing = device_ + QStringLiteral("/usb");
    for (const QString& folder : {missing, device_}) {
        SCOPED_TRACE(folder.toStdString());
        Form14 picker(true);
        picker.show();
        TypeFolder(picker, picker.Drive1, folder);
        EXPECT_EQ(picker.Label3->text(), folder + QStringLiteral("/Pwl Export Data"));
        picker.Text1->setText(QStringLiteral("Week 50"));
        titles_.clear();
        bodies_.clear();
        Click(picker.IconLabel[0]);
        if (folder == missing) {
            ASSERT_EQ(titles_, QStringList{QStringLiteral("Export Data")});
            EXPECT_TRUE(bodies_[0].contains(missing + QStringLiteral(" does not exist")))
                << bodies_[0].toStdString();
            EXPECT_FALSE(picker.ExportPath());
            EXPECT_FALSE(QFileInfo::exists(missing));
            EXPECT_TRUE(picker.isVisible());
            continue;
        }
        EXPECT_TRUE(titles_.isEmpty());
        ASSERT_TRUE(picker.ExportPath());
        EXPECT_EQ(*picker.ExportPath(), device_ + QStringLiteral("/Pwl Export Data/Week 50.csv"));
    }
}

TEST_F(BackupWindowTest, ExportPickerChecksTheNameAndAnswersThePath) {
    Form14 picker(true);
    picker.show();
    EXPECT_EQ(picker.CaptionLbl->text().trimmed(), QStringLiteral("Export Data"));
    ASSERT_TRUE(picker.Text1->isVisible());
    picker.Drive1->setEditText(device_);
    EXPECT_EQ(picker.Label3->text(), device_ + QStringLiteral("/Pwl Export Data"));

    // Keys the box refuses are dropped.
    picker.Text1->setFocus();
    QTest::keyClicks(picker.Text1, QStringLiteral("a-b.c/d_e"));
    EXPECT_EQ(picker.Text1->text(), QStringLiteral("abcd_e"));

    for (const QString& bad : {QStringLiteral("9 hours"), QStringLiteral("   "),
                               QStringLiteral("..x"), QString(101, QLatin1Char('a'))}) {
        picker.Text1->setText(bad);
        Click(picker.IconLabel[0]);
        EXPECT_EQ(titles_.last(), QStringLiteral("Invalid File Name")) << bad.toStdString();
        EXPECT_FALSE(picker.ExportPath());
    }
    picker.Text1->setText(QStringLiteral(" Week 50"));
    const QString path = device_ + QStringLiteral("/Pwl Export Data/ Week 50.csv");
    WriteBytes(path, "old");
    answer_ = 7;
    Click(picker.IconLabel[0]);
    EXPECT_EQ(titles_.last(), QStringLiteral("File Name Already Exists"));
    EXPECT_TRUE(picker.isVisible());
    answer_ = kMsgYes;
    Click(picker.IconLabel[0]);
    ASSERT_TRUE(picker.ExportPath());
    EXPECT_EQ(*picker.ExportPath(), path);
    EXPECT_FALSE(picker.isVisible());
}

}  // namespace
}  // namespace pw::test

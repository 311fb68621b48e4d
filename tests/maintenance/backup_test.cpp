// Backups and their restore over a prepared program folder: the round trip, what a restore
// refuses (cards open elsewhere, overlapping cards, crafted sets), and the reports.
#include "maintenance/backup.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/safe_names.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "support/folder_failures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include <sys/stat.h>

#include <functional>

namespace pw::test {
namespace {

class BackupTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("data"));  // the storage device lies beside it
        device_ = dir_.path() + QStringLiteral("/device");
        QDir().mkpath(device_);
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        bob_ = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
        QByteArray table(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
        table.replace(0, EmployeeRecord::kRecordSize, EncodeRecord(ada_));
        WriteBytes(Data(QString::fromLatin1(kEmployeeFile)), table);
        WriteBytes(InactiveFilePath(), EncodeRecord(bob_));
        Card(ada_, QDate(2026, 12, 7));
        Card(ada_, QDate(2026, 12, 14));
        Card(bob_, QDate(2026, 11, 30));
    }

    QString Card(const EmployeeRecord& e, const QDate& first, const QString& folder = {}) {
        CardBuilder b(e, first);
        b.Punch(1, 0, QStringLiteral("07:00 am "), first);
        const QString dir = folder.isEmpty() ? CardFolderPath(e).value() : folder;
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return path;
    }

    // The card at `path` changed since the backup, as a punch changes it: its new bytes.
    QByteArray ChangeCard(const QString& path, char mark = 'X') const {
        QByteArray bytes = ReadBytes(path);
        bytes[2000] = mark;
        WriteBytes(path, bytes);
        return bytes;
    }

    QString Set(const QString& name) const {
        return BackupRootOf(device_) + QLatin1Char('/') + name;
    }

    // Empties the folder `to` and copies into it every folder and file below `from` but lock
    // files.
    static void CopyTree(const QString& from, const QString& to) {
        ASSERT_TRUE(QDir().mkpath(to));
        for (const QFileInfo& entry :
             QDir(to).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            ASSERT_TRUE(entry.isDir() && !entry.isSymLink()
                            ? QDir(entry.filePath()).removeRecursively()
                            : QFile::remove(entry.filePath()))
                << entry.filePath().toStdString();
        }
        const QDir root(from);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + QLatin1Char('/') + root.relativeFilePath(path);
            if (it.fileInfo().isDir()) {
                ASSERT_TRUE(QDir().mkpath(target)) << target.toStdString();
            } else if (!path.endsWith(QStringLiteral(".lck"), Qt::CaseInsensitive)) {
                ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
            }
        }
    }

    // Makes `folder` one that cannot be read: its open fails with `error` or, with error 0, the
    // folder is moved aside and a link to it, or a file, stands in its place. Mend() undoes it.
    enum class StandIn { Link, File };
    void Break(const QString& folder, int error, StandIn standIn = StandIn::Link) {
        broken_ = folder;
        if (error != 0) {
            FailFolderOpenForTest(folder, error);
            return;
        }
        moved_ = dir_.path() + QStringLiteral("/moved aside");
        ASSERT_TRUE(QDir().rename(folder, moved_));
        if (standIn == StandIn::Link) {
            ASSERT_TRUE(QFile::link(moved_, folder));
        } else {
            WriteBytes(folder, "not a folder");
        }
    }
    void Mend() {
        ClearFolderFaultsForTest();
        if (!moved_.isEmpty()) {
            ASSERT_TRUE(QFile::remove(broken_));
            ASSERT_TRUE(QDir().rename(moved_, broken_));
        }
        moved_.clear();
    }

    QString device_;
    QString broken_;
    QString moved_;
    EmployeeRecord ada_;
    EmployeeRecord bob_;
    const QDateTime now_{QDate(2026, 12, 11), QTime(14, 5, 9)};
};

TEST_F(BackupTest, SetNameAndReports) {
    EXPECT_EQ(BackupSetName(now_), QStringLiteral("12-11-26  02.05.09 PM"));
    EXPECT_EQ(BackupSetName(QDateTime(QDate(2026, 1, 2), QTime(0, 7, 0))),
              QStringLiteral("01-02-26  12.07.00 AM"));
    const BackupOutcome done = MakeBackup(device_, DataChoice::All, now_);
    ASSERT_TRUE(done.Complete()) << done.failed.join(',').toStdString();
    EXPECT_EQ(done.copied, 5);
    const Report ok = BackupReport(done, DataChoice::All);
    EXPECT_EQ(ok.title, QStringLiteral("Data Backup was Successful"));
    EXPECT_EQ(ok.preset, kMsgBackupDone);
    EXPECT_TRUE(ok.body.startsWith(QStringLiteral("A backup of  All Data Files was successful.")));
    EXPECT_TRUE(ok.body.endsWith(QStringLiteral("12-11-26  02.05.09 PM    ")));

    BackupOutcome partial = done;
    partial.failed = {QStringLiteral("PwlCards/x/a.Crd")};
    const Report bad = BackupReport(partial, DataChoice::All);
    EXPECT_EQ(bad.title, QStringLiteral("Error Saving Backup"));
    EXPECT_TRUE(bad.body.contains(QStringLiteral("PwlCards/x/a.Crd")));
    EXPECT_TRUE(bad.body.contains(QStringLiteral("1 of 6")));
}

// The report of a restore counts one file as one: "1 file ... was", any other count "files ...
// were". A restore that could not be made says its error alone.
TEST_F(BackupTest, TheRestoreReportCountsTheFilesRestored) {
    struct Case {
        int restored;
        const char* first;  // the report's first line
    };
    const Case cases[] = {
        {0, "0 files of the selected data were restored."},
        {1, "1 file of the selected data was restored."},
        {2, "2 files of the selected data were restored."},
        {21, "21 files of the selected data were restored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored);
        RestoreOutcome r;
        for (int i = 0; i < c.restored; ++i) {
            r.restored << QStringLiteral("PwlCards/Ada/%1.Crd").arg(i);
        }
        r.savedSet = QStringLiteral("12-11-26  02.05.09 PM before restore");
        const Report report = RestoreReport(r, {});
        EXPECT_EQ(report.title, QStringLiteral("Backup Data Restored"));
        EXPECT_EQ(report.preset, kMsgLongNotice);
        EXPECT_TRUE(report.body.startsWith(QString::fromLatin1(c.first)))
            << report.body.toStdString();
        EXPECT_TRUE(report.body.contains(r.savedSet)) << report.body.toStdString();
        EXPECT_TRUE(report.body.endsWith(QStringLiteral("to load the restored data.")));
    }
    RestoreOutcome failed;
    failed.error = QStringLiteral("The backup set  x  cannot be read.");
    const Report refused = RestoreReport(failed, {});
    EXPECT_EQ(refused.title, QStringLiteral("Restore Data"));
    EXPECT_EQ(refused.body, failed.error);
}

// A backup folder that cannot be read (a file or a FIFO where it should be, the storage place a
// file, its open refused) is never taken for one without sets: it is named with the reason and
// no set is listed. One that is not there, or is empty, holds no sets; a link to a folder in its
// place is read as that folder, as the backup writes through it.
TEST_F(BackupTest, ABackupFolderThatCannotBeReadIsToldWithTheReasonNeverAsNoSets) {
    const QString root = BackupRootOf(device_);
    const QString name = BackupSetName(now_);
    {
        const BackupSetList none = ListBackupSets(device_);
        EXPECT_TRUE(none.names.isEmpty());
        EXPECT_TRUE(none.unreadable.isEmpty()) << none.unreadable.toStdString();
        ASSERT_TRUE(QDir().mkpath(root));
        const BackupSetList empty = ListBackupSets(device_);
        EXPECT_TRUE(empty.names.isEmpty());
        EXPECT_TRUE(empty.unreadable.isEmpty()) << empty.unreadable.toStdString();
    }
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    WriteBytes(root + QStringLiteral("/notes.txt"), "kept beside the sets");
    const QStringList sets{name, QStringLiteral("notes.txt")};
    ASSERT_EQ(ListBackupSets(device_).names, sets);

    const QString aside = dir_.path() + QStringLiteral("/backups aside");
    const QString plain = dir_.path() + QStringLiteral("/plain");
    WriteBytes(plain, "not a storage place");
    struct Case {
        const char* name;
        std::function<void()> make;  // puts the failure in place
        QString device;
        QString reason;  // empty: the sets are listed
    };
    const auto standIn = [&](const std::function<void()>& plant) {
        return [&, plant] {
            ASSERT_TRUE(QDir().rename(root, aside));
            plant();
        };
    };
    std::vector<Case> cases{
        {"a file in its place", standIn([&] { WriteBytes(root, "not a folder"); }), device_,
         SystemErrorText(ENOTDIR)},
        {"a FIFO in its place",
         standIn([&] { ASSERT_EQ(::mkfifo(QFile::encodeName(root).constData(), 0600), 0); }),
         device_, SystemErrorText(ENOTDIR)},
        {"the storage place a file", [] {}, plain, SystemErrorText(ENOTDIR)},
        {"a link to the folder in its place",
         standIn([&] { ASSERT_TRUE(QFile::link(aside, root)); }),
         device_,
         {}},
    };
    for (const FolderFailure& f : kFolderFailures) {
        if (f.error != 0) {
            cases.push_back({f.name,
                             [&root, error = f.error] { FailFolderOpenForTest(root, error); },
                             device_, QString::fromLatin1(f.reason)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const BackupSetList listed = ListBackupSets(c.device);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(listed.names, sets);
            EXPECT_TRUE(listed.unreadable.isEmpty()) << listed.unreadable.toStdString();
        } else {
            EXPECT_TRUE(listed.names.isEmpty());
            EXPECT_TRUE(listed.unreadable.contains(BackupRootOf(c.device)))
                << listed.unreadable.toStdString();
            EXPECT_TRUE(listed.unreadable.contains(c.reason)) << listed.unreadable.toStdString();
        }
        // Mended: the sets are there again.
        ClearFolderFaultsForTest();
        if (QFileInfo::exists(aside)) {
            ASSERT_TRUE(QFile::remove(root));
            ASSERT_TRUE(QDir().rename(aside, root));
        }
        ASSERT_EQ(ListBackupSets(device_).names, sets);
    }
}

TEST_F(BackupTest, SetHoldsCardsAndEmployeeFilesOnlyForOwnerAndGroup) {
    WriteBytes(CardLockPath(CardFolderPath(ada_).value() + QStringLiteral("/x.Crd")), "lock");
    WriteBytes(Data(QStringLiteral("ERecs.dat")), "index");
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    const QString set = Set(BackupSetName(now_));
    const QMap<QString, QByteArray> inSet = SnapshotFiles(set);
    QStringList names = inSet.keys();
    names.sort();
    EXPECT_EQ(names,
              (QStringList{CardFolderName(ada_) + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd"),
                           CardFolderName(ada_) + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd"),
                           CardFolderName(bob_) + QStringLiteral("/Nov 30 2026 - Dec 06 2026.Crd"),
                           QString::fromLatin1(kInactiveFile), QString::fromLatin1(kEmployeeFile),
                           QString::fromLatin1(kSetRecordFile)}))
        << names.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(set).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(QFileInfo(set + QLatin1Char('/') + QString::fromLatin1(kEmployeeFile)).permissions() &
                  (QFile::ReadOther | QFile::WriteOther),
              0);

    // A choice of one kind takes that kind alone.
    const QDateTime later = now_.addSecs(1);
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Employees, later).Complete());
    EXPECT_EQ(SnapshotFiles(Set(BackupSetName(later))).size(), 3);
    const SetContent employeesOnly = AnalyseSet(device_, BackupSetName(later));
    EXPECT_TRUE(employeesOnly.employees);
    EXPECT_FALSE(employeesOnly.cards);
}

TEST_F(BackupTest, BackupThenRestoreGivesTheSameFilesBack) {
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());

    // Changes after the backup: a card punched, a card deleted, the employee file changed.
    const QString punched =
        CardFolderPath(ada_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    const QByteArray changedCard = ChangeCard(punched);
    ASSERT_TRUE(QFile::remove(CardFolderPath(bob_).value() +
                              QStringLiteral("/Nov 30 2026 - Dec 06 2026.Crd")));
    WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
               QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, 'z'));

    EXPECT_EQ(ListBackupSets(device_).names, QStringList{BackupSetName(now_)});
    const SetContent both = AnalyseSet(device_, BackupSetName(now_));
    EXPECT_TRUE(both.employees && both.cards);
    const RestoreOutcome r =
        RestoreSet(device_, BackupSetName(now_), DataChoice::All, now_.addSecs(60));
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notRestored.isEmpty()) << r.notRestored.join(',').toStdString();
    EXPECT_TRUE(r.employeesRestored);
    EXPECT_EQ(SnapshotFiles(DataPath), before);

    // What the restore replaced waits in a set of its own.
    ASSERT_FALSE(r.savedSet.isEmpty());
    EXPECT_EQ(ReadBytes(Set(r.savedSet) + QLatin1Char('/') + CardFolderName(ada_) +
                        QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd")),
              changedCard);
    EXPECT_TRUE(DeleteBackupSet(device_, r.savedSet));
    EXPECT_EQ(ListBackupSets(device_).names, QStringList{BackupSetName(now_)});
}

TEST_F(BackupTest, RestoreSkipsCardOpenElsewhereAndCardOverlappingAClosedOne) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Cards, now_).Complete());
    const QString open =
        CardFolderPath(ada_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd");
    const QByteArray punched = ChangeCard(open, 'Y');
    // Bob's card was closed since; the set's open copy of it overlaps the closed one.
    const QString bobs =
        CardFolderPath(bob_).value() + QStringLiteral("/Nov 30 2026 - Dec 06 2026.Crd");
    const QString closed = ClosedCardPath(bobs, now_);
    ASSERT_TRUE(QFile::rename(bobs, closed));

    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, open, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    const RestoreOutcome r = RestoreSet(device_, BackupSetName(now_), DataChoice::Cards, now_);
    EXPECT_EQ(r.restored.size(), 1);
    ASSERT_EQ(r.notRestored.size(), 2);
    EXPECT_TRUE(r.notRestored.join(' ').contains(QStringLiteral("open on a computer")));
    EXPECT_TRUE(r.notRestored.join(' ').contains(QStringLiteral("overlap")));
    EXPECT_EQ(ReadBytes(open), punched);
    EXPECT_FALSE(QFile::exists(bobs));
    EXPECT_TRUE(QFile::exists(closed));
    EXPECT_TRUE(QFile::exists(CardLockPath(open)));  // the holder's lock stays
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
}

// The cards a restore would replace are kept first; where that fails at any step, the restore
// says why with the system's reason, restores nothing and leaves no set that holds only part of
// them, so that the next try makes one whole set and no second one.
TEST_F(BackupTest, ARestoreWhoseKeepingFailsSaysWhyAndLeavesNoPartOfASet) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Cards, now_).Complete());
    const QString folder = CardFolderPath(ada_).value();
    const QStringList cards = {folder + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd"),
                               folder + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd")};
    QList<QByteArray> punched;
    for (const QString& card : cards) {
        QByteArray bytes = ReadBytes(card);
        bytes[2000] = 'X';
        punched << bytes;
    }
    const auto savedSets = [this] {
        return ListBackupSets(device_).names.filter(QStringLiteral("before restore"));
    };
    const auto prepare = [&] {
        for (qsizetype i = 0; i < cards.size(); ++i) {
            WriteBytes(cards[i], punched[i]);
        }
        for (const QString& set : savedSets()) {
            ASSERT_TRUE(QDir(Set(set)).removeRecursively());
        }
    };
    const auto restore = [&] {
        return RestoreSet(device_, BackupSetName(now_), DataChoice::Cards, now_.addSecs(60));
    };
    prepare();
    const auto steps = CountSteps([&] { restore(); });
    int keepingFailed = 0;
    for (const FileFault& fault : FaultsOverSteps(steps)) {
        if (fault.step == FileStep::Open) {
            continue;  // the many reads of the set: their failures keep nothing to be taken back
        }
        SCOPED_TRACE(Describe(fault));
        prepare();
        InjectFileFault(fault);
        const RestoreOutcome r = restore();
        ClearFileFault();
        if (!r.error.contains(QStringLiteral("could not be kept"))) {
            continue;
        }
        ++keepingFailed;
        SCOPED_TRACE(r.error.toStdString());
        if (fault.kind == FileFaultKind::NoSpace || fault.kind == FileFaultKind::IoError) {
            EXPECT_TRUE(r.error.contains(
                SystemErrorText(fault.kind == FileFaultKind::NoSpace ? ENOSPC : EIO)));
        }
        EXPECT_TRUE(r.restored.isEmpty());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(ReadBytes(cards[i]), punched[i]);
        }
        const bool partStays = r.error.contains(QStringLiteral("stays in that folder"));
        if (!partStays) {
            EXPECT_EQ(savedSets(), QStringList());
        }
        const RestoreOutcome retry = restore();
        EXPECT_TRUE(retry.error.isEmpty()) << retry.error.toStdString();
        EXPECT_EQ(retry.restored.size(), 3);
        if (!partStays) {
            EXPECT_EQ(savedSets(), QStringList{retry.savedSet});
        }
        for (qsizetype i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(ReadBytes(Set(retry.savedSet) + QLatin1Char('/') + CardFolderName(ada_) +
                                QLatin1Char('/') + QFileInfo(cards[i]).fileName()),
                      punched[i]);
        }
    }
    EXPECT_GT(keepingFailed, 0);
}

// A card whose lock file cannot be made (a read-only card folder) is not restored, and is told
// with the system's reason, never as a card open on a computer.
TEST_F(BackupTest, ACardWhoseLockCannotBeMadeIsToldWithTheReason) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Cards, now_).Complete());
    const QString folder = CardFolderPath(ada_).value();
    RestoreOutcome r;
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        const FileModesHeeded heeded;
        r = RestoreSet(device_, BackupSetName(now_), DataChoice::Cards, now_);
    }
    ASSERT_TRUE(
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(r.notRestored.size(), 2) << r.notRestored.join('\n').toStdString();
    for (const QString& why : r.notRestored) {
        EXPECT_TRUE(why.contains(SystemErrorText(EACCES))) << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("open on a computer")));
    }
}

TEST_F(BackupTest, CraftedSetChangesNothingOutsideWhatItShould) {
    const QString set = Set(QStringLiteral("crafted"));
    QDir().mkpath(set);
    const QByteArray card =
        ReadBytes(CardFolderPath(ada_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd"));
    WriteBytes(set + QStringLiteral("/Settings.dat"), QByteArray(692, 's'));
    WriteBytes(set + QStringLiteral("/PwlEmployeeV6.dat"), QByteArray(100, 'e'));
    WriteBytes(set + QStringLiteral("/x..y/Jan 04 2027 - Jan 10 2027.Crd"), card);
    WriteBytes(set + QStringLiteral("/New Hire7/Jan 04 2027 - Jan 10 2027.Crd"), card);
    WriteBytes(set + QStringLiteral("/New Hire7/Jan 11 2027 - Jan 17 2027.Crd"), card.left(100));
    WriteBytes(set + QStringLiteral("/New Hire7/readme.txt"), "text");
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);

    // No set chosen, or a name that leaves the backup root: nothing at all.
    for (const QString& name : {QString(), QStringLiteral(".."), QStringLiteral("../device")}) {
        const RestoreOutcome none = RestoreSet(device_, name, DataChoice::All, now_);
        EXPECT_FALSE(none.error.isEmpty());
        EXPECT_FALSE(DeleteBackupSet(device_, name));
    }
    EXPECT_TRUE(QFileInfo(BackupRootOf(device_)).isDir());

    const RestoreOutcome r = RestoreSet(device_, QStringLiteral("crafted"), DataChoice::All, now_);
    EXPECT_EQ(r.restored,
              QStringList{QStringLiteral("PwlCards/New Hire7/Jan 04 2027 - Jan 10 2027.Crd")});
    EXPECT_FALSE(r.employeesRestored);
    EXPECT_EQ(r.notRestored.size(), 4) << r.notRestored.join('|').toStdString();
    QMap<QString, QByteArray> expected = before;
    expected.insert(QStringLiteral("PwlCards/New Hire7/Jan 04 2027 - Jan 10 2027.Crd"), card);
    EXPECT_EQ(SnapshotFiles(DataPath), expected);
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("Settings.dat"))));
}

// Files of a set that have the right size but are not what the program reads: each named, none
// put in place, and the employee files go together or not at all.
TEST_F(BackupTest, RestoreRefusesWhatTheProgramsReadersRefuseAndSaysWhichFile) {
    const QString set = Set(QStringLiteral("garbage"));
    const QString card = CardFolderName(ada_) + QStringLiteral("/Dec 28 2026 - Jan 03 2027.Crd");
    const QString good = CardFolderName(ada_) + QStringLiteral("/Jan 04 2027 - Jan 10 2027.Crd");
    WriteBytes(set + QLatin1Char('/') + card, QByteArray(2 * CardPage::kRecordSize, 'g'));
    WriteBytes(
        set + QLatin1Char('/') + good,
        ReadBytes(CardFolderPath(ada_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd")));
    QByteArray records(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
    for (qsizetype i = 0; i < records.size(); ++i) {
        records[i] = static_cast<char>('!' + (i * 7) % 90);
    }
    WriteBytes(set + QStringLiteral("/PwlEmployeeV6.dat"), records);
    WriteBytes(set + QStringLiteral("/IAEmployee.Dat"), EncodeRecord(bob_));
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);

    const RestoreOutcome r = RestoreSet(device_, QStringLiteral("garbage"), DataChoice::All, now_);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.employeesRestored);
    EXPECT_EQ(r.restored, QStringList{QStringLiteral("PwlCards/") + good});
    const QString told = r.notRestored.join(QLatin1Char('|'));
    EXPECT_EQ(r.notRestored.size(), 3) << told.toStdString();
    for (const QString& name :
         {QStringLiteral("PwlCards/") + card, QStringLiteral("PwlEmployeeV6.dat"),
          QStringLiteral("IAEmployee.Dat")}) {
        EXPECT_TRUE(told.contains(name)) << name.toStdString();
    }
    QMap<QString, QByteArray> expected = before;
    expected.insert(QStringLiteral("PwlCards/") + good, ReadBytes(set + QLatin1Char('/') + good));
    EXPECT_EQ(SnapshotFiles(DataPath), expected);
}

TEST_F(BackupTest, NamesTypedAreCheckedAsAWhole) {
    struct Case {
        QString name;
        bool ok;
    };
    const Case cases[] = {
        {QStringLiteral("Week 50 hours"), true},
        {QString(100, 'a'), true},
        {QString(101, 'a'), false},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("x..y"), false},
        {QStringLiteral("."), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("nl\n"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!NameProblemOf(c.name).has_value(), c.ok) << c.name.toStdString();
        EXPECT_EQ(PathInFolder(device_, c.name).has_value(), c.ok) << c.name.toStdString();
    }
}

TEST_F(BackupTest, TheExportNamePickerWordsTheOneCheckItsOwnWay) {
    EXPECT_EQ(BackupExportNameProblem(QStringLiteral("  ")), QStringLiteral("The name is empty."));
    EXPECT_EQ(BackupExportNameProblem(QStringLiteral("2week")),
              QStringLiteral("The name may not begin with a digit."));
    EXPECT_EQ(BackupExportNameProblem(QStringLiteral("x..y")),
              QStringLiteral("The name may not contain \"..\"."));
    EXPECT_EQ(BackupExportNameProblem(QStringLiteral("pay-roll")),
              QStringLiteral("The name may not contain -."));
    EXPECT_FALSE(BackupExportNameProblem(QStringLiteral("Week 50")));
    EXPECT_FALSE(ExportPathFor(device_, QStringLiteral("pay;roll")));
    EXPECT_EQ(ExportPathFor(device_ + QStringLiteral("/"), QStringLiteral("Week 50")),
              device_ + QStringLiteral("/Pwl Export Data/Week 50.csv"));
}

// A card folder that cannot be read is a part of the backup missing, and a restore does not
// put a card beside cards it cannot see; a link in the folder's place is not followed, and
// nothing outside the program folder changes.
TEST_F(BackupTest, ACardFolderThatCannotBeReadIsNeitherBackedUpAsEmptyNorRestoredInto) {
    using Case = FolderFailure;
    const auto& cases = kFolderFailures;
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Cards, now_).Complete());
    const QString folder = CardFolderPath(ada_).value();
    const QString outside = dir_.path() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    WriteBytes(outside + QStringLiteral("/kept.txt"), "kept");
    int second = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFolderFaultsForTest();
        QMap<QString, QByteArray> inFolder;
        if (c.error != 0) {
            inFolder = SnapshotFiles(folder);
            FailFolderOpenForTest(folder, c.error);
        } else {
            ASSERT_TRUE(QDir(folder).removeRecursively());
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        const QMap<QString, QByteArray> outsideBefore = SnapshotFiles(outside);
        const BackupOutcome b = MakeBackup(device_, DataChoice::Cards, now_.addSecs(second++));
        EXPECT_FALSE(b.Complete());
        ASSERT_EQ(b.failed.size(), 1);
        EXPECT_TRUE(b.failed[0].contains(CardFolderName(ada_))) << b.failed[0].toStdString();
        EXPECT_TRUE(b.failed[0].contains(c.reason)) << b.failed[0].toStdString();

        const RestoreOutcome r =
            RestoreSet(device_, BackupSetName(now_), DataChoice::Cards, now_.addSecs(60));
        const QStringList adas = r.notRestored.filter(CardFolderName(ada_));
        EXPECT_EQ(adas.size(), 2) << r.notRestored.join('\n').toStdString();
        for (const QString& line : adas) {
            EXPECT_TRUE(line.contains(c.reason)) << line.toStdString();
        }
        EXPECT_EQ(SnapshotFiles(outside), outsideBefore);
        ClearFolderFaultsForTest();
        if (c.error != 0) {
            EXPECT_EQ(SnapshotFiles(folder), inFolder);
        } else {
            ASSERT_TRUE(QFile::remove(folder));
            Card(ada_, QDate(2026, 12, 7));
            Card(ada_, QDate(2026, 12, 14));
        }
    }
}

// The employee files, spelled on disk in other letters than the program spells them, in a
// program folder whose names cannot be looked up: the backup names each as not copied, with
// the reason, never a backup complete without them; a restore puts no second file beside them,
// and both stay as they were.
TEST_F(BackupTest, EmployeeFilesThatCannotBeLookedUpAreNamedAndNoSecondOneIsRestored) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    const QString employees = QString::fromLatin1(kEmployeeFile);
    const QString inactive = QFileInfo(InactiveFilePath()).fileName();
    for (const QString& name : {employees, inactive}) {
        ASSERT_TRUE(QFile::rename(Data(name), Data(name.toLower())));
    }
    int second = 1;
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // a link in the program folder's place is the program folder itself
        }
        SCOPED_TRACE(c.name);
        const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
        FailFolderOpenForTest(DataPath, c.error);
        const BackupOutcome b = MakeBackup(device_, DataChoice::Employees, now_.addSecs(second++));
        const RestoreOutcome r =
            RestoreSet(device_, BackupSetName(now_), DataChoice::Employees, now_.addSecs(60));
        ClearFolderFaultsForTest();
        EXPECT_FALSE(b.Complete());
        ASSERT_EQ(b.failed.size(), 2) << b.failed.join('\n').toStdString();
        for (const QString& name : {employees, inactive}) {
            const QStringList told = b.failed.filter(name, Qt::CaseInsensitive);
            ASSERT_EQ(told.size(), 1) << b.failed.join('\n').toStdString();
            EXPECT_TRUE(told[0].contains(c.reason)) << told[0].toStdString();
        }
        EXPECT_TRUE(r.restored.isEmpty()) << r.restored.join('\n').toStdString();
        EXPECT_TRUE(r.notRestored.join('\n').contains(c.reason))
            << r.notRestored.join('\n').toStdString();
        EXPECT_EQ(SnapshotFiles(DataPath), before);
    }
}

// A card root that cannot be read, or a file in its place, is a part of the backup missing,
// named with the reason: never a program folder without cards.
TEST_F(BackupTest, ACardRootThatCannotBeReadIsNamedAsMissingFromTheBackup) {
    struct Case {
        const char* name;
        int error;
        StandIn standIn;
        const char* reason;
    };
    std::vector<Case> cases;
    for (const FolderFailure& f : kFolderFailures) {
        cases.push_back({f.name, f.error, StandIn::Link, f.reason});
    }
    cases.push_back({"a file in its place", 0, StandIn::File, "Not a directory"});
    const QString root = Data(QString::fromLatin1(kCardRoot));
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Break(root, c.error, c.standIn);
        const BackupOutcome b = MakeBackup(device_, DataChoice::All, now_.addSecs(second++));
        EXPECT_FALSE(b.Complete());
        ASSERT_EQ(b.failed.size(), 1) << b.failed.join('|').toStdString();
        EXPECT_TRUE(b.failed[0].startsWith(QString::fromLatin1(kCardRoot)))
            << b.failed[0].toStdString();
        EXPECT_TRUE(b.failed[0].contains(c.reason)) << b.failed[0].toStdString();
        EXPECT_EQ(BackupReport(b, DataChoice::All).title, QStringLiteral("Error Saving Backup"));
        Mend();
    }
    // No card root at all: nothing missing.
    ASSERT_TRUE(QDir(root).removeRecursively());
    const BackupOutcome none = MakeBackup(device_, DataChoice::All, now_.addSecs(second));
    EXPECT_TRUE(none.Complete()) << none.failed.join('|').toStdString();
    EXPECT_EQ(none.copied, 2);
}

// A link in the place of a backup set is not a set: it is neither analysed, restored nor
// deleted, and the folder it points to keeps its files.
TEST_F(BackupTest, ALinkInTheSetsPlaceIsNeitherRestoredNorDeleted) {
    const QString outside = dir_.path() + QStringLiteral("/outside");
    QDir().mkpath(outside + QStringLiteral("/Ada"));
    WriteBytes(outside + QStringLiteral("/PwlEmployeeV6.dat"), QByteArray(100, 'e'));
    WriteBytes(outside + QStringLiteral("/Ada/notes.txt"), "notes");
    QDir().mkpath(BackupRootOf(device_));
    ASSERT_TRUE(QFile::link(outside, Set(QStringLiteral("linked"))));
    const QMap<QString, QByteArray> before = SnapshotFiles(outside);
    const QMap<QString, QByteArray> data = SnapshotFiles(DataPath);

    const SetContent content = AnalyseSet(device_, QStringLiteral("linked"));
    EXPECT_FALSE(content.employees || content.cards);
    EXPECT_FALSE(
        RestoreSet(device_, QStringLiteral("linked"), DataChoice::All, now_).error.isEmpty());
    EXPECT_FALSE(DeleteBackupSet(device_, QStringLiteral("linked")));
    EXPECT_EQ(SnapshotFiles(outside), before);
    EXPECT_EQ(SnapshotFiles(DataPath), data);
}

// A backup set that cannot be read is not an empty set: its analysis and its restore name it and
// say why, and nothing is restored from it (no set is kept of files it would replace either).
TEST_F(BackupTest, ASetThatCannotBeReadIsNamedWithTheReasonAndNothingIsRestoredFromIt) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    const QString name = BackupSetName(now_);
    const QString set = Set(name);
    // Changed since the backup: a restore that read the set would put the old bytes back.
    WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
               QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0'));
    const QString card =
        CardFolderPath(ada_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd");
    const QByteArray punched = ChangeCard(card, 'Y');
    const QMap<QString, QByteArray> data = SnapshotFiles(DataPath);
    for (const FolderFailure& c : kFolderFailures) {
        SCOPED_TRACE(c.name);
        Break(set, c.error);
        const SetContent content = AnalyseSet(device_, name);
        EXPECT_FALSE(content.employees || content.cards);
        EXPECT_TRUE(content.unreadable.contains(name)) << content.unreadable.toStdString();
        EXPECT_TRUE(content.unreadable.contains(c.reason)) << content.unreadable.toStdString();

        for (const DataChoice choice :
             {DataChoice::Cards, DataChoice::Employees, DataChoice::All}) {
            const RestoreOutcome r = RestoreSet(device_, name, choice, now_.addSecs(60));
            EXPECT_TRUE(r.error.contains(name)) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
            EXPECT_TRUE(r.restored.isEmpty());
            EXPECT_TRUE(r.savedSet.isEmpty());
            EXPECT_FALSE(r.employeesRestored);
        }
        EXPECT_EQ(SnapshotFiles(DataPath), data);
        EXPECT_EQ(ListBackupSets(device_).names, QStringList{name});
        Mend();
        EXPECT_TRUE(AnalyseSet(device_, name).unreadable.isEmpty());
    }
}

// The two employee files of a set go in place together or not at all, whatever step of the
// restore fails: an employee moved between the lists since the backup is in exactly one of them
// afterwards, and a file not restored is named with the reason. Only a disk that fails from then
// on can keep the one written from going back: that is told, and the restore run again on a
// disk that works puts both in place.
TEST_F(BackupTest, TheTwoEmployeeFilesAreRestoredTogetherOrNotAtAllWhateverStepFails) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::Employees, now_).Complete());
    const QString employees = Data(QString::fromLatin1(kEmployeeFile));
    const QPair<QByteArray, QByteArray> inSet{ReadBytes(employees), ReadBytes(InactiveFilePath())};
    // Since the backup Bob came back from the past list.
    QByteArray table(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
    table.replace(0, EmployeeRecord::kRecordSize, EncodeRecord(ada_));
    table.replace(EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize, EncodeRecord(bob_));
    const QPair<QByteArray, QByteArray> before{table, EncodeRecord(EndOfFileRecord())};
    // Each run starts from the files as they are since, without the sets earlier runs kept.
    const auto reset = [&] {
        WriteBytes(employees, before.first);
        WriteBytes(InactiveFilePath(), before.second);
        for (const QString& set : ListBackupSets(device_).names) {
            if (set != BackupSetName(now_)) {
                ASSERT_TRUE(DeleteBackupSet(device_, set));
            }
        }
    };
    const auto restore = [&] {
        return RestoreSet(device_, BackupSetName(now_), DataChoice::Employees, now_.addSecs(60));
    };
    reset();
    const std::vector<FileStep> order = StepsInOrder([&] { restore(); });
    reset();
    std::vector<std::vector<FileFault>> cases = DiskFailingOverSteps(order);
    for (const FileFault& f : FaultsOverSteps(CountSteps([&] { restore(); }))) {
        cases.push_back({f});
    }
    int putBack = 0;
    for (const std::vector<FileFault>& faults : cases) {
        SCOPED_TRACE(Describe(faults));
        reset();
        InjectFileFaults(faults);
        const RestoreOutcome r = restore();
        ClearFileFault();
        const QPair<QByteArray, QByteArray> after{ReadBytes(employees),
                                                  ReadBytes(InactiveFilePath())};
        const QString told = r.error + r.notRestored.join(QLatin1Char('|'));
        if (after == inSet) {
            // Both in place; one whose folder's sync failed is named, as maybe not lasting.
            EXPECT_EQ(r.restored.size() + r.notRestored.filter(QStringLiteral("in place")).size(),
                      2)
                << told.toStdString();
            EXPECT_TRUE(r.employeesRestored);
            continue;
        }
        EXPECT_TRUE(r.restored.isEmpty()) << r.restored.join('|').toStdString();
        EXPECT_FALSE(told.isEmpty());
        if (after != before) {
            EXPECT_TRUE(told.contains(QStringLiteral("could not be put back as it was")))
                << told.toStdString();
            EXPECT_TRUE(r.employeesRestored);
            const RestoreOutcome again = restore();
            EXPECT_EQ(again.restored.size(), 2) << again.notRestored.join('|').toStdString();
            EXPECT_EQ(QPair(ReadBytes(employees), ReadBytes(InactiveFilePath())), inSet);
            continue;
        }
        if (r.error.isEmpty()) {
            EXPECT_TRUE(told.contains(QString::fromLatin1(kEmployeeFile)) &&
                        told.contains(QString::fromLatin1(kInactiveFile)))
                << told.toStdString();
        }
        putBack += told.contains(QStringLiteral("put back as it was")) ? 1 : 0;
    }
    // Some step failed after one of the two files was in place already.
    EXPECT_GT(putBack, 0);
}

// An empty past-employee file, as a new installation has it, is a valid one: it is backed up
// and restored beside the employee file.
TEST_F(BackupTest, AnEmptyPastEmployeeFileIsBackedUpAndRestoredLikeAnyOther) {
    WriteBytes(InactiveFilePath(), QByteArray());
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    const BackupOutcome b = MakeBackup(device_, DataChoice::Employees, now_);
    ASSERT_TRUE(b.Complete()) << b.failed.join('|').toStdString();
    EXPECT_EQ(BackupReport(b, DataChoice::Employees).title,
              QStringLiteral("Data Backup was Successful"));
    // Since the backup Ada went to the past list.
    WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
               QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0'));
    WriteBytes(InactiveFilePath(), EncodeRecord(ada_));
    const RestoreOutcome r =
        RestoreSet(device_, BackupSetName(now_), DataChoice::Employees, now_.addSecs(60));
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notRestored.isEmpty()) << r.notRestored.join('|').toStdString();
    EXPECT_EQ(r.restored.size(), 2);
    EXPECT_TRUE(r.employeesRestored);
    EXPECT_EQ(SnapshotFiles(DataPath), before);
}

// A set's record that cannot be read as one (damaged, far too long, a FIFO or a link in its
// place) says nothing the restore may act on: neither employee file is put in place or removed,
// the record is named with the reason, and the set's cards are restored all the same.
TEST_F(BackupTest, ASetRecordThatCannotBeReadRestoresNoEmployeeFile) {
    const QString name = BackupSetName(now_);
    const QString record = Set(name) + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    const QString elsewhere = dir_.path() + QStringLiteral("/a record elsewhere");
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* why;
    };
    const Case cases[] = {
        {"damaged", [&] { WriteBytes(record, "PwlEmployeeV6.dat: held\r\nwhole: maybe\r\n"); },
         "does not read as one"},
        {"far too long",
         [&] { WriteBytes(record, QByteArray(9 * 1024 * 1024, ' ') + "whole: yes"); }, "too large"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0); },
         "not a plain file"},
        {"a link",
         [&] {
             WriteBytes(elsewhere,
                        "PwlEmployeeV6.dat: held\r\nIAEmployee.Dat: none\r\nwhole: yes\r\n");
             ASSERT_TRUE(QFile::link(elsewhere, record));
         },
         ""},
    };
    const QString card =
        CardFolderPath(ada_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    const QString employees = Data(QString::fromLatin1(kEmployeeFile));
    const QByteArray employeesAtStart = ReadBytes(employees);
    const QByteArray pastAtStart = ReadBytes(InactiveFilePath());
    const QByteArray cardAtStart = ReadBytes(card);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(employees, employeesAtStart);
        WriteBytes(InactiveFilePath(), pastAtStart);
        WriteBytes(card, cardAtStart);
        ASSERT_TRUE(QDir(BackupRootOf(device_)).removeRecursively());
        ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
        ASSERT_TRUE(QFile::remove(record));
        c.put();
        // Since the backup Bob came back and Ada's card was punched.
        WriteBytes(employees, QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0')
                                  .replace(0, EmployeeRecord::kRecordSize, EncodeRecord(bob_)));
        WriteBytes(InactiveFilePath(), EncodeRecord(EndOfFileRecord()));
        const QByteArray cardAtBackup = ReadBytes(card);
        ChangeCard(card);
        QMap<QString, QByteArray> expected = SnapshotFiles(DataPath);
        expected.insert(QStringLiteral("PwlCards/") + CardFolderName(ada_) +
                            QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd"),
                        cardAtBackup);

        const RestoreOutcome r = RestoreSet(device_, name, DataChoice::All, now_.addSecs(60));
        const QString told = r.notRestored.join('|');
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_FALSE(r.employeesRestored);
        EXPECT_EQ(r.notRestored.size(), 2) << told.toStdString();
        EXPECT_TRUE(
            told.contains(QLatin1String(kSetRecordFile) + QStringLiteral(" cannot be read")) &&
            told.contains(QLatin1String(c.why)))
            << told.toStdString();
        EXPECT_EQ(SnapshotFiles(DataPath), expected);
        QFile::remove(record);
        QFile::remove(elsewhere);
    }
}

// A "before restore" set an earlier restore left, whose record is there but cannot be read, is
// not taken over by the next restore of the same files: they go into a new set, and the earlier
// set, its record included, stays as it was.
TEST_F(BackupTest, AnEarlierSetWhoseRecordCannotBeReadIsNotTakenOver) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    const QString card =
        CardFolderPath(ada_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    const QByteArray punched = ChangeCard(card);
    const RestoreOutcome first =
        RestoreSet(device_, BackupSetName(now_), DataChoice::All, now_.addSecs(60));
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    ASSERT_FALSE(first.savedSet.isEmpty());
    // The card punched again as it was, and the earlier set's record damaged.
    WriteBytes(card, punched);
    const QString record = Set(first.savedSet) + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    WriteBytes(record, "whole: perhaps\r\n");
    const QMap<QString, QByteArray> earlier = SnapshotFiles(Set(first.savedSet));

    const RestoreOutcome again =
        RestoreSet(device_, BackupSetName(now_), DataChoice::All, now_.addSecs(180));
    EXPECT_TRUE(again.error.isEmpty()) << again.error.toStdString();
    ASSERT_FALSE(again.savedSet.isEmpty());
    EXPECT_NE(again.savedSet, first.savedSet);
    EXPECT_EQ(SnapshotFiles(Set(first.savedSet)), earlier);
    EXPECT_EQ(ReadBytes(Set(again.savedSet) + QLatin1Char('/') + CardFolderName(ada_) +
                        QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd")),
              punched);
}

// A set's record that says there was no employee file (or past-employee file) when the set was
// made, beside the set's own copy of that file, says what the set's files deny: neither employee
// file is put in place or removed, the restore says why, and the program folder is as it was.
TEST_F(BackupTest, ASetRecordThatDeniesTheSetsOwnFilesRestoresNeitherEmployeeFile) {
    const QString name = BackupSetName(now_);
    const QString record = Set(name) + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    struct Case {
        const char* file;  // said "none", held all the same
        const char* says;
    };
    const Case cases[] = {
        {kInactiveFile, "PwlEmployeeV6.dat: held\r\nIAEmployee.Dat: none\r\nwhole: yes\r\n"},
        {kEmployeeFile, "PwlEmployeeV6.dat: none\r\nIAEmployee.Dat: held\r\nwhole: yes\r\n"},
    };
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    // Since the backup Bob came back from the past list.
    WriteBytes(
        Data(QString::fromLatin1(kEmployeeFile)),
        QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0')
            .replace(0, EmployeeRecord::kRecordSize, EncodeRecord(ada_))
            .replace(EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize, EncodeRecord(bob_)));
    WriteBytes(InactiveFilePath(), EncodeRecord(EndOfFileRecord()));
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(record, c.says);
        const RestoreOutcome r = RestoreSet(device_, name, DataChoice::Employees, now_.addSecs(60));
        const QString told = r.notRestored.join('|');
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_FALSE(r.employeesRestored);
        EXPECT_TRUE(r.restored.isEmpty()) << r.restored.join('|').toStdString();
        EXPECT_EQ(r.notRestored.size(), 2) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("the set's record says there was no %1 when it "
                                                 "was made, but the set holds one")
                                      .arg(QLatin1String(c.file))))
            << told.toStdString();
        EXPECT_EQ(SnapshotFiles(DataPath), before);
    }
}

// A restore of all data stopped at any step (a disk failing from there on, or the computer
// stopping) leaves each "before restore" set with a record that says only what its files show:
// an employee file said held is in it as it was, and a set said whole holds the card. So do the
// restores that follow: of the cards alone (which takes over no set that holds nothing of it),
// and of all data again, also failing at a step (it keeps the record the earlier set had) and
// then on a disk that works, which finishes the restore.
TEST_F(BackupTest, ARestoreStoppedAtAnyStepLeavesSetRecordsThatSayOnlyWhatIsSo) {
    const QString name = BackupSetName(now_);
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, now_).Complete());
    const QMap<QString, QByteArray> inSet = SnapshotFiles(Set(name));
    // Since the backup: Ada's card punched, Bob back from the past list.
    const QString card = CardFolderName(ada_) + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    const QByteArray punched = ChangeCard(Data(QStringLiteral("PwlCards/") + card));
    WriteBytes(
        Data(QString::fromLatin1(kEmployeeFile)),
        QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0')
            .replace(0, EmployeeRecord::kRecordSize, EncodeRecord(ada_))
            .replace(EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize, EncodeRecord(bob_)));
    WriteBytes(InactiveFilePath(), EncodeRecord(EndOfFileRecord()));
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    // What a "before restore" set may hold: each file as it was before the restore, or as a run
    // that stopped may have put it in place.
    QMultiMap<QString, QByteArray> kept;
    for (const QString& file :
         {card, QString::fromLatin1(kEmployeeFile), QString::fromLatin1(kInactiveFile)}) {
        const QString here = file == card ? QStringLiteral("PwlCards/") + file : file;
        kept.insert(file, before.value(here));
        kept.insert(file, inSet.value(file));
    }
    const auto reset = [&] {
        ReleaseAllLocks();
        for (auto it = before.begin(); it != before.end(); ++it) {
            WriteBytes(Data(it.key()), it.value());
        }
        for (const QString& set : ListBackupSets(device_).names) {
            if (set != name) {
                ASSERT_TRUE(DeleteBackupSet(device_, set));
            }
        }
    };
    const auto judge = [&](const char* after) {
        for (const QString& set : ListBackupSets(device_).names) {
            if (set != name) {
                EXPECT_EQ(SetRecordUntruths(Set(set), kept).join('|').toStdString(), "")
                    << after << ": " << set.toStdString();
            }
        }
    };
    const auto restore = [&](DataChoice choice, int minutes) {
        return RestoreSet(device_, name, choice, now_.addSecs(60 * minutes));
    };
    reset();
    const std::vector<FileStep> order = StepsInOrder([&] { restore(DataChoice::All, 1); });
    reset();
    const auto steps = CountSteps([&] { restore(DataChoice::All, 1); });
    // The disk failing (an I/O error) from each step on but the look-ups, which change nothing,
    // and the computer stopping before each step.
    std::vector<std::vector<FileFault>> stops;
    for (const std::vector<FileFault>& failing : DiskFailingOverSteps(order)) {
        if (failing.front().step != FileStep::Open &&
            failing.front().kind == FileFaultKind::IoError) {
            stops.push_back(failing);
        }
    }
    for (const FileFault& kill : KillsOverSteps(steps)) {
        stops.push_back({kill});
    }
    // A step failing once in the run again: a write, sync, rename or folder made.
    std::vector<FileFault> again;
    for (const FileFault& f : FaultsOverSteps(steps)) {
        if (!f.persistent && f.kind == FileFaultKind::IoError &&
            (f.step == FileStep::Write || f.step == FileStep::Sync || f.step == FileStep::Rename ||
             f.step == FileStep::MakeDir)) {
            again.push_back(f);
        }
    }
    // The program folder and the storage device as a stop left them, to start each run again
    // from.
    const QString keptData = dir_.path() + QStringLiteral("/kept data");
    const QString keptDevice = dir_.path() + QStringLiteral("/kept device");
    const auto putBack = [&] {
        ReleaseAllLocks();
        CopyTree(keptData, DataPath);
        CopyTree(keptDevice, device_);
    };
    const auto finished = [&] {
        const RestoreOutcome done = restore(DataChoice::All, 3);
        EXPECT_TRUE(done.error.isEmpty()) << done.error.toStdString();
        EXPECT_TRUE(done.notRestored.isEmpty()) << done.notRestored.join('|').toStdString();
        judge("run again");
        for (auto it = inSet.begin(); it != inSet.end(); ++it) {
            if (it.key() != QLatin1String(kSetRecordFile)) {
                const QString here = it.key().contains(QLatin1Char('/'))
                                         ? QStringLiteral("PwlCards/") + it.key()
                                         : it.key();
                EXPECT_EQ(ReadBytes(Data(here)), it.value()) << it.key().toStdString();
            }
        }
    };
    QStringList setsHolding;  // the files of the sets left by the stops run again with a fault
    for (const std::vector<FileFault>& stop : stops) {
        SCOPED_TRACE(Describe(stop));
        reset();
        if (stop.front().kind == FileFaultKind::Kill) {
            RunKilled(stop.front(), [&] { restore(DataChoice::All, 1); });
        } else {
            InjectFileFaults(stop);
            restore(DataChoice::All, 1);
            ClearFileFault();
        }
        judge("stopped");
        CopyTree(DataPath, keptData);
        CopyTree(device_, keptDevice);
        // Then the cards alone restored, and all data.
        const RestoreOutcome cards = restore(DataChoice::Cards, 2);
        EXPECT_TRUE(cards.error.isEmpty()) << cards.error.toStdString();
        judge("the cards alone restored");
        finished();
        // A set left that holds files: all data restored again with a step failing keeps the
        // record each set had, then on a disk that works it finishes.
        // (Once for each kind of set a stop leaves: by the files it holds.)
        putBack();
        const QStringList setsLeft = ListBackupSets(device_).names;
        QString holding;
        for (const QString& set : setsLeft) {
            if (set != name && SnapshotFiles(Set(set)).size() > 1) {
                holding += SnapshotFiles(Set(set)).keys().join('|') + QLatin1Char('/');
            }
        }
        if (holding.isEmpty() || setsHolding.contains(holding)) {
            continue;
        }
        setsHolding << holding;
        for (const FileFault& fault : again) {
            SCOPED_TRACE(Describe(fault));
            putBack();
            QStringList records;
            for (const QString& set : setsLeft) {
                if (QFileInfo::exists(Set(set) + QLatin1Char('/') +
                                      QLatin1String(kSetRecordFile))) {
                    records << set;
                }
            }
            InjectFileFault(fault);
            restore(DataChoice::All, 1);
            ClearFileFault();
            judge("run again with a step failing");
            for (const QString& set : records) {
                EXPECT_TRUE(
                    QFileInfo::exists(Set(set) + QLatin1Char('/') + QLatin1String(kSetRecordFile)))
                    << set.toStdString() << ": its record gone";
            }
            finished();
        }
    }
    // Some stops left a set that holds the employee files (or some of them), which a run again
    // takes over.
    EXPECT_GT(setsHolding.filter(QLatin1String(kEmployeeFile)).size(), 0)
        << setsHolding.join(QLatin1Char('\n')).toStdString();
}

// A set's files and folders take no more than the umask allows, and never anything for others:
// also a set folder an earlier run left behind.
TEST_F(BackupTest, ASetsFilesAndFoldersTakeNoMoreThanTheUmaskAllows) {
    struct Case {
        mode_t mask;
        bool setFolderLeft;
        mode_t file;
        mode_t folder;
    };
    const Case cases[] = {
        {027, false, 0640, 0750},
        {007, false, 0660, 0770},
        {002, true, 0660, 0770},
        {022, true, 0640, 0750},
    };
    const mode_t kept = ::umask(022);
    const auto restoreMask = qScopeGuard([kept] { ::umask(kept); });
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        ASSERT_TRUE(QDir(device_).removeRecursively());
        ::umask(c.mask);
        ASSERT_TRUE(QDir().mkpath(device_));
        const QDateTime when = now_.addSecs(second++);
        if (c.setFolderLeft) {
            ASSERT_TRUE(QDir().mkpath(Set(BackupSetName(when))));
        }
        ASSERT_TRUE(MakeBackup(device_, DataChoice::All, when).Complete());
        int files = 0;
        QDirIterator it(BackupRootOf(device_),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
            const bool folder = S_ISDIR(info.st_mode);
            files += folder ? 0 : 1;
            EXPECT_EQ(info.st_mode & 07777, folder ? c.folder : c.file) << path.toStdString();
        }
        EXPECT_EQ(files, 6);  // three cards, the two employee files and the set's record
    }
}

}  // namespace
}  // namespace pw::test

// Round trips of the maintenance window's backup, restore and archive over a program folder as a
// small business holds it: each compared file by file (path, size, bytes, mode) with what it
// should leave, and each again with every write, rename, removal, sync and folder made failing
// in turn and then run again: nothing lost, doubled or misplaced, every failure told with the
// system's reason.
//
// One fault a step keeps the runs short: a full disk for a write, an I/O error for the other
// steps, once. A full disk from then on and the other variants are the subject of the tests of
// each operation.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "core/card_page.h"
#include "core/date_text.h"
#include "core/list_entry.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "maintenance/archive.h"
#include "maintenance/backup.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>

namespace pw::test {
namespace {

using Listing = QMap<QString, ListedFile>;

// The umask of every run, so that the modes a run leaves do not depend on the machine's.
constexpr mode_t kMask = 022;
// What a set's files and folders get under it: no more than the umask allows, nothing for
// others.
constexpr mode_t kSetFileMode = 0640;
constexpr mode_t kSetFolderMode = 0750;

const QDateTime kBackupAt(QDate(2026, 12, 14), QTime(9, 0, 0));
const QDateTime kRestoreAt(QDate(2026, 12, 15), QTime(16, 30, 0));

// One fault for each write, sync, rename, removal and folder made that `steps` counts.
std::vector<FileFault> OneFaultPerStep(const std::array<int, kFileStepKinds>& steps) {
    std::vector<FileFault> faults;
    for (const FileStep step :
         {FileStep::Write, FileStep::Sync, FileStep::Rename, FileStep::Remove, FileStep::MakeDir}) {
        const int taken = steps[static_cast<std::size_t>(step)];
        for (int n = 1; n <= taken; ++n) {
            faults.push_back(
                {step, n, step == FileStep::Write ? FileFaultKind::NoSpace : FileFaultKind::IoError,
                 false});
        }
    }
    return faults;
}

QString ReasonOf(const FileFault& fault) {
    return SystemErrorText(fault.kind == FileFaultKind::NoSpace ? ENOSPC : EIO);
}

bool IsEmployeeFile(const QString& name) {
    return name.compare(QLatin1String(kEmployeeFile), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String(kInactiveFile), Qt::CaseInsensitive) == 0;
}

bool IsCardEntry(const QString& name) {
    return name.startsWith(QLatin1String(kCardRoot) + QLatin1Char('/'));
}

// What a backup or a restore carries: the card folders and their cards, the employee files.
bool IsCarried(const QString& name) {
    return IsCardEntry(name) || IsEmployeeFile(name);
}

QString Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// The entries of `inner` as they stand below `prefix`.
Listing Under(const Listing& inner, const QString& prefix) {
    Listing out;
    for (auto it = inner.begin(); it != inner.end(); ++it) {
        out.insert(prefix + it.key(), it.value());
    }
    return out;
}

ListedFile Folder(mode_t mode) {
    ListedFile f;
    f.folder = true;
    f.mode = mode;
    return f;
}

// What a set holds of the program folder `data`, by its path below the set: a folder for each
// card folder with a copy of each of its cards, and the employee files, with the set's modes.
Listing SetOf(const Listing& data) {
    Listing set;
    const QString cards = QLatin1String(kCardRoot) + QLatin1Char('/');
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (IsEmployeeFile(it.key())) {
            ListedFile f = it.value();
            f.mode = kSetFileMode;
            set.insert(it.key(), f);
        } else if (it.key().startsWith(cards) && it.key() != cards) {
            const QString below = it.key().mid(cards.size());
            if (it->folder) {
                set.insert(below, Folder(kSetFolderMode));
            } else if (below.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
                ListedFile f = it.value();
                f.mode = kSetFileMode;
                set.insert(below, f);
            }
        }
    }
    return set;
}

// A set's record as a whole set holds it: what it says of the employee file and of the
// past-employee file ("held", "none"; nothing: not named), and the cards its restore adds
// (each by its path below the card root, with the bytes the restore writes).
ListedFile RecordSaying(const char* employees, const char* past,
                        const QMap<QString, QByteArray>& added = {}) {
    QByteArray text;
    if (employees != nullptr) {
        text += QByteArray(kEmployeeFile) + ": " + employees + "\r\n";
    }
    if (past != nullptr) {
        text += QByteArray(kInactiveFile) + ": " + past + "\r\n";
    }
    for (auto it = added.begin(); it != added.end(); ++it) {
        text += "added card: " +
                QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + ' ' +
                it.key().toUtf8() + "\r\n";
    }
    text += "whole: yes\r\n";
    ListedFile f;
    f.size = text.size();
    f.bytes = text;
    f.mode = kSetFileMode;
    return f;
}

const QString kRecord = QString::fromLatin1(kSetRecordFile);

// The storage device's listing with `sets` (each by its name) in its backup root.
Listing DeviceWith(const QMap<QString, Listing>& sets) {
    Listing device;
    const QString root = QLatin1String(kBackupRoot) + QLatin1Char('/');
    device.insert(root, Folder(kSetFolderMode));
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        device.insert(root + it.key() + QLatin1Char('/'), Folder(kSetFolderMode));
        device.insert(Under(it.value(), root + it.key() + QLatin1Char('/')));
    }
    return device;
}

// `data` with the card folders and employee files of `carried` in place of its own.
Listing WithCarried(const Listing& data, const Listing& carried) {
    Listing out;
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (!IsCarried(it.key())) {
            out.insert(it.key(), it.value());
        }
    }
    for (auto it = carried.begin(); it != carried.end(); ++it) {
        if (IsCarried(it.key())) {
            out.insert(it.key(), it.value());
        }
    }
    return out;
}

// Whether `path` is in `actual` as in `wanted`: both absent, or the same bytes, with the mode
// there or the one a whole-file write over it gives (a file written and then put back as it was).
bool AsOneOf(const Listing& actual, const QString& path, const Listing& wanted) {
    if (actual.contains(path) != wanted.contains(path)) {
        return false;
    }
    if (!actual.contains(path)) {
        return true;
    }
    const ListedFile& a = actual[path];
    const ListedFile& w = wanted[path];
    return a.folder == w.folder && a.bytes == w.bytes &&
           (a.mode == w.mode || (!a.folder && a.mode == (NewFileMode(w.mode) & ~kMask)));
}

// What a restore of a set made of the folder `atBackup` leaves of the folder `now`: its card
// folders and employee files as they were at the backup, the rest as it is now. The files it
// writes take the modes of a whole-file write over what is there.
Listing Restored(const Listing& now, const Listing& atBackup) {
    Listing expected = WithCarried(now, atBackup);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (IsCarried(it.key()) && !it->folder && now.value(it.key()).bytes != it->bytes) {
            it->mode =
                NewFileMode(now.contains(it.key()) ? std::optional<uint32_t>(now[it.key()].mode)
                                                   : std::nullopt) &
                ~kMask;
        }
    }
    return expected;
}

// Copies the tree `from` into the folder `to` (made when missing), bytes and modes, lock files
// and the settings folder left out.
bool CopyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) {
        return false;
    }
    const Listing listing = ListFolder(from);
    for (auto it = listing.begin(); it != listing.end(); ++it) {
        const QByteArray path = QFile::encodeName(to + QLatin1Char('/') + it.key());
        if (it->folder) {
            if (!QDir().mkpath(QFile::decodeName(path))) {
                return false;
            }
        } else {
            QFile f(QFile::decodeName(path));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(it->bytes) != it->bytes.size()) {
                return false;
            }
        }
    }
    // Modes last, deepest first, so that a folder without write rights is filled first.
    for (auto it = listing.end(); it != listing.begin();) {
        --it;
        const QByteArray path = QFile::encodeName(to + QLatin1Char('/') + it.key());
        if (::chmod(path.constData(), it->mode) != 0) {
            return false;
        }
    }
    return true;
}

// Empties `folder` but its settings folder.
bool EmptyFolder(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name == QLatin1String(".settings")) {
            continue;
        }
        const QString path = folder + QLatin1Char('/') + name;
        const bool gone = QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()
                              ? QDir(path).removeRecursively()
                              : QFile::remove(path);
        if (!gone) {
            return false;
        }
    }
    return true;
}

class RoundTripTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        oldMask_ = ::umask(kMask);
        StartProgramFolder(QStringLiteral("data"));
        device_ = dir_.path() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(device_));
        ASSERT_TRUE(PutRealisticFolder());
    }
    void TearDown() override {
        ClearFileFault();
        ::umask(oldMask_);
        PunchwellTest::TearDown();
    }

    QString Data() const {
        QString d = DataPath;
        d.chop(1);
        return d;
    }
    // Keeps the program folder as it is now under `name`, to put back between runs.
    void Keep(const QString& name) {
        ASSERT_TRUE(CopyTree(Data(), dir_.path() + QStringLiteral("/kept ") + name));
    }
    void PutBack(const QString& name) {
        ReleaseAllLocks();
        ASSERT_TRUE(EmptyFolder(Data()));
        ASSERT_TRUE(CopyTree(dir_.path() + QStringLiteral("/kept ") + name, Data()));
    }
    // Empties the storage device but for the sets named.
    void KeepOnDevice(const QStringList& sets) {
        const QString root = BackupRootOf(device_);
        for (const QString& name :
             QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!sets.contains(name)) {
                ASSERT_TRUE(QDir(root + QLatin1Char('/') + name).removeRecursively());
            }
        }
        if (sets.isEmpty()) {
            ASSERT_TRUE(QDir(root).removeRecursively());
        }
    }
    Listing Device() const { return ListFolder(device_); }

    QString CardOf(int slot, int week) const {
        const QDate first = RealisticWeeks()[week];
        return CardFolderPath(Emp[slot]).value() + QLatin1Char('/') +
               CardFileName(first, first.addDays(6));
    }

    // Ada punched on Saturday of the last week.
    void PunchAdaOnSaturday() {
        const QString punched = CardOf(RealisticSlots::kAda, 4);
        CardSet card{};
        ASSERT_TRUE(ReadCard(punched, card));
        const int slot = PunchSlot(0, 5, 0);
        card[1].PunchText[slot] = QStringLiteral("09:15 am");
        card[1].PunchDate[slot] = FormatDate(RealisticWeeks()[4].addDays(5), DateFmtMedium);
        ASSERT_TRUE(WriteCard(punched, card));
    }

    // Alan's pay rate raised: the employee file changes, the past-employee file does not.
    static void RaiseAlansPay() {
        auto alan = ReadEmployeeSlot(RealisticSlots::kAlan);
        ASSERT_TRUE(alan.has_value());
        alan->PayRate = QStringLiteral("24.75");
        ASSERT_TRUE(WriteEmployeeSlot(RealisticSlots::kAlan, *alan));
    }

    // Changes since a backup: Ada punched on Saturday of the last week, Grace's card of the
    // third week deleted, Bob brought back from the past list and Maria moved to it.
    void ChangeSinceBackup() {
        PunchAdaOnSaturday();
        ASSERT_TRUE(RemoveFile(CardOf(RealisticSlots::kGrace, 2)));
        MoveToPastList(RealisticSlots::kMaria);
        ASSERT_TRUE(MoveBack(1, ComeBackCardFolderTaken).has_value());
    }

    // Moves the employee of `slot` to the past list, as the employee window does.
    static void MoveToPastList(int slot) {
        // The employee window's list, as the window loads it.
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        NewLoadEmployees();
        int index = -1;
        const std::vector<ListEntry>& current = EmployeeWindowList();
        for (std::size_t i = 0; i < current.size(); ++i) {
            index = current[i].slot == slot ? static_cast<int>(i) : index;
        }
        ASSERT_GE(index, 0);
        ASSERT_TRUE(MoveToPast(index).has_value());
    }

    QString device_;
    mode_t oldMask_ = 0;
};

// The set of a backup of all data holds exactly the program's cards, closed ones among them,
// and the two employee files, byte for byte, with modes within the umask; the program folder is
// not touched. With a failing step the backup says which file failed and why, what it copied
// is whole, and a backup made again gives the whole set.
TEST_F(RoundTripTest, BackupOfAllDataHoldsEveryCardAndBothEmployeeFiles) {
    const Listing data = ListFolder(Data());
    Listing set = SetOf(data);
    // Checked once by hand: seven employees' five weeks, the first two closed, in seven card
    // folders, and the two employee files.
    int cards = 0;
    int closed = 0;
    int folders = 0;
    for (auto it = set.begin(); it != set.end(); ++it) {
        folders += it->folder ? 1 : 0;
        cards += it.key().endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) ? 1 : 0;
        closed += it.key().contains(QStringLiteral("Closed")) ? 1 : 0;
    }
    EXPECT_EQ(cards, 35);
    EXPECT_EQ(closed, 14);
    EXPECT_EQ(folders, 7);
    EXPECT_TRUE(set.contains(QString::fromLatin1(kEmployeeFile)));
    EXPECT_TRUE(set.contains(QString::fromLatin1(kInactiveFile)));
    EXPECT_EQ(set.size(), 35 + 7 + 2);
    set.insert(kRecord, RecordSaying("held", "held"));

    const auto backup = [this](const QDateTime& at) {
        return MakeBackup(device_, DataChoice::All, at);
    };
    const QString name = BackupSetName(kBackupAt);
    const Listing expected = DeviceWith({{name, set}});
    const BackupOutcome done = backup(kBackupAt);
    EXPECT_TRUE(done.Complete()) << Lines(done.failed).toStdString() << done.error.toStdString();
    EXPECT_EQ(BackupReport(done, DataChoice::All).title,
              QStringLiteral("Data Backup was Successful"));
    EXPECT_EQ(Lines(ListingDifferences(expected, Device())).toStdString(), "");
    EXPECT_EQ(Lines(ListingDifferences(data, ListFolder(Data()))).toStdString(), "");

    KeepOnDevice({});
    const auto steps = CountSteps([&] { backup(kBackupAt); });
    const QString again = BackupSetName(kBackupAt.addSecs(1));
    const Listing expectedAgain = DeviceWith({{again, set}});
    for (const FileFault& fault : OneFaultPerStep(steps)) {
        SCOPED_TRACE(Describe(fault));
        KeepOnDevice({});
        InjectFileFault(fault);
        const BackupOutcome failed = backup(kBackupAt);
        ClearFileFault();
        EXPECT_EQ(Lines(ListingDifferences(data, ListFolder(Data()))).toStdString(), "");
        const Report report = BackupReport(failed, DataChoice::All);
        EXPECT_FALSE(failed.Complete());
        EXPECT_EQ(report.title, QStringLiteral("Error Saving Backup"));
        EXPECT_TRUE(report.body.contains(ReasonOf(fault))) << report.body.toStdString();
        // What the failed run left is whole copies in their places, nothing else, and a record
        // that does not say the set is whole.
        const Listing left = Device();
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (it.key().endsWith(QLatin1Char('/') + kRecord)) {
                EXPECT_TRUE(it->bytes.contains("whole: no")) << it->bytes.toStdString();
                continue;
            }
            const auto want = expected.find(it.key());
            EXPECT_TRUE(want != expected.end() && *want == *it)
                << "misplaced or not whole: " << it.key().toStdString();
        }
        const BackupOutcome retry = backup(kBackupAt.addSecs(1));
        EXPECT_TRUE(retry.Complete()) << Lines(retry.failed).toStdString();
        EXPECT_EQ(Lines(ListingDifferences(expectedAgain, Device(),
                                           [&name](const QString& path) {
                                               return path.startsWith(QLatin1String(kBackupRoot) +
                                                                      QLatin1Char('/') + name);
                                           }))
                      .toStdString(),
                  "");
    }
}

// A restore over the live folder after changes since the backup brings the folder back as it
// was at the backup, byte for byte, and the files it replaced wait in the "before restore" set.
// With a failing step every card and the two employee files are either as they were since or as
// the set holds them (the two files together), the failure is told with its reason, and the
// restore run again finishes it with no second "before restore" set.
TEST_F(RoundTripTest, RestoreOverTheLiveFolderBringsBackTheFolderOfTheBackup) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, kBackupAt).Complete());
    const QString name = BackupSetName(kBackupAt);
    const Listing atBackup = ListFolder(Data());
    Listing set = SetOf(atBackup);
    set.insert(kRecord, RecordSaying("held", "held"));
    ChangeSinceBackup();
    Keep(QStringLiteral("changed"));
    const Listing changed = ListFolder(Data());
    const Listing expected = Restored(changed, atBackup);
    // What the restore replaces: the files of the set that the folder holds with other bytes.
    const Listing now = SetOf(changed);
    Listing replaced;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!it->folder && set.contains(it.key()) && set[it.key()].bytes != it->bytes) {
            replaced.insert(it.key(), it.value());
            const QString folder = QFileInfo(it.key()).path();
            if (folder != QLatin1String(".")) {
                replaced.insert(folder + QLatin1Char('/'), Folder(kSetFolderMode));
            }
        }
    }
    // Checked once by hand: Ada's punched card and the two employee files.
    const QFileInfo punched(CardOf(RealisticSlots::kAda, 4));
    EXPECT_EQ(replaced.keys().join(QLatin1Char('|')).toStdString(),
              (QStringList{punched.dir().dirName() + '/',
                           punched.dir().dirName() + '/' + punched.fileName(),
                           QString::fromLatin1(kInactiveFile), QString::fromLatin1(kEmployeeFile)})
                  .join(QLatin1Char('|'))
                  .toStdString());
    // Grace's card deleted since: the restore adds it, and its "before restore" set says so.
    const QFileInfo deleted(CardOf(RealisticSlots::kGrace, 2));
    EXPECT_FALSE(changed.contains(QDir(Data()).relativeFilePath(deleted.filePath())));
    const QString addedCard = deleted.dir().dirName() + QLatin1Char('/') + deleted.fileName();
    replaced.insert(kRecord,
                    RecordSaying("held", "held", {{addedCard, set.value(addedCard).bytes}}));

    const auto restore = [&](const QDateTime& at) {
        return RestoreSet(device_, name, DataChoice::All, at);
    };
    const QString saved = BackupSetName(kRestoreAt) + QStringLiteral(" before restore");
    const RestoreOutcome r = restore(kRestoreAt);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notRestored.isEmpty()) << Lines(r.notRestored).toStdString();
    EXPECT_TRUE(r.employeesRestored);
    EXPECT_EQ(r.savedSet, saved);
    EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
    EXPECT_EQ(Lines(ListingDifferences(DeviceWith({{name, set}, {saved, replaced}}), Device()))
                  .toStdString(),
              "");

    PutBack(QStringLiteral("changed"));
    KeepOnDevice({name});
    const auto steps = CountSteps([&] { restore(kRestoreAt); });
    const QString employees = QString::fromLatin1(kEmployeeFile);
    const QString past = QString::fromLatin1(kInactiveFile);
    for (const FileFault& fault : OneFaultPerStep(steps)) {
        SCOPED_TRACE(Describe(fault));
        PutBack(QStringLiteral("changed"));
        KeepOnDevice({name});
        InjectFileFault(fault);
        const RestoreOutcome failed = restore(kRestoreAt);
        ClearFileFault();
        const QString told = failed.error + QLatin1Char('\n') + Lines(failed.notRestored);
        SCOPED_TRACE(told.toStdString());
        const Listing after = ListFolder(Data());
        // Nothing but the carried files changed; each is as it was since or as in the set.
        EXPECT_EQ(Lines(ListingDifferences(changed, after, IsCarried)).toStdString(), "");
        QStringList carried = changed.keys() + expected.keys();
        carried.removeDuplicates();
        for (const QString& path : carried) {
            if (!IsCarried(path)) {
                continue;
            }
            EXPECT_TRUE(AsOneOf(after, path, changed) || AsOneOf(after, path, expected))
                << "neither as it was nor restored: " << path.toStdString();
        }
        EXPECT_TRUE((AsOneOf(after, employees, changed) && AsOneOf(after, past, changed)) ||
                    (AsOneOf(after, employees, expected) && AsOneOf(after, past, expected)))
            << "the employee files apart";
        // The replaced files are kept whole, in their places.
        const Listing device = Device();
        for (auto it = device.begin(); it != device.end(); ++it) {
            const QString root = QLatin1String(kBackupRoot) + QLatin1Char('/');
            const QString inSet = it.key().mid(root.size());
            if (inSet.startsWith(name) || !inSet.contains(QLatin1Char('/')) ||
                inSet.endsWith(QStringLiteral(" before restore/")) ||
                inSet.endsWith(QLatin1Char('/') + kRecord)) {
                continue;
            }
            const QString below = inSet.mid(inSet.indexOf(QLatin1Char('/')) + 1);
            EXPECT_TRUE(replaced.contains(below) && replaced[below] == *it)
                << "misplaced or not whole: " << it.key().toStdString();
        }
        // Every step that fails is told, also one after which the files came out right (a sync).
        EXPECT_TRUE(told.contains(ReasonOf(fault)));

        const RestoreOutcome retry = restore(kRestoreAt.addSecs(60));
        EXPECT_TRUE(retry.error.isEmpty()) << retry.error.toStdString();
        EXPECT_TRUE(retry.notRestored.isEmpty()) << Lines(retry.notRestored).toStdString();
        EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
        const QStringList sets = ListBackupSets(device_).names;
        ASSERT_EQ(sets.size(), 2) << sets.join(QLatin1Char('|')).toStdString();
        const QString keptIn = sets[0] == name ? sets[1] : sets[0];
        EXPECT_TRUE(keptIn.endsWith(QStringLiteral(" before restore")));
        EXPECT_EQ(Lines(ListingDifferences(DeviceWith({{name, set}, {keptIn, replaced}}), Device()))
                      .toStdString(),
                  "");
    }
}

// A backup made where no past-employee file exists holds the employee file alone. Restored after
// an employee went to the past list, it brings the folder back as it was at the backup, with no
// past-employee file: the employee is a current one again, and in no second list. The
// past-employee file it replaced waits in the "before restore" set.
TEST_F(RoundTripTest, ABackupMadeWithoutAPastEmployeeFileRestoresNoPastEmployees) {
    ASSERT_TRUE(RemoveFile(InactiveFilePath()));
    const Listing atBackup = ListFolder(Data());
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, kBackupAt).Complete());
    const QString name = BackupSetName(kBackupAt);
    Listing set = SetOf(atBackup);
    EXPECT_FALSE(set.contains(QString::fromLatin1(kInactiveFile)));
    set.insert(kRecord, RecordSaying("held", "none"));
    EXPECT_EQ(Lines(ListingDifferences(DeviceWith({{name, set}}), Device())).toStdString(), "");

    MoveToPastList(RealisticSlots::kMaria);
    const Listing changed = ListFolder(Data());
    ASSERT_TRUE(changed.contains(QString::fromLatin1(kInactiveFile)));
    const RestoreOutcome r = RestoreSet(device_, name, DataChoice::All, kRestoreAt);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notRestored.isEmpty()) << Lines(r.notRestored).toStdString();
    EXPECT_EQ(
        Lines(ListingDifferences(Restored(changed, atBackup), ListFolder(Data()))).toStdString(),
        "");
    Listing replaced;
    for (const char* file : {kEmployeeFile, kInactiveFile}) {
        ListedFile kept = changed.value(QString::fromLatin1(file));
        kept.mode = kSetFileMode;
        replaced.insert(QString::fromLatin1(file), kept);
    }
    replaced.insert(kRecord, RecordSaying("held", "held"));
    EXPECT_EQ(Lines(ListingDifferences(DeviceWith({{name, set}, {r.savedSet, replaced}}), Device()))
                  .toStdString(),
              "");
    // Read as the program reads them: Maria is a current employee, and no past one.
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    EXPECT_EQ(Emp[RealisticSlots::kMaria].Active, -1);
    EXPECT_TRUE(LoadInactive().empty());
}

// A restore undone: the "before restore" set it made, restored in its turn, brings the program
// folder back as it was byte for byte: the employee file the restore replaced and the
// past-employee file it left as it was, together. With a failing step every card and the two
// employee files are as the first restore left them or as they were before it (the two files
// together), the failure is told with its reason, and the restore run again finishes it.
TEST_F(RoundTripTest, TheBeforeRestoreSetRestoredBackBringsBackTheFolderOfBefore) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, kBackupAt).Complete());
    const QString name = BackupSetName(kBackupAt);
    PunchAdaOnSaturday();
    RaiseAlansPay();
    const Listing before = ListFolder(Data());
    const RestoreOutcome first = RestoreSet(device_, name, DataChoice::All, kRestoreAt);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    ASSERT_TRUE(first.notRestored.isEmpty()) << Lines(first.notRestored).toStdString();
    const QString undo = first.savedSet;
    ASSERT_EQ(undo, BackupSetName(kRestoreAt) + QStringLiteral(" before restore"));
    Keep(QStringLiteral("restored"));
    const Listing restored = ListFolder(Data());
    // The first restore changed the employee file and Ada's card, not the past-employee file.
    const QString employees = QString::fromLatin1(kEmployeeFile);
    const QString past = QString::fromLatin1(kInactiveFile);
    ASSERT_NE(restored.value(employees).bytes, before.value(employees).bytes);
    ASSERT_EQ(restored.value(past), before.value(past));
    const Listing device = Device();

    // What the undo replaces waits in a set of its own: Ada's card and both employee files as
    // the first restore left them.
    const Listing expected = Restored(restored, before);
    Listing replaced;
    const Listing was = SetOf(before);
    const Listing now = SetOf(restored);
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!it->folder && (IsEmployeeFile(it.key()) || was.value(it.key()).bytes != it->bytes)) {
            replaced.insert(it.key(), it.value());
            const QString folder = QFileInfo(it.key()).path();
            if (folder != QLatin1String(".")) {
                replaced.insert(folder + QLatin1Char('/'), Folder(kSetFolderMode));
            }
        }
    }
    replaced.insert(kRecord, RecordSaying("held", "held"));
    const Listing undoSet = ListFolder(BackupRootOf(device_) + QLatin1Char('/') + undo);
    EXPECT_TRUE(undoSet.contains(past)) << undoSet.keys().join('|').toStdString();

    const auto restoreBack = [&](const QDateTime& at) {
        return RestoreSet(device_, undo, DataChoice::All, at);
    };
    const QDateTime undoAt = kRestoreAt.addSecs(600);
    const QString undoSaved = BackupSetName(undoAt) + QStringLiteral(" before restore");
    const RestoreOutcome back = restoreBack(undoAt);
    EXPECT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    EXPECT_TRUE(back.notRestored.isEmpty()) << Lines(back.notRestored).toStdString();
    EXPECT_TRUE(back.employeesRestored);
    EXPECT_EQ(back.savedSet, undoSaved);
    EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
    Listing deviceAfter = device;
    deviceAfter.insert(DeviceWith({{undoSaved, replaced}}));
    EXPECT_EQ(Lines(ListingDifferences(deviceAfter, Device())).toStdString(), "");
    // Read as the program reads them: the past employee is a past one, and a current one no more.
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_EQ(LoadInactive().size(), 1u);
    EXPECT_TRUE(LoadInactive().front().text.contains(QStringLiteral("Builder")));

    PutBack(QStringLiteral("restored"));
    KeepOnDevice({name, undo});
    const auto steps = CountSteps([&] { restoreBack(undoAt); });
    for (const FileFault& fault : OneFaultPerStep(steps)) {
        SCOPED_TRACE(Describe(fault));
        PutBack(QStringLiteral("restored"));
        KeepOnDevice({name, undo});
        InjectFileFault(fault);
        const RestoreOutcome failed = restoreBack(undoAt);
        ClearFileFault();
        const QString told = failed.error + QLatin1Char('\n') + Lines(failed.notRestored);
        SCOPED_TRACE(told.toStdString());
        const Listing after = ListFolder(Data());
        EXPECT_EQ(Lines(ListingDifferences(restored, after, IsCarried)).toStdString(), "");
        QStringList carried = restored.keys() + expected.keys();
        carried.removeDuplicates();
        for (const QString& path : carried) {
            if (IsCarried(path)) {
                EXPECT_TRUE(AsOneOf(after, path, restored) || AsOneOf(after, path, expected))
                    << "neither as it was nor restored: " << path.toStdString();
            }
        }
        EXPECT_TRUE((AsOneOf(after, employees, restored) && AsOneOf(after, past, restored)) ||
                    (AsOneOf(after, employees, expected) && AsOneOf(after, past, expected)))
            << "the employee files apart";
        EXPECT_TRUE(told.contains(ReasonOf(fault)));

        const RestoreOutcome retry = restoreBack(undoAt.addSecs(60));
        EXPECT_TRUE(retry.error.isEmpty()) << retry.error.toStdString();
        EXPECT_TRUE(retry.notRestored.isEmpty()) << Lines(retry.notRestored).toStdString();
        EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
        // The two sets restored from are as they were; one set keeps what the undo replaced.
        const QStringList sets = ListBackupSets(device_).names;
        ASSERT_EQ(sets.size(), 3) << sets.join(QLatin1Char('|')).toStdString();
        QString keptIn;
        for (const QString& set : sets) {
            keptIn = set == name || set == undo ? keptIn : set;
        }
        EXPECT_TRUE(keptIn.endsWith(QStringLiteral(" before restore")));
        Listing expectedDevice = device;
        expectedDevice.insert(DeviceWith({{keptIn, replaced}}));
        EXPECT_EQ(Lines(ListingDifferences(expectedDevice, Device())).toStdString(), "");
    }
}

// A restore undone after a rename: the backup holds Ann's cards under her old name, so the
// restore adds them there, and the "before restore" set it made says so. Restored in its turn,
// that set takes those cards away again, and the card folder the restore made for them, and the
// program folder is as it was before the restore, byte for byte. A card changed since the
// restore added it is no copy of the restore's: it stays, named, and so does its folder.
TEST_F(RoundTripTest, TheBeforeRestoreSetTakesAwayTheCardsItsRestoreAdded) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, kBackupAt).Complete());
    const QString name = BackupSetName(kBackupAt);
    // Since the backup: Ann Lee renamed Anne Leigh (her cards go to a folder of the new name),
    // Maria moved to the past list.
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    NewLoadEmployees();
    FillEmpLists();
    ASSERT_TRUE(LoadSMTPSetup());
    LoadInactive();
    const int ann = RealisticSlots::kAnn;
    const QString oldFolder = CardFolderPath(Emp[ann]).value();
    EmployeeWindowValues renamed = DisplayEmployee(Emp[ann]).values;
    renamed.Label1[0] = QStringLiteral("Leigh");
    renamed.Label1[1] = QStringLiteral("Anne");
    const std::vector<ListEntry>& list = EmployeeWindowList();
    const auto at =
        std::find_if(list.begin(), list.end(), [ann](const ListEntry& e) { return e.slot == ann; });
    ASSERT_NE(at, list.end());
    ASSERT_TRUE(StoreEmployee(renamed, false, static_cast<int16_t>(ann), Emp[ann],
                              static_cast<int>(at - list.begin()))
                    .stored);
    ASSERT_FALSE(QFileInfo::exists(oldFolder));
    MoveToPastList(RealisticSlots::kMaria);
    Keep(QStringLiteral("renamed"));
    const Listing before = ListFolder(Data());

    const RestoreOutcome restored = RestoreSet(device_, name, DataChoice::All, kRestoreAt);
    ASSERT_TRUE(restored.error.isEmpty()) << restored.error.toStdString();
    ASSERT_TRUE(restored.notRestored.isEmpty()) << Lines(restored.notRestored).toStdString();
    const QString undo = restored.savedSet;
    ASSERT_FALSE(undo.isEmpty());
    const QStringList added = QDir(oldFolder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(added.size(), 5);
    Keep(QStringLiteral("restored"));
    const Listing device = Device();

    struct Case {
        const char* what;
        bool punchedSince;  // one of the cards the restore added punched since
    };
    for (const Case& c : {Case{"the added cards as the restore wrote them", false},
                          Case{"one of them punched since", true}}) {
        SCOPED_TRACE(c.what);
        PutBack(QStringLiteral("restored"));
        KeepOnDevice({name, undo});
        // The folder of before, the files written back with the modes a whole-file write gives.
        Listing expected = Restored(ListFolder(Data()), before);
        const QString punched = oldFolder + QLatin1Char('/') + added.last();
        if (c.punchedSince) {
            CardSet card{};
            ASSERT_TRUE(ReadCard(punched, card));
            card[1].PunchText[PunchSlot(0, 5, 0)] = QStringLiteral("09:15 am");
            ASSERT_TRUE(WriteCard(punched, card));
            const Listing now = ListFolder(Data());
            const QString inData = QDir(Data()).relativeFilePath(punched);
            const QString folder = QDir(Data()).relativeFilePath(oldFolder) + QLatin1Char('/');
            expected.insert(inData, now.value(inData));
            expected.insert(folder, now.value(folder));
        }
        const QDateTime undoAt = kRestoreAt.addSecs(600);
        const RestoreOutcome back = RestoreSet(device_, undo, DataChoice::All, undoAt);
        EXPECT_TRUE(back.error.isEmpty()) << back.error.toStdString();
        EXPECT_EQ(back.removed.size(), c.punchedSince ? 4 : 5) << Lines(back.removed).toStdString();
        EXPECT_EQ(Lines(back.notRestored).toStdString(),
                  c.punchedSince
                      ? (QStringLiteral("PwlCards/") +
                         QDir(Data() + QStringLiteral("/PwlCards")).relativeFilePath(punched) +
                         QStringLiteral(" (not removed: it changed since the restore "
                                        "added it)"))
                            .toStdString()
                      : "");
        EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
        // The cards taken away are kept in the set of what the undo replaced, as it keeps every
        // file it replaces; the sets restored from are as they were.
        const Listing kept = ListFolder(BackupRootOf(device_) + QLatin1Char('/') + back.savedSet);
        for (const QString& card : added) {
            const QString inSet = QFileInfo(oldFolder).fileName() + QLatin1Char('/') + card;
            EXPECT_EQ(kept.contains(inSet), !c.punchedSince || card != added.last())
                << inSet.toStdString();
        }
        EXPECT_EQ(Lines(ListingDifferences(
                            device, Device(),
                            [&back](const QString& path) { return path.contains(back.savedSet); }))
                      .toStdString(),
                  "");
    }
}

// A backup that could not copy one of the two employee files says so in its set: its restore
// puts neither in place and says why, so that the past-employee file of now is not removed for
// a copy that failed, nor one employee file put beside the other of another time. The program
// folder is left exactly as it was, and no set is made of it.
TEST_F(RoundTripTest, ABackupThatCouldNotCopyAnEmployeeFileRestoresNeither) {
    Keep(QStringLiteral("start"));
    const QString name = BackupSetName(kBackupAt);
    for (const char* file : {kEmployeeFile, kInactiveFile}) {
        SCOPED_TRACE(file);
        PutBack(QStringLiteral("start"));
        KeepOnDevice({});
        // A folder in the copy's place fails the copy, as a full or failing disk would.
        const QString inTheWay =
            BackupRootOf(device_) + QLatin1Char('/') + name + QLatin1Char('/') + file;
        ASSERT_TRUE(QDir().mkpath(inTheWay));
        const BackupOutcome made = MakeBackup(device_, DataChoice::All, kBackupAt);
        EXPECT_FALSE(made.Complete());
        EXPECT_TRUE(Lines(made.failed).contains(QLatin1String(file)))
            << Lines(made.failed).toStdString();
        ASSERT_TRUE(QDir().rmdir(inTheWay));
        // Since the backup Maria went to the past list.
        MoveToPastList(RealisticSlots::kMaria);
        const Listing changed = ListFolder(Data());
        const Listing device = Device();

        const RestoreOutcome r = RestoreSet(device_, name, DataChoice::Employees, kRestoreAt);
        const QString told = Lines(r.notRestored);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_FALSE(r.employeesRestored);
        EXPECT_TRUE(r.restored.isEmpty()) << Lines(r.restored).toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("the backup did not copy ") + file))
            << told.toStdString();
        EXPECT_EQ(Lines(ListingDifferences(changed, ListFolder(Data()))).toStdString(), "");
        EXPECT_EQ(Lines(ListingDifferences(device, Device())).toStdString(), "");
    }
}

// A set made before sets said what they hold (it has no record) says nothing of a file it does
// not hold: its restore removes no file. Its employee file alone is put in place beside the
// past-employee file of now only when no employee would then be in both lists; its
// past-employee file alone is not put in place. Each time the restore tells what it did, and
// what it did not do leaves the program folder exactly as it was.
TEST_F(RoundTripTest, ASetWithoutARecordRemovesNoFileAndPutsNoEmployeeInTwoLists) {
    Keep(QStringLiteral("start"));
    const QString name = BackupSetName(kBackupAt);
    const QString set = BackupRootOf(device_) + QLatin1Char('/') + name;
    const QString past = QString::fromLatin1(kInactiveFile);
    struct Case {
        const char* what;
        const char* notCopied;  // the employee file the set does not hold
        bool mariaGone;  // since the backup Maria went to the past list, else Alan's pay rose
        const char* told;
        bool restored;
    };
    const Case cases[] = {
        {"the employee file alone, none of its employees a past one now", kInactiveFile, false,
         "the past-employee file in place is kept", true},
        {"the employee file alone, one of its employees a past one now", kInactiveFile, true,
         "would be in both lists: Garcia", false},
        {"the past-employee file alone", kEmployeeFile, true, "the set holds no employee file",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBack(QStringLiteral("start"));
        KeepOnDevice({});
        // The set as one made before sets had a record: the file it lacks kept out of its reach
        // (moved aside, or a folder in the place of its copy), and no record.
        const QString aside = dir_.path() + QStringLiteral("/aside");
        const QString inTheWay = set + QLatin1Char('/') + QLatin1String(c.notCopied);
        if (c.notCopied == kInactiveFile) {
            ASSERT_TRUE(QFile::rename(InactiveFilePath(), aside));
        } else {
            ASSERT_TRUE(QDir().mkpath(inTheWay));
        }
        MakeBackup(device_, DataChoice::Employees, kBackupAt);
        if (c.notCopied == kInactiveFile) {
            ASSERT_TRUE(QFile::rename(aside, InactiveFilePath()));
        } else {
            ASSERT_TRUE(QDir().rmdir(inTheWay));
        }
        QFile::remove(set + QLatin1Char('/') + kRecord);
        ASSERT_FALSE(QFileInfo::exists(set + QLatin1Char('/') + kRecord));
        const Listing atBackup = ListFolder(Data());
        if (c.mariaGone) {
            MoveToPastList(RealisticSlots::kMaria);
        } else {
            RaiseAlansPay();
        }
        const Listing changed = ListFolder(Data());
        const Listing device = Device();

        const RestoreOutcome r = RestoreSet(device_, name, DataChoice::Employees, kRestoreAt);
        const QString told = Lines(r.notRestored);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
        EXPECT_EQ(r.employeesRestored, c.restored);
        // Restored: the employee file of the backup beside the past-employee file of now.
        Listing expected = changed;
        if (c.restored) {
            expected = Restored(changed, atBackup);
            expected.insert(past, changed.value(past));
        }
        EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
        // The set restored from is as it was.
        EXPECT_EQ(
            Lines(ListingDifferences(device, Device(),
                                     [](const QString& path) {
                                         return path.contains(QStringLiteral(" before restore"));
                                     }))
                .toStdString(),
            "");
    }
}

// The set restored into a program folder that holds nothing yet, as on a new computer: every
// card and both employee files arrive byte for byte, and no file is kept, as nothing was
// replaced; the "before restore" set holds its record alone, which names each card the restore
// added, so that they can be taken away again. With a failing step what arrived is whole and
// the failure told; run again, the rest arrives, still with no file kept and one such set.
TEST_F(RoundTripTest, RestoreIntoAnEmptyProgramFolderBringsEveryCardAndBothEmployeeFiles) {
    ASSERT_TRUE(MakeBackup(device_, DataChoice::All, kBackupAt).Complete());
    const QString name = BackupSetName(kBackupAt);
    const Listing atBackup = ListFolder(Data());
    const Listing device = Device();
    StartProgramFolder(QStringLiteral("new computer"));
    Keep(QStringLiteral("empty"));
    const Listing empty = ListFolder(Data());
    const Listing expected = WithCarried(empty, atBackup);
    const auto restore = [&](const QDateTime& at) {
        return RestoreSet(device_, name, DataChoice::All, at);
    };
    const auto isKept = [](const QString& path) {
        return path.contains(QStringLiteral(" before restore"));
    };
    // The "before restore" sets of the device: at most one, holding its record alone, which
    // names every card of the set as added.
    const auto keptSets = [&] {
        const QStringList sets =
            ListBackupSets(device_).names.filter(QStringLiteral(" before restore"));
        for (const QString& kept : sets) {
            const QString folder = BackupRootOf(device_) + QLatin1Char('/') + kept;
            EXPECT_EQ(ListFolder(folder).keys(), QStringList{kRecord}) << kept.toStdString();
            EXPECT_EQ(ReadBytes(folder + QLatin1Char('/') + kRecord).count("added card: "), 35);
        }
        return sets;
    };
    const RestoreOutcome r = restore(kRestoreAt);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.notRestored.isEmpty()) << Lines(r.notRestored).toStdString();
    EXPECT_EQ(r.restored.size(), 35 + 2);
    EXPECT_EQ(r.savedSet, BackupSetName(kRestoreAt) + QStringLiteral(" before restore"));
    EXPECT_EQ(keptSets(), QStringList{r.savedSet});
    EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
    EXPECT_EQ(Lines(ListingDifferences(device, Device(), isKept)).toStdString(), "");

    PutBack(QStringLiteral("empty"));
    KeepOnDevice({name});
    const auto steps = CountSteps([&] { restore(kRestoreAt); });
    for (const FileFault& fault : OneFaultPerStep(steps)) {
        SCOPED_TRACE(Describe(fault));
        PutBack(QStringLiteral("empty"));
        KeepOnDevice({name});
        InjectFileFault(fault);
        const RestoreOutcome failed = restore(kRestoreAt);
        ClearFileFault();
        const QString told = failed.error + QLatin1Char('\n') + Lines(failed.notRestored);
        SCOPED_TRACE(told.toStdString());
        const Listing after = ListFolder(Data());
        for (auto it = after.begin(); it != after.end(); ++it) {
            EXPECT_TRUE(expected.contains(it.key()) && expected[it.key()] == *it)
                << "misplaced or not whole: " << it.key().toStdString();
        }
        EXPECT_EQ(after.contains(QString::fromLatin1(kEmployeeFile)),
                  after.contains(QString::fromLatin1(kInactiveFile)));
        EXPECT_TRUE(told.contains(ReasonOf(fault)));
        EXPECT_EQ(Lines(ListingDifferences(device, Device(), isKept)).toStdString(), "");
        EXPECT_LE(keptSets().size(), 1);

        const RestoreOutcome retry = restore(kRestoreAt.addSecs(60));
        EXPECT_TRUE(retry.error.isEmpty()) << retry.error.toStdString();
        EXPECT_TRUE(retry.notRestored.isEmpty()) << Lines(retry.notRestored).toStdString();
        EXPECT_EQ(Lines(ListingDifferences(expected, ListFolder(Data()))).toStdString(), "");
        EXPECT_EQ(Lines(ListingDifferences(device, Device(), isKept)).toStdString(), "");
        EXPECT_EQ(keptSets().size(), 1);
    }
}

// Cards archived and brought back: each card goes to its folder of the archive and comes back
// to its card folder byte for byte. With a failing step each card is in one place, whole, the
// card that stayed is told with the reason, and the run made again moves the rest.
TEST_F(RoundTripTest, ArchivedCardsComeBackToTheirFoldersByteForByte) {
    const QDate archiveDate = RealisticWeeks()[3];
    const QList<QDate> weeks = RealisticWeeks();
    const Listing before = ListFolder(Data());
    Keep(QStringLiteral("before"));
    const std::vector<ArchiveEntry> entries = CardsToArchive(archiveDate);
    ASSERT_EQ(entries.size(), 21u);  // three weeks of seven employees
    const QString cards = QLatin1String(kCardRoot) + QLatin1Char('/');
    const QString archive = QLatin1String(kArchiveFolder) + QLatin1Char('/');
    Listing archived = before;
    Listing returned = before;
    const ListedFile folder = before.value(cards);
    archived.insert(archive, folder);
    returned.insert(archive, folder);
    QStringList moving;  // each card's two places
    for (const ArchiveEntry& e : entries) {
        const QString from = cards + e.folder + QLatin1Char('/') + e.file;
        const QString to = archive + e.folder + QLatin1Char('/') + e.file;
        ASSERT_TRUE(before.contains(from));
        archived.insert(archive + e.folder + QLatin1Char('/'), folder);
        returned.insert(archive + e.folder + QLatin1Char('/'), folder);
        archived.insert(to, before[from]);
        archived.remove(from);
        moving << from << to;
    }
    const auto archiveRun = [&] { return ArchiveCards(CardsToArchive(archiveDate)); };
    const auto returnRun = [&] {
        return RetrieveCards(ArchivedCardsBetween(weeks.first(), weeks.last()));
    };

    const ArchiveOutcome out = archiveRun();
    EXPECT_EQ(out.moved, 21);
    EXPECT_TRUE(out.skipped.isEmpty()) << Lines(out.skipped).toStdString();
    EXPECT_EQ(Lines(ListingDifferences(archived, ListFolder(Data()))).toStdString(), "");
    Keep(QStringLiteral("archived"));
    const ArchiveOutcome back = returnRun();
    EXPECT_EQ(back.moved, 21);
    EXPECT_TRUE(back.skipped.isEmpty()) << Lines(back.skipped).toStdString();
    EXPECT_EQ(Lines(ListingDifferences(returned, ListFolder(Data()))).toStdString(), "");

    struct Way {
        const char* name;
        const char* start;
        std::function<ArchiveOutcome()> run;
        const Listing& done;
    };
    const Way ways[] = {{"archive", "before", archiveRun, archived},
                        {"return", "archived", returnRun, returned}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PutBack(QString::fromLatin1(way.start));
        const auto steps = CountSteps([&] { way.run(); });
        int removalsUnsure = 0;
        for (const FileFault& fault : OneFaultPerStep(steps)) {
            SCOPED_TRACE(Describe(fault));
            PutBack(QString::fromLatin1(way.start));
            InjectFileFault(fault);
            const ArchiveOutcome failed = way.run();
            ClearFileFault();
            const QString told = Lines(failed.skipped + failed.unsure);
            SCOPED_TRACE(told.toStdString());
            const Listing after = ListFolder(Data());
            // Nothing else changed; the archive's folders may have been made or not.
            EXPECT_EQ(Lines(ListingDifferences(way.done, after,
                                               [&](const QString& path) {
                                                   return moving.contains(path) ||
                                                          (path.startsWith(archive) &&
                                                           path.endsWith(QLatin1Char('/')));
                                               }))
                          .toStdString(),
                      "");
            for (qsizetype i = 0; i < moving.size(); i += 2) {
                const bool inFolder = after.contains(moving[i]);
                const bool inArchive = after.contains(moving[i + 1]);
                EXPECT_TRUE(inFolder != inArchive) << moving[i].toStdString();
                const QString& at = inFolder ? moving[i] : moving[i + 1];
                EXPECT_TRUE(after.value(at) == before.value(moving[i])) << at.toStdString();
            }
            EXPECT_TRUE(told.contains(ReasonOf(fault)));
            EXPECT_EQ(failed.moved + failed.skipped.size(), 21);
            removalsUnsure += failed.unsure.isEmpty() ? 0 : 1;

            const ArchiveOutcome retry = way.run();
            EXPECT_TRUE(retry.skipped.isEmpty()) << Lines(retry.skipped).toStdString();
            EXPECT_EQ(Lines(ListingDifferences(way.done, ListFolder(Data()))).toStdString(), "");
        }
        // A card's removal from where it was is synced: where that sync fails the card is moved,
        // and told as one that may come back there.
        EXPECT_GT(removalsUnsure, 0);
    }
}

}  // namespace
}  // namespace pw::test

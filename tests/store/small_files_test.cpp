#include "store/small_files.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace pw::test {
namespace {

class SmallFilesTest : public PunchwellTest {};

AutoOutEntry Entry(int32_t in, const char* path) {
    AutoOutEntry e{};
    e.InCode = in;
    e.Slot = 4;
    e.CardPath = path;
    return e;
}

TEST_F(SmallFilesTest, AutoOutWritesOnlyChangedEntriesAndReadsBack) {
    AutoOut[1] = Entry(908301214, "PwlCards/Ada/a.crd");
    ASSERT_TRUE(SaveAutoOut());
    // Another computer records slot 5 meanwhile; this computer then changes slot 3.
    RecordFile file(Data("AC.dat"), 447);
    ASSERT_TRUE(file.WriteRecord(5, Entry(917001214, "PwlCards/Bo/b.crd")));
    AutoOut[3] = Entry(907451214, "PwlCards/Cy/c.crd");
    ASSERT_TRUE(SaveAutoOut());
    EXPECT_EQ(file.ReadRecord<AutoOutEntry>(5)->InCode, 917001214);
    EXPECT_EQ(*file.ReadRecord<AutoOutEntry>(3), AutoOut[3]);
    // Changes on both sides of the other computer's entry are written in one stretch, which
    // holds its entry as the file has it, and an entry past the end of the file.
    AutoOut[1].LastCode = 817301214;
    AutoOut[7] = Entry(906001214, "PwlCards/Di/d.crd");
    ASSERT_TRUE(SaveAutoOut());
    EXPECT_EQ(file.ReadRecord<AutoOutEntry>(5)->InCode, 917001214);
    EXPECT_EQ(*file.ReadRecord<AutoOutEntry>(1), AutoOut[1]);
    EXPECT_EQ(*file.ReadRecord<AutoOutEntry>(7), AutoOut[7]);
    EXPECT_EQ(*file.ReadRecord<AutoOutEntry>(6), AutoOutEntry{});

    const auto mine = AutoOut;
    AutoOut.fill(AutoOutEntry{});
    ASSERT_TRUE(LoadAutoOut());
    EXPECT_EQ(AutoOut[1], mine[1]);
    EXPECT_EQ(AutoOut[3], mine[3]);
    EXPECT_EQ(AutoOut[5].InCode, 917001214);
    EXPECT_EQ(AutoOut[7], mine[7]);
    EXPECT_EQ(AutoOut[200], AutoOutEntry{});
}

TEST_F(SmallFilesTest, AutoOutWriteFailureIsReported) {
    AutoOut[2] = Entry(1, "x");
    FailNthWriteForTest(1);
    EXPECT_FALSE(SaveAutoOut());
    FailNthWriteForTest(0);
    EXPECT_TRUE(SaveAutoOut());  // still pending, so written now
    EXPECT_EQ(RecordFile(Data("AC.dat"), 447).ReadRecord<AutoOutEntry>(2)->InCode, 1);
}

// After a save, every way of changing an entry is seen by the next save, which writes only
// what it is told changed: indexing, a whole assignment, a fill, a loop over the entries,
// the entries' memory, and a change made twice over several saves.
TEST_F(SmallFilesTest, AutoOutSaveSeesEveryWayOfChangingAnEntry) {
    using Change = void (*)();
    const struct {
        const char* name;
        Change change;
        int slot;
        int32_t in;
    } cases[] = {
        {"index", [] { AutoOut[9].InCode = 11; }, 9, 11},
        {"index of the last slot", [] { AutoOut[200] = Entry(12, "z"); }, 200, 12},
        {"whole assignment",
         [] {
             auto copy = AutoOut;
             copy[4] = Entry(13, "y");
             AutoOut = copy;
         },
         4, 13},
        {"fill",
         [] {
             AutoOutEntry e = Entry(14, "w");
             AutoOut.fill(e);
         },
         150, 14},
        {"loop",
         [] {
             for (AutoOutEntry& e : AutoOut) {
                 e.InCode = 15;
             }
         },
         1, 15},
        {"memory", [] { AutoOut.data()[6].InCode = 16; }, 6, 16},
    };
    RecordFile file(Data("AC.dat"), 447);
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveAutoOut()) << c.name;
        c.change();
        ASSERT_TRUE(SaveAutoOut()) << c.name;
        ASSERT_EQ(file.ReadRecord<AutoOutEntry>(c.slot).value_or(AutoOutEntry{}).InCode, c.in)
            << c.name;
        // Changed again after that save: seen again.
        AutoOut[c.slot].InCode = c.in + 100;
        ASSERT_TRUE(SaveAutoOut()) << c.name;
        EXPECT_EQ(file.ReadRecord<AutoOutEntry>(c.slot)->InCode, c.in + 100) << c.name;
    }
}

// What was stored is forgotten (another data folder, a fresh stored state) and every entry
// that differs from an empty file is written, marked or not.
TEST_F(SmallFilesTest, AutoOutSaveComparesEveryEntryWhenTheStoredStateIsNew) {
    AutoOut[3] = Entry(21, "a");
    ASSERT_TRUE(SaveAutoOut());
    ASSERT_TRUE(QFile::remove(Data("AC.dat")));
    AutoOutLastStored = AutoOutStored{};
    ASSERT_TRUE(SaveAutoOut());
    EXPECT_EQ(RecordFile(Data("AC.dat"), 447).ReadRecord<AutoOutEntry>(3)->InCode, 21);

    const QString first = DataPath;
    ASSERT_TRUE(QDir().mkpath(first + "other"));
    DataPath = first + "other/";
    ASSERT_TRUE(SaveAutoOut());
    EXPECT_EQ(RecordFile(DataPath + "AC.dat", 447).ReadRecord<AutoOutEntry>(3)->InCode, 21);
    DataPath = first;
}

TEST_F(SmallFilesTest, LeaveLabelsGetDefaultsOnlyWhenBlankOrNeverStored) {
    int touched = 0;
    Hooks.TouchMainForm = [&] { ++touched; };
    ASSERT_TRUE(LoadLabels());
    EXPECT_EQ(LeaveLabels.CategoryName[1].Raw(), QStringLiteral("Sick").leftJustified(80));
    EXPECT_EQ(LeaveLabels.CategoryName[3].Trimmed(), QStringLiteral("Personal"));

    AccrualLabels stored{};
    stored.CategoryName[1] = "   ";       // blanks
    stored.CategoryName[2].Clear();       // never stored
    stored.CategoryName[3] = "Floating";  // kept
    LeaveLabels = stored;
    ASSERT_TRUE(SaveLabels());
    LeaveLabels = AccrualLabels{};
    ASSERT_TRUE(LoadLabels());
    EXPECT_EQ(LeaveLabels.CategoryName[1].Trimmed(), QStringLiteral("Sick"));
    EXPECT_EQ(LeaveLabels.CategoryName[2].Trimmed(), QStringLiteral("Vacation"));
    EXPECT_EQ(LeaveLabels.CategoryName[3].Trimmed(), QStringLiteral("Floating"));
    EXPECT_EQ(touched, 3);
}

TEST_F(SmallFilesTest, ReadingTheProjectListNeverCreatesTheFile) {
    Projects.ProjectUsed[4] = 5;
    ASSERT_TRUE(LoadSaveTasks(1));
    EXPECT_FALSE(LookUpFile(Data("Tasks.rsc")).Found());
    EXPECT_EQ(Projects.ProjectUsed[4], 0);
    EXPECT_TRUE(Projects.ProjectName[4].IsBlank());

    Projects.ProjectName[1] = "Paint";
    Projects.ProjectUsed[1] = ProjectList::kUsed;
    const ProjectList saved = Projects;
    ASSERT_TRUE(LoadSaveTasks(0));
    EXPECT_EQ(ReadBytes(Data("Tasks.rsc")).size(), 3838);
    Projects = ProjectList{};
    ASSERT_TRUE(LoadSaveTasks(1));
    EXPECT_EQ(Projects, saved);

    WriteBytes(Data("Tasks.rsc"), QByteArray(100, 'x'));  // damaged: list kept, told
    EXPECT_FALSE(LoadSaveTasks(1));
    EXPECT_EQ(Projects, saved);
}

TEST_F(SmallFilesTest, AlarmsKeepCommasAndStopWhereTheFileEnds) {
    QStringList lines;
    for (int n = 1; n <= 5; ++n) {
        lines << QStringLiteral("bell%1.wav").arg(n) << QStringLiteral("10:0%1 am").arg(n)
              << QStringLiteral(" -1 ") << QStringLiteral("Lunch, then meeting %1").arg(n);
    }
    WriteBytes(Data("Alarms.txt"), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    AlarmText[6] = QStringLiteral("previous");
    AlarmRepeat = 3;
    LoadAlarms();
    EXPECT_EQ(AlarmText[1], QStringLiteral("Lunch, then meeting 1"));
    EXPECT_EQ(AlarmSound[5], QStringLiteral("bell5.wav"));
    EXPECT_EQ(AlarmOn[5], -1);
    EXPECT_EQ(AlarmText[6], QStringLiteral("previous"));
    EXPECT_EQ(AlarmRepeat, 3);

    // A number that is not a number ends the reading there.
    lines[2] = QStringLiteral("on");
    WriteBytes(Data("Alarms.txt"), lines.join(QStringLiteral("\n")).toLatin1());
    AlarmOn[1] = 0;
    AlarmText[1] = QStringLiteral("kept");
    LoadAlarms();
    EXPECT_EQ(AlarmOn[1], 0);
    EXPECT_EQ(AlarmText[1], QStringLiteral("kept"));
}

TEST_F(SmallFilesTest, SmtpSetupBlanksConnectionTextsAndReadsTheFile) {
    SmtpSetup.MailServer[1] = "old.example";
    SmtpSetup.MailPort = 25;
    ASSERT_TRUE(LoadSMTPSetup());
    EXPECT_TRUE(SmtpSetup.MailServer[1].IsBlank());
    EXPECT_EQ(SmtpSetup.MailPort, 25);

    SmtpSetupRecord stored{};
    stored.MailServer[1] = "smtp.example";
    stored.MailPort = 587;
    ASSERT_TRUE(RecordFile(Data("PwlSMTPSetup.inf"), 4375).WriteRecord(1, stored));
    ASSERT_TRUE(LoadSMTPSetup());
    EXPECT_EQ(SmtpSetup, stored);
}

TEST_F(SmallFilesTest, ClearAttrMakesOwnFileWritableAndIgnoresMissingOnes) {
    ClearAttr(Data("none.dat"));
    EXPECT_FALSE(QFile::exists(Data("none.dat")));
    WriteBytes(Data("ro.dat"), "x");
    QFile::setPermissions(Data("ro.dat"), QFileDevice::ReadOwner);
    ClearAttr(Data("RO.DAT"));
    EXPECT_TRUE(QFile::permissions(Data("ro.dat")) & QFileDevice::WriteOwner);
}

// Modes another user of the share may give a file, and the mode a save that makes the file
// writable leaves: its owner's and group's read and write bits, no set-id, sticky or run bit and
// nothing for users outside the group.
struct PlantedMode {
    const char* name;
    mode_t planted;
    mode_t after;
};
constexpr PlantedMode kPlantedModes[] = {
    {"read-only", 0444, 0640},
    {"owner only", 0400, 0600},
    {"set-user-id and run bits", 04555, 0640},
    {"set-group-id", 02444, 0640},
    {"both set-ids and sticky", 07555, 0640},
    {"sticky, open to others", 01466, 0660},
    {"writable by others", 0557, 0640},
    {"readable and writable by others", 0446, 0640},
};

// Gives `path` each planted mode in turn (`make` writes the file first), runs `makeWritable`
// over it, and checks the mode it leaves.
void CheckEachPlantedMode(const QString& path, const std::function<void()>& make,
                          const std::function<void(const PlantedMode&)>& makeWritable) {
    const QByteArray native = QFile::encodeName(path);
    for (const PlantedMode& c : kPlantedModes) {
        SCOPED_TRACE(c.name);
        make();
        ASSERT_EQ(::chmod(native.constData(), c.planted), 0);
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        ASSERT_EQ(st.st_mode & 07777, c.planted);
        makeWritable(c);
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
}

// A file made writable gets the bits a whole-file write would give it.
TEST_F(SmallFilesTest, ClearAttrMakesWritableWithTheReadAndWriteBitsOnly) {
    const QString path = Data(QStringLiteral("planted.dat"));
    CheckEachPlantedMode(
        path,
        [this, &path] {
            QFile::remove(path);
            WriteBytes(path, "x");
        },
        [&path](const PlantedMode&) { ClearAttr(path); });
}

// The automatic clock-out list that its owner may not write is made writable by its save with
// the bits a whole-file write would give it.
TEST_F(SmallFilesTest, AutoOutSaveMakesAReadOnlyListWritableWithTheReadAndWriteBitsOnly) {
    const QByteArray native = QFile::encodeName(Data(QStringLiteral("AC.dat")));
    int32_t code = 900001214;
    CheckEachPlantedMode(
        Data(QStringLiteral("AC.dat")),
        [&code] {
            AutoOut[2] = Entry(++code, "PwlCards/Ada/a.crd");
            ASSERT_TRUE(SaveAutoOut());
        },
        [&](const PlantedMode&) {
            AutoOut[2] = Entry(++code, "PwlCards/Ada/a.crd");
            {
                const FileModesHeeded bound;
                // The save meets a file that it may not open for writing as it stands.
                const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                }
                ASSERT_LT(fd, 0);
                ASSERT_EQ(errno, EACCES);
                ASSERT_TRUE(SaveAutoOut());
            }
            EXPECT_EQ(RecordFile(Data("AC.dat"), 447).ReadRecord<AutoOutEntry>(2)->InCode, code);
        });
}

}  // namespace
}  // namespace pw::test

/*
 * Exercises start-up inside the test process, both as a whole through RunStartup and step by step:
 * reading the configuration, the security level, the station's codes, the splash and the system
 * folders. A test prepares files in a program folder, runs the step, then compares the return
 * value, the global state (Config, DialogCode and their like), the files on disk and what a
 * recording main window was asked to do. Messages and prompts are answered by the Hooks or by a
 * script instead of a user. The lock of the running copy outlasts the call that took it, so a
 * further start under the same name on the same folder needs it released first.
 */
#include "program/startup.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/station_settings_record.h"
#include "platform/computer.h"
#include "platform/program_files.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "security/config_files.h"
#include "security/master_password.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "write/write_engine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QThread>

#include <sys/stat.h>

#include <functional>
#include <utility>

namespace pw {
namespace {

// A file whose look-up cannot be made: a link to itself in its place (the system gives up on
// it), whatever reads it.
void MakeUnlookable(const QString& path) {
    // The old file has to go first, because symlink does not replace an existing name. Where
    // nothing is there the removal just fails, which does not matter here.
    QFile::remove(path);
    // The link's target is the bare file name, which the system resolves against the folder that
    // holds the link: BFS.DAT points at BFS.DAT beside it, and following it ends in ELOOP. The
    // folder itself must exist already, since symlink makes none.
    ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                        QFile::encodeName(path).constData()),
              0);
}

// A main window that records what the start-up asked of it.
class FakeView : public StartupView {
public:
    QString caption, version;
    QStringList personalized;
    // The tests expect 0 and -1 as real arguments, so -100 marks a call that was not made: a level
    // or mgr still at -100 means the start ended before that step.
    int16_t level = -100;
    int16_t mgr = -100;
    bool heartbeat = false, splash = false, hidden = false, mailCheck = false;
    int beeps = 0;
    QString started;
    void SetCaption(const QString& c) override { caption = c; }
    void SetVersionTexts(const QString& v) override { version = v; }
    void SetPersonalizedList(const QStringList& names) override { personalized = names; }
    void ApplySecurityLevel(int16_t l) override { level = l; }
    void ShowMgrFunctions(int16_t show) override { mgr = show; }
    void StartHeartbeat() override { heartbeat = true; }
    void ShowStationSplash() override { splash = true; }
    void HideForRefusal() override { hidden = true; }
    void Beep() override { ++beeps; }
    void EnableMailCheck() override { mailCheck = true; }
    // Notes the program and reports success without launching anything. The test of a real launch
    // uses StartupView itself instead.
    bool StartProgram(const QString& program) override {
        started = program;
        return true;
    }
};

class StartupTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        SetSingleInstanceFolderForTest(dir_.path() + QStringLiteral("/.run"));
        // The computer's name decides which files are this station's own: with DESK-7 its record
        // is 8LWP/DESK-7.bmp, the path the tests plant and look for.
        qputenv("COMPUTERNAME", "DESK-7");
        // Each program message adds its line MsgLines[2] to messages_, which is the text the tests
        // compare, and takes its answer from the front of answers_. With no answer queued it gets
        // 0, so a message cannot hold up a test.
        Hooks.ProgramMessage = [this](int16_t) {
            messages_ << MsgLines[2];
            return answers_.isEmpty() ? 0 : answers_.takeFirst();
        };
        // The installed executable: a stand-in file in the program's own folder.
        exe_ = dir_.path() + QStringLiteral("/bin/Punchwell");
        // The leading "ELF" is what ExpectNoProgramInTheShare searches for in a file's first
        // bytes, so a copy of this file in the shared folder is noticed even when it has no run
        // bit.
        WriteBytes(exe_, QByteArray("ELF") + QByteArray(64, '\0'));
    }
    // The environment belongs to the whole process: a name left set would be seen by the tests
    // that run after this one.
    void TearDown() override {
        SetSingleInstanceFolderForTest(QString());
        qunsetenv("COMPUTERNAME");
        PunchwellTest::TearDown();
    }
    // The host puts no program in the shared folder: no file there that the system would run
    // (a set-id or runnable file, a binary), the workstation program and the modules above all.
    void ExpectNoProgramInTheShare() const {
        // Checked by name first, so that a workstation program fails here even if it is neither
        // runnable nor a binary.
        EXPECT_FALSE(QFileInfo::exists(Data("PwlPWS")));
        // Hidden and System bring in dot files, FIFOs, sockets and broken links, which a plain
        // listing of files leaves out. Links to folders are not followed.
        QDirIterator it(DataPath, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        // (The test's own installed program lies in a folder of its own below it.)
        const QString installed = QFileInfo(exe_).absolutePath() + QLatin1Char('/');
        while (it.hasNext()) {
            const QString path = it.next();
            // The prefix ends in a slash, so only what lies inside bin/ is passed over; a
            // neighbour such as bin-old/ would still be checked.
            if (path.startsWith(installed)) {
                continue;
            }
            struct stat st {};
            // lstat looks at a link itself and not at its target. On Linux a link's own mode is
            // 0777, so a symbolic link in the shared folder fails the next check wherever it
            // points.
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH | S_ISUID | S_ISGID), 0u)
                << path.toStdString();
            EXPECT_FALSE(ReadBytes(path).left(4).contains("ELF")) << path.toStdString();
        }
    }
    // The values differ from the defaults on purpose: without a record Config holds MgmtAllowed 0
    // and TimeSyncOn -1, here they are -1 and 0. Finding these afterwards shows that the record
    // was really read.
    static ConfigRecord HostRecord() {
        ConfigRecord rec;
        rec.MgmtAllowed = -1;
        rec.TimeSyncOn = 0;
        rec.ServerName = QStringLiteral("HOST");
        rec.HostPath = QStringLiteral("\\\\HOST\\pw");
        rec.MasterPassword = ShiftPassword(QStringLiteral("abcd"), 0);
        return rec;
    }
    // The name chooses the role: "Punchwell" starts as the host, "PwlPWS" as a workstation. The
    // lock is handed back in instance_ and stays held after the call, so a test that starts the
    // same name again on the same folder resets instance_ first.
    StartupResult Start(FakeView& view, const QString& name = QStringLiteral("Punchwell")) {
        const QString dataPath = DataPath;
        return RunStartup(view, name, exe_, instance_);
    }

    QStringList messages_;
    QList<int16_t> answers_;
    QString exe_;
    std::unique_ptr<SingleInstance> instance_;
};

// The three flags say which records exist before the reading: the host's as BFS.DAT, the host's as
// UIHELP.HLP, and the workstation's own.
struct ConfigStartCase {
    const char* name;
    bool workstation;
    bool bfs, uihelp, own;
    ConfigStart expected;
};

class ConfigStartTest : public StartupTest,
                        public ::testing::WithParamInterface<ConfigStartCase> {};

TEST_P(ConfigStartTest, DecidesByRoleAndFiles) {
    const auto& c = GetParam();
    ConfigRecord host = HostRecord();
    if (c.bfs) {
        WriteBytes(Data("BFS.DAT"), EncodeRecord(host));
    }
    if (c.uihelp) {
        WriteBytes(Data("UIHELP.HLP"), EncodeRecord(host));
    }
    // The station's record differs from the host's in its name and its flag, so comparing Config
    // with one or the other tells which of the two was read.
    ConfigRecord own = host;
    own.ServerName = QStringLiteral("OWN");
    own.WorkstationFlag = -1;
    if (c.own) {
        ASSERT_TRUE(SaveStationConfig(QStringLiteral("DESK-7"), own));
    }
    EXPECT_EQ(LoadStartupConfig(c.workstation), c.expected);
    switch (c.expected) {
        case ConfigStart::Host:
            EXPECT_EQ(Config, host);
            break;
        case ConfigStart::Station:
            EXPECT_EQ(Config, own);
            EXPECT_EQ(SyncClock, host.TimeSyncOn);  // the host's value for the run
            break;
        case ConfigStart::FirstStationStart:
            EXPECT_EQ(DialogCode, kFirstStationStart);
            // The reading itself makes the station's record on a first start. Although the host's
            // record allows management functions (-1), the station ends up with 0 and with its
            // workstation flag set.
            EXPECT_TRUE(QFile::exists(Data("8LWP/DESK-7.bmp")));
            EXPECT_EQ(Config.MgmtAllowed, 0);
            EXPECT_EQ(Config.WorkstationFlag, -1);
            break;
        case ConfigStart::Unreadable:  // no case here reads as such
            ADD_FAILURE();
            break;
        case ConfigStart::FirstRunHost:
        case ConfigStart::Refused:
            // With UIHELP.HLP present a refused station had a host record it could read, so the
            // defaults are expected only in the cases that had no file at all.
            if (!c.uihelp) {  // nothing read: the defaults
                EXPECT_EQ(Config.MgmtAllowed, 0);
                EXPECT_EQ(Config.TimeSyncOn, -1);
                EXPECT_EQ(SyncClock, -1);
            }
            EXPECT_FALSE(QFile::exists(Data("8LWP/DESK-7.bmp")));
            break;
    }
    // Expected of each outcome, refusals included: the separator does not depend on a record
    // having been read.
    EXPECT_EQ(HrSep.Raw(), QStringLiteral(":"));
}

// UIHELP.HLP alone is enough for a workstation that already has its own record, but not for a
// first start: without BFS.DAT and without an own record the station is refused. The names become
// part of the test names, where the test library accepts only letters, digits and underscores and
// wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Roles, ConfigStartTest,
    ::testing::Values(
        ConfigStartCase{"HostFirstRun", false, false, false, false, ConfigStart::FirstRunHost},
        ConfigStartCase{"Host", false, true, false, false, ConfigStart::Host},
        ConfigStartCase{"StationWithoutHost", true, false, false, false, ConfigStart::Refused},
        ConfigStartCase{"StationUihelpOnlyFirstStart", true, false, true, false,
                        ConfigStart::Refused},
        ConfigStartCase{"StationOwnCopyWithoutBfs", true, false, true, true, ConfigStart::Station},
        ConfigStartCase{"StationFirstStart", true, true, false, false,
                        ConfigStart::FirstStationStart},
        ConfigStartCase{"StationOwnCopy", true, true, false, true, ConfigStart::Station}),
    [](const auto& info) { return std::string(info.param.name); });

// A configuration that could not be looked up, or is there but cannot be read whole, is no
// first start and no configured host: the start stops, and says which file and why.
TEST_F(StartupTest, AConfigurationThatCannotBeLookedUpOrReadStopsTheStart) {
    struct Case {
        const char* name;
        bool workstation;
        std::function<void()> plant;
        const char* says;  // the file named in the reason
    };
    // Cut to its first 100 bytes further down, this gives a record that exists but ends too early,
    // as opposed to one that cannot be looked up.
    const QByteArray whole = EncodeRecord(HostRecord());
    const Case cases[] = {
        {"host: no copy can be looked up", false,
         [&] {
             for (const char* name : kHostConfigFiles) {
                 MakeUnlookable(Data(QLatin1String(name)));
             }
         },
         "BFS.DAT"},
        {"host: one copy cannot be looked up", false,
         [&] {
             // One whole copy does not make up for another whose look-up fails: BFS.DAT could be
             // read here, yet the start must stop and name SCREEN.BMP.
             WriteBytes(Data("BFS.DAT"), whole);
             MakeUnlookable(Data("SCREEN.BMP"));
         },
         "SCREEN.BMP"},
        {"host: the only copy is short", false,
         [&] { WriteBytes(Data("BFS.DAT"), whole.left(100)); }, "BFS.DAT"},
        {"workstation: no host copy can be looked up", true,
         [&] {
             for (const char* name : kHostConfigFiles) {
                 MakeUnlookable(Data(QLatin1String(name)));
             }
         },
         "BFS.DAT"},
        {"workstation: its own record cannot be looked up", true,
         [&] {
             // The host's copy is whole, so the only thing that can stop this start is the
             // station's own record.
             WriteBytes(Data("BFS.DAT"), whole);
             ASSERT_TRUE(QDir().mkpath(Data("8LWP")));
             MakeUnlookable(Data("8LWP/DESK-7.bmp"));
         },
         "DESK-7.bmp"},
        {"workstation: its own record is short", true,
         [&] {
             WriteBytes(Data("BFS.DAT"), whole);
             WriteBytes(Data("8LWP/DESK-7.bmp"), whole.left(100));
         },
         "DESK-7.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so that nothing planted by the one before is still
        // there. "host: the only copy is short" becomes "host-the-only-copy-is-short".
        StartProgramFolder(QString::fromLatin1(c.name)
                               .replace(QLatin1Char(' '), QLatin1Char('-'))
                               .remove(QLatin1Char(':')));
        c.plant();
        const QMap<QString, QByteArray> before = test::SnapshotFiles(DataPath);
        QString why;
        EXPECT_EQ(LoadStartupConfig(c.workstation, &why), ConfigStart::Unreadable);
        EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        // Nothing made or remade meanwhile: a workstation's own record stays as it is.
        EXPECT_EQ(test::SnapshotFiles(DataPath), before);

        // The whole start stops there, with the reason, before any step that needs the record.
        QStringList said;
        Hooks.SystemMessage = [&said](const QString& text, const QString& title, MessageButtons,
                                      MessageIcon) {
            said << title + QStringLiteral(": ") + text;
            return 0;
        };
        int prompts = 0;
        // Returning the request grants it, so a prompt would not stop the start by itself; only
        // the count shows whether one was made.
        Hooks.PasswordPrompt = [&prompts](int16_t request) {
            ++prompts;
            return request;
        };
        bool settingsAsked = false;
        Hooks.FirstRunSettings = [&settingsAsked] {
            settingsAsked = true;
            return true;
        };
        instance_.reset();
        FakeView view;
        const StartupResult result =
            Start(view, c.workstation ? QStringLiteral("PwlPWS") : QStringLiteral("Punchwell"));
        EXPECT_FALSE(result.run);
        EXPECT_TRUE(view.hidden);
        EXPECT_FALSE(view.heartbeat);
        EXPECT_EQ(view.mgr, -100);
        EXPECT_FALSE(settingsAsked);
        EXPECT_EQ(prompts, 0);
        ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral(" Configuration Cannot Be Read: ")))
            << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QLatin1String(c.says))) << said[0].toStdString();
        // These two titles belong to other outcomes, a station without a host configuration and a
        // host's first start. Either one would mean that an unreadable record had been taken for
        // an absent one.
        EXPECT_FALSE(messages_.contains(QStringLiteral("Cannot Start on a Workstation")));
        EXPECT_FALSE(messages_.contains(QStringLiteral("Required Information")));
        Hooks.SystemMessage = {};
    }
}

struct LevelCase {
    const char* name;
    QString stored;  // plain text of the per-user value; scrambled before use
    int16_t expected;
};

class SecurityLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SecurityLevelTest, TheUserValueNamesTheLevel) {
    const auto& c = GetParam();
    // A null text stands for a user who has no value, so it is passed on as null and not
    // scrambled.
    const QString stored = c.stored.isNull() ? QString() : ScrambleSecurityText(c.stored);
    EXPECT_EQ(SecurityLevelFromText(stored), c.expected);
    // Scrambling must be reversible, and the check further down makes sure that the stored form is
    // not simply the plain text.
    EXPECT_EQ(UnscrambleSecurityText(stored), c.stored.isNull() ? QString() : c.stored);
    if (!stored.isEmpty()) {
        EXPECT_NE(stored, c.stored);
    }
}

// The first three characters are free and the words after them decide: "xyzlowsecurity" gives 1,
// "abchighsecurity" gives 2. An ending of "cl" or "st" and trailing blanks do no harm, but
// capitals do, and a text too short to hold the words gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SecurityLevelTest,
    ::testing::Values(LevelCase{"Missing", QString(), 0},
                      LevelCase{"Low", QStringLiteral("xyzlowsecurity"), 1},
                      LevelCase{"High", QStringLiteral("abchighsecurity"), 2},
                      LevelCase{"HighWithCl", QStringLiteral("abchighsecuritycl"), 2},
                      LevelCase{"LowWithStAndBlanks", QStringLiteral("123lowsecurityst   "), 1},
                      LevelCase{"CaseCounts", QStringLiteral("abcHighSecurity"), 0},
                      LevelCase{"Short", QStringLiteral("ab"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The program keeps its files from others by adding to the user's mask for new files, never by
// replacing it: a stricter mask stays as strict.
TEST(NewFileMask, OthersAreAddedToTheUsersMaskNeverTakenFromIt) {
    struct Case {
        mode_t own;
        mode_t after;
    };
    // The result is the old mask with 007 added: 022 becomes 027 and 002 becomes 007, while 077
    // and 0277 contain those bits already and stay as they are.
    const Case cases[] = {{000, 007}, {022, 027}, {002, 007}, {077, 077}, {027, 027}, {0277, 0277}};
    // The mask is shared by the whole process and can be read only by setting another, so 022 is
    // just a passing value here; the saved mask is put back after the loop.
    const mode_t kept = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        ::umask(c.own);
        EXPECT_EQ(KeepNewFilesFromOthers(), c.after);
        // Setting the mask returns the one before it, which shows that the function really changed
        // the process's mask and did not merely return the right number.
        const mode_t now = ::umask(c.own);
        EXPECT_EQ(now, c.after);
    }
    ::umask(kept);
}

TEST_F(StartupTest, PersonalizedListChecksItsCount) {
    // The path has no slash at its end and the file name is appended straight to it, so the list
    // is read from 8LWP/DESK-7PwlPersonalized.
    PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    auto write = [&](const QStringList& records) {
        QByteArray bytes;
        for (const QString& r : records) {
            // Records are 80 characters wide, padded with blanks and with no line ends between
            // them. The first holds the count, the second "yes" or "no", and the names follow.
            bytes += r.leftJustified(80, QLatin1Char(' ')).toLatin1();
        }
        WriteBytes(PersonalPath + QStringLiteral("PwlPersonalized"), bytes);
    };
    EXPECT_TRUE(ReadPersonalizedList().isEmpty());  // no file
    // The count limits the list: with 3 given and four names present, Emmy is left out. The blanks
    // around Ada are trimmed.
    write({"3", "yes", "  Ada ", "Grace", "Alan", "Emmy"});
    EXPECT_EQ(ReadPersonalizedList(), (QStringList{"Ada", "Grace", "Alan"}));
    write({"3", "no", "Ada", "Grace", "Alan"});
    EXPECT_TRUE(ReadPersonalizedList().isEmpty());
    // A count larger than the file ends with the file: 32000 are promised, two are there and two
    // come back. A negative count below gives an empty list.
    write({"32000", "yes", "Ada", "Grace"});
    EXPECT_EQ(ReadPersonalizedList(), (QStringList{"Ada", "Grace"}));
    write({"-4", "yes", "Ada"});
    EXPECT_TRUE(ReadPersonalizedList().isEmpty());
}

TEST_F(StartupTest, StationTakesOverOnlySwitchedOffCodes) {
    auto writeStation = [&](const char* name, const QString& s2, const QString& s3) {
        StationSettingsRecord rec;
        rec.Setting2 = s2;
        rec.Setting3 = s3;
        WriteBytes(Data(name), EncodeRecord(rec));
    };
    StationStart s = ReadStationStart();
    EXPECT_EQ(s.cardPrintCode, QStringLiteral("0000"));
    EXPECT_EQ(s.timeSyncCode, QStringLiteral("0000"));
    EXPECT_TRUE(s.writable);
    EXPECT_FALSE(QFile::exists(Data("NTSFile.rsc")));  // reading made nothing

    // The second setting of NEPAFile.rsc gives the print code and its third the PIN change code;
    // the second setting of NTSFile.rsc gives the time code. A print code of 0005 is not taken
    // over and reads as 0000, whereas 1000 is taken over in the next step.
    writeStation("NEPAFile.rsc", QStringLiteral("0005"), QStringLiteral("1000"));
    writeStation("NTSFile.rsc", QStringLiteral("0000"), QString());
    s = ReadStationStart();
    EXPECT_EQ(s.cardPrintCode, QStringLiteral("0000"));  // printing with the back stays on
    EXPECT_EQ(s.pinChangeCode, QStringLiteral("1000"));
    EXPECT_EQ(s.timeSyncCode, QStringLiteral("0000"));

    writeStation("NEPAFile.rsc", QStringLiteral("1000"), QStringLiteral("0000"));
    writeStation("NTSFile.rsc", QStringLiteral("1000"), QString());
    s = ReadStationStart();
    EXPECT_EQ(s.cardPrintCode, QStringLiteral("1000"));
    EXPECT_EQ(s.pinChangeCode, QStringLiteral("0000"));
    EXPECT_EQ(s.timeSyncCode, QStringLiteral("1000"));

    // Here the presence of the file is what counts: NTS.RSC is empty, and the time code is still
    // 1000 once NTSFile.rsc is gone.
    QFile::remove(Data("NTSFile.rsc"));
    WriteBytes(Data("NTS.RSC"), {});
    EXPECT_EQ(ReadStationStart().timeSyncCode, QStringLiteral("1000"));
}

TEST_F(StartupTest, SplashOfAFolderThatCannotBeWrittenBlocksPunching) {
    test::ModalScript script;
    // The answer is queued before the splash runs, because its message is modal and would
    // otherwise wait for someone to close it.
    script.AnswerMessage();
    DataPath = Data("not-a-folder/");
    // A plain file takes the place of the folder, so nothing can be created below it. Unlike
    // removed permissions, this also stops a test run as root.
    WriteBytes(dir_.path() + QStringLiteral("/not-a-folder"), "x");
    EXPECT_FALSE(StationSplashLoad());
    EXPECT_EQ(NoWriteAccess, -1);
    EXPECT_EQ(DialogCode, kSplashFailed);
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(script.Shown()[0].startsWith(
        QLatin1String("Workstation Does Not Have Permission to Change Files On Server")));
}

TEST_F(StartupTest, NoCardOpensForPunchingWithoutWriteAccess) {
    const EmployeeRecord ada = test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
    test::CardBuilder card(ada, QDate(2026, 12, 14));
    card.Projects({QStringLiteral("General")});
    ASSERT_TRUE(QDir().mkpath(CardFolderPath(ada).value()));
    TheOpenCard.CardPath = CardFolderPath(ada).value() + QLatin1Char('/') + card.FileName();
    ASSERT_TRUE(WriteCard(TheOpenCard.CardPath, card.Build()));
    NoWriteAccess = -1;
    // LoadEditCard reports through DialogCode, so the code is cleared before each call; an old
    // value would otherwise be taken for the new result.
    DialogCode = 0;
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, kCardNotAvailable);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    // The same card is loaded again with nothing but the flag changed, which shows that the
    // refusal came from the flag and not from the card or its folder. This time a lock is taken,
    // and it is released at the end.
    NoWriteAccess = 0;
    DialogCode = 0;
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, 0);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    ReleaseCardLock(TheOpenCard);
}

TEST_F(StartupTest, SplashOfAFirstStartDoesNothing) {
    DialogCode = kFirstStationStart;
    // A marker: if it is still there afterwards, the splash returned before it changed the print
    // code.
    CardPrintCode = QStringLiteral("0005");
    EXPECT_FALSE(StationSplashLoad());
    EXPECT_EQ(CardPrintCode.Raw(), QStringLiteral("0005"));
    EXPECT_EQ(NoWriteAccess, 0);
}

// A host build started on a network folder hands over to a workstation program: the one this
// computer has installed beside the running program, never the copy in the shared folder,
// which every workstation may have written; and only one nobody else can have written.
TEST_F(StartupTest, TheWorkstationProgramStartedIsTheInstalledOneNeverTheSharedCopy) {
    // A workstation program a share user put in the shared folder.
    WriteBytes(Data("PwlPWS"), ReadBytes(exe_));
    // Made runnable, so that the shared copy would be a usable program and is passed over for
    // where it lies, not because it could not be started.
    ASSERT_EQ(::chmod(QFile::encodeName(Data("PwlPWS")).constData(), 0755), 0);
    const QString bin = QFileInfo(exe_).absolutePath();
    const QString installed = bin + QStringLiteral("/PwlPWS");
    const auto chmod = [](const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };
    // The folder's mode is set explicitly because a folder that others may write is itself a
    // ground for refusal, and the mask of the user running the test must not decide that.
    chmod(bin, 0755);
    QString why;
    EXPECT_EQ(InstalledWorkstationProgram(exe_, &why), QString());
    EXPECT_TRUE(why.contains(installed)) << why.toStdString();

    WriteBytes(installed, ReadBytes(exe_));
    chmod(installed, 0755);
    why.clear();
    EXPECT_EQ(InstalledWorkstationProgram(exe_, &why), installed) << why.toStdString();

    // The program's folder or file writable by others: refused, naming the file.
    for (const auto& [path, mode] : {std::pair{bin, mode_t{0775}}, {installed, mode_t{0777}}}) {
        // Both modes are put right on every pass, so that exactly one thing is wrong: first the
        // folder at 0775 with the file at 0755, then the file at 0777 with the folder at 0755.
        chmod(bin, 0755);
        chmod(installed, 0755);
        chmod(path, mode);
        why.clear();
        EXPECT_EQ(InstalledWorkstationProgram(exe_, &why), QString());
        EXPECT_TRUE(why.startsWith(installed + QStringLiteral(" is refused"))) << why.toStdString();
    }
    chmod(bin, 0755);

    // Started, it is given the program folder as its argument.
    const QString said = dir_.path() + QStringLiteral("/arguments");
    WriteBytes(installed, "#!/bin/sh\nprintf '%s' \"$*\" > '" + QFile::encodeName(said) + "'\n");
    chmod(installed, 0755);
    // The real StartupView is used here, as FakeView would only note the name and start no
    // process.
    StartupView view;
    ASSERT_TRUE(view.StartProgram(InstalledWorkstationProgram(exe_)));
    // StartProgram does not wait for the program to end, so the file is polled, 200 times 50 ms or
    // about ten seconds at most. The size is asked rather than the presence, because the shell
    // creates the file before printf fills it; a file not yet there also has size 0.
    for (int waited = 0; waited < 200 && QFileInfo(said).size() == 0; ++waited) {
        QThread::msleep(50);
    }
    EXPECT_EQ(ReadBytes(said), QFile::encodeName(DataPath));
}

TEST_F(StartupTest, LoadConfigReadsThenRunsTheStretchThenReadsAgainAndLaysOut) {
    // The first record forbids management functions and the later one allows them, so the -1 shown
    // in the view at the end can only come from the second reading.
    ConfigRecord host = HostRecord();
    host.MgmtAllowed = 0;
    WriteBytes(Data("BFS.DAT"), EncodeRecord(host));
    ConfigRecord later = host;
    later.MgmtAllowed = -1;
    later.ServerName = QStringLiteral("LATER");

    // The stretch sees the first reading; what the record holds after it is what counts.
    FakeView view;
    std::optional<ConfigStart> seen;
    StartupResult result = LoadConfig(view, false, [&](ConfigStart config) {
        seen = config;
        EXPECT_EQ(Config.ServerName.Trimmed(), QLatin1String("HOST"));
        EXPECT_EQ(view.mgr, -100);  // not laid out yet
        // The record changes on disk between the two readings. The empty optional returned next
        // tells LoadConfig to go on.
        WriteBytes(Data("BFS.DAT"), EncodeRecord(later));
        return std::optional<StartupResult>();
    });
    EXPECT_TRUE(result.run);
    EXPECT_EQ(seen, ConfigStart::Host);
    EXPECT_EQ(Config.ServerName.Trimmed(), QLatin1String("LATER"));
    EXPECT_EQ(view.mgr, -1);

    // A stretch that ends the start-up ends it there: no second reading, no layout.
    WriteBytes(Data("BFS.DAT"), EncodeRecord(host));
    FakeView ended;
    result = LoadConfig(ended, false, [&](ConfigStart) {
        // The later record is written here too: had LoadConfig read again after the stretch ended
        // the start, Config would hold LATER instead of HOST.
        WriteBytes(Data("BFS.DAT"), EncodeRecord(later));
        return std::optional<StartupResult>(StartupResult{false, QStringLiteral("stop")});
    });
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.reason, QStringLiteral("stop"));
    EXPECT_EQ(Config.ServerName.Trimmed(), QLatin1String("HOST"));
    EXPECT_EQ(ended.mgr, -100);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(StartupTest, FreshHostFolderAsksForSettingsAndEndsWithoutThem) {
    bool asked = false;
    Hooks.FirstRunSettings = [&] {
        asked = true;
        EXPECT_EQ(Config.MgmtAllowed, -1);  // the window offers management functions here
        // The settings window was left without recording anything, which must end the start.
        return false;
    };
    // Set to something other than the reset values first, so that the "None" and 0 found
    // afterwards show that the start really reset the table.
    AlarmSound[4] = QStringLiteral("bell.wav");
    AlarmOn[4] = 1;
    FakeView view;
    const StartupResult result = Start(view);
    EXPECT_FALSE(result.run);
    EXPECT_TRUE(asked);
    // Without an alarm file the alarms are the editor's reset table.
    EXPECT_EQ(AlarmSound[4], QStringLiteral("None"));
    EXPECT_EQ(AlarmOn[4], 0);
    EXPECT_TRUE(messages_.contains(QStringLiteral("Required Information")));
    EXPECT_EQ(DialogCode, kSettingsNotRecorded);
    EXPECT_TRUE(view.heartbeat);  // the settings come after the first tick
}

TEST_F(StartupTest, FreshHostFolderWithoutTheSettingsWindowEndsUnrecorded) {
    // No FirstRunSettings hook is set, so there is no window to ask with. The start must end the
    // same way as when the user leaves the window.
    FakeView view;
    const StartupResult result = Start(view);
    EXPECT_FALSE(result.run);
    EXPECT_FALSE(LookUpHostConfig().there);  // nothing recorded: the next start asks again
    EXPECT_EQ(DialogCode, kSettingsNotRecorded);
}

TEST_F(StartupTest, PreparedHostFolderReachesTheDocumentedState) {
    ASSERT_TRUE(SaveHostConfig(HostRecord()));
    ASSERT_TRUE(WriteEmployeeSlot(1, test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build()));
    ASSERT_TRUE(WriteEmployeeSlot(2, test::EmployeeBuilder().Name("Alan", "", "Turing").Build()));
    // The remaining slots get blank records, so that each slot up to kMaxEmployees can be read and
    // the start has no reason for a message.
    for (int n = 3; n <= kMaxEmployees; ++n) {
        ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
    }
    // Settings of this user that the start reads: "False" must turn SoundOn to 0, and the print
    // code arrives unchanged as 0005, although the same code from a station's file is not taken
    // over.
    SaveSetting(QStringLiteral("Setup"), QStringLiteral("Sound"), QStringLiteral("False"));
    SaveSetting(QStringLiteral("Setup"), QStringLiteral("NEPA"), QStringLiteral("0005"));
    int ticks = 0;
    Hooks.HeartbeatTick = [&] { ++ticks; };

    FakeView view;
    const StartupResult result = Start(view);
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    EXPECT_EQ(view.caption, QStringLiteral("Punchwell"));
    EXPECT_EQ(view.version, ProgramVersion());
    EXPECT_EQ(MgrStartDate, QStringLiteral("December 14, 2026"));
    EXPECT_EQ(SheetThruDate, QStringLiteral("December 14, 2026"));
    EXPECT_EQ(SoundOn, 0);
    EXPECT_EQ(CardPrintCode.Raw(), QStringLiteral("0005"));
    EXPECT_EQ(TimeSyncCode.Raw(), QStringLiteral("0000"));
    EXPECT_EQ(DeptFilter, QStringLiteral("***none***"));
    EXPECT_EQ(view.level, kSecurityNone);
    EXPECT_EQ(view.mgr, -1);
    EXPECT_TRUE(view.heartbeat);
    EXPECT_TRUE(view.mailCheck);
    // The start runs one tick itself before it returns; no timer could have fired, since the fake
    // view only notes that the heartbeat was started.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(HeartbeatCount, 0);
    EXPECT_EQ(FirstTickMark, 5);
    EXPECT_EQ(DialogCode, kAskStartup);
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Lovelace"));
    EXPECT_EQ(Emp[2].LastName.Trimmed(), QStringLiteral("Turing"));
    // The record holds \\HOST\pw without a closing backslash; the start adds it, so that file
    // names can be appended directly.
    EXPECT_EQ(HostFolder, QStringLiteral("\\\\HOST\\pw\\"));
    EXPECT_EQ(WinDir, QDir::rootPath());
    EXPECT_FALSE(SysDir.isEmpty());
    EXPECT_EQ(view.beeps, 0);
    EXPECT_EQ(WinDir, QDir::rootPath());
    EXPECT_FALSE(SysDir.isEmpty());
    EXPECT_EQ(view.beeps, 0);
    ExpectNoProgramInTheShare();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(", ").toStdString();
    // The master password stays in its stored form.
    EXPECT_EQ(Config.MasterPassword, HostRecord().MasterPassword);

    // A second start on the same folder is refused while this one runs.
    std::unique_ptr<SingleInstance> second;
    // The second start has its own holder for the lock, so that instance_ keeps the first one
    // held. The refusal must come before the heartbeat starts.
    FakeView view2;
    const StartupResult again = RunStartup(view2, QStringLiteral("Punchwell"), exe_, second);
    EXPECT_FALSE(again.run);
    EXPECT_TRUE(view2.hidden);
    EXPECT_TRUE(messages_.contains(QStringLiteral("Program Already Running")));
    EXPECT_FALSE(view2.heartbeat);
}

TEST_F(StartupTest, StationWithoutHostConfigurationIsRefused) {
    FakeView view;
    const StartupResult result = Start(view, QStringLiteral("PwlPWS"));
    EXPECT_FALSE(result.run);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Cannot Start on a Workstation")});
    EXPECT_FALSE(view.heartbeat);
    ExpectNoProgramInTheShare();
}

TEST_F(StartupTest, RefusedStationLeavesTheLockFree) {
    FakeView view;
    ASSERT_FALSE(Start(view, QStringLiteral("PwlPWS")).run);
    // The lock is taken beside the start-up: a refusal lets it go again.
    EXPECT_TRUE(SingleInstance(DataPath, QStringLiteral("PwlPWS")).Held());
}

// The start-up holds the lock of one running copy for its own name only: another copy under
// that name is refused the lock, one under another name is not.
TEST_F(StartupTest, StartHoldsTheLockOfItsOwnNameOnly) {
    ASSERT_TRUE(SaveHostConfig(HostRecord()));
    for (int n = 1; n <= kMaxEmployees; ++n) {
        ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
    }
    const QString own = QStringLiteral("Punchwell");
    FakeView view;
    const StartupResult result = Start(view, own);
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    ASSERT_NE(instance_, nullptr);
    EXPECT_TRUE(instance_->Held());
    // The temporary tries for the lock while instance_ holds it, and is gone at the end of the
    // statement, so it does not disturb the check that follows.
    EXPECT_FALSE(SingleInstance(DataPath, own).Held());
    EXPECT_TRUE(SingleInstance(DataPath, QStringLiteral("PunchwellOther")).Held());
}

TEST_F(StartupTest, StationStartShowsSplashAndNeverTouchesProgramFiles) {
    ASSERT_TRUE(SaveHostConfig(HostRecord()));
    FakeView view;
    const StartupResult result = Start(view, QStringLiteral("PwlPWS"));
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    EXPECT_TRUE(view.splash);
    // The host's record allows management functions, yet a workstation's window must not offer
    // them.
    EXPECT_EQ(view.mgr, 0);
    EXPECT_EQ(Config.WorkstationFlag, -1);
    ExpectNoProgramInTheShare();
}

// A workstation program and modules that an earlier version (or a share user) left in the
// shared folder are no copy of the host's: the host neither compares them with itself nor
// replaces them, but removes them and says so once; a workstation leaves them alone.
TEST_F(StartupTest, OldProgramCopiesInTheSharedFolderAreRemovedByTheHostAndToldOnce) {
    ASSERT_TRUE(SaveHostConfig(HostRecord()));
    const QByteArray planted = "#!/bin/sh\necho replaced\n";
    for (const char* name : {"PwlPWS", "libpunchwell_mail.so"}) {
        WriteBytes(Data(QString::fromLatin1(name)), planted);
        ASSERT_EQ(::chmod(QFile::encodeName(Data(QString::fromLatin1(name))).constData(), 0755), 0);
    }
    const QString told = QStringLiteral("Old Program Copies Removed");
    FakeView station;
    // The station starts first, while the planted files are still there; their bytes are compared
    // to show that it neither removed nor rewrote them.
    ASSERT_TRUE(Start(station, QStringLiteral("PwlPWS")).run);
    EXPECT_FALSE(messages_.contains(told)) << messages_.join(", ").toStdString();
    EXPECT_EQ(ReadBytes(Data("PwlPWS")), planted);
    EXPECT_EQ(ReadBytes(Data("libpunchwell_mail.so")), planted);

    instance_.reset();
    FakeView host;
    ASSERT_TRUE(Start(host).run);
    EXPECT_EQ(messages_.count(told), 1) << messages_.join(", ").toStdString();
    EXPECT_FALSE(messages_.contains(QStringLiteral("Update Program")));
    EXPECT_FALSE(QFileInfo::exists(Data("PwlPWS")));
    // The planted module was made runnable, so this search would also find it if the host had
    // removed only the workstation program.
    ExpectNoProgramInTheShare();

    // The earlier message is cleared so that only the third start counts. It finds nothing left to
    // remove and must therefore say nothing.
    messages_.clear();
    instance_.reset();
    ASSERT_TRUE(Start(host).run);
    EXPECT_FALSE(messages_.contains(told)) << messages_.join(", ").toStdString();
}

TEST_F(StartupTest, CancelledStartPasswordEndsTheProgram) {
    ConfigRecord rec = HostRecord();
    rec.StartPasswordRequired = -1;
    ASSERT_TRUE(SaveHostConfig(rec));
    std::vector<int16_t> requests;
    Hooks.PasswordPrompt = [&](int16_t request) {
        requests.push_back(request);
        return kPromptCancelled;
    };
    FakeView view;
    EXPECT_FALSE(Start(view).run);
    // Exactly one request is expected: a cancelled prompt ends the start and is not shown again.
    EXPECT_EQ(requests, std::vector<int16_t>{kAskStartup});

    Hooks.PasswordPrompt = [](int16_t request) { return request; };  // granted
    // The lock of the start before is let go, so that this one is not refused as a second running
    // copy.
    instance_.reset();
    EXPECT_TRUE(Start(view).run);
}

// The level is this user's own setting alone: a level planted in the shared configuration
// record, which every workstation's user may write, neither raises nor lowers it.
TEST_F(StartupTest, ALevelPlantedInTheSharedRecordIsIgnored) {
    struct Case {
        const char* name;
        int16_t planted;   // in the record's first reserved integer
        const char* user;  // plain text of this user's value; empty: none
        int16_t level;
    };
    const Case cases[] = {
        {"planted high, no user value", kSecurityHigh, "", kSecurityNone},
        {"planted low, no user value", kSecurityLow, "", kSecurityNone},
        {"planted high, user low", kSecurityHigh, "abclowsecurity", kSecurityLow},
        {"planted none, user high", kSecurityNone, "abchighsecurity", kSecurityHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigRecord rec = HostRecord();
        rec.Reserved3[0] = c.planted;
        ASSERT_TRUE(SaveHostConfig(rec));
        const QString user = QString::fromLatin1(c.user);
        // Saved even when the user has no value, because the cases share one settings store and a
        // level from an earlier case would otherwise still apply.
        ASSERT_TRUE(SaveSetting(QStringLiteral("Setup"), QStringLiteral("Start"),
                                user.isEmpty() ? QString() : ScrambleSecurityText(user)));
        FakeView view;
        instance_.reset();
        ASSERT_TRUE(Start(view).run);
        EXPECT_EQ(view.level, c.level);
        EXPECT_EQ(SecurityMode, c.level);
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

TEST_F(StartupTest, WindowsLocationRecordsWhatTheSystemSaysAndBeepsWhenItCannot) {
    struct Case {
        const char* name;
        std::optional<SystemFolders> answer;
        QString winDir, sysDir;
        int beeps;
    };
    // The path is 301 characters long, a slash and 300 letters. The expected 256 are the slash and
    // the first 255 letters.
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('w'));
    const Case cases[] = {
        {"answered", SystemFolders{QStringLiteral("/"), QStringLiteral("/usr/lib")},
         QStringLiteral("/"), QStringLiteral("/usr/lib"), 0},
        {"cut to the buffer", SystemFolders{longPath, longPath}, longPath.left(256),
         longPath.left(256), 0},
        {"no answer", std::nullopt, QString(), QString(), 1},
        {"half an answer", SystemFolders{QStringLiteral("/"), QString()}, QString(), QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old values are put in first to show that a failed look-up clears them. Half an answer
        // counts as none: with only one folder given, both end up empty and there is one beep.
        WinDir = QStringLiteral("earlier");
        SysDir = QStringLiteral("earlier");
        SetSystemFoldersForTest(c.answer);
        FakeView view;
        GetWindowsLocation(view);
        EXPECT_EQ(WinDir, c.winDir);
        EXPECT_EQ(SysDir, c.sysDir);
        EXPECT_EQ(view.beeps, c.beeps);
    }
}

}  // namespace
}  // namespace pw

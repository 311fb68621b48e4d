/*
 * Checks the security settings from single rules up to whole window commands. The first tests
 * cover plain functions: answer labels, key filters, mask sizes, name and password checks, and the
 * texts and records built from a screen. The fixture tests then drive SecuritySettings over a
 * program folder, where Load fills the screen from a record, edits and clicks change it, and
 * Command verifies, records or closes. They share globals such as Config, ComputerName, HostFolder
 * and NL2, which must be set before the window or text that depends on them is made.
 */
#include "security/security_settings.h"

#include "core/codes.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/time_service.h"
#include "security/config_files.h"
#include "security/master_password.h"
#include "store/store_messages.h"
#include "support/computer_name_env.h"
#include "support/fixture.h"

#include <QFileInfo>
#include <QSysInfo>

#include <vector>

namespace pw {
namespace {

using test::MessageRecorder;

constexpr auto kYes = RowMark::Yes;
constexpr auto kNo = RowMark::No;
constexpr auto kNone = RowMark::None;

// Label3 indexes of the answers.
constexpr int kMgmtYes = 1, kMgmtNo = 0, kMgmtPwYes = 2, kMgmtPwNo = 3, kSyncYes = 5, kSyncNo = 4,
              kStartYes = 7;

TEST(SettingsRows, EveryAnswerLabelNamesOneRowAndSide) {
    // Label3 0 to 11: each answers exactly one row; the marks PBox 0 to 13 lie on one side each.
    std::vector<int> marks;
    for (int label = 0; label <= 11; ++label) {
        const auto answer = AnswerOfLabel(label);
        ASSERT_TRUE(answer) << label;
        const auto& row = kSettingsRowControls[static_cast<std::size_t>(answer->row)];
        // A round trip: the label gives a row and side, and the control table must give the same
        // label back for them. A table entry changed on one side alone fails here.
        EXPECT_EQ(answer->yes ? row.yesAnswer : row.noAnswer, label);
        marks.push_back(answer->yes ? row.yesMark : row.noMark);
    }
    std::sort(marks.begin(), marks.end());
    // Marks 2 and 3 belong to no answer. Because the list is sorted and compared whole, a mark
    // used by two answers would show up as a repeated number.
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_FALSE(AnswerOfLabel(12));
    EXPECT_FALSE(AnswerOfLabel(-1));
}

// One line of the rules table: the clicks to make and the marks expected afterwards. None differs
// from No: it is the state of the management password row while that row is unavailable, with
// neither side marked.
struct ClickCase {
    const char* name;
    std::vector<int> clicks;  // Label3 indexes, in order
    RowMark mgmt, mgmtPassword, sync;
    bool mgmtPasswordAvailable, serverEnabled;
};

class OptionRules : public ::testing::TestWithParam<ClickCase> {};

TEST_P(OptionRules, ClicksFollowTheRulesBetweenRows) {
    const ClickCase& c = GetParam();
    // Start: management on with its password required, synchronisation off.
    ConfigRecord rec;
    // Flags in the record are -1 for yes and 0 for no, so tests on them compare with -1, not 1.
    rec.MgmtAllowed = -1;
    rec.MgmtPasswordRequired = -1;
    SettingsScreen s = ScreenFromRecord(rec, QStringLiteral("HOST"));
    for (int label : c.clicks) {
        // AnswerOfLabel gives an empty result outside 0 to 11 and is dereferenced here unchecked,
        // so a new case may use labels in that range alone.
        ClickAnswer(s, *AnswerOfLabel(label));
    }
    EXPECT_EQ(s.Mark(SettingsRow::MgmtAllowed), c.mgmt);
    EXPECT_EQ(s.Mark(SettingsRow::MgmtPassword), c.mgmtPassword);
    EXPECT_EQ(s.Mark(SettingsRow::TimeSync), c.sync);
    EXPECT_EQ(s.mgmtPasswordAvailable, c.mgmtPasswordAvailable);
    EXPECT_EQ(s.serverEnabled, c.serverEnabled);
}

// The order of clicks matters. In the repeated Yes case the password row starts at Yes and its own
// click leaves it there, but the following management Yes sets it to No although management was
// already on. Clicking the password row last, as in the case after it, keeps Yes.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionRules,
    ::testing::Values(
        ClickCase{"nothing", {}, kYes, kYes, kNo, true, false},
        ClickCase{
            "management off clears its password row", {kMgmtNo}, kNo, kNone, kNo, false, false},
        ClickCase{"password row unavailable while off",
                  {kMgmtNo, kMgmtPwYes},
                  kNo,
                  kNone,
                  kNo,
                  false,
                  false},
        ClickCase{"management yes again sets the password row to No",
                  {kMgmtNo, kMgmtYes},
                  kYes,
                  kNo,
                  kNo,
                  true,
                  false},
        ClickCase{"a repeated Yes resets the password row",
                  {kMgmtPwYes, kMgmtYes},
                  kYes,
                  kNo,
                  kNo,
                  true,
                  false},
        ClickCase{"password row takes Yes when available",
                  {kMgmtYes, kMgmtPwYes},
                  kYes,
                  kYes,
                  kNo,
                  true,
                  false},
        ClickCase{
            "synchronisation enables the server box", {kSyncYes}, kYes, kYes, kYes, true, true},
        ClickCase{"and off disables it", {kSyncYes, kSyncNo}, kYes, kYes, kNo, true, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts letters, digits and underscores in parameter names, so blanks become
        // underscores. Case names must still differ after that replacement.
        std::replace_if(
            n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return n;
    });

TEST(SettingsKeys, PasswordAndServerFilters) {
    struct Key {
        QChar c;
        bool password, passwordChanges, server;
    };
    // A key may be let through while the finished value is still refused. Backspace is taken by
    // the password box but is no password character, and the underscore is taken by the server box
    // although ServerNameValid refuses h_st.
    const Key keys[] = {
        {QLatin1Char('a'), true, true, true},    {QLatin1Char('Z'), true, true, true},
        {QLatin1Char('7'), true, true, true},    {QChar(8), true, false, true},
        {QLatin1Char(' '), false, false, false}, {QLatin1Char('-'), false, false, true},
        {QLatin1Char('.'), false, false, true},  {QLatin1Char('_'), false, false, true},
        {QLatin1Char('?'), false, false, false}, {QLatin1Char('\\'), false, false, false},
        {QLatin1Char(';'), false, false, false}, {QLatin1Char('\''), false, false, false},
        {QLatin1Char('['), false, false, false}, {QLatin1Char('|'), false, false, false},
        {QChar(0xE9), false, false, false},      {QChar(13), false, false, false},
    };
    // For the blank, the run of equal characters trims to nothing. With no password stored that is
    // Invalid, so it does not count as New either.
    for (const Key& k : keys) {
        SCOPED_TRACE(static_cast<int>(k.c.unicode()));
        EXPECT_EQ(PasswordKeyTaken(k.c), k.password);
        // A master password of that key alone is taken as a new password.
        EXPECT_EQ(
            ClassifyPassword(QString(kMasterPasswordMinLength, k.c), false) == PasswordEntry::New,
            k.passwordChanges);
        EXPECT_EQ(ServerKeyTaken(k.c), k.server);
    }
}

TEST(SettingsMask, StripWidthAndBoxEdgeByLength) {
    // An empty left means the length gives no position of its own. Widths for 0 to 12 are those of
    // the prompt's dot strip, growing by 150 or 165 a character: 15, 165, 315, 480. The left edges
    // are not the same table: at 10 and 11 the prompt has -75 and this box has none.
    const struct {
        int length, width;
        std::optional<int> left;
    } cases[] = {
        {0, 15, 15},    {1, 165, {}},     {2, 315, 0},      {3, 480, 0},      {4, 630, -30},
        {5, 795, -30},  {6, 945, -45},    {7, 1110, -45},   {8, 1260, -60},   {9, 1410, {}},
        {10, 1575, {}}, {11, 1740, {}},   {12, 1890, -90},  {13, 2040, {}},   {14, 2205, {}},
        {16, 2520, {}}, {17, 2685, -105}, {19, 3000, -120}, {21, 3315, -135}, {24, 3780, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(MaskWidth(c.length), c.width);
        EXPECT_EQ(MaskBoxLeft(c.length), c.left);
    }
}

TEST(SettingsServer, WholeValueMustBeAHostName) {
    // Outer blanks and two leading backslashes are tolerated, so a name written as a network path
    // passes. Inside the name, blanks, shell characters, underscores and empty parts between dots
    // are refused, and so is a hyphen at the start.
    const struct {
        const char* server;
        bool valid;
    } cases[] = {
        {"timehost", true},     {"time-host.example.org", true},
        {"\\\\TIMEHOST", true}, {"  timehost  ", true},
        {"192.168.1.10", true}, {"", false},
        {"   ", false},         {"time host", false},
        {"host;reboot", false}, {"host$(id)", false},
        {"-host", false},       {"host..org", false},
        {"h_st", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerNameValid(QString::fromLatin1(c.server)), c.valid) << c.server;
    }
}

TEST(SettingsPassword, EntryIsKeptNewOrRefused) {
    // The stored column decides what a blank entry means: Keep when there is a password to keep,
    // Invalid when there is none. Length is judged after trimming, from 4 to 12 characters, so \"
    // abcd \" is New with 4, while \"ab cd\" has enough characters but fails on its inner blank.
    const struct {
        const char* typed;
        bool stored;
        PasswordEntry entry;
    } cases[] = {
        {"", true, PasswordEntry::Keep},
        {"   ", true, PasswordEntry::Keep},
        {"", false, PasswordEntry::Invalid},
        {"abc", true, PasswordEntry::Invalid},
        {"abcd", false, PasswordEntry::New},
        {" abcd ", false, PasswordEntry::New},
        {"abcdefghijkl", true, PasswordEntry::New},
        {"abcdefghijklm", true, PasswordEntry::Invalid},
        {"ab cd", true, PasswordEntry::Invalid},
        {"abc!", true, PasswordEntry::Invalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyPassword(QString::fromLatin1(c.typed), c.stored), c.entry)
            << c.typed << c.stored;
    }
}

TEST(SettingsInstructions, ShareNameOrNotShared) {
    // The line ends in the expected texts are those given by NL2, so it is set before any text is
    // built.
    NL2 = QStringLiteral("\r\n");
    // \"Not Set\" is what the window shows as folder caption while nothing is shared; here it
    // selects the text for an unshared folder.
    const QString notShared = StationInstructions(QStringLiteral("Not Set"), false);
    EXPECT_TRUE(notShared.startsWith(QStringLiteral(
        "The program folder has NOT been shared. Share the program folder and then follow the "
        "instructions below.      \r\n")));
    EXPECT_TRUE(notShared.contains(
        QStringLiteral("mount the shared folder :  FOLDER IS NOT SHARED    \r\n")));
    const QString shared = StationInstructions(QStringLiteral("\\\\HOST\\Pwl Folder\\"), false);
    EXPECT_TRUE(shared.startsWith(QStringLiteral("You need to record")));
    EXPECT_TRUE(shared.contains(QStringLiteral("mount the shared folder :  PWL FOLDER    \r\n")));
    // A workstation runs its own installed program; nothing tells it to start one from the share.
    EXPECT_TRUE(shared.contains(QStringLiteral("PwlPWS <mounted folder>")));
    EXPECT_FALSE(shared.contains(QStringLiteral("PwlPWS.exe")));
    EXPECT_FALSE(shared.contains(QStringLiteral("In the shared folder double click")));
    EXPECT_FALSE(shared.contains(QStringLiteral("1.  Go to the host/server")));
    EXPECT_TRUE(StationInstructions(QStringLiteral("\\\\HOST\\Pwl Folder\\"), true)
                    .contains(QStringLiteral("3.  Click on the Workstation Access button")));
}

// A record with management on and a known password, the starting point for many tests below.
// Synchronisation is off, so recording it asks no time server. The two reserved fields hold values
// of their own so that a record rebuilt without them is noticed.
ConfigRecord StoredRecord() {
    ConfigRecord rec;
    rec.HostPath = QStringLiteral("\\\\HOST\\Pwl Folder\\");
    rec.MasterPassword = MakeMasterPasswordField(QStringLiteral("Owner123"));
    rec.MgmtAllowed = -1;
    rec.MgmtPasswordRequired = -1;
    rec.TimeSyncOn = 0;
    rec.OtherProgramsBlocked = 0;
    rec.WorkstationFlag = 0;
    rec.Reserved2 = QStringLiteral("kept");
    rec.Reserved4[3] = 99;
    return rec;
}

// The records built from the screen, for this computer and for a workstation.
TEST(SettingsRecords, BuiltFromTheScreen) {
    // The stored record is the base and the screen is laid over it, so whatever the screen does
    // not show must come from the stored one. WorkstationFlag separates the two builders: with
    // management off a station gets -1 and the host 0. In that station case the password row is
    // None after the click, and None is recorded as 0, not as the stored -1.
    const ConfigRecord stored = StoredRecord();
    const struct {
        const char* name;
        std::vector<int> clicks;
        const char* password;
        bool station;
        int16_t mgmt, mgmtPw, start, sync, other, flag;
        bool newPassword;
    } cases[] = {
        {"unchanged host", {}, "", false, -1, -1, 0, 0, 0, 0, false},
        {"host management off", {kMgmtNo}, "", false, 0, 0, 0, 0, 0, 0, false},
        {"host new password", {kStartYes}, "Fresh99", false, -1, -1, -1, 0, 0, 0, true},
        {"host blocks other programs", {11}, "", false, -1, -1, 0, 0, -1, 0, false},
        {"station management on", {}, "", true, -1, -1, 0, 0, 0, 0, false},
        {"station management off", {kMgmtNo, kSyncYes}, "Desk1234", true, 0, 0, 0, -1, 0, -1, true},
        {"station blocks other programs", {11}, "", true, -1, -1, 0, 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsScreen s = ScreenFromRecord(stored, QStringLiteral("HOST"));
        // The stored password never appears on the screen. An empty box can therefore mean that it
        // stays as it is.
        EXPECT_TRUE(s.password.isEmpty());
        for (int label : c.clicks) {
            ClickAnswer(s, *AnswerOfLabel(label));
        }
        s.password = QString::fromLatin1(c.password);
        s.server = QStringLiteral(" timehost ");
        const QString folder = QStringLiteral("\\\\HOST\\Pwl Folder\\");
        const ConfigRecord rec =
            c.station ? StationRecordFrom(stored, s, folder) : HostRecordFrom(stored, s, folder);
        EXPECT_EQ(rec.MgmtAllowed, c.mgmt);
        EXPECT_EQ(rec.MgmtPasswordRequired, c.mgmtPw);
        EXPECT_EQ(rec.StartPasswordRequired, c.start);
        EXPECT_EQ(rec.TimeSyncOn, c.sync);
        EXPECT_EQ(rec.OtherProgramsBlocked, c.other);
        EXPECT_EQ(rec.WorkstationFlag, c.flag);
        // Trimmed before comparing, so neither the blanks typed around the name nor padding in the
        // field affects the result.
        EXPECT_EQ(rec.ServerName.Trimmed(), QStringLiteral("timehost"));
        EXPECT_EQ(rec.HostPath.Trimmed(), folder);
        EXPECT_EQ(rec.Reserved2, stored.Reserved2);
        EXPECT_EQ(rec.Reserved4, stored.Reserved4);
        if (c.newPassword) {
            EXPECT_TRUE(MasterPasswordMatches(rec.MasterPassword, QString::fromLatin1(c.password)));
            // The typed text must not be readable anywhere in the stored field, blanks and padding
            // included.
            EXPECT_FALSE(rec.MasterPassword.Raw().contains(QString::fromLatin1(c.password)));
        } else {
            // Kept means the same field contents, not just a field that still matches the same
            // password.
            EXPECT_EQ(rec.MasterPassword, stored.MasterPassword);
        }
    }
}

TEST(SettingsRecords, LegacyPasswordKeptAsItsHash) {
    ConfigRecord stored = StoredRecord();
    // The older stored form. Nobody types a password in this test, so the change to the hashed
    // form has to happen on the path that keeps the stored one, and the old password must go on
    // matching.
    stored.MasterPassword = ShiftPassword(QStringLiteral("Old1"), 0);
    const SettingsScreen s = ScreenFromRecord(stored, QStringLiteral("HOST"));
    const ConfigRecord rec = HostRecordFrom(stored, s, QString());
    EXPECT_EQ(StoredMasterPasswordForm(rec.MasterPassword), MasterPasswordForm::Hashed);
    EXPECT_TRUE(MasterPasswordMatches(rec.MasterPassword, QStringLiteral("Old1")));
}

TEST(SettingsRecords, ShowSaysWhetherAPasswordIsSetNeverWhichOne) {
    NL2 = QStringLiteral("\r\n");
    ConfigRecord rec = StoredRecord();
    rec.ServerName = QStringLiteral("timehost");
    const QString text = StationSummary(QStringLiteral("frontdesk"), rec);
    // Counts the lines by the blanks and line end that close them. A setting added to or dropped
    // from the summary changes the nine.
    EXPECT_EQ(text.count(QStringLiteral("           \r\n")), 9);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Workstation Name : FRONTDESK           \r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Program Data Folder : \\\\HOST\\PWL FOLDER\\ ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Access to Manager Functions : TRUE ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Server Name : TIMEHOST ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Workstation Time with Server Time : FALSE ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Password for this Workstation : (set) ")));
    // The summary puts values in capitals, frontdesk becoming FRONTDESK, so a search that
    // respected case would miss a password shown as OWNER123.
    EXPECT_FALSE(text.contains(QStringLiteral("Owner123"), Qt::CaseInsensitive));
    rec.MasterPassword = QString();
    EXPECT_TRUE(StationSummary(QStringLiteral("x"), rec)
                    .contains(QStringLiteral("Password for this Workstation : (not set) ")));
}

// The window's commands over a program folder.
class SecuritySettingsTest : public test::PunchwellTest {
protected:
    // The base set-up goes first, so that the values given here are the ones in force when a test
    // starts.
    void SetUp() override {
        PunchwellTest::SetUp();
        NL2 = QStringLiteral("\r\n");
        ComputerName = QStringLiteral("HOST");
        // A host's first start: management on, synchronisation on, nothing recorded.
        Config = ConfigRecord{};
        Config.MgmtAllowed = -1;
        Config.TimeSyncOn = -1;
    }

    SecuritySettings Opened(bool workstation = false) {
        SecuritySettings w(workstation, 0);
        w.ClockFromServer = [this](const QString& server) {
            asked << server;
            return serverAnswers;
        };
        w.Load();
        return w;
    }

    // True when even one of the host's configuration files exists, so a false result shows that
    // none was written.
    bool HostCopiesExist() const {
        return std::any_of(std::begin(kHostConfigFiles), std::end(kHostConfigFiles),
                           [this](const char* f) { return QFileInfo::exists(Data(f)); });
    }

    QStringList asked;
    bool serverAnswers = true;
};

TEST_F(SecuritySettingsTest, FirstStartShowsDefaultsAndCloseReturnsMinusOne) {
    SecuritySettings w = Opened();
    EXPECT_EQ(w.screen.Mark(SettingsRow::MgmtAllowed), kYes);
    EXPECT_EQ(w.screen.Mark(SettingsRow::TimeSync), kYes);
    EXPECT_EQ(w.screen.Mark(SettingsRow::StartPassword), kNo);
    EXPECT_EQ(w.screen.server, QStringLiteral("HOST"));
    EXPECT_TRUE(w.screen.password.isEmpty());
    EXPECT_EQ(w.folderCaption, QStringLiteral("Not Set"));
    EXPECT_TRUE(w.VerifyEnabled());
    MessageRecorder shown;
    // Command returns true when the window is to close. With nothing changed it does so without a
    // question, and result is -1 for leaving without recording.
    EXPECT_TRUE(w.Command(kSettingsClose));
    EXPECT_EQ(w.result, -1);
    EXPECT_TRUE(shown.titles.isEmpty());
}

TEST_F(SecuritySettingsTest, RecordChecksServerThenPasswordThenAsks) {
    SecuritySettings w = Opened();
    // Synchronisation on and the server silent: nothing recorded, focus on the server box.
    serverAnswers = false;
    w.ServerEdited(QStringLiteral("timehost"));
    {
        // The recorder collects messages while it is in scope and its argument is the answer given
        // to them. Answering Yes here shows that the refusal does not depend on the user's reply.
        MessageRecorder shown(kMsgYes);
        EXPECT_FALSE(w.Command(kSettingsRecord));
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" Server Name Not Verified")});
        EXPECT_EQ(w.focus, SettingsFocus::Server);
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("timehost")});
    // A name that is no host name never reaches the time client.
    w.ServerEdited(QStringLiteral("host; rm -rf"));
    {
        MessageRecorder shown(kMsgYes);
        EXPECT_FALSE(w.Command(kSettingsRecord));
    }
    EXPECT_EQ(asked.size(), 1);
    w.ServerEdited(QStringLiteral("HOST"));
    // Synchronisation off, three letters: refused.
    w.AnswerClicked(kSyncNo);
    w.PasswordEdited(QStringLiteral("abc"));
    {
        MessageRecorder shown(kMsgYes);
        EXPECT_FALSE(w.Command(kSettingsRecord));
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral("Master Password Not Valid")});
        EXPECT_EQ(w.focus, SettingsFocus::Password);
    }
    // The question answered No: nothing written.
    w.PasswordEdited(QStringLiteral("abcd"));
    {
        // An answer of 0 counts as No. Both checks have passed by now, so the question is the one
        // thing that holds the recording back.
        MessageRecorder shown(0);
        EXPECT_FALSE(w.Command(kSettingsRecord));
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral("Record Settings")});
    }
    EXPECT_FALSE(HostCopiesExist());

    int shownLayout = 0;
    // After recording, the main window is told whether to show the manager functions. Management
    // is on, so it receives -1; the 0 set before would remain if the call were left out.
    Hooks.ShowMgrFunctions = [&](int16_t show) { shownLayout = show; };
    MessageRecorder shown(kMsgYes);
    EXPECT_TRUE(w.Command(kSettingsRecord));
    EXPECT_EQ(shown.titles, (QStringList{QStringLiteral("Record Settings"),
                                         QStringLiteral("Changes Successfully Recorded")}));
    EXPECT_EQ(w.result, 0);
    EXPECT_EQ(shownLayout, -1);
    const auto host = ReadHostConfig();
    ASSERT_TRUE(host);
    // Recording must update the settings in memory together with the files; otherwise the running
    // program would go on with the old ones until its next start.
    EXPECT_EQ(*host, Config);
    EXPECT_TRUE(MasterPasswordMatches(host->MasterPassword, QStringLiteral("abcd")));
    EXPECT_EQ(host->TimeSyncOn, 0);
    // The host's record is kept in several files with the same bytes. Each is compared, since
    // reading back one good copy would not show that another was left behind.
    for (const char* f : kHostConfigFiles) {
        EXPECT_EQ(ReadBytes(Data(f)), EncodeRecord(Config)) << f;
        EXPECT_FALSE(ReadBytes(Data(f)).contains("abcd")) << f;
    }
}

TEST_F(SecuritySettingsTest, EmptyPasswordBoxKeepsTheStoredOne) {
    Config = StoredRecord();
    // Memory and files start out alike, so a difference found afterwards comes from this
    // recording.
    ASSERT_TRUE(SaveHostConfig(Config));
    SecuritySettings w = Opened();
    EXPECT_TRUE(w.screen.password.isEmpty());
    w.AnswerClicked(kStartYes);
    MessageRecorder shown(kMsgYes);
    ASSERT_TRUE(w.Command(kSettingsRecord));
    const auto host = ReadHostConfig();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->StartPasswordRequired, -1);
    EXPECT_TRUE(MasterPasswordMatches(host->MasterPassword, QStringLiteral("Owner123")));
}

TEST_F(SecuritySettingsTest, CloseAsksOnlyAfterAChange) {
    SecuritySettings w = Opened();
    w.PasswordEdited(QStringLiteral("x"));
    w.PasswordEdited(QString());  // typed and taken back: still a change
    EXPECT_TRUE(w.changed);
    {
        MessageRecorder shown(0);
        // Answering No keeps the window open and leaves result at 0; -1 is set when the close goes
        // through.
        EXPECT_FALSE(w.Command(kSettingsClose));
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral("Changes Have Been Made")});
        EXPECT_EQ(w.result, 0);
    }
    MessageRecorder shown(kMsgYes);
    EXPECT_TRUE(w.Command(kSettingsClose));
    EXPECT_EQ(w.result, -1);
}

TEST_F(SecuritySettingsTest, VerifyLeavesItsOutcome) {
    SecuritySettings w = Opened();
    w.ServerEdited(QStringLiteral("timehost"));
    MessageRecorder shown;
    // Verify reports through result as well, 1 for found and 0 for not found. The server must be a
    // name other than this computer's, or the time client would not be asked at all.
    w.Command(kSettingsVerify);
    EXPECT_EQ(w.result, 1);
    serverAnswers = false;
    w.Command(kSettingsVerify);
    EXPECT_EQ(w.result, 0);
    EXPECT_EQ(shown.presets, (QList<int16_t>{kMsgServerFound, kMsgServerNotFound}));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("timehost"), QStringLiteral("timehost")}));
}

// A server that is this computer gives it its own clock's time: verified, and recorded with
// synchronisation on, without asking a time service (a host names itself on its first start,
// and runs none). Any other server is asked.
TEST_F(SecuritySettingsTest, AServerThatIsThisComputerIsVerifiedWithoutAsking) {
    struct Case {
        const char* server;
        bool thisComputer;
    };
    const Case cases[] = {
        {"HOST", true},       {"host", true},      {"\\\\HOST", true},     {"localhost", true},
        {"127.0.0.1", true},  {"127.1.2.3", true}, {"timehost", false},    {"HOST.example", false},
        {"128.0.0.1", false}, {"127.0.0", false},  {"127.0.0.256", false},
    };
    // With the time client answering no, a server can be found here through the comparison with
    // this computer alone.
    serverAnswers = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(ServerIsThisComputer(ServerHostName(QString::fromLatin1(c.server)), "HOST"),
                  c.thisComputer);
        SecuritySettings w = Opened();
        w.ServerEdited(QString::fromLatin1(c.server));
        // The list of servers asked belongs to the fixture and would otherwise carry over from the
        // case before.
        asked.clear();
        MessageRecorder shown;
        w.Command(kSettingsVerify);
        EXPECT_EQ(shown.presets,
                  QList<int16_t>{c.thisComputer ? kMsgServerFound : kMsgServerNotFound});
        EXPECT_EQ(asked.isEmpty(), c.thisComputer);
    }
    // The name the system reports is accepted too, even where it differs from the name passed in.
    // Two empty names do not count as a match.
    EXPECT_TRUE(ServerIsThisComputer(QSysInfo::machineHostName(), "HOST"));
    EXPECT_FALSE(ServerIsThisComputer(QString(), QString()));

    // The first start's defaults recorded as they stand.
    SecuritySettings w = Opened();
    // Nothing is stored on a first start, so an empty box would be Invalid and stop the recording
    // before the server rule could be seen to work.
    w.PasswordEdited(QStringLiteral("Owner1"));
    MessageRecorder shown(kMsgYes);
    ASSERT_TRUE(w.Command(kSettingsRecord));
    const auto host = ReadHostConfig();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->TimeSyncOn, -1);
    EXPECT_EQ(host->ServerName.Trimmed(), QStringLiteral("HOST"));
}

TEST_F(SecuritySettingsTest, WorkstationAccessWithoutStationsShowsInstructions) {
    SecuritySettings w = Opened();
    MessageRecorder shown;
    // With no station recorded there is no list to show, so the view stays and the instructions
    // appear instead, worded for a folder that is not shared.
    w.Command(kSettingsStationAccess);
    EXPECT_EQ(w.view, SettingsView::ThisComputer);
    ASSERT_EQ(shown.presets, QList<int16_t>{kMsgWorkstationSetup});
    EXPECT_TRUE(shown.texts[0].contains(QStringLiteral("FOLDER IS NOT SHARED")));
}

// Show, Change and Delete of a workstation.
TEST_F(SecuritySettingsTest, StationShowChangeRecordDelete) {
    // The desk's record differs from this computer's in management, flag and server, so a window
    // that showed or saved the wrong one would be caught.
    ConfigRecord desk = StoredRecord();
    desk.MgmtAllowed = 0;
    desk.MgmtPasswordRequired = 0;
    desk.WorkstationFlag = -1;
    desk.ServerName = QStringLiteral("deskclock");
    desk.Reserved3[2] = 7;
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("FRONTDESK"), desk));
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("BACKROOM"), StoredRecord()));
    HostFolder = QStringLiteral("\\\\HOST\\Pwl Folder\\");
    SecuritySettings w = Opened();
    w.Command(kSettingsStationAccess);
    ASSERT_EQ(w.view, SettingsView::StationList);
    // The names are sorted, not in the order saved. Selection goes by position, so 0 is BACKROOM
    // and 1 is FRONTDESK for the steps below.
    EXPECT_EQ(w.stations, (QStringList{QStringLiteral("BACKROOM"), QStringLiteral("FRONTDESK")}));
    EXPECT_FALSE(w.StationCommandsEnabled());
    w.SelectStation(1);
    EXPECT_TRUE(w.StationCommandsEnabled());
    {
        MessageRecorder shown;
        w.Command(kSettingsShow);
        ASSERT_EQ(shown.titles, QStringList{QStringLiteral("Current Settings")});
        EXPECT_TRUE(shown.texts[0].contains(QStringLiteral("(set)")));
        EXPECT_TRUE(shown.texts[0].contains(QStringLiteral("SERVER NAME : DESKCLOCK"),
                                            Qt::CaseInsensitive));
    }
    // Change shows the workstation's own record.
    w.Command(kSettingsChange);
    EXPECT_EQ(w.view, SettingsView::ChangeStation);
    EXPECT_EQ(w.StationEditMode(), 5);
    EXPECT_EQ(w.screen.Mark(SettingsRow::MgmtAllowed), kNo);
    // The rule that closes the password row while management is off also holds for a record just
    // loaded, not just after a click.
    EXPECT_FALSE(w.screen.mgmtPasswordAvailable);
    EXPECT_EQ(w.screen.server, QStringLiteral("deskclock"));
    EXPECT_TRUE(w.screen.password.isEmpty());
    EXPECT_EQ(w.Banner(), QStringLiteral("Change Workstation Settings for :  FRONTDESK"));
    EXPECT_EQ(w.AccessCaption(), QStringLiteral("Current Settings"));
    EXPECT_EQ(w.PasswordCaption(), QStringLiteral("Password"));
    EXPECT_FALSE(w.ShareEnabled());
    // Recording it: management on, a short password refused first.
    w.AnswerClicked(kMgmtYes);
    w.PasswordEdited(QStringLiteral("abc"));
    {
        MessageRecorder shown(kMsgYes);
        w.Command(kSettingsRecord);
        EXPECT_EQ(shown.titles.last(), QStringLiteral("Master Password Not Valid"));
        EXPECT_EQ(w.view, SettingsView::ChangeStation);
    }
    w.PasswordEdited(QStringLiteral("Desk99"));
    {
        MessageRecorder shown(kMsgYes);
        w.Command(kSettingsRecord);
        EXPECT_EQ(shown.titles.last(), QStringLiteral(" Access Created"));
        EXPECT_EQ(w.view, SettingsView::StationList);
    }
    ConfigRecord saved;
    ASSERT_TRUE(LoadStationConfig(QStringLiteral("FRONTDESK"), saved));
    // Turning management on also takes the workstation flag from -1 back to 0, while the reserved
    // 7 from the old record survives the rebuild.
    EXPECT_EQ(saved.MgmtAllowed, -1);
    EXPECT_EQ(saved.WorkstationFlag, 0);
    EXPECT_EQ(saved.Reserved3[2], 7);
    EXPECT_TRUE(MasterPasswordMatches(saved.MasterPassword, QStringLiteral("Desk99")));
    // This computer's record is untouched, and closing the list shows it again.
    EXPECT_FALSE(HostCopiesExist());
    // Leaving the list reloads this computer's settings and clears the changed mark, so edits made
    // to a station do not cause a question when the window closes.
    w.Command(kSettingsCloseList);
    EXPECT_EQ(w.view, SettingsView::ThisComputer);
    EXPECT_EQ(w.screen.server, QStringLiteral("HOST"));
    EXPECT_FALSE(w.changed);

    // Delete answered No keeps it; Yes removes the file and the row.
    w.Command(kSettingsStationAccess);
    w.SelectStation(0);
    {
        MessageRecorder shown(0);
        w.Command(kSettingsDelete);
        EXPECT_EQ(w.stations.size(), 2);
    }
    MessageRecorder shown(kMsgYes);
    w.Command(kSettingsDelete);
    EXPECT_EQ(w.stations, QStringList{QStringLiteral("FRONTDESK")});
    // The selection goes with the deleted row. If it stayed at position 0, the next Delete would
    // hit FRONTDESK, which has moved up into that place.
    EXPECT_FALSE(w.StationCommandsEnabled());
    EXPECT_FALSE(QFileInfo::exists(StationConfigPath(QStringLiteral("BACKROOM"))));
    // Show of a row whose file went meanwhile.
    w.SelectStation(0);
    // Removed behind the window's back, so the row is still listed. Show has to read the file
    // again and report that it is gone.
    DeleteStationConfig(QStringLiteral("FRONTDESK"));
    w.Command(kSettingsShow);
    EXPECT_EQ(shown.titles.last(), QStringLiteral("No Setup Found"));
}

TEST_F(SecuritySettingsTest, CloseInChangeModeReturnsToTheList) {
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("FRONTDESK"), StoredRecord()));
    SecuritySettings w = Opened();
    w.Command(kSettingsStationAccess);
    w.SelectStation(0);
    w.Command(kSettingsChange);
    w.AnswerClicked(kStartYes);
    MessageRecorder shown;
    // The pending change is dropped without a question, unlike closing with changes to this
    // computer's settings. False is returned because Close ends the editing here, not the window.
    EXPECT_FALSE(w.Command(kSettingsClose));
    EXPECT_EQ(w.view, SettingsView::StationList);
    EXPECT_TRUE(shown.titles.isEmpty());
}

TEST_F(SecuritySettingsTest, WorkstationCopyOpensOnTheListAndRefusesSharing) {
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("FRONTDESK"), StoredRecord()));
    SecuritySettings w = Opened(true);
    EXPECT_EQ(w.view, SettingsView::StationList);
    EXPECT_EQ(w.PasswordCaption(), QStringLiteral("Password"));
    EXPECT_EQ(w.stations, QStringList{QStringLiteral("FRONTDESK")});
    bool shared = false;
    w.ShareDialog = [&] { shared = true; };
    MessageRecorder shown;
    // The refusal comes before the dialog is called, so sharing cannot begin from a workstation.
    w.Command(kSettingsShareIt);
    EXPECT_FALSE(shared);
    EXPECT_EQ(shown.presets, QList<int16_t>{kMsgHostOnly});
    // On a workstation the list is the first view, so closing it closes the window. On the host
    // the same command goes back to this computer's settings.
    EXPECT_TRUE(w.Command(kSettingsCloseList));
}

TEST_F(SecuritySettingsTest, ShareItShowsTheNewFolderAndCountsAsAChange) {
    SecuritySettings w = Opened();
    // The dialog hands its result over through HostFolder, which the window reads again once the
    // dialog returns. The new folder marks the settings as changed, so closing without recording
    // will ask first.
    w.ShareDialog = [] { HostFolder = QStringLiteral("\\\\HOST\\Pwl Folder\\"); };
    w.Command(kSettingsShareIt);
    EXPECT_EQ(w.folderCaption, QStringLiteral("\\\\HOST\\Pwl Folder\\"));
    EXPECT_TRUE(w.changed);
}

}  // namespace
}  // namespace pw

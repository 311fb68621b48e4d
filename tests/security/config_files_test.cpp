/*
 * Checks how configuration records are written to and read from disk, each test working on files
 * in the fixture's data folder. A host record is saved as several identical copies, and reading
 * takes the last copy of exactly the right length. A workstation's record is derived from the
 * host's and kept under 8LWP in a file named after the computer. The tests build records with
 * Record(), save them through the code under test or write damaged bytes directly, then compare
 * files, loaded records and the globals Config and HostFolder.
 */
#include "security/config_files.h"

#include "security/master_password.h"

#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/computer.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

namespace pw {
namespace {

class ConfigFilesTest : public test::PunchwellTest {
protected:
    // The values differ on purpose: flags are set opposite to what a new station record gets, and
    // the reserved fields hold data, so a field that is dropped, reset or copied by mistake shows
    // up in a comparison.
    static ConfigRecord Record(const QString& server) {
        ConfigRecord rec;
        rec.HostPath = QStringLiteral("\\\\HOST\\Punchwell\\");
        rec.MasterPassword = ShiftPassword(QStringLiteral("Secret42"), 0);
        rec.MgmtPasswordRequired = -1;
        rec.TimeSyncOn = 0;
        rec.MgmtAllowed = -1;
        rec.ServerName = server;
        rec.ClosePasswordRequired = -1;
        rec.StartPasswordRequired = -1;
        rec.OtherProgramsBlocked = -1;
        rec.Reserved2 = QStringLiteral("kept as read");
        rec.Reserved3[5] = 1234;
        rec.Reserved4[19] = -77;
        return rec;
    }
    void WriteCopy(const char* name, const QByteArray& bytes) { WriteBytes(Data(name), bytes); }
};

// Comparing the raw bytes of each copy with EncodeRecord proves that the copies are identical,
// while the decoded comparison covers the reserved fields too. With every copy whole, the read
// must come from SCREEN.BMP.
TEST_F(ConfigFilesTest, HostCopiesRoundTripWholeRecordWithReservedFields) {
    const ConfigRecord rec = Record(QStringLiteral("SERVER1"));
    ASSERT_TRUE(SaveHostConfig(rec));
    for (const char* name : kHostConfigFiles) {
        EXPECT_EQ(ReadBytes(Data(name)), EncodeRecord(rec)) << name;
    }
    QString from;
    const auto read = ReadHostConfig(&from);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, rec);
    EXPECT_TRUE(from.endsWith(QLatin1String("SCREEN.BMP")));
    EXPECT_EQ(ReadBytes(Data("BFS.DAT")).size(), ConfigRecord::kRecordSize);
}

struct CandidateCase {
    const char* name;
    int bfs, uihelp, screen;  // 0 missing, 1 whole record, 2 short copy, 3 one byte long
    const char* expected;     // server name read, "" for none
};

class ConfigCandidateTest : public ConfigFilesTest,
                            public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(ConfigCandidateTest, LastWholeCopyWins) {
    const CandidateCase& c = GetParam();
    // Listed from lowest to highest precedence. In ShortScreenSkipped (1, 1, 2) the screen copy is
    // cut short, so the read falls back to UIHELP.HLP although BFS.DAT is whole too.
    const std::pair<const char*, int> files[] = {
        {"BFS.DAT", c.bfs}, {"UIHELP.HLP", c.uihelp}, {"SCREEN.BMP", c.screen}};
    for (const auto& [name, kind] : files) {
        // Each copy carries its own file name as server name, so the name read back tells which
        // file won.
        const QByteArray whole = EncodeRecord(Record(QString::fromLatin1(name)));
        if (kind == 1) {
            WriteCopy(name, whole);
        } else if (kind == 2) {
            // A whole record is longer than 1000 bytes, as the station list test also relies on,
            // so this really cuts it.
            WriteCopy(name, whole.left(1000));
        } else if (kind == 3) {
            WriteCopy(name, whole + QByteArray(1, 'x'));
        }
    }
    const auto read = ReadHostConfig();
    if (QByteArray(c.expected).isEmpty()) {
        EXPECT_FALSE(read);
    } else {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ServerName.Trimmed(), QLatin1String(c.expected));
    }
    // Presence is judged apart from content: in AllShort no record can be read, yet the lookup
    // still reports that a configuration is there.
    EXPECT_EQ(LookUpHostConfig().there, c.bfs || c.uihelp || c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, ConfigCandidateTest,
    ::testing::Values(CandidateCase{"OnlyBfs", 1, 0, 0, "BFS.DAT"},
                      CandidateCase{"OnlyScreen", 0, 0, 1, "SCREEN.BMP"},
                      CandidateCase{"ScreenOverBfs", 1, 0, 1, "SCREEN.BMP"},
                      CandidateCase{"UihelpOverBfs", 1, 1, 0, "UIHELP.HLP"},
                      CandidateCase{"ShortScreenSkipped", 1, 1, 2, "UIHELP.HLP"},
                      CandidateCase{"LongScreenSkipped", 1, 0, 3, "BFS.DAT"},
                      CandidateCase{"AllShort", 2, 2, 2, ""}, CandidateCase{"None", 0, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving stops at the first copy that fails. SCREEN.BMP, which comes after the failed file, must
// therefore still hold the old record.
TEST_F(ConfigFilesTest, FailedCopyIsReportedAndLeavesItsOldFile) {
    const ConfigRecord old = Record(QStringLiteral("OLD"));
    ASSERT_TRUE(SaveHostConfig(old));
    // Armed only after the OLD save has succeeded, so that the failure falls in the NEW one.
    FailNthWriteForTest(2);  // UIHELP.HLP
    const IoStatus status = SaveHostConfig(Record(QStringLiteral("NEW")));
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.message.contains(QLatin1String("UIHELP.HLP")))
        << status.message.toStdString();
    EXPECT_EQ(ReadBytes(Data("UIHELP.HLP")), EncodeRecord(old));
    EXPECT_EQ(ReadBytes(Data("SCREEN.BMP")), EncodeRecord(old));
    // Whatever BFS.DAT holds by now, SCREEN.BMP takes precedence, so readers go on seeing the old
    // configuration after a failed save.
    EXPECT_EQ(ReadHostConfig()->ServerName.Trimmed(), QLatin1String("OLD"));
}

// The station record starts as a copy of the host's and then has its options replaced. Record()
// sets MgmtAllowed to -1 and TimeSyncOn to 0, for example, and the station must end with 0 and -1.
// MgmtPasswordRequired, by contrast, is carried over.
TEST_F(ConfigFilesTest, FirstStationRecordTakesTheHostsFieldsWithStationOptions) {
    // The station's file name comes from this variable, so it must be set before MakeStationConfig
    // runs.
    qputenv("COMPUTERNAME", "DESK-7");
    const ConfigRecord host = Record(QStringLiteral("SERVER1"));
    ASSERT_TRUE(SaveHostConfig(host));
    ASSERT_TRUE(MakeStationConfig());

    ConfigRecord station;
    ASSERT_TRUE(LoadStationConfig(QStringLiteral("DESK-7"), station));
    EXPECT_TRUE(QFile::exists(Data("8LWP/DESK-7.bmp")));
    EXPECT_EQ(station.HostPath, host.HostPath);
    EXPECT_EQ(station.MasterPassword, host.MasterPassword);
    EXPECT_EQ(station.MgmtPasswordRequired, -1);
    EXPECT_EQ(station.ServerName, host.ServerName);
    EXPECT_EQ(station.Reserved2, host.Reserved2);
    EXPECT_EQ(station.MgmtAllowed, 0);
    EXPECT_EQ(station.WorkstationFlag, -1);
    EXPECT_EQ(station.TimeSyncOn, -1);
    EXPECT_EQ(station.StartPasswordRequired, 0);
    EXPECT_EQ(station.ClosePasswordRequired, 0);
    EXPECT_EQ(station.OtherProgramsBlocked, 0);
    // The running program must work with the same record that went to disk, and HostFolder must
    // point to the host's share.
    EXPECT_EQ(Config, station);
    EXPECT_EQ(HostFolder, QStringLiteral("\\\\HOST\\Punchwell\\"));
    qunsetenv("COMPUTERNAME");
}

// The only host copy is cut to 900 bytes, so there is nothing to derive a station from and no
// station file may appear. A failed load must also leave the caller's record as it was.
TEST_F(ConfigFilesTest, NoStationRecordFromAShortHostCopy) {
    qputenv("COMPUTERNAME", "DESK-7");
    WriteCopy("BFS.DAT", EncodeRecord(Record(QStringLiteral("S"))).left(900));
    EXPECT_FALSE(MakeStationConfig());
    EXPECT_FALSE(QFile::exists(Data("8LWP/DESK-7.bmp")));
    ConfigRecord untouched = Record(QStringLiteral("MINE"));
    EXPECT_FALSE(LoadStationConfig(QStringLiteral("DESK-7"), untouched));
    EXPECT_EQ(untouched.ServerName.Trimmed(), QLatin1String("MINE"));
    qunsetenv("COMPUTERNAME");
}

// Station names become file names, so path characters have to be replaced. The six characters of
// "../../" turn into six underscores, and saving, loading and deleting must map the name alike or
// they would miss each other's file. Deleting a station that does not exist is harmless.
TEST_F(ConfigFilesTest, StationFilesSaveLoadDeleteAndStayInTheirFolder) {
    const ConfigRecord rec = Record(QStringLiteral("S2"));
    ASSERT_TRUE(SaveStationConfig(QStringLiteral("../../escape"), rec));
    EXPECT_FALSE(QFile::exists(dir_.path() + QStringLiteral("/../escape.bmp")));
    EXPECT_EQ(ListStations(), QStringList{QStringLiteral("______escape")});
    ConfigRecord read;
    ASSERT_TRUE(LoadStationConfig(QStringLiteral("../../escape"), read));
    EXPECT_EQ(read, rec);
    DeleteStationConfig(QStringLiteral("../../escape"));
    DeleteStationConfig(QStringLiteral("never-there"));
    EXPECT_TRUE(ListStations().isEmpty());
}

// The limit is exclusive: 1000 bytes is left out and 1001 is listed. The suffix matches in either
// case and is cut from the result, a folder with a matching name is ignored, and the names come
// back sorted rather than in the order they were written.
TEST_F(ConfigFilesTest, StationListKeepsBmpFilesLongerThan1000Bytes) {
    EXPECT_TRUE(ListStations().isEmpty());  // no folder at all
    WriteBytes(Data("8LWP/EXACT.bmp"), QByteArray(1000, 'a'));
    WriteBytes(Data("8LWP/LONGER.bmp"), QByteArray(1001, 'a'));
    WriteBytes(Data("8LWP/CAPITALS.BMP"), EncodeRecord(Record("X")));
    WriteBytes(Data("8LWP/notes.txt"), QByteArray(5000, 'a'));
    QDir().mkpath(Data("8LWP/FOLDER.bmp"));
    EXPECT_EQ(ListStations(), (QStringList{QStringLiteral("CAPITALS"), QStringLiteral("LONGER")}));
}

// The master password travels through the host's copies and into a new workstation's record,
// hashed or in the legacy shifted form, and is still checked there.
TEST_F(ConfigFilesTest, MasterPasswordChecksAfterTheFilesInBothForms) {
    qputenv("COMPUTERNAME", "DESK-7");
    struct Form {
        const char* name;
        MasterPasswordField field;
    };
    for (const Form& form : {Form{"hashed", MakeMasterPasswordField(QStringLiteral("Secret42"))},
                             Form{"legacy", ShiftPassword(QStringLiteral("Secret42"), 0)}}) {
        SCOPED_TRACE(form.name);
        ConfigRecord rec = Record(QStringLiteral("S"));
        rec.MasterPassword = form.field;
        ASSERT_TRUE(SaveHostConfig(rec));
        // Neither form may leave the password readable in the file.
        EXPECT_FALSE(ReadBytes(Data("SCREEN.BMP")).contains("Secret42"));
        ASSERT_TRUE(MakeStationConfig());
        ConfigRecord station;
        ASSERT_TRUE(LoadStationConfig(QStringLiteral("DESK-7"), station));
        // Both the host's record and the station's must accept the password and refuse one that
        // differs only in its last character.
        for (const ConfigRecord& read : {*ReadHostConfig(), station}) {
            EXPECT_TRUE(MasterPasswordMatches(read.MasterPassword, QStringLiteral("Secret42")));
            EXPECT_FALSE(MasterPasswordMatches(read.MasterPassword, QStringLiteral("Secret43")));
        }
    }
    qunsetenv("COMPUTERNAME");
}

}  // namespace
}  // namespace pw

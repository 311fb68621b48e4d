/*
 * Checks how SetPersonalFolder prepares a computer's folder under 8LWP: it copies older files from
 * the program folder and leaves Updated.txt in the new folder, and a later start copies nothing.
 * Each test sets the computer name before the call, because PersonalPath is built from it, then
 * compares folder listings or file bytes. The last test puts a link where a folder belongs and
 * also calls MakeStationFolder.
 */
#include "core/computer_setup.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "support/computer_name_env.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace pw::test {
namespace {

class ComputerSetupTest : public PunchwellTest {
protected:
    QStringList Listing(const QString& folder) const {
        return QDir(Data(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(ComputerSetupTest, FirstStartCopiesOlderFilesWhereTheirReadersLook) {
    ComputerNameEnv env(QStringLiteral("FRONTDESK"));
    WriteBytes(Data(QStringLiteral("screen3.img")), "old picture");
    WriteBytes(Data(QStringLiteral("PwlAlert1.inf")), "alert");
    SetPersonalFolder();

    // PersonalPath ends without a slash, so appending screen3.img names 8LWP/FRONTDESKscreen3.img,
    // a file beside the computer's folder and not in it.
    EXPECT_EQ(PersonalPath, Data(QStringLiteral("8LWP/FRONTDESK")));
    EXPECT_EQ(Listing(QStringLiteral("8LWP")),
              (QStringList{QStringLiteral("FRONTDESK"), QStringLiteral("FRONTDESKPwlAlert1.inf"),
                           QStringLiteral("FRONTDESKscreen3.img")}));
    EXPECT_EQ(Listing(QStringLiteral("8LWP/FRONTDESK")),
              QStringList{QStringLiteral("Updated.txt")});
    EXPECT_EQ(ReadBytes(PersonalPath + QStringLiteral("screen3.img")), "old picture");
    EXPECT_TRUE(ReadBytes(PersonalPath + QStringLiteral("/Updated.txt")).isEmpty());

    // A second start copies nothing, even when the older file has changed.
    WriteBytes(Data(QStringLiteral("screen3.img")), "new picture");
    // screen3.img already has a copy, and an existing copy is kept even on a first start. Inf.txt
    // has none yet, so its absence afterwards is what shows that the second start skips copying
    // altogether.
    WriteBytes(Data(QStringLiteral("Inf.txt")), "quick view");
    SetPersonalFolder();
    EXPECT_EQ(ReadBytes(PersonalPath + QStringLiteral("screen3.img")), "old picture");
    EXPECT_FALSE(QFileInfo::exists(PersonalPath + QStringLiteral("Inf.txt")));
}

TEST_F(ComputerSetupTest, FirstStartWithoutOlderFilesMakesOnlyFoldersAndMarker) {
    ComputerNameEnv env(QStringLiteral("FRONTDESK"));
    ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("NSFM"))));  // a folder, not a file
    SetPersonalFolder();
    EXPECT_EQ(Listing(QStringLiteral("8LWP")), QStringList{QStringLiteral("FRONTDESK")});
    EXPECT_EQ(Listing(QStringLiteral("8LWP/FRONTDESK")),
              QStringList{QStringLiteral("Updated.txt")});
}

TEST_F(ComputerSetupTest, ACopyAlreadyInPlaceIsKept) {
    ComputerNameEnv env(QStringLiteral("FRONTDESK"));
    WriteBytes(Data(QStringLiteral("Inf.txt")), "older");
    // No Updated.txt exists yet, so this is still a first start; the file at the target must win
    // by itself.
    WriteBytes(Data(QStringLiteral("8LWP/FRONTDESKInf.txt")), "newer");
    SetPersonalFolder();
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("8LWP/FRONTDESKInf.txt"))), "newer");
}

TEST_F(ComputerSetupTest, HostileComputerNameStaysInsideItsFolder) {
    ComputerNameEnv env(QStringLiteral("../../outside"));
    WriteBytes(Data(QStringLiteral("Inf.txt")), "x");
    SetPersonalFolder();
    // Each of the six characters in ../../ turns into an underscore, which leaves one plain folder
    // name with no path step in it.
    EXPECT_EQ(PersonalPath, Data(QStringLiteral("8LWP/______outside")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("8LWP"), QStringLiteral("Inf.txt")}));
    EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("8LWP/______outside/Updated.txt"))));
}

// What the log was told while a test ran.
QStringList& Logged() {
    // A Qt message handler is a plain function pointer and can't capture a variable, so the lines
    // live in a static list shared by handler and test.
    static QStringList lines;
    return lines;
}

void KeepLogged(QtMsgType, const QMessageLogContext&, const QString& text) {
    Logged() << text;
}

// A link in the place of "8LWP" or of this computer's folder in it is not followed: nothing is
// made, copied or marked through it, the log names it, and the folder it leads to is unchanged.
TEST_F(ComputerSetupTest, ALinkInPlaceOfAStationFolderIsNamedAndNothingGoesThroughIt) {
    ComputerNameEnv env(QStringLiteral("FRONTDESK"));
    const QString outside = dir_.path() + QStringLiteral("/outside");
    struct Case {
        const char* name;
        const char* linked;      // the folder in the program folder that a link stands in for
        const char* madeFolder;  // a folder of this computer made afterwards
    };
    const Case cases[] = {
        {"a link as the folder of every computer", "8LWP", "8LWP/FRONTDESKNSFM"},
        {"a link as this computer's folder", "8LWP/FRONTDESK", "8LWP/FRONTDESK/NSFM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("share"));
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        WriteBytes(outside + QStringLiteral("/theirs.txt"), "theirs");
        WriteBytes(Data(QStringLiteral("screen3.img")), "old picture");
        const QString linked = Data(QString::fromLatin1(c.linked));
        // QFile::link does not replace an existing entry, so whatever stands at this path has to
        // go first.
        QDir(linked).removeRecursively();
        ASSERT_TRUE(QFile::link(outside, linked));
        const QMap<QString, QByteArray> before = SnapshotFiles(outside);
        // The snapshot maps files to their bytes; the list of names also shows an empty folder
        // made through the link.
        const QStringList foldersBefore =
            QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);

        Logged().clear();
        const QtMessageHandler previous = qInstallMessageHandler(KeepLogged);
        SetPersonalFolder();
        // Neither requested folder is the link itself: each lies below it, so the refusal has to
        // take parent folders into account.
        const int made = MakeStationFolder(Data(QString::fromLatin1(c.madeFolder)));
        // The old handler goes back before the first expectation. No ASSERT stands between the two
        // installs, so no early return can leave KeepLogged in place.
        qInstallMessageHandler(previous);

        EXPECT_EQ(made, kFolderIsLink);
        EXPECT_EQ(SnapshotFiles(outside), before);
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  foldersBefore);
        const QString told = Logged().join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.linked))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("a link, not a folder"))) << told.toStdString();
    }
}

}  // namespace
}  // namespace pw::test

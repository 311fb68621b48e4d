#include "core/computer_setup.h"
#include "core/state_paths.h"
#include "support/computer_name_env.h"
#include "support/fixture.h"

#include <QDir>
#include <QFileInfo>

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
    WriteBytes(Data(QStringLiteral("8LWP/FRONTDESKInf.txt")), "newer");
    SetPersonalFolder();
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("8LWP/FRONTDESKInf.txt"))), "newer");
}

TEST_F(ComputerSetupTest, HostileComputerNameStaysInsideItsFolder) {
    ComputerNameEnv env(QStringLiteral("../../outside"));
    WriteBytes(Data(QStringLiteral("Inf.txt")), "x");
    SetPersonalFolder();
    EXPECT_EQ(PersonalPath, Data(QStringLiteral("8LWP/______outside")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("8LWP"), QStringLiteral("Inf.txt")}));
    EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("8LWP/______outside/Updated.txt"))));
}

}  // namespace
}  // namespace pw::test

#include "core/settings_write.h"

#include "platform/settings_store.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class SettingsWriteTest : public PunchwellTest {};

TEST_F(SettingsWriteTest, AKeyIsWrittenAndEveryOtherKeyKept) {
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Sound"), QStringLiteral("True")));
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("NoCo"), QStringLiteral("1001"), QStringLiteral("True")));
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Printer"), QStringLiteral("Office")));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Sound")), QStringLiteral("True"));
    EXPECT_EQ(GetSetting(QStringLiteral("NoCo"), QStringLiteral("1001")), QStringLiteral("True"));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")),
              QStringLiteral("Office"));
    // Written again at once with a value of the same length: read anew, not from a cache.
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Printer"), QStringLiteral("Back1")));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")),
              QStringLiteral("Back1"));
}

// A lock file the settings library cannot remove (a folder in its place) made its writer wait
// for good; the program's writer takes no such lock.
TEST_F(SettingsWriteTest, ALockFileThatCannotBeRemovedStopsNothing) {
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Sound"), QStringLiteral("True")));
    const QString lock = SettingsFilePath() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/held")));
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Minimize"), QStringLiteral("1")));
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Minimize")), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Sound")), QStringLiteral("True"));
}

// A settings file that is not a regular file is refused, and says which file.
TEST_F(SettingsWriteTest, ASettingsFileThatIsAFolderIsReportedNotWritten) {
    const QString path = SettingsFilePath();
    ASSERT_TRUE(QDir().mkpath(path));
    const IoStatus s = WriteSettingKeys(QStringLiteral("Setup"),
                                        {{QStringLiteral("Sound"), QStringLiteral("False")}});
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.message.contains(QDir::toNativeSeparators(path))) << s.message.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace pw::test

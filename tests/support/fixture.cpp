#include "support/fixture.h"

#include "cards/card_file.h"
#include "core/clock.h"
#include "core/computer_setup.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "core/system_message.h"
#include "dialogs/screen_scale.h"
#include "platform/file_lock.h"
#include "platform/settings_store.h"
#include "support/platform_fakes.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

namespace pw::test {

QDateTime PunchwellTest::DefaultNow() {
    return QDateTime(QDate(2026, 12, 14), QTime(9, 0));
}

void PunchwellTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    ResetPlatformFakes();
    ResetSeams();
    InstallMessageBoxHandler();
    SetScreenScale(1.0);
    // Nobody answers a popup menu of the menu window in a test: it is dismissed unless the
    // test chooses an item.
    Hooks.PopupMenu = [](QMenu&) -> QAction* { return nullptr; };
    StartProgramFolder(QString());
}

void PunchwellTest::StartProgramFolder(const QString& name) {
    ReleaseAllLocks();
    ResetSharedState();
    const QString folder = name.isEmpty() ? dir_.path() : dir_.path() + QLatin1Char('/') + name;
    if (!name.isEmpty()) {
        QDir(folder).removeRecursively();  // the same folder again starts empty
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    // What start-up sets before anything else runs.
    DataPath = folder + QLatin1Char('/');
    // This computer's files lie in the program folder too, never in the current folder.
    ASSERT_TRUE(QDir().mkpath(DataPath + QLatin1String(kPersonalFolder)));
    PersonalPath = DataPath + QLatin1String(kPersonalFolder) + QStringLiteral("/TESTDESK");
    NL = "\n";
    NL2 = "\n\n";
    DateOrder = QStringLiteral("1");
    SetDateSeparator(QStringLiteral("/"));
    SetDateFormats();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/.settings")));
    UseSettingsFolder(folder + QStringLiteral("/.settings"));
    SetClock(DefaultNow());
    FailNthWriteForTest(0);
}

void PunchwellTest::TearDown() {
    ReleaseAllLocks();
    FailNthWriteForTest(0);
    UseSystemClock();
    ResetSharedState();
    // No fake outlives its test; the system message box goes back to the modal hook, as the
    // test program's start left it.
    ResetPlatformFakes();
    ResetSeams();
    InstallMessageBoxHandler();
    SetScreenScale(1.0);
}

QString PunchwellTest::Data(const QString& name) const {
    return DataPath + name;
}

QByteArray PunchwellTest::ReadBytes(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void PunchwellTest::WriteBytes(const QString& path, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QProcessEnvironment OneCaseEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    return env;
}

}  // namespace pw::test

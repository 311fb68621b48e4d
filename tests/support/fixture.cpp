#include "support/fixture.h"

#include "cards/card_file.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/menu_hooks.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "platform/file_lock.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>

namespace pw::test {

QDateTime PunchwellTest::DefaultNow() {
    return QDateTime(QDate(2026, 12, 14), QTime(9, 0));
}

void PunchwellTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    ResetSharedState();
    // What start-up sets before anything else runs.
    DataPath = dir_.path() + QLatin1Char('/');
    NL = "\n";
    NL2 = "\n\n";
    DateOrder = QStringLiteral("1");
    SetDateSeparator(QStringLiteral("/"));
    SetDateFormats();
    ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/.settings")));
    UseSettingsFolder(dir_.path() + QStringLiteral("/.settings"));
    SetClock(DefaultNow());
    FailNthWriteForTest(0);
}

void PunchwellTest::TearDown() {
    ReleaseAllLocks();
    FailNthWriteForTest(0);
    UseSystemClock();
    ResetMenuHooks();
    ResetSharedState();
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

}  // namespace pw::test

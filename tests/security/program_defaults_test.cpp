#include "security/program_defaults.h"

#include "core/prog_settings.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/settings_store.h"
#include "program/heartbeat.h"
#include "store/store_messages.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace pw {
namespace {

ProgramDefaults Sample() {
    ProgramDefaults d;
    d.company = QStringLiteral("  Acme Bakery");
    d.idCaption = QStringLiteral("Staff No");
    d.currency = QStringLiteral("R");
    d.hoursStyle = 1;
    d.clockStyle = 1;
    d.autoClose = 0;
    return d;
}

TEST(ProgramDefaultsForms, ProgSetBytesByOffset) {
    const struct {
        int16_t hours, clock, close;
        char b120, b121, b122;
    } cases[] = {
        {0, 0, 1, '0', '\0', '1'},
        {1, 1, 0, '1', '\1', '0'},
        {1, 0, 1, '1', '\0', '1'},
    };
    for (const auto& c : cases) {
        ProgramDefaults d = Sample();
        d.hoursStyle = c.hours;
        d.clockStyle = c.clock;
        d.autoClose = c.close;
        const QByteArray b = ProgSettingsBytes(d);
        ASSERT_EQ(b.size(), ProgSettings::kRecordSize);
        EXPECT_EQ(b.mid(0, 80), QByteArray("  Acme Bakery").leftJustified(80, ' '));
        EXPECT_EQ(b.mid(80, 20), QByteArray("R").leftJustified(20, ' '));
        EXPECT_EQ(b.mid(100, 20), QByteArray("Staff No").leftJustified(20, ' '));
        EXPECT_EQ(b[120], c.b120);
        EXPECT_EQ(b[121], c.b121);
        EXPECT_EQ(b[122], c.b122);
    }
}

TEST(ProgramDefaultsForms, SettingsKeysInOrderAndPadded) {
    const auto keys = DefaultsKeys(Sample());
    const std::pair<const char*, QString> expected[] = {
        {"CompanyName", QStringLiteral("  Acme Bakery").leftJustified(80, QLatin1Char(' '))},
        {"Emp ID", QStringLiteral("Staff No").leftJustified(15, QLatin1Char(' '))},
        {"Currency", QStringLiteral("R    ")},
        {"HrFormat", QStringLiteral("1")},
        {"TimeFormat", QStringLiteral("1")},
        {"AClose", QStringLiteral("0")},
    };
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].first, QLatin1String(expected[i].first));
        EXPECT_EQ(keys[i].second, expected[i].second) << expected[i].first;
    }
}

TEST(ProgramDefaultsForms, WindowTextsAndTakenValues) {
    const ProgramDefaults d =
        DefaultsFromWindow(QStringLiteral("  Acme  "), QStringLiteral("  Badge #  "),
                           QStringLiteral(" $"), true, false, true);
    EXPECT_EQ(d.company, QStringLiteral("  Acme  "));   // as typed
    EXPECT_EQ(d.idCaption, QStringLiteral("Badge #"));  // trimmed
    EXPECT_EQ(d.currency, QStringLiteral(" $"));
    EXPECT_EQ(d.hoursStyle, 1);
    EXPECT_EQ(d.clockStyle, 0);
    EXPECT_EQ(d.autoClose, 1);
    const DefaultsTexts t = TextsOf(d);
    EXPECT_EQ(t.company, QStringLiteral("Acme"));
    EXPECT_EQ(t.currency, QStringLiteral("$"));
}

class ProgramDefaultsTest : public test::PunchwellTest {};

TEST_F(ProgramDefaultsTest, ApplyStoresEveryFormAndTheHeartbeatReadsThemBack) {
    int ticks = 0;
    Hooks.HeartbeatTick = [&] { ++ticks; };
    ASSERT_TRUE(ApplyProgramDefaults(Sample()));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(HrSep.Raw(), QStringLiteral("."));
    EXPECT_EQ(TimeFormatName, QStringLiteral("Short Time"));
    EXPECT_TRUE(QFileInfo::exists(Data(kClock24File)));
    EXPECT_EQ(QFileInfo(Data(kClock24File)).size(), 0);
    EXPECT_EQ(ReadBytes(Data(kProgSetFile)), ProgSettingsBytes(Sample()));
    for (const auto& [key, value] : DefaultsKeys(Sample())) {
        EXPECT_EQ(GetSetting(QStringLiteral("Setup"), key), value) << key.toStdString();
    }

    // What the host's heartbeat makes of the keys: the company without its leading blanks.
    CompanyText.clear();
    IdCaption = QString();
    HoursStyle = 0;
    AutoClose = 1;
    ReadDisplaySettings();
    EXPECT_EQ(CompanyText, QStringLiteral("Acme Bakery"));
    EXPECT_EQ(IdCaption.Trimmed(), QStringLiteral("Staff No"));
    EXPECT_EQ(CurrencySymbol, QStringLiteral("R"));
    EXPECT_EQ(HoursStyle, 1);
    EXPECT_EQ(ClockStyle, 1);
    EXPECT_EQ(AutoClose, 0);

    // A workstation's tick follows the marker; the card opening reads AClose from the file.
    ExeName = QStringLiteral("PwlPWS");
    ClockStyle = 0;
    HeartbeatTick(HeartbeatJobs{});
    EXPECT_EQ(ClockStyle, 1);
    const auto rec =
        RecordFile(Data(kProgSetFile), ProgSettings::kRecordSize).ReadRecord<ProgSettings>(1);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->AClose.Trimmed(), QStringLiteral("0"));

    // AM/PM removes the marker, and the next workstation tick goes back to 12-hour times.
    ProgramDefaults amPm = Sample();
    amPm.clockStyle = 0;
    ASSERT_TRUE(ApplyProgramDefaults(amPm));
    EXPECT_FALSE(QFileInfo::exists(Data(kClock24File)));
    EXPECT_EQ(ReadBytes(Data(kProgSetFile))[121], '\0');
    HeartbeatTick(HeartbeatJobs{});
    EXPECT_EQ(ClockStyle, 0);
    EXPECT_EQ(TimeFormatName, QStringLiteral("Medium Time"));
    // Applying AM/PM again with no marker changes nothing there.
    ASSERT_TRUE(ApplyProgramDefaults(amPm));
    EXPECT_FALSE(QFileInfo::exists(Data(kClock24File)));
}

TEST_F(ProgramDefaultsTest, FailedWriteIsReported) {
    // A folder in the shared file's place: it cannot be written.
    QDir().mkpath(Data(kProgSetFile) + QStringLiteral("/x"));
    int ticks = 0;
    Hooks.HeartbeatTick = [&] { ++ticks; };
    test::MessageRecorder shown;
    const IoStatus status = ApplyProgramDefaults(Sample());
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" Defaults Not Stored")});
    EXPECT_TRUE(QFileInfo(Data(kProgSetFile)).isDir());
    // In force on this computer all the same.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(ClockStyle, 1);
}

// The settings of this computer cannot be written (a folder stands in their file's place):
// said so, not taken for stored; the two shared files are written all the same.
TEST_F(ProgramDefaultsTest, SettingsThatCannotBeWrittenAreTold) {
    QDir().mkpath(SettingsFilePath() + QStringLiteral("/x"));
    test::MessageRecorder shown;
    const IoStatus status = ApplyProgramDefaults(Sample());
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" Defaults Not Stored")});
    EXPECT_TRUE(status.message.contains(QStringLiteral("settings of this computer")))
        << status.message.toStdString();
    EXPECT_EQ(ReadBytes(Data(kProgSetFile)), ProgSettingsBytes(Sample()));
    EXPECT_TRUE(QFileInfo::exists(Data(kClock24File)));

    // Applied again once the settings can be written: stored, every key.
    QDir(SettingsFilePath()).removeRecursively();
    ASSERT_TRUE(ApplyProgramDefaults(Sample()).ok);
    for (const auto& [key, value] : DefaultsKeys(Sample())) {
        EXPECT_EQ(GetSetting(QStringLiteral("Setup"), key), value) << key.toStdString();
    }
}

// A lock file of the settings left behind long ago that cannot be removed (here a folder
// with a file in it): Apply neither waits for it nor fails because of it.
TEST_F(ProgramDefaultsTest, ALockFileLeftBehindNeitherStopsNorFailsApply) {
    ASSERT_TRUE(ApplyProgramDefaults(ProgramDefaults{}).ok);  // a settings file to lock
    const QString lock = SettingsFilePath() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/x")));
    const struct timespec longAgo[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), longAgo, 0), 0);

    std::atomic<bool> done{false};
    IoStatus status;
    std::thread apply([&] {
        status = ApplyProgramDefaults(Sample());
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 20000) {
        QThread::msleep(10);
    }
    const bool inTime = done;
    QDir(lock).removeRecursively();  // lets an Apply that waits for it go on
    apply.join();
    EXPECT_TRUE(inTime) << "Apply waited for the lock file";
    EXPECT_TRUE(status.ok) << status.message.toStdString();
    for (const auto& [key, value] : DefaultsKeys(Sample())) {
        EXPECT_EQ(GetSetting(QStringLiteral("Setup"), key), value) << key.toStdString();
    }
}

}  // namespace
}  // namespace pw

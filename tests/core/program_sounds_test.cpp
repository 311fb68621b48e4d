#include "core/program_sounds.h"
#include "core/state_dialogs.h"
#include "platform/sounds.h"
#include "support/fixture.h"

#include <QDir>
#include <QStringList>

namespace pw::test {
namespace {

class SoundsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        previous_ = SetSoundOutput([this](const QString& file) { played_ << file; });
        ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("Alarm Sounds"))));
        WriteBytes(Data(QStringLiteral("click.wav")), "RIFF");
        WriteBytes(Data(QStringLiteral("Alarm Sounds/bell.wav")), "RIFF");
        WriteBytes(Data(QStringLiteral("secret.wav")), "RIFF");
        ClickSound = Data(QStringLiteral("click.wav"));
        NotifySound = Data(QStringLiteral("notify.wav"));  // not there
    }
    void TearDown() override {
        SetSoundOutput(previous_);
        PunchwellTest::TearDown();
    }

    QStringList played_;
    SoundOutput previous_;
};

TEST_F(SoundsTest, ProgramSoundsFollowTheSoundSwitch) {
    SoundOn = 0;
    PlayClick();
    EXPECT_TRUE(played_.isEmpty());
    SoundOn = -1;
    PlayClick();
    EXPECT_EQ(played_, QStringList{ClickSound});
}

TEST_F(SoundsTest, MissingNotifySoundIsSilent) {
    SoundOn = -1;
    PlayNotify();
    EXPECT_TRUE(played_.isEmpty());
}

TEST_F(SoundsTest, AlarmSoundsIgnoreTheSoundSwitch) {
    SoundOn = 0;
    AlarmSound[3] = QStringLiteral("bell.wav");
    PlayAlarm(3);
    EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/bell.wav"))});
}

TEST_F(SoundsTest, AlarmWithoutASoundIsSilent) {
    AlarmSound[2] = QStringLiteral("None");
    AlarmSound[4] = QString();
    AlarmSound[10] = QStringLiteral("bell.wav");
    PlayAlarm(2);
    PlayAlarm(4);
    PlayAlarm(11);
    PlayAlarm(-1);
    EXPECT_TRUE(played_.isEmpty());
}

TEST_F(SoundsTest, AlarmSoundNamesNeverLeaveTheirFolder) {
    const QString folder = Data(QStringLiteral("Alarm Sounds/"));
    struct Case {
        const char* stored;
        QString path;  // empty: no sound at all
    };
    const Case cases[] = {
        {"bell.wav", folder + QStringLiteral("bell.wav")},
        {"bell", folder + QStringLiteral("bell.wav")},
        {"../secret.wav", folder + QStringLiteral("secret.wav")},
        {"..\\..\\secret.wav", folder + QStringLiteral("secret.wav")},
        {"/etc/passwd", folder + QStringLiteral("passwd.wav")},
        {"..", QString()},
        {"sounds/", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        played_.clear();
        AlarmSound[1] = QString::fromLatin1(c.stored);
        EXPECT_EQ(AlarmSoundPath(1), c.path);
        PlayAlarm(1);
        // Only bell.wav exists inside the folder; the file of the same name outside is never
        // played.
        EXPECT_EQ(played_.isEmpty(), c.path != folder + QStringLiteral("bell.wav"));
    }
}

TEST_F(SoundsTest, AlarmSoundIsFoundIgnoringLetterCase) {
    AlarmSound[5] = QStringLiteral("BELL.WAV");
    PlayAlarm(5);
    EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/bell.wav"))});
}

}  // namespace
}  // namespace pw::test

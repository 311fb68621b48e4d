/*
 * Checks which sound files the program asks to have played, and which shipped sounds are copied
 * into a program folder. The fixture puts a recorder in place of the sound output, so a test sets
 * the switch or a sound name, calls a play function and compares the recorded paths. Program
 * sounds obey the switch, while alarm sounds do not and are looked up by stored name inside one
 * folder. The copying test needs no recorder and works on two temporary folders of its own.
 */
#include "core/program_sounds.h"
#include "core/state_dialogs.h"
#include "platform/sounds.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace pw::test {
namespace {

class SoundsTest : public PunchwellTest {
protected:
    // The base class goes first, because the files written here go into the folder that Data()
    // names. The recorder captures this fixture, so TearDown must put the previous output back
    // before the fixture is gone.
    void SetUp() override {
        PunchwellTest::SetUp();
        previous_ = SetSoundOutput([this](const QString& file) { played_ << file; });
        ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("Alarm Sounds"))));
        WriteBytes(Data(QStringLiteral("click.wav")), "RIFF");
        WriteBytes(Data(QStringLiteral("Alarm Sounds/bell.wav")), "RIFF");
        // Lies outside the alarm folder, as the target that stored names with ".." try to reach.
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
    // The switch is on at -1 and off at 0.
    SoundOn = -1;
    PlayClick();
    EXPECT_EQ(played_, QStringList{ClickSound});
}

TEST_F(SoundsTest, MissingNotifySoundIsSilent) {
    // The switch is on, so the silence can only come from the file that is not there.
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
    // Slot 10 holds a sound that exists, so a number 11 wrongly brought back to 10 would be heard.
    AlarmSound[10] = QStringLiteral("bell.wav");
    PlayAlarm(2);
    PlayAlarm(4);
    PlayAlarm(11);
    PlayAlarm(-1);
    EXPECT_TRUE(played_.isEmpty());
}

// Only the part after the last slash of either kind counts, and ".wav" is added where it is
// lacking: "/etc/passwd" becomes "passwd.wav" in the alarm folder. When nothing usable is left, as
// with ".." or "sounds/", the path is empty.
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
        // The recorder gathers across cases, so it is emptied before each one.
        played_.clear();
        AlarmSound[1] = QString::fromLatin1(c.stored);
        EXPECT_EQ(AlarmSoundPath(1), c.path);
        PlayAlarm(1);
        // Only bell.wav exists inside the folder; the file of the same name outside is never
        // played.
        EXPECT_EQ(played_.isEmpty(), c.path != folder + QStringLiteral("bell.wav"));
    }
}

// The recorded path has the spelling on disk, not the stored one.
TEST_F(SoundsTest, AlarmSoundIsFoundIgnoringLetterCase) {
    AlarmSound[5] = QStringLiteral("BELL.WAV");
    PlayAlarm(5);
    EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/bell.wav"))});
}

// The sounds shipped beside the program go into a program folder that lacks them; what the
// folder has already (the user's own sound, an alarm folder of its own) stays as it is.
TEST(ProgramSoundsInstall, CopiesOnlyWhatTheProgramFolderLacks) {
    QTemporaryDir shipped;
    QTemporaryDir data;
    ASSERT_TRUE(shipped.isValid() && data.isValid());
    const QString from = shipped.path() + QStringLiteral("/");
    const QString to = data.path() + QStringLiteral("/");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    // Nothing shipped: nothing copied.
    ASSERT_TRUE(InstallProgramSounds(from + QStringLiteral("none"), to).ok);
    EXPECT_TRUE(QDir(to).isEmpty());

    ASSERT_TRUE(QDir().mkpath(from + QStringLiteral("Alarm Sounds")));
    write(from + QStringLiteral("PwSound1.wav"), "click");
    write(from + QStringLiteral("notify.wav"), "notify");
    write(from + QStringLiteral("Alarm Sounds/Bell.wav"), "bell");
    write(from + QStringLiteral("Alarm Sounds/readme.txt"), "not a sound");
    // The same name as a shipped sound except for letter case, which must count as already there.
    // Where the file system tells cases apart, a wrong copy would show up as a second file.
    write(to + QStringLiteral("PWSOUND1.WAV"), "the user's click");
    ASSERT_TRUE(InstallProgramSounds(shipped.path(), to).ok);
    EXPECT_EQ(read(to + QStringLiteral("PWSOUND1.WAV")), "the user's click");
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("PwSound1.wav")));
    EXPECT_EQ(read(to + QStringLiteral("notify.wav")), "notify");
    EXPECT_EQ(read(to + QStringLiteral("Alarm Sounds/Bell.wav")), "bell");
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("Alarm Sounds/readme.txt")));

    // The alarm folder there already, with a sound taken out of it: it stays out.
    ASSERT_TRUE(QFile::remove(to + QStringLiteral("Alarm Sounds/Bell.wav")));
    // The presence of the alarm folder decides, not that of each file in it; otherwise a sound the
    // user deleted would come back with the next install.
    ASSERT_TRUE(InstallProgramSounds(shipped.path(), to).ok);
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("Alarm Sounds/Bell.wav")));
}

}  // namespace
}  // namespace pw::test

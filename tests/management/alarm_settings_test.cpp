/*
 * Checks the alarm settings from the editor through the table and Alarms.txt to the sounds that
 * are played. An editor state is applied to the table and written to the file, and a simulated
 * restart resets the table and loads it again. Sounds go to a replaceable output that notes file
 * names, so nothing is heard, and a settable clock lets whole days pass in a loop. The table
 * counts its slots from 1 while the editor's rows count from 0, so row 0 is slot 1; weekdays count
 * from 1, Sunday, in both.
 */
#include "management/alarm_settings.h"

#include "core/clock.h"
#include "core/program_sounds.h"
#include "core/state_dialogs.h"
#include "platform/sounds.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"
#include "store/small_files.h"
#include "support/fixture.h"

#include <QDir>

namespace pw::test {
namespace {

// Starts each test from a reset alarm table, with a sound output that collects file names.
class AlarmSettingsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ResetAlarmTable();
        previous_ = SetSoundOutput([this](const QString& file) { played_ << file; });
    }
    void TearDown() override {
        // The output set in SetUp holds a pointer to this fixture, so it must be replaced before
        // the fixture is destroyed.
        SetSoundOutput(previous_);
        PunchwellTest::TearDown();
    }

    // The four bytes are no playable sound; the tests need only a file of that name in the folder.
    void PutSound(const QString& name) {
        QDir().mkpath(Data(QStringLiteral("Alarm Sounds")));
        WriteBytes(Data(QStringLiteral("Alarm Sounds/") + name), "RIFF");
    }

    // The table as a fresh start reads it from the file.
    static void Restart() {
        // Resetting first shows what the file really supplies: a value the reading does not reach
        // is back at its default, not left over from before.
        ResetAlarmTable();
        LoadAlarms();
    }

    struct Rang {
        QDateTime at;
        QString file;
    };
    // The main window's alarm timing over `seconds` of the settable clock from `from`: the
    // heartbeat every 7 seconds arms the 5-second alarm timer, whose ticks sound the alarms
    // due that minute.
    std::vector<Rang> RingOver(const QDateTime& from, int seconds) {
        std::vector<Rang> rang;
        // The time is taken when the sound is played, so each entry shows the second at which the
        // clock stood. This output refers to a local variable and is therefore replaced before the
        // function returns.
        SetSoundOutput([&rang](const QString& file) { rang.push_back({Now(), file}); });
        QString tag;
        bool armed = false;
        int nextTick = 0;
        for (int t = 0; t < seconds; ++t) {
            SetClock(from.addSecs(t));
            // The heartbeat arms the timer only when it is not already running. From 08:00:00, an
            // alarm for 08:15 is due at second 900; the next multiple of 7 is 903, so the timer is
            // armed at 08:15:03 and first ticks at 08:15:08.
            if (t % 7 == 0 && !armed && AlarmsDue(Now())) {
                armed = true;
                nextTick = t + 5;
            }
            if (armed && t == nextTick) {
                const AlarmTickResult r = AlarmTick(tag, Now());
                // What a tick reports is played before its stop flag is looked at, so a last tick
                // can still sound.
                for (int i : r.sounding) {
                    PlayAlarm(static_cast<int16_t>(i));
                }
                // The tag carries the state of the ringing from one tick to the next. After a stop
                // it is emptied, so the next arming starts afresh.
                tag = r.stop ? QString() : r.tag;
                armed = !r.stop;
                nextTick = t + 5;
            }
        }
        SetSoundOutput([this](const QString& file) { played_ << file; });
        return rang;
    }

    QStringList played_;
    SoundOutput previous_;
};

// Fills rows 0, 4 and 8, which are slots 1, 5 and 9, and leaves the others as the table has them.
// The message with a comma and quotes shows that the file keeps such characters unchanged.
AlarmEditorState Edited() {
    AlarmEditorState s = AlarmEditorFromTable();
    s.rows[0] = {true, QStringLiteral("08:15 am"), QStringLiteral("Doors, \"open\""),
                 QStringLiteral("bell")};
    s.rows[4] = {false, QStringLiteral("12:00 pm"), QStringLiteral("Lunch"),
                 QStringLiteral("chime")};
    s.rows[8] = {true, QStringLiteral("04:59 pm"), QStringLiteral("x"), QStringLiteral("None")};
    s.days[2] = true;  // Monday
    s.days[7] = true;  // Saturday
    s.repeat = 3;
    s.silenceAllowed = true;
    return s;
}

TEST_F(AlarmSettingsTest, ApplyWritesFortyNineLinesThatReadBackWhole) {
    AlarmSound[10] = QStringLiteral("chime.wav");  // a preview: kept and written
    ASSERT_TRUE(ApplyAlarmEditor(Edited()));
    const QByteArray bytes = ReadBytes(Data(QStringLiteral("Alarms.txt")));
    // Ten slots of four lines, sound, time, on flag and message, make 40. The repeat count, seven
    // weekdays and the silence setting make the other nine.
    EXPECT_EQ(bytes.count("\r\n"), 49);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_TRUE(bytes.startsWith("bell\r\n08:15 am\r\n 1 \r\nDoors, \"open\"\r\n"));
    // This is slot 10 with its empty message, followed by the repeat count 3, Sunday off and
    // Monday on.
    EXPECT_TRUE(bytes.contains("chime.wav\r\n07:00 am\r\n 0 \r\n\r\n 3 \r\n 0 \r\n 1 \r\n"));

    Restart();
    // Edited() starts from the table just loaded, so this compares the fields it sets. The
    // comparison of the bytes below covers the rest of the table.
    EXPECT_EQ(AlarmEditorFromTable(), Edited());
    EXPECT_EQ(AlarmSound[10], QStringLiteral("chime.wav"));
    EXPECT_EQ(AlarmFileBytes(), bytes);
}

TEST_F(AlarmSettingsTest, ReadingStopsAtTheFirstBadItemAndABadTimeIsSwitchedOff) {
    ASSERT_TRUE(ApplyAlarmEditor(Edited()));
    // Splitting at the line feed leaves the carriage return on each line, so the replacements need
    // one too. Slot n starts at index 4 * (n - 1): slot 5 starts at 16 and its on flag is at 18.
    QList<QByteArray> lines = ReadBytes(Data(QStringLiteral("Alarms.txt"))).split('\n');
    lines[5] = "8:15\r";   // slot 2's time: not an alarm time
    lines[6] = " 1 \r";    // and that alarm on
    lines[18] = " on \r";  // slot 5's on flag: not a number, the reading ends there
    WriteBytes(Data(QStringLiteral("Alarms.txt")), lines.join('\n'));
    Restart();
    EXPECT_EQ(AlarmTime[1], QStringLiteral("08:15 am"));
    EXPECT_EQ(AlarmOn[1], 1);
    // A bad time does not end the reading. The slot falls back to 07:00 am and is switched off,
    // although its flag in the file is 1.
    EXPECT_EQ(AlarmTime[2], QStringLiteral("07:00 am"));
    EXPECT_EQ(AlarmOn[2], 0);
    // Slot 5's sound and time came before the bad item; everything after keeps its default.
    EXPECT_EQ(AlarmSound[5], QStringLiteral("chime"));
    EXPECT_EQ(AlarmTime[5], QStringLiteral("12:00 pm"));
    EXPECT_EQ(AlarmText[5], QString());
    EXPECT_EQ(AlarmSound[9], QStringLiteral("None"));
    EXPECT_EQ(AlarmRepeat, 1);
    EXPECT_EQ(AlarmDays[2], 0);

    // A file ending after the count leaves every day off.
    ASSERT_TRUE(ApplyAlarmEditor(Edited()));
    const QByteArray whole = ReadBytes(Data(QStringLiteral("Alarms.txt")));
    // The 5 is the length of the count's own line, so the cut falls right behind it and the count
    // is still read.
    WriteBytes(Data(QStringLiteral("Alarms.txt")),
               whole.left(static_cast<qsizetype>(whole.indexOf(" 3 \r\n")) + 5));
    Restart();
    EXPECT_EQ(AlarmRepeat, 3);
    EXPECT_EQ(AlarmDays[2], 0);
    EXPECT_EQ(AlarmDays[7], 0);
}

// Values the editor cannot show are adjusted on the way into its state: a message is cut to 20
// characters and a repeat count of 1000 becomes 1. The table itself changes only when the state is
// applied.
TEST_F(AlarmSettingsTest, EditorShowsTheTableAsTheEditorMay) {
    AlarmOn[3] = -1;  // any flag but 0 shows as on
    AlarmText[3] = QStringLiteral("A message of more than twenty characters");
    AlarmRepeat = 1000;
    AlarmDays[1] = 2;
    AlarmSound[4] = QStringLiteral("none");  // as earlier builds reset it: no sound
    const AlarmEditorState s = AlarmEditorFromTable();
    EXPECT_EQ(s.rows[3].sound, QStringLiteral("None"));
    EXPECT_TRUE(AlarmSoundPath(4).isEmpty());
    EXPECT_TRUE(s.rows[2].on);
    EXPECT_EQ(s.rows[2].message, QStringLiteral("A message of more th"));
    EXPECT_EQ(s.repeat, 1);
    EXPECT_TRUE(s.days[1]);
    ASSERT_TRUE(ApplyAlarmEditor(s));
    EXPECT_EQ(AlarmOn[3], 1);
    EXPECT_EQ(AlarmText[3], QStringLiteral("A message of more th"));
    EXPECT_EQ(AlarmRepeat, 1);
    EXPECT_EQ(AlarmDays[1], 1);
}

// A part wraps round without touching the others: a minute up from 11:59 gives 11:00, not 12:00,
// and an hour down from 01:30 pm gives 12:30 pm. For the half day, up and down both switch between
// am and pm.
TEST_F(AlarmSettingsTest, TimeSpinnersStepEachPartAlone) {
    struct Case {
        const char* from;
        AlarmTimePart part;
        bool up;
        const char* to;
    };
    const Case cases[] = {
        {"12:30 am", AlarmTimePart::Hour, true, "01:30 am"},
        {"01:30 pm", AlarmTimePart::Hour, false, "12:30 pm"},
        {"11:59 am", AlarmTimePart::Minute, true, "11:00 am"},
        {"11:00 am", AlarmTimePart::Minute, false, "11:59 am"},
        {"07:00 am", AlarmTimePart::HalfDay, true, "07:00 pm"},
        {"07:00 pm", AlarmTimePart::HalfDay, false, "07:00 am"},
        {"7:00", AlarmTimePart::Hour, true, "7:00"},  // another layout is left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(StepAlarmTime(QString::fromLatin1(c.from), c.part, c.up),
                  QString::fromLatin1(c.to));
    }
}

TEST_F(AlarmSettingsTest, SoundListAndPreviewStayInTheSoundsFolder) {
    // None is offered even before any sound file has been put in place.
    EXPECT_EQ(AlarmSoundChoices(), QStringList{QStringLiteral("None")});
    PutSound(QStringLiteral("chime.wav"));
    PutSound(QStringLiteral("BELL.WAV"));
    PutSound(QStringLiteral("notes.txt"));
    // The extension is matched in either case and left out of the name; other files are not
    // listed.
    EXPECT_EQ(AlarmSoundChoices(), (QStringList{QStringLiteral("None"), QStringLiteral("BELL"),
                                                QStringLiteral("chime")}));

    PreviewAlarmSound(QStringLiteral("chime"));
    EXPECT_EQ(AlarmSound[10], QStringLiteral("chime.wav"));
    PreviewAlarmSound(QStringLiteral("None"));
    // A preview of None still goes into slot 10 with the extension added, but plays nothing, so
    // the list of played files below holds the chime alone.
    EXPECT_EQ(AlarmSound[10], QStringLiteral("None.wav"));
    PreviewAlarmSound(QStringLiteral("none"));
    EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/chime.wav"))});
}

TEST_F(AlarmSettingsTest, ADayOfTheClockRingsTheAlarmsAtTheirMinutesOnTheirWeekdays) {
    PutSound(QStringLiteral("bell.wav"));
    PutSound(QStringLiteral("chime.wav"));
    AlarmEditorState s = AlarmEditorFromTable();
    s.rows[0] = {true, QStringLiteral("08:15 am"), QStringLiteral("Open"), QStringLiteral("bell")};
    s.rows[1] = {true, QStringLiteral("04:30 pm"), QStringLiteral("Close"),
                 QStringLiteral("chime")};
    s.rows[2] = {false, QStringLiteral("10:00 am"), QStringLiteral("Off"), QStringLiteral("bell")};
    s.days[2] = true;  // Monday only
    s.repeat = 2;
    ASSERT_TRUE(ApplyAlarmEditor(s));
    Restart();

    // The two days start on a Sunday, so the first passes in silence. On Monday two alarms ring
    // twice each, which makes four; the third alarm is switched off.
    const std::vector<Rang> rang =
        RingOver(QDateTime(QDate(2026, 12, 13), QTime(0, 0)), 2 * 24 * 3600);
    ASSERT_EQ(rang.size(), 4u);
    const QDate monday(2026, 12, 14);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rang[i].at.date(), monday);
        EXPECT_EQ(rang[i].at.time().hour(), 8);
        EXPECT_EQ(rang[i].at.time().minute(), 15);
        EXPECT_EQ(rang[i].file, Data(QStringLiteral("Alarm Sounds/bell.wav")));
        EXPECT_EQ(rang[i + 2].at.date(), monday);
        EXPECT_EQ(rang[i + 2].at.time().hour(), 16);
        EXPECT_EQ(rang[i + 2].at.time().minute(), 30);
        EXPECT_EQ(rang[i + 2].file, Data(QStringLiteral("Alarm Sounds/chime.wav")));
    }
}

// A file may hold any number for a flag (another program's, or one edited by hand): what the
// editor shows as set, the clock rings, and what it shows as clear stays silent.
TEST_F(AlarmSettingsTest, AFlagTheEditorShowsAsSetRings) {
    PutSound(QStringLiteral("bell.wav"));
    struct Case {
        const char* what;
        int16_t on;
        int16_t monday;
    };
    const Case cases[] = {
        {"on and Monday as the editor writes them", 1, 1},
        {"on as -1", -1, 1},
        {"on as 2, Monday as -1", 2, -1},
        {"Monday as 5", 1, 5},
        {"off", 0, 1},
        {"no weekday", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAlarmTable();
        AlarmSound[1] = QStringLiteral("bell");
        AlarmTime[1] = QStringLiteral("08:15 am");
        AlarmOn[1] = c.on;
        AlarmDays[2] = c.monday;
        // Saved straight from the table, because applying an editor state would turn each flag
        // into 0 or 1 before it reached the file.
        ASSERT_TRUE(SaveAlarms());
        Restart();
        ASSERT_EQ(AlarmOn[1], c.on) << "the file holds the number as it is";
        const AlarmEditorState shown = AlarmEditorFromTable();
        const bool set = shown.rows[0].on && shown.days[2];
        EXPECT_EQ(set, c.on != 0 && c.monday != 0);
        const std::vector<Rang> rang =
            RingOver(QDateTime(QDate(2026, 12, 14), QTime(8, 0)), 3600);  // a Monday
        // The hour holds 08:15 once and the repeat count is at its default of 1, so a set alarm
        // rings exactly once.
        EXPECT_EQ(rang.size(), set ? 1u : 0u);
        for (const Rang& r : rang) {
            EXPECT_EQ(r.at.time().hour(), 8);
            EXPECT_EQ(r.at.time().minute(), 15);
            EXPECT_EQ(r.file, Data(QStringLiteral("Alarm Sounds/bell.wav")));
        }
    }
}

}  // namespace
}  // namespace pw::test

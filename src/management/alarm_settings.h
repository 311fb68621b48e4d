// The alarm table as the alarm editor (Form22 -818) shows and stores it, and its file
// Alarms.txt: 49 lines, each ended by CR LF, ten slots of sound, time, on flag and message,
// then the number of times to sound, the seven weekday flags from Sunday and the silence flag.
// The reader is LoadAlarms (store/small_files.h); the writer is here.
#pragma once

#include "core/bounded_array.h"
#include "core/data_names.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pw {

inline constexpr int kAlarmRows = 9;            // slots 1 to 9 are shown; 10 is the preview
inline constexpr int kAlarmMessageLength = 20;  // the editor's message box takes 20 characters
// What keeps the alarms' messages, as a refusal of a character it cannot keep names it.
inline constexpr char kAlarmKeeper[] = "The alarm settings";
inline constexpr char kNoSound[] = "None";

// Alarms.txt as the table in memory gives it.
QByteArray AlarmFileBytes();

// Writes Alarms.txt whole from the table (the whole-file writer: on a failure the old file
// stays and the reason comes back).
IoStatus SaveAlarms();

// Whether a stored sound name means no sound: empty, or "None" in any letter case (earlier
// builds wrote "none").
bool IsNoSound(const QString& sound);

// Puts the table back to its start-up state: every slot off at "07:00 am" with the sound
// "None" and no message, no weekday, sounding once, silencing not allowed.
void ResetAlarmTable();

// One row of the editor.
struct AlarmRow {
    bool on = false;
    QString time;
    QString message;
    QString sound;
    friend bool operator==(const AlarmRow&, const AlarmRow&) = default;
};

// What the editor holds between its opening and "Apply".
struct AlarmEditorState {
    BoundedArray<AlarmRow, 0, kAlarmRows - 1> rows{};
    BoundedArray<bool, 1, 7> days{};  // 1 = Sunday
    int repeat = 1;
    bool silenceAllowed = false;
    friend bool operator==(const AlarmEditorState&, const AlarmEditorState&) = default;
};

// The editor's opening from the table: messages cut to 20 characters, a flag other than 0
// shown as set, a number of times outside 1 to 999 shown as 1.
AlarmEditorState AlarmEditorFromTable();

// "Apply": slots 1 to 9, the number, the days and the silence flag into the table (flags as 0
// or 1), slot 10 as it is; then the file. On a failed write the table keeps what it held
// before and the reason comes back. A message or a sound's name holding a character the file
// cannot keep stores nothing: the reason is the refusal that names it.
IoStatus ApplyAlarmEditor(const AlarmEditorState& state);

// The row caption beside an alarm's box.
QString AlarmRowCaption(bool on);

// One step of the time picker on "hh:mm am": the hour wraps 12 <-> 01, the minute 59 <-> 00,
// am and pm swap on either arrow; each part alone. A text in another layout stays as it is.
enum class AlarmTimePart { Hour, Minute, HalfDay };
QString StepAlarmTime(const QString& time, AlarmTimePart part, bool up);

// The sound list: "None", then every ".wav" file of the folder "Alarm Sounds" of the data
// folder by name, without its extension.
QStringList AlarmSoundChoices();

// A right click on a sound label: the sound goes into slot 10 with ".wav" and plays at once
// ("None" plays nothing).
void PreviewAlarmSound(const QString& shown);

}  // namespace pw

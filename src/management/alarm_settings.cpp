/*
 * Moves the alarm settings between the shared table, the editor's state and the alarms file.
 * AlarmEditorFromTable makes a copy the editor can change freely, and ApplyAlarmEditor checks that
 * copy, puts it into the table and saves. The file's bytes are always made from the table, so the
 * table has to change before the save and is put back when the save fails. Editor rows count from
 * 0 and table slots from 1, so row k is slot k + 1.
 */
#include "management/alarm_settings.h"

#include "core/kept_text.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>

namespace pw {

namespace {

// Latin-1 turns a character it lacks into "?", which is why ApplyAlarmEditor refuses such text
// before anything is stored.
void WriteLine(QByteArray& out, const QString& text) {
    out += text.toLatin1();
    out += "\r\n";
}

// A number item: one blank (or the minus sign) before the digits and one blank after them.
void Number(QByteArray& out, int value) {
    // The sign takes the place of the leading blank: 5 gives " 5 " and -1 gives "-1 ".
    const QString digits = QString::number(value < 0 ? -value : value);
    WriteLine(out, (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits +
                       QStringLiteral(" "));
}

int16_t Flag(bool on) {
    return on ? 1 : 0;
}

}  // namespace

QByteArray AlarmFileBytes() {
    QByteArray out;
    // Ten slots of four lines, then 1 + 7 + 1 lines, make 49. Slot 10 is written as the table
    // holds it, including a name left by a preview.
    for (int n = 1; n <= 10; ++n) {
        WriteLine(out, AlarmSound[n]);
        WriteLine(out, AlarmTime[n]);
        Number(out, AlarmOn[n]);
        WriteLine(out, AlarmText[n]);
    }
    Number(out, AlarmRepeat);
    for (int d = 1; d <= 7; ++d) {
        Number(out, AlarmDays[d]);
    }
    Number(out, AlarmSilenceAllowed);
    return out;
}

IoStatus SaveAlarms() {
    const QString path = DataPath + QLatin1String(kAlarmsFile);
    ClearAttr(path);
    return ReplaceFileContent(path, AlarmFileBytes());
}

bool IsNoSound(const QString& sound) {
    const QString name = sound.trimmed();
    return name.isEmpty() || name.compare(QLatin1String(kNoSound), Qt::CaseInsensitive) == 0;
}

void ResetAlarmTable() {
    for (int n = 1; n <= 10; ++n) {
        AlarmSound[n] = QLatin1String(kNoSound);
        AlarmTime[n] = QStringLiteral("07:00 am");
        AlarmText[n].clear();
        AlarmOn[n] = 0;
    }
    AlarmDays = {};
    AlarmRepeat = 1;
    AlarmSilenceAllowed = 0;
}

AlarmEditorState AlarmEditorFromTable() {
    AlarmEditorState s;
    for (int k = 0; k < kAlarmRows; ++k) {
        const int n = k + 1;
        // Every spelling of no sound, the empty name included, is shown as the one entry "None"
        // that AlarmSoundChoices offers.
        s.rows[k] = {AlarmFlagSet(AlarmOn[n]), AlarmTime[n], AlarmText[n].left(kAlarmMessageLength),
                     IsNoSound(AlarmSound[n]) ? QString::fromLatin1(kNoSound) : AlarmSound[n]};
    }
    for (int d = 1; d <= 7; ++d) {
        s.days[d] = AlarmFlagSet(AlarmDays[d]);
    }
    s.repeat = AlarmRepeat >= 1 && AlarmRepeat <= 999 ? AlarmRepeat : 1;
    s.silenceAllowed = AlarmFlagSet(AlarmSilenceAllowed);
    return s;
}

IoStatus ApplyAlarmEditor(const AlarmEditorState& state) {
    // A message or a sound's name (a file's, which may be anyone's) that the file would hold
    // as "?" leaves the table and the file as they were.
    for (int k = 0; k < kAlarmRows; ++k) {
        // All rows are checked before the first assignment below, so a refusal needs nothing
        // undone.
        for (const QString& text : {state.rows[k].message, state.rows[k].sound}) {
            if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
                return IoStatus::Fail(
                    UnkeptCharRefusal(QString::fromLatin1(kAlarmKeeper), unkept->code, true));
            }
        }
    }
    // Copies of the whole table, taken before the first change, for the way back after a failed
    // save.
    const auto sound = AlarmSound;
    const auto time = AlarmTime;
    const auto on = AlarmOn;
    const auto text = AlarmText;
    const auto days = AlarmDays;
    const int16_t repeat = AlarmRepeat;
    const int16_t silence = AlarmSilenceAllowed;
    for (int k = 0; k < kAlarmRows; ++k) {
        const int n = k + 1;
        AlarmOn[n] = Flag(state.rows[k].on);
        AlarmTime[n] = state.rows[k].time;
        AlarmSound[n] = state.rows[k].sound;
        AlarmText[n] = state.rows[k].message.left(kAlarmMessageLength);
    }
    // A number outside 1 to 999 becomes 1 (0 and 1000 both do), so the narrowing cast cannot lose
    // anything.
    AlarmRepeat = static_cast<int16_t>(state.repeat >= 1 && state.repeat <= 999 ? state.repeat : 1);
    for (int d = 1; d <= 7; ++d) {
        AlarmDays[d] = Flag(state.days[d]);
    }
    AlarmSilenceAllowed = Flag(state.silenceAllowed);
    IoStatus written = SaveAlarms();
    if (!written) {
        // Nothing is shown as stored that is not in the file.
        AlarmSound = sound;
        AlarmTime = time;
        AlarmOn = on;
        AlarmText = text;
        AlarmDays = days;
        AlarmRepeat = repeat;
        AlarmSilenceAllowed = silence;
    }
    return written;
}

QString AlarmRowCaption(bool on) {
    return on ? QStringLiteral("Alarm On") : QStringLiteral("Alarm Off");
}

// Works on fixed positions: in "07:05 am" the hour is at 0, the minute at 3 and the half day at 6,
// so the layout is checked first.
QString StepAlarmTime(const QString& time, AlarmTimePart part, bool up) {
    if (!IsAlarmTime(time)) {
        return time;
    }
    int hour = time.left(2).toInt();
    int minute = time.mid(3, 2).toInt();
    QString half = time.mid(6, 2);
    switch (part) {
        case AlarmTimePart::Hour:
            hour += up ? 1 : -1;
            // Stepping up from 12 gives 13 and so 1, stepping down from 1 gives 0 and so 12; am or
            // pm stays as it is.
            hour = hour > 12 ? 1 : (hour < 1 ? 12 : hour);
            break;
        case AlarmTimePart::Minute:
            minute += up ? 1 : -1;
            // No carry into the hour: "07:59 am" stepped up becomes "07:00 am".
            minute = minute > 59 ? 0 : (minute < 0 ? 59 : minute);
            break;
        case AlarmTimePart::HalfDay:
            half = half == QLatin1String("pm") ? QStringLiteral("am") : QStringLiteral("pm");
            break;
    }
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(half);
}

QStringList AlarmSoundChoices() {
    QStringList choices;
    const QDir folder(DataPath + QLatin1String(kAlarmSoundsFolder));
    if (folder.exists()) {
        // QDir matches the pattern without regard to letter case, so "BELL.WAV" is listed too.
        const QStringList files =
            folder.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            // Cuts the four characters of ".wav": "Bell.wav" is offered as "Bell", and
            // PreviewAlarmSound adds the ending again.
            choices << file.left(file.size() - 4);
        }
    }
    // Put in front after the sorted names, so it comes first and is the sole choice when the
    // folder does not exist.
    choices.prepend(QLatin1String(kNoSound));
    return choices;
}

}  // namespace pw

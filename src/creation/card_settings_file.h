// The create-cards settings file "NCards.TXT": one CardCreateSettings record in the program
// folder. Loading checks every value, so a damaged or foreign file can neither crash the
// creation nor make cards from values no control offers; saving writes the whole record
// through the whole-file writer and keeps every byte the program does not own.
#pragma once

#include "core/card_create_settings.h"
#include "core/data_names.h"
#include "write/write_engine.h"

#include <QString>

#include <optional>

namespace pw {

// DataPath followed by "NCards.TXT".
QString CardSettingsPath();

// A holiday row's descriptor: "mm/dd  -  8 Hrs.", month first on every computer, so that all
// computers of an installation credit the same days; credit minutes as "mm/dd  -  8 : 30"; a
// floating holiday adds " FD", the ordinal digit (0 first .. 3 fourth, 4 last) and the weekday
// digit (0 Sunday .. 6 Saturday).
struct HolidayDescriptor {
    int month = 1;
    int day = 1;
    int hours = 8;
    int minutes = 0;
    bool withMinutes = false;  // written in the " : mm" form instead of " Hrs."
    bool floating = false;
    int ordinal = 0;
    int weekday = 0;
    friend bool operator==(const HolidayDescriptor&, const HolidayDescriptor&) = default;
};

// Reads a descriptor; nothing when it is blank or any part of it is missing or out of range
// (month 1-12, a day the month can have, hours 0-24, minutes 0-59, ordinal 0-4, weekday 0-6).
// A date that is no date month first but one day first ("25/12", written by a day-first
// computer before dates had one order) is read day first.
std::optional<HolidayDescriptor> ParseHolidayText(const QString& text);
// Writes a descriptor, month first.
QString HolidayText(const HolidayDescriptor& holiday);
// A stored descriptor as the window shows it: its date in the computer's order (day first when
// DateOrder is "2"), the rest as stored.
QString ShownHolidayText(const QString& stored);

// The settings of a first run: one week, no rounding, unpaid breaks, carry-over and shift
// adjustment off, the three ready-made holidays unticked and the other rows free. The
// one-day-card switch, the exempt weekdays and the unused fields keep the values of `held`.
CardCreateSettings DefaultCardSettings(const CardCreateSettings& held);

// Puts every value of `settings` that no control offers back to its default (a holiday row
// with an unreadable descriptor, name or switch back to its default row, among the rows the
// window shows) and makes a break length, shift step or shift length below one step one step.
// Rows 14 to 18, the one-day-card switch, the exempt weekdays and the unused fields are kept.
// Returns the names of the fields put back, empty when every value was sound.
QStringList CheckCardSettings(CardCreateSettings& settings);

struct CardSettingsLoad {
    CardCreateSettings settings;
    bool fromFile = false;  // false: the file was missing or unusable and defaults are used
    QString message;        // what the manager should be told; empty when nothing went wrong
};

// Reads the settings from `path`. A missing file gives the defaults without a message (the
// first run). A file that cannot be read, is shorter than one record or holds no settings
// record gives the defaults with a message; single values out of range are put back to their
// defaults and named in the message. `held` supplies what the defaults keep. Holiday dates of
// a record written day first (by a day-first computer before dates had one order; told by a
// date that reads day first only) are read day first and come back month first.
CardSettingsLoad LoadCardSettings(const QString& path, const CardCreateSettings& held);

// Writes `settings` as record 1 of `path` through the whole-file writer, also over a
// read-only file; bytes after the record in a longer file are kept.
IoStatus SaveCardSettings(const QString& path, const CardCreateSettings& settings);

// The body of the message shown when the settings could not be saved.
QString SaveCardSettingsErrorText(const QString& path);

}  // namespace pw

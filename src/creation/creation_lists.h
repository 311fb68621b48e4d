// What the Create Time Cards window decides without its widgets: the employee, project and
// card lists, the captions its scroll bars write, the rules of the project marks, the start
// date check, the Create Cards question, the holiday editor's Apply and the sentence of the
// conflicts dialog.
#pragma once

#include "core/card_create_settings.h"
#include "core/list_entry.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace pw {

// The employees cards may be made for, from the table in memory: active, listed, and of
// the manager's department when `deptFilter` names one ("***none***": every department).
// Text "Last , First MI   Number"; slot as item data; sorted by text.
std::vector<ListEntry> CreationEmployeeEntries(const QString& deptFilter);

// "General Purpose", "Assigned Department", then the trimmed names of the project list
// (Projects) in text order; blank names left out. Item data of a project: its element.
std::vector<ListEntry> CreationProjectEntries();

// The card files of the employee in `slot` that run on or after `scanDate`, in name order,
// each as two blanks and the name; names that carry no dates are left out. When none
// qualifies: four empty entries and the "No cards currently available" line; when the card
// folder cannot be read (a link in its place among the reasons), the same with a line saying
// so and why.
QStringList CardScanList(int slot, const QDate& scanDate);

// The captions the scroll bars write.
QString RoundFractionCaption(int fraction);  // " Nearest 1/4 Hr." .. " Nearest 1/12 Hr."
QString BreakCaption(int steps);             // "15 Minutes"
QString ShiftLengthCaption(int value);       // "1 Hr.", "1.5 Hrs." .. "12 Hrs."
QString ShiftStepCaption(int steps);         // "20 Mins."

// What a change of the project marks leads to: the marks to keep and the message to show
// (title and text; empty when none). Shift adjustment goes off with more than one mark;
// an eleventh mark (`last`, the row just changed) is taken back; no mark gives entry 0.
struct ProjectMarks {
    std::vector<int> marked;
    bool shiftAdjustOff = false;
    bool beep = false;
    QString title;
    QString text;
};
ProjectMarks CheckProjectMarks(std::vector<int> marked, int last, bool shiftAdjust);

// The refusal of Create Cards when a bi-monthly or monthly start date does not fall on the
// period's start day; nothing when it may go on.
struct StartRefusal {
    QString title;
    QString text;
};
std::optional<StartRefusal> CheckStartDay(int periodType, const QDate& start, int beginDay);

// The question Create Cards asks before a run: how many sets of cards (`periods`, the pay
// periods to create) are made for whom, how to choose more, and when cards made in advance
// show.
QString CreateCardsQuestion(int periods, bool selectedOnly);

// The first sentence of the conflicts dialog for `count` clashing cards.
QString ConflictCountSentence(int count);

// The fields of the holiday editor.
struct HolidayEditor {
    QString name;
    QString month;
    QString day;
    QString hours;
    QString minutes;
    bool floating = false;
    int ordinal = 0;  // 0 first .. 3 fourth, 4 last
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    std::array<bool, 7> exempt{};
};

// Apply: writes the editor into holiday row `row` of `settings`, or says why not (the field
// to go back to: 1 month, 2 day, 3 hours). An empty name frees the row, which also clears its
// tick and exempt days. A fixed date is any day a month can have (29 February too); the
// credit is kept as hours and minutes. A name holding a character the settings file cannot
// keep is refused, with the refusal that names it.
inline constexpr char kHolidayKeeper[] = "The card creation settings";
struct HolidayApply {
    bool freed = false;
    int badField = 0;  // 0: applied
    QString message;
};
HolidayApply ApplyHolidayEditor(const HolidayEditor& editor, int row, CardCreateSettings& settings);

// The editor opened on row `row`: its name and descriptor split into the fields, a floating
// date moved to its day in `year`.
HolidayEditor OpenHolidayEditor(const CardCreateSettings& settings, int row, int year);

// The day of a floating date in `year` ("05"), empty when it has none.
QString FloatingDayText(int month, int ordinal, int weekday, int year);

// What a key typed into editor field `field` (0 name, 1 month, 2 day, 3 hours, 4 minutes)
// does: Enter moves on to the next field as Tab does; the number fields take digits and
// backspace and refuse anything else with a beep, and a digit too when the field is `full`
// (it would be dropped unheard); the name takes every key. (The digits the credit's hours and
// minutes refuse after a separator: WholeNumberKeys.)
enum class EditorKey { Take, Refuse, NextField };
inline constexpr int kCreditHoursField = 3;
inline constexpr int kCreditMinutesField = 4;
EditorKey HolidayEditorKey(int field, QChar key, bool full);

// The month or day field as it is left: a number of one digit gets its leading zero ("5"
// becomes "05"); a blank field stays blank.
QString TwoDigitField(const QString& text);

// The text the working panel shows while a run creates cards.
inline constexpr char kCreatingCardsText[] = "Creating Time Cards..............";

}  // namespace pw

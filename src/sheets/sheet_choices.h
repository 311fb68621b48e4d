// The choices of the time sheet window as rules without the window: the texts it shows for
// the weekly overtime basis and its override, the date spinners, the project list and where
// a jump lands in the sheet.
#pragma once

#include "sheets/sheet_lines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace pw {

// The time sheet's project choice that takes in every project.
inline const QString kSheetAllProjects = QStringLiteral(" All Projects");
inline constexpr int kNoOverride = 19;
inline constexpr int kMaxOverride = 300;

// The name of weekday `k`, 1 Sunday to 7 Saturday.
QString SheetWeekdayName(int k);

// " Does Not Apply" for no basis day, else " <basis day> - <the day before it>".
QString WeekText(int basis);

// "None" for no override, else the hours and " hrs.".
QString OverrideText(int hours);

// From and Thru after a spinner moved `which` (0 From, 1 Thru) by `step` days: the other date
// follows when they would cross.
std::pair<QDate, QDate> StepRange(const QDate& from, const QDate& thru, int which, int step);

// The project choices: the entry for all projects, then every named project.
QStringList SheetProjectChoices(const QStringList& projects);

// The row where the block of the jump list's entry `name` begins: a heading (or a row of the
// hours-only view) whose first cell is that name, alone or followed by three blanks and the
// employee number. A name that only holds `name` ("Bali , Alan" for "Li , Al") is another
// block. Several employees of one name: the `occurrence`-th of their blocks, from 0. -1 when
// no block has the name.
int JumpTarget(const std::vector<SheetRow>& rows, const QString& name, int occurrence = 0);

// A date the program stored as text (the sheet's own range, or the calendar's); invalid when
// it is none.
QDate SheetDateOf(const QString& text);

}  // namespace pw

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

inline const QString kAllProjects = QStringLiteral(" All Projects");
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

// The first line that holds `text` in any letter case; -1 when none does.
int JumpTarget(const std::vector<SheetLine>& lines, const QString& text);

// The view button of the window (tip "  Only View Hours Worked  "): it offers the hours-only
// view while a finished sheet has one, and switches between it and the complete sheet. A
// cleared sheet goes back to the complete view with the button off.
inline const QString kHoursOnlyTip = QStringLiteral("  Only View Hours Worked  ");
inline const QString kCompleteViewTip = QStringLiteral("  View Complete Results  ");
class SheetViewState {
public:
    // A sheet was made: the complete view, the button on when there are hours-only lines.
    void Finished(bool hasHoursOnly) {
        available_ = hasHoursOnly;
        hoursOnly_ = false;
    }
    void Cleared() { available_ = hoursOnly_ = false; }
    // A click on the button: false (nothing changes) while it is off.
    bool Toggle() {
        if (!available_) {
            return false;
        }
        hoursOnly_ = !hoursOnly_;
        return true;
    }
    bool Available() const { return available_; }
    bool HoursOnly() const { return hoursOnly_; }
    const QString& Tip() const { return hoursOnly_ ? kCompleteViewTip : kHoursOnlyTip; }

private:
    bool available_ = false;
    bool hoursOnly_ = false;
};

// A date the program stored as text (the sheet's own range, or the calendar's); invalid when
// it is none.
QDate SheetDateOf(const QString& text);

}  // namespace pw

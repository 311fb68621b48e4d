// The calendar from which a manager picks a date for another window: the start or end of a
// date range, or the first day of a pay period. Insert writes the date into the caller's
// labels and the shared date texts itself.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/calendar_logic.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

// The caller's side: its date labels (start, end and, for the time sheet, the two copies; for
// the pay period start the date and weekday labels; null where a caller has none) and the
// place the calendar opens at.
struct CalendarCaller {
    BoundedArray<QLabel*, 0, 3> labels{};
    CalendarPlacement placement;
};

// The end of a date range that an Insert sets.
enum class CalendarEnd { Start, End };

// What the calendar is opened for: its request code (a kCalendar... code) and, where the caller
// has settled it, the end of the range every Insert sets; without one, Insert asks with its
// menu (the Insert menu of a range).
struct CalendarRequest {
    int16_t code = 0;
    std::optional<CalendarEnd> end;
};

#define FORM9_CONTROLS(ONE, ARRAY)  \
    ONE(QScrollBar, HScroll2)       \
    ONE(QLabel, Label7)             \
    ONE(QLabel, Label4)             \
    ONE(QLabel, Label5)             \
    ARRAY(QLabel, Label3, 7)        \
    ARRAY(ClickLabel, Label1, 42)   \
    ARRAY(QLabel, iconbutton, 2)    \
    ARRAY(ClickLabel, IconLabel, 2) \
    ONE(QPushButton, DumBut)

class Form9 : public BorderlessDialog {
    Q_OBJECT
public:
    Form9(const CalendarCaller& caller, const CalendarRequest& request, QWidget* parent = nullptr);

    void HScroll2_Change(int value);
    void Label1_Click(int index);
    void IconLabel_Click(int index);
    void Showmonth();

    // Label4 holds the displayed month's name, Label5 its year (neither shown).
    PW_CONTROL_MEMBERS(FORM9_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};
    QMenu* menu_insert = nullptr;
    QAction* mitem_startdate = nullptr;
    QAction* mitem_enddate = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void BuildWindow();
    void SetMonth(const QDate& firstOfMonth);
    QDate DisplayedMonth() const;
    void MarkCell(int index);
    void CopyLabelsBack(const std::array<QString, 4>& captions);

    ControlTree tree_;
    CalendarCaller caller_;
    std::optional<CalendarEnd> end_;  // the end every Insert sets, else asked with the menu
    int16_t code_ = 0;  // the request (its SavedDialogCode), the mode while the window is open
    int16_t menuAnswer_ = 0;  // the Insert menu's last answer (kInsertStart, kInsertEnd)
    int marked_ = -1;
    QDate archiveDate_;  // the card archive's codes: the date the window opened on
};

}  // namespace pw

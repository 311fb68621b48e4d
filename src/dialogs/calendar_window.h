// The calendar from which a manager picks a date for another window: the start or end of a
// date range, or the first day of a pay period. Insert writes the date into the caller's
// labels and the shared date texts itself.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/calendar_logic.h"
#include "dialogs/widget_kit_ui.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <functional>

namespace pw {

// The caller's side: its date labels (start, end and, for the time sheet, the two copies; for
// the pay period start the date and weekday labels; null where a caller has none) and the
// place the calendar opens at.
struct CalendarCaller {
    BoundedArray<QLabel*, 0, 3> labels{};
    CalendarPlacement placement;
};

class Form9 : public BorderlessDialog {
    Q_OBJECT
public:
    // Opens for the request code in DialogCode.
    explicit Form9(const CalendarCaller& caller, QWidget* parent = nullptr);

    void HScroll2_Change(int value);
    void Label1_Click(int index);
    void IconLabel_Click(int index);
    void Showmonth();

    QScrollBar* HScroll2 = nullptr;
    CaptionLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;  // displayed month's name (not shown)
    QLabel* Label5 = nullptr;  // displayed year (not shown)
    BoundedArray<QLabel*, 0, 6> Label3{};
    BoundedArray<ClickLabel*, 0, 41> Label1{};
    BoundedArray<IconButton, 0, 1> Buttons{};
    QMenu* menu_insert = nullptr;
    QAction* mitem_startdate = nullptr;
    QAction* mitem_enddate = nullptr;
    QPushButton* DumBut = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void BuildWindow();
    void SetMonth(const QDate& firstOfMonth);
    QDate DisplayedMonth() const;
    void MarkCell(int index);
    void CopyLabelsBack(const std::array<QString, 4>& captions);

    CalendarCaller caller_;
    int marked_ = -1;
    QDate archiveDate_;  // the card archive's codes: the date the window opened on
};

}  // namespace pw

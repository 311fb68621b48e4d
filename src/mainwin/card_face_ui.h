// The card face on the main window as built from its control table: the face panel and its
// frame, header, day rows, time grid with the link row, other hours, daily hours, tips and
// miles, totals, the adjacent-day overlay, the note panel, and the buttons placed beside it.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

namespace pw {

class CardFaceView {
public:
    explicit CardFaceView(const ControlTree& tree);

    QFrame* Panel1 = nullptr;
    QFrame* SSPanel7 = nullptr;
    ClickLabel* Image8 = nullptr;
    BoundedArray<QFrame*, 0, 10> Shape8{};
    BoundedArray<ClickLabel*, 0, 1> EmpName{};    // 0 name, 1 number
    BoundedArray<ClickLabel*, 0, 1> Label5{};     // first and last date of the card
    BoundedArray<ClickLabel*, 0, 1> Label51{};    // hidden first and last date
    BoundedArray<ClickLabel*, 0, 1> Label36{};    // 0 edit legend, 1 shift adjustment legend
    BoundedArray<ClickLabel*, 0, 7> Days{};       // 1 Sunday to 7 Saturday
    BoundedArray<ClickLabel*, 0, 6> Label14{};    // row dates
    BoundedArray<ClickLabel*, 0, 20> CardNote{};  // 1 to 7 note buttons, 20 "  Hide  "
    BoundedArray<ClickLabel*, 0, 6> ASRLabel{};
    ClickLabel* Image26 = nullptr;                 // today's row marker
    BoundedArray<ClickLabel*, 0, 95> TimeLabel{};  // 0-83 the grid, 84-95 the link row
    BoundedArray<ClickLabel*, 0, 13> OtherHrs{};
    BoundedArray<ClickLabel*, 0, 6> RegHours{};
    BoundedArray<ClickLabel*, 0, 6> OTHours{};
    BoundedArray<ClickLabel*, 0, 6> EnterTip{};
    BoundedArray<ClickLabel*, 0, 20> Label50{};  // 7-13 miles, 0-6 "Miles", 14-20 "Tips"
    BoundedArray<ClickLabel*, 0, 2> TotalHours{};
    BoundedArray<ClickLabel*, 0, 3> Label29{};  // 1 tips total, 3 miles line
    BoundedArray<ClickLabel*, 0, 7> Label20{};  // 7 mileage total
    ClickLabel* Image33 = nullptr;
    ClickLabel* Trimmer = nullptr;
    QListWidget* List14 = nullptr;
    BoundedArray<QFrame*, 0, 7> Panel{};  // 5 overlay, 6 its frame, 7 bulletin strip
    BoundedArray<ClickLabel*, 0, 1> Label25{};
    BoundedArray<ClickLabel*, 0, 2> Picture7{};  // 0 tomorrow, 1 hide overlay, 2 yesterday
    BoundedArray<ClickLabel*, 0, 31> InOutLbl{};
    BoundedArray<QFrame*, 0, 5> Picture2{};  // 3 note panel, 4 and 5 its frames
    BoundedArray<QLineEdit*, 0, 1> Text2{};  // 0 employee's note, 1 manager's note
    BoundedArray<ClickLabel*, 0, 1> Label56{};
    QFrame* SSPanel23 = nullptr;  // project selector
    ClickLabel* Label54 = nullptr;
    BoundedArray<ClickLabel*, 0, 2> Image2{};
    ClickLabel* EditedTimes = nullptr;
    ClickLabel* CardOverButton = nullptr;
    ClickLabel* Over = nullptr;
};

}  // namespace pw

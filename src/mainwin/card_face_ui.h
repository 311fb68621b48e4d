// The card face on the main window as built from its control table: the face panel and its
// frame, header, day rows, time grid with the link row, other hours, daily hours, tips and
// miles, totals, the adjacent-day overlay, the note panel, and the buttons placed beside it.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

#include <array>

namespace pw {

class CardFaceView {
public:
    explicit CardFaceView(const ControlTree& tree);

    QFrame* Panel1 = nullptr;
    QFrame* SSPanel7 = nullptr;
    ClickLabel* Image8 = nullptr;
    std::array<QFrame*, 11> Shape8{};
    std::array<ClickLabel*, 2> EmpName{};    // 0 name, 1 number
    std::array<ClickLabel*, 2> Label5{};     // first and last date of the card
    std::array<ClickLabel*, 2> Label51{};    // hidden first and last date
    std::array<ClickLabel*, 2> Label36{};    // 0 edit legend, 1 shift adjustment legend
    std::array<ClickLabel*, 8> Days{};       // 1 Sunday to 7 Saturday
    std::array<ClickLabel*, 7> Label14{};    // row dates
    std::array<ClickLabel*, 21> CardNote{};  // 1 to 7 note buttons, 20 "  Hide  "
    std::array<ClickLabel*, 7> ASRLabel{};
    ClickLabel* Image26 = nullptr;            // today's row marker
    std::array<ClickLabel*, 96> TimeLabel{};  // 0-83 the grid, 84-95 the link row
    std::array<ClickLabel*, 14> OtherHrs{};
    std::array<ClickLabel*, 7> RegHours{};
    std::array<ClickLabel*, 7> OTHours{};
    std::array<ClickLabel*, 7> EnterTip{};
    std::array<ClickLabel*, 21> Label50{};  // 7-13 miles, 0-6 "Miles", 14-20 "Tips"
    std::array<ClickLabel*, 3> TotalHours{};
    std::array<ClickLabel*, 4> Label29{};  // 1 tips total, 3 miles line
    std::array<ClickLabel*, 8> Label20{};  // 7 mileage total
    ClickLabel* Image33 = nullptr;
    ClickLabel* Trimmer = nullptr;
    QListWidget* List14 = nullptr;
    std::array<QFrame*, 8> Panel{};  // 5 overlay, 6 its frame, 7 bulletin strip
    std::array<ClickLabel*, 2> Label25{};
    std::array<ClickLabel*, 3> Picture7{};  // 0 tomorrow, 1 hide overlay, 2 yesterday
    std::array<ClickLabel*, 32> InOutLbl{};
    std::array<QFrame*, 6> Picture2{};  // 3 note panel, 4 and 5 its frames
    std::array<QLineEdit*, 2> Text2{};  // 0 employee's note, 1 manager's note
    std::array<ClickLabel*, 2> Label56{};
    QFrame* SSPanel23 = nullptr;  // project selector
    ClickLabel* Label54 = nullptr;
    std::array<ClickLabel*, 3> Image2{};
    ClickLabel* EditedTimes = nullptr;
    ClickLabel* CardOverButton = nullptr;
    ClickLabel* Over = nullptr;
};

}  // namespace pw

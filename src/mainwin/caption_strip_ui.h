// The main window's chrome as built from its control table: the main panel, the drag bar, the
// clock, the alert and notification lines, the small picture buttons, the bulletin strip and
// the hidden working lists.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace pw {

class CaptionStripView {
public:
    explicit CaptionStripView(const ControlTree& tree);

    QFrame* MainPanel = nullptr;
    ClickLabel* Label30 = nullptr;  // the drag bar
    std::array<ClickLabel*, 3> Image9{};
    std::array<ClickLabel*, 3> Label22{};    // 1 version, 2 management heading
    std::array<ClickLabel*, 3> DateLabel{};  // 0 time, 1 date, 2 weekday
    ClickLabel* Picture4 = nullptr;          // the time, drawn
    std::array<ClickLabel*, 2> MsgLabel{};   // employee alert counters
    std::array<ClickLabel*, 2> Image22{};
    std::array<ClickLabel*, 6> Alertoff{};  // alert switches; tag "0" on, "1" off
    std::array<ClickLabel*, 6> Image7{};
    std::array<QFrame*, 10> Line4{};
    ClickLabel* MinBut = nullptr;
    ClickLabel* Image27 = nullptr;
    ClickLabel* Image10 = nullptr;
    ClickLabel* Image19 = nullptr;
    ClickLabel* Image20 = nullptr;
    ClickLabel* Image21 = nullptr;
    ClickLabel* Image30 = nullptr;
    ClickLabel* Image31 = nullptr;
    std::array<ClickLabel*, 34> Image1{};
    std::array<ClickLabel*, 51> Image23{};
    ClickLabel* Label46 = nullptr;
    QFrame* SSPanel19 = nullptr;
    ClickLabel* AlarmMsgLbl = nullptr;
    ClickLabel* NotifyFail = nullptr;
    ClickLabel* Picture8 = nullptr;
    ClickLabel* Bulletin = nullptr;
    ClickLabel* IsFontAvailable = nullptr;
    QPushButton* DummyButton = nullptr;
    QPushButton* Command1 = nullptr;  // the bulletin button
    QPushButton* Command2 = nullptr;  // sends the pending notifications at once
    QListWidget* List15 = nullptr;    // pending notification lines
    QListWidget* List11 = nullptr;
    QListWidget* List12 = nullptr;
    QListWidget* List13 = nullptr;
};

}  // namespace pw

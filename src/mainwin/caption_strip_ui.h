// The main window's chrome as built from its control table: the main panel, the drag bar, the
// clock, the alert and notification lines, the small picture buttons, the bulletin strip and
// the hidden working lists.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace pw {

class CaptionStripView {
public:
    explicit CaptionStripView(const ControlTree& tree);

    // The bulletin label as wide as its text, and its strip Picture8 long enough to carry the
    // label from the right edge of the panel `Panel`(7) until the whole text has passed it.
    void FitBulletinStrip();
    // The marquee started: the strip at the panel's left edge, the label just beyond its right.
    void StartBulletinStrip();
    // The marquee stopped: the strip and the label back at their resting places, to be read.
    void RestBulletinStrip();

    QFrame* MainPanel = nullptr;
    ClickLabel* Label30 = nullptr;  // the drag bar
    BoundedArray<ClickLabel*, 0, 2> Image9{};
    BoundedArray<ClickLabel*, 0, 2> Label22{};    // 1 version, 2 management heading
    BoundedArray<ClickLabel*, 0, 2> DateLabel{};  // 0 time, 1 date, 2 weekday
    ClickLabel* Picture4 = nullptr;               // the time, drawn
    BoundedArray<ClickLabel*, 0, 1> MsgLabel{};   // employee alert counters
    BoundedArray<ClickLabel*, 0, 1> Image22{};
    BoundedArray<ClickLabel*, 0, 5> Alertoff{};  // alert switches; tag "0" on, "1" off
    BoundedArray<ClickLabel*, 0, 5> Image7{};
    BoundedArray<QFrame*, 0, 9> Line4{};
    ClickLabel* MinBut = nullptr;
    ClickLabel* Image27 = nullptr;
    ClickLabel* Image10 = nullptr;
    ClickLabel* Image19 = nullptr;
    ClickLabel* Image20 = nullptr;
    ClickLabel* Image21 = nullptr;
    ClickLabel* Image30 = nullptr;
    ClickLabel* Image31 = nullptr;
    BoundedArray<ClickLabel*, 0, 33> Image1{};
    BoundedArray<ClickLabel*, 0, 50> Image23{};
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

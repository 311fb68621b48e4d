// What the card engine shows on the open card's face. The main window implements it; the
// engine only hands it texts, so punches can be written and tested without a window.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

class CardFaceView {
public:
    virtual ~CardFaceView() = default;
    // Time slot `slot` now shows `caption`, with the punch date as its tip.
    virtual void ShowPunch(int slot, const QString& caption, const QString& tip) = 0;
    // A punch can be undone now.
    virtual void EnableUndo() = 0;
    // The In/Out mark of rack card `rackIndex` shows punch state `state` (1 in, 2 out,
    // 3 on break).
    virtual void ShowRackPunchState(int rackIndex, int16_t state) = 0;
};

// The face the engine writes to; none (nullptr) while no card face exists.
void SetCardFaceView(CardFaceView* view);
CardFaceView* ActiveCardFaceView();

}  // namespace pw

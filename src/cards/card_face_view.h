// What the card engine shows on the open card's face. The main window implements it; the
// engine only hands it texts, so punches can be written and tested without a window.
#pragma once

#include <QString>

namespace pw {

class CardFaceView {
public:
    virtual ~CardFaceView() = default;
    // Time slot `slot` now shows `caption`, with the punch date as its tip.
    virtual void ShowPunch(int slot, const QString& caption, const QString& tip) = 0;
    // A punch can be undone now.
    virtual void EnableUndo() = 0;
};

// The face the engine writes to; none (nullptr) while no card face exists.
void SetCardFaceView(CardFaceView* view);
CardFaceView* ActiveCardFaceView();

}  // namespace pw

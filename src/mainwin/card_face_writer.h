// Copies a computed card face and the opening's screen into the main window's controls.
#pragma once

namespace pw {

class Form1;
struct CardFaceModel;
struct CardScreen;

// Every caption, tag, colour, place and visibility of the face and back that the model holds.
void WriteCardFace(Form1& window, const CardFaceModel& face);

// The card in place of the rack: header of the face and back from CurCard, the back's rates,
// the action buttons by the employee's rights, the quick view's differences.
void WriteCardScreen(Form1& window, const CardScreen& screen);

// The rack back in place of the card.
void CloseCardScreen(Form1& window);

}  // namespace pw

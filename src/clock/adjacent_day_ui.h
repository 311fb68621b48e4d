// Around the card face on the main window: the overlay with the day before or after the card
// (Picture7), the project selector and its rename image, and the card editor's project button.
#pragma once

namespace pw {

class Form1;

// Connects the day buttons, the project selector, the rename image and the project button.
void ConnectAdjacentDay(Form1& form);

// 0 tomorrow's slots, 2 yesterday's, 1 hides the overlay; 5 hides it for a caller that is
// about to change the card face.
void Picture7_Click(Form1& form, int index);
void SSPanel23_Click(Form1& form);
void Image2_Click(Form1& form, int index);
void ProjBut_Click(Form1& form);

}  // namespace pw

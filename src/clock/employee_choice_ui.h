// The employee choice of the manager's card panel on the main window (EmpSel and Combo1).
#pragma once

namespace pw {

class Form1;

// EmpSel pressed (or the panel opening with 99 in MsgCode): the menu of the two lists, then
// the chosen list in Combo1 with its first entry selected and the caption over it.
void EmpSel_Click(Form1& form);

// Connects EmpSel of `form`.
void ConnectEmployeeChoice(Form1& form);

}  // namespace pw

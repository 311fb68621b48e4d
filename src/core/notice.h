// The notice window as the logic reaches it, and the password gate in front of the manager
// functions.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// A notice: its text under its caption (shown trimmed).
struct NoticeRequest {
    QString caption;
    QString text;
};

// Shows `notice` in the notice window, or in the system message box while there is none.
void ShowNotice(const NoticeRequest& notice);

// Shows the password prompt modally for `requestCode`; returns its grant (0 = not granted;
// the request code, or 5 for closing, when granted). Without an installed prompt nothing is
// granted.
int16_t AskPassword(int16_t requestCode);

// Ends the program at once (see Seams::EndProgram).
void EndProgram();

}  // namespace pw

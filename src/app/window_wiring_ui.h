// The program's composition root: the one place that puts every window of a folder behind the
// seams (core/seams.h) through which the logic and the windows of other folders reach it. The
// folders' windows never install one another; the program calls WireWindows once at start, the
// tests the part their case needs.
#pragma once

namespace pw {

// Everything, in the start's order, before the main window is built: the system message box,
// the program's message box, the start windows (WireStartWindows) and the main window's part
// (WireMainWindowSeams).
void WireWindows();

// The windows installed once at start, which no main window needs to exist: the employee
// window, the e-mail settings, the message windows, backup, card creation, the workplace panel,
// the card archive and the management windows.
void WireStartWindows();

// What every main window, as it is built, has put behind its seams (Form1::SetWiring): these
// seams lead into the main window itself or are taken over by each main window built, so they
// are wired with it, where its own building used to install them: the manager panel's card
// print and transport, the time sheet, the password prompt, the settings windows, the card
// view's print, and the name keypad when none is installed yet.
void WireMainWindowSeams();

}  // namespace pw

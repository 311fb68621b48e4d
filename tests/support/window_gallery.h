// The windows of the program, each opened in a chosen state by name, for render_window to draw
// and for the layout check to walk.
// Windows: station-splash, msgbox-yesno, msgbox-ok, msgbox-warning, msgbox-pdf (the time sheet's
// notice of a sheet printed to a PDF file), search, alert, keypad,
// keypad-list, tips,
// calendar, print; the main window as designed (main) and with its card screens shown as a card
// opening, the turn-over, the editor and the manager panel show them (main-card, main-back,
// main-editor, main-comp, main-manager, and the day before the card as main-link); the employee
// database (employees, employees-edit,
// employees-accrued, and employees-limit with the panel that sets the allowed clock times
// open; employees-new, a new employee begun, drawn by name only); a popup menu of the menu
// window as it pops up (menu-<name>, e.g. menu-menu_setup, menu-menu_legend with the start-up's
// legend captions).
// The card print and export dialog in its three layouts: cards-print, cards-export,
// cards-transport (and its transport in as cards-transport-in).
// The real opening of a prepared card from the rack: main-open (its face), main-open-back and
// main-open-all (the all-projects view);
// the same card picked by a manager from the card panel's results, turned over:
// main-open-manager; the manager's Edit of it, a slot chosen and a time half typed:
// main-open-manager-editor. Its card editor opened by the ribbon's Edit with a slot chosen and a
// time half typed (main-open-editor), and by Comp. with a category and an amount chosen
// (main-open-comp).
// The password prompt at start-up and with its keyboard shown: prompt-startup, prompt-keyboard.
// The rack filled by the program from a prepared folder of twelve employees: main-rack
// (on a workstation without the management panel: main-rack-station, drawn by name only). The
// clock-in options question of a card under the half-hour rule: clock-options. The e-mail
// notification settings (mail-settings), the message composer (mail-compose) and the message
// center with a message opened (mail-center).
// The card panel opened by a manager with the month's cards of Ada shown:
// main-open-manager-results; the same panel emptied by a month with no card after a card's
// note was opened (main-open-manager-emptied), and by another employee chosen while the card's
// back was up (main-open-manager-emptied-back); both drawn by name only, not walked.
// The backup window (backup), its export file name picker
// (backup-export) and the restore window with a set chosen (restore).
// The security and data settings on a first start (security), with a workstation listed
// (security-list) and changing it (security-change); the program defaults (defaults); the
// share dialog (share).
// The create-cards window (create-cards, create-cards-holiday with its holiday editor open,
// create-cards-monthly, create-cards-working while a run goes) and its card date conflicts
// dialog (conflicts). The time sheet window with
// a finished sheet of a week (sheets).
// The workplace panel as the bulletin editor (workplace-bulletin), the status message
// (workplace-status), the employee status board (workplace-board), the rack organizer
// (workplace-racks), and the card archive's archive panel (workplace-archive) and retrieve
// panel after a review of two archived cards (workplace-retrieve).
// The management dialog in each mode: manage-notice, manage-print-employees,
// manage-print-alerts, manage-printer, manage-restore, manage-alarms, manage-missing-card; the
// list window as the project list (projects), the open card's projects (projects-card) and the
// employee alerts (alerts).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace pw::test {

// The names of the windows the gallery opens (menus aside: menu-<name> opens the menu window's
// popup menu of that name).
const QStringList& GalleryWindows();

// The program's state every window of the gallery starts from: six employees, a date and the
// date formats.
void PrepareGallery();

// The window of that name, opened and filled; nullptr for a name the gallery does not know.
std::unique_ptr<QWidget> OpenGalleryWindow(const QString& name);

}  // namespace pw::test

// Hooks the popup menus call into windows that other folders build: the password prompt, the
// card panel's close and delete procedures, the management dialog, the project list editor,
// the e-mail settings window, the menu window that pops a menu, and the sounds and guide
// that only a window can play or open. Each window installs its
// hook when it exists; an empty hook means the window is not there, and the item says so.
#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

struct MenuHooks {
    // Pops `menu` (a top-level menu's name) at `at` (global position; none = at the mouse)
    // and returns the control name of the item chosen, or nothing when it was dismissed.
    std::function<std::optional<QString>(const QString& menu, std::optional<QPoint> at)> Pop;
    // The password prompt for a right's request code; true when it was granted.
    std::function<bool(int16_t request)> AskPassword;
    // The card panel's CloseCards and DeleteCards with their mode.
    std::function<void(int16_t mode)> CloseCards;
    std::function<void(int16_t mode)> DeleteCards;
    // The management dialog, opened with its request code in DialogCode (alarms, printer).
    std::function<void()> ManagementDialog;
    // The project list editor, opened with DialogCode 0.
    std::function<void()> ProjectListEditor;
    // The e-mail settings window's port label takes `port`.
    std::function<void(const QString& port)> SmtpPortChosen;
    // The click sound, the system's warning beep and the program guide.
    std::function<void()> Click;
    std::function<void()> Beep;
    std::function<void()> OpenGuide;
};
inline MenuHooks MenuSeams;

inline void ResetMenuHooks() {
    MenuSeams = MenuHooks{};
}

}  // namespace pw

// The management dialog Form22: its request codes with their captions, panels, sizes, buttons
// and answers, the size of a notice, and the answers of the print options. The window keeps
// the request it was opened with for the whole time it is open, so nothing that changes
// DialogCode meanwhile (a timer, another window) changes what it answers.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Requests of Form22 besides the alarms and the default printer (core/codes.h).
inline constexpr int16_t kPrintAlerts = -899;
// Answers of the alert print options.
inline constexpr int16_t kPrintAllAlerts = 100;
inline constexpr int16_t kPrintSelectedAlerts = 200;

enum class ManagePanel { Notice, PrintOptions, Printers, Restore, Alarms, MissingCard };

struct ManageMode {
    int16_t code = 0;  // the request; 0 for a notice (any code without a row)
    QString caption;   // empty: the notice's own title
    ManagePanel panel = ManagePanel::Notice;
    int width = 0;            // twips; 0: from the notice's text (NoticeSize)
    int height = 0;           // twips; for the alarms the panel's height + 450
    QString button5;          // the window-level button's caption; empty: not shown
    bool answers = false;     // the caller reads an answer from DialogCode
    bool clickSound = false;  // the click sound on opening (a notice plays the notify chime)
};

// The row of `code`; a code without a row gives the notice row.
ManageMode ManageModeFor(int16_t code);

// The smallest window any mode but the print options takes.
inline constexpr int kManageMinWidth = 4650;
inline constexpr int kManageMinHeight = 1725;
inline constexpr int kAlarmPanelWidth = 8400;
inline constexpr int kAlarmPanelHeight = 6000;

struct TwipsSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

// A notice sized to its text (width + 1320, height + 1500), never below the minimum.
TwipsSize NoticeSize(int textWidth, int textHeight);

// The window size of `mode` (a notice's from its text), the minimum applied to every mode but
// the print options.
TwipsSize ManageWindowSize(const ManageMode& mode, int textWidth = 0, int textHeight = 0);

// True when Enter closes the notice: its caption, trimmed, is "Access Denied".
bool EnterClosesNotice(const QString& caption);

// The answer of the employee information print options: 8 the complete list, 10 the selected
// employee, each 8 higher with "Sick,Vacation,Personal etc..." ticked.
int16_t EmployeePrintAnswer(bool selectedEmployee, bool includeAccruals);

// The answer of the alert print options: 100 all alerts, 200 the selected ones.
int16_t AlertPrintAnswer(bool selectedAlerts);

}  // namespace pw

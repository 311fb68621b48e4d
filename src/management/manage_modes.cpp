/*
 * A constant table maps each request code to a dialog's caption, panel, size and button, and small
 * functions beside it work out window sizes and answer codes. Form22 looks up its row once, while
 * it is being built, then asks for sizes during layout and for print answers when it closes.
 * Nothing here keeps changing state.
 */
#include "management/manage_modes.h"

#include "core/codes.h"

#include <algorithm>
#include <array>

namespace pw {

namespace {

// clang-format off
const std::array<ManageMode, 6> kModes = {{
    {kPrintEmployeeInfo,       "Print Employee Info",       ManagePanel::PrintOptions, 3910, 3630, "Print",  true,  true},
    {kPrintAlerts,             "Print Employee Alerts",     ManagePanel::PrintOptions, 3910, 3630, "Print",  true,  true},
    {kManagePrinter,           "Select Default Printer",    ManagePanel::Printers,     5895, 3765, "Select", false, true},
    {kRestoreEmployeeDatabase, "Restore Employee Database", ManagePanel::Restore,      5895, 5160, "",       false, true},
    {kManageAlarms,            "Set Alarms",                ManagePanel::Alarms,       kAlarmPanelWidth, kAlarmPanelHeight + 450, "", false, true},
    {kMissingCardDialog,       "Time Card Missing",         ManagePanel::MissingCard,  4260, 4450, "",       true,  false},
}};
// clang-format on

}  // namespace

ManageMode ManageModeFor(int16_t code) {
    const auto* it = std::find_if(kModes.begin(), kModes.end(),
                                  [code](const ManageMode& m) { return m.code == code; });
    if (it != kModes.end()) {
        return *it;
    }
    // The defaults of ManageMode already describe a notice (code 0, no size of its own, no click
    // sound), so only the button caption is filled in.
    ManageMode notice;
    notice.button5 = QStringLiteral("OK");
    return notice;
}

TwipsSize NoticeSize(int textWidth, int textHeight) {
    // A text of 3000 by 400 twips gives 4320 by 1900; the width is then lifted to 4650.
    return {std::max(textWidth + 1320, kManageMinWidth),
            std::max(textHeight + 1500, kManageMinHeight)};
}

TwipsSize ManageWindowSize(const ManageMode& mode, int textWidth, int textHeight) {
    if (mode.panel == ManagePanel::Notice) {
        return NoticeSize(textWidth, textHeight);
    }
    if (mode.panel == ManagePanel::PrintOptions) {
        return {mode.width, mode.height};
    }
    // The missing card row, 4260 by 4450, is widened to 4650 and keeps its height.
    return {std::max(mode.width, kManageMinWidth), std::max(mode.height, kManageMinHeight)};
}

bool EnterClosesNotice(const QString& caption) {
    return caption.trimmed() == QLatin1String("Access Denied");
}

int16_t EmployeePrintAnswer(bool selectedEmployee, bool includeAccruals) {
    const int list = selectedEmployee ? 11 : 9;
    const int include = includeAccruals ? 8 : 0;
    // The selected employee with accruals gives 11 + 8 - 1 = 18.
    return static_cast<int16_t>(list + include - 1);
}

int16_t AlertPrintAnswer(bool selectedAlerts) {
    return selectedAlerts ? kPrintSelectedAlerts : kPrintAllAlerts;
}

}  // namespace pw

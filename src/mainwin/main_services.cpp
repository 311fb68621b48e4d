/*
 * Relays layout and bulletin requests to the main window through Hooks, and computes a few answers
 * that need no window. The two relays first update what lies outside the window, the popup menu
 * items or BulletinRec, and then call their hook if one is set, so that update happens even
 * without a hook. The remaining functions only return a value and depend on no earlier call.
 */
#include "mainwin/main_services.h"

#include "core/clock.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "mainwin/popup_menus.h"

#include <QDate>

namespace pw {

void ShowMgrFunctions(int16_t show) {
    // Only -1 counts as on; any other value, 1 included, hides the items and reaches the hook as
    // 0.
    ShowManagementItems(show == -1);
    if (Hooks.ShowMgrFunctions) {
        Hooks.ShowMgrFunctions(show == -1 ? -1 : 0);
    }
}

void ScrollBulletin(int16_t mode) {
    // Mode 1 leaves Suspended as it stands.
    if (mode != 1) {
        BulletinRec.Suspended = -1;
    }
    if (Hooks.ScrollBulletin) {
        Hooks.ScrollBulletin(mode == 1);
    }
}

QString GetCarryOverText() {
    const QString nl = NL.Raw();
    const QString nl2 = NL2.Raw();
    return QStringLiteral("Do you want carry this time over to yesterday's shift ?") + nl2 +
           QStringLiteral("Selecting YES...") + nl +
           QStringLiteral(
               "The time entered will be included as part of yesterday's shift and "
               "the hours worked will be credited to yesterday's total.") +
           nl2 +
           QStringLiteral("Carry-Over times are noted with the letter 'C'. Example c10:12 am") +
           nl2 + QStringLiteral("Selecting NO... ") + nl +
           QStringLiteral(
               "The time will be entered as the start of a NEW SHIFT and no further "
               "times can be carried over to yesterday.") +
           nl2 +
           QStringLiteral(
               "NOTE : Once a new shift begins, this message box is by-passed for the "
               "remainder of the day.");
}

int16_t HelpTopicFor(bool cardOpen, bool managerPanelEnabled) {
    // An open card wins even when the manager panel is enabled too.
    if (cardOpen) {
        return 370;
    }
    return managerPanelEnabled ? 430 : 10;
}

int16_t FindNthWeekday(int month, int ordinal, int weekday, int year) {
    if (month < 1 || month > 12 || ordinal < 0 || ordinal > 4 || weekday < 1 || weekday > 7) {
        return 0;
    }
    if (year == 0) {
        year = Today().year();
    }
    const QDate first(year, month, 1);
    // The month is already checked, so this catches a year QDate cannot represent.
    if (!first.isValid()) {
        return 0;
    }
    // QDate counts Monday 1 to Sunday 7; the callers count Sunday 1 to Saturday 7.
    const int wanted = weekday == 1 ? 7 : weekday - 1;
    int found = 0;
    int16_t last = 0;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        if (QDate(year, month, d).dayOfWeek() != wanted) {
            continue;
        }
        // The last match may be the fourth or the fifth, so the scan runs to the month's end,
        // overwriting the day each time.
        if (ordinal == 4) {
            // For the second Sunday of March 2024 (ordinal 1, weekday 1), wanted is 7: day 3
            // raises found to 1, and day 10 is returned.
            last = static_cast<int16_t>(d);
        } else if (found++ == ordinal) {
            return static_cast<int16_t>(d);
        }
    }
    return ordinal == 4 ? last : 0;
}

}  // namespace pw

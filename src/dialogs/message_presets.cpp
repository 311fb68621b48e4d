#include "dialogs/message_presets.h"

#include "core/state_dialogs.h"

#include <initializer_list>
#include <utility>

namespace pw {

namespace {

using Lines = std::initializer_list<std::pair<int, const char*>>;

MsgPreset Make(int16_t code, const char* title, Lines lines, MsgButtons buttons, bool enter,
               int16_t shrink) {
    MsgPreset p;
    p.code = code;
    p.title = QString::fromLatin1(title);
    for (const auto& [n, text] : lines) {
        p.lines[static_cast<std::size_t>(n)] = QString::fromLatin1(text);
    }
    p.buttons = buttons;
    p.enterCloses = enter;
    p.shrink = shrink;
    return p;
}

// A preset that shows the caller's title and body.
MsgPreset Caller(int16_t code, double font, MsgButtons buttons, bool enter, int16_t shrink) {
    MsgPreset p = Make(code, "", {}, buttons, enter, shrink);
    p.title = MsgLines[2];
    p.lines[1] = MsgLines[1];
    p.lineFont = font;
    return p;
}

QString OvertimeExplanation() {
    const QChar cr(13);
    return QStringLiteral(
               "If overtime is calculated on a weekly basis and your pay period contains "
               "overlapping time cards you should set the Weekly Overtime Basis to the day of "
               "the week that matches your week such as Sun thru Sat or Mon thru Sun, etc.  This "
               "is necessary if pay periods overlap multiple time cards.") +
           cr + cr + QStringLiteral("EXPLANATION OF OVERLAPPING CARDS :") + cr +
           QStringLiteral(
               "If the last time card of the previous pay period contains hours necessary in "
               "calculating weekly overtime for the current pay period that card is considered "
               "overlapping. In this case if you set the Weekly Overtime Basis to Mon thru Sun "
               "and the first card used in calculating the current pay period hours starts on "
               "Tuesday then the hours worked on Monday of the previous time card will be used "
               "to calculate weekly overtime.") +
           cr + cr +
           QStringLiteral(
               "You can also change the weekly hours to base overtime on by setting the "
               "Override Value. This value will be used instead of the value applied to the "
               "time card when it was created. If when you created the time card the "
               "employee's weekly overtime value was 40 hours and you want to base it on 35 you "
               "would set the override value to 35.");
}

constexpr MsgButtons YN = MsgButtons::YesNo;
constexpr MsgButtons OK = MsgButtons::Ok;

}  // namespace

bool IsMessagePreset(int16_t code) {
    switch (code) {
        case 100:
        case 200:
        case 300:
        case 400:
        case 500:
        case 600:
        case 700:
        case 800:
        case 900:
        case 1000:
        case 1100:
        case 1123:
        case 1200:
        case 1300:
        case 1400:
        case 1500:
        case 1600:
        case 1700:
        case 2000:
        case 2100:
        case 2200:
        case 2300:
        case 2400:
        case 2401:
        case 2405:
        case 4405:
        case 2410:
        case 2420:
        case 2422:
        case 2425:
        case 2430:
        case 2431:
        case 7777:
        case 8881:
        case 8888:
        case 9999:
            return true;
        default:
            return false;
    }
}

MsgPreset MessagePreset(int16_t code) {
    const char* moveLine = "       You are about to move the selected employee from the";
    const char* moveQuestion = "       Are you sure you want to move the employee?";
    switch (code) {
        case 100:
            return Make(code, "Change Employee Status",
                        {{2, moveLine},
                         {3, "       Current Employees List to the Past Employees List."},
                         {5, moveQuestion}},
                        YN, false, 4100);
        case 200:
            return Make(code, "Change Employee Status",
                        {{2, moveLine},
                         {3, "       Past Employees List to the Current Employees List."},
                         {5, moveQuestion}},
                        YN, false, 4100);
        case 300:
            return Make(code, "Delete The Current Employee",
                        {{3, "       Delete this employee name and the time card data"},
                         {4, "       associated with it?"}},
                        YN, false, 4400);
        case 400:
            return Make(code, "Copy Database",
                        {{2, "   An automatic backup of the employee database was"},
                         {3, "   performed earlier today."},
                         {5, "   Do you want to copy over that backup?"}},
                        YN, false, 4400);
        case 500:
            return Make(code, "Copy Database", {{3, "       Are you sure you want to replace it?"}},
                        YN, false, 4400);
        case 600: {
            MsgPreset p =
                Make(code, "Copy Unsuccessful",
                     {{2, "  An error occured and the process was unsuccessful."}}, OK, true, 4700);
            p.lines[4] = QStringLiteral("  Error Number : ") + QString::number(MsgErrorNumber);
            return p;
        }
        case 700:
            return Make(code, "No Cards Found",
                        {{2, "    No time cards could be found for the time period selected."}}, OK,
                        true, 4700);
        case 800:
            return Make(code, "Password Created",
                        {{2, "  You have successfully created your password."},
                         {4, "  It is IMPORTANT that you make a note of it."},
                         {6, "  Put it in a safe place."}},
                        OK, true, 4100);
        case 900:
            return Make(code, "Restore Data",
                        {{2, "       Importing this data will replace any exisiting data"},
                         {3, "       of the same name."},
                         {5, "       Do you want to continue?"}},
                        YN, false, 4400);
        case 1000:
            return Make(code, "Delete Backup Data",
                        {{2, "       Are you sure you want to delete this backup data file?"}}, YN,
                        false, 5000);
        case 1100:
            return Make(code, "Backup Data Restored",
                        {{1, "       Selected data has been restored."},
                         {3, "       You must restart Pwl to load the restored data."}},
                        OK, true, 4700);
        case 1123: {
            MsgPreset p = Make(code, "Calculating Weekly Overtime", {}, OK, false, 0);
            p.lines[1] = OvertimeExplanation();
            return p;
        }
        case 1200: {
            MsgPreset p = Caller(code, 0, OK, true, 4100);
            p.title = QStringLiteral("Data Backup was Successful");
            return p;
        }
        case 1300: {
            MsgPreset p = Caller(code, 0, OK, true, 4100);
            p.title = QStringLiteral("Error Saving Backup");
            return p;
        }
        case 1400:
            return Make(code, "Invalid File Name",
                        {{2, "      You have entered an invalid file name."}}, OK, true, 5000);
        case 1500:
            return Make(code, "File Name Already Exists",
                        {{2, "       A file already exist with this name."},
                         {4, "       Do want to overwrite it ?"}},
                        YN, false, 4700);
        case 1600: {
            MsgPreset p =
                Make(code, "WARNING !!!",
                     {{1, "You are about to rebuild the current employee database with"},
                      {4, "If you continue, the information in the currently loaded database will"},
                      {5, "be replaced with information from the selected database backup"},
                      {6, "and any information in the replaced database will be lost."},
                      {8, "After rebuilding the database you must re-start this program on"},
                      {9, "all computers that access the employee database."},
                      {11, "Do you want to rebuild the employee database ?"}},
                     YN, false, 2700);
            p.lines[2] = QStringLiteral("the backup database : ") + MsgLines[1];
            p.lineFont = 10;
            p.allLinesFont = true;
            p.warning = true;
            return p;
        }
        case 1700: {
            MsgPreset p = Caller(code, 10, YN, false, 3000);
            p.title = QStringLiteral("Create Cards");
            return p;
        }
        case 2000:
            return Make(
                code, "Function Not Available",
                {{2, "      This function can only be accessed on the host/server computer."}}, OK,
                true, 5000);
        case 2100: {
            MsgPreset p = Caller(code, 9, OK, true, 3500);
            p.title = QStringLiteral("Setup Workstation Access");
            return p;
        }
        case 2200: {
            MsgPreset p = Make(code, "Time Synchronization Verification", {}, OK, false, 5000);
            p.lines[1] = QStringLiteral("Could not find a server with this name.") + QChar(10) +
                         QChar(10) +
                         QStringLiteral("Time synchronization verification has failed.");
            p.lineFont = 10;
            return p;
        }
        case 2300: {
            MsgPreset p =
                Make(code, "Time Synchronization Verification",
                     {{1, "Server was found. Time synchronization verification was successful."}},
                     OK, true, 5000);
            p.lineFont = 10;
            return p;
        }
        case 2400:
            return Caller(code, 10, YN, false, 5300);
        case 2401:
            return Caller(code, 10, YN, false, MsgShrink);
        case 2405:
            return Caller(code, 10, YN, false, 4700);
        case 4405:
            return Caller(code, 12, YN, false, 4200);
        case 2410:
            return Caller(code, 10, OK, true, 4400);
        case 2420:
            return Caller(code, 10, OK, true, 5000);
        case 2422:
            return Caller(code, 12, OK, true, 5300);
        case 2425:
            return Caller(code, 10, OK, true, MsgShrink);
        case 2430:
            return Caller(code, 10, MsgButtons::CancelYesNo, false, MsgShrink);
        case 2431:
            return Caller(code, 10, MsgButtons::CancelCsvText, false, MsgShrink);
        case 7777:
            return Caller(code, 10, OK, true, 0);
        case 8881:
            return Caller(code, 10, YN, false, 5500);
        case 8888:
            return Caller(code, 10, YN, false, 4100);
        case 9999:
            return Caller(code, 10, OK, true, 5000);
        default: {
            MsgPreset p;
            p.code = code;
            return p;
        }
    }
}

int16_t MessageAnswer(int16_t code, int index) {
    if (index == 1) {
        return 6;
    }
    if (index == 2) {
        return 1;
    }
    return code;
}

}  // namespace pw

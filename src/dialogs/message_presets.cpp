/*
 * Turns a message code into what the box displays: title, lines, font, buttons and height.
 * MessagePreset finds the code's row in a constant table, copies its fixed parts and then lets the
 * row's fill add text from the caller's globals. Those globals are read at the time of the call,
 * so they must be set before the box opens. Two further helpers serve the open box: one limits how
 * far it may shrink, the other turns a pressed button into an answer.
 */
#include "dialogs/message_presets.h"

#include "core/state_dialogs.h"
#include "dialogs/dialog_windows_layout.h"

#include <algorithm>
#include <array>

namespace pw {

namespace {

// Where a preset's title and body come from besides its own lines.
enum class Fill {
    Own,           // its own title and lines only
    CallerBody,    // the caller's body (MsgLines 1) in line 1; its own title, or the caller's
    ErrorNumber,   // line 4 shows MsgErrorNumber
    Overtime,      // line 1 is the weekly overtime explanation
    BackupName,    // line 2 names the caller's backup (MsgLines 1); every line at the font size
    ServerMissing  // line 1 says the server was not found
};

// A height reduction taken from MsgShrink at the time the box opens.
constexpr int16_t kShrinkFromCaller = -1;

// `n` is the index into the preset's lines. A row that names fewer than seven lines leaves the
// rest at n = 0, and MessagePreset skips those.
struct Line {
    int n = 0;  // 0: no line
    const char* text = nullptr;
};

// Rows are filled by position, so the order of these fields must match the order of values in each
// row of kPresets; a field added in the middle means changing each row.
struct PresetRow {
    int16_t code;
    const char* title;  // nullptr: the caller's (MsgLines 2)
    std::array<Line, 7> lines;
    double lineFont;  // 0: the design size
    // Yes/No rows need no change to the button captions, while the other three kinds make
    // LoadPreset hide, show or rename buttons.
    MsgButtons buttons;
    // True only on rows with a single Ok button, so that Enter cannot answer a question by
    // accident. Two Ok rows, kMsgOvertimeHelp and kMsgServerNotFound, have it false and are closed
    // with the button.
    bool enterCloses;
    // Twips to take off the full height, as an upper limit: ShrinkClearOfText may allow less when
    // the text is long. 0 keeps the full height, and kShrinkFromCaller is replaced by MsgShrink
    // before the box sees it.
    int16_t shrink;
    // Applied after the row's own lines, so a fill that writes a line would replace table text
    // given for the same line.
    Fill fill;
    // Gives the box the warning band and a larger white title; kMsgRebuildDatabase is the one row
    // that sets it.
    bool warning;
};

constexpr MsgButtons YN = MsgButtons::YesNo;
constexpr MsgButtons OK = MsgButtons::Ok;
// Shared by the two rows that move an employee between lists, which differ only in the line after
// this one.
constexpr const char* kMoveLine = "       You are about to move the selected employee from the";
constexpr const char* kMoveQuestion = "       Are you sure you want to move the employee?";

// Every preset of the box, one row each.
constexpr PresetRow kPresets[] = {
    {kMsgMoveToPast,
     "Change Employee Status",
     {{{2, kMoveLine},
       {3, "       Current Employees List to the Past Employees List."},
       {5, kMoveQuestion}}},
     0,
     YN,
     false,
     4100,
     Fill::Own,
     false},
    {kMsgMoveBack,
     "Change Employee Status",
     {{{2, kMoveLine},
       {3, "       Past Employees List to the Current Employees List."},
       {5, kMoveQuestion}}},
     0,
     YN,
     false,
     4100,
     Fill::Own,
     false},
    {kMsgDeleteEmployee,
     "Delete The Current Employee",
     {{{3, "       Delete this employee name and the time card data"},
       {4, "       associated with it?"}}},
     0,
     YN,
     false,
     4400,
     Fill::Own,
     false},
    {kMsgCopyOverBackup,
     "Copy Database",
     {{{2, "   An automatic backup of the employee database was"},
       {3, "   performed earlier today."},
       {5, "   Do you want to copy over that backup?"}}},
     0,
     YN,
     false,
     4400,
     Fill::Own,
     false},
    {kMsgReplaceDatabase,
     "Copy Database",
     {{{3, "       Are you sure you want to replace it?"}}},
     0,
     YN,
     false,
     4400,
     Fill::Own,
     false},
    {kMsgCopyFailed,
     "Copy Unsuccessful",
     {{{2, "  An error occured and the process was unsuccessful."}}},
     0,
     OK,
     true,
     4700,
     Fill::ErrorNumber,
     false},
    {kMsgNoCardsFound,
     "No Cards Found",
     {{{2, "    No time cards could be found for the time period selected."}}},
     0,
     OK,
     true,
     4700,
     Fill::Own,
     false},
    {kMsgPasswordCreated,
     "Password Created",
     {{{2, "  You have successfully created your password."},
       {4, "  It is IMPORTANT that you make a note of it."},
       {6, "  Put it in a safe place."}}},
     0,
     OK,
     true,
     4100,
     Fill::Own,
     false},
    {kMsgRestoreData,
     "Restore Data",
     {{{2, "       Importing this data will replace any existing data"},
       {3, "       of the same name."},
       {5, "       Do you want to continue?"}}},
     0,
     YN,
     false,
     4400,
     Fill::Own,
     false},
    {kMsgDeleteBackup,
     "Delete Backup Data",
     {{{2, "       Are you sure you want to delete this backup data file?"}}},
     0,
     YN,
     false,
     5000,
     Fill::Own,
     false},
    {kMsgBackupRestored,
     "Backup Data Restored",
     {{{1, "       Selected data has been restored."},
       {3, "       You must restart Pwl to load the restored data."}}},
     0,
     OK,
     true,
     4700,
     Fill::Own,
     false},
    {kMsgOvertimeHelp, "Calculating Weekly Overtime", {}, 0, OK, false, 0, Fill::Overtime, false},
    {kMsgBackupDone, "Data Backup was Successful", {}, 0, OK, true, 4100, Fill::CallerBody, false},
    {kMsgBackupFailed, "Error Saving Backup", {}, 0, OK, true, 4100, Fill::CallerBody, false},
    {kMsgInvalidFileName,
     "Invalid File Name",
     {{{2, "      You have entered an invalid file name."}}},
     0,
     OK,
     true,
     5000,
     Fill::Own,
     false},
    {kMsgFileExists,
     "File Name Already Exists",
     {{{2, "       A file already exist with this name."},
       {4, "       Do want to overwrite it ?"}}},
     0,
     YN,
     false,
     4700,
     Fill::Own,
     false},
    {kMsgRebuildDatabase,
     "WARNING !!!",
     {{{1, "You are about to rebuild the current employee database with"},
       {4, "If you continue, the information in the currently loaded database will"},
       {5, "be replaced with information from the selected database backup"},
       {6, "and any information in the replaced database will be lost."},
       {8, "After rebuilding the database you must re-start this program on"},
       {9, "all computers that access the employee database."},
       {11, "Do you want to rebuild the employee database ?"}}},
     10,
     YN,
     false,
     2700,
     Fill::BackupName,
     true},
    {kMsgCreateCards, "Create Cards", {}, 10, YN, false, 3000, Fill::CallerBody, false},
    {kMsgHostOnly,
     "Function Not Available",
     {{{2, "      This function can only be accessed on the host/server computer."}}},
     0,
     OK,
     true,
     5000,
     Fill::Own,
     false},
    {kMsgWorkstationSetup,
     "Setup Workstation Access",
     {},
     9,
     OK,
     true,
     3500,
     Fill::CallerBody,
     false},
    {kMsgServerNotFound,
     "Time Synchronization Verification",
     {},
     10,
     OK,
     false,
     5000,
     Fill::ServerMissing,
     false},
    {kMsgServerFound,
     "Time Synchronization Verification",
     {{{1, "Server was found. Time synchronization verification was successful."}}},
     10,
     OK,
     true,
     5000,
     Fill::Own,
     false},
    {kMsgQuestion, nullptr, {}, 10, YN, false, 5300, Fill::CallerBody, false},
    {kMsgQuestionFitted, nullptr, {}, 10, YN, false, kShrinkFromCaller, Fill::CallerBody, false},
    {kMsgQuestionShort, nullptr, {}, 10, YN, false, 4700, Fill::CallerBody, false},
    {kMsgQuestionLarge, nullptr, {}, 12, YN, false, 4200, Fill::CallerBody, false},
    {kMsgNoticeTall, nullptr, {}, 10, OK, true, 4400, Fill::CallerBody, false},
    {kMsgNotice, nullptr, {}, 10, OK, true, 5000, Fill::CallerBody, false},
    {kMsgNoticeLarge, nullptr, {}, 12, OK, true, 5300, Fill::CallerBody, false},
    {kMsgNoticeFitted, nullptr, {}, 10, OK, true, kShrinkFromCaller, Fill::CallerBody, false},
    {kMsgQuestionCancel,
     nullptr,
     {},
     10,
     MsgButtons::CancelYesNo,
     false,
     kShrinkFromCaller,
     Fill::CallerBody,
     false},
    {kMsgExportFormat,
     nullptr,
     {},
     10,
     MsgButtons::CancelCsvText,
     false,
     kShrinkFromCaller,
     Fill::CallerBody,
     false},
    {kMsgLongNotice, nullptr, {}, 10, OK, true, 0, Fill::CallerBody, false},
    {kMsgQuestionClick, nullptr, {}, 10, YN, false, 5500, Fill::CallerBody, false},
    {kMsgQuestionCompact, nullptr, {}, 10, YN, false, 4100, Fill::CallerBody, false},
    {kMsgNoticeAlt, nullptr, {}, 10, OK, true, 5000, Fill::CallerBody, false},
};

// Compares each pair of rows once, with j starting after i. Being constexpr, it runs while
// compiling and costs nothing when the program starts.
constexpr bool CodesUnique() {
    for (std::size_t i = 0; i < std::size(kPresets); ++i) {
        for (std::size_t j = i + 1; j < std::size(kPresets); ++j) {
            if (kPresets[i].code == kPresets[j].code) {
                return false;
            }
        }
    }
    return true;
}
// FindPreset stops at the first match, so a second row with the same code could never be shown;
// this stops the build instead.
static_assert(CodesUnique(), "a preset code appears twice in the table");

// Returns a pointer into the constant table, valid for the life of the program, or nullptr for a
// code without a row.
const PresetRow* FindPreset(int16_t code) {
    const auto* row = std::find_if(std::begin(kPresets), std::end(kPresets),
                                   [code](const PresetRow& r) { return r.code == code; });
    return row == std::end(kPresets) ? nullptr : row;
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

}  // namespace

// Builds a new preset on each call and keeps nothing between calls, so a changed MsgLines or
// MsgShrink shows up in the next box. The result is returned by value and the caller's globals are
// not altered.
MsgPreset MessagePreset(int16_t code) {
    MsgPreset p;
    p.code = code;
    const PresetRow* row = FindPreset(code);
    // An unknown code is not an error here: the caller gets a preset in which only the code is set
    // and the rest keeps its defaults.
    if (row == nullptr) {
        return p;
    }
    // The nullptr test is needed before the conversion, as rows such as kMsgQuestion carry no
    // title and take the caller's second line instead.
    p.title = row->title != nullptr ? QString::fromLatin1(row->title) : MsgLines[2];
    for (const Line& line : row->lines) {
        if (line.n != 0) {
            p.lines[line.n] = QString::fromLatin1(line.text);
        }
    }
    p.lineFont = row->lineFont;
    p.buttons = row->buttons;
    p.enterCloses = row->enterCloses;
    // The marker -1 must be swapped here, because the box treats any value other than 0 as a real
    // reduction and ShrinkClearOfText needs one that is not negative.
    p.shrink = row->shrink == kShrinkFromCaller ? MsgShrink : row->shrink;
    p.warning = row->warning;
    switch (row->fill) {
        case Fill::Own:
            break;
        case Fill::CallerBody:
            // The whole body goes into this one line, so a longer message relies on wrapping and
            // on its own line breaks. Rows with this fill have no lines of their own.
            p.lines[1] = MsgLines[1];
            break;
        case Fill::ErrorNumber:
            // With MsgErrorNumber at 53 the line reads "Error Number : 53" after its indent.
            p.lines[4] = QStringLiteral("  Error Number : ") + QString::number(MsgErrorNumber);
            break;
        case Fill::Overtime:
            p.lines[1] = OvertimeExplanation();
            break;
        case Fill::BackupName:
            p.lines[2] = QStringLiteral("the backup database : ") + MsgLines[1];
            p.allLinesFont = true;
            break;
        case Fill::ServerMissing:
            // Two line feeds leave an empty line between the two sentences inside the same label.
            p.lines[1] = QStringLiteral("Could not find a server with this name.") + QChar(10) +
                         QChar(10) +
                         QStringLiteral("Time synchronization verification has failed.");
            break;
    }
    return p;
}

// Returns the smaller of the wished reduction and the free space under the text, but never less
// than 0. With 3000 twips free, a wish of 4100 gives 3000; with 4500 free it gives the full 4100.
// `shrink` must be 0 or more, as std::clamp needs its lower bound not to exceed the upper one.
int16_t ShrinkClearOfText(int16_t shrink, int textBottom) {
    // Room kept between the last line of text and the buttons' top.
    constexpr int kRoomAboveButtons = 60;
    // Negative when the text already reaches into the kept room; the clamp then gives 0 and the
    // box keeps its full height.
    const int most = kForm26ButtonTop - kRoomAboveButtons - textBottom;
    // The result lies between 0 and `shrink`, so it fits back into int16_t whatever the text's
    // height was.
    return static_cast<int16_t>(std::clamp(most, 0, static_cast<int>(shrink)));
}

// Answers follow the button's position, not its caption. Under kMsgExportFormat "CSV File" is
// button 1 and so comes back as kMsgYes, while "Text File" is button 0 and comes back as the code
// itself.
int16_t MessageAnswer(int16_t code, int index) {
    if (index == 1) {
        return kMsgYes;
    }
    if (index == 2) {
        return kMsgCancel;
    }
    // An unchanged code therefore means that neither Yes nor Cancel was chosen.
    return code;
}

}  // namespace pw

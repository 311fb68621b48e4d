/*
 * Holds the settings of this computer or of one workstation as an editable screen, checks them and
 * turns them into a ConfigRecord to save. Free functions do the conversions and checks;
 * SecuritySettings keeps the state and runs the window's commands through Command, whose result
 * tells whether to close. Load or Change fills the screen from a record, clicks and edits alter
 * it, and Record checks server, password and text before saving. This computer's settings come
 * from the shared Config and go back to it after a save; a station's start from station_, which
 * Change sets.
 */
#include "security/security_settings.h"

#include "core/codes.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/computer.h"
#include "platform/time_service.h"
#include "security/config_files.h"
#include "security/master_password.h"

#include <QSysInfo>

#include <algorithm>

namespace pw {

// AnswerOfLabel searches this table by yesAnswer and noAnswer. Each of those numbers must belong
// to one answer, since the first match wins.
const std::array<SettingsRowControls, kSettingsRowCount> kSettingsRowControls = {{
    {SettingsRow::MgmtAllowed, "Allow Management Functions on Computer", 1, 0, 1, 0},
    {SettingsRow::MgmtPassword, "Require Password to Access Management Functions", 4, 5, 2, 3},
    {SettingsRow::StartPassword, "Require Password to Start Program", 8, 9, 7, 8},
    {SettingsRow::ClosePassword, "Require Password to Close Program", 10, 11, 9, 10},
    {SettingsRow::OtherPrograms, "Prevent Computer from Accessing Other Programs", 13, 12, 11, 6},
    {SettingsRow::TimeSync, "Synchronize Date and Time with Server", 7, 6, 5, 4},
}};

namespace {

// Turns a row into its index in SettingsScreen::marks, so the enum's values must stay within that
// array.
constexpr std::size_t Slot(SettingsRow row) {
    return static_cast<std::size_t>(row);
}

// Doubles as a marker: StationInstructions compares the folder caption with this text to tell that
// no folder is shared. Load and ShareIt must therefore use this same constant.
const QString kNotSet = QStringLiteral("Not Set");
const QString kRecordTitle = QStringLiteral("Record Settings");

QString Nl2() {
    return NL2.Raw();
}

void Tell(int16_t preset, const QString& title, const QString& body) {
    ShowProgramMessage(body, title, preset);
}

// A question of the program's message box: true for Yes.
bool AskYes(int16_t preset, const QString& title, const QString& body) {
    return ShowProgramMessage(body, title, preset) == kMsgYes;
}

// Yes is stored as -1, the one value that ScreenFromRecord reads back as Yes; a 1 would come back
// as No.
int16_t Flag(bool yes) {
    return yes ? int16_t{-1} : int16_t{0};
}

QString TrueFalse(int16_t flag) {
    return flag != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Overwrites the fields the screen covers and leaves the rest of rec alone, so the caller must
// pass a copy of the existing record, not a blank one.
void ApplyCommonFields(ConfigRecord& rec, const SettingsScreen& screen, const QString& hostFolder) {
    rec.HostPath = hostFolder;
    rec.ServerName = screen.server.trimmed();
    rec.MgmtAllowed = Flag(screen.Yes(SettingsRow::MgmtAllowed));
    rec.MgmtPasswordRequired = Flag(screen.Yes(SettingsRow::MgmtPassword));
    rec.StartPasswordRequired = Flag(screen.Yes(SettingsRow::StartPassword));
    rec.ClosePasswordRequired = Flag(screen.Yes(SettingsRow::ClosePassword));
    rec.OtherProgramsBlocked = Flag(screen.Yes(SettingsRow::OtherPrograms));
    rec.TimeSyncOn = Flag(screen.Yes(SettingsRow::TimeSync));
    const QString typed = screen.password.trimmed();
    // A blank entry means that the password stays: the stored field is carried over through
    // UpgradeMasterPassword. Callers run PasswordAcceptable first, so a blank entry gets here only
    // when a password is already stored.
    rec.MasterPassword = typed.isEmpty() ? UpgradeMasterPassword(rec.MasterPassword)
                                         : MakeMasterPasswordField(typed);
}

bool StoredPasswordExists(const ConfigRecord& rec) {
    // Any form other than these two counts as no password, which makes ClassifyPassword demand a
    // new one.
    const MasterPasswordForm form = StoredMasterPasswordForm(rec.MasterPassword);
    return form == MasterPasswordForm::Hashed || form == MasterPasswordForm::Legacy;
}

}  // namespace

// A label that is no row's answer gives nullopt, and AnswerClicked then does nothing.
std::optional<RowAnswer> AnswerOfLabel(int label3Index) {
    for (const SettingsRowControls& c : kSettingsRowControls) {
        if (c.yesAnswer == label3Index) {
            return RowAnswer{c.row, true};
        }
        if (c.noAnswer == label3Index) {
            return RowAnswer{c.row, false};
        }
    }
    return std::nullopt;
}

// Backspace (8) is let through as a key, not as a password character; ClassifyPassword excludes it
// again when it tests the finished text.
bool PasswordKeyTaken(QChar c) {
    const char16_t u = c.unicode();
    return u == 8 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// Filters single keys while the name is typed, and is looser than the final check: '_' gets in
// here, but ServerNameValid accepts just ASCII letters, digits, '-' and '.' in the host name.
bool ServerKeyTaken(QChar c) {
    const char16_t u = c.unicode();
    if (u == 8) {
        return true;
    }
    if (u < 32 || u > 126) {
        return false;
    }
    static const QString kRefused = QStringLiteral(" ?{}|<>,/\\;'[]");
    return !kRefused.contains(c);
}

// Each character takes 150 units, plus an offset that grows with the length. Length 10 gives 1500
// + 75 = 1575, length 23 gives 3450 + 180 = 3630, and a negative length counts as 0 and gives 15.
int MaskWidth(int length) {
    const int n = std::max(length, 0);
    int offset = 180;
    if (n <= 2) {
        offset = 15;
    } else if (n <= 4) {
        offset = 30;
    } else if (n <= 6) {
        offset = 45;
    } else if (n <= 9) {
        offset = 60;
    } else if (n == 10) {
        offset = 75;
    } else if (n <= 13) {
        offset = 90;
    } else if (n == 14) {
        offset = 105;
    } else if (n <= 16) {
        offset = 120;
    } else if (n <= 18) {
        offset = 135;
    } else if (n <= 20) {
        offset = 150;
    } else if (n <= 22) {
        offset = 165;
    }
    return n * 150 + offset;
}

// Lengths without a position of their own, such as 1, 9 or 18, give nullopt, which leaves the
// caller to decide where the box stands.
std::optional<int> MaskBoxLeft(int length) {
    switch (length) {
        case 0:
            return 15;
        case 2:
        case 3:
            return 0;
        case 4:
        case 5:
            return -30;
        case 6:
        case 7:
            return -45;
        case 8:
            return -60;
        case 12:
            return -90;
        case 17:
            return -105;
        case 19:
            return -120;
        case 21:
            return -135;
        default:
            return std::nullopt;
    }
}

bool ServerNameValid(const QString& server) {
    const QString trimmed = server.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    // The tests run on what ServerHostName makes of the text, not on the text itself.
    // ClockSynchronised passes on the same form, so the name checked is the name asked.
    const QString host = ServerHostName(trimmed);
    // Limits the name to ASCII, so a letter such as 'ü' is refused before IsValidHostName is
    // asked.
    return std::all_of(host.begin(), host.end(),
                       [](QChar c) {
                           const char16_t u = c.unicode();
                           return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                                  (u >= '0' && u <= '9') || u == '-' || u == '.';
                       }) &&
           IsValidHostName(host);
}

// Compares without regard to case against the given computer name, the system's host name and
// "localhost", then tries the loopback addresses. An empty host is never this computer.
bool ServerIsThisComputer(const QString& host, const QString& computer) {
    if (host.isEmpty()) {
        return false;
    }
    const auto same = [&host](const QString& name) {
        return !name.isEmpty() && host.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (same(computer) || same(QSysInfo::machineHostName()) || same(QStringLiteral("localhost"))) {
        return true;
    }
    // 127.0.0.0/8, written as four numbers.
    const QStringList parts = host.split(QLatin1Char('.'));
    // Short forms such as 127.1 split into fewer than four parts and are not taken as this
    // computer.
    if (parts.size() != 4 || parts[0] != QLatin1String("127")) {
        return false;
    }
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
        bool ok = false;
        const int n = part.toInt(&ok);
        return ok && !part.isEmpty() && part.size() <= 3 && n >= 0 && n <= 255;
    });
}

// Trims as ApplyCommonFields does, so the text judged here is the text that gets recorded. Blank
// is Keep when a password is stored and Invalid when there is none to keep.
PasswordEntry ClassifyPassword(const QString& typed, bool storedPasswordExists) {
    const QString p = typed.trimmed();
    if (p.isEmpty()) {
        return storedPasswordExists ? PasswordEntry::Keep : PasswordEntry::Invalid;
    }
    const bool lettersAndDigits = std::all_of(
        p.begin(), p.end(), [](QChar c) { return c.unicode() != 8 && PasswordKeyTaken(c); });
    if (!lettersAndDigits || p.size() < kMasterPasswordMinLength ||
        p.size() > kMasterPasswordMaxLength) {
        return PasswordEntry::Invalid;
    }
    return PasswordEntry::New;
}

// Writes the set-up text for workstations. With full set it adds how to change or remove access
// later; StationAccess leaves that out when no station exists yet.
QString StationInstructions(const QString& folderCaption, bool full) {
    const QString nl2 = Nl2();
    QString opening;
    QString folder;
    if (folderCaption == kNotSet) {
        opening = QStringLiteral(
                      "The program folder has NOT been shared. Share the program "
                      "folder and then follow the instructions below.      ") +
                  nl2;
        folder = QStringLiteral("Folder is not shared    ");
    } else {
        folder = folderCaption;
        const qsizetype p = folder.indexOf(QLatin1Char('\\'), 2);
        if (p >= 0) {
            folder = folder.mid(p + 1);
        }
        if (folder.endsWith(QLatin1Char('\\'))) {
            folder.chop(1);
        }
        folder += QStringLiteral("    ");
    }
    QString body =
        opening +
        QStringLiteral(
            "You need to record Security & Data Settings for each workstation that "
            "will access the program.    ") +
        nl2 +
        QStringLiteral(
            "Go to the workstation and install Punchwell there: a workstation never starts "
            "a program from the shared folder.") +
        nl2 + QStringLiteral("On the workstation mount the shared folder :  ") + folder.toUpper() +
        nl2 +
        QStringLiteral(
            "Start the workstation program PwlPWS installed on that computer with the "
            "mounted folder as its argument:  PwlPWS <mounted folder>       ") +
        nl2 + QStringLiteral("Follow the instructions for setting up workstation access.       ");
    if (full) {
        body += nl2 +
                QStringLiteral(
                    "After the initial workstation setup any changes must be made at "
                    "the host/server.") +
                nl2 +
                QStringLiteral("To later remove this access or change the settings . . .       ") +
                nl2 + QStringLiteral("1.  Go to the host/server and run Punchwell.") + nl2 +
                QStringLiteral("2.  Click on the Security & Data Settings icon.") + nl2 +
                QStringLiteral(
                    "3.  Click on the Workstation Access button to remove or change "
                    "settings.");
    }
    return body + nl2;
}

QString StationSummary(const QString& name, const ConfigRecord& rec) {
    const QString gap = QString(11, QLatin1Char(' ')) + Nl2();
    // The summary tells whether a password exists, not what is stored.
    const QString password =
        StoredPasswordExists(rec) ? QStringLiteral("(set)") : QStringLiteral("(not set)");
    const std::pair<const char*, QString> lines[] = {
        {"Workstation Name : ", name.toUpper()},
        {"Program Data Folder : ", rec.HostPath.Trimmed().toUpper()},
        {"Workstation has Access to Manager Functions : ", TrueFalse(rec.MgmtAllowed)},
        {"Require Password to Access Manager Functions : ", TrueFalse(rec.MgmtPasswordRequired)},
        {"Server Name : ", rec.ServerName.Trimmed().toUpper()},
        {"Synchronize Workstation Time with Server Time : ", TrueFalse(rec.TimeSyncOn)},
        {"Require Password at Program Start : ", TrueFalse(rec.StartPasswordRequired)},
        {"Require Password at Program Close : ", TrueFalse(rec.ClosePasswordRequired)},
        {"Management Functions Password for this Workstation : ", password},
    };
    QString text;
    for (const auto& [caption, value] : lines) {
        text += QLatin1String(caption) + value + gap;
    }
    return text;
}

// Leaves the password field unfilled, so a record with a stored password is kept as it is unless
// the user types a new one. Each row gets Yes or No here; None arises later, in ClickAnswer.
SettingsScreen ScreenFromRecord(const ConfigRecord& rec, const QString& computer) {
    SettingsScreen s;
    const auto mark = [](int16_t field) { return field == -1 ? RowMark::Yes : RowMark::No; };
    s.marks[Slot(SettingsRow::MgmtAllowed)] = mark(rec.MgmtAllowed);
    s.marks[Slot(SettingsRow::MgmtPassword)] = mark(rec.MgmtPasswordRequired);
    s.marks[Slot(SettingsRow::StartPassword)] = mark(rec.StartPasswordRequired);
    s.marks[Slot(SettingsRow::ClosePassword)] = mark(rec.ClosePasswordRequired);
    s.marks[Slot(SettingsRow::OtherPrograms)] = mark(rec.OtherProgramsBlocked);
    s.marks[Slot(SettingsRow::TimeSync)] = mark(rec.TimeSyncOn);
    s.mgmtPasswordAvailable = rec.MgmtAllowed == -1;
    s.serverEnabled = rec.TimeSyncOn == -1;
    s.server = rec.ServerName.Trimmed();
    // A name that starts with a NUL character counts as empty too. The given computer name then
    // stands in; Change passes the station's name for this.
    if (s.server.isEmpty() || s.server.front() == QChar(0)) {
        s.server = computer;
    }
    return s;
}

// Keeps the rule that the management password row depends on management being allowed. Answering
// No to MgmtAllowed clears that row to None and makes it refuse clicks; answering Yes opens it
// again with No. Returns false when the click was refused and nothing changed.
bool ClickAnswer(SettingsScreen& screen, const RowAnswer& answer) {
    if (answer.row == SettingsRow::MgmtPassword && !screen.mgmtPasswordAvailable) {
        return false;
    }
    if (answer.row == SettingsRow::MgmtAllowed) {
        screen.mgmtPasswordAvailable = answer.yes;
        if (!answer.yes) {
            screen.marks[Slot(SettingsRow::MgmtPassword)] = RowMark::None;
        }
    }
    if (answer.row == SettingsRow::TimeSync) {
        screen.serverEnabled = answer.yes;
    }
    screen.marks[Slot(answer.row)] = answer.yes ? RowMark::Yes : RowMark::No;
    if (answer.row == SettingsRow::MgmtAllowed && answer.yes) {
        screen.marks[Slot(SettingsRow::MgmtPassword)] = RowMark::No;
    }
    return true;
}

ConfigRecord HostRecordFrom(const ConfigRecord& current, const SettingsScreen& screen,
                            const QString& hostFolder) {
    // Starting from the current record keeps the fields that the screen does not show.
    ConfigRecord rec = current;
    ApplyCommonFields(rec, screen, hostFolder);
    return rec;
}

ConfigRecord StationRecordFrom(const ConfigRecord& loaded, const SettingsScreen& screen,
                               const QString& hostFolder) {
    ConfigRecord rec = loaded;
    ApplyCommonFields(rec, screen, hostFolder);
    // The flag runs opposite to the answer: a station allowed management functions gets 0, one
    // without them gets -1.
    rec.WorkstationFlag = screen.Yes(SettingsRow::MgmtAllowed) ? int16_t{0} : int16_t{-1};
    return rec;
}

// The window's state and commands -----------------------------------------------------------

SecuritySettings::SecuritySettings(bool workstationExe, int16_t result)
    : ClockFromServer([](const QString& server) { return SetClockFromServer(server); }),
      result(result),
      workstationExe_(workstationExe) {}

// Starts over from Config and drops edits not yet recorded. Command also calls it on leaving the
// station list, where the screen may still hold a station's settings.
void SecuritySettings::Load() {
    changed = false;
    view = SettingsView::ThisComputer;
    stationName.clear();
    focus = SettingsFocus::None;
    screen = ScreenFromRecord(Config, ComputerName);
    const QString folder = HostFolder.trimmed();
    folderCaption = folder.isEmpty() ? kNotSet : folder;
    // The workstation program opens on the list, so the list must be filled at once.
    if (workstationExe_) {
        FillList();
        view = SettingsView::StationList;
    }
}

void SecuritySettings::AnswerClicked(int label3Index) {
    const std::optional<RowAnswer> answer = AnswerOfLabel(label3Index);
    // The OtherPrograms row ignores clicks; the mark read from the record is what gets recorded
    // again.
    if (!answer || answer->row == SettingsRow::OtherPrograms) {
        return;
    }
    if (!ClickAnswer(screen, *answer)) {
        return;
    }
    // With synchronisation on, a server name is needed, so the focus goes to its field.
    if (answer->row == SettingsRow::TimeSync && answer->yes) {
        focus = SettingsFocus::Server;
    }
    changed = true;
}

void SecuritySettings::PasswordEdited(const QString& text) {
    // A call that brings the text already held does not count as a change, so it does not cause
    // the question on Close.
    if (text != screen.password) {
        screen.password = text;
        changed = true;
    }
}

void SecuritySettings::ServerEdited(const QString& text) {
    if (text != screen.server) {
        screen.server = text;
        changed = true;
    }
}

void SecuritySettings::ServerKeyPressed() {
    changed = true;
}

void SecuritySettings::SelectStation(int row) {
    // A row outside the list clears the selection, so selected is either -1 or a valid index into
    // stations.
    selected = row >= 0 && row < stations.size() ? row : -1;
}

void SecuritySettings::ToggleShowPassword() {
    showPassword = !showPassword;
    focus = SettingsFocus::Password;
}

void SecuritySettings::BriefInstructions() const {
    Tell(kMsgLongNotice, QStringLiteral("Setting Workstation Access"),
         StationInstructions(folderCaption, true));
}

QString SecuritySettings::PasswordCaption() const {
    return workstationExe_ || view == SettingsView::ChangeStation
               ? QStringLiteral("Password")
               : QStringLiteral("Master Password");
}

QString SecuritySettings::AccessCaption() const {
    return view == SettingsView::ChangeStation ? QStringLiteral("Current Settings")
                                               : QStringLiteral("Workstation Access");
}

QString SecuritySettings::Banner() const {
    return view == SettingsView::ChangeStation
               ? QStringLiteral("Change Workstation Settings for :  ") + stationName
               : QString();
}

// An empty name means that there is no station to act on; SelectedStation and Delete both stop at
// it.
QString SecuritySettings::SelectedName() const {
    return StationCommandsEnabled() ? stations[selected].trimmed() : QString();
}

void SecuritySettings::FillList() {
    stations = ListStations();
    // The old index may point to another station in the new list, so the selection is dropped.
    selected = -1;
}

// Returns true when the window is to close: after Close on this computer's settings, after closing
// the list in the workstation program, or after a successful Record for this computer. The focus
// is cleared first, so a request set by an earlier command does not linger.
bool SecuritySettings::Command(int index) {
    focus = SettingsFocus::None;
    switch (index) {
        case kSettingsShareIt:
            ShareIt();
            return false;
        case kSettingsClose:
            // While a station's settings are open, Close steps back to the list and the window
            // stays.
            if (view == SettingsView::ChangeStation) {
                view = SettingsView::StationList;
                return false;
            }
            if (changed &&
                !AskYes(kMsgQuestionCompact, QStringLiteral("Changes Have Been Made"),
                        QStringLiteral("You have made changes but have not recorded them.") +
                            Nl2() +
                            QStringLiteral("To implement the changes you should click Record "
                                           "Settings before closing screen.") +
                            Nl2() + QStringLiteral("Do you still wish to discard the changes ?"))) {
                return false;
            }
            // Leaving by Close is reported as -1, whether or not there were changes to discard.
            result = -1;
            return true;
        case kSettingsRecord:
            return Record();
        case kSettingsVerify:
            Verify();
            return false;
        case kSettingsStationAccess:
            // One button serves two purposes: in the ChangeStation view it shows the station's
            // recorded settings, as AccessCaption labels it.
            if (view == SettingsView::ChangeStation) {
                Show();
            } else {
                StationAccess();
            }
            return false;
        case kSettingsCloseList:
            // The list is the workstation program's opening view, so closing it closes the window;
            // elsewhere it leads back to this computer's settings.
            if (workstationExe_) {
                return true;
            }
            Load();
            return false;
        case kSettingsChange:
            Change();
            return false;
        case kSettingsDelete:
            Delete();
            return false;
        case kSettingsShow:
            Show();
            return false;
        default:
            return false;
    }
}

void SecuritySettings::ShareIt() {
    if (workstationExe_) {
        Tell(kMsgHostOnly, QStringLiteral("Function Not Available"), QString());
        return;
    }
    if (ShareDialog) {
        ShareDialog();
    }
    // The folder is read again because the dialog may have changed it.
    const QString folder = HostFolder.trimmed();
    folderCaption = folder.isEmpty() ? kNotSet : folder;
    changed = true;
}

void SecuritySettings::StationAccess() {
    FillList();
    // With no stations there is no list to show: the view stays as it is and the set-up
    // instructions appear instead.
    if (!stations.isEmpty()) {
        view = SettingsView::StationList;
        return;
    }
    Tell(kMsgWorkstationSetup, QStringLiteral("Setup Workstation Access"),
         StationInstructions(folderCaption, false));
}

// Loads the selected station's record and gives its name through name. No selection ends silently;
// a selection whose record cannot be loaded is reported. Either way the result is nullopt.
std::optional<ConfigRecord> SecuritySettings::SelectedStation(QString& name) {
    name = SelectedName();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    ConfigRecord rec;
    if (!LoadStationConfig(name, rec)) {
        Tell(kMsgNoticeAlt, QStringLiteral("No Setup Found"),
             QStringLiteral("\nNo settings found for this workstation.          \n\n"));
        return std::nullopt;
    }
    return rec;
}

// Reads the record afresh, so it shows what is recorded and not the edits on the screen.
void SecuritySettings::Show() {
    QString name;
    if (const std::optional<ConfigRecord> rec = SelectedStation(name)) {
        Tell(kMsgLongNotice, QStringLiteral("Current Settings"), StationSummary(name, *rec));
    }
}

void SecuritySettings::Change() {
    QString name;
    const std::optional<ConfigRecord> found = SelectedStation(name);
    if (!found) {
        return;
    }
    const ConfigRecord& rec = *found;
    // Kept as the base for RecordStation: it supplies the fields that the screen does not cover
    // and tells whether a password is already stored.
    station_ = rec;
    screen = ScreenFromRecord(rec, name);
    stationName = name;
    view = SettingsView::ChangeStation;
}

void SecuritySettings::Delete() {
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return;
    }
    if (!AskYes(kMsgQuestionCompact, QStringLiteral("Remove Workstation Access"),
                QStringLiteral("Removing this workstation from the list will prevent access to "
                               "Punchwell from that station.") +
                    Nl2() + QStringLiteral("Are you sure you want to delete it from the list ?"))) {
        return;
    }
    DeleteStationConfig(name);
    // selected must still be the index the name came from; it is cleared right after, since the
    // rows below move up by one.
    stations.removeAt(selected);
    selected = -1;
}

// Tests the name, then whether it means this computer, and asks the server last, so a malformed
// name causes no request.
bool SecuritySettings::ClockSynchronised() {
    if (!ServerNameValid(screen.server)) {
        return false;
    }
    const QString host = ServerHostName(screen.server.trimmed());
    // A host names itself on its first start: its clock is the time it would be set to, and
    // no time service of its own need answer.
    if (ServerIsThisComputer(host, ComputerName)) {
        return true;
    }
    // An unset ClockFromServer counts as failure. The constructor sets it to SetClockFromServer,
    // and its success is what counts as verified.
    return ClockFromServer && ClockFromServer(host);
}

// Sets result to 1 when the check succeeds and 0 when it fails, and tells the user which.
bool SecuritySettings::Verify() {
    result = 1;
    const bool ok = ClockSynchronised();
    if (!ok) {
        result = 0;
    }
    const QString title = QStringLiteral("Time Synchronization Verification");
    Tell(ok ? kMsgServerFound : kMsgServerNotFound, title, QString());
    return ok;
}

// Clock synchronisation chosen: the server must answer before anything is recorded.
bool SecuritySettings::ServerVerified() {
    if (!screen.Yes(SettingsRow::TimeSync)) {
        return true;
    }
    // The check runs again at each Record and does not rely on an earlier Verify, because the name
    // may have been edited since.
    if (ClockSynchronised()) {
        return true;
    }
    ShowSystemMessage(QStringLiteral("A server name for time synchronization has not been "
                                     "entered and verified.       ") +
                          QStringLiteral("\n\nEnter the server name and click on the Verify "
                                         "Button.      "),
                      QStringLiteral(" Server Name Not Verified"), MessageButtons::Ok,
                      MessageIcon::Information);
    focus = SettingsFocus::Server;
    return false;
}

// storedExists must come from the record being edited, Config or station_, as it decides whether a
// blank entry is accepted. A refusal sends the focus to the password field.
bool SecuritySettings::PasswordAcceptable(bool storedExists) {
    if (ClassifyPassword(screen.password, storedExists) != PasswordEntry::Invalid) {
        return true;
    }
    Tell(kMsgNoticeAlt, QStringLiteral("Master Password Not Valid"),
         QStringLiteral("You must enter a Master Password of 4 to 12 letters and digits.") + Nl2() +
             QStringLiteral("This password is required to access Management and Security "
                            "functions."));
    focus = SettingsFocus::Password;
    return false;
}

bool SecuritySettings::ServerKept() {
    // Tests the trimmed name, since that is the form ApplyCommonFields puts in the record.
    if (RefusedUnkept(QString::fromLatin1(kSecuritySettingsKeeper), screen.server.trimmed())) {
        focus = SettingsFocus::Server;
        return false;
    }
    return true;
}

bool SecuritySettings::Record() {
    if (view == SettingsView::ChangeStation) {
        // Recording a station leaves the window open, whatever the outcome.
        RecordStation();
        return false;
    }
    return RecordThisComputer();
}

void SecuritySettings::RecordStation() {
    const QString name = stationName;
    if (!AskYes(kMsgQuestion, kRecordTitle,
                QStringLiteral("Record these settings for workstation :  ") + name)) {
        return;
    }
    // The checks stop at the first failure, so the user gets one message at a time. Each sets the
    // focus to its own field, and the view stays on the station for another try.
    if (!ServerVerified() || !PasswordAcceptable(StoredPasswordExists(station_)) || !ServerKept()) {
        return;
    }
    const ConfigRecord rec = StationRecordFrom(station_, screen, HostFolder);
    const IoStatus status = SaveStationConfig(name, rec);
    if (!status) {
        ShowSystemMessage(QStringLiteral("The settings for this workstation were not recorded.") +
                              Nl2() + status.message,
                          QStringLiteral(" Settings Not Recorded"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return;
    }
    // Updated after a successful save, so a failed one leaves station_ as it was loaded.
    station_ = rec;
    ShowSystemMessage(QStringLiteral("Changes have been recorded for this workstation : ") +
                          name.toUpper() + Nl2() +
                          QStringLiteral("These changes will take effect the next time "
                                         "Punchwell is started on this workstation.      "),
                      QStringLiteral(" Access Created"), MessageButtons::Ok,
                      MessageIcon::Information);
    view = SettingsView::StationList;
}

// Checks first, then asks, saves and puts the record in force. Every return of false comes before
// Config is touched, so a refusal, a No or a failed save leaves the running settings unchanged and
// the window open.
bool SecuritySettings::RecordThisComputer() {
    if (!ServerVerified()) {
        return false;
    }
    result = 0;
    if (!PasswordAcceptable(StoredPasswordExists(Config)) || !ServerKept()) {
        return false;
    }
    if (!AskYes(kMsgQuestion, kRecordTitle,
                QStringLiteral("Record these settings for this computer ?"))) {
        return false;
    }
    const ConfigRecord rec = HostRecordFrom(Config, screen, HostFolder);
    const IoStatus status =
        workstationExe_ ? SaveStationConfig(ThisComputerName(), rec) : SaveHostConfig(rec);
    if (!status) {
        ShowSystemMessage(QStringLiteral("The settings for this computer were not recorded.") +
                              Nl2() + status.message,
                          QStringLiteral(" Settings Not Recorded"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return false;
    }
    Config = rec;
    // SyncClock is a separate copy of this setting and must follow Config. The hooks below come
    // after both, so what they call sees the new values.
    SyncClock = rec.TimeSyncOn;
    // The icon bar's security state follows the management password at once.
    if (Hooks.GuardStateChanged) {
        Hooks.GuardStateChanged();
    }
    if (Hooks.ShowMgrFunctions) {
        Hooks.ShowMgrFunctions(rec.MgmtAllowed == -1 ? int16_t{-1} : int16_t{0});
    }
    // The screen now matches what is recorded, so there is nothing left to warn about on Close.
    changed = false;
    Tell(kMsgNotice, QStringLiteral("Changes Successfully Recorded"),
         QStringLiteral("Changes have been recorded for this computer."));
    return true;
}

}  // namespace pw

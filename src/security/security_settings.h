// What the security and data settings window (Form20) decides, without the window: the option
// rows and the rules between them, the key filters of the password and server boxes, the dot
// strip that hides the password, the records built for this computer and for a workstation,
// the workstation list's Show, Change and Delete, and the window's commands. The window only
// shows this state and hands clicks and keys in.
//
// The master password is never shown: the box starts empty, an empty box keeps the password
// that is stored, and a new one takes 4 to 12 letters and digits (what the prompt accepts).
#pragma once

#include "core/config_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

// The six option rows, top to bottom as the window shows them.
enum class SettingsRow : uint8_t {
    MgmtAllowed,
    MgmtPassword,
    StartPassword,
    ClosePassword,
    OtherPrograms,  // exists but is never shown
    TimeSync,
};
inline constexpr int kSettingsRowCount = 6;

// Which mark of a row shows the marked picture.
enum class RowMark : uint8_t { None, Yes, No };

// The controls of a row: the marks (`PBox`) and the answers (`Label3`) of its Yes and No sides.
struct SettingsRowControls {
    SettingsRow row;
    const char* caption;
    int yesMark, noMark;
    int yesAnswer, noAnswer;
};
extern const std::array<SettingsRowControls, kSettingsRowCount> kSettingsRowControls;

// The row and side of answer `Label3`(index); nothing for an index that is no answer.
struct RowAnswer {
    SettingsRow row;
    bool yes;
};
std::optional<RowAnswer> AnswerOfLabel(int label3Index);

// The commands (`IconLabel` indexes).
enum SettingsCommand : int {
    kSettingsShareIt = 0,
    kSettingsClose = 1,
    kSettingsRecord = 2,
    kSettingsVerify = 3,
    kSettingsStationAccess = 4,
    kSettingsCloseList = 5,
    kSettingsChange = 6,
    kSettingsDelete = 7,
    kSettingsShow = 8,
};

inline constexpr int kPasswordBoxMax = 12;

// What keeps the server name, as a refusal of a character the configuration files cannot keep
// names it (UnkeptCharRefusal).
inline constexpr char kSecuritySettingsKeeper[] = "The security settings";

// Key filters: true when the character is taken. The password takes letters and digits (and
// Backspace); the server name refuses a blank and ? { } | < > , . / \ ; ' [ ] but takes "."
// only as part of a name (the whole value is checked as a host name when it is used).
bool PasswordKeyTaken(QChar c);
bool ServerKeyTaken(QChar c);

// The dot strip laid over the hidden password: its width in twips for `length` characters,
// and the box's left edge for the lengths that move it (nothing: it stays).
int MaskWidth(int length);
std::optional<int> MaskBoxLeft(int length);

// The server name as a host name: letters, digits, "-" and "." on the whole value (two leading
// backslashes of a network name are allowed).
bool ServerNameValid(const QString& server);

// Whether the host name `host` names this computer: its program name `computer`, its host name,
// "localhost" or a loopback address, letter case ignored. Such a server's time is this
// computer's own clock: there is nothing to ask and nothing to set.
bool ServerIsThisComputer(const QString& host, const QString& computer);

// A new password as typed: empty means "keep the stored one".
enum class PasswordEntry : uint8_t { Keep, New, Invalid };
PasswordEntry ClassifyPassword(const QString& typed, bool storedPasswordExists);

// The brief instructions for setting up workstation access, from the folder caption (the
// host path or "Not Set"); `full` adds the later steps of the instructions link.
QString StationInstructions(const QString& folderCaption, bool full);

// The text of Show for a workstation's record: nine lines, the password only as "(set)" or
// "(not set)".
QString StationSummary(const QString& name, const ConfigRecord& rec);

// What the settings view holds.
struct SettingsScreen {
    std::array<RowMark, kSettingsRowCount> marks{};
    bool mgmtPasswordAvailable = true;
    bool serverEnabled = false;
    QString password;  // as typed; never the stored one
    QString server;

    RowMark Mark(SettingsRow row) const { return marks[static_cast<std::size_t>(row)]; }
    bool Yes(SettingsRow row) const { return Mark(row) == RowMark::Yes; }
};

// The screen showing `rec`: Yes where the field is -1; the server name, or `computer` when it
// is empty; the password box empty.
SettingsScreen ScreenFromRecord(const ConfigRecord& rec, const QString& computer);

// A click on an answer: the rules between the rows. False when the answer is unavailable (the
// management password row while management functions are off) and nothing changed.
bool ClickAnswer(SettingsScreen& screen, const RowAnswer& answer);

// The record to write for this computer: `current` with the screen's options, the host folder,
// the server name and the password (kept when the box is empty). "Prevent Computer from
// Accessing Other Programs" is stored as it reads. The workstation flag and the reserved fields
// stay.
ConfigRecord HostRecordFrom(const ConfigRecord& current, const SettingsScreen& screen,
                            const QString& hostFolder);

// The record to write for a workstation: its `loaded` record (reserved fields kept) with the
// screen's values; the workstation flag is set when management functions are off.
ConfigRecord StationRecordFrom(const ConfigRecord& loaded, const SettingsScreen& screen,
                               const QString& hostFolder);

// Where the window stands.
enum class SettingsView : uint8_t { ThisComputer, StationList, ChangeStation };
enum class SettingsFocus : uint8_t { None, Password, Server };

// The window's state and commands. Messages and questions go through the program's message
// boxes; the window shows the state after each call.
class SecuritySettings {
public:
    // `workstationExe`: the program runs as the workstation copy. `result` starts as the
    // caller's request.
    SecuritySettings(bool workstationExe, int16_t result);

    // Sets the clock from a server (Verify, and recording with clock synchronisation); true on
    // success. Tests put their own in its place.
    std::function<bool(const QString& server)> ClockFromServer;
    // The share dialog (Form2), run modally from Share It on the host.
    std::function<void()> ShareDialog;

    // The opening (and closing the list on the host): this computer's record on the screen.
    void Load();

    // Handlers.
    void AnswerClicked(int label3Index);
    void PasswordEdited(const QString& text);
    void ServerEdited(const QString& text);
    void ServerKeyPressed();  // any key in the server box counts as a change
    void SelectStation(int row);
    void ToggleShowPassword();
    void BriefInstructions() const;
    // Runs command `index`; true when the window is to close.
    bool Command(int index);

    // State shown.
    SettingsScreen screen;
    SettingsView view = SettingsView::ThisComputer;
    QString folderCaption;  // `Label12`
    QStringList stations;   // `List1`
    int selected = -1;
    QString stationName;  // the workstation whose settings are being changed
    bool changed = false;
    bool showPassword = false;
    SettingsFocus focus = SettingsFocus::None;
    int16_t result = 0;  // the window's answer

    bool VerifyEnabled() const { return screen.serverEnabled && !screen.server.isEmpty(); }
    bool StationCommandsEnabled() const { return selected >= 0 && selected < stations.size(); }
    bool ShareEnabled() const { return view != SettingsView::ChangeStation; }
    QString PasswordCaption() const;
    QString AccessCaption() const;
    QString Banner() const;  // `Label8`; empty when hidden
    int16_t StationEditMode() const { return view == SettingsView::ChangeStation ? 5 : 0; }

private:
    bool Verify();
    bool ServerVerified();
    // The server in the box gives this computer its time: a valid name of this computer, or a
    // server that answered and whose time was set on the clock.
    bool ClockSynchronised();
    bool PasswordAcceptable(bool storedExists);
    // The last guard of the server name before the configuration files: a character they would
    // hold as "?" is named, and nothing is recorded.
    bool ServerKept();
    void ShareIt();
    void StationAccess();
    void Show();
    void Change();
    void Delete();
    bool Record();
    void RecordStation();
    bool RecordThisComputer();
    void FillList();
    QString SelectedName() const;
    // The selected workstation's record, its name in `name`; a workstation without one is said.
    std::optional<ConfigRecord> SelectedStation(QString& name);

    bool workstationExe_;
    ConfigRecord station_{};
};

}  // namespace pw

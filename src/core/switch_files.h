// The marker and switch files: small files (or folders) whose being there switches an option of
// the program or of this computer. Each stands here once, with what a look-up that could not be
// made counts as, and where the reason is told. A look-up that could not be made is neither
// "there" nor "not there": it takes the side that grants no view, right or setting and skips no
// step, and the user (or the log) hears why.
#pragma once

#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <span>

namespace pw {

enum class SwitchFile {
    QuickView,           // a right click on a rack card shows the card without a password
    EmployeeMessaging,   // employees may send and read messages
    ConsoleAccess,       // command/terminal access is not blocked (a folder)
    FontQuestionOff,     // the missing-font message is not shown (a folder)
    ScaleQuestionOff,    // the display-scale question is not asked
    AlertOff0,           // the alert of that number is off
    AlertOff1,           //
    AlertOff4,           //
    NoStationClockSync,  // workstations do not set their clock from the host
    Clock24,             // a workstation shows the clock of 24 hours
    RacksLocked,         // this computer's personalized racks cannot be changed
    OlderFilesCopied,    // this computer's older files were copied into its folder
};

// Where the file lies: in the program folder, after PersonalPath (this computer's files), or in
// this computer's own folder (PersonalPath as a folder).
enum class SwitchPlace { ProgramFolder, ComputerFiles, ComputerFolder };

// What a look-up that could not be made counts as.
enum class SwitchUnknown {
    NotThere,  // the option stays off: nothing granted, no step skipped
    There,     // the option stays on (a lock stays locked)
    AsBefore,  // the option is left as it was by its reader (a look of every tick that switches
               // nothing)
};

// Where the reason of a look-up that could not be made is told.
enum class SwitchTold {
    StartMessage,  // once, in the one message of the start that names every such switch
    PressMessage,  // in a message at the press that wanted to change it
    Log,           // in the log (a reason told once, not at every look)
};

struct SwitchFileEntry {
    SwitchFile which;
    const char* name;
    SwitchPlace place;
    bool folder;  // the marker is a folder, not a file
    SwitchUnknown unknown;
    SwitchTold told;
    const char* what;  // what it switches, for the words of the reason
};

// Every marker and switch file the program reads at start or on a press, each once.
std::span<const SwitchFileEntry> SwitchFiles();
const SwitchFileEntry& SwitchFileOf(SwitchFile which);

// Its path now (DataPath or PersonalPath followed by its name).
QString SwitchFilePath(SwitchFile which);

// What a look-up of a switch file found.
struct SwitchLook {
    bool there = false;  // as it counts: the table's side when it could not be looked up
    QString path;        // the file as it is spelled on disk, when found
    QString why;         // empty when it was looked up; else what could not be looked up, why,
                         // and what the program does meanwhile
    bool Known() const { return why.isEmpty(); }
};

// Looks the switch file up, ignoring letter case. A switch told in the log is told there; the
// others leave the telling to their caller, who says it where the table says. For an AsBefore
// switch that could not be looked up `there` is false and the caller keeps what it had.
SwitchLook LookUpSwitch(SwitchFile which);

// Switches a marker on: makes it (a file, or a folder as its entry says) where it is not there
// under any spelling. Done only when a fresh look-up then finds it; otherwise the message names
// the file and the system's reason. A look-up that cannot be made changes nothing and says why.
IoStatus MakeSwitchFile(SwitchFile which);
// Switches a marker off: removes it under every spelling it has (a file system that tells
// letter case apart can hold several). Done only when a fresh look-up finds none.
IoStatus RemoveSwitchFile(SwitchFile which);

// The one message of the start that names every switch that could not be looked up, with
// their reasons (`reasons` not empty).
QString SwitchesNotLookedUpText(const QStringList& reasons);

}  // namespace pw

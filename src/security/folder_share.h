// What the share dialog (Form2) decides, without the window: the share name's key filter and
// check, the network name the workstations use, and the share itself, made as a Samba user
// share by `net usershare add` run with an argument list (never through a shell). The share
// gives full control to one group of program users, never to everyone, and no guest access.
#pragma once

#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace pw {

inline constexpr int kShareNameMax = 12;
inline constexpr char kDefaultShareName[] = "Pwl Folder";

// A key typed into the share name box: true when it is taken (Backspace always is).
bool ShareNameKeyTaken(QChar c);

// The whole share name: letters, digits, blank and "-", 1 to 12 characters, not only blanks.
bool ShareNameValid(const QString& name);

// "\\" & computer & "\" & share & "\": the host path the workstations reach the folder by.
QString ShareHostPath(const QString& computer, const QString& share);

// The group that gets full control of the share: the program folder's owning group, named by
// its security identifier (a Unix group's), which needs no name lookup.
QString ShareGroupOf(const QString& folder);

// The arguments of `net` that create the share.
QStringList UsershareAddArguments(const QString& share, const QString& folder,
                                  const QString& group);

// How a program is run: its exit code (-1 when it did not start or crashed) and what it
// wrote.
struct ToolRun {
    int exitCode = -1;
    QString output;
};
using ToolRunner = std::function<ToolRun(const QString& program, const QStringList& args)>;

// The `net` tool: the program and the arguments put before each command (a configuration of
// its own, in tests), and how it is run (QProcess unless replaced).
struct ShareTool {
    QString program = QStringLiteral("net");
    QStringList leading;
    ToolRunner run;
};
ShareTool& TheShareTool();
// Runs a program with an argument list and waits for it (at most 30 seconds).
ToolRun RunTool(const QString& program, const QStringList& args);

enum class ShareResult {
    Created,
    NameRefused,     // the name is not a valid share name
    NoComputerName,  // this computer has no name to give the workstations
    NotEnabled,      // user shares are switched off on this computer
    AlreadyExists,   // a share of that name exists
    ToolMissing,     // `net` cannot be started
    Failed,          // `net` refused
    NotRecorded,     // the share exists but the host path could not be written
};

struct ShareOutcome {
    ShareResult result = ShareResult::Failed;
    QString detail;  // what the tool or the writer said
};

// Shares `folder` under `share`: checks the name and the computer name, asks `net` for the
// existing shares and creates the new one; on success the host path goes into Config.HostPath,
// HostFolder and the host's three configuration copies. Nothing is shown.
ShareOutcome ShareProgramFolder(const QString& computer, const QString& folder,
                                const QString& share);

// The message for an outcome (title " File Sharing"), shown through the system message box.
void ReportShareOutcome(const ShareOutcome& outcome);

}  // namespace pw

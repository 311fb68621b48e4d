/*
 * Shares a folder on the network through Samba's `net usershare` and records the resulting network
 * path as the host path. ShareProgramFolder does the work in a fixed order: it checks the names,
 * lists the existing shares, adds the new one, then updates Config and HostFolder and saves the
 * host's copies. Both `net` calls go through Run, which takes program, leading arguments and
 * runner from the one object that TheShareTool returns. The result travels back as a ShareOutcome,
 * which ReportShareOutcome turns into a message.
 */
#include "security/folder_share.h"

#include "core/config_record.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "security/config_files.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace pw {

namespace {

// Compares code values, so only ASCII letters and digits pass; a letter such as "é" is refused,
// which a Unicode letter test would accept.
bool ShareNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' ||
           u == '-';
}

ToolRun Run(const QStringList& args) {
    ShareTool& tool = TheShareTool();
    // An empty `run` falls back to RunTool. The conditional yields a temporary, which the const
    // reference keeps alive until the call below is done.
    const ToolRunner& runner = tool.run ? tool.run : ToolRunner(RunTool);
    return runner(tool.program, tool.leading + args);
}

// Strips the line end that a tool's output usually carries; output of blanks alone becomes empty,
// so ReportShareOutcome adds no detail to its message.
QString NoShare(const QString& output) {
    return output.trimmed();
}

}  // namespace

// Code 8 is Backspace, which must pass although it can never be part of a name.
bool ShareNameKeyTaken(QChar c) {
    return c.unicode() == 8 || ShareNameChar(c);
}

bool ShareNameValid(const QString& name) {
    return !name.isEmpty() && name.size() <= kShareNameMax && !name.trimmed().isEmpty() &&
           std::all_of(name.begin(), name.end(), ShareNameChar);
}

// "OFFICE" and "Pwl Folder" give "\\OFFICE\Pwl Folder\". The closing backslash matches what
// HostFolderFrom produces, so the same text can serve as HostFolder unchanged.
QString ShareHostPath(const QString& computer, const QString& share) {
    return QStringLiteral("\\\\") + computer + QLatin1Char('\\') + share + QLatin1Char('\\');
}

// S-1-22-2 is Samba's prefix for Unix groups and the group's number follows it: group 100 gives
// "S-1-22-2-100".
QString ShareGroupOf(const QString& folder) {
    return QStringLiteral("S-1-22-2-%1").arg(QFileInfo(folder).groupId());
}

QStringList UsershareAddArguments(const QString& share, const QString& folder,
                                  const QString& group) {
    // `net usershare add` takes these by position: name, path, comment, access list, guest
    // setting. Each is an argument of its own, so blanks in the name or path need no quoting. ":F"
    // after the group grants full control.
    return {QStringLiteral("usershare"),
            QStringLiteral("add"),
            share,
            QDir::toNativeSeparators(QDir(folder).absolutePath()),
            QStringLiteral("Punchwell program folder"),
            group + QStringLiteral(":F"),
            QStringLiteral("guest_ok=n")};
}

ShareTool& TheShareTool() {
    // Installed by a test in place of the system's tool; not program state.
    static ShareTool tool;
    return tool;
}

// Blocks the caller until the program ends or a limit is reached. An exit code of -1 stands for a
// failed start, a timeout and a crash alike; the output then says which as far as it is known.
ToolRun RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    // Error text is read together with normal output, so ShareProgramFolder finds the tool's
    // messages whichever stream they were written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        return {-1, process.errorString()};
    }
    // A tool that asks for input now meets the end of its input instead of waiting for an answer
    // until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        // The short second wait lets the killed process end before the QProcess object is
        // destroyed.
        process.kill();
        process.waitForFinished(2000);
        return {-1, QStringLiteral("%1 did not finish.").arg(program)};
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is sorted out first.
    if (process.exitStatus() != QProcess::NormalExit) {
        return {-1, output};
    }
    return {process.exitCode(), output};
}

ShareOutcome ShareProgramFolder(const QString& computer, const QString& folder,
                                const QString& share) {
    if (!ShareNameValid(share)) {
        return {ShareResult::NameRefused, {}};
    }
    if (computer.trimmed().isEmpty()) {
        return {ShareResult::NoComputerName, {}};
    }
    // Listing comes before adding because `usershare add` on a name already in use would change
    // that share instead of refusing.
    const ToolRun listed = Run({QStringLiteral("usershare"), QStringLiteral("list")});
    if (listed.exitCode == -1) {
        return {ShareResult::ToolMissing, NoShare(listed.output)};
    }
    // Tested before the exit code, so that this cause gets its own result whatever code the tool
    // returned with it.
    if (listed.output.contains(QStringLiteral("usershares are currently disabled"),
                               Qt::CaseInsensitive)) {
        return {ShareResult::NotEnabled, NoShare(listed.output)};
    }
    if (listed.exitCode != 0) {
        return {ShareResult::Failed, NoShare(listed.output)};
    }
    const QStringList existing = listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Windows share names ignore letter case, so an existing "PWL FOLDER" blocks "Pwl Folder".
    // Trimming removes any line-end remains from the listed name.
    if (std::any_of(existing.begin(), existing.end(), [&](const QString& line) {
            return line.trimmed().compare(share, Qt::CaseInsensitive) == 0;
        })) {
        return {ShareResult::AlreadyExists, {}};
    }
    const ToolRun added = Run(UsershareAddArguments(share, folder, ShareGroupOf(folder)));
    if (added.exitCode == -1) {
        return {ShareResult::ToolMissing, NoShare(added.output)};
    }
    if (added.exitCode != 0) {
        // The add can report switched-off user shares too, even when the listing did not, so the
        // text is searched again.
        const bool disabled = added.output.contains(
            QStringLiteral("usershares are currently disabled"), Qt::CaseInsensitive);
        return {disabled ? ShareResult::NotEnabled : ShareResult::Failed, NoShare(added.output)};
    }

    // The host path in its stored form, in memory and in the host's copies.
    const QString hostPath = ShareHostPath(computer, share);
    // Memory is set first because SaveHostConfig writes the whole of Config. If the save fails,
    // the share and the values in memory stay as they are, which is why NotRecorded is separate
    // from Failed.
    Config.HostPath = hostPath;
    HostFolder = hostPath;
    const IoStatus status = SaveHostConfig(Config);
    if (!status) {
        return {ShareResult::NotRecorded, status.message};
    }
    return {ShareResult::Created, {}};
}

void ReportShareOutcome(const ShareOutcome& outcome) {
    const QString title = QStringLiteral(" File Sharing");
    const QString nl2 = NL2.Raw();
    // The separating line breaks belong to the detail, so a message without one ends with no empty
    // lines.
    const QString detail = outcome.detail.isEmpty() ? QString() : nl2 + outcome.detail;
    switch (outcome.result) {
        case ShareResult::Created:
            ShowSystemMessage(
                QStringLiteral(
                    "A shared folder has been successfully created.                       "),
                title, MessageButtons::Ok, MessageIcon::Information);
            return;
        case ShareResult::NameRefused:
            ShowSystemMessage(QStringLiteral("The share name may hold letters, digits, blanks and "
                                             "\"-\", 1 to 12 characters."),
                              title, MessageButtons::Ok, MessageIcon::Warning);
            return;
        case ShareResult::NoComputerName:
            ShowSystemMessage(QStringLiteral("This computer has no name that workstations could "
                                             "reach the shared folder by.") +
                                  nl2 + QStringLiteral("Give the computer a name and try again."),
                              title, MessageButtons::Ok, MessageIcon::Warning);
            return;
        case ShareResult::NotEnabled:
            ShowSystemMessage(
                QStringLiteral(
                    "File sharing is not enabled on this computer.                        ") +
                    nl2 + QStringLiteral("Enable File Sharing and try again.     ") + detail,
                title, MessageButtons::Ok, MessageIcon::Warning);
            return;
        case ShareResult::AlreadyExists:
            ShowSystemMessage(
                QStringLiteral(
                    "A shared folder already exists with this share name.                 "),
                title, MessageButtons::Ok, MessageIcon::Warning);
            return;
        case ShareResult::ToolMissing:
            ShowSystemMessage(
                QStringLiteral("The file sharing service (Samba) is not installed on "
                               "this computer.") +
                    nl2 + QStringLiteral("Install Samba, or share the folder by hand.") + detail,
                title, MessageButtons::Ok, MessageIcon::Critical);
            return;
        case ShareResult::Failed:
            ShowSystemMessage(QStringLiteral("File Sharing Failed    ") + detail + nl2 +
                                  QStringLiteral("Verify that you are logged in with administrator "
                                                 "rights.                   "),
                              title, MessageButtons::Ok, MessageIcon::Critical);
            return;
        case ShareResult::NotRecorded:
            ShowSystemMessage(QStringLiteral("The folder is shared, but its network name could not "
                                             "be recorded in the settings.") +
                                  detail,
                              title, MessageButtons::Ok, MessageIcon::Critical);
            return;
    }
}

}  // namespace pw

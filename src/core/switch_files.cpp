/*
 * Finds, makes and removes the marker files and folders whose mere presence switches a setting.
 * One table row per switch says where its marker lives, whether it is a folder, and what a failed
 * look-up counts as. Paths are put together from DataPath and PersonalPath at each call, so both
 * must be set before the first look. Making and removing look at the disk again afterwards and
 * report success only when that look agrees. The only state kept here is the last logged reason
 * per switch, guarded by a mutex.
 */
#include "core/switch_files.h"

#include "core/data_names.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace pw {

namespace {

using enum SwitchFile;
using enum SwitchPlace;
using enum SwitchUnknown;
using enum SwitchTold;

// The bool is true where the marker is a folder. After it come the answer to use when the look-up
// fails and the place where the reason is told. The last text ends without a full stop because
// LookUpSwitch adds one.
constexpr std::array kTable{
    SwitchFileEntry{QuickView, kQuickViewMarker, ComputerFiles, false, NotThere, StartMessage,
                    "Card quick view stays off"},
    SwitchFileEntry{EmployeeMessaging, kMessagingMarker, ProgramFolder, false, NotThere,
                    StartMessage, "Employee messaging stays off"},
    SwitchFileEntry{ConsoleAccess, kConsoleMarker, ProgramFolder, true, NotThere, StartMessage,
                    "Command/terminal access stays blocked"},
    SwitchFileEntry{FontQuestionOff, kFontCheckMarker, ComputerFiles, true, NotThere, StartMessage,
                    "A missing font is told"},
    SwitchFileEntry{ScaleQuestionOff, kNoDisplayScaleCheckMarker, ProgramFolder, false, NotThere,
                    StartMessage, "A display scale above 100% is told"},
    SwitchFileEntry{AlertOff0, "PwlAlert0.inf", ComputerFiles, false, NotThere, StartMessage,
                    "Alert 0 stays on"},
    SwitchFileEntry{AlertOff1, "PwlAlert1.inf", ComputerFiles, false, NotThere, StartMessage,
                    "Alert 1 stays on"},
    SwitchFileEntry{AlertOff4, "PwlAlert4.inf", ComputerFiles, false, NotThere, StartMessage,
                    "Alert 4 stays on"},
    SwitchFileEntry{NoStationClockSync, kNoStationSyncMarker, ProgramFolder, false, NotThere, Log,
                    "A workstation's clock is set from the host's"},
    SwitchFileEntry{Clock24, kClock24File, ProgramFolder, false, AsBefore, Log,
                    "A workstation's clock style stays as it is"},
    SwitchFileEntry{RacksLocked, kRackLockMarker, ComputerFiles, false, There, PressMessage,
                    "The card racks stay locked"},
    SwitchFileEntry{OlderFilesCopied, kPersonalFolderMarker, ComputerFolder, false, There, Log,
                    "Nothing is copied into this computer's folder"},
};

// SwitchFileOf uses the enum value as an index, so swapping two rows would give one switch
// another's marker; this check stops the build instead.
consteval bool EachOnceInItsPlace() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].which) != i) {
            return false;
        }
    }
    return true;
}
static_assert(EachOnceInItsPlace(), "the table holds each switch file once, in the enum's order");

// The reason last told in the log for each switch: a look of every tick tells a reason once, not
// at every tick. Not program state: it only keeps the log short.
std::mutex loggedLock;
std::array<QString, kTable.size()> lastLogged;

// A reason is compared only with the last one of the same switch, so the reasons A, A, B, A give
// three log lines. A look that succeeds does not clear the memory: the same reason coming back
// after it stays unlogged. The lock is released before the message is written.
void TellLog(SwitchFile which, const QString& why) {
    {
        const std::lock_guard<std::mutex> hold(loggedLock);
        QString& last = lastLogged[static_cast<std::size_t>(which)];
        if (last == why) {
            return;
        }
        last = why;
    }
    // The reason goes in as an argument, not as the format, because a path in it may hold a
    // percent sign.
    qWarning("%s", qUtf8Printable(why));
}

}  // namespace

std::span<const SwitchFileEntry> SwitchFiles() {
    return kTable;
}

const SwitchFileEntry& SwitchFileOf(SwitchFile which) {
    return kTable[static_cast<std::size_t>(which)];
}

// PersonalPath is a prefix, not a folder, for ComputerFiles: with "8LWP\PC1" the marker becomes
// "8LWP\PC1PwlAlert0.inf". ComputerFolder uses the same text as a folder and puts a slash between,
// unless one is there.
QString SwitchFilePath(SwitchFile which) {
    const SwitchFileEntry& entry = SwitchFileOf(which);
    const QString name = QLatin1String(entry.name);
    switch (entry.place) {
        case ProgramFolder:
            return DataPath + name;
        case ComputerFiles:
            return PersonalPath + name;
        case ComputerFolder:
            return (PersonalPath.endsWith(QLatin1Char('/')) ? PersonalPath
                                                            : PersonalPath + QLatin1Char('/')) +
                   name;
    }
    return {};
}

// A found marker counts as there, except that a folder switch needs a real folder under the name.
// On a failed look-up the row decides: RacksLocked answers there, while NotThere and AsBefore both
// answer not there. A caller that must keep its earlier value has to notice the filled reason.
SwitchLook LookUpSwitch(SwitchFile which) {
    const SwitchFileEntry& entry = SwitchFileOf(which);
    const QString path = SwitchFilePath(which);
    const FoundFile found = LookUpFile(path);
    if (found.Found()) {
        return {!entry.folder || QFileInfo(found.path).isDir(), found.path, {}};
    }
    if (found.Missing()) {
        return {false, {}, {}};
    }
    SwitchLook look;
    look.there = entry.unknown == There;
    // Both texts go in with one arg call, so a "%2" inside the error text is not taken for a
    // placeholder.
    look.why = QStringLiteral("%1 %2").arg(LookUpErrorText(path, found.error),
                                           QLatin1String(entry.what) + QLatin1Char('.'));
    // For the other kinds the reason is only returned, and showing it is left to the caller.
    if (entry.told == Log) {
        TellLog(which, look.why);
    }
    return look;
}

namespace {

// Enough for every spelling a folder would hold of one name in practice; a marker still found
// after as many removals is told as still there.
constexpr int kSpellingsRemovedAtMost = 64;

IoStatus NotLookedUp(const QString& path, int error) {
    return IoStatus::Fail(LookUpErrorText(path, error));
}

}  // namespace

// Making a marker that already exists succeeds. If the first look fails, nothing is created.
IoStatus MakeSwitchFile(SwitchFile which) {
    const SwitchFileEntry& entry = SwitchFileOf(which);
    const QString path = SwitchFilePath(which);
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        return NotLookedUp(path, found.error);
    }
    // An existing marker is opened under the spelling found, so that no second one appears beside
    // it.
    const QString target = found.Found() ? found.path : path;
    int err = 0;
    if (!entry.folder) {
        // Only a regular file is a marker: a link in its place is not followed, a FIFO not
        // waited on. One already there keeps its content.
        const int fd = OpenRegular(QFile::encodeName(target), O_WRONLY | O_CREAT);
        err = fd >= 0 ? 0 : errno;
        if (fd >= 0) {
            ::close(fd);
        }
    } else if (found.Missing() && StepMakeDir(QFile::encodeName(target)) != 0) {
        err = errno;
    }
    if (err != 0) {
        return IoStatus::Fail(CannotWriteText(target, SystemErrorTextFor(err, target)));
    }
    // This look also catches a plain file standing where a folder switch needs a folder: nothing
    // was made in that case, and no error was set above.
    const FoundFile now = LookUpFile(path);
    if (now.Failed()) {
        return NotLookedUp(path, now.error);
    }
    if (!now.Found() || (entry.folder && !QFileInfo(now.path).isDir())) {
        return IoStatus::Fail(QStringLiteral("%1 is not there after it was made.")
                                  .arg(QDir::toNativeSeparators(path)));
    }
    return IoStatus::Ok();
}

// Each pass removes one spelling and looks again, so two spellings take two removals and a third
// look that returns Ok. A marker that was never there is a success on the first look.
IoStatus RemoveSwitchFile(SwitchFile which) {
    const SwitchFileEntry& entry = SwitchFileOf(which);
    const QString path = SwitchFilePath(which);
    for (int removed = 0; removed <= kSpellingsRemovedAtMost; ++removed) {
        const FoundFile left = LookUpFile(path);
        if (left.Missing()) {
            return IoStatus::Ok();
        }
        if (left.Failed()) {
            return NotLookedUp(path, left.error);
        }
        // The last pass only looks: after 64 removals, a marker still found ends in the failure
        // below.
        if (removed == kSpellingsRemovedAtMost) {
            break;
        }
        if (entry.folder && QFileInfo(left.path).isDir()) {
            if (StepRemoveDir(QFile::encodeName(left.path)) != 0) {
                // Taken at once, since building the message could change errno.
                const int err = errno;
                return IoStatus::Fail(QStringLiteral("Could not remove %1 (%2).")
                                          .arg(QDir::toNativeSeparators(left.path),
                                               SystemErrorTextFor(err, left.path)));
            }
        } else if (const IoStatus gone = RemoveFile(left.path); !gone) {
            return gone;
        }
    }
    return IoStatus::Fail(QStringLiteral("%1 is still there after it was removed.")
                              .arg(QDir::toNativeSeparators(path)));
}

// Expects at least one reason; an empty list would leave the opening sentence with nothing after
// it.
QString SwitchesNotLookedUpText(const QStringList& reasons) {
    return QStringLiteral(
               "Some settings of this program could not be looked up; until they can, "
               "each stays on its safe side:") +
           QStringLiteral("\n\n") + reasons.join(QStringLiteral("\n\n"));
}

}  // namespace pw

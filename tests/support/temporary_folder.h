// Where a test program makes its temporary folders: the program folders of the fixture, the
// runs of the failing-step and kill tables, the backup devices and the other computers' folders.
// The tables sync every file and folder they write, thousands of times over; a folder held in
// memory makes each sync cost nothing, and the faults they meet are the fault seam's, which
// needs no real disk. Decided here once, for every test program, before any test runs.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pw::test {

// The room a memory folder must have free to be used: as much as the tests running at once on
// a machine hold, with plenty to spare (a container's small /dev/shm is left alone).
inline constexpr qint64 kMemoryFolderRoom = qint64{1} << 30;

// The memory folder tried where the runner names no folder of its own.
inline constexpr char kMemoryFolderCandidate[] = "/dev/shm";

// `folder` when it is a folder held in memory (tmpfs or ramfs) in which this process can make a
// folder, with at least `room` bytes free; empty otherwise.
QString MemoryFolder(const QString& folder, qint64 room = kMemoryFolderRoom);

// The folder the temporary folders go in: `runnersChoice` (TMPDIR as the test program found
// it) when one is given, else `candidate` when MemoryFolder takes it, else empty: the system's
// usual temporary folder.
QString ChooseTemporaryFolder(const QString& runnersChoice, const QString& candidate);

// TMPDIR as the test program found it, before UseTemporaryFolder.
QString RunnersTemporaryFolder();

// Points TMPDIR (which QDir::tempPath and the processes a test starts read) at the folder
// ChooseTemporaryFolder gives for kMemoryFolderCandidate, and, where the runner names no
// XDG_RUNTIME_DIR, that at a folder of this program's own made in it: Qt keeps its runtime files
// there, and where none is named it makes one in the temporary folder, under the user's name,
// and leaves it. That folder is removed with what it holds when the program ends, so that a test
// program leaves the temporary folder as it found it. Called first in a test program's main;
// false, said on the error output, when the runtime folder cannot be made.
bool UseTemporaryFolder();

// `env` for a test program started by a test to see what it leaves behind: with `folder` as
// its temporary folder and no runtime folder named, as a runner that names none starts it.
QProcessEnvironment WithTemporaryFolder(QProcessEnvironment env, const QString& folder);

// Every name in `folder`, hidden ones too: what the processes that used it left there.
QStringList LeftIn(const QString& folder);

}  // namespace pw::test

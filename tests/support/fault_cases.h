// Failure injection over every step of a file operation: an operation is run once to count its
// writes, syncs, closes, renames, removals, folders made and removed and opens (a look-up among
// them), then once for each fault it can meet - the n-th step of each kind failing with a full
// disk, an I/O error or (a write) a short write, once and from then on.
#pragma once

#include "platform/file_steps.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

#include <functional>
#include <string>
#include <vector>

namespace pw::test {

// Every fault the counted steps allow, in a stable order: each write also refusing the sync
// flag of a write that carries its sync.
std::vector<FileFault> FaultsOverSteps(const std::array<int, kFileStepKinds>& stepsTaken);

// Runs `body` twice: with a synced write made in one system call that carries its sync, as the
// system allows here, then with the two steps forced, as where the system refuses the one; each
// run traced by its way. The one-step way is chosen again afterwards.
void OnBothSyncedWritePaths(const std::function<void()>& body);

// Two faults at once, the n-th step of `first` and the m-th of `second` failing (I/O error,
// once and from then on): what it takes to leave a change in place but not lasting (a sync
// failed, and the rename that would take the change back failed too). `second` goes up to
// `beyond` steps past those counted: a failure brings steps that a run without one never
// takes.
std::vector<std::vector<FileFault>> PairedFaultsOverSteps(
    const std::array<int, kFileStepKinds>& stepsTaken, FileStep first, FileStep second,
    int beyond = 2);

// The counts of the steps `op` takes without a fault.
std::array<int, kFileStepKinds> CountSteps(const std::function<void()>& op);

// The steps `op` takes without a fault, in their order.
std::vector<FileStep> StepsInOrder(const std::function<void()>& op);

// The sync that follows the `removal`-th removal among `steps` (those of StepsInOrder): the sync
// of the folder the file was removed from, failing once (I/O error). Fails the test, and is no
// fault, when the removal or a sync after it is not there.
FileFault SyncAfterRemoval(const std::vector<FileStep>& steps, int removal = 1);

// A disk that fails from each point of an operation on, as a full disk or a share that drops
// away fails: the step there (of `steps`, in their order) and every later step of every kind
// fail with a full disk or an I/O error; each case sets one fault for each kind of step.
std::vector<std::vector<FileFault>> DiskFailingOverSteps(const std::vector<FileStep>& steps);

// Every point at which a kill can stop an operation that takes `stepsTaken`: just before each
// of its steps but the opens, which change nothing (a kill after the last one is the operation
// done).
std::vector<FileFault> KillsOverSteps(const std::array<int, kFileStepKinds>& stepsTaken);

// Runs `op` in a child process that `kill` ends (its files stay as the kill left them; its
// memory goes with it). True when the child was killed there, false when it ended first.
bool RunKilled(const FileFault& kill, const std::function<void()>& op);

// "write 2 short from then on" and the like, for the failure messages of a table test.
std::string Describe(const FileFault& fault);
std::string Describe(const std::vector<FileFault>& faults);

// Every file below `folder` (relative name -> bytes), without lock files and the settings
// folder: what a user would call the stored data. (A record file's journal, should one be
// left, is in its lock file.)
QMap<QString, QByteArray> SnapshotFiles(const QString& folder);

// What a reader sees of every file below `folder`, as SnapshotFiles, but each file as its
// journal (should its lock file hold one) says it is.
QMap<QString, QByteArray> SnapshotAsRead(const QString& folder);

// Stands for the next holder of each record file's lock: what a reader sees is taken first,
// then every journal left puts its old bytes back. The files on disk must then be just what
// was seen, with no journal left; that snapshot is returned.
QMap<QString, QByteArray> SnapshotAfterRecovery(const QString& folder);

// Compares a snapshot after a faulted run with the one before and the one a run without a
// fault left: each file must be the old or the new one, whole. Returns the names of files
// that are not the new one; adds a test failure for any file that is neither.
QStringList FilesNotNew(const QMap<QString, QByteArray>& before,
                        const QMap<QString, QByteArray>& after,
                        const QMap<QString, QByteArray>& expected);

// What the record (PwlSetContents.txt) of the backup set folder `set` claims that the set's own
// files deny, a line each: a file said "held" that is not in the set with the bytes `should`
// gives it (any bytes, when `should` does not name it), one said "none" that the set holds, and
// "whole: yes" where a file of the set that `should` names has other bytes (a copy cut short).
// Empty when every claim is true, or the set has no record to claim anything.
QStringList SetRecordUntruths(const QString& set, const QMap<QString, QByteArray>& should);
// The same, where a file may be as any of the bytes `should` gives its name (a file a restore
// found as it was before, or as an earlier run had put it in place).
QStringList SetRecordUntruths(const QString& set, const QMultiMap<QString, QByteArray>& should);

}  // namespace pw::test

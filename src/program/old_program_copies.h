// Copies of the workstation program and its modules that builds of an earlier version put into
// the shared program folder. Any user of the share may have replaced them, so no computer may
// run them: a host's start removes them and tells the user once what it removed.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// True for a name of such a copy: the workstation program "PwlPWS" or a module
// "libpunchwell_<name>.so", letter case ignored as for every file of the program folder.
bool IsOldProgramCopyName(const QString& name);

// What a removal of the old copies did.
struct OldCopiesRemoval {
    QStringList removed;  // the names removed
    QStringList failed;   // for each name left, the sentence that names it and says why
    QString unreadable;   // why the folder could not be read (nothing was removed then)
    bool Nothing() const { return removed.isEmpty() && failed.isEmpty() && unreadable.isEmpty(); }
};

// Removes the old copies lying directly in `folder` (the program folder, with its trailing
// "/"): regular files of those names only, never a link (nor what it points to), a folder or
// anything else; each removal is synced into the folder. The folder of the running program
// `ownProgram` holds the program, its workstation copy and its modules: when `folder` is that
// folder (the same real path, the same folder by device and inode, or one of its candidates the
// running program itself by device and inode), nothing is removed and there is nothing to tell.
// When that cannot be told, nothing is removed and `failed` says why.
OldCopiesRemoval RemoveOldProgramCopies(const QString& folder, const QString& ownProgram);

// The message that tells what the removal did: its title and its body, which says that each
// workstation runs the program installed on it. Both empty when there is nothing to tell.
struct OldCopiesMessage {
    QString title;
    QString body;
};
OldCopiesMessage OldCopiesMessageOf(const OldCopiesRemoval& removal);

// A host's start by the program at `ownProgram`: removes the old copies from the program folder
// (DataPath) and tells the user in the program's message box when there was any.
void RemoveAndTellOldProgramCopies(const QString& ownProgram);

}  // namespace pw

// The outcome of a file operation: success, or a message the caller can show the user; and how
// every writer words a failure.
#pragma once

#include <QString>

namespace pw {

struct IoStatus {
    bool ok = true;
    QString message;  // what went wrong, in words for the user; empty on success
    // A failure after which part of the change may have stayed in a file (nothing could put
    // it back): the user must not be told that nothing changed.
    bool partial = false;
    // A failure because another computer held the file's lock the whole time.
    bool busy = false;
    // The change was made whole, but its folder could not be synced after it (a removal): it
    // may not survive a power failure. Set with `partial`, so that a caller that reads only `ok`
    // never says that nothing changed; a caller that reads Done() goes on and tells `message`.
    bool unsynced = false;

    static IoStatus Ok() { return {}; }
    static IoStatus Fail(const QString& why) { return {false, why, false, false, false}; }
    static IoStatus Unsynced(const QString& why) { return {false, why, true, false, true}; }
    explicit operator bool() const { return ok; }
    // The change is made: a success, or one that may not survive a power failure.
    bool Done() const { return ok || unsynced; }
};

// "Could not write PATH (WHY)." - how every writer words a failure.
QString CannotWriteText(const QString& path, const QString& why);

// "PATH was removed, but the removal may not survive a power failure (WHY)." - how a removal
// whose folder could not be synced after it is told.
QString RemovedUnsyncedText(const QString& path, const QString& why);

}  // namespace pw

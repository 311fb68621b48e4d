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

    static IoStatus Ok() { return {}; }
    static IoStatus Fail(const QString& why) { return {false, why, false, false}; }
    explicit operator bool() const { return ok; }
};

// "Could not write PATH (WHY)." - how every writer words a failure.
QString CannotWriteText(const QString& path, const QString& why);

}  // namespace pw

// The outcome of a file operation: success, or a message the caller can show the user.
#pragma once

#include <QString>

namespace pw {

struct IoStatus {
    bool ok = true;
    QString message;  // what went wrong, in words for the user; empty on success

    static IoStatus Ok() { return {}; }
    static IoStatus Fail(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

}  // namespace pw

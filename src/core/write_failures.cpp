/*
 * Remembers in Beat.WriteFailuresTold the last message told for each writer, so a failure with a
 * different message is told at once.
 */
#include "core/write_failures.h"

#include "core/state_heartbeat.h"
#include "core/system_message.h"

#include <QMap>

namespace pw {

const IoStatus& TellWriteFailureOnce(const QString& writer, const IoStatus& status,
                                     const QString& title, const QString& meaning) {
    QMap<QString, QString>& told = Beat.WriteFailuresTold;
    if (status) {
        told.remove(writer);
        return status;
    }
    if (told.value(writer) == status.message) {
        return status;
    }
    // Noted before the box opens, so a repeat arriving meanwhile already counts as told.
    told.insert(writer, status.message);
    ShowSystemMessage(status.message + QStringLiteral("\n\n") + meaning, title, MessageButtons::Ok,
                      MessageIcon::Warning);
    return status;
}

}  // namespace pw

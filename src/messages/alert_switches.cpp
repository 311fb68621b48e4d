#include "messages/alert_switches.h"

#include "core/data_names.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QFileInfo>

namespace pw {

QString AlertMarkerPath(int index) {
    return PersonalPath + QString::fromLatin1(kAlertSwitchFile).arg(index);
}

QString ToggleAlertSwitch(int index, const QString& tag) {
    const QString path = AlertMarkerPath(index);
    const bool turnOff = tag.toInt() == 0;
    IoStatus changed;
    if (turnOff) {
        // An existing marker keeps its content.
        if (!QFileInfo::exists(path)) {
            changed = ReplaceFileContent(path, QByteArray());
        }
    } else {
        ClearAttr(path);
        changed = RemoveFile(path);
    }
    if (!changed && QFileInfo::exists(path) != turnOff) {
        // The switch stays as it is, and says why.
        ShowSystemMessage(changed.message + QStringLiteral("\n\nThe alert stays ") +
                              (turnOff ? QStringLiteral("on.") : QStringLiteral("off.")),
                          QStringLiteral(" Alert Not Changed"), MessageButtons::Ok,
                          MessageIcon::Warning);
        return tag;
    }
    if (!changed) {
        // The marker was made or deleted all the same, but its folder was not synced: the
        // switch takes the new state, and the user hears that it may not last.
        ShowSystemMessage(
            changed.message + QStringLiteral("\n\nThe alert is ") +
                (turnOff ? QStringLiteral("off") : QStringLiteral("on")) +
                QStringLiteral(" now, but should the computer lose power it may be ") +
                (turnOff ? QStringLiteral("on") : QStringLiteral("off")) +
                QStringLiteral(" again."),
            QStringLiteral(" Alert Changed"), MessageButtons::Ok, MessageIcon::Warning);
    }
    return turnOff ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace pw

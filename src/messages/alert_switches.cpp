#include "messages/alert_switches.h"

#include "core/state_paths.h"
#include "store/small_files.h"

#include <QFile>

namespace pw {

QString AlertMarkerPath(int index) {
    return PersonalPath + QStringLiteral("PwlAlert%1.inf").arg(index);
}

QString ToggleAlertSwitch(int index, const QString& tag) {
    const QString path = AlertMarkerPath(index);
    ClearAttr(path);
    if (tag.toInt() == 0) {
        QFile marker(path);
        if (marker.open(QIODevice::WriteOnly | QIODevice::Append)) {
            marker.close();
        }
        return QStringLiteral("1");
    }
    QFile::remove(path);
    return QStringLiteral("0");
}

}  // namespace pw

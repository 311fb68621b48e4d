#include "core/program_sounds.h"

#include "core/state_dialogs.h"
#include "core/state_paths.h"

#include <algorithm>

namespace pw {

QString AlarmSoundPath(int16_t n) {
    if (n < 0 || n >= static_cast<int16_t>(AlarmSound.size())) {
        return {};
    }
    QString name = AlarmSound[n].trimmed();
    // Only the base name counts: "..\\x.wav" or "/etc/x.wav" stay inside "Alarm Sounds".
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) {
        return {};
    }
    // The editor lists the sounds without their extension; such a name means its ".wav" file.
    if (!name.contains(QLatin1Char('.'))) {
        name += QStringLiteral(".wav");
    }
    return DataPath + QStringLiteral("Alarm Sounds/") + name;
}

}  // namespace pw

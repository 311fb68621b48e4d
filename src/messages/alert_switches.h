// The main window's alert switches: switches 0, 1 and 4 keep their "off" state on this computer
// in a marker file ("PwlAlert" & number & ".inf" in the per-computer folder).
#pragma once

#include <QString>

namespace pw {

QString AlertMarkerPath(int index);

// The state a click on switch `index` leaves: `tag` "0" (on) becomes "1" (off) and the marker is
// made (an existing one keeps its content); otherwise "0" and the marker is deleted. Returns the
// new tag; when the marker cannot be made or deleted the user is told and `tag` comes back.
QString ToggleAlertSwitch(int index, const QString& tag);

}  // namespace pw

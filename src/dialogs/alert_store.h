// The employee alerts to management: the newest-first table of 200 entries in
// "AlertMessages.txt", how an alert's text is made, and how sending one stores it.
#pragma once

#include "core/alert_record.h"
#include "core/bounded_array.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace pw {

inline constexpr int kAlertEntries = 200;
using AlertTable = BoundedArray<AlertRecord, 0, 200>;  // elements 1 to 200, 1 = newest

// Full path of the alert file in the data folder.
QString AlertFilePath();

// An entry counts when its sender, cut at the first NUL and trimmed, is not empty.
bool AlertPresent(const AlertRecord& alert);
int CountAlerts(const AlertTable& table);

// The counter caption of the main window: nine blanks, "(", the count, ") Employee Alerts".
QString AlertCounterCaption(int count);

// The stored text of an alert: the date in the medium format, three blanks, the time as
// "hh:mm am/pm", three blanks, the message trimmed; cut to 80 characters.
QString MakeAlertText(const QDateTime& now, const QString& message);

// Reads the file into `table`. A missing file gives an empty table (every entry NUL); a file
// that cannot be read leaves `table` as it was and says why.
IoStatus ReadAlertTable(AlertTable& table);

// Sends one alert: reads the file again (so that alerts other computers sent meanwhile stay),
// moves every entry down one place (the oldest drops off), puts the new one first and writes
// the file whole. On success `Alerts` holds the new table; on failure nothing changes.
// A message holding a character the file cannot keep is refused, nothing written, with the
// refusal that names it.
IoStatus SendAlert(const QString& sender, const QString& message);

// What keeps the alerts, as a refusal of a character it cannot keep names it.
inline constexpr char kAlertKeeper[] = "The employee alert";

}  // namespace pw

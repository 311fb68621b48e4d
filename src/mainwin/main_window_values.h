// Values the main window shows or reads back that need no window: the date of its date label.
#pragma once

#include <QDate>
#include <QString>

namespace pw {

// The date a caption of the main window's date label stands for: written with the program's
// full date format (as the heartbeat writes it) or as "mmm dd, yyyy" (as the start-up writes
// it); an invalid date for anything else.
QDate DateOfDateLabel(const QString& caption);

}  // namespace pw

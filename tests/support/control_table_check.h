// The check of a window's control table that the tests run on every table.
#pragma once

#include "core/control_table.h"

#include <QString>

namespace pw::test {

// The first problem of a table, empty when there is none: a name used twice, or a container
// that is not the window and comes nowhere before the rows it holds.
QString CheckControlTable(const ControlTable& table, const QString& windowName);

}  // namespace pw::test

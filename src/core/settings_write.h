// Writing this user's settings store: the keys given, written as one whole file through the
// program's writer, all of them or none, and read back. The settings library's own writer waits
// without end for a lock file it cannot remove, and keeps keys it could not write as if written.
#pragma once

#include "write/write_engine.h"

#include <QString>

#include <utility>
#include <vector>

namespace pw {

// Sets the keys of `keys` in `section` to their values; fails, saying why and naming the file,
// when the store could not be read or written or a key does not read back.
IoStatus WriteSettingKeys(const QString& section,
                          const std::vector<std::pair<QString, QString>>& keys);

// One key. False when the store could not be written.
bool SaveSetting(const QString& section, const QString& key, const QString& value);

}  // namespace pw

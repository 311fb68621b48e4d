// The per-user settings store of the program (application "Punchwell"), by section and key.
#pragma once

#include <QString>

namespace pw {

QString GetSetting(const QString& section, const QString& key, const QString& fallback = {});
// False when the store could not be written.
bool SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key);

// Keeps the store in `folder` instead of the user's own (tests).
void UseSettingsFolder(const QString& folder);

}  // namespace pw

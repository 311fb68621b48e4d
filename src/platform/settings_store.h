// The per-user settings store of the program (application "Punchwell"), by section and key;
// written through core/settings_write.h.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace pw {

QString GetSetting(const QString& section, const QString& key, const QString& fallback = {});

// The file that holds the store.
QString SettingsFilePath();

// The bytes of a store file holding what `current` (the bytes of a store file, empty for none)
// holds, with the keys of `keys` in `section` set to their values, written as the store writes
// its file (in a private temporary folder, the store itself untouched). Nothing, with `why`
// (optional) saying why, when they cannot be made.
std::optional<QByteArray> SettingsFileWith(const QByteArray& current, const QString& section,
                                           const std::vector<std::pair<QString, QString>>& keys,
                                           QString* why = nullptr);

// Keeps the store in `folder` instead of the user's own (tests).
void UseSettingsFolder(const QString& folder);

}  // namespace pw

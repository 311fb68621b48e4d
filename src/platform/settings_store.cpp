/*
 * Reads single settings through QSettings and builds the bytes of a changed settings file without
 * touching the store. Each read makes its own store object, so a folder set with UseSettingsFolder
 * counts from the next call on. A change goes through a scratch file: the current bytes are
 * written out, QSettings edits them, and the result is read back for the caller.
 */
#include "platform/settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace pw {

namespace {

QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Punchwell"),
                     QStringLiteral("Punchwell"));
}

QString KeyOf(const QString& section, const QString& key) {
    // Section "Clock" and key "Server" give "Clock/Server", which QSettings files as key Server in
    // group Clock.
    return section + QLatin1Char('/') + key;
}

}  // namespace

QString GetSetting(const QString& section, const QString& key, const QString& fallback) {
    // The fallback stands in only for an absent key; a value stored empty comes back empty.
    return Store().value(KeyOf(section, key), fallback).toString();
}

QString SettingsFilePath() {
    return Store().fileName();
}

std::optional<QByteArray> SettingsFileWith(const QByteArray& current, const QString& section,
                                           const std::vector<std::pair<QString, QString>>& keys,
                                           QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // A folder of this process alone: no other writer, no lock file left behind in it.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return fail(folder.errorString());
    }
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    {
        // outside the program folder: the folder of this process alone
        QFile file(path);
        // Empty `current` passes, as 0 bytes written equals its size; a short write fails.
        if (!file.open(QIODevice::WriteOnly) || file.write(current) != current.size() ||
            !file.flush()) {
            return fail(file.errorString());
        }
    }
    {
        // On Unix the native format is INI text too, so the bytes suit the real store.
        QSettings store(path, QSettings::IniFormat);
        for (const auto& [key, value] : keys) {
            store.setValue(KeyOf(section, key), value);
        }
        // setValue reports no failure, so status is read only after sync has written the file.
        store.sync();
        if (store.status() != QSettings::NoError) {
            return fail(QStringLiteral("the settings could not be put together"));
        }
    }
    QFile made(path);  // outside the program folder: the same
    if (!made.open(QIODevice::ReadOnly)) {
        return fail(made.errorString());
    }
    return made.readAll();
}

void UseSettingsFolder(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace pw

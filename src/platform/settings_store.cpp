#include "platform/settings_store.h"

#include <QSettings>

namespace pw {

namespace {

QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Punchwell"),
                     QStringLiteral("Punchwell"));
}

QString KeyOf(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

}  // namespace

QString GetSetting(const QString& section, const QString& key, const QString& fallback) {
    return Store().value(KeyOf(section, key), fallback).toString();
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings s = Store();
    s.setValue(KeyOf(section, key), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

void DeleteSetting(const QString& section, const QString& key) {
    QSettings s = Store();
    s.remove(KeyOf(section, key));
    s.sync();
}

void UseSettingsFolder(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace pw

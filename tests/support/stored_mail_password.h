// The mail password this computer's file holds, whatever log-on it was entered for, as the tests
// look at it beside what the program sends.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

namespace pw::test {

// Empty when there is no file. The file lies beside this user's program settings.
inline QString StoredMailPassword() {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Punchwell"), QStringLiteral("Punchwell"));
    QFile file(QFileInfo(store.fileName()).absolutePath() + QStringLiteral("/PunchwellMail.key"));
    if (!file.exists()) {
        return {};
    }
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace pw::test

#include "platform/desktop_shortcut.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace pw {

namespace {

QString& FolderOverride() {
    // A folder a test points this at, below the shared state; not program state.
    static QString folder;
    return folder;
}

// A value of the entry: backslash, line breaks and tabs escaped.
QString EscapeValue(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

// One argument of the Exec key: always in double quotes, with the characters that keep a
// meaning inside quotes escaped, and "%" doubled so it is never read as a field code. The
// whole key then goes through the value escaping as well.
QString QuoteArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString DesktopFolder() {
    if (!FolderOverride().isEmpty()) {
        return FolderOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void SetDesktopFolderForTest(const QString& folder) {
    FolderOverride() = folder;
}

QByteArray DesktopEntryText(const DesktopShortcut& shortcut) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(shortcut.name) + QLatin1Char('\n');
    QString exec = QuoteArgument(shortcut.program);
    for (const QString& argument : shortcut.arguments) {
        exec += QLatin1Char(' ') + QuoteArgument(argument);
    }
    text += QStringLiteral("Exec=") + EscapeValue(exec) + QLatin1Char('\n');
    text += QStringLiteral("TryExec=") + EscapeValue(shortcut.program) + QLatin1Char('\n');
    if (!shortcut.icon.isEmpty()) {
        text += QStringLiteral("Icon=") + EscapeValue(shortcut.icon) + QLatin1Char('\n');
    }
    text += QStringLiteral("Path=") + EscapeValue(shortcut.workingDir) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

bool CreateDesktopShortcut(const DesktopShortcut& shortcut) {
    const QString folder = DesktopFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return false;
    }
    // outside the program folder: the user's desktop
    QSaveFile file(QDir(folder).filePath(shortcut.name + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(DesktopEntryText(shortcut));
    if (!file.commit()) {
        return false;
    }
    return QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ReadOther);
}

}  // namespace pw

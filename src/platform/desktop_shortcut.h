// A shortcut to a program on the user's desktop: a freedesktop ".desktop" entry.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

struct DesktopShortcut {
    QString name;           // the entry's name and its file name, without ".desktop"
    QString program;        // absolute path of the program to start
    QString icon;           // the icon (a file path); empty for none
    QString workingDir;     // the folder the program starts in
    QStringList arguments;  // what the program is given on its command line
};

// The user's desktop folder (a test may point it elsewhere).
QString DesktopFolder();
void SetDesktopFolderForTest(const QString& folder);  // empty: the real one again

// The text of the entry: program and paths quoted and escaped as the entry format requires,
// so that no character of a path can change what is started.
QByteArray DesktopEntryText(const DesktopShortcut& shortcut);

// Writes the entry into the desktop folder (created when missing) as <name>.desktop, marked
// executable so the desktop trusts it. False when it could not be written.
bool CreateDesktopShortcut(const DesktopShortcut& shortcut);

}  // namespace pw

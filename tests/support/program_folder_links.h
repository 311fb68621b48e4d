// A program folder reached three ways, for the tests of what must work through a link exactly
// as through the folder itself, with a card folder that only a look-up ignoring case finds.
#pragma once

#include "core/data_names.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pw::test {

// The card root of `programFolder` (with its separator at the end) renamed to upper case and
// the card folder `folder` in it to lower case. Returns the card folder's path as it is now
// spelled below the program folder, or an empty text when a rename failed.
inline QString RespellCardFolder(const QString& programFolder, const QString& folder) {
    const QString root = QString::fromLatin1(kCardRoot);
    const QString upper = programFolder + root.toUpper();
    if (!QDir().rename(programFolder + root, upper) ||
        !QDir().rename(upper + "/" + folder, upper + "/" + folder.toLower())) {
        return {};
    }
    return root.toUpper() + "/" + folder.toLower();
}

// `real` (with its separator at the end) as it stands, through a link to it, and below a link
// to the folder above it; each with its separator at the end. The links live as long as this.
class ProgramFolderNames {
public:
    explicit ProgramFolderNames(const QString& real) {
        const QString named = links_.path() + "/named";
        const QString above = links_.path() + "/above";
        if (QFile::link(QDir::cleanPath(real), named) && QDir().mkpath(above) &&
            QFile::link(QDir::cleanPath(real + ".."), above + "/parent")) {
            names_ = {real, named + "/", above + "/parent/" + QDir(real).dirName() + "/"};
        }
    }

    // Empty when a link could not be made.
    const QStringList& names() const { return names_; }
    // The program folder named through a link to it.
    QString named() const { return names_.value(1); }

private:
    QTemporaryDir links_;
    QStringList names_;
};

}  // namespace pw::test

/*
 * Refuses names that could not stand as one entry of a folder, and builds a path only from a name
 * that passed, checking the parent of the result again.
 */
#include "maintenance/safe_names.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

std::optional<QString> NameProblemOf(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("The name is empty.");
    }
    if (name.size() > kMaxTypedName) {
        return QStringLiteral("The name is longer than %1 characters.").arg(kMaxTypedName);
    }
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return QStringLiteral("The name may not contain / or \\.");
    }
    // Refused anywhere in the name, so "a..b" fails too.
    if (name.contains(QStringLiteral("..")) || name == QLatin1String(".")) {
        return QStringLiteral("The name may not contain \"..\".");
    }
    for (const QChar c : name) {
        // The category also covers U+007F to U+009F, which the comparison with 0x20 misses.
        if (c.category() == QChar::Other_Control || c.unicode() < 0x20) {
            return QStringLiteral("The name may not contain control characters.");
        }
    }
    return std::nullopt;
}

std::optional<QString> PathInFolder(const QString& folder, const QString& name) {
    if (NameProblemOf(name)) {
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(name);
    // Both sides are made absolute and cleaned, so "/a/b/" and "/a/b" compare equal; links are not
    // resolved.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) !=
        QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
        return std::nullopt;
    }
    return path;
}

}  // namespace pw

/*
 * Decides whether a text can stand as a single name, and whether the path built from it stays
 * directly in its folder. CheckExportName puts the name with its extension through the general
 * check, then each typed character through the key filter, so a name that was not typed key by key
 * meets the same rule.
 */
#include "store/safe_names.h"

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
    // One look at each character: a separator, a control character (printable ASCII, what
    // names mostly are, is neither without asking its category).
    bool separator = false;
    bool control = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            separator = separator || u == u'/' || u == u'\\';
        } else if (u < 0x20 || c.category() == QChar::Other_Control) {
            control = true;
        }
    }
    // The order of these tests decides which reason is told: "../a" is refused for its separator,
    // not for its dots.
    if (separator) {
        return QStringLiteral("The name may not contain / or \\.");
    }
    // Two dots are refused anywhere, so "a..b" fails too, while "a.b" passes.
    if (name.contains(QStringLiteral("..")) || name == QLatin1String(".")) {
        return QStringLiteral("The name may not contain \"..\".");
    }
    if (control) {
        return QStringLiteral("The name may not contain control characters.");
    }
    return std::nullopt;
}

std::optional<QString> PathInFolder(const QString& folder, const QString& name) {
    if (NameProblemOf(name)) {
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(name);
    // Both sides are made absolute and cleaned, so a relative folder or one with a trailing slash
    // still compares equal.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) !=
        QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
        return std::nullopt;
    }
    return path;
}

bool ExportNameKeyPasses(QChar c) {
    const char16_t u = c.unicode();
    // Digits lie inside the range refused below, so they must be let through first.
    if (u == u' ' || (u >= u'0' && u <= u'9')) {
        return true;
    }
    // "!" to "?" (digits excepted) and the punctuation among the letters.
    if (u >= u'!' && u <= u'?') {
        return false;
    }
    return !QStringLiteral("@[\\]^{|}~").contains(c);
}

std::optional<ExportNameRefusal> CheckExportName(const QString& name, const QString& extension) {
    // Must come first: front() below needs at least one character.
    if (name.trimmed().isEmpty()) {
        return ExportNameRefusal{ExportNameFault::Empty, QStringLiteral("The name is empty.")};
    }
    if (name.front().isDigit()) {
        return ExportNameRefusal{ExportNameFault::LeadingDigit,
                                 QStringLiteral("The name may not begin with a digit.")};
    }
    // The extension counts towards the length: 97 characters and ".csv" make 101 and are refused.
    if (const auto problem = NameProblemOf(name + extension)) {
        return ExportNameRefusal{ExportNameFault::Unusable, *problem};
    }
    // Only the typed part is filtered, as the extension's dot lies between "!" and "?" and would
    // be refused.
    for (const QChar c : name) {
        if (!ExportNameKeyPasses(c)) {
            return ExportNameRefusal{ExportNameFault::Unusable,
                                     QStringLiteral("The name may not contain %1.").arg(c)};
        }
    }
    return std::nullopt;
}

}  // namespace pw

// The one check for a name a manager types or a stored set brings in (an export file, a
// transport set, a folder of a backup set): a single plain name that stays in its folder. The
// export file names typed in the print dialog and in the backup window's name picker, and the
// transport set names, take the same key filter and the same whole-value check; each window
// words its own refusal.
#pragma once

#include <QString>

#include <optional>

namespace pw {

inline constexpr int kMaxTypedName = 100;

// Nothing when `name` is a usable name: not empty, at most 100 characters, no path separator,
// no "..", no control character, not "." and not only blanks. Otherwise why not.
std::optional<QString> NameProblemOf(const QString& name);

// `folder` + "/" + `name` when the name passes the check and the path built stays directly in
// `folder`; nothing otherwise.
std::optional<QString> PathInFolder(const QString& folder, const QString& name);

// True when a name box takes the typed character: digits, blanks, letters, "_", "`" and
// anything beyond plain ASCII pass; the punctuation of plain ASCII, which cannot stand in a file
// name or could lead out of the folder, is dropped.
bool ExportNameKeyPasses(QChar c);

enum class ExportNameFault {
    Empty,         // empty or only blanks
    LeadingDigit,  // begins with a digit
    Unusable,      // a character the key filter drops, or it fails the one name check
};

struct ExportNameRefusal {
    ExportNameFault fault = ExportNameFault::Empty;
    QString reason;  // the plain reason, in the words of the one name check
};

// The whole-value check of a typed export name to which `extension` (".csv", ".txt") will be
// added: nothing when the name can be used.
std::optional<ExportNameRefusal> CheckExportName(const QString& name, const QString& extension);

}  // namespace pw

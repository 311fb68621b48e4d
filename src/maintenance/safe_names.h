// The one check for a name a manager types or a stored set brings in (an export file, a
// transport set, a folder of a backup set): a single plain name that stays in its folder.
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

}  // namespace pw

// Text read from a stored field, made fit to show or compare.
#pragma once

#include <QString>

namespace pw {

// `text` without its NUL characters (the bytes of a field never written) and without the
// white space at its ends. The NULs go first, so blanks that stood before them are trimmed too.
QString CleanText(const QString& text);

}  // namespace pw

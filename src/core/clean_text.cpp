#include "core/clean_text.h"

#include <algorithm>

namespace pw {

QString CleanText(const QString& text) {
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* const nul = std::find(begin, end, QChar());
    if (nul == end) {
        return text.trimmed();  // the common case: a field written whole, nothing to take out
    }
    if (std::all_of(nul, end, [](QChar c) { return c.isNull(); }) &&
        std::all_of(begin, nul, [](QChar c) { return c.isSpace(); })) {
        return {};  // a field never written
    }
    QString t = text;
    t.remove(QChar(0));
    return t.trimmed();
}

}  // namespace pw

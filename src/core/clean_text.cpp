#include "core/clean_text.h"

namespace pw {

QString CleanText(const QString& text) {
    QString t = text;
    t.remove(QChar(0));
    return t.trimmed();
}

}  // namespace pw

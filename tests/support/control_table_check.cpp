/*
 * Goes through the table once in row order, remembering the names met, and returns a sentence
 * about the first row that breaks a rule.
 */
#include "support/control_table_check.h"

#include <QSet>

namespace pw::test {

QString CheckControlTable(const ControlTable& table, const QString& windowName) {
    QSet<QString> seen;
    for (const ControlSpec& spec : table) {
        const QString name = ControlObjectName(spec);
        if (name == windowName || seen.contains(name)) {
            return QStringLiteral("%1 is named twice").arg(name);
        }
        if (spec.parent != windowName && !seen.contains(spec.parent)) {
            return QStringLiteral("%1 lies in %2, which is not built before it")
                .arg(name, spec.parent);
        }
        // Added after the container test, so a row naming itself as container is reported.
        seen.insert(name);
    }
    return {};
}

}  // namespace pw::test

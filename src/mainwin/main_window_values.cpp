/*
 * Reads a caption back into a date, trying DateFmtFull before a fixed format.
 */
#include "mainwin/main_window_values.h"

#include "core/date_text.h"
#include "core/state_paths.h"

namespace pw {

QDate DateOfDateLabel(const QString& caption) {
    const QString text = caption.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    if (!DateFmtFull.isEmpty()) {
        const QDate full = ParseDate(text, DateFmtFull);
        if (full.isValid()) {
            return full;
        }
    }
    // Reached also when DateFmtFull is set but gives no valid date.
    return ParseDate(text, QStringLiteral("mmm dd, yyyy"));
}

}  // namespace pw

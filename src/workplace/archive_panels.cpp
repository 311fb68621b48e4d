/*
 * Turns dates into caption text and back, so that the captions themselves hold the chosen dates. A
 * review fills the captions, and a transfer later reads its range from their text alone, which is
 * why unreadable text has to count as no date.
 */
#include "workplace/archive_panels.h"

#include "core/date_text.h"
#include "dialogs/dialog_dates.h"

namespace pw {

namespace {

const QString kReviewFormat = QStringLiteral("mmmm dd, yyyy");

}  // namespace

QString OpeningArchiveDate(const QDate& today) {
    return FormatDate(today.addDays(-60), kReviewFormat);
}

QDate ArchivePanelDate(const QString& caption) {
    return ReadAsDate(caption);
}

ReviewCaptions CaptionsOfReview(const std::optional<std::pair<QDate, QDate>>& range) {
    ReviewCaptions out;
    if (!range) {
        out.label19[0] = QString::fromLatin1(kNoDatesAvailable);
        out.label19[1] = QString::fromLatin1(kNoDatesAvailable);
        return out;
    }
    const QString earliest = FormatDate(range->first, kReviewFormat);
    const QString latest = FormatDate(range->second, kReviewFormat);
    // The range is given twice: captions 2 and 3 start as the whole archive, which TransferRange
    // accepts at once.
    out.label19 = {earliest, latest, earliest, latest};
    out.calendars = true;
    return out;
}

std::optional<std::pair<QDate, QDate>> TransferRange(const QString& first, const QString& last) {
    const QDate from = ArchivePanelDate(first);
    const QDate to = ArchivePanelDate(last);
    // A range of a single day passes, since only an end before the start is refused.
    if (!from.isValid() || !to.isValid() || to < from) {
        return std::nullopt;
    }
    return std::pair{from, to};
}

}  // namespace pw

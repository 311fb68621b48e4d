// What the workplace panel's two card archive modes decide without a window: the archive date
// the archive panel opens with, the captions a review of the archive leaves on the retrieve
// panel, and the range of dates a transfer takes.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace pw {

inline constexpr char kNoDateSelected[] = "No Date Selected";
inline constexpr char kNoDatesAvailable[] = "No Dates Available";

// The archive date the panel opens with: 60 days before `today`, "mmmm dd, yyyy".
QString OpeningArchiveDate(const QDate& today);

// The date a date caption of the panels reads as (the opening form or the calendar's); an
// invalid date for "No Date Selected" or any other text.
QDate ArchivePanelDate(const QString& caption);

// The retrieve panel after a review: the captions of Label19(0) to (3) (none: the caption stays
// as it is) and whether the two calendars of the range may be used.
struct ReviewCaptions {
    std::array<std::optional<QString>, 4> label19;
    bool calendars = false;
};
ReviewCaptions CaptionsOfReview(const std::optional<std::pair<QDate, QDate>>& range);

// The range a transfer takes from the captions of Label19(2) and (3): both dates, the first not
// after the last; nothing otherwise.
std::optional<std::pair<QDate, QDate>> TransferRange(const QString& first, const QString& last);

}  // namespace pw

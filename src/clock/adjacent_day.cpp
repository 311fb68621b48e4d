/*
 * Works out the day beyond either end of the open card and looks for the shown project on the
 * neighbouring card held in NextCard or PrevCard. PrepareAdjacentDay checks the view first, then
 * the neighbour's path, then the project, and the first check that fails ends the call with
 * nothing. The date comes from the open card's own first page, not from the neighbour. The page
 * found stays behind in LinkPageFound for the next card and in LinkPage for the previous one.
 */
#include "clock/adjacent_day.h"

#include "cards/punch_text.h"
#include "clock/day_entries.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "core/state_paths.h"

#include <algorithm>

namespace pw {

namespace {

const QString kContact =
    QStringLiteral("If you believe this is in error, please contact management");

void Refuse(const QString& body, const QString& title) {
    ShowProgramMessage(body, title, kMsgNotice);
}

AdjacentDay Header(int mode, const QDate& day) {
    return {mode, WeekdayName(day.dayOfWeek(), true).toUpper(), FormatDate(day, DateFmtMonthDay)};
}

}  // namespace

// NUL characters are taken out of each page's name before trimming, since trimmed() does not count
// them as white space and a padded name would never match. `project` is only trimmed here, so a
// caller removes its NULs first, as PrepareAdjacentDay does.
int PageOfProject(const CardSet& card, const QString& project) {
    const QString wanted = project.trimmed();
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        const QString name = card[p].ProjectName.Raw().remove(QChar(0));
        if (name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return p;
        }
    }
    return 0;
}

// Days count from entry 1. A blank or unreadable date is passed over, and the result is an invalid
// date when none can be read.
QDate CardFirstDay(const CardPage& head) {
    for (std::size_t d = 1; d < head.DayDate.size(); ++d) {
        if (const QDate day = ReadDateText(head.DayDate[d].Trimmed()); day.isValid()) {
            return day;
        }
    }
    return {};
}

QDate CardLastDay(const CardPage& head) {
    // Stopping at 1 also keeps the unsigned `d` from being counted below zero, where it would wrap
    // round.
    for (std::size_t d = head.DayDate.size() - 1; d >= 1; --d) {
        if (const QDate day = ReadDateText(head.DayDate[d].Trimmed()); day.isValid()) {
            return day;
        }
    }
    return {};
}

std::optional<AdjacentDay> PrepareAdjacentDay(const OpenCard& card, int index) {
    // The all-projects view has no page, hence no project, to look for on the neighbour.
    if (RefusedInAllProjects(card, DayEntry::Note, QString()) || card.PageIndex < 1 ||
        card.PageIndex > 10) {
        // Only page 12 has been answered with a message by now; other pages outside 1 to 10 end
        // here silently.
        return std::nullopt;
    }
    const QString project = card.CurCard[card.PageIndex].ProjectName.Raw().remove(QChar(0));
    if (index == kShowTomorrow) {
        // Worked out before the path is checked because the refusal names the date: a card ending
        // on 8 March asks for 9 March.
        const QDate day = CardLastDay(card.CurCard[1]).addDays(1);
        if (NextCardPath.isEmpty()) {
            Refuse(QStringLiteral("A time card with ") + FormatDate(day, DateFmtMonthDay) +
                       QStringLiteral(" on it could not be found.") + NL2.Raw() + kContact +
                       QLatin1Char('.'),
                   QStringLiteral("No Data Found"));
            return std::nullopt;
        }
        // Stored even when it is 0, so a failed search does not leave the page of an earlier one
        // standing.
        LinkPageFound = static_cast<int16_t>(PageOfProject(NextCard, project));
        if (LinkPageFound == 0) {
            Refuse(QStringLiteral("Your next time card does not contain the PROJECT you are "
                                  "currently viewing.        ") +
                       NL2.Raw() + kContact + QLatin1Char('.'),
                   QStringLiteral("No Data Found"));
            return std::nullopt;
        }
        return Header(2, day);
    }
    if (index != kShowYesterday) {
        return std::nullopt;
    }
    const QString title = QStringLiteral("Project Not Found On Previous Card");
    if (PrevCardPath.isEmpty()) {
        Refuse(QStringLiteral("A time card with yesterday on it could not be found.       ") +
                   NL2.Raw() + kContact,
               title);
        return std::nullopt;
    }
    LinkPage = static_cast<int16_t>(PageOfProject(PrevCard, project));
    if (LinkPage == 0) {
        Refuse(QStringLiteral("Your previous time card does not contain the PROJECT you are "
                              "currently viewing.        ") +
                   NL2.Raw() + kContact,
               title);
        return std::nullopt;
    }
    return Header(1, CardFirstDay(card.CurCard[1]).addDays(-1));
}

}  // namespace pw

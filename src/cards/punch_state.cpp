#include "cards/punch_state.h"

#include "cards/punch_text.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "core/time_text.h"

#include <algorithm>
#include <string_view>

namespace pw {

namespace {

// The day row of today among the card's dates, or -1.
int TodayRow(const CardPage& head) {
    const QDate today = Today();
    // Each field is looked up by its bytes: a card's day dates are read again at every punch.
    const DateBytesReader reader;
    for (int d = 1; d <= 10; ++d) {
        if (reader.ReadField(head.DayDate[d]) == today) {
            return d - 1;
        }
    }
    return -1;
}

// The latest punch of a day row on one page: the highest slot of the day's sequence (third
// column first, each from its fourth slot down) whose text holds a time. -1 when none.
int LatestSlotOfRow(const CardPage& page, int row) {
    for (int block = 2; block >= 0; --block) {
        for (int pos = 3; pos >= 0; --pos) {
            const int slot = PunchSlot(block, row, pos);
            if (page.PunchText[slot].View().find(':') != std::string_view::npos) {
                return slot;
            }
        }
    }
    return -1;
}

// The punch's time without the markers in front of it: the digits before the first ":" and
// everything from there on.
QTime PunchTimeOf(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    QString rebuilt;
    for (qsizetype k = 0; k < colon; ++k) {
        if (text[k].isDigit()) {
            rebuilt += text[k];
        }
    }
    rebuilt += text.mid(colon);
    return ReadTimeOfDay(rebuilt.trimmed());
}

}  // namespace

int16_t GetPunchState(const CardSet& set) {
    PageSaved = -1;
    const CardPage& head = set[1];
    int latest = 0;  // minute of the day, from midnight
    int chosen = 1;
    bool onBreak = false;
    const int row = TodayRow(head);
    const int pages = std::min<int>(head.PageCount, CardPage::kMaxPages);
    for (int p = 1; row >= 0 && p <= pages; ++p) {
        const CardPage& page = set[p];
        const int slot = LatestSlotOfRow(page, row);
        if (slot < 0) {
            continue;
        }
        const QString text = page.PunchText[slot].Raw();
        const QTime time = PunchTimeOf(text);
        if (!time.isValid()) {
            continue;  // a punch whose time cannot be read does not decide the state
        }
        const int minute = time.hour() * 60 + time.minute();
        // An equal time on a later page wins, so the state follows the last page punched.
        if (minute >= latest) {
            latest = minute;
            chosen = slot;
            onBreak = text.contains(QLatin1Char('b'), Qt::CaseInsensitive);
        }
    }
    if (chosen % 2 == 0) {
        return kStateIn;
    }
    return onBreak ? kStateOnBreak : kStateOut;
}

std::optional<CardPunch> LatestCardPunch(const CardSet& set) {
    const CardPage& head = set[1];
    const int pages = std::clamp<int>(head.PageCount, 1, CardPage::kMaxPages);
    for (int row = 6; row >= 0; --row) {
        std::optional<CardPunch> latest;
        int latestMinute = -1;
        for (int p = 1; p <= pages; ++p) {
            const CardPage& page = set[p];
            const int slot = LatestSlotOfRow(page, row);
            if (slot < 0) {
                continue;
            }
            const QTime time = PunchTimeOf(page.PunchText[slot].Raw());
            const int minute = time.isValid() ? time.hour() * 60 + time.minute() : 0;
            if (minute >= latestMinute) {
                latestMinute = minute;
                QDate date = ReadDateText(page.PunchDate[slot].Trimmed());
                if (!date.isValid()) {
                    date = ReadDateText(head.DayDate[row + 1].Trimmed());
                }
                latest = CardPunch{p, slot, date, time};
            }
        }
        if (latest) {
            return latest;
        }
    }
    return std::nullopt;
}

bool CorrectStatus(const CardSet& before, const CardSet& after, EmployeeRecord& e) {
    const std::optional<CardPunch> was = LatestCardPunch(before);
    const std::optional<CardPunch> now = LatestCardPunch(after);
    if (!now || !now->time.isValid() || !now->date.isValid()) {
        return false;
    }
    const auto same = [&](const CardPunch& a, const CardPunch& b) {
        return a.page == b.page && a.slot == b.slot &&
               before[a.page].PunchText[a.slot] == after[b.page].PunchText[b.slot] &&
               before[a.page].PunchDate[a.slot] == after[b.page].PunchDate[b.slot];
    };
    if (was && same(*was, *now)) {
        return false;  // the latest punch is as it was: the status stays as the punch left it
    }
    const QDate status = ReadDateText(e.StatusStamp.Trimmed());
    bool onCard = !status.isValid() || now->date >= status;
    for (int d = 1; d <= 7 && !onCard; ++d) {
        onCard = ReadDateText(after[1].DayDate[d].Trimmed()) == status;
    }
    if (!onCard) {
        return false;  // the status is a punch of a later card
    }
    // As a punch stores it: IN or OUT (a break's start is an OUT), the time in the program's
    // format in lower case, the date in the medium format, the page's project.
    e.StatusWord = now->slot % 2 == 0 ? QStringLiteral("IN") : QStringLiteral("OUT");
    e.StatusTime = FormatNamedTimeLower(now->time, TimeFormatName);
    e.StatusStamp = FormatDate(now->date, DateFmtMedium);
    e.StatusText = after[now->page].ProjectName.Trimmed();
    return true;
}

}  // namespace pw

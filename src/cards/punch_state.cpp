#include "cards/punch_state.h"

#include "cards/punch_text.h"
#include "core/clock.h"
#include "core/state_cards.h"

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

}  // namespace pw

#include "cards/punch_write.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/time_text.h"

#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace pw {

namespace {

// Intervals per hour of the nearest-interval codes; 0 for any other code.
int IntervalsPerHour(int code) {
    switch (code) {
        case 150:
            return 4;
        case 160:
            return 6;
        case 170:
            return 10;
        case 180:
            return 12;
        default:
            return 0;
    }
}

// FormatDate of `date` in `format`, which depends on nothing else but the date separator: the
// punches of a day write the same two date texts over and over, so the last text of each is
// kept in `kept` with what it was made of.
struct DateText {
    QDate date;
    QString format;
    QString separator;
    QString text;
};

const QString& DateTextOf(DateText& kept, const QDate& date, const QString& format) {
    if (kept.text.isNull() || kept.date != date || kept.format != format ||
        kept.separator != DateSep) {
        kept = DateText{date, format, DateSep, FormatDate(date, format)};
    }
    return kept.text;
}

QString PunchTimeTextOf(const QTime& time) {
    return FormatNamedTime(time, TimeFormatName).toLower() + QLatin1Char(' ');
}

// The decimal number `kind` (a digit) & hhmm & mmdd; a part that is not valid adds no digits.
int32_t PunchCode(char kind, const QDateTime& when) {
    const QTime time = when.time();
    const QDate date = when.date();
    int32_t code = kind - '0';
    if (time.isValid()) {
        code = code * 10000 + time.hour() * 100 + time.minute();
    }
    if (date.isValid()) {
        code = code * 10000 + date.month() * 100 + date.day();
    }
    return code;
}

// Whether the clock-in code `code` is one of the day of `date`: its leading digit is 9 and its
// last four are that day's mmdd.
bool InCodeOfDay(int32_t code, const QDate& date) {
    if (code < 1000 || !date.isValid() || code % 10000 != date.month() * 100 + date.day()) {
        return false;
    }
    while (code >= 10) {
        code /= 10;
    }
    return code == 9;
}

// Every punch keeps the employee's automatic clock-out entry current, rounded ones too, so
// that an employee who clocked out is never clocked out again.
void UpdateAutoOut(const OpenCard& card, int16_t slot, int16_t action, const QDateTime& now) {
    if (!ValidSlot(card.CardSlot)) {
        return;
    }
    AutoOutEntry& e = AutoOut[card.CardSlot];
    if (action == kPunchIn) {
        if (InCodeOfDay(e.InCode, now.date())) {
            e.LastCode = PunchCode('9', now);
            e.Slot = slot;
        } else {
            e.InCode = PunchCode('9', now);
            e.LastCode = 0;
            e.Slot = slot;
            e.CardPath = card.CardPath;
        }
    } else if (action == kPunchOut) {
        e.LastCode = PunchCode('8', now);
    }
}

// `field` = the texts of `pieces` one after the other, byte for byte what the assignment of
// their joined text stores (each character past Latin-1 a '?', cut at the field's width, blanks
// after), without the joined text or its Latin-1 copy.
template <std::size_t N>
void AssignJoined(FixedText<N>& field, std::initializer_list<QStringView> pieces) {
    std::size_t at = 0;
    for (const QStringView piece : pieces) {
        for (qsizetype i = 0; i < piece.size() && at < N; ++i, ++at) {
            const char16_t c = piece[i].unicode();
            field.bytes[at] = c > 0xFF ? '?' : static_cast<char>(c);
        }
    }
    std::fill(field.bytes.begin() + static_cast<std::ptrdiff_t>(at), field.bytes.end(), ' ');
}

// The punch's text is the texts of `pieces` one after the other (its markers, its time): written
// into the slot as they are, cut at the slot's width.
void WriteSlot(OpenCard& card, int16_t slot, std::initializer_list<QStringView> pieces,
               const QString& date) {
    CardPage& page = card.CurCard[card.PageIndex];
    AssignJoined(page.PunchDate[slot], {date});
    AssignJoined(page.PunchText[slot], pieces);
    if (MainFace* face = ActiveMainFace()) {
        QString text;
        for (const QStringView piece : pieces) {
            text += piece;
        }
        face->ShowPunch(slot, text.left(12), date);
        face->ShowUndoAvailable();
    }
}

PunchOutcome Refuse(const QString& body, const QString& title, int16_t preset) {
    ShowProgramMessage(body, title, preset);
    return PunchOutcome::Refused;
}

QString WaitText(int wait) {
    return QStringLiteral("CLOCK-IN using EXACT TIME or try again in %1%2")
        .arg(wait)
        .arg(wait < 2 ? QStringLiteral(" MINUTE.") : QStringLiteral(" MINUTES."));
}

}  // namespace

QTime RoundToNearestInterval(const QTime& time, int roundingCode) {
    const int n = IntervalsPerHour(roundingCode);
    if (n == 0) {
        return time;
    }
    const int interval = 60 / n;
    const int half = interval / 2;
    const int m = time.minute();
    const int lower = m == 0 ? 0 : ((m - 1) / interval) * interval;  // largest mark below m
    const int d = m - lower;
    const QTime whole(time.hour(), m);
    return d <= half ? whole.addSecs(-60 * d) : whole.addSecs(60 * (lower + interval - m));
}

PunchOutcome PrintTimeOnCard(OpenCard& card, int16_t slot, int16_t action, int16_t /*spare*/) {
    // Only a day slot of a real project page takes a punch (not the all-projects view).
    if (slot < 0 || slot > 83 || card.PageIndex < 1 || card.PageIndex > CardPage::kMaxPages) {
        return PunchOutcome::Cancelled;
    }
    const QDateTime now = Now();
    thread_local DateText longDate;
    thread_local DateText mediumDate;
    const QString longTime = FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    {
        // Made in the text's own buffer, which serves again when nobody else holds it.
        const QString& longDateText = DateTextOf(longDate, now.date(), DateFmtLong);
        NowText.truncate(0);
        NowText.reserve(longDateText.size() + 1 + longTime.size());
        NowText.append(longDateText).append(QLatin1Char(' ')).append(longTime);
    }
    card.SlotIndex = slot;
    const bool carried = card.CarryOverPunch == -1;
    const bool onBreak = card.BreakPunch == 177;
    const QStringView markers = carried && onBreak ? QStringView(u"cb")
                                : carried          ? QStringView(u"c")
                                : onBreak          ? QStringView(u"b")
                                                   : QStringView();
    const int rounding = card.CurCard[1].Rounding;
    const QString t = FormatNamedTime(now.time(), TimeFormatName).toLower();
    const QString date = DateTextOf(mediumDate, now.date(), DateFmtMedium);
    const int minutes = now.time().minute();
    const bool isOut = (slot & 1) != 0;

    auto exact = [&] {
        NoticeText[11] = t;
        NoticeText[12] = date;
        WriteSlot(card, slot, {markers, t, u" "}, date);
        PunchTimeText = longTime;
        UpdateAutoOut(card, slot, action, now);
        return PunchOutcome::Written;
    };
    const QTime pressed(now.time().hour(), now.time().minute());
    auto rounded = [&](const QTime& to, const QString& statusTime) {
        // Rounding forward past midnight would date the punch a day early: take it exact.
        if (to.isValid() && to < pressed && to.hour() == 0 && pressed.hour() == 23) {
            return exact();
        }
        NoticeText[11] = statusTime;
        NoticeText[12] = date;
        WriteSlot(card, slot, {markers, PunchTimeTextOf(to)}, date);
        UpdateAutoOut(card, slot, action, now);
        return PunchOutcome::Written;
    };

    if (rounding <= 0 || card.BreakPunch == 177) {
        return exact();
    }
    if (rounding >= 150) {
        // Codes other than the four the card creation writes are taken as exact.
        if (IntervalsPerHour(rounding) == 0) {
            return exact();
        }
        return rounded(RoundToNearestInterval(now.time(), rounding), t);
    }

    const int16_t option = Hooks.ClockOptionsQuestion
                               ? Hooks.ClockOptionsQuestion(static_cast<int16_t>(slot & 1))
                               : kOptionExact;
    if (option == kOptionCancel) {
        return PunchOutcome::Cancelled;
    }
    if (option != kOptionRounded || minutes == 0 || minutes == 30) {
        return exact();
    }
    const QString nl2 = QStringLiteral("\n\n");
    if (!isOut) {
        if (minutes > 30 && 60 - minutes > rounding) {
            return Refuse(QStringLiteral("You are to early to clock-in at the top of the hour.") +
                              nl2 + WaitText((60 - minutes) - rounding),
                          QStringLiteral("Early Clock-In"), 2420);
        }
        if (minutes < 30 && 30 - minutes > rounding) {
            return Refuse(
                QStringLiteral("You are to early to clock-in at the bottom of the hour.") + nl2 +
                    WaitText((30 - minutes) - rounding),
                QStringLiteral("Early Clock-In"), 2410);
        }
        const int forward = minutes > 30 ? 60 - minutes : 30 - minutes;
        const QTime to = pressed.addSecs(60 * forward);
        return rounded(to, PunchTimeTextOf(to));
    }
    const QString exactOnly =
        nl2 + nl2 + QStringLiteral("You will have to CLOCK-OUT using EXACT TIME.");
    if (minutes > rounding && minutes < 30) {
        return Refuse(
            QStringLiteral("You are to late to clock-out at the top of the hour.") + exactOnly,
            QStringLiteral("Late Clock-Out"), 2420);
    }
    if (minutes >= 30 && minutes - 30 > rounding) {
        return Refuse(
            QStringLiteral("You are to early to clock-out at the bottom of the hour.") + exactOnly,
            QStringLiteral("Late Clock-Out"), 2420);
    }
    const int back = minutes < 30 ? minutes : minutes - 30;
    const QTime to = pressed.addSecs(-60 * back);
    return rounded(to, PunchTimeTextOf(to));
}

}  // namespace pw

#include "cards/punch_write.h"

#include "cards/auto_out.h"
#include "cards/punch_rounding.h"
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
    return FormatNamedTimeLower(time, TimeFormatName) + QLatin1Char(' ');
}

// The decimal number `kind` (a digit) & hhmm & mmdd; a part that is not valid adds no digits.
int32_t PunchCode(char kind, const QDate& date, const QTime& time) {
    int32_t code = kind - '0';
    if (time.isValid()) {
        code = code * 10000 + time.hour() * 100 + time.minute();
    }
    if (date.isValid()) {
        int year = 0;
        int month = 0;
        int day = 0;
        date.getDate(&year, &month, &day);  // one conversion of the day number for both
        code = code * 10000 + month * 100 + day;
    }
    return code;
}

// Whether the clock-in code `code` is one of the day of `date`: its leading digit is 9 and its
// last four are that day's mmdd.
bool InCodeOfDay(int32_t code, const QDate& date) {
    if (code < 1000 || !date.isValid()) {
        return false;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (code % 10000 != month * 100 + day) {
        return false;
    }
    while (code >= 10) {
        code /= 10;
    }
    return code == 9;
}

// Every punch keeps the employee's automatic clock-out entry current, rounded ones too, so
// that an employee who clocked out is never clocked out again. The entry records the punch
// pressed at `now` as the card shows it, at `shown` on the day of the press: the clock-out
// comes the maximum after the clock-in the card shows, and the card counts that maximum.
void UpdateAutoOut(OpenCard& card, int16_t slot, int16_t action, const QDateTime& now,
                   const QTime& shown) {
    if (!ValidSlot(card.CardSlot)) {
        return;
    }
    if (action == kPunchIn) {
        // A clock-in replaces the entry: an automatic clock-out that a run wrote on the card
        // and that still waits for its line in that entry is finished first, else its line
        // would be lost with it. Undone, the punch goes back to the entry as it is now.
        if (const auto finished = FinishStoredAutoOut(card.CardSlot);
            finished && card.AcSaved == *finished) {
            card.AcSaved = AutoOut[card.CardSlot];
        }
    }
    AutoOutEntry& e = AutoOut[card.CardSlot];
    const QDate day = now.date();
    if (action == kPunchIn) {
        if (InCodeOfDay(e.InCode, day)) {
            e.LastCode = PunchCode('9', day, shown);
            e.Slot = slot;
        } else {
            e.InCode = PunchCode('9', day, shown);
            e.LastCode = 0;
            e.Slot = slot;
            e.CardPath = card.CardPath;
            KeepClockInInstant(e, now, day, shown);
        }
    } else if (action == kPunchOut) {
        e.LastCode = PunchCode('8', day, shown);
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

QString WaitText(int wait) {
    return QStringLiteral("CLOCK-IN using EXACT TIME or try again in %1%2")
        .arg(wait)
        .arg(wait < 2 ? QStringLiteral(" MINUTE.") : QStringLiteral(" MINUTES."));
}

// The message of each refusal of the half-hour rule: its first sentence, title and preset.
struct RefusalText {
    PunchRefusal refusal;
    const char* sentence;
    const char* title;
    int16_t preset;
};
constexpr RefusalText kRefusalTexts[] = {
    {PunchRefusal::InBeforeTop, "You are to early to clock-in at the top of the hour.",
     "Early Clock-In", 2420},
    {PunchRefusal::InBeforeBottom, "You are to early to clock-in at the bottom of the hour.",
     "Early Clock-In", 2410},
    {PunchRefusal::OutAfterTop, "You are to late to clock-out at the top of the hour.",
     "Late Clock-Out", 2420},
    {PunchRefusal::OutAfterBottom, "You are to early to clock-out at the bottom of the hour.",
     "Late Clock-Out", 2420},
};

// Tells the employee why the half-hour rule refused the rounded punch: a clock-in when it may
// be taken rounded, a clock-out that it has to be taken exact.
PunchOutcome RefusePunch(const PunchDecision& decision) {
    const QString nl2 = QStringLiteral("\n\n");
    for (const RefusalText& text : kRefusalTexts) {
        if (text.refusal != decision.refusal) {
            continue;
        }
        const bool clockIn = text.refusal == PunchRefusal::InBeforeTop ||
                             text.refusal == PunchRefusal::InBeforeBottom;
        ShowProgramMessage(
            QString::fromLatin1(text.sentence) + nl2 +
                (clockIn ? WaitText(decision.waitMinutes)
                         : nl2 + QStringLiteral("You will have to CLOCK-OUT using EXACT TIME.")),
            QString::fromLatin1(text.title), text.preset);
    }
    return PunchOutcome::Refused;
}

}  // namespace

PunchOutcome PrintTimeOnCard(OpenCard& card, int16_t slot, int16_t action, int16_t /*spare*/) {
    // Only a day slot of a real project page takes a punch (not the all-projects view).
    if (slot < 0 || slot > 83 || card.PageIndex < 1 || card.PageIndex > CardPage::kMaxPages) {
        return PunchOutcome::Cancelled;
    }
    const QDateTime now = Now();
    // Caches: each text depends on the date, the format and the separator it is keyed by.
    thread_local DateText longDate;
    thread_local DateText mediumDate;
    const QString longTime = FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    {
        // Made in the text's own buffer, which serves again when nobody else holds it (a
        // reserve of the length it has room for would make it anew each time).
        const QString& longDateText = DateTextOf(longDate, now.date(), DateFmtLong);
        NowText.truncate(0);
        NowText.append(longDateText).append(QLatin1Char(' ')).append(longTime);
    }
    card.SlotIndex = slot;
    const bool carried = card.CarryOverPunch == -1;
    const bool onBreak = card.BreakPunch == 177;
    const QStringView markers = carried && onBreak ? QStringView(u"cb")
                                : carried          ? QStringView(u"c")
                                : onBreak          ? QStringView(u"b")
                                                   : QStringView();
    const PunchRounding rounding = PunchRounding::OfCard(card.CurCard[1].Rounding);
    const QString t = FormatNamedTimeLower(now.time(), TimeFormatName);
    const QString date = DateTextOf(mediumDate, now.date(), DateFmtMedium);
    const bool isOut = (slot & 1) != 0;

    bool roundedChosen = false;
    if (rounding.AsksQuestion(onBreak)) {
        const int16_t option = Hooks.ClockOptionsQuestion
                                   ? Hooks.ClockOptionsQuestion(static_cast<int16_t>(slot & 1))
                                   : kOptionExact;
        if (option == kOptionCancel) {
            return PunchOutcome::Cancelled;
        }
        roundedChosen = option == kOptionRounded;
    }
    const PunchDecision decision = rounding.Decide({now.time(), isOut, onBreak, roundedChosen});

    if (decision.verdict == PunchVerdict::Refused) {
        return RefusePunch(decision);
    }
    NoticeText[12] = date;
    if (decision.verdict == PunchVerdict::Exact) {
        NoticeText[11] = t;
        WriteSlot(card, slot, {markers, t, u" "}, date);
        PunchTimeText = longTime;
        UpdateAutoOut(card, slot, action, now, now.time());
        return PunchOutcome::Written;
    }
    // The half-hour rule tells the rounded time, the nearest interval the time pressed.
    const QString rounded = PunchTimeTextOf(decision.time);
    NoticeText[11] = rounding.Rule() == RoundingRule::HalfHour ? rounded : t;
    WriteSlot(card, slot, {markers, rounded}, date);
    UpdateAutoOut(card, slot, action, now, decision.time);
    return PunchOutcome::Written;
}

}  // namespace pw

/*
 * Turns a press of In, Out or Break into a punch on today's row of the open card. PunchButtonPress
 * picks the slot, settles whether the time is carried over to yesterday, asks about a missing
 * counterpart, checks the employee's permitted hours and then has PrintTimeOnCard write the punch.
 * Menus and questions can outlast the card they were asked about, so the press remembers a token
 * of the card and stops if it has changed. CarryOverPunch and BreakPunch on the card pass the
 * decisions on to the later steps. The slot helpers work on plain slot numbers and a text lookup,
 * without touching the card.
 */
#include "clock/punch_buttons.h"

#include "cards/carry_over.h"
#include "cards/punch_text.h"
#include "cards/punch_write.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/time_text.h"

namespace pw {

namespace {

constexpr int16_t kAllProjectsPage = 12;
// A column is 7 day rows of 4 slots, so a slot is 28 * column + 4 * row + position. Even positions
// are Ins and odd ones Outs.
constexpr int kColumn = 28;  // slots between the same position of neighbouring columns

const QString kParagraph = QStringLiteral("\n\n");

int16_t Ask(const RibbonScreen& screen, const QString& body, const QString& title, int16_t preset) {
    return AskOnCard(screen, body, title, preset);
}

// Today's day row of the open card: the row whose date is today, or -1.
int TodayRow(const CardPage& head) {
    const QDate today = Today();
    for (int d = 1; d <= 7; ++d) {
        if (ParseDate(head.DayDate[d].Trimmed(), DateFmtMedium) == today) {
            return d - 1;
        }
    }
    return -1;
}

// The last day of the previous card, on its page of the shown page's project, shows a punch.
bool PreviousLastDayShowsTime(const QString& project) {
    const CardPage& head = PrevCard[1];
    const int pages = std::min<int>(head.PageCount, CardPage::kMaxPages);
    for (int k = 1; k <= pages; ++k) {
        const CardPage& page = PrevCard[k];
        if (page.ProjectName.Trimmed().toUpper() != project.trimmed().toUpper()) {
            continue;
        }
        // The clamp keeps the index inside the three columns: row 6, column 2, position 3 gives 56
        // + 24 + 3 = 83, the highest slot.
        const int row = std::clamp<int>(page.LastDayIndex, 0, 6);
        for (int col = 0; col < 3; ++col) {
            for (int pos = 0; pos < 4; ++pos) {
                if (ShowsTime(page.PunchText[kColumn * col + 4 * row + pos].Raw())) {
                    return true;
                }
            }
        }
        // The first page with the project's name decides; later pages are not searched.
        return false;
    }
    return false;
}

QString MediumTime(int hhmm) {
    // 1730 splits into hour 17 and minute 30. The remainder by 24 turns 2400 into 00:00, since
    // QTime has no hour 24.
    return FormatNamedTime(QTime(hhmm / 100 % 24, hhmm % 100), QStringLiteral("Medium Time"));
}

void AddActivityLine(const OpenCard& card, int16_t slot, bool in) {
    const EmployeeRecord& e = Emp[card.CardSlot];
    const CardPage& page = card.CurCard[card.PageIndex];
    // The date is read back from the punched slot, so the line must be added after the punch is on
    // the card.
    const QDate date = ParseDate(page.PunchDate[slot].Trimmed(), DateFmtMedium);
    const QString line = EmployeeDisplayName(e).trimmed() + QLatin1Char(' ') +
                         e.EmployeeNumber.Trimmed() + QStringLiteral("   ") +
                         date.toString(QStringLiteral("MM/dd")) + QLatin1Char(' ') + PunchTimeText +
                         ActivityWord(in, card.BreakPunch != 0) + page.ProjectName.Trimmed();
    // Every punch keeps its line, however many the card takes while it stays open.
    for (int k = 1;; ++k) {
        // Index 0 is not used here. Once the fixed lines are full the text goes to the growing
        // list, which also ends the loop.
        if (k >= static_cast<int>(NotifyLines.size())) {
            NotifyMoreLines << line;
            return;
        }
        if (IsEmptyField(NotifyLines[k])) {
            NotifyLines[k] = line;
            return;
        }
    }
}

}  // namespace

int16_t AskOnCard(const RibbonScreen& screen, const QString& body, const QString& title,
                  int16_t preset) {
    // Held for as long as the dialog is up and given back on return, through the object's
    // lifetime.
    const InactivityHeld held(screen);
    return ShowProgramMessage(body, title, preset);
}

OpenCardToken CurrentOpenCard(const OpenCard& card) {
    return {card.CardLockNo, card.CardSlot, card.CardPath};
}

bool ShowsTime(const QString& text) {
    return text.contains(QLatin1Char(':'));
}

// Gives the row's six In or Out slots in the order they are used, column by column. For row 2 the
// Ins are 8, 10, 36, 38, 64, 66 and the Outs 9, 11, 37, 39, 65, 67.
BoundedArray<int16_t, 0, 5> TodaySlots(int g, bool in) {
    const int first = 4 * g + (in ? 0 : 1);
    return {static_cast<int16_t>(first),
            static_cast<int16_t>(first + 2),
            static_cast<int16_t>(first + kColumn),
            static_cast<int16_t>(first + kColumn + 2),
            static_cast<int16_t>(first + 2 * kColumn),
            static_cast<int16_t>(first + 2 * kColumn + 2)};
}

int16_t ChoosePunchSlot(const SlotTexts& texts, int g, bool in) {
    // The slots ascend, so bound ends just past the last filled slot of the opposite kind, and a
    // punch never lands before it. With row 2 and Ins in 8 and 10, an Out goes to 11 even though 9
    // is empty. With no opposite punch the bound stays -1 and the first free slot is taken.
    int bound = -1;
    for (int16_t other : TodaySlots(g, !in)) {
        if (!texts(other).trimmed().isEmpty()) {
            bound = other + 1;
        }
    }
    for (int16_t s : TodaySlots(g, in)) {
        if (s >= bound && texts(s).trimmed().isEmpty()) {
            return s;
        }
    }
    return -1;
}

// Steps back within the day, not by slot number alone, because the first slot of a later column
// follows the last one of the column before. For row 2, slot 36 gives 36 - 28 + 3 = 11, slot 10
// gives 9, and slot 8 gives -1 as the day's first.
int16_t SlotBefore(int16_t s, int g) {
    const int base = 4 * g;
    if (s == base) {
        return -1;
    }
    if (s == base + kColumn || s == base + 2 * kColumn) {
        return static_cast<int16_t>(s - kColumn + 3);
    }
    return static_cast<int16_t>(s - 1);
}

bool YesterdayShowsTime(const SlotTexts& texts, int g, bool previousLastDayShowsTime) {
    // The first row has no row above it on this card, so the caller supplies the answer from the
    // previous card.
    if (g == 0) {
        return previousLastDayShowsTime;
    }
    for (int col = 0; col < 3; ++col) {
        for (int pos = 0; pos < 4; ++pos) {
            if (ShowsTime(texts(kColumn * col + 4 * (g - 1) + pos))) {
                return true;
            }
        }
    }
    return false;
}

CarryOverStep CarryOverFor(const SlotTexts& texts, int g, int16_t s, bool in, bool yesterday,
                           bool switchedOff, bool cardBlocksCarryOver) {
    bool carried = false;
    const int16_t before = SlotBefore(s, g);
    if (before >= 0) {
        const QString text = texts(before);
        // A "c" in the slot before marks a carried punch, but "ac" does not count as one.
        if (text.contains(QLatin1Char('c')) && !text.contains(QStringLiteral("ac"))) {
            carried = true;
        } else if (ShowsTime(text)) {
            yesterday = false;  // today already has a punch before this one
        }
    }
    // Stands ahead of the switch-off test on purpose: once the In was carried, its Out must follow
    // it, or the pair would be split between two days.
    if (carried && !in) {
        return CarryOverStep::Carry;  // an Out's slot before is the In of its own pair
    }
    if (switchedOff || cardBlocksCarryOver) {
        return CarryOverStep::Today;
    }
    // Three cases ask: an In in the day's first slot after a yesterday with times, an Out after
    // such a yesterday with no time in the slot before it, and an In that follows a carried punch.
    // For row 2, an Out into slot 9 asks if slot 8 is empty, but not if slot 8 shows an uncarried
    // time.
    const bool asks = (in && yesterday && s == 4 * g) || (!in && yesterday) || carried;
    return asks ? CarryOverStep::Ask : CarryOverStep::Today;
}

bool InsideClockWindow(int hhmm, int16_t storedFrom, int16_t storedTo) {
    // The limits are stored as negated hhmm values, and an end of 0 means 2400. Both ends count as
    // inside. Stored -2200 and -600 give 2200 to 600, which crosses midnight: 2330 and 530 are
    // inside, 1200 is not.
    const int from = -storedFrom;
    const int to = storedTo == 0 ? 2400 : -storedTo;
    if (from <= to) {
        return hhmm >= from && hhmm <= to;
    }
    return hhmm >= from || hhmm <= to;  // the window crosses midnight
}

QString ActivityWord(bool in, bool breakPunch) {
    if (in) {
        return breakPunch ? QStringLiteral("~  OFF BREAK   ") : QStringLiteral("~  IN   ");
    }
    return breakPunch ? QStringLiteral("~  ON BREAK   ") : QStringLiteral("~  OUT   ");
}

void PunchButtonPress(OpenCard& card, int16_t& index, const RibbonScreen& screen) {
    // Several returns below leave BreakPunch as it was set, so each press has to start by clearing
    // what an earlier one left.
    card.CarryOverPunch = 0;
    card.BreakPunch = 0;
    if (index < kPunchIn || index > kPunchBreak) {
        return;
    }
    if (card.PageIndex == kAllProjectsPage) {
        Ask(screen,
            QStringLiteral(
                "You can not clock IN or OUT while viewing totals for all projects.      ") +
                kParagraph +
                QStringLiteral("Please select the PROJECT you wish to Clock-In or Clock-Out on."),
            QStringLiteral("Function Not Available"), kMsgNotice);
        return;
    }
    if (card.PageIndex < 1 || card.PageIndex > CardPage::kMaxPages || !ValidSlot(card.CardSlot)) {
        return;
    }
    // Lock number, slot and path together identify the card. After each menu or question that can
    // lead on to a punch they are compared again, since slot, row and employee were worked out for
    // this card.
    const OpenCardToken pressedOn = CurrentOpenCard(card);
    // Whether the card this press began on is still open after a menu or question returned.
    const auto stillOpen = [&card, &pressedOn] { return CurrentOpenCard(card) == pressedOn; };
    if (index == kPunchBreak) {
        const std::optional<MenuAnswer> chosen = [&screen] {
            const InactivityHeld held(screen);
            // The chosen item of the break menu leaves its answer in the word; it ends with 0.
            const DialogCodeKept ended(0);
            return PopMenu(QStringLiteral("menu_breaks"));
        }();
        if (!stillOpen()) {
            return;
        }
        // Both the menu result and its dialog code are optional, so each is tested before the code
        // is read.
        if (!chosen || !chosen->dialogCode ||
            (*chosen->dialogCode != kMenuStartBreak && *chosen->dialogCode != kMenuEndBreak)) {
            return;  // dismissed: no punch
        }
        // A break start is punched as an Out, its end as an In.
        index = *chosen->dialogCode == kMenuStartBreak ? kPunchOut : kPunchIn;
        // From here on the break is an ordinary In or Out, and index, a reference, tells the
        // caller so too. The nonzero BreakPunch is what still marks it as a break, for example in
        // the activity word.
        card.BreakPunch = 177;
    }
    const bool in = index == kPunchIn;
    // A reference, not a copy: the lookup below reads the page as it stands at each call.
    const CardPage& shown = card.CurCard[card.PageIndex];
    const SlotTexts texts = [&shown](int slot) { return shown.PunchText[slot].Raw(); };
    // The row comes from the dates on page 1, while the punches are read from the page shown.
    const int g = TodayRow(card.CurCard[1]);
    if (g < 0) {
        Ask(screen, QStringLiteral("Today is not a day of this time card."),
            QStringLiteral("No Time Slot"), kMsgNotice);
        return;
    }
    const int16_t s = ChoosePunchSlot(texts, g, in);
    if (s < 0) {
        Ask(screen, QStringLiteral("There is no free time slot left today for this punch."),
            QStringLiteral("No Time Slot"), kMsgNotice);
        return;
    }
    const EmployeeRecord& e = Emp[card.CardSlot];
    const bool yesterday = YesterdayShowsTime(
        texts, g, g == 0 && PreviousLastDayShowsTime(shown.ProjectName.Trimmed()));
    const CarryOverStep carry =
        CarryOverFor(texts, g, s, in, yesterday, card.NoCarryOver == -1 || CarryOverDisabled(e),
                     card.CurCard[1].CarryOverBlock == 500);
    if (carry == CarryOverStep::Carry) {
        card.CarryOverPunch = -1;
    } else if (carry == CarryOverStep::Ask) {
        // MsgShrink is shared by the dialogs, so it goes back to 0 right after the question,
        // before the return on Cancel.
        MsgShrink = 750;
        const int16_t answer = Ask(
            screen,
            GetCarryOverText() + kParagraph + QStringLiteral("\n") +
                QStringLiteral("FYI : You can toggle this function on/off by clicking on the IN , "
                               "OUT or BREAK icon with the right mouse button."),
            QStringLiteral("Carry Time Over To Yesterday"), kMsgQuestionCancel);
        MsgShrink = 0;
        if (answer == kMsgCancel || !stillOpen()) {
            card.CarryOverPunch = 0;
            return;
        }
        // No still punches, but on today; Cancel above gives up the punch altogether.
        card.CarryOverPunch = answer == kMsgYes ? -1 : 0;
    }
    const int16_t before = SlotBefore(s, g);
    // Asks when the slot before shows no time. For row 2 with an In in slot 8 and nothing in 9, a
    // second In goes to slot 10 and the user is warned of the missing Out. The day's first slot
    // has no predecessor and is not questioned.
    if (before >= 0 && !ShowsTime(texts(before))) {
        // Column offsets are even, so the parity of the slot alone tells In from Out in each
        // column.
        const QString k = s % 2 == 0 ? QStringLiteral("IN") : QStringLiteral("OUT");
        const QString o = s % 2 == 0 ? QStringLiteral("OUT") : QStringLiteral("IN");
        const int16_t answer = Ask(
            screen,
            QStringLiteral("You are attempting to CLOCK-") + k +
                QStringLiteral(" while no corrseponding time is shown in the previous ") + o +
                QStringLiteral(" time slot.") + kParagraph +
                QStringLiteral("If you proceed with this action an error may occur while "
                               "calculating your hours.") +
                kParagraph + QStringLiteral("Do still want to CLOCK-") + k + QStringLiteral(" ?"),
            k + QStringLiteral(" ERROR"), kMsgQuestionCompact);
        if (answer != kMsgYes || !stillOpen()) {
            card.CarryOverPunch = 0;
            return;
        }
    }
    // The hours are enforced for employees whose option flag is "9"; for others the stored limits
    // are not looked at.
    if (e.OptionFlag.Trimmed() == QStringLiteral("9")) {
        const QTime now = Now().time();
        if (!InsideClockWindow(now.hour() * 100 + now.minute(), e.ClockFrom, e.ClockTo)) {
            // An open end is shown as midnight here, though the check itself treats it as 2400.
            const int to = e.ClockTo == 0 ? 0 : -e.ClockTo;
            Ask(screen,
                QStringLiteral("You are not allowed to clock in or out at this time.     ") +
                    kParagraph + QStringLiteral(" Valid times are .....  ") +
                    MediumTime(-e.ClockFrom) + QStringLiteral(" to ") + MediumTime(to),
                QStringLiteral("Access Not Allowed"), kMsgNotice);
            card.CarryOverPunch = 0;
            return;
        }
    }
    const PunchOutcome outcome = PrintTimeOnCard(card, s, index, 0);
    if (outcome == PunchOutcome::Written) {
        // Only a punch that was written becomes the employee's status and activity.
        NoticeText[6] = in ? QStringLiteral("IN") : QStringLiteral("OUT");
        NoticeText[7] = shown.ProjectName.Trimmed();
        // Must run before BreakPunch is cleared below, because the line's wording depends on it.
        AddActivityLine(card, s, in);
    }
    // Runs whatever the outcome was, so the figures are refreshed even if nothing was written.
    screen.RefreshFigures();
    card.CarryOverPunch = 0;
    card.BreakPunch = 0;
}

}  // namespace pw

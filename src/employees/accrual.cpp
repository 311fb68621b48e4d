#include "employees/accrual.h"

#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_room.h"
#include "cards/card_totals.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_bytes.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/leave_banks.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "employees/employee_display.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace pw {

namespace {

const QString kDashes = QStringLiteral("-------");

int64_t RoundedDivision(int64_t numerator, int64_t denominator) {
    // halves to the even whole number
    int64_t q = numerator / denominator;
    int64_t r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) {
        ++q;
    }
    return q;
}

QString Figure(int32_t minutes) {
    return minutes < 0 ? QStringLiteral("- ") + MinutesText(-minutes) : MinutesText(minutes);
}

struct CardTotalsOfPeriod {
    int32_t regular = 0;
    int32_t overtime = 0;
    double comp = 0;
    CardTotalsFigures leave;  // the other-hours totals (TotPSL ...) of the period
};

// The minutes of the leave entries of code `code` ("PSL", "SL", ... "PCT") over the period.
int32_t LeaveMinutes(const CardTotalsOfPeriod& period, const QString& code) {
    const std::pair<const char*, Currency CardTotalsFigures::*> kinds[] = {
        {"PSL", &CardTotalsFigures::TotPSL}, {"SL", &CardTotalsFigures::TotSL},
        {"PVT", &CardTotalsFigures::TotPVT}, {"VT", &CardTotalsFigures::TotVT},
        {"PPT", &CardTotalsFigures::TotPPT}, {"PT", &CardTotalsFigures::TotPT},
        {"PCT", &CardTotalsFigures::TotPCT}};
    for (const auto& [name, total] : kinds) {
        if (code == QLatin1String(name)) {
            return static_cast<int32_t>(RoundHalfEven((period.leave.*total).ToDouble()));
        }
    }
    return 0;
}

// The card's last day: the last of its day dates that reads as a date.
QDate LastDayOf(const CardPage& head) {
    for (std::size_t d = head.DayDate.size() - 1; d >= 1; --d) {
        const QDate date = ParseDate(head.DayDate[d].Trimmed(), DateFmtMedium);
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

// The card that follows the card `set` read from `name`, as the card face finds it: a card
// file that begins on the day after the card's last day, in name order. `found` is false when
// there is none; a card there that cannot be read fails the look-up, with its reason.
IoStatus FindNextCard(const CardRoom& room, const std::vector<std::pair<QString, QDate>>& starts,
                      const QString& name, const CardSet& set, CardSet& next, bool& found) {
    found = false;
    const QDate last = LastDayOf(set[1]);
    if (!last.isValid()) {
        return IoStatus::Ok();
    }
    for (const auto& [candidate, first] : starts) {
        if (first != last.addDays(1) || candidate.compare(name, Qt::CaseInsensitive) == 0) {
            continue;
        }
        CardSet read{};
        if (IoStatus status = room.Read(room.PathOf(candidate), read); !status) {
            return status;
        }
        if (!found) {
            next = read;
            found = true;
        }
    }
    return IoStatus::Ok();
}

// True when the card's last day lies inside the period: that day's shift can go on on the card
// after, or the card after can carry a run back into it (punches answered as the day
// before's); either way its figures need that card, as the card face and the time sheet read it.
bool LastDayInside(const CardSet& set, const QDate& from, const QDate& to) {
    const int lastDay = std::clamp<int>(set[1].LastDayIndex, 0, 6);
    const QDate day = ParseDate(set[1].DayDate[lastDay + 1].Trimmed(), DateFmtMedium);
    return day.isValid() && day >= from && day <= to;
}

// The last of the twelve slots (0 to 11, in the order the day fills them) at the start of day
// `day` (0 to 6) of `page` that belong to the shift of the day before: through the last punch
// carried over, and a carried IN takes the OUT after it. -1 when the day carries nothing over.
int CarriedRunEnd(const CardPage& page, int day) {
    int end = -1;
    for (int n = 0; n < 12; ++n) {
        if (ReadPunchMarkerBytes(page.PunchText[PunchSlot(n / 4, day, n % 4)].View()).carried) {
            end = n % 2 == 0 ? n + 1 : n;
        }
    }
    return end;
}

// Blanks slots `first` to `last` (0 to 11) of day `day` (0 to 6) of `page`.
void BlankSlots(CardPage& page, int day, int first, int last) {
    for (int n = first; n <= last; ++n) {
        const int s = PunchSlot(n / 4, day, n % 4);
        page.PunchText[s] = "";
        page.PunchDate[s] = "";
    }
}

// The leave entries dated inside the period and the card's totals over its days inside the
// period, as the card's face counts them with the card after it (`next`, null when none). A
// day's shift counts whole with the punches carried over to the day after it, on this card or
// the next; a day outside the period counts nothing, whichever card holds its punches.
void AddCard(CardSet& set, CardSet* next, const QDate& from, const QDate& to,
             CardTotalsOfPeriod& period) {
    // The entries every reader of the card counts, on whichever page they were typed.
    AddCardOtherHours(set, from, to, period.leave);
    const int pages = set[1].PageCount;
    const int lastDay = std::clamp<int>(set[1].LastDayIndex, 0, 6);
    const auto inside = [&](const QDate& day) { return day.isValid() && day >= from && day <= to; };
    QDate day;
    for (int d = 0; d <= lastDay; ++d) {
        day = ParseDate(set[1].DayDate[d + 1].Trimmed(), DateFmtMedium);
        // The slots carried over at the start of the day are the day before's.
        const bool before = inside(day.isValid() ? day.addDays(-1) : QDate());
        for (int p = 1; p <= pages; ++p) {
            CardPage& page = set[p];
            const int carried = CarriedRunEnd(page, d);
            if (!before) {
                BlankSlots(page, d, 0, carried);
            }
            if (!inside(day)) {
                BlankSlots(page, d, carried + 1, 11);
            }
        }
    }
    if (next != nullptr) {
        // Only what the last day carried over is read from the card after.
        for (int p = 1; p <= CardPage::kMaxPages; ++p) {
            CardPage& page = (*next)[p];
            const int carried = inside(day) ? CarriedRunEnd(page, 0) : -1;
            BlankSlots(page, 0, carried + 1, 11);
        }
    }
    // The card's own totals as its face computes them (all projects together for a card of
    // several), from this buffer alone: the open card and the figures the main window shows
    // are never touched.
    CardFaceInputs in;
    in.page = pages > 1 ? kAllProjectsPage : 1;
    in.hoursStyle = HoursStyle;
    const QString sep = HrSep.Trimmed();
    in.hourSeparator = sep.isEmpty() ? (HoursStyle == 1 ? u'.' : u':') : sep.front();
    in.gridTips = false;
    in.nextCard = next;
    const CardFaceModel face = ComputeCardFace(set, in);
    period.regular += face.regMinutes;
    period.overtime += face.otMinutes;
    // Overtime banked as compensation time, by the card's own rule for overtime A and B.
    period.comp += static_cast<double>(face.cardTotals[7]) + face.cardTotals[8];
}

}  // namespace

int64_t FormulaCentiminutes(const QString& amount, const QString& unit) {
    double v = LeadingNumber(amount.trimmed());
    if (unit.contains(QStringLiteral("hr"), Qt::CaseInsensitive)) {
        v *= 60;
    }
    return static_cast<int64_t>(std::llround(v * 100));
}

int64_t EarnedTenThousandths(int64_t worked, int64_t earnsC, int64_t perC, int64_t presetC,
                             int64_t capC) {
    int64_t earned = 0;
    if (earnsC > 0 && perC > 0) {
        const int64_t workedC = worked * 100;
        const int64_t steps = workedC / perC;
        const int64_t part = (workedC - perC * steps) * 100 / perC;
        earned = earnsC * 100 * steps + earnsC * part;
    }
    int64_t e = earned + presetC * 100;
    if (capC > 0 && e > capC * 100) {
        e = capC * 100;
    }
    return e;
}

AccrualOutcome CalcSickVac(const EmployeeRecord& e, const QDate& from, const QDate& to,
                           int16_t basis) {
    AccrualOutcome out;
    CardTotalsOfPeriod period;
    // An employee without a card folder has worked nothing on a card. A folder that is there
    // but cannot be listed is no empty folder: the run stops and says which folder and why,
    // and gives no figures.
    if (const std::optional<QString> path = CardFolderPath(e)) {
        // The folder's door first, for the cards of the period and the one after it (a shift
        // of the period's last day can end on it): a move of them that stopped half way is
        // finished, or taken back, before they are counted, so that no time counts on both of
        // its cards. One that cannot be finished yet, or whose record stays for a person to
        // look at, stops the run with the reason: its times may be on two cards, or on none.
        const CardFolderDoor door = SettleCardFolder(*path, from, to.addDays(1));
        if (!door.Settled()) {
            // The folder itself is looked at to say what keeps it from being read.
            const int err =
                door.outcome.folderError != 0 ? FolderIdentity(DataPath, *path, nullptr) : 0;
            out.status =
                IoStatus::Fail(err != 0 && err != ENOENT ? FolderErrorText(*path, err) : door.why);
            return out;
        }
        if (!door.Clear()) {
            out.status = IoStatus::Fail(door.outcome.told.join(QLatin1Char(' ')));
            return out;
        }
        const CardRoom& room = door.room;
        const RoomListing listed = room.List();
        if (listed.Unreadable()) {
            out.status = IoStatus::Fail(FolderErrorText(*path, listed.error));
            return out;
        }
        // The first day of each card file, for finding the card after each card used.
        std::vector<std::pair<QString, QDate>> starts;
        for (const RoomCard& card : listed.cards) {
            if (card.first.isValid()) {
                starts.emplace_back(card.name, card.first);
            }
        }
        for (const RoomCard& card : listed.cards) {
            const QString& name = card.name;
            if (QFileInfo(card.path).size() < 1500) {
                continue;
            }
            const QDate start = ParseDate(name.left(11).trimmed(), DateFmtMedium);
            const qsizetype dash = name.indexOf(QLatin1Char('-'), 10);
            if (dash < 0 || dash + 1 > 14) {
                continue;
            }
            const QDate end =
                ParseDate(name.mid(dash + 1).trimmed().left(11).trimmed(), DateFmtMedium);
            if (!start.isValid() || !end.isValid() || start > to || end < from) {
                continue;
            }
            // A card of the period that cannot be read, or the card after it that holds the
            // end of a shift of the period, would leave minutes out: the run stops and says
            // which card and why, and gives no figures.
            CardSet set{};
            if (IoStatus read = room.Read(card.path, set); !read) {
                out.status = read;
                return out;
            }
            CardSet next{};
            bool hasNext = false;
            if (LastDayInside(set, from, to)) {
                // A card after that cannot be read is passed over, as the time sheet passes it
                // over, unless the last day's shift runs on into it.
                IoStatus read = FindNextCard(room, starts, name, set, next, hasNext);
                if (!read && CardLeavesShiftOpen(set)) {
                    out.status = IoStatus::Fail(
                        read.message + QLatin1Char(' ') +
                        QStringLiteral("The card %1 before it ends with a shift still running, "
                                       "whose end only that card holds.")
                            .arg(name));
                    return out;
                }
            }
            AddCard(set, hasNext ? &next : nullptr, from, to, period);
        }
    }
    const int64_t worked =
        period.regular + (basis == kBasisRegularAndOvertime ? period.overtime : 0);
    out.workedMinutes = static_cast<int32_t>(worked);

    struct Category {
        const FixedText<5>* amounts[4];
        const FixedText<5>* units[4];
        bool paid;
        const char* paidCode;
        const char* unpaidCode;
        std::size_t earnedAt, usedAt, paidBalanceAt, unpaidBalanceAt, otherAt;
    };
    const BoundedArray<Category, 0, 2> categories = {{{
        {{&e.SickEarns, &e.SickPer, &e.SickPreset, &e.SickCap},
         {&e.SickEarnsUnit, &e.SickPerUnit, &e.SickPresetUnit, &e.SickCapUnit},
         e.SickPaid == -1,
         "PSL",
         "SL",
         0,
         1,
         2,
         3,
         16},
        {{&e.VacationEarns, &e.VacationPer, &e.VacationPreset, &e.VacationCap},
         {&e.VacationEarnsUnit, &e.VacationPerUnit, &e.VacationPresetUnit, &e.VacationCapUnit},
         e.VacationPaid == -1,
         "PVT",
         "VT",
         4,
         5,
         6,
         7,
         17},
        {{&e.PersonalEarns, &e.PersonalPer, &e.PersonalPreset, &e.PersonalCap},
         {&e.PersonalEarnsUnit, &e.PersonalPerUnit, &e.PersonalPresetUnit, &e.PersonalCapUnit},
         e.PersonalPaid == -1,
         "PPT",
         "PT",
         11,
         12,
         13,
         14,
         15},
    }}};
    const auto names = CategoryNames();
    auto& R = out.result;
    const QChar tab = QLatin1Char('\t');
    for (std::size_t k = 0; k < categories.size(); ++k) {
        const Category& c = categories[k];
        int64_t amount[4];
        for (int i = 0; i < 4; ++i) {
            amount[i] = FormulaCentiminutes(c.amounts[i]->Raw(), c.units[i]->Raw());
        }
        const auto earned = static_cast<int32_t>(RoundedDivision(
            EarnedTenThousandths(worked, amount[0], amount[1], amount[2], amount[3]), 10000));
        const QString own = QString::fromLatin1(c.paid ? c.paidCode : c.unpaidCode);
        const QString other = QString::fromLatin1(c.paid ? c.unpaidCode : c.paidCode);
        const int32_t used = LeaveMinutes(period, own);
        const int32_t otherUsed = LeaveMinutes(period, other);
        const int32_t balance = earned - used;
        R[c.earnedAt] = earned;
        R[c.usedAt] = used;
        R[c.paidBalanceAt] = c.paid ? balance : 0;
        R[c.unpaidBalanceAt] = c.paid ? 0 : balance;
        R[c.otherAt] = otherUsed;
        QStringList cols{names[k]};
        if (c.paid) {
            cols << Figure(earned) << Figure(used) << Figure(balance) << kDashes
                 << Figure(otherUsed) << kDashes;
        } else {
            cols << kDashes << Figure(otherUsed) << kDashes << Figure(earned) << Figure(used)
                 << Figure(balance);
        }
        out.lines << tab + cols.join(tab);
    }
    const int32_t adjustment = e.AccrualLong11;
    const auto compEarned = static_cast<int32_t>(RoundHalfEven(period.comp));
    const int32_t compUsed = LeaveMinutes(period, QStringLiteral("PCT"));
    const int32_t compTotal = compEarned + adjustment;
    R[8] = compEarned;
    R[9] = compUsed;
    R[10] = compTotal - compUsed;
    out.lines << tab + QStringList{QStringLiteral("Comp. Time"),
                                   Figure(compTotal),
                                   Figure(compUsed),
                                   Figure(compTotal - compUsed),
                                   kDashes,
                                   kDashes,
                                   kDashes}
                           .join(tab);
    out.caption = (basis == kBasisRegularAndOvertime
                       ? QStringLiteral("Results Based on Regular + O.T. Hours   ")
                       : QStringLiteral("Results Based on Regular Hours Only   ")) +
                  QStringLiteral("Update :  ") + FormatDate(Today(), DateFmtMedium);
    AccrualResult = R;
    return out;
}

}  // namespace pw

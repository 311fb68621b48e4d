#include "sheets/sheet_engine.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_totals.h"
#include "cards/comp_time.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/safe_names.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace pw {

OtherMinutes& OtherMinutes::operator+=(const OtherMinutes& o) {
    holiday += o.holiday;
    birthday += o.birthday;
    paidSick += o.paidSick;
    sick += o.sick;
    paidVacation += o.paidVacation;
    vacation += o.vacation;
    comp += o.comp;
    paidPersonal += o.paidPersonal;
    personal += o.personal;
    return *this;
}

OtherPay& OtherPay::operator+=(const OtherPay& o) {
    holiday += o.holiday;
    birthday += o.birthday;
    sick += o.sick;
    vacation += o.vacation;
    comp += o.comp;
    personal += o.personal;
    return *this;
}

bool SheetFigures::Empty() const {
    return worked == 0 && regular == 0 && dailyOt == 0 && weeklyOt == 0 && !other.Any() &&
           dailyComp == 0 && weeklyComp == 0 && miles == 0 && tips == 0 && regularPay == 0 &&
           dailyOtPay == 0 && weeklyOtPay == 0;
}

SheetFigures& SheetFigures::operator+=(const SheetFigures& o) {
    worked += o.worked;
    regular += o.regular;
    dailyOt += o.dailyOt;
    rateB += o.rateB;
    weeklyOt += o.weeklyOt;
    regularPay += o.regularPay;
    dailyOtPay += o.dailyOtPay;
    weeklyOtPay += o.weeklyOtPay;
    rateBPay += o.rateBPay;
    dailyComp += o.dailyComp;
    rateBComp += o.rateBComp;
    weeklyComp += o.weeklyComp;
    other += o.other;
    otherPay += o.otherPay;
    miles += o.miles;
    mileageAmount += o.mileageAmount;
    tips += o.tips;
    return *this;
}

namespace {

// An amount to the nearest cent, halves away from zero.
double Cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The number at the start of a card text; 0 when there is none.
double Num(const QString& text) {
    return LeadingNumber(text.trimmed());
}

// What the sheet needs of the card that covers a day.
struct DayTerms {
    bool covered = false;    // a card taken covers the day
    double dailyLimit = 8;   // hours
    double weeklyLimit = 0;  // hours; 0 no weekly overtime
    double rate = 0;
    double rateA = 0;
    double rateB = 0;
    double limitB = 1000;  // hours beyond which the rate B applies
    CompRule comp;         // overtime taken as comp time, and what it earns
};

struct Day {
    double worked = 0;
    DayTerms terms;
};

// A card of the employee found on disk, with its period.
struct FoundCard {
    QString path;
    QString name;
    QDate first;
    QDate last;
};

// The employee as the sheet's messages name him: first and last name and number.
QString SheetName(const EmployeeRecord& e) {
    return (EmployeeDisplayName(e, NameForm::FirstLastShort) + QLatin1Char(' ') +
            e.EmployeeNumber.Trimmed())
        .simplified();
}

// The employee's cards that share a day with first..last, in period order. A card folder that
// cannot be read leaves its path in `unreadable` and the reason in `error`: its cards are not
// known, which is not the same as none. The folder's door is passed first, for those days: a
// move of their cards that stopped half way is finished (or taken back) before they are listed,
// and one that cannot be settled yet leaves its reason in `door.why` and no card is listed.
std::vector<FoundCard> CardsOf(const QString& folderName, const QDate& first, const QDate& last,
                               QString& unreadable, int& error, CardFolderDoor& door) {
    std::vector<FoundCard> found;
    if (NameProblemOf(folderName)) {
        return found;  // a name that makes no card folder has none
    }
    const QString wanted = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + folderName;
    const FoundFile lookedUp = LookUpFile(wanted);
    if (lookedUp.Missing()) {
        return found;
    }
    if (lookedUp.Failed()) {
        unreadable = wanted;
        error = lookedUp.error;
        return found;
    }
    const QString& folder = lookedUp.path;
    door = SettleCardFolder(folder, first, last);
    if (!door.Settled()) {
        return found;
    }
    // The folder's cards that share a day with first..last, in name order ignoring letter case
    // (the names of other years' cards, most of a folder kept for years, are passed over without
    // reading their dates).
    const RoomListing listed = door.room.List(first, last);
    if (listed.Missing()) {
        return found;  // gone since it was found
    }
    if (!listed.Listed()) {
        unreadable = folder;
        error = listed.error;
        return found;
    }
    // Each with the days its name gives; a name whose last day comes before its first is no
    // card's.
    found.reserve(listed.cards.size());
    for (const RoomCard& card : listed.cards) {
        if (card.last >= card.first) {
            found.push_back({card.path, card.name, card.first, card.last});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundCard& a, const FoundCard& b) { return a.first < b.first; });
    return found;
}

OtherMinutes OtherOf(const TotalsResult& r) {
    OtherMinutes o;
    o.holiday = r.TotPHT.ToDouble();
    o.birthday = r.TotPBT.ToDouble();
    o.paidSick = r.TotPSL.ToDouble();
    o.sick = r.TotSL.ToDouble();
    o.paidVacation = r.TotPVT.ToDouble();
    o.vacation = r.TotVT.ToDouble();
    o.comp = r.TotPCT.ToDouble();
    o.paidPersonal = r.TotPPT.ToDouble();
    o.personal = r.TotPT.ToDouble();
    return o;
}

// True when the page holds a miles or tips entry with its date, or any page of the card an
// other-hours entry with one (every page's entries count in each run of the card): entries a
// sheet takes by their dates.
bool HoldsDatedEntries(const CardPage& page, const CardSet& card) {
    const auto dated = [](const auto& tags) {
        return std::any_of(tags.begin(), tags.end(),
                           [](const auto& tag) { return !IsEmptyField(tag); });
    };
    if (dated(page.MilesTag) || dated(page.TipsTag)) {
        return true;
    }
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= pages; ++p) {
        const CardPage& each = card[static_cast<std::size_t>(p)];
        for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot;
             ++slot) {
            if (!IsEmptyField(each.PunchDate[static_cast<std::size_t>(slot)])) {
                return true;
            }
        }
    }
    return false;
}

DayTerms TermsOf(const CardPage& head, const TotalsResult& r) {
    DayTerms t;
    t.covered = true;
    t.dailyLimit = r.DailyOTLimit;
    t.weeklyLimit = std::max(0, r.WeeklyOTLimit);
    // A daily threshold of 40 hours or more can only be passed over a week: a card without
    // week hours of its own counts it as the week's threshold, and so does the sheet.
    if (t.weeklyLimit == 0 && t.dailyLimit >= 40) {
        t.weeklyLimit = t.dailyLimit;
    }
    t.rate = Num(head.PayRate.Trimmed());
    t.rateA = Num(head.OtRateA.Trimmed());
    t.rateB = Num(head.OtRateB.Trimmed());
    if (t.rateB > 0) {
        const QString ruleB = head.OtAfterB.Trimmed();
        const qsizetype slash = ruleB.indexOf(QLatin1Char('/'));
        double limitB = slash < 0 ? 8 : Num(ruleB.left(slash));
        if (limitB < 1) {
            limitB = 8;
        }
        t.limitB = limitB > t.dailyLimit ? limitB : 1000;
    }
    t.comp = CompRule::OfCard(head);
    return t;
}

void AddProject(std::vector<ProjectMinutes>& projects, const QString& name, double minutes,
                double miles, double fees) {
    const QString key = name.trimmed();
    // Names that differ only in letter case share one entry, so a name spelt exactly as an
    // entry's is that entry: found without comparing ignoring case.
    for (ProjectMinutes& p : projects) {
        if (p.name == key) {
            p.minutes += minutes;
            p.miles += miles;
            p.fees += fees;
            return;
        }
    }
    const auto at = std::lower_bound(projects.begin(), projects.end(), key,
                                     [](const ProjectMinutes& p, const QString& k) {
                                         return p.name.compare(k, Qt::CaseInsensitive) < 0;
                                     });
    if (at != projects.end() && at->name.compare(key, Qt::CaseInsensitive) == 0) {
        at->minutes += minutes;
        at->miles += miles;
        at->fees += fees;
    } else {
        projects.insert(at, {key, minutes, miles, fees});
    }
}

// A day of the sheet as the totals engine sees it: written as the sheet shows it and read
// back as a card's date is read.
std::optional<qint64> DayAsShown(const QDate& date) {
    const QDate read = ReadDateText(FormatDate(date, DateFmtMedium));
    return read.isValid() ? std::optional<qint64>(read.toJulianDay()) : std::nullopt;
}

class EmployeeRun {
public:
    EmployeeRun(const SheetChoices& c, const TimeSheetSettings& s, QDate first)
        : choices_(c),
          settings_(s),
          first_(first),
          firstDay_(DayAsShown(first)),
          fromDay_(DayAsShown(c.from)),
          thruDay_(DayAsShown(c.thru)) {
        days_.resize(static_cast<std::size_t>(std::max<qint64>(first.daysTo(c.thru) + 1, 0)));
    }

    // Reads and totals the employee's cards; false when one cannot be read or the run is
    // cancelled (`status` then says why, or stays ok for a cancel). What stays of a move of
    // the cards that stopped half way is added to `told`.
    bool Take(EmployeeSheet& out, const SheetCancel& cancel, IoStatus& status, QStringList& told);
    void Close(EmployeeSheet& out) const;

private:
    bool InRange(const QDate& date) const { return date >= choices_.from && date <= choices_.thru; }
    std::size_t IndexOf(const QDate& date) const {
        return static_cast<std::size_t>(first_.daysTo(date));
    }
    // True when a page the sheet takes ends the card's last day with a shift still running.
    bool LeavesShiftOpen(const CardSet& card) const {
        const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
        const int lastDay = std::clamp<int>(card[1].LastDayIndex, 0, 6);
        for (int p = 1; p <= pages; ++p) {
            const CardPage& page = card[static_cast<std::size_t>(p)];
            if (TakesPage(page) && LastDayLeavesShiftOpen(page, lastDay)) {
                return true;
            }
        }
        return false;
    }
    bool TakesPage(const CardPage& page) const {
        return choices_.project.trimmed().isEmpty() ||
               page.ProjectName.Trimmed().compare(choices_.project.trimmed(),
                                                  Qt::CaseInsensitive) == 0;
    }

    const SheetChoices& choices_;
    const TimeSheetSettings& settings_;
    QDate first_;
    // The first day, From and Thru as the totals engine reads them back from the sheet's
    // texts: once an employee, not once a card.
    std::optional<qint64> firstDay_;
    std::optional<qint64> fromDay_;
    std::optional<qint64> thruDay_;
    std::vector<Day> days_;
};

bool EmployeeRun::Take(EmployeeSheet& out, const SheetCancel& cancel, IoStatus& status,
                       QStringList& told) {
    if (days_.empty()) {
        return true;
    }
    QString unreadable;
    int error = 0;
    CardFolderDoor door;
    // The cards that share a day with the sheet, and one that begins on the day after Thru:
    // a shift begun on Thru can end on it.
    const std::vector<FoundCard> found =
        CardsOf(out.employee.folder, first_, choices_.thru.addDays(1), unreadable, error, door);
    // A move of these cards that stopped half way and cannot be finished yet would leave its
    // times on two cards, or on none: the sheet is refused, with the reason and what else
    // stays. What stays of a move of a sheet that is made is told beside it.
    if (!door.Settled()) {
        status = IoStatus::Fail(
            QStringLiteral("The time cards of %1 cannot be counted now. %2")
                .arg(SheetName(out.employee.record), door.outcome.told.join(QLatin1Char(' '))));
        return false;
    }
    told << door.outcome.told;
    // A folder whose cards cannot be listed would show no hours at all for the employee: the
    // sheet is refused and says which folder and why.
    if (error != 0) {
        const EmployeeRecord& e = out.employee.record;
        status = IoStatus::Fail(
            QStringLiteral("The time card folder %1 of %2 cannot be read (%3), so the sheet "
                           "would show none of the hours on its cards. Make the folder readable "
                           "and try again.")
                .arg(QDir::toNativeSeparators(unreadable), SheetName(e), SystemErrorText(error)));
        return false;
    }
    // Two cards that hold the same day of the sheet would count its hours twice: the sheet is
    // refused and says which (a change of cards that stopped half way leaves such a pair
    // until it is finished). The cards come in the order of their first days, so a card
    // shares a day with an earlier one when it shares one with the earlier card reaching
    // furthest.
    const FoundCard* furthest = nullptr;
    for (const FoundCard& card : found) {
        if (furthest != nullptr) {
            const QDate shared = std::max(card.first, first_);
            if (shared <= std::min({card.last, furthest->last, choices_.thru})) {
                const EmployeeRecord& e = out.employee.record;
                status = IoStatus::Fail(
                    QStringLiteral("The time cards %1 and %2 of %3 both hold %4, which would "
                                   "count its hours twice. Close or remove the card that should "
                                   "not count, or finish the change that left them both.")
                        .arg(furthest->name.chopped(4), card.name.chopped(4), SheetName(e),
                             FormatDate(shared, DateFmtMedium)));
                return false;
            }
        }
        if (furthest == nullptr || card.last > furthest->last) {
            furthest = &card;
        }
    }
    SheetFigures& f = out.figures;
    const bool allProjects = choices_.project.trimmed().isEmpty();
    // The cards are read through the folder's room, which holds the folder open, each by its
    // name there.
    const CardRoom& cards = door.room;
    auto current = std::make_unique<CardSet>();
    auto next = std::make_unique<CardSet>();
    bool haveNext = false;
    for (std::size_t i = 0; i < found.size() && found[i].first <= choices_.thru; ++i) {
        if (cancel && cancel()) {
            return false;
        }
        const FoundCard& card = found[i];
        if (haveNext) {
            std::swap(current, next);
        } else if (IoStatus read = cards.Read(card.path, *current); !read) {
            status = read;
            return false;
        }
        haveNext = false;
        // The card after it, found by the card's own dates whether or not it meets the range,
        // for the shifts that run past the card's last day.
        const CardPage& head = (*current)[1];
        const int pages = std::clamp<int>(head.PageCount, 1, CardPage::kMaxPages);
        const bool adjacent = i + 1 < found.size() && found[i + 1].first == card.last.addDays(1);
        if (adjacent) {
            if (IoStatus read = cards.Read(found[i + 1].path, *next); read) {
                haveNext = true;
            } else if (found[i + 1].first <= choices_.thru) {
                status = read;  // its own days are the sheet's
                return false;
            } else if (LeavesShiftOpen(*current)) {
                // The card after the range is read only for a shift that runs on into it.
                status = IoStatus::Fail(
                    read.message + QLatin1Char(' ') +
                    QStringLiteral("The card of %1 before it ends on %2 with a shift still "
                                   "running, whose end only that card holds, so the sheet would "
                                   "not show that shift whole. Make the card readable and try "
                                   "again.")
                        .arg(SheetName(out.employee.record), FormatDate(card.last, DateFmtMedium)));
                return false;
            }
        }
        TotalsSettings ts;
        ts.nextCard = haveNext ? next.get() : nullptr;
        ts.allProjects = allProjects;
        ts.sheet = true;
        ts.sheetFrom = firstDay_;
        ts.sheetThru = thruDay_;
        ts.sheetWeeklyHours = choices_.overrideHours;
        ts.hoursStyle = settings_.hoursStyle;
        ts.captions = false;  // the sheet shows no captions
        std::optional<DayTerms> terms;
        OtherMinutes firstOther;
        bool taken = false;
        for (int p = 1; p <= pages; ++p) {
            const CardPage& page = (*current)[static_cast<std::size_t>(p)];
            QString projectName;  // the page's project as the sheet lists it, made once a page
            // A page without a project name ends the card's pages.
            if (page.ProjectName.Trimmed().isEmpty() && p > 1) {
                break;
            }
            if (!TakesPage(page)) {
                continue;
            }
            taken = true;
            ts.page = p;
            ts.dayFlags.fill(static_cast<int16_t>(
                std::clamp<int32_t>(head.ShiftAdjustMinutes, INT16_MIN, INT16_MAX)));
            // A day's hours are those its row shows on the card face: no pair or break of a
            // row is left out for the dates of its punches, so a shift that runs past midnight
            // at either end of the range counts whole on the day it began, on one of two
            // sheets back to back. The range picks the rows (below), and the miles, tips and
            // other hours by the dates they carry: a page that holds any of those is counted
            // again for them within the range.
            TotalsSettings rows = ts;
            if (ts.sheetFrom && ts.sheetThru) {
                rows.sheetFrom = std::numeric_limits<qint64>::lowest();
                rows.sheetThru = std::numeric_limits<qint64>::max();
            }
            const TotalsResult worked = CalcCardTotals(*current, rows);
            std::optional<TotalsResult> dated;
            if (HoldsDatedEntries(page, *current)) {
                dated = CalcCardTotals(*current, ts);
            }
            const TotalsResult& r = dated ? *dated : worked;
            double rate = 0;
            if (r.sheetMileageRate) {
                rate = Num(*r.sheetMileageRate);
            }
            for (int d = 0; d <= r.lastDay; ++d) {
                const QDate date = card.first.addDays(d);
                if (date < first_ || date > choices_.thru) {
                    continue;
                }
                const auto dd = static_cast<std::size_t>(d);
                const double minutes = 60.0 * worked.DayReg[1][dd] + worked.DayReg[2][dd] +
                                       60.0 * worked.DayOT[1][dd] + worked.DayOT[2][dd];
                days_[IndexOf(date)].worked += minutes;
                if (!InRange(date)) {
                    continue;
                }
                double miles = 0;
                double fees = 0;
                if (const auto dayMiles = r.sheetMiles[dd]) {
                    miles = *dayMiles;
                    fees = Cents(miles * rate);
                    f.miles += miles;
                    f.mileageAmount += fees;
                }
                if (projectName.isNull()) {
                    projectName = page.ProjectName.Trimmed();
                }
                AddProject(out.projects, projectName, minutes, miles, fees);
                if (const auto tips = r.sheetTips[dd]) {
                    f.tips += *tips;
                }
            }
            if (!terms) {
                terms = TermsOf(head, r);
                firstOther = OtherOf(r);
            }
        }
        if (!taken) {
            continue;
        }
        ++out.cards;
        for (QDate date = std::max(card.first, first_); date <= std::min(card.last, choices_.thru);
             date = date.addDays(1)) {
            days_[IndexOf(date)].terms = *terms;
        }
        // The other hours belong to the card, whichever pages are taken; only those dated on
        // a day of the range count.
        OtherMinutes other;
        if (card.first < choices_.from && first_ < choices_.from) {
            TotalsSettings own = ts;
            own.page = 1;
            own.sheetFrom = fromDay_;
            other = OtherOf(CalcCardTotals(*current, own));
        } else {
            other = firstOther;
        }
        // The paid kinds at the card's pay rate, each from the minutes that are shown.
        const int16_t style = settings_.hoursStyle;
        f.other += other;
        f.otherPay.holiday += PayFor(other.holiday, terms->rate, style);
        f.otherPay.birthday += PayFor(other.birthday, terms->rate, style);
        f.otherPay.sick += PayFor(other.paidSick, terms->rate, style);
        f.otherPay.vacation += PayFor(other.paidVacation, terms->rate, style);
        f.otherPay.comp += PayFor(other.comp, terms->rate, style);
        f.otherPay.personal += PayFor(other.paidPersonal, terms->rate, style);
    }
    return true;
}

void EmployeeRun::Close(EmployeeSheet& out) const {
    SheetFigures& f = out.figures;
    const int16_t style = settings_.hoursStyle;
    const std::size_t n = days_.size();
    const std::size_t lookBack = static_cast<std::size_t>(std::max<qint64>(
        0, std::min<qint64>(first_.daysTo(choices_.from), static_cast<qint64>(n))));
    for (std::size_t s = 0; s < n; s += 7) {
        const std::size_t e = std::min(s + 6, n - 1);
        double weekStraight = 0;
        double rangeStraight = 0;
        std::optional<DayTerms> weekTerms;
        for (std::size_t d = s; d <= e; ++d) {
            const Day& day = days_[d];
            if (day.terms.covered) {
                weekTerms = day.terms;
            }
            const DayTerms& t = day.terms;
            const double dailyOt = std::max(0.0, day.worked - 60.0 * t.dailyLimit);
            const double straight = day.worked - dailyOt;
            weekStraight += straight;
            if (d < lookBack) {
                continue;
            }
            rangeStraight += straight;
            const double rateB = std::clamp(day.worked - 60.0 * t.limitB, 0.0, dailyOt);
            const double rateA = dailyOt - rateB;
            f.worked += day.worked;
            f.dailyOt += dailyOt;
            f.rateB += rateB;
            f.regularPay += PayFor(straight, t.rate, style);
            if (t.comp.banked) {
                const CompEarned earned = t.comp.Earned(rateA, rateB);
                f.dailyComp += earned.Total();
                f.rateBComp += earned.fromB;
            } else {
                const double payB = PayFor(rateB, t.rateB, style);
                f.dailyOtPay += PayFor(rateA, t.rateA, style) + payB;
                f.rateBPay += payB;
            }
        }
        if (!weekTerms) {
            continue;
        }
        const DayTerms& t = *weekTerms;
        const double limit = 60.0 * t.weeklyLimit;
        if (limit > 0 && weekStraight > limit) {
            const double weekly = std::min(weekStraight - limit, rangeStraight);
            if (weekly <= 0) {
                continue;
            }
            f.weeklyOt += weekly;
            f.regularPay -= PayFor(weekly, t.rate, style);
            if (t.comp.banked) {
                // Weekly overtime is overtime A.
                f.weeklyComp += t.comp.Earned(weekly, 0).fromA;
            } else {
                f.weeklyOtPay += PayFor(weekly, t.rateA, style);
            }
        }
    }
    f.regular = f.worked - f.dailyOt - f.weeklyOt;
    f.regularPay = Cents(f.regularPay);
}

}  // namespace

double PayFor(double minutes, double rate, int16_t hoursStyle) {
    const double hours = std::floor(minutes / 60.0);
    double part = minutes - 60.0 * hours;
    if (hoursStyle == 1) {
        part = std::round(part * 100.0 / 60.0);
        return Cents(hours * rate + rate * (part / 100.0));
    }
    return Cents(hours * rate + (rate / 60.0) * part);
}

QDate SheetFirstDay(const SheetChoices& choices) {
    if (choices.weekBasis < 1 || choices.weekBasis > 7 || !choices.project.trimmed().isEmpty() ||
        !choices.from.isValid()) {
        return choices.from;
    }
    // Weekday numbers 1 Sunday to 7 Saturday; QDate counts 1 Monday to 7 Sunday.
    const int fromDay = choices.from.dayOfWeek() % 7 + 1;
    return choices.from.addDays(-((fromDay - choices.weekBasis + 7) % 7));
}

SheetResult ComputeSheet(const std::vector<SheetEmployee>& employees, const SheetChoices& choices,
                         const TimeSheetSettings& settings, const SheetCancel& cancel) {
    SheetResult result;
    if (choices.from.isValid() && choices.thru.isValid() &&
        choices.from.daysTo(choices.thru) > kMaxSheetSpan) {
        result.outcome = SheetResult::Outcome::RangeTooLong;
        return result;
    }
    const QDate first = SheetFirstDay(choices);
    for (const SheetEmployee& employee : employees) {
        if (cancel && cancel()) {
            return SheetResult{SheetResult::Outcome::Cancelled, {}, {}, {}, result.told};
        }
        EmployeeSheet sheet;
        sheet.employee = employee;
        if (choices.from.isValid() && choices.thru.isValid()) {
            EmployeeRun run(choices, settings, first);
            IoStatus status;
            if (!run.Take(sheet, cancel, status, result.told)) {
                if (status) {
                    return SheetResult{SheetResult::Outcome::Cancelled, {}, {}, {}, result.told};
                }
                return SheetResult{SheetResult::Outcome::Failed, status, {}, {}, result.told};
            }
            run.Close(sheet);
        }
        result.totals += sheet.figures;
        result.employees.push_back(std::move(sheet));
    }
    return result;
}

}  // namespace pw

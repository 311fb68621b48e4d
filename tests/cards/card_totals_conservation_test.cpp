// Every worked minute is paid once: over generated cards, a card's regular time plus overtime
// under each overtime rule is the same card's total under a rule no threshold reaches, and that
// total is the minutes of its pairs plus the paid part of its breaks, worked out here from the
// shifts the generator laid out.
//
// The cards hold shifts of one to four pairs a day, breaks paid up to several allowances,
// shifts across midnight (their OUT dated the next day in the day's own row, or carried into
// the next day's first slots, a break end or a whole break with them), days longer than 40
// hours, and a last day whose shift runs into the first day of the next card. Left out, as they
// count on purpose otherwise: a pair whose slot cannot be read (it counts nothing), an OUT
// before its IN (it counts nothing), and carried punches at the start of the card's first day
// (they belong to the card before). The shift adjustment, which adds or takes off minutes on
// purpose, stays off.
#include "cards/card_face.h"
#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/generated_count.h"

#include <QDate>

#include <array>
#include <random>
#include <string>

namespace pw::test {
namespace {

// A moment on the card: days after the card's first day and the minute of that day.
struct Moment {
    int day = 0;
    int minute = 0;
    int Absolute() const { return 1440 * day + minute; }
};

// "07:05 am" for minute 425 of a day.
QString ClockText(int minute) {
    const int hour = minute / 60;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// A card and its next card filled with shifts, and the minutes they are worth.
class ShiftCardMaker {
public:
    explicit ShiftCardMaker(std::uint32_t seed) : random_(seed) {}

    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    int Between(int low, int high) { return low + Pick(high - low + 1); }

    // A card of `days` days from `first` (the next card follows it) and `pages` projects, the
    // rule aside. Only the first project's last shift may run into the next card: the others
    // have no page of their own there.
    void Make(const QDate& first, int days, bool linked, const char* allowance, int pages = 1) {
        first_ = first;
        days_ = days;
        CardBuilder builder(EmployeeBuilder().Build(), first, days);
        builder.Projects(
            QStringList{QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")}
                .mid(0, pages));
        card_ = builder.Build();
        CardBuilder next(EmployeeBuilder().Build(), first.addDays(days), 7);
        // The next card's page 2 holds the same project: the link is found by name.
        next.Projects({QStringLiteral("Other"), QStringLiteral("General")});
        next_ = next.Build();
        linked_ = linked;
        allowance_ = 5 * QByteArray(allowance).toInt();
        card_[1].PaidBreakMinutes[0] = allowance;
        worked_ = 0;
        pageWorked_.fill(0);
        shape_.clear();
        for (page_ = 1; page_ <= pages; ++page_) {
            linked_ = linked && page_ == 1;
            if (pages > 1) {
                shape_ += QStringLiteral(" p%1:").arg(page_);
            }
            int used = 0;       // slots of the day's row taken by the shift carried into it
            int free = 6 * 60;  // the first minute the day's own shifts may start
            for (int d = 0; d < days; ++d) {
                FillDay(d, used, free);
            }
        }
        page_ = 1;
        linked_ = linked;
    }

    const CardSet& Card() const { return card_; }
    const CardSet* Next() const { return linked_ ? &next_ : nullptr; }
    int Worked() const { return worked_; }
    int PageWorked(int page) const { return pageWorked_[static_cast<std::size_t>(page)]; }
    const QString& Shape() const { return shape_; }

private:
    // The punches of day d, from slot `used` on and from minute `free` of the day on. Leaves
    // in `used` and `free` what the shift it carries into the next day takes of that day.
    void FillDay(int d, int& used, int& free) {
        int n = used;
        int t = free + Pick(60);
        used = 0;
        free = 6 * 60;
        const int shifts = Pick(5);
        for (int k = 0; k < shifts && n <= 10; ++k) {
            const bool last = k == shifts - 1 || n + 2 > 10;
            if (last && Pick(2) == 0 && CrossMidnight(d, n, t, used, free)) {
                return;
            }
            const int length = shifts > 2 ? Between(5, 150) : Between(30, 300);
            const bool withBreak = n <= 8 && Pick(3) == 0;
            const Moment in{d, t};
            if (t + length + 110 >= 1440) {
                return;  // no room left in the day for the shift and a break
            }
            Put(d, n++, ClockText(in.minute), d);
            if (withBreak) {
                const Moment start{d, in.minute + Between(5, length)};
                const Moment end{d, start.minute + Between(1, 40)};
                Pair(in, start);
                Put(d, n++, QStringLiteral("b") + ClockText(start.minute), d);
                Put(d, n++, QStringLiteral("b") + ClockText(end.minute), d);
                Break(start, end);
                const Moment out{d, end.minute + Between(1, 60)};
                Put(d, n++, ClockText(out.minute), d);
                Pair(end, out);
                t = out.minute + Between(1, 60);
            } else {
                const Moment out{d, in.minute + length};
                Put(d, n++, ClockText(out.minute), d);
                Pair(in, out);
                t = out.minute + Between(1, 60);
            }
            if (t >= 1380) {
                return;
            }
        }
    }

    // The day's last shift, from minute t on, across midnight in one of the forms the clock
    // writes; false when the day cannot take it (and nothing was written).
    bool CrossMidnight(int d, int n, int t, int& used, int& free) {
        const bool lastDay = d == days_ - 1;
        const int form = Pick(4);
        // A punch carried into the next day lies in the next day's row, or for the last day
        // in the first day of the linked page of the next card.
        const bool carries = form != 0;
        if (carries && lastDay && !linked_) {
            return false;
        }
        if (t > 22 * 60) {
            return false;
        }
        const Moment in{d, Between(t, 23 * 60)};
        const auto carried = [&](int slot, const QString& text) {
            if (lastDay) {
                const auto s = static_cast<std::size_t>(PunchSlot(slot / 4, 0, slot % 4));
                next_[2].PunchText[s] = text;
                next_[2].PunchDate[s] = FormatDate(first_.addDays(d + 1), DateFmtMedium);
            } else {
                Put(d + 1, slot, text, d + 1);
            }
        };
        switch (form) {
            case 0: {
                // The OUT in the day's own row, dated the next day, or now and then two days
                // later: a day of more than 40 hours.
                const int later = Pick(6) == 0 ? 2 : 1;
                const Moment out{d + later, Between(0, 6 * 60)};
                Put(d, n, ClockText(in.minute), d);
                Put(d, n + 1, ClockText(out.minute), d + later);
                Pair(in, out);
                shape_ += QStringLiteral(" d%1:dated+%2").arg(d).arg(later);
                return true;
            }
            case 1: {
                // The OUT carried into the next day's first OUT slot.
                const Moment out{d + 1, Between(0, 5 * 60)};
                Put(d, n, ClockText(in.minute), d);
                carried(1, QStringLiteral("c") + ClockText(out.minute));
                Pair(in, out);
                used = 2;
                free = out.minute + 1;
                shape_ += QStringLiteral(" d%1:carried@%2").arg(d).arg(n);
                return true;
            }
            case 2: {
                // A break begun before midnight in the day's row, its end and the OUT carried.
                if (n + 1 > 11) {
                    return false;
                }
                const Moment start{d, Between(in.minute + 1, 23 * 60 + 50)};
                const Moment end{d + 1, Between(0, 30)};
                const Moment out{d + 1, end.minute + Between(1, 5 * 60)};
                Put(d, n, ClockText(in.minute), d);
                Put(d, n + 1, QStringLiteral("b") + ClockText(start.minute), d);
                carried(0, QStringLiteral("cb") + ClockText(end.minute));
                carried(1, QStringLiteral("c") + ClockText(out.minute));
                Pair(in, start);
                Break(start, end);
                Pair(end, out);
                used = 2;
                free = out.minute + 1;
                shape_ += QStringLiteral(" d%1:break-across@%2").arg(d).arg(n + 1);
                return true;
            }
            default: {
                // The whole break after midnight, carried with the OUT.
                const Moment start{d + 1, Between(0, 60)};
                const Moment end{d + 1, start.minute + Between(1, 40)};
                const Moment out{d + 1, end.minute + Between(1, 4 * 60)};
                Put(d, n, ClockText(in.minute), d);
                carried(1, QStringLiteral("cb") + ClockText(start.minute));
                carried(2, QStringLiteral("cb") + ClockText(end.minute));
                carried(3, QStringLiteral("c") + ClockText(out.minute));
                Pair(in, start);
                Break(start, end);
                Pair(end, out);
                used = 4;
                free = out.minute + 1;
                shape_ += QStringLiteral(" d%1:break-after@%2").arg(d).arg(n);
                return true;
            }
        }
    }

    void Put(int day, int n, const QString& text, int dateDay) {
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
        card_[static_cast<std::size_t>(page_)].PunchText[slot] = text;
        card_[static_cast<std::size_t>(page_)].PunchDate[slot] =
            FormatDate(first_.addDays(dateDay), DateFmtMedium);
    }

    void Pair(const Moment& in, const Moment& out) { Count(out.Absolute() - in.Absolute()); }
    void Break(const Moment& start, const Moment& end) {
        Count(std::min(end.Absolute() - start.Absolute(), allowance_));
    }
    void Count(int minutes) {
        worked_ += minutes;
        pageWorked_[static_cast<std::size_t>(page_)] += minutes;
    }

    std::mt19937 random_;
    QDate first_;
    int days_ = 7;
    CardSet card_{};
    CardSet next_{};
    bool linked_ = false;
    int allowance_ = 0;
    int worked_ = 0;
    std::array<int, 4> pageWorked_{};
    int page_ = 1;  // the page being filled
    QString shape_;
};

class CardTotalsConservationTest : public PunchwellTest {};

TEST_F(CardTotalsConservationTest, EveryRulePaysEveryWorkedMinuteOnce) {
    static const char* const kRules[] = {"8/40", "8/", "0/40", "40/0", "40/", "10/45", "12/0"};
    static const char* const kAllowances[] = {"0", "2", "3", "6"};
    // No day of the card reaches a daily threshold of 9999 hours, which names no week hours.
    const char* const unreachable = "9999/0";
    ShiftCardMaker make(20261216);
    const QDate start(2026, 1, 5);
    // A few cards of each kind of failure are told: a total that is not what was worked, and a
    // rule that pays another total.
    int unpaid = 0;
    int moved = 0;
    for (int c = 0; c < GeneratedCount(1500, 400) && (unpaid < 5 || moved < 5); ++c) {
        const int days = make.Pick(3) == 0 ? 1 + make.Pick(7) : 7;
        make.Make(start.addDays(7 * (c % 52)), days, make.Pick(3) != 0, kAllowances[make.Pick(4)]);
        CardSet card = make.Card();
        TotalsSettings settings;
        settings.captions = false;
        settings.nextCard = make.Next();
        card[1].OtAfterA = unreachable;
        const TotalsResult whole = CalcCardTotals(card, settings);
        const std::string trace = "card " + std::to_string(c) + " of " + std::to_string(days) +
                                  " days," + make.Shape().toStdString();
        EXPECT_EQ(whole.OTMinutes, 0) << trace;
        if (whole.RegMinutes + whole.OTMinutes != make.Worked() && ++unpaid <= 5) {
            ADD_FAILURE() << trace << ": worked " << make.Worked() << ", totalled "
                          << whole.RegMinutes + whole.OTMinutes;
        }
        for (const char* rule : kRules) {
            card[1].OtAfterA = rule;
            const TotalsResult r = CalcCardTotals(card, settings);
            double dayMinutes = 0;
            for (std::size_t d = 0; d <= 6; ++d) {
                dayMinutes +=
                    60 * (r.DayReg[1][d] + r.DayOT[1][d]) + r.DayReg[2][d] + r.DayOT[2][d];
            }
            if ((r.RegMinutes + r.OTMinutes != whole.RegMinutes ||
                 dayMinutes != whole.RegMinutes) &&
                ++moved <= 5) {
                ADD_FAILURE() << trace << ", rule " << rule << ": regular " << r.RegMinutes
                              << " + overtime " << r.OTMinutes << " (days " << dayMinutes
                              << ") where the card's total is " << whole.RegMinutes;
            }
        }
    }
}

// The all-projects view of a card of two or three projects applies the rule to the sums of its
// pages: it moves minutes between regular time and overtime, and pays each of them once, as
// each page's own view does.
TEST_F(CardTotalsConservationTest, EveryViewOfACardOfSeveralProjectsPaysEveryMinuteOnce) {
    static const char* const kRules[] = {"8/40", "8/", "0/40", "40/0", "40/", "10/45", "12/0"};
    static const char* const kAllowances[] = {"0", "2", "3", "6"};
    ShiftCardMaker make(20261217);
    const QDate start(2026, 1, 5);
    CardFaceInputs in;
    in.gridTips = false;
    const auto paid = [](const CardFaceModel& f) { return f.regMinutes + f.otMinutes; };
    int failed = 0;
    for (int c = 0; c < GeneratedCount(600, 150) && failed < 5; ++c) {
        const int days = make.Pick(3) == 0 ? 1 + make.Pick(7) : 7;
        const int pages = 2 + make.Pick(2);
        make.Make(start.addDays(7 * (c % 52)), days, make.Pick(3) != 0, kAllowances[make.Pick(4)],
                  pages);
        CardSet card = make.Card();
        in.nextCard = make.Next();
        const std::string trace = "card " + std::to_string(c) + " of " + std::to_string(days) +
                                  " days," + make.Shape().toStdString();
        for (const char* rule : kRules) {
            card[1].OtAfterA = rule;
            in.page = kAllProjectsPage;
            const CardFaceModel all = ComputeCardFace(card, in);
            double dayMinutes = 0;
            for (std::size_t d = 0; d <= 6; ++d) {
                dayMinutes += 60 * (all.allDayReg[1][d] + all.allDayOT[1][d]) +
                              all.allDayReg[2][d] + all.allDayOT[2][d];
            }
            int pagesPaid = 0;
            std::string pageFigures;
            bool pageUnpaid = false;
            for (int p = 1; p <= pages; ++p) {
                in.page = p;
                const int pagePaid = paid(ComputeCardFace(card, in));
                pagesPaid += pagePaid;
                pageUnpaid |= pagePaid != make.PageWorked(p);
                pageFigures += ' ';
                pageFigures += std::to_string(pagePaid);
                pageFigures += '/';
                pageFigures += std::to_string(make.PageWorked(p));
            }
            if ((paid(all) != make.Worked() || dayMinutes != make.Worked() ||
                 pagesPaid != make.Worked() || pageUnpaid) &&
                ++failed <= 5) {
                ADD_FAILURE() << trace << ", rule " << rule << ": all projects regular "
                              << all.regMinutes << " + overtime " << all.otMinutes << " (days "
                              << dayMinutes << "), pages paid/worked" << pageFigures << ", worked "
                              << make.Worked();
            }
        }
    }
}

}  // namespace
}  // namespace pw::test

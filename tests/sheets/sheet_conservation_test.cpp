// The time sheet pays every minute the cards count, once. Over generated employees with one to
// three back-to-back cards (day and night shifts, breaks paid up to the card's allowance, shifts
// carried past midnight onto the next row and onto the next card) and sheets of every week
// basis whose ranges begin before a card or inside one and end on any day:
// - a sheet's regular time and overtime add up to the minutes the cards' rows hold on the days
//   of its range (its pairs' minutes and the paid part of its breaks), none of them negative;
// - two back-to-back sheets add up to the sheet of both ranges;
// - over cards of whole weeks, a sheet whose weeks are the cards' shows the cards' own regular
//   time and overtime, under every overtime rule.
#include "sheets/sheet_engine.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_totals.h"
#include "core/card_page.h"
#include "core/data_names.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QTime>

#include <map>
#include <optional>
#include <random>
#include <vector>

namespace pw::test {
namespace {

constexpr int kDay = 24 * 60;

// One shift: its IN and OUT, and a break inside it, as minutes from the first day's midnight.
struct GenShift {
    int in = 0;
    int out = 0;
    std::optional<std::pair<int, int>> pause;
};

// A generated employee: the cards (first day and number of days) and what each day is worth.
struct GenEmployee {
    SheetEmployee who;
    std::vector<std::pair<QDate, int>> cards;
    std::vector<CardSet> sets;
    std::map<QDate, int> dayMinutes;  // the minutes each day's row holds
};

class EmployeeMaker {
public:
    explicit EmployeeMaker(std::uint32_t seed) : random_(seed) {}

    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    int Between(int low, int high) { return low + Pick(high - low + 1); }

    // An employee numbered `n` whose cards begin `start` and run `days[k]` days each.
    GenEmployee Make(int n, const QDate& start, const std::vector<int>& days) {
        static const char* const kRules[] = {"8/40", "8/", "0/40", "40/0", "40/", "10/45", "12/0"};
        static const char* const kAllowances[] = {"0", "3", "2"};  // 5-minute units
        GenEmployee g;
        start_ = start;
        const EmployeeRecord e =
            EmployeeBuilder()
                .Name(QStringLiteral("Gen"), QString(), QStringLiteral("Worker%1").arg(n))
                .Number(QString::number(5000 + n))
                .OvertimeRule(QString::fromLatin1(kRules[Pick(7)]))
                .Build();
        g.who = {e, CardFolderName(e)};
        const char* allowance = kAllowances[Pick(3)];
        const int allowed = 5 * QByteArray(allowance).toInt();
        std::vector<CardBuilder> builders;
        std::vector<int> firstIndex;  // day index of each card's first day
        int total = 0;
        for (const int d : days) {
            builders.emplace_back(e, start.addDays(total), d);
            firstIndex.push_back(total);
            g.cards.emplace_back(start.addDays(total), d);
            total += d;
        }
        // Where day t's row lies: card and row.
        const auto rowOf = [&](int t) {
            std::size_t c = 0;
            while (c + 1 < firstIndex.size() && firstIndex[c + 1] <= t) {
                ++c;
            }
            return std::pair{c, t - firstIndex[c]};
        };
        std::vector<int> nextFree(static_cast<std::size_t>(total) + 1, 0);  // per row
        int busyUntil = 0;
        for (int t = 0; t < total; ++t) {
            const int shifts = Pick(3);
            for (int k = 0; k < shifts; ++k) {
                const bool last = k + 1 == shifts;
                // The last shift of a day may run past midnight, unless no row follows.
                const bool night = last && t + 1 < total && Pick(2) == 0;
                int in =
                    t * kDay + (night ? Between(17 * 60, 23 * 60 + 50) : Between(5 * 60, 12 * 60));
                in = std::max(in, busyUntil + 30);
                int out = in + Between(60, night ? 11 * 60 : 9 * 60);
                if (!night) {
                    out = std::min(out, t * kDay + 23 * 60 + 59);
                } else {
                    out = std::max(out, (t + 1) * kDay + 1);
                    out = std::min(out, (t + 1) * kDay + 11 * 60);
                }
                if (in >= (t + 1) * kDay || out <= in + 2 || in % kDay == 0) {
                    break;
                }
                GenShift s{in, out, std::nullopt};
                if (Pick(3) == 0 && out - in > 40) {
                    const int from = Between(in + 1, out - 30);
                    s.pause = std::pair{from, from + Between(1, 28)};
                }
                busyUntil = out;
                Place(builders, rowOf, nextFree, t, s);
                int minutes = s.out - s.in;
                if (s.pause) {
                    const int length = s.pause->second - s.pause->first;
                    minutes += std::min(length, allowed) - length;
                }
                g.dayMinutes[start.addDays(t)] += minutes;
            }
        }
        for (CardBuilder& b : builders) {
            CardSet set = b.Build();
            for (int p = 1; p <= CardPage::kMaxPages; ++p) {
                set[static_cast<std::size_t>(p)].PaidBreakMinutes[0] = allowance;
            }
            g.sets.push_back(set);
        }
        return g;
    }

private:
    // Writes the shift's punches: those dated on the day it begins onto that day's row, those
    // dated the next day carried onto the next day's row, each on the slot of its kind (IN
    // slots even, OUT slots odd) in the order the clock fills them.
    template <class RowOf>
    void Place(std::vector<CardBuilder>& builders, const RowOf& rowOf, std::vector<int>& nextFree,
               int t, const GenShift& s) {
        struct Punch {
            int at;
            const char* mark;
        };
        std::vector<Punch> punches{{s.in, ""}};
        if (s.pause) {
            punches.push_back({s.pause->first, "b"});
            punches.push_back({s.pause->second, "b"});
        }
        punches.push_back({s.out, ""});
        auto& own = nextFree[static_cast<std::size_t>(t)];
        auto& following = nextFree[static_cast<std::size_t>(t) + 1];
        int slot = own;
        bool carried = false;
        for (std::size_t p = 0; p < punches.size(); ++p) {
            const int at = punches[p].at;
            const int day = at / kDay;
            if (day > t && !carried) {
                // The next row is still empty: only a day's last shift runs into it.
                carried = true;
                slot = static_cast<int>(p % 2);
            }
            const QTime time(at % kDay / 60, at % kDay % 60);
            const QString text = QLatin1String(carried ? "c" : "") +
                                 QLatin1String(punches[p].mark) +
                                 time.toString(QStringLiteral("hh:mm ap"));
            const auto [card, row] = rowOf(carried ? t + 1 : t);
            builders[card].Punch(1, PunchSlot(slot / 4, row, slot % 4), text, start_.addDays(day));
            ++slot;
        }
        if (carried) {
            following = slot + slot % 2;
        } else {
            own = slot + slot % 2;
        }
    }

    QDate start_;
    std::mt19937 random_;
};

// A Monday, with room before it for ranges that begin before the first card. The weeks after it
// hold no change to or from daylight saving time in the usual zones of either hemisphere, and
// the sheets reach across the end of the year.
const QDate kAnchor(2026, 11, 30);

// The minutes of `rows` on the days from..thru.
int MinutesIn(const std::map<QDate, int>& rows, const QDate& from, const QDate& thru) {
    int sum = 0;
    for (auto it = rows.lower_bound(from); it != rows.end() && it->first <= thru; ++it) {
        sum += it->second;
    }
    return sum;
}

QString Describe(const GenEmployee& g) {
    QString text = g.who.record.EmployeeNumber.Trimmed() + QStringLiteral(" rule ") +
                   g.sets[0][1].OtAfterA.Trimmed() + QStringLiteral(" breaks ") +
                   g.sets[0][1].PaidBreakMinutes[0].Trimmed() + QStringLiteral(" cards");
    for (const auto& [first, days] : g.cards) {
        text += QStringLiteral(" %1+%2").arg(first.toString(Qt::ISODate)).arg(days);
    }
    return text;
}

class SheetConservationTest : public PunchwellTest {
protected:
    static void Write(const GenEmployee& g) {
        const QString folder = CardFolderPath(g.who.record).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (std::size_t c = 0; c < g.sets.size(); ++c) {
            const auto& [first, days] = g.cards[c];
            ASSERT_TRUE(
                WriteCard(folder + QLatin1Char('/') + CardFileName(first, first.addDays(days - 1)),
                          g.sets[c]));
        }
    }

    // Each card's figures as its face shows them, with the card after it; under the card's
    // own rule, or under one whose thresholds no week of work reaches.
    static std::vector<TotalsResult> FaceOf(const GenEmployee& g, bool ownRule) {
        std::vector<TotalsResult> faces;
        for (std::size_t c = 0; c < g.sets.size(); ++c) {
            CardSet set = g.sets[c];
            if (!ownRule) {
                set[1].OtAfterA = "999/0";
            }
            TotalsSettings settings;
            settings.nextCard = c + 1 < g.sets.size() ? &g.sets[c + 1] : nullptr;
            faces.push_back(CalcCardTotals(set, settings));
        }
        return faces;
    }

    // The mismatches found, the first few of them told.
    void Mismatch(const QString& what) {
        if (++mismatches_ <= 12) {
            ADD_FAILURE() << what.toStdString();
        }
    }

    int mismatches_ = 0;
};

// The generator's own count of each day is the card face's: the days every sheet below is held
// to are the days the cards show.
void ExpectRowsAsTheFaceShowsThem(const GenEmployee& g, const std::vector<TotalsResult>& faces) {
    for (std::size_t c = 0; c < g.cards.size(); ++c) {
        const auto& [first, days] = g.cards[c];
        for (int d = 0; d < days; ++d) {
            const auto k = static_cast<std::size_t>(d);
            const TotalsResult& r = faces[c];
            const double face =
                60 * r.DayReg[1][k] + r.DayReg[2][k] + 60 * r.DayOT[1][k] + r.DayOT[2][k];
            const auto it = g.dayMinutes.find(first.addDays(d));
            EXPECT_EQ(face, it == g.dayMinutes.end() ? 0 : it->second)
                << Describe(g).toStdString() << " day " << d << " of card " << c;
        }
    }
}

TEST_F(SheetConservationTest, EveryMinuteOfTheCardsIsPaidOnceBySheetsOfAnyRangeAndBasis) {
    EmployeeMaker make(20261216);
    std::vector<GenEmployee> employees;
    std::vector<SheetEmployee> who;
    for (int n = 0; n < 48; ++n) {
        std::vector<int> days(static_cast<std::size_t>(make.Between(1, 3)));
        for (int& d : days) {
            d = make.Between(1, 7);
        }
        GenEmployee g = make.Make(n, kAnchor.addDays(make.Between(0, 6)), days);
        Write(g);
        ExpectRowsAsTheFaceShowsThem(g, FaceOf(g, false));
        who.push_back(g.who);
        employees.push_back(std::move(g));
    }
    const auto sheet = [&](const QDate& from, const QDate& thru, int basis) {
        SheetChoices c;
        c.from = from;
        c.thru = thru;
        c.weekBasis = basis;
        SheetResult r = ComputeSheet(who, c, {});
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Done);
        EXPECT_EQ(r.employees.size(), who.size());
        return r;
    };
    const auto paid = [](const SheetFigures& f) { return f.regular + f.dailyOt + f.weeklyOt; };
    for (int i = 0; i < 64; ++i) {
        const int basis = i % 8;
        // From a few days before the earliest card to inside the last ones; to any day.
        const QDate from = kAnchor.addDays(make.Between(-3, 26));
        const QDate thru = from.addDays(make.Between(0, 24));
        const QDate mid = from.addDays(make.Between(0, static_cast<int>(from.daysTo(thru))));
        const SheetResult whole = sheet(from, thru, basis);
        const SheetResult before = sheet(from, mid, basis);
        const SheetResult after = sheet(mid.addDays(1), thru, basis);
        if (whole.employees.size() != who.size() || before.employees.size() != who.size() ||
            after.employees.size() != who.size()) {
            return;
        }
        for (std::size_t j = 0; j < employees.size(); ++j) {
            const GenEmployee& g = employees[j];
            const QString where = QStringLiteral("%1 sheet %2 to %3 (split after %4) basis %5: ")
                                      .arg(Describe(g), from.toString(Qt::ISODate),
                                           thru.toString(Qt::ISODate), mid.toString(Qt::ISODate))
                                      .arg(basis);
            const int due = MinutesIn(g.dayMinutes, from, thru);
            const SheetFigures& f = whole.employees[j].figures;
            const SheetFigures& a = before.employees[j].figures;
            const SheetFigures& b = after.employees[j].figures;
            if (f.worked != due || paid(f) != due) {
                Mismatch(where + QStringLiteral("worked %1, regular %2 + daily %3 + weekly %4, "
                                                "the cards' days %5")
                                     .arg(f.worked)
                                     .arg(f.regular)
                                     .arg(f.dailyOt)
                                     .arg(f.weeklyOt)
                                     .arg(due));
            }
            if (f.regular < 0 || f.dailyOt < 0 || f.weeklyOt < 0) {
                Mismatch(where + QStringLiteral("a negative part: regular %1 daily %2 weekly %3")
                                     .arg(f.regular)
                                     .arg(f.dailyOt)
                                     .arg(f.weeklyOt));
            }
            if (a.worked + b.worked != due || paid(a) + paid(b) != due) {
                Mismatch(where + QStringLiteral("back to back %1 + %2 worked, %3 + %4 paid, "
                                                "the cards' days %5")
                                     .arg(a.worked)
                                     .arg(b.worked)
                                     .arg(paid(a))
                                     .arg(paid(b))
                                     .arg(due));
            }
        }
    }
    EXPECT_EQ(mismatches_, 0);
}

TEST_F(SheetConservationTest, ASheetOfTheCardsWeeksShowsTheCardsRegularTimeAndOvertime) {
    EmployeeMaker make(20261217);
    std::vector<GenEmployee> employees;
    std::vector<SheetEmployee> who;
    for (int n = 0; n < 64; ++n) {
        const std::vector<int> days(static_cast<std::size_t>(make.Between(1, 3)), 7);
        GenEmployee g = make.Make(n, kAnchor, days);
        Write(g);
        who.push_back(g.who);
        employees.push_back(std::move(g));
    }
    for (const int basis : {0, 2}) {  // weeks from From, a Monday, or from each Monday
        SheetChoices c;
        c.from = kAnchor;
        c.thru = kAnchor.addDays(20);
        c.weekBasis = basis;
        const SheetResult r = ComputeSheet(who, c, {});
        ASSERT_EQ(r.outcome, SheetResult::Outcome::Done);
        ASSERT_EQ(r.employees.size(), who.size());
        for (std::size_t j = 0; j < employees.size(); ++j) {
            int regular = 0;
            int overtime = 0;
            for (const TotalsResult& face : FaceOf(employees[j], true)) {
                regular += face.RegMinutes;
                overtime += face.OTMinutes;
            }
            const SheetFigures& f = r.employees[j].figures;
            if (f.regular != regular || f.dailyOt + f.weeklyOt != overtime) {
                Mismatch(QStringLiteral("%1 basis %2: sheet regular %3 overtime %4 + %5, cards "
                                        "regular %6 overtime %7")
                             .arg(Describe(employees[j]))
                             .arg(basis)
                             .arg(f.regular)
                             .arg(f.dailyOt)
                             .arg(f.weeklyOt)
                             .arg(regular)
                             .arg(overtime));
            }
        }
    }
    EXPECT_EQ(mismatches_, 0);
}

}  // namespace
}  // namespace pw::test

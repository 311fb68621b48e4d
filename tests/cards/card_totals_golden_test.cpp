// The totals engine over a few hundred cards made from awkward parts (overnight and carried
// punches, breaks, missing OUTs, undated and unreadable slots, several pages and a linked next
// card, weekly and daily rules, shift adjustments, the time sheet's range), each figure of each
// run compared with the figures kept in tests/data/card_totals_golden.txt. Totals are pay: a
// change to the engine that moves any figure of any of these cards shows here.
//
// After a change that is meant to move figures, PW_WRITE_TOTALS_GOLDEN=1 writes the file anew
// (the test then fails, so that the new file is looked at before it is kept).
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <random>

namespace pw::test {
namespace {

class TotalsCardMaker {
public:
    explicit TotalsCardMaker(std::uint32_t seed) : random_(seed) {}

    // A card of `days` days from `first`, with `pages` project pages.
    CardSet Card(const QDate& first, int days, int pages) {
        static const char* const kProjects[] = {"General", "Front", "Back", "Yard"};
        CardBuilder b(EmployeeBuilder().Build(), first, days);
        QStringList projects;
        for (int p = 0; p < pages; ++p) {
            projects << QString::fromLatin1(kProjects[Pick(4)]) + QString::number(p % 2);
        }
        b.Projects(projects);
        CardSet set = b.Build();
        static const char* const kRules[] = {"8/40",  "8/0",    "10/30", "40/0",  "0/0", "",
                                             "8/ 44", "7.5/37", "8/4x",  "12/48", "/40", "9/"};
        static const char* const kBreaks[] = {"", "3", "2.5", "0", "6", "-1"};
        CardPage& head = set[1];
        head.OtAfterA = kRules[Pick(12)];
        head.PaidBreakMinutes[0] = kBreaks[Pick(6)];
        head.ShiftAdjustMinutes = Pick(3) == 0 ? 0 : 30 * Pick(4);
        head.ShiftAdjustHours = Pick(12);
        head.ShiftAdjustAdd = Pick(2) == 0 ? 9 : 0;
        head.Pra1Amount = Pick(3) == 0 ? 0 : 150;
        static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (std::size_t n = 1; n <= 7; ++n) {
            head.Pra1DayNames[n] = Pick(3) == 0 ? kDays[Pick(7)] : "";
        }
        for (int p = 1; p <= pages; ++p) {
            FillPunches(set[p], first, days);
        }
        static const char* const kOther[] = {"PSL 04:30", "VT 04.50",  "CT 01:00", "SL 2:15",
                                             "PHT 08:00", "PT 00:45",  "XX 01:00", "PVT 1:30",
                                             "PCT 12.25", "PBT 00:15", "PPT 2:00", "VT 4"};
        for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot;
             ++slot) {
            if (Pick(3) == 0) {
                head.PunchText[slot] = kOther[Pick(12)];
                head.PunchDate[slot] = Date(first.addDays(Pick(9) - 1));
            }
        }
        return set;
    }

    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

private:
    QString Date(const QDate& date) { return FormatDate(date, DateFmtMedium); }

    // Each day a few shifts in the order a day fills its punches, some of them broken on
    // purpose.
    void FillPunches(CardPage& page, const QDate& first, int days) {
        static const char* const kIns[] = {"07:00 am",  "08:00 am",  "  8:00 am ", "12:00 pm",
                                           "06:00 pm",  "*09:00 pm", "11:59 pm",   "12:00 am",
                                           "c02:00 am", "ac11:00 pm"};
        static const char* const kOuts[] = {"11:30 am", "05:00 pm", "ac01:00 am", "c03:00 am",
                                            "08:00 pm", "12:30 pm", "11:00 pm",   "ac06:00 am",
                                            "xx",       "13:00"};
        static const char* const kBreakOuts[] = {"b09:00 am", "b12:30 pm", "b02:00 pm",
                                                 "cb01:00 am"};
        static const char* const kBreakIns[] = {"b09:15 am", "b12:45 pm", "b02:10 pm", "b01:30 pm",
                                                "cb02:00 am"};
        static const char* const kMiles[] = {"12", "7", "ab", "0", "150"};
        static const char* const kTips[] = {"*5.50", "9.00", "**2.25", "x"};
        page.MileageRate = "0.655";
        for (int d = 0; d < days; ++d) {
            const QDate day = first.addDays(d);
            if (Pick(4) == 0) {
                page.Miles[d] = kMiles[Pick(5)];
                page.MilesTag[d] = FormatDate(day, DateFmtLong);
            }
            if (Pick(4) == 0) {
                page.Tips[d + 1] = kTips[Pick(4)];
                page.TipsTag[d + 1] = FormatDate(day.addDays(Pick(2)), DateFmtLong);
            }
            int n = 0;
            const int shifts = Pick(5);
            for (int k = 0; k < shifts && n < 11; ++k) {
                Put(page, d, n++, kIns[Pick(10)], day);
                if (Pick(4) == 0 && n < 10) {
                    Put(page, d, n++, kBreakOuts[Pick(4)], day);
                    Put(page, d, n++, kBreakIns[Pick(5)], Pick(6) == 0 ? day.addDays(1) : day);
                }
                if (Pick(8) == 0) {
                    continue;  // no OUT: the next IN closes the pair
                }
                const int late = Pick(4);
                Put(page, d, n++, kOuts[Pick(10)], late == 0 ? day.addDays(1) : day);
            }
        }
    }

    void Put(CardPage& page, int day, int n, const char* text, const QDate& date) {
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
        page.PunchText[slot] = text;
        switch (Pick(12)) {
            case 0:
                page.PunchDate[slot] = "";  // undated
                break;
            case 1:
                page.PunchDate[slot] = "99/99/2026";  // no date
                break;
            case 2:
                page.PunchDate[slot] = Date(date.addDays(-1));
                break;
            default:
                page.PunchDate[slot] = Date(date);
                break;
        }
    }

    std::mt19937 random_;
};

QString Number(double value) {
    return QString::number(value, 'g', 17);
}

// Every figure of one run, on one line.
QString Digest(const TotalsResult& r) {
    QStringList f;
    f << QString::number(r.RegMinutes) << QString::number(r.OTMinutes)
      << QString::number(r.Pra1Minutes) << Number(r.DailyOTLimit)
      << QString::number(r.WeeklyOTLimit) << QString::number(r.LastInSlot)
      << QString::number(r.LastOutSlot) << QString::number(r.lastDay);
    for (std::size_t d = 0; d <= 7; ++d) {
        f << Number(r.DayReg[1][d]) + QLatin1Char('/') + Number(r.DayReg[2][d]) + QLatin1Char('/') +
                 Number(r.DayOT[1][d]) + QLatin1Char('/') + Number(r.DayOT[2][d]) +
                 QLatin1Char('/') + r.DayCarryMark[d].Raw();
    }
    for (std::size_t d = 0; d <= 6; ++d) {
        f << QString::number(r.DaySAMark[d]) + QLatin1Char('/') +
                 QString::number(r.dayFlagsLeft[d]) + QLatin1Char('/') + r.RegHoursCaption[d] +
                 QLatin1Char('/') + r.OTHoursCaption[d];
        f << (r.sheetMiles[d] ? Number(*r.sheetMiles[d]) : QStringLiteral("-")) + QLatin1Char('/') +
                 (r.sheetTips[d] ? Number(*r.sheetTips[d]) : QStringLiteral("-"));
    }
    for (const Currency* c : {&r.TotPHT, &r.TotPBT, &r.TotSL, &r.TotPSL, &r.TotVT, &r.TotPVT,
                              &r.TotPCT, &r.TotPT, &r.TotPPT}) {
        f << Number(c->ToDouble());
    }
    f << r.OtherHoursCaption;
    f << (r.LinkPageFound ? QString::number(*r.LinkPageFound) : QStringLiteral("-"));
    f << (r.LastOutDate ? r.LastOutDate->Raw() : QStringLiteral("-"));
    f << r.sheetMileageRate.value_or(QStringLiteral("-"));
    return f.join(QLatin1Char('|')).replace(QChar(0), QStringLiteral("\\0"));
}

// The settings of a computation of `card` from `first`, as a card face or a time sheet asks
// for it: `next` linked or not, all projects or one, one time in `sheetOdds` a time sheet's
// range about the card's days and its weekly hours; each day's shift adjustment the card's.
TotalsSettings PickSettings(TotalsCardMaker& make, const CardSet& card, const CardSet& next,
                            const QDate& first, int sheetOdds) {
    TotalsSettings settings;
    settings.nextCard = make.Pick(3) == 0 ? nullptr : &next;
    settings.allProjects = make.Pick(2) == 0;
    settings.sheet = make.Pick(sheetOdds) == 0;
    if (settings.sheet) {
        settings.sheetFrom = first.addDays(make.Pick(4) - 1).toJulianDay();
        settings.sheetThru = first.addDays(3 + make.Pick(6)).toJulianDay();
        settings.sheetWeeklyHours = make.Pick(2) == 0 ? 0 : 20 + make.Pick(30);
    }
    for (std::size_t d = 0; d <= 6; ++d) {
        settings.dayFlags[d] = static_cast<int16_t>(card[1].ShiftAdjustMinutes);
    }
    return settings;
}

class CardTotalsGoldenTest : public PunchwellTest {};

TEST_F(CardTotalsGoldenTest, EveryFigureOfAYearOfAwkwardCardsIsAsKept) {
    TotalsCardMaker make(20261214);
    QStringList lines;
    const QDate start(2026, 1, 5);
    for (int c = 0; c < 400; ++c) {
        const QDate first = start.addDays(7 * (c % 52));
        const int days = make.Pick(4) == 0 ? 1 + make.Pick(7) : 7;
        const int pages = 1 + make.Pick(3);
        const CardSet card = make.Card(first, days, pages);
        const CardSet next = make.Card(first.addDays(7), 7, 1 + make.Pick(3));
        TotalsSettings settings = PickSettings(make, card, next, first, 3);
        if (settings.sheet) {
            settings.captions = make.Pick(4) != 0;
        }
        settings.hoursStyle = static_cast<int16_t>(make.Pick(2));
        if (make.Pick(3) == 0) {
            settings.hourSeparator = "h";  // else none: the style's own
        }
        for (int page = 1; page <= pages; ++page) {
            settings.page = page;
            const TotalsResult r = CalcCardTotals(card, settings);
            lines << QStringLiteral("%1.%2 %3").arg(c).arg(page).arg(Digest(r));
            if (settings.allProjects) {
                settings.dayFlags = r.dayFlagsLeft;
            }
        }
    }
    const QString path = QStringLiteral(PW_TEST_DATA_DIR "/card_totals_golden.txt");
    const QByteArray made = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (qEnvironmentVariableIsSet("PW_WRITE_TOTALS_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(made);
        FAIL() << "written anew: " << path.toStdString();
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList kept = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList now = QString::fromUtf8(made).split(QLatin1Char('\n'));
    ASSERT_EQ(now.size(), kept.size());
    int differ = 0;
    for (qsizetype i = 0; i < now.size() && differ < 5; ++i) {
        if (now[i] != kept[i]) {
            ++differ;
            ADD_FAILURE() << "now:  " << now[i].toStdString()
                          << "\nkept: " << kept[i].toStdString();
        }
    }
}

// The engine splits the week at its threshold once after each pass where the days only ever
// gain minutes (no paid break takes time off) and hold whole minutes; elsewhere after each day,
// and a computation that finds a day's minutes not whole is made again that way. Over many
// awkward cards, with weekly and daily thresholds, shift adjustments that take time off, paid
// breaks of whole, fractional and negative minutes and the time sheet's weekly hours, each
// figure of each computation is the one that splitting after each day gives.
TEST_F(CardTotalsGoldenTest, TheWeekSplitOnceAfterEachPassGivesEveryFigureOfTheSplitEachDay) {
    TotalsCardMaker make(20261216);
    const QDate start(2026, 1, 5);
    int compared = 0;
    int weekSplit = 0;
    for (int c = 0; c < 1500; ++c) {
        const QDate first = start.addDays(7 * (c % 52));
        const int days = make.Pick(4) == 0 ? 1 + make.Pick(7) : 7;
        const int pages = 1 + make.Pick(2);
        CardSet card = make.Card(first, days, pages);
        // Weeks long enough to pass their thresholds, on most cards.
        if (make.Pick(3) != 0) {
            static const char* const kRules[] = {"8/40", "8/20", "10/30", "40/0",  "45/0",
                                                 "4/10", "8/8",  "0/12",  "40.5/0"};
            card[1].OtAfterA = kRules[make.Pick(9)];
        }
        const CardSet next = make.Card(first.addDays(7), 7, 1);
        TotalsSettings settings = PickSettings(make, card, next, first, 4);
        for (int page = 1; page <= pages; ++page) {
            settings.page = page;
            TotalsResult once;
            const bool kept = totals::Engine(card, settings, once).Run();
            TotalsResult eachDay;
            ASSERT_TRUE(totals::Engine(card, settings, eachDay, false).Run());
            const TotalsResult used = CalcCardTotals(card, settings);
            ASSERT_EQ(Digest(used).toStdString(), Digest(eachDay).toStdString())
                << "card " << c << " page " << page;
            if (kept) {
                ++compared;
                const double regular = 60.0 * eachDay.WeeklyOTLimit;
                weekSplit += eachDay.WeeklyOTLimit > 0 && eachDay.OTMinutes > 0 &&
                             eachDay.RegMinutes == static_cast<int32_t>(regular);
            }
            if (settings.allProjects) {
                settings.dayFlags = eachDay.dayFlagsLeft;
            }
        }
    }
    // The comparison reached the cards it is about: split once, and over the week.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(weekSplit, 100);
}

}  // namespace
}  // namespace pw::test

#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDate>

namespace pw::test {
namespace {

// The totals as a function of a card and its settings: which days were computed, whether a
// next card was looked at and the sheet's miles are explicit in the result.
class CardTotalsResultTest : public PunchwellTest {
protected:
    CardSet Card(int days, const QStringList& projects = {QStringLiteral("General")}) const {
        CardBuilder b(EmployeeBuilder().Build(), kMonday, days);
        b.Projects(projects);
        CardSet set = b.Build();
        set[1].OtAfterA = "8/40";
        return set;
    }

    void Punch(CardSet& set, int page, int day, int n, const QString& text, int dateShift = 0) {
        CardPage& p = set[static_cast<std::size_t>(page)];
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
        p.PunchText[slot] = text;
        p.PunchDate[slot] = FormatDate(kMonday.addDays(day + dateShift), DateFmtMedium);
    }

    static int Reg(const TotalsResult& r, int d) {
        const auto i = static_cast<std::size_t>(d);
        return static_cast<int>(60 * r.DayReg[1][i] + r.DayReg[2][i]);
    }

    const QDate kMonday{2026, 12, 14};
};

TEST_F(CardTotalsResultTest, ComputesAnyCardAndLeavesTheSharedResultsAlone) {
    CardSet card = Card(7);
    Punch(card, 1, 0, 0, "08:00 am");
    Punch(card, 1, 0, 1, "04:30 pm");
    RegMinutes = -5;
    LinkPageFound = 4;
    DayFlags.fill(9);
    RegHoursCaption[0] = QStringLiteral("before");

    TotalsSettings settings;
    settings.hourSeparator = ":";
    const TotalsResult r = CalcCardTotals(card, settings);

    EXPECT_EQ(Reg(r, 0), 480);
    EXPECT_EQ(r.RegMinutes, 480);
    EXPECT_EQ(r.OTMinutes, 30);
    EXPECT_EQ(r.RegHoursCaption[0], QStringLiteral(" 8:00"));
    EXPECT_EQ(r.OTHoursCaption[0], QStringLiteral(" 0:30"));
    EXPECT_EQ(r.LastOutDate->Trimmed(), FormatDate(kMonday, DateFmtMedium));
    EXPECT_FALSE(r.LinkPageFound.has_value());  // no next card given: none looked for
    // Nothing shared changed, and CurCard (empty) was not what was computed.
    EXPECT_EQ(RegMinutes, -5);
    EXPECT_EQ(LinkPageFound, 4);
    EXPECT_EQ(DayFlags[0], 9);
    EXPECT_EQ(RegHoursCaption[0], QStringLiteral("before"));
}

TEST_F(CardTotalsResultTest, ResultSaysWhichDaysWereComputedAndWhatIsLeftOfTheAdjustment) {
    CardSet card = Card(3, {QStringLiteral("General"), QStringLiteral("Shop")});
    card[1].ShiftAdjustMinutes = 30;
    card[1].ShiftAdjustHours = 0;
    card[1].ShiftAdjustAdd = 9;
    Punch(card, 1, 0, 0, "08:00 am");
    Punch(card, 1, 0, 1, "06:00 pm");
    Punch(card, 1, 2, 0, "10:00 pm");
    Punch(card, 1, 2, 1, "02:00 am", 1);
    CardSet next = Card(7, {QStringLiteral(" general")});
    Punch(next, 1, 0, 1, "c03:00 am");

    TotalsSettings settings;
    settings.page = 1;
    settings.nextCard = &next;
    settings.dayFlags.fill(30);
    settings.allProjects = true;
    settings.hourSeparator = ":";
    const TotalsResult r = CalcCardTotals(card, settings);

    EXPECT_EQ(r.lastDay, 2);  // the card's last day: the marks past it mean nothing
    EXPECT_EQ(r.LinkPageFound, 1);
    EXPECT_EQ(r.DayCarryMark[2], FixedText<1>("+"));
    EXPECT_EQ(Reg(r, 0), 480);
    EXPECT_EQ(r.DaySAMark[0], 77);
    EXPECT_EQ(r.dayFlagsLeft[0], 0);
    EXPECT_EQ(r.dayFlagsLeft[1], 30);  // nothing worked: nothing taken
    EXPECT_EQ(r.DaySAMark[5], 0);
}

TEST_F(CardTotalsResultTest, CaptionsFollowTheSeparatorAndStyleOfEachRunOrAreNotMade) {
    CardSet card = Card(7);
    Punch(card, 1, 0, 0, "08:00 am");
    Punch(card, 1, 0, 1, "04:30 pm");
    Punch(card, 1, 1, 0, "c08:00 am");
    Punch(card, 1, 1, 1, "09:20 am");
    card[1].PunchText[96] = "PSL 04:30";
    card[1].PunchDate[96] = FormatDate(kMonday, DateFmtMedium);
    struct Case {
        const char* separator;  // nullptr: none set, the style's own
        int16_t style;
        const char* regular0;
        const char* overtime0;
        const char* other;
    };
    // Monday 8:00 am to 4:30 pm and, carried over from Tuesday, 8:00 to 9:20: 9 hours 50, of
    // which 1:50 over the daily 8. The same figures in turn under each separator and style, and
    // back: a caption written once for one run is never the answer of another.
    for (const Case& c :
         {Case{":", 0, " 8:00", " 1:50", "4:30"}, Case{nullptr, 1, " 8.000", " 1.833", "4.50"},
          Case{"h", 0, " 8h00", " 1h50", "4h30"}, Case{":", 0, " 8:00", " 1:50", "4:30"}}) {
        SCOPED_TRACE(c.separator != nullptr ? c.separator : "none");
        TotalsSettings settings;
        if (c.separator != nullptr) {
            settings.hourSeparator = c.separator;
        }
        settings.hoursStyle = c.style;
        const TotalsResult r = CalcCardTotals(card, settings);
        EXPECT_EQ(r.RegHoursCaption[0], QLatin1String(c.regular0));
        EXPECT_EQ(r.OTHoursCaption[0], QLatin1String(c.overtime0));
        EXPECT_EQ(r.OtherHoursCaption, QLatin1String(c.other));

        // A caller that shows no caption gets the same figures and no caption.
        settings.captions = false;
        TotalsResult bare = CalcCardTotals(card, settings);
        EXPECT_TRUE(bare.OtherHoursCaption.isEmpty());
        for (std::size_t d = 0; d <= 6; ++d) {
            EXPECT_TRUE(bare.RegHoursCaption[d].isEmpty());
            EXPECT_TRUE(bare.OTHoursCaption[d].isEmpty());
        }
        bare.RegHoursCaption = r.RegHoursCaption;
        bare.OTHoursCaption = r.OTHoursCaption;
        EXPECT_TRUE(static_cast<const CardTotalsFigures&>(bare) ==
                    static_cast<const CardTotalsFigures&>(r));
    }
}

TEST_F(CardTotalsResultTest, SheetMilesAndTipsAreReportedPerDay) {
    CardSet card = Card(7);
    CardPage& p = card[1];
    p.MileageRate = "0.5";
    const auto tag = [&](int day) { return FormatDate(kMonday.addDays(day), DateFmtLong); };
    p.Miles[1] = "7.5";  // three characters hold a mileage
    p.MilesTag[1] = tag(1);
    p.Miles[2] = "x";  // dated in the range but no number: the rate still counts
    p.MilesTag[2] = tag(2);
    p.Tips[3] = "*4.00";  // the tips of Tuesday (day 2) lie in element 3
    p.TipsTag[3] = tag(2);

    TotalsSettings settings;
    settings.sheet = true;
    settings.sheetFrom = kMonday.addDays(1).toJulianDay();
    settings.sheetThru = kMonday.addDays(5).toJulianDay();
    const TotalsResult r = CalcCardTotals(card, settings);
    EXPECT_EQ(r.sheetMiles[1], 7.5);
    EXPECT_FALSE(r.sheetMiles[2].has_value());
    EXPECT_EQ(r.sheetTips[2], 4.0);
    EXPECT_EQ(r.sheetMileageRate, QStringLiteral("0.5"));

    settings.sheet = false;  // the card display gathers nothing
    const TotalsResult display = CalcCardTotals(card, settings);
    EXPECT_FALSE(display.sheetMiles[1].has_value());
    EXPECT_FALSE(display.sheetMileageRate.has_value());
}

}  // namespace
}  // namespace pw::test

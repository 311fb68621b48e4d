#include "employees/accrual.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "employees/employee_save.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "sheets/sheet_engine.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>

#include <random>
#include <vector>

namespace pw::test {
namespace {

// Cards of the weeks from Monday 2026-11-30; an employee who earns 1 hour of sick time for
// every 40 hours worked.
class AccrualTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        HoursStyle = 0;
        HrSep = ":";
        e_ = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Build();
        e_.SickEarns = "1";
        e_.SickEarnsUnit = "hrs.";
        e_.SickPer = "40";
        e_.SickPerUnit = "hrs.";
        e_.SickPaid = -1;
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
    }

    CardBuilder Card(const QDate& first, const QString& rule = QStringLiteral("24/168")) {
        CardBuilder b(e_, first, 7);
        rule_ = rule;
        return b;
    }

    // A shift of `day` (0-6) on `page`.
    static void Shift(CardBuilder& b, const QDate& first, int day, const QString& in,
                      const QString& out, int page = 1) {
        b.Punch(page, PunchSlot(0, day, 0), in, first.addDays(day));
        b.Punch(page, PunchSlot(0, day, 1), out, first.addDays(day));
    }

    void Write(const CardBuilder& b, const std::function<void(CardSet&)>& change = {}) {
        CardSet set = b.Build();
        for (int p = 1; p <= CardPage::kMaxPages; ++p) {
            set[static_cast<std::size_t>(p)].OtAfterA = rule_;
        }
        if (change) {
            change(set);
        }
        ASSERT_TRUE(WriteCard(CardFolderPath(e_).value() + QLatin1Char('/') + b.FileName(), set));
    }

    AccrualOutcome Run(const QDate& from, const QDate& to, int16_t basis = 7) {
        return CalcSickVac(e_, from, to, basis);
    }

    const QDate kWeek1{2026, 11, 30};
    EmployeeRecord e_;
    QString rule_;
};

TEST_F(AccrualTest, WorkedExampleEarnsTwoHoursFiveMinutes) {
    // 6 days of 12 hours and one of 11:20: 5000 minutes.
    CardBuilder b = Card(kWeek1);
    for (int d = 0; d < 6; ++d) {
        Shift(b, kWeek1, d, QStringLiteral("08:00 am"), QStringLiteral("08:00 pm"));
    }
    Shift(b, kWeek1, 6, QStringLiteral("08:00 am"), QStringLiteral("07:20 pm"));
    Write(b);
    AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_EQ(r.workedMinutes, 5000);
    EXPECT_EQ(r.result[0], 125);
    EXPECT_EQ(AccrualResult[0], 125);
    EXPECT_EQ(r.lines[0], QStringLiteral("\tSick\t2:05\t0:00\t2:05\t-------\t0:00\t-------"));
    EXPECT_TRUE(r.caption.startsWith(
        QStringLiteral("Results Based on Regular Hours Only   Update :  Dec 14 2026")));

    HoursStyle = 1;
    HrSep = ".";
    r = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_TRUE(r.lines[0].startsWith(QStringLiteral("\tSick\t2.08\t")))
        << r.lines[0].toStdString();
}

TEST_F(AccrualTest, FormulaTable) {
    struct Case {
        const char* name;
        int64_t worked;
        int64_t earns, per, preset, cap;  // minutes
        int64_t expected;                 // ten-thousandths of a minute
    };
    const std::vector<Case> cases = {
        {"worked example", 5000, 60, 2400, 0, 0, 1248000},
        {"no earns: preset only", 5000, 0, 2400, 30, 0, 300000},
        {"no per: preset only", 5000, 60, 0, 30, 0, 300000},
        {"cap below the preset", 5000, 60, 2400, 300, 120, 1200000},
        {"cap 0 is no cap", 100000, 60, 2400, 0, 0, 24996000},
        {"cap reached", 100000, 60, 2400, 0, 600, 6000000},
        {"part cut, not rounded", 2399, 60, 2400, 0, 0, 594000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            EarnedTenThousandths(c.worked, c.earns * 100, c.per * 100, c.preset * 100, c.cap * 100),
            c.expected)
            << c.name;
    }
    EXPECT_EQ(FormulaCentiminutes(QStringLiteral("1.5"), QStringLiteral("HRS.")), 9000);
    EXPECT_EQ(FormulaCentiminutes(QStringLiteral("45"), QStringLiteral("mins.")), 4500);
}

TEST_F(AccrualTest, UsedBalanceOtherKindAndDaysOutsideThePeriod) {
    e_.SickPreset = "8";
    e_.SickPresetUnit = "hrs.";
    e_.VacationPreset = "600";
    e_.VacationPresetUnit = "mins.";
    e_.VacationPaid = 0;
    CardBuilder b = Card(kWeek1);
    // Monday and Tuesday lie before the period: their punches and entries count nothing.
    Shift(b, kWeek1, 0, QStringLiteral("08:00 am"), QStringLiteral("06:00 pm"));
    b.OtherHours(96, QStringLiteral("PSL 08:00"), kWeek1);
    Shift(b, kWeek1, 2, QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
    b.OtherHours(100, QStringLiteral("PSL 02:00"), kWeek1.addDays(2));
    b.OtherHours(101, QStringLiteral("SL 04:00"), kWeek1.addDays(2));
    b.OtherHours(102, QStringLiteral("VT 03:30"), kWeek1.addDays(3));
    b.OtherHours(103, QStringLiteral("PVT 01.50"), kWeek1.addDays(3));
    b.OtherHours(104, QStringLiteral("CT 05:00"), kWeek1.addDays(4));
    Write(b);
    // A card wholly before the period is not read.
    CardBuilder old = Card(kWeek1.addDays(-7));
    Shift(old, kWeek1.addDays(-7), 3, QStringLiteral("08:00 am"), QStringLiteral("08:00 pm"));
    Write(old);

    const AccrualOutcome r = Run(kWeek1.addDays(2), kWeek1.addDays(20));
    EXPECT_EQ(r.workedMinutes, 480);
    EXPECT_EQ(r.result[0], 480 + 12);  // preset plus 480/2400 of an hour
    EXPECT_EQ(r.result[1], 120);       // PSL
    EXPECT_EQ(r.result[2], 372);
    EXPECT_EQ(r.result[3], 0);
    EXPECT_EQ(r.result[16], 240);  // SL taken by a paid-sick employee
    EXPECT_EQ(r.result[4], 600);
    EXPECT_EQ(r.result[5], 210);  // VT
    EXPECT_EQ(r.result[6], 0);
    EXPECT_EQ(r.result[7], 390);
    EXPECT_EQ(r.result[17], 90);  // PVT in hundredths
    EXPECT_EQ(r.lines[0], QStringLiteral("\tSick\t8:12\t2:00\t6:12\t-------\t4:00\t-------"));
    EXPECT_EQ(r.lines[1], QStringLiteral("\tVacation\t-------\t1:30\t-------\t10:00\t3:30\t6:30"));
}

TEST_F(AccrualTest, AllProjectPagesCountAndTheOpenCardIsLeftAlone) {
    CardBuilder b(e_, kWeek1, 7);
    b.Projects({QStringLiteral("Front"), QStringLiteral("Back"), QStringLiteral("Yard")});
    rule_ = QStringLiteral("24/168");
    Shift(b, kWeek1, 1, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"), 1);
    Shift(b, kWeek1, 1, QStringLiteral("01:00 pm"), QStringLiteral("03:00 pm"), 3);
    b.Punch(2, 98, QStringLiteral("PSL 01:00"), kWeek1.addDays(1));
    b.Punch(3, 99, QStringLiteral("PSL 00:30"), kWeek1.addDays(1));
    Write(b);

    TheOpenCard.CurCard[1].EmployeeName = "Open card";
    TheOpenCard.CurCard[1].PunchText[0] = "07:00 am";
    TheOpenCard.PageIndex = 3;
    RegMinutes = 77;
    const AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_EQ(r.workedMinutes, 360);
    EXPECT_EQ(r.result[1], 90);
    EXPECT_EQ(TheOpenCard.CurCard[1].EmployeeName.Trimmed(), QStringLiteral("Open card"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), QStringLiteral("07:00 am"));
    EXPECT_EQ(TheOpenCard.PageIndex, 3);
    EXPECT_EQ(RegMinutes, 77);
}

TEST_F(AccrualTest, OvertimeBasisAndCompTime) {
    e_.AccrualLong11 = 30;  // manual adjustments so far
    CardBuilder b = Card(kWeek1, QStringLiteral("8/40"));
    Shift(b, kWeek1, 0, QStringLiteral("08:00 am"), QStringLiteral("06:00 pm"));  // 2 h overtime
    b.OtherHours(97, QStringLiteral("PCT 01:00"), kWeek1);
    Write(b, [](CardSet& set) {
        set[1].OvertimeAs = "1";
        set[1].CompFactorA = "1.5";
    });
    AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_EQ(r.workedMinutes, 480);
    EXPECT_EQ(r.result[8], 180);  // comp earned without the adjustment
    EXPECT_EQ(r.result[9], 60);
    EXPECT_EQ(r.result[10], 150);
    EXPECT_EQ(r.lines[3],
              QStringLiteral("\tComp. Time\t3:30\t1:00\t2:30\t-------\t-------\t-------"));
    r = Run(kWeek1, kWeek1.addDays(6), kBasisRegularAndOvertime);
    EXPECT_EQ(r.workedMinutes, 600);
    EXPECT_TRUE(r.caption.startsWith(QStringLiteral("Results Based on Regular + O.T. Hours   ")));
}

// A 13-hour Monday under 8 hours a day, rate B after 12: 300 minutes of overtime, 240 of
// them overtime A and 60 overtime B. Taken as comp time, the employee database banks what the
// card face and the time sheet bank for it: overtime A at factor A, overtime B at factor B.
TEST_F(AccrualTest, CompTimeIsBankedAsTheCardFaceAndTheTimeSheetBankIt) {
    struct Case {
        const char* overtimeAs;
        const char* factorA;
        const char* factorB;
        double banked;
    };
    const Case cases[] = {
        {"1", "1.5", "2", 240 * 1.5 + 60 * 2},
        {"1", "1", "3", 240 * 1 + 60 * 3},
        {"1", "1.5", "", 240 * 1.5},  // a factor that is no number banks nothing
        {"0", "1.5", "2", 0},         // overtime paid as wages banks nothing
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.overtimeAs << " " << c.factorA << " " << c.factorB);
        StartProgramFolder(QStringLiteral("comp%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        CardBuilder b = Card(kWeek1, QStringLiteral("8/40"));
        Shift(b, kWeek1, 0, QStringLiteral("06:00 am"), QStringLiteral("07:00 pm"));
        CardSet written{};
        Write(b, [&](CardSet& set) {
            set[1].OtAfterB = "12/ ";
            set[1].OvertimeAs = QString::fromLatin1(c.overtimeAs);
            set[1].CompFactorA = QString::fromLatin1(c.factorA);
            set[1].CompFactorB = QString::fromLatin1(c.factorB);
            written = set;
        });

        CardFaceInputs in;
        in.page = 1;
        const CardFaceModel face = ComputeCardFace(written, in);
        ASSERT_EQ(face.otMinutes, 300);
        EXPECT_EQ(static_cast<double>(face.cardTotals[7]) + face.cardTotals[8], c.banked);

        SheetChoices week;
        week.from = kWeek1;
        week.thru = kWeek1.addDays(6);
        const SheetResult sheet = ComputeSheet({{e_, CardFolderName(e_)}}, week, {});
        ASSERT_EQ(sheet.employees.size(), 1u);
        const SheetFigures& f = sheet.employees[0].figures;
        EXPECT_EQ(f.dailyComp + f.weeklyComp, c.banked);

        const AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
        EXPECT_EQ(r.result[8], c.banked);
    }
}

// Monday 6 pm to 11 pm and on past midnight, Tuesday's first pair carried over to Monday in
// the shapes a stored card holds: the card face, the time sheet and the accrual each count its
// two hours once, on Monday, however its OUT was written.
TEST_F(AccrualTest, APairCarriedOverCountsOnceOnTheFaceTheSheetAndTheAccrual) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"from the clock", "c12:30 am", "c02:30 am"},
        {"its OUT not carried", "c12:30 am", "02:30 am"},
        {"from the card editor", "*c12:30 am", "*02:30 am"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("carried%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        CardBuilder b = Card(kWeek1, QStringLiteral("8/40"));
        Shift(b, kWeek1, 0, QStringLiteral("06:00 pm"), QStringLiteral("11:00 pm"));
        b.Punch(1, PunchSlot(0, 1, 0), QString::fromLatin1(c.in), kWeek1.addDays(1));
        b.Punch(1, PunchSlot(0, 1, 1), QString::fromLatin1(c.out), kWeek1.addDays(1));
        CardSet written{};
        Write(b, [&](CardSet& set) { written = set; });

        CardFaceInputs in;
        in.page = 1;
        const CardFaceModel face = ComputeCardFace(written, in);
        EXPECT_EQ(face.regMinutes + face.otMinutes, 420);
        EXPECT_EQ(face.regHours[0].trimmed(), QStringLiteral("7:00"));
        EXPECT_EQ(face.regHours[1].trimmed(), QStringLiteral("0:00"));

        SheetChoices week;
        week.from = kWeek1;
        week.thru = kWeek1.addDays(6);
        const SheetResult sheet = ComputeSheet({{e_, CardFolderName(e_)}}, week, {});
        ASSERT_EQ(sheet.employees.size(), 1u);
        EXPECT_EQ(sheet.employees[0].figures.worked, 420);

        EXPECT_EQ(Run(kWeek1, kWeek1.addDays(6)).workedMinutes, 420);
    }
}

// A minute of the day as a card shows it: "hh:mm am".
QString ClockText(int minute) {
    const int hour = minute / 60;
    return QStringLiteral("%1:%2 %3")
        .arg(hour % 12 == 0 ? 12 : hour % 12, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// Sunday 10 pm to Monday 6 am, the OUT carried over on the next card's Monday: the face of the
// Sunday's card counts its 8 hours with the card after it, and so does the accrual for every
// period that holds the Sunday; a period from that Monday on leaves it to the card before.
TEST_F(AccrualTest, ANightShiftEndingOnTheNextCardCountsAsTheCardFaceCountsIt) {
    const QDate sunday = kWeek1.addDays(6);
    const QDate week2 = kWeek1.addDays(7);
    CardBuilder first = Card(kWeek1);
    first.Punch(1, PunchSlot(0, 6, 0), QStringLiteral("10:00 pm"), sunday);
    CardBuilder second = Card(week2);
    second.Punch(1, PunchSlot(0, 0, 1), QStringLiteral("c06:00 am"), week2);
    Shift(second, week2, 2, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"));
    CardSet firstSet{};
    CardSet secondSet{};
    Write(first, [&](CardSet& set) { firstSet = set; });
    Write(second, [&](CardSet& set) { secondSet = set; });

    CardFaceInputs in;
    in.page = 1;
    in.nextCard = &secondSet;
    const CardFaceModel face = ComputeCardFace(firstSet, in);
    ASSERT_EQ(face.regMinutes + face.otMinutes, 480);

    struct Case {
        const char* name;
        QDate from, to;
        int32_t worked;
    };
    const Case cases[] = {
        {"both cards", kWeek1, week2.addDays(6), 480 + 240},
        {"the first card", kWeek1, sunday, 480},
        {"the Sunday alone", sunday, sunday, 480},
        {"through the Monday", sunday, week2, 480},
        {"the second card", week2, week2.addDays(6), 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.from, c.to, kBasisRegularAndOvertime).workedMinutes, c.worked) << c.name;
        EXPECT_EQ(Run(c.from, c.to).workedMinutes, c.worked) << c.name;
    }
}

// The minutes each day row of a card's face shows, read with the card after it (null when
// none): its regular and overtime captions, "h:mm" behind any carry mark.
std::vector<int32_t> FaceDayMinutes(const CardSet& card, const CardSet* next) {
    CardFaceInputs in;
    in.page = 1;
    in.nextCard = next;
    const CardFaceModel face = ComputeCardFace(card, in);
    const auto minutes = [](const QString& caption) {
        const QStringList parts = caption.trimmed().remove(QLatin1Char('+')).split(u':');
        return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : 0;
    };
    std::vector<int32_t> days;
    for (std::size_t d = 0; d < 7; ++d) {
        days.push_back(minutes(face.regHours[d]) + minutes(face.otHours[d]));
    }
    return days;
}

// Sunday 06:43 am to 02:14 pm; on the next card's Monday 01:15 am to 04:11 am, both punches
// answered as yesterday's or not. The card face read with its next card, the time sheet and
// the accrual count each day alike: the run answered as yesterday's on the Sunday, once,
// whichever period holds it.
TEST_F(AccrualTest, APairAnsweredAsYesterdaysOnTheNextCardCountsOnTheDayBefore) {
    const QDate week1(2026, 12, 14);
    const QDate sunday(2026, 12, 20);
    const QDate week2(2026, 12, 21);
    struct Period {
        QDate from, to;
        int32_t worked;
    };
    struct Case {
        const char* name;
        const char* in;
        const char* out;
        std::vector<Period> periods;
    };
    const Case cases[] = {
        {"answered as yesterday's",
         "c01:15 am",
         "c04:11 am",
         {{week1, sunday, 627},
          {week2, week2.addDays(6), 0},
          {week1, week2.addDays(1), 627},
          {sunday, sunday, 627},
          {week2, week2, 0}}},
        {"only the IN answered as yesterday's",
         "c01:15 am",
         "04:11 am",
         {{week1, sunday, 627}, {week2, week2.addDays(6), 0}, {week1, week2.addDays(1), 627}}},
        {"answered as today's",
         "01:15 am",
         "04:11 am",
         {{week1, sunday, 451},
          {week2, week2.addDays(6), 176},
          {week1, week2.addDays(1), 627},
          {sunday, sunday, 451},
          {week2, week2, 176}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("yesterday%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        CardBuilder first = Card(week1);
        Shift(first, week1, 6, QStringLiteral("06:43 am"), QStringLiteral("02:14 pm"));
        CardBuilder second = Card(week2);
        Shift(second, week2, 0, QString::fromLatin1(c.in), QString::fromLatin1(c.out));
        CardSet firstSet{};
        CardSet secondSet{};
        Write(first, [&](CardSet& set) { firstSet = set; });
        Write(second, [&](CardSet& set) { secondSet = set; });

        // The face of each card as it is shown, each day by its date.
        std::vector<int32_t> face = FaceDayMinutes(firstSet, &secondSet);
        const std::vector<int32_t> after = FaceDayMinutes(secondSet, nullptr);
        face.insert(face.end(), after.begin(), after.end());
        for (const Period& p : c.periods) {
            SCOPED_TRACE(testing::Message()
                         << FormatDate(p.from, DateFmtMedium).toStdString() << " - "
                         << FormatDate(p.to, DateFmtMedium).toStdString());
            int32_t faces = 0;
            for (QDate day = p.from; day <= p.to; day = day.addDays(1)) {
                faces += face[static_cast<std::size_t>(week1.daysTo(day))];
            }
            EXPECT_EQ(faces, p.worked);

            SheetChoices range;
            range.from = p.from;
            range.thru = p.to;
            const SheetResult sheet = ComputeSheet({{e_, CardFolderName(e_)}}, range, {});
            ASSERT_EQ(sheet.employees.size(), 1u);
            EXPECT_EQ(sheet.employees[0].figures.worked, p.worked);

            const AccrualOutcome r = Run(p.from, p.to, kBasisRegularAndOvertime);
            EXPECT_TRUE(r.status) << r.status.message.toStdString();
            EXPECT_EQ(r.workedMinutes, p.worked);
        }
    }
}

// Generated employees with one to three back-to-back cards of day shifts and night shifts whose
// OUT is carried over to the next day, the last day's to the next card: the accrual's worked
// minutes are every shift's minutes once and the sum of the cards' faces (each with the card
// after it); periods split at the end of a card count each shift in one of them.
TEST_F(AccrualTest, WorkedMinutesAreTheCardsOverGeneratedEmployees) {
    std::mt19937 random(20261216);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* const rules[] = {"8/40", "8/", "0/40", "24/168", "10/45", "12/0"};
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(testing::Message() << "employee " << n);
        StartProgramFolder(QStringLiteral("generated%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        const int count = pick(1, 3);
        const QDate start = kWeek1.addDays(pick(0, 6));
        const QString rule = QString::fromLatin1(rules[pick(0, 5)]);
        std::vector<int32_t> shifts(static_cast<std::size_t>(count));  // minutes per card
        std::vector<CardSet> sets(static_cast<std::size_t>(count));
        int carriedOut = -1;  // the OUT of last night's shift, a minute of the day; -1 for none
        for (int c = 0; c < count; ++c) {
            const QDate first = start.addDays(7 * c);
            CardBuilder b = Card(first, rule);
            for (int d = 0; d < 7; ++d) {
                const QDate day = first.addDays(d);
                int k = 0;  // the day's next free slot
                const auto punch = [&](const QString& text) {
                    b.Punch(1, PunchSlot(k / 4, d, k % 4), text, day);
                    ++k;
                };
                if (carriedOut >= 0) {
                    k = 1;  // the OUT slot of the day's first pair
                    punch(QLatin1Char('c') + ClockText(carriedOut));
                    carriedOut = -1;
                }
                if (pick(0, 9) < 6) {
                    const int in = pick(360, 599);
                    const int minutes = pick(240, 600);
                    punch(ClockText(in));
                    punch(ClockText(in + minutes));
                    shifts[static_cast<std::size_t>(c)] += minutes;
                }
                const bool lastOfAll = c == count - 1 && d == 6;
                if (!lastOfAll && pick(0, 9) < 3) {
                    const int in = pick(1200, 1410);
                    const int out = pick(60, 359);
                    punch(ClockText(in));
                    carriedOut = out;
                    shifts[static_cast<std::size_t>(c)] += 1440 - in + out;
                }
            }
            Write(b, [&](CardSet& set) { sets[static_cast<std::size_t>(c)] = set; });
        }

        int32_t all = 0;
        int32_t faces = 0;
        for (int c = 0; c < count; ++c) {
            all += shifts[static_cast<std::size_t>(c)];
            CardFaceInputs in;
            in.page = 1;
            in.nextCard = c + 1 < count ? &sets[static_cast<std::size_t>(c + 1)] : nullptr;
            const CardFaceModel face = ComputeCardFace(sets[static_cast<std::size_t>(c)], in);
            faces += face.regMinutes + face.otMinutes;
        }
        EXPECT_EQ(faces, all);
        const QDate last = start.addDays(7 * count - 1);
        EXPECT_EQ(Run(start, last, kBasisRegularAndOvertime).workedMinutes, all);
        for (int split = 1; split < count; ++split) {
            const QDate end = start.addDays(7 * split - 1);
            int32_t before = 0;
            for (int c = 0; c < split; ++c) {
                before += shifts[static_cast<std::size_t>(c)];
            }
            EXPECT_EQ(Run(start, end, kBasisRegularAndOvertime).workedMinutes, before) << split;
            EXPECT_EQ(Run(end.addDays(1), last, kBasisRegularAndOvertime).workedMinutes,
                      all - before)
                << split;
        }
    }
}

// Saturday 8 am to noon; Sunday 1 pm to a break at 11:30 pm, back at 12:10 am and out at 6 am,
// the last two punches carried over on the next card's Monday. Each day counts its own shift
// and nothing else, whichever card holds the punches: a period that leaves the Sunday out gets
// none of its shift.
TEST_F(AccrualTest, ADayOutsideThePeriodCountsNothingOnTheCardAfter) {
    const QDate saturday = kWeek1.addDays(5);
    const QDate sunday = kWeek1.addDays(6);
    const QDate week2 = kWeek1.addDays(7);
    CardBuilder first = Card(kWeek1);
    Shift(first, kWeek1, 5, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"));
    Shift(first, kWeek1, 6, QStringLiteral("01:00 pm"), QStringLiteral("b11:30 pm"));
    CardBuilder second = Card(week2);
    Shift(second, week2, 0, QStringLiteral("cb12:10 am"), QStringLiteral("c06:00 am"));
    Shift(second, week2, 2, QStringLiteral("08:00 am"), QStringLiteral("09:00 am"));
    Write(first);
    Write(second);

    struct Case {
        const char* name;
        QDate from, to;
        int32_t worked;
    };
    const Case cases[] = {
        {"Monday to Saturday", kWeek1, saturday, 240},
        {"Monday to Thursday", kWeek1, kWeek1.addDays(3), 0},
        {"the Sunday alone", sunday, sunday, 630 + 350},
        {"the first card", kWeek1, sunday, 240 + 630 + 350},
        {"the second card", week2, week2.addDays(6), 60},
        {"from the Sunday on", sunday, week2.addDays(6), 630 + 350 + 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.from, c.to, kBasisRegularAndOvertime).workedMinutes, c.worked) << c.name;
        EXPECT_EQ(Run(c.from, c.to).workedMinutes, c.worked) << c.name;
    }
}

// Generated employees with one to three back-to-back cards of day shifts and night shifts, a
// night shift's OUT carried over to the next day (on the next card after the last day), some of
// them with a break across midnight whose end is carried over too; and, a second time, some
// with a pair after midnight whose punches were both answered as the day before's, as a user
// who came back in the night answers the question. Over periods that start and end on any day,
// the accrual's worked minutes are the minutes of the shifts that start on a day inside the
// period (a pair answered as yesterday's on the day before it), as the card faces (each read
// with the card after it) and the time sheet count them.
TEST_F(AccrualTest, WorkedMinutesOfAnyPeriodAreTheShiftsOfItsDays) {
    for (const bool yesterday : {false, true}) {
        SCOPED_TRACE(yesterday ? "pairs answered as yesterday's" : "no pair answered so");
        std::mt19937 random(20261217);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const char* const rules[] = {"8/40", "8/", "0/40", "40/0", "24/168", "10/45", "12/0"};
        for (int n = 0; n < 16; ++n) {
            SCOPED_TRACE(testing::Message() << "employee " << n);
            StartProgramFolder(QStringLiteral("periods%1").arg(n));
            ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
            const int count = pick(1, 3);
            const QDate start = kWeek1.addDays(pick(0, 6));
            const QString rule = QString::fromLatin1(rules[pick(0, 6)]);
            std::vector<int32_t> days(static_cast<std::size_t>(7 * count));  // minutes per day
            std::vector<CardSet> sets(static_cast<std::size_t>(count));
            QStringList carried;  // last night's punches for the next day, markers included
            for (int c = 0; c < count; ++c) {
                const QDate first = start.addDays(7 * c);
                CardBuilder b = Card(first, rule);
                for (int d = 0; d < 7; ++d) {
                    const QDate day = first.addDays(d);
                    const auto index = static_cast<std::size_t>(7 * c + d);
                    int k = 0;  // the day's next free slot
                    const auto punch = [&](const QString& text) {
                        b.Punch(1, PunchSlot(k / 4, d, k % 4), text, day);
                        ++k;
                    };
                    if (yesterday && carried.isEmpty() && index > 0 && pick(0, 9) < 3) {
                        // in and out again after midnight, both answered as yesterday's
                        const int in = pick(0, 240);
                        const int out = pick(in + 30, 359);
                        carried << QLatin1Char('c') + ClockText(in)
                                << QLatin1Char('c') + ClockText(out);
                        days[index - 1] += out - in;
                    }
                    if (carried.size() == 1) {
                        k = 1;  // the OUT slot of the day's first pair
                    }
                    for (const QString& text : std::as_const(carried)) {
                        punch(text);
                    }
                    carried.clear();
                    if (pick(0, 9) < 6) {
                        const int in = pick(360, 599);
                        const int worked = pick(240, 600);
                        punch(ClockText(in));
                        punch(ClockText(in + worked));
                        days[index] += worked;
                    }
                    const bool lastOfAll = c == count - 1 && d == 6;
                    const int night = lastOfAll ? 9 : pick(0, 9);
                    if (night < 2) {
                        // in, out for a break before midnight, back after it, out in the morning
                        const int in = pick(1080, 1300);
                        const int breakStart = pick(in + 30, 1430);
                        const int breakEnd = pick(0, 60);
                        const int out = pick(breakEnd + 30, 359);
                        punch(ClockText(in));
                        punch(QLatin1Char('b') + ClockText(breakStart));
                        carried << QStringLiteral("cb") + ClockText(breakEnd)
                                << QLatin1Char('c') + ClockText(out);
                        days[index] += breakStart - in + out - breakEnd;
                    } else if (night < 4) {
                        const int in = pick(1200, 1410);
                        const int out = pick(60, 359);
                        punch(ClockText(in));
                        carried << QLatin1Char('c') + ClockText(out);
                        days[index] += 1440 - in + out;
                    }
                }
                Write(b, [&](CardSet& set) { sets[static_cast<std::size_t>(c)] = set; });
            }

            // Each day of each card's face, the card read with the card after it.
            for (int c = 0; c < count; ++c) {
                const std::vector<int32_t> face = FaceDayMinutes(
                    sets[static_cast<std::size_t>(c)],
                    c + 1 < count ? &sets[static_cast<std::size_t>(c + 1)] : nullptr);
                for (int d = 0; d < 7; ++d) {
                    EXPECT_EQ(face[static_cast<std::size_t>(d)],
                              days[static_cast<std::size_t>(7 * c + d)])
                        << "card " << c << " day " << d;
                }
            }
            const QDate last = start.addDays(7 * count - 1);
            for (int p = 0; p < 12; ++p) {
                const QDate from = start.addDays(pick(-2, 7 * count));
                const QDate to = from.addDays(pick(0, 7 * count));
                int32_t expected = 0;
                for (QDate day = std::max(from, start); day <= std::min(to, last);
                     day = day.addDays(1)) {
                    expected += days[static_cast<std::size_t>(start.daysTo(day))];
                }
                SCOPED_TRACE(testing::Message()
                             << rule.toStdString() << " from " << start.daysTo(from) << " to "
                             << start.daysTo(to));
                EXPECT_EQ(Run(from, to, kBasisRegularAndOvertime).workedMinutes, expected);
                SheetChoices range;
                range.from = from;
                range.thru = to;
                const SheetResult sheet = ComputeSheet({{e_, CardFolderName(e_)}}, range, {});
                ASSERT_EQ(sheet.employees.size(), 1u);
                EXPECT_EQ(sheet.employees[0].figures.worked, expected);
            }
        }
    }
}

// The card after the period is read only for a shift that the period's last day leaves
// running on it. One that cannot be read leaves the figures as they are while every shift of
// the period ends on its own card; when the last shift goes on into it, the run says which
// card and why and gives no figures, nor touches AccrualResult.
TEST_F(AccrualTest, AnUnreadableCardAfterCountsOnlyForAShiftRunningIntoIt) {
    const QDate sunday = kWeek1.addDays(6);
    struct Case {
        const char* name;
        std::vector<const char*> sunday;  // Sunday's punches, in order
        QDate to;                         // the period's last day
        bool failed;
        int32_t worked;  // with Monday's 8 hours
    };
    const Case cases[] = {
        {"the last day ends out", {"08:00 am", "12:00 pm"}, sunday, false, 480 + 240},
        {"the last day has no punch", {}, sunday, false, 480},
        {"an IN with no OUT", {"10:00 pm"}, sunday, true, 0},
        {"out to a break", {"01:00 pm", "b11:30 pm"}, sunday, true, 0},
        {"back from a break", {"08:00 am", "b11:00 am", "b11:30 am"}, sunday, true, 0},
        {"a period that leaves the Sunday out", {"10:00 pm"}, sunday.addDays(-1), false, 480},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("after%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        CardBuilder b = Card(kWeek1);
        Shift(b, kWeek1, 0, QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
        int slot = 0;
        for (const char* text : c.sunday) {
            b.Punch(1, PunchSlot(slot / 4, 6, slot % 4), QString::fromLatin1(text), sunday);
            ++slot;
        }
        Write(b);
        const QString after = CardFileName(sunday.addDays(1), sunday.addDays(7));
        QFile broken(CardFolderPath(e_).value() + QLatin1Char('/') + after);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));  // not a whole number of pages
        ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
        broken.close();
        AccrualResult[0] = -7;
        const AccrualOutcome r = Run(kWeek1, c.to, kBasisRegularAndOvertime);
        if (c.failed) {
            EXPECT_FALSE(r.status);
            EXPECT_TRUE(r.status.message.contains(after)) << r.status.message.toStdString();
            EXPECT_TRUE(r.lines.isEmpty());
            EXPECT_EQ(AccrualResult[0], -7);
        } else {
            EXPECT_TRUE(r.status) << r.status.message.toStdString();
            EXPECT_EQ(r.workedMinutes, c.worked);
            EXPECT_EQ(AccrualResult[0], r.result[0]);
        }
    }
}

// The time editor saves an other-hours entry into the page it shows. Every reader counts the
// same entries, each once: the card face in every view, the time sheet and the accrual.
TEST_F(AccrualTest, OtherHoursCountTheSameOnTheFaceTheSheetAndTheAccrualOnWhicheverPage) {
    struct Case {
        const char* name;
        int page;
        int slot;
        const char* entry;
        bool dated;
        int32_t counted;
    };
    const Case cases[] = {
        {"page 1", 1, 98, "PSL 04:00", true, 240},
        {"page 2", 2, 98, "PSL 04:00", true, 240},
        {"page 3 in hundredths", 3, 99, "PSL 01.50", true, 90},
        {"page 2, the same row as page 1's", 2, 96, "PSL 02:00", true, 120},
        {"without a date", 2, 98, "PSL 04:00", false, 0},
        {"a code in small letters", 2, 98, "psl 04:00", true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("other%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e_).value()));
        CardBuilder b(e_, kWeek1, 7);
        b.Projects({QStringLiteral("Front"), QStringLiteral("Back"), QStringLiteral("Yard")});
        rule_ = QStringLiteral("8/40");
        b.Punch(1, 96, QStringLiteral("PSL 01:00"), kWeek1);
        b.Punch(c.page, c.slot, QString::fromLatin1(c.entry), kWeek1.addDays(c.slot / 2 - 48));
        Shift(b, kWeek1, 1, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"), 2);
        CardSet written{};
        Write(b, [&](CardSet& set) {
            if (!c.dated) {
                set[static_cast<std::size_t>(c.page)].PunchDate[static_cast<std::size_t>(c.slot)] =
                    "";
            }
            written = set;
        });
        const int32_t expected = 60 + c.counted;

        for (const int view : {1, 2, 3, kAllProjectsPage}) {
            CardFaceInputs in;
            in.page = view;
            EXPECT_EQ(ComputeCardFace(written, in).bankMinutes[1], expected) << "view " << view;
        }

        SheetChoices week;
        week.from = kWeek1;
        week.thru = kWeek1.addDays(6);
        const SheetResult sheet = ComputeSheet({{e_, CardFolderName(e_)}}, week, {});
        ASSERT_EQ(sheet.employees.size(), 1u);
        EXPECT_EQ(sheet.employees[0].figures.other.paidSick, expected);

        const AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
        EXPECT_EQ(r.result[1], expected);
        EXPECT_EQ(r.workedMinutes, 240);
    }
}

// A card folder that is there but cannot be listed (an error of its open, or a link in its
// place) is not a folder without cards: the run stops with the folder and the reason and gives
// no figures, and the update of every employee stores nothing for that employee (no period,
// no update date) while the others are updated. A folder that is not there counts nothing.
TEST_F(AccrualTest, ACardFolderThatCannotBeListedStopsThatEmployeesAccrual) {
    for (const FolderFailure& c : kFolderFailures) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("program"));  // with room beside it for a folder outside
        ClearFolderFaultsForTest();
        const QString folder = CardFolderPath(e_).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder b = Card(kWeek1);
        for (int d = 0; d < 5; ++d) {
            Shift(b, kWeek1, d, QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
        }
        Write(b);
        ASSERT_EQ(Run(kWeek1, kWeek1.addDays(6)).workedMinutes, 2400);
        if (c.error != 0) {
            FailFolderOpenForTest(folder, c.error);
        } else {
            // The same card in a folder outside, the card folder a link to it.
            const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere"));
            ASSERT_TRUE(QDir().rename(folder, outside));
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        const QString told = FolderErrorText(folder, c.error != 0 ? c.error : kFolderIsLink);
        AccrualResult[0] = -7;
        const AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
        EXPECT_FALSE(r.status);
        EXPECT_EQ(r.status.message, told);
        EXPECT_TRUE(r.status.message.contains(QLatin1String(c.reason)));
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_TRUE(r.caption.isEmpty());
        EXPECT_EQ(AccrualResult[0], -7);

        // The update of both employees: Bob's is stored, Ann's is left as it was and told.
        const EmployeeRecord bob = EmployeeBuilder().Name("Bob", "", "Jones").Number("456").Build();
        ASSERT_TRUE(WriteEmployeeSlot(1, e_));
        ASSERT_TRUE(WriteEmployeeSlot(2, bob));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        const EmployeeRecord annBefore = *ReadEmployeeSlot(1);
        QStringList shown;
        Hooks.ProgramMessage = [&](int16_t preset) {
            shown << MsgLines[1];
            return preset;
        };
        EXPECT_EQ(UpdateAccruedTimes({1, 2}, FormatDate(kWeek1, DateFmtMedium),
                                     FormatDate(kWeek1.addDays(6), DateFmtMedium),
                                     kBasisRegularAndOvertime),
                  1);
        EXPECT_EQ(*ReadEmployeeSlot(1), annBefore);
        EXPECT_NE(ReadEmployeeSlot(1)->AccrualUpdated.Trimmed(), QStringLiteral("Dec 14 2026"));
        EXPECT_EQ(ReadEmployeeSlot(2)->AccrualUpdated.Trimmed(), QStringLiteral("Dec 14 2026"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(told)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("Smith"))) << shown[0].toStdString();
        Hooks.ProgramMessage = nullptr;
        ClearFolderFaultsForTest();
    }

    // No card folder at all: nothing worked, and the run gives its figures.
    StartProgramFolder(QStringLiteral("none"));
    const AccrualOutcome none = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_TRUE(none.status) << none.status.message.toStdString();
    EXPECT_EQ(none.workedMinutes, 0);
    EXPECT_FALSE(none.lines.isEmpty());
}

TEST_F(AccrualTest, NoCardsGiveThePresetAndANegativeBalanceShowsItsSign) {
    e_.SickPreset = "30";
    e_.SickPresetUnit = "mins.";
    e_.SickCap = "20";
    e_.SickCapUnit = "mins.";
    e_.AccrualLong11 = -90;
    const AccrualOutcome r = Run(kWeek1, kWeek1.addDays(6));
    EXPECT_EQ(r.result[0], 20);
    EXPECT_EQ(r.result[10], -90);
    EXPECT_EQ(r.lines[3],
              QStringLiteral("\tComp. Time\t- 1:30\t0:00\t- 1:30\t-------\t-------\t-------"));
}

// A close of Ann's week stopped half way leaves the week's times on her open card and on its
// closed copy, and the close's record. The update of her accrued hours asks the card folder's
// door first: the close is finished and the week counts once (240 minutes, an hour of sick and
// half an hour of vacation time earned, and so stored); with the closed card in use on another
// computer the close cannot be finished yet, and her update is refused with the reason and
// stores nothing, the cards and the record left as they were.
TEST_F(AccrualTest, AStoppedCloseCountsItsWeekOnceOrTheUpdateIsRefused) {
    e_.SickEarns = "1";
    e_.SickPer = "4";
    e_.VacationEarns = "30";
    e_.VacationEarnsUnit = "mins.";
    e_.VacationPer = "4";
    e_.VacationPerUnit = "hrs.";
    e_.VacationPaid = -1;
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse ? "its closed card in use" : "a stopped close");
        StartProgramFolder(inUse ? QStringLiteral("in use") : QStringLiteral("stopped"));
        const QString folder = CardFolderPath(e_).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder week = Card(kWeek1);
        Shift(week, kWeek1, 0, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"));
        const StoppedClose stopped = WriteStoppedClose(folder, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        ASSERT_TRUE(WriteEmployeeSlot(1, e_));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        const EmployeeRecord before = *ReadEmployeeSlot(1);
        const QMap<QString, QByteArray> files = SnapshotFiles(DataPath);
        const LockHandle held = inUse ? LockCard(stopped.closed) : 0;
        ASSERT_EQ(held != 0, inUse);
        QStringList shown;
        Hooks.ProgramMessage = [&](int16_t preset) {
            shown << MsgLines[1];
            return preset;
        };
        const int stored = UpdateAccruedTimes({1}, FormatDate(kWeek1, DateFmtMedium),
                                              FormatDate(kWeek1.addDays(6), DateFmtMedium),
                                              kBasisRegularAndOvertime);
        Hooks.ProgramMessage = nullptr;
        if (held != 0) {
            ReleaseLock(held);
        }
        const EmployeeRecord after = *ReadEmployeeSlot(1);
        if (inUse) {
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(after, before);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(QStringLiteral("cannot be finished yet")))
                << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("was not updated")))
                << shown[0].toStdString();
            EXPECT_EQ(SnapshotFiles(DataPath), files);
            continue;
        }
        EXPECT_EQ(stored, 1);
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        EXPECT_EQ(after.AccrualSum1, 60);  // sick time earned
        EXPECT_EQ(after.AccrualSum4, 30);  // vacation time earned
        EXPECT_FALSE(QFileInfo::exists(stopped.record));
        EXPECT_FALSE(QFileInfo::exists(stopped.open));
        EXPECT_TRUE(QFileInfo::exists(stopped.closed));
        const AccrualOutcome again = Run(kWeek1, kWeek1.addDays(6), kBasisRegularAndOvertime);
        EXPECT_EQ(again.workedMinutes, 240);
    }
}

}  // namespace
}  // namespace pw::test

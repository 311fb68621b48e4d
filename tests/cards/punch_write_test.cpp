/*
 * Checks how PrintTimeOnCard puts the clock's present moment into one punch slot of an open card.
 * The tests set the clock, the page's rounding code and the card's break and carry-over marks,
 * make the call, and then compare the outcome with what it left behind: the slot's text and date,
 * the notice texts, the messages and the AutoOut entry. The fixture replaces the message hook, and
 * tests that need an answer replace the question hook, so both are answered and recorded without a
 * dialog. Clock, rounding and answer must be in place before the call. Tests that punch several
 * times on one card rely on what earlier punches left there.
 */
#include "cards/punch_write.h"
#include "core/clock.h"
#include "core/main_face.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

namespace pw::test {
namespace {

class PunchWriteTest : public PunchwellTest {
protected:
    // Opens page 1 of a card that starts on the day At() uses. CardSlot 7 is the index under which
    // the tests look for this card in AutoOut, so a change here must be carried into them.
    void SetUp() override {
        PunchwellTest::SetUp();
        TimeFormatName = "Medium Time";
        card_.CurCard = CardBuilder(EmployeeBuilder().Build(), QDate(2026, 12, 14)).Build();
        card_.PageIndex = 1;
        card_.CardSlot = 7;
        card_.CardPath = Data("PwlCards/AdaBLovelace1001/Dec 14 2026 - Dec 20 2026.Crd");
        // Records a message as title, preset and text joined by "|", the same order in which the
        // half-hour test builds its expected string. Returning the preset lets the call go on at
        // once.
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_ << MsgLines[2] + QStringLiteral("|") + QString::number(preset) +
                          QStringLiteral("|") + MsgLines[1];
            return preset;
        };
    }

    // The 41 seconds are deliberate ballast: they show up in PunchTimeText and NowText, while the
    // slot shows hours and minutes and rounding goes by the whole minute.
    void At(int h, int m) { SetClock(QDateTime(QDate(2026, 12, 14), QTime(h, m, 41))); }
    // Raw text of page 1, whatever PageIndex says, with its padding: a written slot is compared as
    // 12 characters, so leftover characters of a longer text would be noticed.
    QString Slot(int slot) const { return card_.CurCard[1].PunchText[slot].Raw(); }
    // Sets the reply to the clock options question and records the punch kind it was asked for. A
    // later call replaces the earlier reply, which lets one test cancel first and then answer
    // again.
    void Answer(int16_t answer) {
        Hooks.ClockOptionsQuestion = [this, answer](int16_t punch) {
            asked_ << punch;
            return answer;
        };
    }

    OpenCard card_;
    // Both lists grow with each hook call, so a test that loops has to clear them before each
    // case.
    QStringList shown_;
    QList<int16_t> asked_;
};

// Code 150 rounds to 15 minutes, 160 to 10, 170 to 6 and 180 to 5. A minute halfway goes down:
// under 160, 9:05 gives 09:00 and 9:06 gives 09:10. Seconds do not count: 9:07:41 is nearer to
// 9:15, yet 150 gives 09:00.
TEST_F(PunchWriteTest, NearestIntervalCodesRoundAsDocumented) {
    struct Case {
        int code, h, m;
        const char* expected;
    };
    const Case cases[] = {
        {150, 9, 7, "09:00 am "},   {150, 9, 8, "09:15 am "},  {150, 9, 52, "09:45 am "},
        {150, 9, 53, "10:00 am "},  {150, 9, 59, "10:00 am "}, {150, 9, 0, "09:00 am "},
        {160, 9, 5, "09:00 am "},   {160, 9, 6, "09:10 am "},  {160, 9, 55, "09:50 am "},
        {170, 9, 3, "09:00 am "},   {170, 9, 4, "09:06 am "},  {170, 9, 58, "10:00 am "},
        {180, 9, 2, "09:00 am "},   {180, 9, 3, "09:05 am "},  {180, 9, 57, "09:55 am "},
        {150, 23, 58, "11:58 pm "},  // rounding would cross midnight: exact
        {150, 23, 52, "11:45 pm "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2:%3").arg(c.code).arg(c.h).arg(c.m).toStdString());
        card_.CurCard[1].Rounding = static_cast<int16_t>(c.code);
        At(c.h, c.m);
        // ASSERT rather than EXPECT, because slot 0 is not blanked between cases; after a failed
        // write the checks below would read the previous case's time.
        ASSERT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Written);
        EXPECT_EQ(Slot(0), QString::fromLatin1(c.expected).leftJustified(12));
        // The date is the day of the press.
        EXPECT_EQ(card_.CurCard[1].PunchDate[0].Trimmed(), QStringLiteral("Dec 14 2026"));
    }
}

// With code 15 a clock-in moves forward to the next half hour and a clock-out moves back to the
// last one. A clock-in at 8:10 is refused with 5 minutes to wait, as the window for 8:30 opens at
// 8:15; at 8:45 it becomes 09:00. A clock-out at 17:10 becomes 05:00 pm, but at 17:16 it is too
// far past the hour and is refused.
TEST_F(PunchWriteTest, HalfHourRuleRoundsOrRefusesWithTolerance15) {
    struct Case {
        int slot, h, m;
        const char* written;  // empty: refused
        const char* title;
        int preset;
        const char* firstLine;
    };
    const Case cases[] = {
        {0, 8, 20, "08:30 am ", "", 0, ""},
        {0, 8, 10, "", "Early Clock-In", 2410,
         "You are to early to clock-in at the bottom of the hour.\n\nCLOCK-IN using EXACT TIME or "
         "try again in 5 MINUTES."},
        {0, 8, 45, "09:00 am ", "", 0, ""},
        {0, 8, 44, "", "Early Clock-In", 2420,
         "You are to early to clock-in at the top of the hour.\n\nCLOCK-IN using EXACT TIME or "
         "try again in 1 MINUTE."},
        {1, 17, 10, "05:00 pm ", "", 0, ""},
        {1, 17, 16, "", "Late Clock-Out", 2420,
         "You are to late to clock-out at the top of the hour.\n\n\n\nYou will have to CLOCK-OUT "
         "using EXACT TIME."},
        {1, 17, 40, "05:30 pm ", "", 0, ""},
        {1, 17, 46, "", "Late Clock-Out", 2420,
         "You are to early to clock-out at the bottom of the hour.\n\n\n\nYou will have to "
         "CLOCK-OUT using EXACT TIME."},
        {1, 17, 30, "05:30 pm ", "", 0, ""},
    };
    card_.CurCard[1].Rounding = 15;
    Answer(kOptionRounded);
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("slot %1 at %2:%3").arg(c.slot).arg(c.h).arg(c.m).toStdString());
        // Cases share slots 0 and 1, so the slot is blanked first; otherwise the 08:30 of the
        // first case would still be there when the refused 8:10 is checked for a blank slot.
        card_.CurCard[1].PunchText[c.slot] = "";
        shown_.clear();
        asked_.clear();
        At(c.h, c.m);
        // Even slots are clock-ins and odd slots clock-outs, so the low bit of the slot gives the
        // kind of punch.
        const PunchOutcome outcome =
            PrintTimeOnCard(card_, static_cast<int16_t>(c.slot), c.slot & 1 ? kPunchOut : kPunchIn);
        // The question comes exactly once, with 0 for in and 1 for out, even when the rounded time
        // is then refused.
        EXPECT_EQ(asked_, QList<int16_t>{static_cast<int16_t>(c.slot & 1)});
        if (*c.written) {
            EXPECT_EQ(outcome, PunchOutcome::Written);
            EXPECT_EQ(Slot(c.slot), QString::fromLatin1(c.written).leftJustified(12));
            EXPECT_TRUE(shown_.isEmpty());
        } else {
            EXPECT_EQ(outcome, PunchOutcome::Refused);
            EXPECT_TRUE(card_.CurCard[1].PunchText[c.slot].IsBlank());
            EXPECT_EQ(shown_, QStringList{QStringLiteral("%1|%2|%3")
                                              .arg(QString::fromLatin1(c.title))
                                              .arg(c.preset)
                                              .arg(QString::fromLatin1(c.firstLine))});
            // The message hook returned a preset other than zero, yet MsgCode must read 0 once the
            // refusal is over.
            EXPECT_EQ(MsgCode, 0);
        }
    }
}

// 23:50 lies in the window for the next full hour, but that is midnight of Dec 15. The exact time
// is kept so that time and date still belong to the same day.
TEST_F(PunchWriteTest, HalfHourClockInJustBeforeMidnightIsWrittenExact) {
    card_.CurCard[1].Rounding = 15;
    Answer(kOptionRounded);
    At(23, 50);
    EXPECT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Written);
    EXPECT_EQ(Slot(0), QStringLiteral("11:50 pm    "));
    EXPECT_EQ(card_.CurCard[1].PunchDate[0].Trimmed(), QStringLiteral("Dec 14 2026"));
}

TEST_F(PunchWriteTest, CancelWritesNothingAndExactAnswerWritesTheActualTime) {
    card_.CurCard[1].Rounding = 15;
    At(8, 10);
    Answer(kOptionCancel);
    EXPECT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Cancelled);
    EXPECT_TRUE(card_.CurCard[1].PunchText[0].IsBlank());
    // A cancelled punch must not start the automatic clock-out entry either.
    EXPECT_EQ(AutoOut[7].InCode, 0);

    // The clock still stands at 8:10, a time the rounded answer would refuse; the exact answer
    // gets past that rule.
    Answer(kOptionExact);
    EXPECT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Written);
    EXPECT_EQ(Slot(0), QStringLiteral("08:10 am    "));
    EXPECT_EQ(NoticeText[11], QStringLiteral("08:10 am"));
    EXPECT_EQ(NoticeText[12], QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(PunchTimeText, QStringLiteral("8:10:41 AM"));
}

// Each punch writes the date texts of its own moment in the date formats and separator set at
// that time: punches in turn on one day, the next day, after the formats changed and after the
// separator changed.
TEST_F(PunchWriteTest, EachPunchWritesTheDateTextsOfItsDayInTheFormatsSetThen) {
    // The second row repeats the first; after that the day, the two formats and the separator
    // change in turn. A text kept from the punch before would therefore fail in the row where its
    // source changed. The last two rows also show that "/" in a format stands for DateSep:
    // 12/15/26 becomes 12-15-26.
    const struct {
        QDate day;
        const char* medium;
        const char* longFormat;
        const char* separator;
        const char* date;     // NoticeText 12 and the slot's date
        const char* nowText;  // NowText
    } punches[] = {
        {QDate(2026, 12, 14), "mmm dd yyyy", "mmmm dd, yyyy", "/", "Dec 14 2026",
         "December 14, 2026 9:00:41 AM"},
        {QDate(2026, 12, 14), "mmm dd yyyy", "mmmm dd, yyyy", "/", "Dec 14 2026",
         "December 14, 2026 9:00:41 AM"},
        {QDate(2026, 12, 15), "mmm dd yyyy", "mmmm dd, yyyy", "/", "Dec 15 2026",
         "December 15, 2026 9:00:41 AM"},
        {QDate(2026, 12, 15), "mm/dd/yy", "dd mmmm yyyy", "/", "12/15/26",
         "15 December 2026 9:00:41 AM"},
        {QDate(2026, 12, 15), "mm/dd/yy", "dd mmmm yyyy", "-", "12-15-26",
         "15 December 2026 9:00:41 AM"},
    };
    for (const auto& p : punches) {
        DateFmtMedium = QString::fromLatin1(p.medium);
        DateFmtLong = QString::fromLatin1(p.longFormat);
        DateSep = QString::fromLatin1(p.separator);
        SetClock(QDateTime(p.day, QTime(9, 0, 41)));
        card_.CurCard[1].PunchText[0] = "";
        ASSERT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Written) << p.date;
        EXPECT_EQ(NoticeText[12], QString::fromLatin1(p.date));
        EXPECT_EQ(card_.CurCard[1].PunchDate[0].Trimmed(), QString::fromLatin1(p.date));
        EXPECT_EQ(NowText, QString::fromLatin1(p.nowText));
    }
}

// The slot keeps its date as one byte a character, cut at the slot's width: a character past
// Latin-1 (here the separator) is a '?' there, while the status text keeps it as it is.
TEST_F(PunchWriteTest, TheSlotsDateIsCutToItsWidthAndKeepsOneByteACharacter) {
    // "December 14 2026" has 16 characters, so the 12 of the slot end after "December 14 ". The
    // \xe9 literal is split into pieces because a hex escape takes in every hex digit that
    // follows, and "\xe914" would be read as one character.
    const struct {
        const char* medium;
        QString separator;
        QString date;      // NoticeText 12
        const char* slot;  // the slot's date field, whole
    } punches[] = {
        {"mm/dd/yy", QString(QChar(0x2013)), QStringLiteral("12\u201314\u201326"), "12?14?26    "},
        {"mm/dd/yy", QString(QChar(0xE9)), QStringLiteral("12\u00e914\u00e926"),
         "12\xe9"
         "14\xe9"
         "26    "},
        {"mmmm dd yyyy", QStringLiteral("/"), QStringLiteral("December 14 2026"), "December 14 "},
    };
    for (const auto& p : punches) {
        DateFmtMedium = QString::fromLatin1(p.medium);
        DateSep = p.separator;
        At(9, 0);
        ASSERT_EQ(PrintTimeOnCard(card_, 0, kPunchIn), PunchOutcome::Written) << p.slot;
        EXPECT_EQ(NoticeText[12], p.date) << p.slot;
        EXPECT_EQ(card_.CurCard[1].PunchDate[0].Raw(), QString::fromLatin1(p.slot));
        EXPECT_EQ(Slot(0), QStringLiteral("09:00 am    "));
    }
}

// Code 150 would turn 9:07 into 09:00, so the first two punches show that a break ignores
// rounding. The carry-over mark "c" stands before the break mark "b". CarryOverPunch stays at -1
// to the end, which is why the plain clock-out in slot 3 still begins with "c".
TEST_F(PunchWriteTest, MarkersAndBreaksAreWrittenBeforeTheExactTime) {
    card_.CurCard[1].Rounding = 150;
    At(9, 7);
    card_.BreakPunch = 177;
    EXPECT_EQ(PrintTimeOnCard(card_, 1, kPunchBreak), PunchOutcome::Written);
    EXPECT_EQ(Slot(1), QStringLiteral("b09:07 am   "));
    card_.CarryOverPunch = -1;
    EXPECT_EQ(PrintTimeOnCard(card_, 2, kPunchBreak), PunchOutcome::Written);
    EXPECT_EQ(Slot(2), QStringLiteral("cb09:07 am  "));
    card_.BreakPunch = 0;
    TimeFormatName = "Short Time";
    At(17, 5);
    card_.CurCard[1].Rounding = 0;
    EXPECT_EQ(PrintTimeOnCard(card_, 3, kPunchOut), PunchOutcome::Written);
    EXPECT_EQ(Slot(3), QStringLiteral("c17:05      "));
}

// Rounded punches count too, each as the card shows it: the clock-out comes the maximum after
// the clock-in the card shows.
TEST_F(PunchWriteTest, EveryPunchKeepsTheAutomaticClockOutEntryCurrent) {
    // A code reads as 9 for in or 8 for out, then hhmm, then mmdd: the 8:02 punch is shown as
    // 08:00 and gives 9 0800 1214. InCode keeps the day's first clock-in, while LastCode takes the
    // later punches, such as 12:08 rounded to 12:15 as 8 1215 1214.
    card_.CurCard[1].Rounding = 150;
    At(8, 2);
    PrintTimeOnCard(card_, 0, kPunchIn);
    EXPECT_EQ(Slot(0).trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(AutoOut[7].InCode, 908001214);
    EXPECT_EQ(AutoOut[7].LastCode, 0);
    EXPECT_EQ(AutoOut[7].Slot, 0);
    EXPECT_EQ(AutoOut[7].CardPath.Trimmed(), card_.CardPath);

    At(12, 8);
    PrintTimeOnCard(card_, 1, kPunchOut);
    EXPECT_EQ(AutoOut[7].LastCode, 812151214);
    At(12, 31);
    PrintTimeOnCard(card_, 2, kPunchIn);  // second clock-in the same day
    EXPECT_EQ(AutoOut[7].InCode, 908001214);
    EXPECT_EQ(AutoOut[7].LastCode, 912301214);
    EXPECT_EQ(AutoOut[7].Slot, 2);

    // A break leaves LastCode at the 12:30 clock-in.
    card_.BreakPunch = 177;
    At(13, 0);
    PrintTimeOnCard(card_, 3, kPunchBreak);
    EXPECT_EQ(AutoOut[7].LastCode, 912301214);

    // A clock-in recorded on another day starts the entry again.
    card_.BreakPunch = 0;
    SetClock(QDateTime(QDate(2026, 12, 15), QTime(7, 0)));
    PrintTimeOnCard(card_, 4, kPunchIn);
    EXPECT_EQ(AutoOut[7].InCode, 907001215);
    EXPECT_EQ(AutoOut[7].LastCode, 0);
}

// Whatever AC.dat held for the employee, a clock-in counts as the day's second one only when
// the stored clock-in code starts with 9 and ends with this day's mmdd.
TEST_F(PunchWriteTest, OnlyAClockInCodeOfTheSameDayKeepsTheEntry) {
    struct Case {
        int32_t stored;
        bool sameDay;
    };
    // The length and the hour in the code are not looked at: 91214 and 999991214 both count as the
    // same day. 812011214 has the right day but is a clock-out, 907001215 is another day, and a
    // negative code does not start with 9.
    const Case cases[] = {
        {908021214, true},  {91214, true},       {9001214, true},     {907001215, false},
        {812011214, false}, {1214, false},       {-908021214, false}, {9, false},
        {0, false},         {2000001214, false}, {999991214, true},
    };
    for (const Case& c : cases) {
        // The call rewrites the entry, so each case starts from a fresh one that holds just the
        // stored code.
        AutoOut[7] = AutoOutEntry{};
        AutoOut[7].InCode = c.stored;
        At(10, 4);
        PrintTimeOnCard(card_, 2, kPunchIn);
        // For the same day the stored code stays and the new punch, 10:04, goes to LastCode;
        // otherwise the new punch becomes InCode and LastCode is 0.
        EXPECT_EQ(AutoOut[7].InCode, c.sameDay ? c.stored : 910041214) << c.stored;
        EXPECT_EQ(AutoOut[7].LastCode, c.sameDay ? 910041214 : 0) << c.stored;
    }
}

TEST_F(PunchWriteTest, APunchOutsideTheCardsDaySlotsOrPagesWritesNothing) {
    struct Case {
        int slot, page;
    };
    // Slots -1 and 84 lie just outside 0 to 83, which is seven days of twelve punches. Pages 0, 11
    // and 12 are refused as well.
    const Case cases[] = {{-1, 1}, {84, 1}, {0, 0}, {0, 11}, {0, 12}};
    At(9, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("slot %1 page %2").arg(c.slot).arg(c.page).toStdString());
        // A copy of the whole set, so that a stray write to another page or slot is caught too,
        // not just one at the index asked for.
        const CardSet before = card_.CurCard;
        card_.PageIndex = static_cast<int16_t>(c.page);
        EXPECT_EQ(PrintTimeOnCard(card_, static_cast<int16_t>(c.slot), kPunchIn),
                  PunchOutcome::Cancelled);
        EXPECT_EQ(card_.CurCard, before);
        EXPECT_EQ(AutoOut[7].InCode, 0);
        EXPECT_TRUE(NoticeText[11].isEmpty());
    }
}

// Stands in for the card window and keeps what it is told to show, so the test can compare it as
// text.
class RecordingFace : public MainFace {
public:
    void ShowPunch(int slot, const QString& caption, const QString& tip) override {
        // The two-argument arg() fills %2 and %3 in one pass, so a percent sign in the caption
        // could not be taken for a place marker.
        shown << QStringLiteral("%1 %2 %3").arg(slot).arg(caption, tip);
    }
    void ShowUndoAvailable() override { ++undo; }
    QStringList shown;
    int undo = 0;
};

TEST_F(PunchWriteTest, TheCardFaceShowsThePunchAndOffersUndo) {
    RecordingFace face;
    {
        // The block ends the hook's life right after the punch, while the face is still there for
        // the checks below.
        InstallHook installed(Hooks.Face, &face);
        At(9, 7);
        PrintTimeOnCard(card_, 4, kPunchIn);
    }
    // One of the two spaces after "am" comes from the recorder's own format, the other from the
    // caption or tip it was handed.
    EXPECT_EQ(face.shown, QStringList{QStringLiteral("4 09:07 am  Dec 14 2026")});
    EXPECT_EQ(face.undo, 1);
}

}  // namespace
}  // namespace pw::test

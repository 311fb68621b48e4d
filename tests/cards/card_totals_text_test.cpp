#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/fixture.h"
#include "support/tag_date.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace pw::test {
namespace {

// A small generator of pseudo-random numbers, the same sequence on every run.
class XorShift {
public:
    explicit XorShift(std::uint64_t seed) : state_(seed) {}
    std::uint64_t operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    std::uint64_t state_;
};

using PunchTextTest = PunchwellTest;

TEST_F(PunchTextTest, MarkersAreReadOnceInTheirFixedOrder) {
    struct Case {
        const char* text;
        const char* rest;
        bool carried;
        bool breakPunch;
    };
    for (const Case& c : {
             Case{"08:00 am", "08:00 am", false, false},
             Case{"**08:00 am", "08:00 am", false, false},
             Case{"ac08:00 am", "08:00 am", false, false},
             Case{"AC08:00 am", "08:00 am", false, false},
             Case{"acb08:00 am", "08:00 am", false, true},
             Case{"*c08:00 am", "08:00 am", true, false},
             Case{"**cb08:00 am", "08:00 am", true, true},
             Case{"c*08:00 am", "*08:00 am", true, false},
             Case{"Cb08:00 am", "08:00 am", true, true},
             Case{"bc08:00 am", "c08:00 am", false, true},
         }) {
        QString t = QString::fromLatin1(c.text);
        const PunchMarkers m = StripPunchMarkers(t);
        EXPECT_EQ(t, QString::fromLatin1(c.rest)) << c.text;
        EXPECT_EQ(m.carried, c.carried) << c.text;
        EXPECT_EQ(m.breakPunch, c.breakPunch) << c.text;
    }
}

TEST_F(PunchTextTest, TimesOfDay) {
    struct Case {
        const char* text;
        QTime time;
    };
    for (const Case& c : {
             Case{"08:00 am", QTime(8, 0)},
             Case{"12:00 am", QTime(0, 0)},
             Case{"12:30 pm", QTime(12, 30)},
             Case{"11:59 PM", QTime(23, 59)},
             Case{"8:05pm", QTime(20, 5)},
             Case{"17:30", QTime(17, 30)},
             Case{"5:30:07 pm", QTime(17, 30, 7)},
             Case{"*08:00 am", QTime()},
             Case{"13:00 pm", QTime()},
             Case{"24:00", QTime()},
             Case{"08:60 am", QTime()},
             Case{"08:00 xm", QTime()},
             Case{"", QTime()},
         }) {
        EXPECT_EQ(ReadTimeOfDay(QString::fromLatin1(c.text)), c.time) << c.text;
    }
}

TEST_F(PunchTextTest, DatesInTheProgramsFormats) {
    const QDate d(2026, 12, 14);
    EXPECT_EQ(ReadDateText("Dec 14 2026"), d);
    EXPECT_EQ(ReadDateText(" Dec 14 2026 "), d);
    EXPECT_EQ(ReadDateText("December 14, 2026"), d);
    EXPECT_EQ(ReadDateText("12/14/2026"), d);
    EXPECT_FALSE(ReadDateText("Dec 32 2026").isValid());
    EXPECT_FALSE(ReadDateText("soon").isValid());
    EXPECT_FALSE(ReadDateText("").isValid());
}

TEST_F(PunchTextTest, DatesReadAgainWhenTheDateOrderChanges) {
    // Texts once read are kept; a change of the formats must not answer from what was kept.
    DateOrder = QStringLiteral("1");
    SetDateFormats();
    EXPECT_EQ(ReadDateText("01/12/2026"), QDate(2026, 1, 12));
    const DateBytesReader monthFirst;
    EXPECT_EQ(monthFirst.Read(" 01/12/2026\t"), QDate(2026, 1, 12));
    DateOrder = QStringLiteral("2");
    SetDateFormats();
    EXPECT_EQ(ReadDateText("01/12/2026"), QDate(2026, 12, 1));
    EXPECT_EQ(DateBytesReader().Read("01/12/2026"), QDate(2026, 12, 1));
    EXPECT_FALSE(DateBytesReader().Read(std::string_view("\0\0", 2)).isValid());
}

TEST_F(PunchTextTest, DateFieldsOfAYearReadAsTheirTextsAndAnewWhenTheFormatsChange) {
    DateOrder = QStringLiteral("1");
    SetDateFormats();
    // More different fields than the cache has places for one each: every one must still
    // read as its text does, the second time from what was kept.
    const QDate first(2026, 1, 1);
    for (int round = 0; round < 2; ++round) {
        const DateBytesReader reader;
        for (int d = 0; d < 800; ++d) {
            const QDate date = first.addDays(d);
            const FixedText<12> medium(FormatDate(date, DateFmtMedium));
            const FixedText<12> numeric(FormatDate(date, DateFmtLong));
            ASSERT_EQ(reader.ReadField(medium), date) << d;
            ASSERT_EQ(reader.ReadField(numeric), date) << d;
        }
    }
    const FixedText<12> field("01/12/2026");
    EXPECT_EQ(DateBytesReader().ReadField(field), QDate(2026, 1, 12));
    DateOrder = QStringLiteral("2");
    SetDateFormats();
    EXPECT_EQ(DateBytesReader().ReadField(field), QDate(2026, 12, 1));
    SetDateSeparator(QStringLiteral("."));
    EXPECT_FALSE(DateBytesReader().ReadField(field).isValid());
    EXPECT_EQ(DateBytesReader().ReadField(FixedText<12>("01.12.2026")), QDate(2026, 12, 1));
    // Blanks, NULs and the never-written field are no date.
    EXPECT_FALSE(DateBytesReader().ReadField(FixedText<12>()).isValid());
    EXPECT_FALSE(DateBytesReader().ReadField(FixedText<12>("")).isValid());
}

TEST_F(PunchTextTest, DatesParsedAgainWhenTheSeparatorChanges) {
    // The parts of a format are kept from one reading to the next; the separator is one of
    // them.
    SetDateSeparator(QStringLiteral("/"));
    EXPECT_EQ(ParseDate("12/14/2026", "mm/dd/yyyy"), QDate(2026, 12, 14));
    SetDateSeparator(QStringLiteral("-"));
    EXPECT_FALSE(ParseDate("12/14/2026", "mm/dd/yyyy").isValid());
    EXPECT_EQ(ParseDate("12-14-2026", "mm/dd/yyyy"), QDate(2026, 12, 14));
    // Month names in any letter case, whole or cut to three letters as the format says.
    EXPECT_EQ(ParseDate("dEC 14 2026", "mmm dd yyyy"), QDate(2026, 12, 14));
    EXPECT_EQ(ParseDate("september 01, 2026", "mmmm dd, yyyy"), QDate(2026, 9, 1));
    EXPECT_FALSE(ParseDate("Sept 01, 2026", "mmmm dd, yyyy").isValid());
    EXPECT_FALSE(ParseDate("Dec 14 20", "mmm dd yyyy").isValid());
    // Many formats in turn, more than are kept, read as each is written.
    for (const char* format : {"mm/dd/yyyy", "dd/mm/yyyy", "yyyy/mm/dd", "mm/dd/yy", "dd/mm/yy",
                               "yy/mm/dd", "mmddyy", "ddmmyy", "yymmdd", "mmm dd yyyy"}) {
        const QString f = QString::fromLatin1(format);
        EXPECT_EQ(ParseDate(FormatDate(QDate(2026, 12, 14), f), f), QDate(2026, 12, 14)) << format;
    }
}

TEST_F(PunchTextTest, TipsAndMilesTagsInTheClocksAndTheEditorsForms) {
    // The clock stores the day row's label ("Dec 31"), the card editor the long date. A label
    // takes its year from the card's own days, not from today (14 December 2026).
    const QDate newYearFirst(2026, 12, 29);  // a card from 29 December 2026 to 4 January 2027
    const QDate newYearLast(2027, 1, 4);
    const QDate lastYearFirst(2025, 12, 29);  // the same week a year before
    const QDate lastYearLast(2026, 1, 4);
    const QDate marchFirst(2026, 3, 2);
    const QDate marchLast(2026, 3, 8);
    const QDate leapFirst(2028, 2, 26);
    const QDate leapLast(2028, 3, 3);
    struct Case {
        const char* tag;
        QDate first;
        QDate last;
        QDate date;
    };
    for (const Case& c : {
             // Day labels across the new year.
             Case{"Dec 31", newYearFirst, newYearLast, QDate(2026, 12, 31)},
             Case{"Jan 02", newYearFirst, newYearLast, QDate(2027, 1, 2)},
             Case{"Dec 29", newYearFirst, newYearLast, QDate(2026, 12, 29)},
             Case{"Jan 04", newYearFirst, newYearLast, QDate(2027, 1, 4)},
             Case{"Dec 31", lastYearFirst, lastYearLast, QDate(2025, 12, 31)},
             Case{"Jan 02", lastYearFirst, lastYearLast, QDate(2026, 1, 2)},
             // The card's days in either order.
             Case{"Jan 02", newYearLast, newYearFirst, QDate(2027, 1, 2)},
             // Blanks, letter case and the day-first order of the label.
             Case{"  jAN 02 ", newYearFirst, newYearLast, QDate(2027, 1, 2)},
             Case{"31 Dec", newYearFirst, newYearLast, QDate(2026, 12, 31)},
             Case{"Mar 03", marchFirst, marchLast, QDate(2026, 3, 3)},
             // A label off the card's days takes the nearest year.
             Case{"Jun 15", newYearFirst, newYearLast, QDate(2027, 6, 15)},
             Case{"Feb 29", leapFirst, leapLast, QDate(2028, 2, 29)},
             Case{"Feb 29", marchFirst, marchLast, QDate()},  // no leap year near
             // Without the card's days a label is no date.
             Case{"Dec 31", QDate(), QDate(), QDate()},
             // Long forms keep their own year, whatever the card.
             Case{"12/31/2026", lastYearFirst, lastYearLast, QDate(2026, 12, 31)},
             Case{"01/02/2027", QDate(), QDate(), QDate(2027, 1, 2)},
             Case{"Dec 31 2026", newYearFirst, newYearLast, QDate(2026, 12, 31)},
             Case{"12/31/26", newYearFirst, newYearLast, QDate(2026, 12, 31)},
             // Anything else.
             Case{"", newYearFirst, newYearLast, QDate()},
             Case{"   ", newYearFirst, newYearLast, QDate()},
             Case{"Dec", newYearFirst, newYearLast, QDate()},
             Case{"Dec 3", newYearFirst, newYearLast, QDate()},
             Case{"Dec  31", newYearFirst, newYearLast, QDate()},
             Case{"Dec-31", newYearFirst, newYearLast, QDate()},
             Case{"Dec 32", newYearFirst, newYearLast, QDate()},
             Case{"Jan 00", newYearFirst, newYearLast, QDate()},
             Case{"Feb 30", newYearFirst, newYearLast, QDate()},
             Case{"Dex 31", newYearFirst, newYearLast, QDate()},
             Case{"December", newYearFirst, newYearLast, QDate()},
             Case{"31 12", newYearFirst, newYearLast, QDate()},
             Case{"Dec 3l", newYearFirst, newYearLast, QDate()},
             Case{"Dec 31 20", newYearFirst, newYearLast, QDate()},
         }) {
        EXPECT_EQ(TagDate(QByteArray(c.tag), c.first, c.last), c.date) << c.tag;
    }
    EXPECT_FALSE(
        TagDate(QStringLiteral("D\u00e9c 31").toLatin1(), newYearFirst, newYearLast).isValid());
    EXPECT_FALSE(
        TagDate(QStringLiteral("Dec 31\u20ac").toLatin1(), newYearFirst, newYearLast).isValid());
    EXPECT_FALSE(ReadDayLabel(std::string_view("Dec 31\0", 7)).has_value());
    // Day first: the long forms follow the order, the label is read in either.
    DateOrder = QStringLiteral("2");
    SetDateFormats();
    EXPECT_EQ(TagDate(QStringLiteral("31/12/2026").toLatin1(), QDate(), QDate()),
              QDate(2026, 12, 31));
    EXPECT_EQ(TagDate(QStringLiteral("02 Jan").toLatin1(), newYearFirst, newYearLast),
              QDate(2027, 1, 2));
    EXPECT_EQ(TagDate(QStringLiteral("Dec 31").toLatin1(), newYearFirst, newYearLast),
              QDate(2026, 12, 31));
}

// Amounts are written with two decimals exactly as the text library writes them: a half cent
// away from zero (12.125 is "12.13", where the C library writes "12.12"), minus zero as "0.00",
// a small negative amount as "-0.00". Pay amounts of every shape, and numbers of every size.
TEST_F(PunchTextTest, TwoDecimalsWritesAmountsAsTheTextLibraryDoes) {
    const double fixed[] = {0.125,        0.375,
                            -0.125,       12.125,
                            1.005,        2.675,
                            0.005,        0.015,
                            -0.001,       -0.005,
                            0.0,          -0.0,
                            0.995,        -0.995,
                            99999.995,    1e-300,
                            1e11 + 0.125, 1e12 + 0.125,
                            1e20,         -1e20,
                            std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double v : fixed) {
        EXPECT_EQ(TwoDecimals(v), QString::number(v, 'f', 2)) << v;
    }
    XorShift next(0x2545F4914F6CDD1DULL);
    int differing = 0;
    for (int i = 0; i < 200000; ++i) {
        double v = 0;
        switch (i % 4) {
            case 0:  // minutes at a rate: hours * rate + minutes * rate / 60
                v = static_cast<double>(next() % 100000) *
                    (static_cast<double>(next() % 9000) / 100.0) / 60.0;
                break;
            case 1:  // eighths and other exact binary fractions: every half cent a tie
                v = std::ldexp(static_cast<double>(next() % 100000000),
                               -static_cast<int>(next() % 12));
                break;
            case 2:  // cents added up
                v = static_cast<double>(next() % 10000000) / 100.0;
                break;
            default: {  // any finite double
                const std::uint64_t bits = next();
                std::memcpy(&v, &bits, sizeof v);
                if (!std::isfinite(v)) {
                    continue;
                }
            }
        }
        if (next() % 2 == 0) {
            v = -v;
        }
        if (TwoDecimals(v) != QString::number(v, 'f', 2) && ++differing <= 5) {
            ADD_FAILURE() << "TwoDecimals differs at " << QString::number(v, 'g', 17).toStdString();
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PunchTextTest, LeadingNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"8", 8},
                          Case{" 7.5 ", 7.5},
                          Case{"4 0", 40},
                          Case{"40.5", 40.5},
                          Case{"12abc", 12},
                          Case{"abc", 0},
                          Case{"", 0},
                          Case{"-3", -3},
                          Case{"1.2.3", 1.2},
                          Case{".5", 0.5},
                          Case{"0042", 42},
                          Case{"+5", 5},
                          Case{"--5", 0},
                          Case{"5-3", 5},
                          Case{" - 5", -5},
                          Case{"-", 0},
                          Case{"12.", 12},
                          Case{"-.5", -0.5},
                          Case{"\t30", 30},
                          Case{"123456789012345", 123456789012345.0},
                          Case{"1234567890123456", 1234567890123456.0},
                          Case{"99999999999999999999", 1e20},
                          Case{"3\xB5", 3},
                          Case{"\xA0 9", 0}}) {
        const std::string_view bytes(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        // A record's field is read from its bytes the same way.
        EXPECT_DOUBLE_EQ(LeadingNumberOfBytes(bytes), c.value) << c.text;
    }
    // A number longer than the short reading takes reads the same way.
    const std::string_view longer("1234567890123456789012345678901234567890.5");
    EXPECT_DOUBLE_EQ(LeadingNumberOfBytes(longer), 1.2345678901234568e39);
    EXPECT_EQ(LeadingNumberOfBytes(longer),
              LeadingNumber(QString::fromLatin1(longer.data(), longer.size())));
    // The bytes are read to their end, NUL bytes and all, as a text of them is.
    EXPECT_EQ(LeadingNumberOfBytes(std::string_view("\0"
                                                    "7",
                                                    2)),
              0);
    EXPECT_EQ(LeadingNumberOfBytes(std::string_view(" 7\0", 3)), 7);
    EXPECT_TRUE(std::signbit(LeadingNumberOfBytes("-0")));
    // A whole number reads exactly as the text library reads its digits, the sign of a
    // negative zero included.
    EXPECT_TRUE(std::signbit(LeadingNumber(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(LeadingNumber(QStringLiteral("0"))));
    for (const char* digits : {"7", "30", "-45", "900719925474099", "000000000000001"}) {
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(digits)),
                  QString::fromLatin1(digits).toDouble())
            << digits;
    }
    EXPECT_EQ(RoundHalfEven(40.5), 40);
    EXPECT_EQ(RoundHalfEven(41.5), 42);
    EXPECT_EQ(RoundHalfEven(19.8), 20);
}

// Decimal texts of every length up to and past the short reading's exact one (15 digits),
// leading zeros, a sign and a point anywhere: each reads to the very double the text library
// parses, from a text and from a record's bytes.
TEST_F(PunchTextTest, DecimalsReadAsTheTextLibraryParsesThem) {
    XorShift next(0x9E3779B97F4A7C15ULL);
    int differing = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        switch (next() % 4) {
            case 0:
                text += '-';
                break;
            case 1:
                text += '+';
                break;
            default:
                break;
        }
        const int digits = 1 + static_cast<int>(next() % 19);
        const int point = static_cast<int>(next() % (digits + 2));  // past the end: none
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + (next() % 3 == 0 ? 0 : next() % 10));
        }
        const QString q = QString::fromStdString(text);
        bool ok = false;
        const double expected = q.toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        const double fromText = LeadingNumber(q);
        const double fromBytes = LeadingNumberOfBytes(text);
        const auto same = [expected](double v) {
            return v == expected && std::signbit(v) == std::signbit(expected);
        };
        if ((!same(fromText) || !same(fromBytes)) && ++differing <= 5) {
            ADD_FAILURE() << "LeadingNumber differs at " << text;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PunchTextTest, ToInt32RoundsHalfEvenAndStaysInRange) {
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    struct Case {
        double value;
        int32_t whole;
    };
    for (const Case c :
         {Case{2.5, 2}, Case{-2.5, -2}, Case{3.5, 4}, Case{-0.4, 0}, Case{2147483647.4, kHigh},
          Case{1e12, kHigh}, Case{-2147483648.4, kLow}, Case{-1e12, kLow}, Case{std::nan(""), kLow},
          Case{std::numeric_limits<double>::infinity(), kHigh}}) {
        EXPECT_EQ(ToInt32(c.value), c.whole) << c.value;
    }
}

}  // namespace
}  // namespace pw::test

#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/fixture.h"

#include <QLocale>

namespace pw::test {
namespace {

class DateTextTest : public PunchwellTest {};

// A short date format given as a Qt pattern, standing in for the system's.
ShortDateFormatter Pattern(const QString& pattern) {
    return [pattern](const QDate& date) { return QLocale::c().toString(date, pattern); };
}

struct ProbeCase {
    const char* pattern;
    const char* order;
    const char* separator;
};

TEST_F(DateTextTest, ProbeFindsTheOrderAndSeparatorOfTheShortDate) {
    const ProbeCase cases[] = {
        {"MM/dd/yyyy", "1", "/"},  // 12/30/2000
        {"M/d/yy", "1", "/"},      // 12/30/00
        {"dd.MM.yyyy", "2", "."},  // 30.12.2000
        {"dd/MM/yy", "2", "/"},    // 30/12/00
        {"yyyy-MM-dd", "3", "-"},  // 2000-12-30: "20" says month first, 1999 overrides
        {"yy/MM/dd", "3", "/"},    // 99/12/01 for the 1st of December 1999
        {"yyyy. MM. dd.", "3", ". "},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        DateOrder.clear();
        SetDateSeparator(QStringLiteral("?"));
        ProbeDateOrder(Pattern(QString::fromLatin1(c.pattern)));
        EXPECT_EQ(DateOrder, QLatin1String(c.order));
        EXPECT_EQ(DateSeparator(), QLatin1String(c.separator));
    }
}

TEST_F(DateTextTest, DayFirstSystemPrintsTheLongFormatWithItsOwnSeparator) {
    ProbeDateOrder(Pattern(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(DateFmtLong, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(FormatDate(QDate(2000, 12, 30), DateFmtLong), QStringLiteral("30.12.2000"));
}

// Formats written in turns (as a punch writes its long and medium dates), years of every
// width, and a separator change between two writes of the same format.
TEST_F(DateTextTest, FormatsWrittenInTurnsEachKeepTheirOwnLayout) {
    SetDateSeparator(QStringLiteral("/"));
    struct Case {
        QDate date;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2026, 12, 14), "mm/dd/yyyy", "12/14/2026"},
        {QDate(2026, 12, 14), "mmm dd yyyy", "Dec 14 2026"},
        {QDate(2026, 1, 5), "mm/dd/yyyy", "01/05/2026"},
        {QDate(2026, 1, 5), "mmmm dd, yyyy", "January 05, 2026"},
        {QDate(2009, 3, 9), "yy/mm/dd", "09/03/09"},
        {QDate(999, 3, 9), "mm/dd/yyyy", "03/09/0999"},
        {QDate(10000, 3, 9), "mm/dd/yyyy", "03/09/10000"},
        {QDate(2000, 12, 30), "ddmmyy", "301200"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(FormatDate(c.date, QString::fromLatin1(c.format)), QLatin1String(c.expected))
                << c.format;
        }
    }
    SetDateSeparator(QStringLiteral("-"));
    EXPECT_EQ(FormatDate(QDate(2026, 12, 14), QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("12-14-2026"));
}

TEST_F(DateTextTest, ProbeOfMonthFirstSystemSetsTheMonthFirstFormats) {
    DateOrder.clear();
    DateFmtMedium.clear();
    ProbeDateOrder(Pattern(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(DateOrder, QStringLiteral("1"));
    EXPECT_EQ(DateFmtMedium, QStringLiteral("mmm dd yyyy"));
}

TEST_F(DateTextTest, EachOrderGivesItsEightFormats) {
    struct Column {
        const char* order;
        std::array<const char*, 8> formats;
    };
    const Column columns[] = {
        {"1",
         {"mm/dd/yyyy", "mm/dd/yy", "mmddyy", "mmm dd yyyy", "mmm dd, yyyy", "mmmm dd, yyyy",
          "mm-dd-yy", "mmm dd"}},
        {"2",
         {"dd/mm/yyyy", "dd/mm/yy", "ddmmyy", "dd mmm yyyy", "dd mmm yyyy", "dd mmmm yyyy",
          "dd-mm-yy", "dd mmm"}},
        {"3",
         {"yyyy/mm/dd", "yy/mm/dd", "yymmdd", "yyyy mmm dd", "yyyy mmm dd", "yyyy mmmm dd",
          "yy-mm-dd", "mmm dd"}},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.order);
        DateOrder = QLatin1String(c.order);
        SetDateFormats();
        const std::array<QString, 8> got = {DateFmtLong,   DateFmtShort,   DateFmtCompact,
                                            DateFmtMedium, DateFmtMedium2, DateFmtFull,
                                            DateFmtDash,   DateFmtMonthDay};
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i], QLatin1String(c.formats[i])) << "format " << i;
        }
    }
}

TEST_F(DateTextTest, UnknownOrderLeavesTheFormatsAlone) {
    DateOrder = QStringLiteral("2");
    SetDateFormats();
    for (const char* order : {"4", "", "12"}) {
        DateOrder = QLatin1String(order);
        SetDateFormats();
        EXPECT_EQ(DateFmtLong, QStringLiteral("dd/mm/yyyy")) << order;
        EXPECT_EQ(DateFmtMonthDay, QStringLiteral("dd mmm")) << order;
    }
}

TEST_F(DateTextTest, SystemShortDateDrivesTheProbeWithoutFailing) {
    ProbeDateOrder();
    EXPECT_TRUE(DateOrder == QLatin1String("1") || DateOrder == QLatin1String("2") ||
                DateOrder == QLatin1String("3"));
    EXPECT_FALSE(DateFmtLong.isEmpty());
}

}  // namespace
}  // namespace pw::test

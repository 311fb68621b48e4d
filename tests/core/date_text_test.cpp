#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/default_locale.h"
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
        {"d.MM.yy 'g'.", "2", "."},  // a letter after the year is no month name
        // No three numbers with a separator between them: month first with "/".
        {"d MMM yyyy", "1", "/"},        // 30 Dec 2000, as Qt's C locale writes it
        {"MMMM d, yyyy", "1", "/"},      // December 30, 2000
        {"yyyyMMdd", "1", "/"},          // 20001230
        {"dd'de'MM'de'yyyy", "2", "/"},  // the order reads, letters are no separator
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

// The probe under the language settings of real computers: the order and the separator of the
// locale's short date, or month first with "/" where it shows a month name (C, POSIX). Digits of
// other scripts and the marks that steer the writing direction are read past.
TEST_F(DateTextTest, ProbeGivesASaneOrderAndSeparatorUnderEveryLocale) {
    struct Case {
        const char* locale;
        const char* order;
        const char* separator;
        const char* longDate;  // the 14th of December 2026 in DateFmtLong
    };
    const Case cases[] = {
        {"C.UTF-8", "1", "/", "12/14/2026"},  {"C", "1", "/", "12/14/2026"},
        {"POSIX", "1", "/", "12/14/2026"},    {"en_US", "1", "/", "12/14/2026"},
        {"en_GB", "2", "/", "14/12/2026"},    {"de_DE", "2", ".", "14.12.2026"},
        {"fr_FR", "2", "/", "14/12/2026"},    {"nl_NL", "2", "-", "14-12-2026"},
        {"bg_BG", "2", ".", "14.12.2026"},    {"ar_EG", "2", "/", "14/12/2026"},
        {"ja_JP", "3", "/", "2026/12/14"},    {"sv_SE", "3", "-", "2026-12-14"},
        {"ko_KR", "3", ". ", "2026. 12. 14"}, {"fa_IR", "3", "/", "2026/12/14"},
    };
    DefaultLocale locale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        DateOrder.clear();
        SetDateSeparator(QStringLiteral("?"));
        locale.Use(QString::fromLatin1(c.locale));
        EXPECT_EQ(DateOrder, QLatin1String(c.order));
        EXPECT_EQ(DateSeparator(), QLatin1String(c.separator));
        EXPECT_EQ(FormatDate(QDate(2026, 12, 14), DateFmtLong), QLatin1String(c.longDate));
        // What is stored is the same under every locale.
        EXPECT_EQ(FormatDate(QDate(2026, 12, 14), DateFmtMedium), QStringLiteral("Dec 14 2026"));
    }
}

// Dates with a month name written under any date order read as the same date, so records
// written before stored dates had one order still read.
TEST_F(DateTextTest, NamedMonthDatesReadWhateverOrderWroteThem) {
    const QDate day(2026, 12, 4);
    for (const char* format : {"mmm dd yyyy", "dd mmm yyyy", "yyyy mmm dd", "mmm dd, yyyy"}) {
        for (const char* text : {"Dec 04 2026", "04 Dec 2026", "2026 Dec 04", "Dec 04, 2026"}) {
            EXPECT_EQ(ParseDate(QString::fromLatin1(text), QString::fromLatin1(format)), day)
                << text << " as " << format;
        }
    }
    EXPECT_EQ(ParseDate("04 December 2026", "mmmm dd, yyyy"), day);
    EXPECT_EQ(ParseDate("2026 December 04", "dd mmmm yyyy"), day);
    EXPECT_EQ(ParseDate("04 Dec", "mmm dd").toString("MMdd"), "1204");
    // Numbers alone stay in the format's own order, and a wrong text stays no date.
    EXPECT_EQ(ParseDate("12/04/2026", "mm/dd/yyyy"), day);
    EXPECT_EQ(ParseDate("04/12/2026", "mm/dd/yyyy"), QDate(2026, 4, 12));
    EXPECT_FALSE(ParseDate("Dec 04 2026", "mm/dd/yyyy").isValid());
    EXPECT_FALSE(ParseDate("Dex 04 2026", "mmm dd yyyy").isValid());
    EXPECT_FALSE(ParseDate("04 Dec 2026 x", "mmm dd yyyy").isValid());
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
    // More dates than are kept of a format, in turns with another format, each written again
    // after the others: each keeps its own text.
    for (int round = 0; round < 2; ++round) {
        for (int d = 0; d < 20; ++d) {
            const QDate date = QDate(2026, 12, 1).addDays(round == 0 ? d : 19 - d);
            EXPECT_EQ(FormatDate(date, QStringLiteral("mm/dd/yyyy")),
                      date.toString(QStringLiteral("MM/dd/yyyy")));
            EXPECT_EQ(FormatDate(date, QStringLiteral("dd/mm/yyyy")),
                      date.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    SetDateSeparator(QStringLiteral("-"));
    EXPECT_EQ(FormatDate(QDate(2026, 12, 14), QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("12-14-2026"));
    EXPECT_EQ(FormatDate(QDate(2026, 12, 1), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("01-12-2026"));
}

TEST_F(DateTextTest, ProbeOfMonthFirstSystemSetsTheMonthFirstFormats) {
    DateOrder.clear();
    DateFmtMedium.clear();
    ProbeDateOrder(Pattern(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(DateOrder, QStringLiteral("1"));
    EXPECT_EQ(DateFmtMedium, QStringLiteral("mmm dd yyyy"));
}

// The compact and the medium format go into file names and records that every computer reads:
// they are month first under every order. The others are shown and follow the order.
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
         {"dd/mm/yyyy", "dd/mm/yy", "mmddyy", "mmm dd yyyy", "dd mmm yyyy", "dd mmmm yyyy",
          "dd-mm-yy", "dd mmm"}},
        {"3",
         {"yyyy/mm/dd", "yy/mm/dd", "mmddyy", "mmm dd yyyy", "yyyy mmm dd", "yyyy mmmm dd",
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

// A date written into a file is month first with English month names under every language;
// the medium date shown to a person follows the user's order.
TEST_F(DateTextTest, StoredDatesAreTheSameUnderEveryLanguageAndShownOnesFollowTheOrder) {
    const QDate day(2026, 12, 18);
    struct Case {
        const char* language;
        const char* shown;
    };
    const Case cases[] = {
        {"en_US", "Dec 18 2026"},
        {"de_DE", "18 Dec 2026"},
        {"fr_FR", "18 Dec 2026"},
        {"ja_JP", "2026 Dec 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const DefaultLocale language{QString::fromLatin1(c.language)};
        EXPECT_EQ(StoredDate(day), QStringLiteral("Dec 18 2026"));
        EXPECT_EQ(StoredDate(day, StoredDateForm::MonthDay), QStringLiteral("Dec 18"));
        EXPECT_EQ(StoredDate(day, StoredDateForm::Compact), QStringLiteral("121826"));
        EXPECT_EQ(StoredDate(day), FormatDate(day, DateFmtMedium));
        EXPECT_EQ(StoredDate(day, StoredDateForm::Compact), FormatDate(day, DateFmtCompact));
        EXPECT_EQ(FormatDate(day, ShownMediumFormat()), QLatin1String(c.shown));
        EXPECT_EQ(ParseDate(FormatDate(day, ShownMediumFormat()), DateFmtMedium), day);
    }
    EXPECT_EQ(StoredDate(QDate()), QString());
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

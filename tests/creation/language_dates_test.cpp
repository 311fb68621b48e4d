// Dates under the computer's language settings. Dates stored by one computer and read by
// another whose settings differ (the card names and days, the holiday table, the day tags of
// tips and miles) name the same days on both, and cards stored under another date order before
// dates had one order are still found; dates shown follow each computer's own settings.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/punch_text.h"
#include "clock/rack.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "creation/card_conflicts.h"
#include "creation/card_settings_file.h"
#include "creation/create_cards_window.h"
#include "creation/holiday_credits.h"
#include "creation/new_card.h"
#include "dialogs/keypad_logic.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/tag_date.h"

#include <QDir>
#include <QLabel>

namespace pw::test {
namespace {

class LanguageDatesTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    }

    static std::vector<QDate> Days(const QDate& first) {
        std::vector<QDate> days;
        for (int d = 0; d < 7; ++d) {
            days.push_back(first.addDays(d));
        }
        return days;
    }

    static QStringList DayTexts(const QDate& first) {
        QStringList texts;
        for (const QDate& day : Days(first)) {
            texts << FormatDate(day, DateFmtMedium);
        }
        return texts;
    }

    EmployeeRecord employee_;
};

const QDate kFirst(2026, 12, 14);  // Monday; the fixture's today
const QDate kLast = kFirst.addDays(6);

TEST_F(LanguageDatesTest, DatesStoredUnderOneLanguageReadTheSameUnderAnother) {
    struct Computers {
        const char* writer;
        const char* writerOrder;
        const char* reader;
        const char* readerOrder;
    };
    const Computers pairs[] = {{"en_US", "1", "de_DE", "2"},
                               {"de_DE", "2", "en_US", "1"},
                               {"en_GB", "2", "ja_JP", "3"},
                               {"C.UTF-8", "1", "fr_FR", "2"}};
    DefaultLocale locale;
    int run = 0;
    for (const Computers& c : pairs) {
        SCOPED_TRACE(std::string(c.writer) + " writes, " + c.reader + " reads");
        StartProgramFolder(QStringLiteral("installation%1").arg(++run));

        // The writing computer saves the holiday table and creates a card.
        locale.Use(QString::fromLatin1(c.writer));
        ASSERT_EQ(DateOrder, QLatin1String(c.writerOrder)) << "the probe reads the language";
        CardCreateSettings settings = DefaultCardSettings(CardCreateSettings{});
        settings.HolidayOn[1] = 1;  // Christmas
        settings.HolidayOn[2] = 1;  // 4th Of July
        ASSERT_TRUE(SaveCardSettings(CardSettingsPath(), settings).ok);
        const QString folder = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString name = CardFileName(kFirst, kLast);
        const QString path = folder + QLatin1Char('/') + name;
        ASSERT_TRUE(WriteCard(path, BuildNewCard(employee_, settings, {}, {kFirst, kLast})).ok);
        const QString tipsTag = CardDayTag(FormatDate(kFirst, DateFmtMedium), 2);

        // The reading computer.
        locale.Use(QString::fromLatin1(c.reader));
        ASSERT_EQ(DateOrder, QLatin1String(c.readerOrder)) << "the probe reads the language";
        const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
        EXPECT_TRUE(load.message.isEmpty()) << load.message.toStdString();
        const auto christmas = HolidayCredits(load.settings, Days(QDate(2026, 12, 21)));
        ASSERT_EQ(christmas.size(), 1u);
        EXPECT_EQ(christmas[0].day, 4) << "Friday 25 December";
        const auto july = HolidayCredits(load.settings, Days(QDate(2026, 6, 29)));
        ASSERT_EQ(july.size(), 1u);
        EXPECT_EQ(july[0].day, 5) << "Saturday 4 July";

        EXPECT_EQ(CardFileName(kFirst, kLast), name) << "both computers name the card alike";
        EXPECT_EQ(ScanCardFolder(folder, Today(), DateFmtMedium).names, QStringList{name});
        const ConflictScan scan =
            ScanCardConflicts(SettleCardFolder(folder).room, DayTexts(kFirst.addDays(3)),
                              CardFileName(kFirst.addDays(3), kLast));
        EXPECT_EQ(scan.conflicts, QStringList{path});
        CardSet card{};
        ASSERT_TRUE(ReadCard(path, card).ok);
        EXPECT_EQ(ParseDate(card[1].DayDate[1].Trimmed(), DateFmtMedium), kFirst);
        EXPECT_EQ(ReadDateText(card[1].DayDate[7].Trimmed()), kLast);
        EXPECT_EQ(TagDate(tipsTag.toLatin1(), kFirst, kLast), kFirst.addDays(2));
    }
}

// A card that a day-first computer stored before dates had one order, "14 Dec 2026 -
// 20 Dec 2026.Crd" with its days written day first, is still today's card in the rack, still
// read by its days, and still a conflict for a new card of the same days.
TEST_F(LanguageDatesTest, ACardStoredDayFirstBeforeIsStillFound) {
    const QString folder = CardFolderPath(employee_).value();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString dayFirst = QStringLiteral("dd mmm yyyy");
    CardSet old = CardBuilder(employee_, kFirst).Build();
    for (int d = 0; d < 7; ++d) {
        old[1].DayDate[static_cast<std::size_t>(d + 1)] = FormatDate(kFirst.addDays(d), dayFirst);
    }
    const QString name = FormatDate(kFirst, dayFirst) + QStringLiteral(" - ") +
                         FormatDate(kLast, dayFirst) + QStringLiteral(".Crd");
    const QString path = folder + QLatin1Char('/') + name;
    ASSERT_TRUE(WriteCard(path, old).ok);

    DefaultLocale locale;
    const std::pair<const char*, const char*> languages[] = {
        {"en_US", "1"}, {"de_DE", "2"}, {"ja_JP", "3"}};
    for (const auto& [language, order] : languages) {
        SCOPED_TRACE(language);
        locale.Use(QString::fromLatin1(language));
        ASSERT_EQ(DateOrder, QLatin1String(order)) << "the probe reads the language";
        EXPECT_EQ(ScanCardFolder(folder, Today(), DateFmtMedium).names, QStringList{name});
        EXPECT_EQ(ScanCardConflicts(SettleCardFolder(folder).room, DayTexts(kFirst),
                                    CardFileName(kFirst, kLast))
                      .conflicts,
                  QStringList{path});
        EXPECT_EQ(ParseDate(old[1].DayDate[3].Trimmed(), DateFmtMedium), kFirst.addDays(2));
    }
}

// Create Cards shows today in the computer's short date order and separator (never a month
// name taken for a separator, as Qt's C locale writes "14 Dec 2026") and the holidays in the
// computer's order; what it stores is month first on every computer.
TEST_F(LanguageDatesTest, CreateCardsShowsDatesInTheComputersOrderAndStoresOneOrder) {
    struct Case {
        const char* locale;
        const char* today;
        const char* christmas;
    };
    const Case cases[] = {
        {"C.UTF-8", "12/14/2026", "12/25  -  8 Hrs."},
        {"de_DE", "14.12.2026", "25/12  -  8 Hrs."},
        {"ja_JP", "2026/12/14", "12/25  -  8 Hrs."},
    };
    DefaultLocale locale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        locale.Use(QString::fromLatin1(c.locale));
        Form4 f;
        EXPECT_EQ(f.Tree().Get<QLabel>("TheDate", 0)->text(), QLatin1String(c.today));
        EXPECT_EQ(f.Tree().Get<QLabel>("DayWeek", 0)->text(), QStringLiteral("Monday"));
        EXPECT_EQ(f.StartDate(), kFirst);
        EXPECT_EQ(f.Tree().Get<QLabel>("HolidayText", 1)->text(), QLatin1String(c.christmas));
        f.iconbutton_Click(0);  // Finished
        EXPECT_EQ(ReadBytes(CardSettingsPath()).mid(250, 22), QByteArray("12/25  -  8 Hrs.      "));
    }
}

}  // namespace
}  // namespace pw::test

// Tips and miles entered at the clock reach the time sheet: entered on the own card from the
// rack of the real main window, saved, then counted by the manager panel's time sheet on its
// lines, in its CSV and on its printed pages, on a card that runs into the new year.

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "clock/rack_window_fixture.h"
#include "clock/ribbon_actions.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "platform/printer_page.h"
#include "sheets/sheet_engine.h"
#include "sheets/sheet_window.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "support/borrowed_page.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "support/time_sheet_script.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace pw::test {
namespace {

// The card's week runs from Tuesday 29 December 2026 to Monday 4 January 2027.
const QDate kFirst(2026, 12, 29);
const QDate kLast = kFirst.addDays(6);

// What one time sheet showed: its lines, its CSV file and the texts of its printed pages.
struct SheetSeen {
    QStringList lines;
    QByteArray csv;
    QStringList printed;
};

class DayEntriesSheetTest : public RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        Hooks.ProgramMessage = [](int16_t preset) { return preset; };
        // The clock reads Saturday 2 January 2027: the card of the rack is the one across the
        // new year.
        SetClock(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
        TimeFormatName = "Medium Time";
        const EmployeeRecord ada =
            EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Pin("").Build();
        Emp[4] = ada;
        ASSERT_TRUE(WriteEmployeeSlot(4, ada));
        CardBuilder b(ada, kFirst);
        CardSet card = b.Build();
        card[1].MileageRate = "0.50";
        // Eight hours on New Year's Eve and on 2 January, punched earlier.
        for (const int row : {2, 4}) {
            const QString date = FormatDate(kFirst.addDays(row), DateFmtMedium);
            card[1].PunchText[static_cast<std::size_t>(PunchSlot(0, row, 0))] = "08:00 am";
            card[1].PunchDate[static_cast<std::size_t>(PunchSlot(0, row, 0))] = date;
            card[1].PunchText[static_cast<std::size_t>(PunchSlot(0, row, 1))] = "04:00 pm";
            card[1].PunchDate[static_cast<std::size_t>(PunchSlot(0, row, 1))] = date;
        }
        QDir().mkpath(CardFolderPath(ada).value());
        folder_ = CardFolderName(ada);
        file_ = b.FileName();
        path_ = CardFolderPath(ada).value() + "/" + file_;
        ASSERT_TRUE(WriteCard(path_, card));
        window_ = std::make_unique<Form1>();
        window_->show();
        Hooks.EmployeeLists.mainEmployeeList({{"Lovelace , Ada B   1001", 4}});
        Hooks.Windows.EmpSlider(0);
        FillEmpLists();
        CurrencySymbol = QStringLiteral("$");
    }

public:
    // The keypad answered with `keys` (digits, 11 the point), then "Insert".
    static std::function<int(QDialog&)> Type(std::vector<int> keys) {
        return [keys](QDialog& d) {
            auto& keypad = dynamic_cast<Form7&>(d);
            keypad.show();
            for (const int key : keys) {
                QTest::mouseClick(keypad.Label4[key], Qt::LeftButton);
            }
            QTest::mouseClick(keypad.Enter.caption, Qt::LeftButton);
            return keypad.result();
        };
    }

protected:
    // The manager panel's time sheet from `from` through `thru`: Create, Print, Export as CSV,
    // Finished.
    SheetSeen Sheet(const QDate& from, const QDate& thru) {
        SheetFromDate = FormatDate(from, DateFmtFull);
        SheetThruDate = FormatDate(thru, DateFmtFull);
        const QString csv = Data(QStringLiteral("sheet %1.csv").arg(from.toString(Qt::ISODate)));
        InstallHook picker(Hooks.Windows.ExportFileName,
                           [csv]() -> std::optional<QString> { return csv; });
        SheetSeen seen;
        std::unique_ptr<PageSink> page;
        ModalScript script;
        ThenTimeSheet(script, [&](Form8& sheet) {
            for (const SheetLine& line : sheet.Lines()) {
                seen.lines << line.text;
            }
            sheet.testPrinter = [&] {
                page = MakePrinterPage(QString(), Data(QStringLiteral("sheet.pdf")));
                return std::make_unique<BorrowedPage>(*page);
            };
            sheet.Image3_Click(1);  // Print
            sheet.Image3_Click(2);  // Export as CSV
            sheet.Image3_Click(0);  // Finished
        });
        ClickTimeSheet(window_->Manager());
        EXPECT_TRUE(script.Done());
        if (page) {
            for (const DrawnItem& d : page->Drawn()) {
                if (d.kind == DrawnItem::Kind::Text) {
                    seen.printed << d.text;
                }
            }
        }
        QFile file(csv);
        if (file.open(QIODevice::ReadOnly)) {
            seen.csv = file.readAll();
        }
        return seen;
    }
};

// The figures line `text` begins, as the sheet's lines, its CSV and its printed page hold it.
void ExpectShown(const SheetSeen& seen, const QString& text, const char* range) {
    EXPECT_FALSE(seen.lines.filter(text).isEmpty()) << range << ": " << text.toStdString();
    EXPECT_TRUE(seen.csv.contains(text.toLatin1())) << range << ": " << text.toStdString();
    EXPECT_FALSE(seen.printed.filter(text).isEmpty()) << range << ": " << text.toStdString();
}

// Tips and miles of New Year's Eve and of 2 January through the keypad on the own card, whose
// day rows show `eve` and `second`, saved, then counted by the sheet.
void EnterAndCount(Form1& window, const QString& path, const char* eve, const char* second,
                   const std::function<SheetSeen(const QDate&, const QDate&)>& sheet) {
    CardFaceView& f = window.Face();
    RibbonView& ribbon = window.Ribbon();
    {
        ModalScript script;
        script
            .Then(DayEntriesSheetTest::Type({1, 2, 11, 5}))  // tips of New Year's Eve: 12.5
            .Then(DayEntriesSheetTest::Type({7}))            // tips of 2 January: 7
            .Then(DayEntriesSheetTest::Type({2, 5}))         // miles of New Year's Eve: 25
            .Then(DayEntriesSheetTest::Type({1, 0}));        // miles of 2 January: 10
        QTest::mouseClick(window.Rack().Cards[0], Qt::LeftButton);
        ASSERT_TRUE(window.OwnCardShown());
        ASSERT_EQ(f.Label14[2]->text(), QString::fromLatin1(eve));
        ASSERT_EQ(f.Label14[4]->text(), QString::fromLatin1(second));
        for (QWidget* entry :
             {static_cast<QWidget*>(f.EnterTip[2]), static_cast<QWidget*>(f.EnterTip[4]),
              static_cast<QWidget*>(f.Label50[9]), static_cast<QWidget*>(f.Label50[11])}) {
            QTest::mouseClick(entry, Qt::LeftButton);
        }
        EXPECT_TRUE(script.Done());
        QTest::mouseClick(ribbon.SSRibbon3[kRibbonSave], Qt::LeftButton);
    }
    EXPECT_FALSE(window.OwnCardShown());
    // The card keeps what the clock stores: the amounts with the day labels as their tags,
    // written month first on every computer, whatever order the rows show.
    CardSet stored{};
    ASSERT_TRUE(ReadCard(path, stored).ok);
    EXPECT_EQ(stored[1].Tips[3].Trimmed(), QStringLiteral("**12.50"));
    EXPECT_EQ(stored[1].TipsTag[3].Trimmed(), QStringLiteral("Dec 31"));
    EXPECT_EQ(stored[1].Tips[5].Trimmed(), QStringLiteral("**7.00"));
    EXPECT_EQ(stored[1].TipsTag[5].Trimmed(), QStringLiteral("Jan 02"));
    EXPECT_EQ(stored[1].Miles[2].Trimmed(), QStringLiteral("25"));
    EXPECT_EQ(stored[1].MilesTag[2].Trimmed(), QStringLiteral("Dec 31"));
    EXPECT_EQ(stored[1].Miles[4].Trimmed(), QStringLiteral("10"));
    EXPECT_EQ(stored[1].MilesTag[4].Trimmed(), QStringLiteral("Jan 02"));

    // The whole card, then the old year's part of it and the new year's.
    const SheetSeen whole = sheet(kFirst, kLast);
    ExpectShown(whole, QStringLiteral("Declared Tips : 19.50"), "whole card");
    ExpectShown(whole, QStringLiteral("Mileage : 35  =  $ 17.50"), "whole card");
    const SheetSeen december = sheet(QDate(2026, 12, 27), QDate(2026, 12, 31));
    ExpectShown(december, QStringLiteral("Declared Tips : 12.50"), "December");
    ExpectShown(december, QStringLiteral("Mileage : 25  =  $ 12.50"), "December");
    const SheetSeen january = sheet(QDate(2027, 1, 1), QDate(2027, 1, 7));
    ExpectShown(january, QStringLiteral("Declared Tips : 7.00"), "January");
    ExpectShown(january, QStringLiteral("Mileage : 10  =  $ 5.00"), "January");
}

TEST_F(DayEntriesSheetTest, TipsAndMilesEnteredAtTheClockCountOnTheSheetAcrossTheNewYear) {
    const DefaultLocale language{QStringLiteral("en_US")};
    EnterAndCount(*window_, path_, "Dec 31", "Jan 02",
                  [this](const QDate& from, const QDate& thru) { return Sheet(from, thru); });
}

// Under a day-first language the rows show the day first, and the tags are written as under any
// other: the cards of one installation read the same on every computer.
TEST_F(DayEntriesSheetTest, TagsWrittenUnderADayFirstLanguageAreMonthFirst) {
    const DefaultLocale language{QStringLiteral("de_DE")};
    EnterAndCount(*window_, path_, "31 Dec", "02 Jan",
                  [this](const QDate& from, const QDate& thru) { return Sheet(from, thru); });
}

}  // namespace
}  // namespace pw::test

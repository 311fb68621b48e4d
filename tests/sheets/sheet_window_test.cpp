// The time sheet window over prepared cards: its defaults, Create with the sheet's lines and
// jump list, what clears a finished sheet, the range refusal, Esc, printing and export; and
// the whole road through the real main window: the manager panel's Timesheet, Create, Export.
#include "sheets/sheet_window.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "clock/rack_window_fixture.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "dialogs/calendar_window.h"
#include "mainwin/main_window.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "sheets/sheet_choices.h"
#include "store/employee_lists.h"
#include "support/builders.h"
#include "support/calendar_day.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "support/time_sheet_script.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMultiHash>
#include <QPaintEngine>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace pw::test {
namespace {

const QDate kWeekStart(2026, 12, 14);

// Ada's week: 10 hours on Monday, 8 on Tuesday.
void AdaWeek(CardSet& card) {
    for (int d = 0; d <= 1; ++d) {
        card[1].PunchText[static_cast<std::size_t>(PunchSlot(0, d, 0))] = "08:00 am";
        card[1].PunchDate[static_cast<std::size_t>(PunchSlot(0, d, 0))] =
            FormatDate(kWeekStart.addDays(d), DateFmtMedium);
        card[1].PunchText[static_cast<std::size_t>(PunchSlot(0, d, 1))] =
            d == 0 ? "06:00 pm" : "04:00 pm";
        card[1].PunchDate[static_cast<std::size_t>(PunchSlot(0, d, 1))] =
            FormatDate(kWeekStart.addDays(d), DateFmtMedium);
    }
}

class SheetWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Hooks.ProgramMessage = [this](int16_t preset) {
            messages_ << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            return preset;
        };
        const EmployeeRecord ada = EmployeeBuilder().Name("Ada", "B", "Lovelace").Build();
        Emp[1] = ada;
        Emp[2] = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
        FillEmpLists();
        CardBuilder b(ada, kWeekStart);
        CardSet card = b.Build();
        AdaWeek(card);
        QDir().mkpath(CardFolderPath(ada).value());
        ASSERT_TRUE(WriteCard(CardFolderPath(ada).value() + QLatin1Char('/') + b.FileName(), card));
        SheetFromDate = FormatDate(kWeekStart, DateFmtFull);
        SheetThruDate = FormatDate(kWeekStart.addDays(6), DateFmtFull);
        CurrencySymbol = QStringLiteral("$");
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    static int Selected(const Form8& w) {
        int n = 0;
        for (int i = 0; i < w.List1->count(); ++i) {
            n += w.List1->item(i)->isSelected() ? 1 : 0;
        }
        return n;
    }

    QStringList messages_;
};

TEST_F(SheetWindowTest, DefaultsCreateAndJump) {
    Form8 w;
    w.show();
    w.Timer1_Timer();
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral(" All Active Employees"));
    EXPECT_EQ(w.Combo2->itemText(0), QStringLiteral(" All Projects"));
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral(" Does Not Apply"));
    EXPECT_EQ(w.ORV->text(), QStringLiteral("None"));
    EXPECT_FALSE(w.HScroll2->isEnabled());
    EXPECT_TRUE(w.Option(kShowEarnings));
    EXPECT_TRUE(w.Option(kShowEmpty));
    EXPECT_FALSE(w.Option(kItemize));
    EXPECT_FALSE(w.Image3Button[2].caption->isEnabled());

    Click(w.Image2Button.caption);
    ASSERT_FALSE(w.Lines().empty());
    EXPECT_EQ(w.List1->count(), static_cast<int>(w.Lines().size()));
    // Ada, Bob (shown empty) and the totals: three heading lines, each selected.
    EXPECT_EQ(Selected(w), 3);
    EXPECT_EQ(w.Combo3->count(), 3);
    EXPECT_EQ(w.Combo3->itemText(0), kSheetTotalsTitle);
    EXPECT_TRUE(w.Image3Button[1].caption->isEnabled());
    EXPECT_TRUE(w.Image3Button[2].caption->isEnabled());
    QStringList texts;
    for (const SheetLine& l : w.Lines()) {
        texts << l.text;
    }
    // 18 hours at 15.00 less the 2 daily overtime hours at 22.50.
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tRegular :\t16:00\t240.00\tN/A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tDaily OT :\t2:00\t45.00\t0:00")));

    w.Combo3->setCurrentIndex(2);
    w.Combo3_Click();
    EXPECT_TRUE(w.ArrowPic->isVisible());
    const int line = w.ArrowPic->property("line").toInt();
    EXPECT_TRUE(w.Lines()[static_cast<std::size_t>(line)].text.contains(w.Combo3->itemText(2)));
    EXPECT_EQ(w.Lines()[static_cast<std::size_t>(line)].mark, kHeadingMark);
    // A click on the arrow puts it away.
    QTest::mouseClick(w.ArrowPic, Qt::LeftButton);
    EXPECT_FALSE(w.ArrowPic->isVisible());
}

// The view button switches a finished sheet to the hours worked alone and back; a choice
// that clears the sheet turns it off in the complete view.
// The calendar opens for the sheet's range; its Insert asks which end with its menu, and the
// menu's choice is not left behind once the calendar has closed.
TEST_F(SheetWindowTest, TheCalendarSetsTheEndItsMenuChooses) {
    Form8 w;
    w.show();
    w.Timer1_Timer();
    const QString from = w.DateLbl[0]->text();
    Hooks.CalendarMenu = [](QMenu& menu) -> QAction* {
        for (QAction* a : menu.actions()) {
            if (a->objectName() == QStringLiteral("mitem_enddate")) {
                return a;
            }
        }
        return nullptr;
    };
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& calendar = dynamic_cast<Form9&>(d);
        calendar.show();
        EXPECT_EQ(calendar.mitem_enddate->text(), QStringLiteral("Thru Date"));
        Click(CalendarDayCell(calendar, 18));
        Click(calendar.IconLabel[0]);
        return 0;
    });
    Click(w.CalBut[0]);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(SheetThruDate, QStringLiteral("December 18, 2026"));
    EXPECT_EQ(w.DateLbl[0]->text(), from);
    EXPECT_EQ(w.DateLbl[1]->text(), FormatDate(QDate(2026, 12, 18), DateFmtFull));
    EXPECT_EQ(DialogCode, 0);
}

TEST_F(SheetWindowTest, HoursOnlyViewOfAFinishedSheet) {
    Form8 w;
    w.show();
    w.Timer1_Timer();
    EXPECT_FALSE(w.BrownArrow[7]->isEnabled());
    Click(w.Image2Button.caption);
    ASSERT_FALSE(w.Lines().empty());
    ASSERT_TRUE(w.BrownArrow[7]->isEnabled());
    EXPECT_EQ(w.BrownArrow[7]->toolTip(), QStringLiteral("  Only View Hours Worked  "));
    const std::vector<SheetLine> complete = w.Lines();

    Click(w.BrownArrow[7]);
    ASSERT_TRUE(w.View().HoursOnly());
    QStringList shown;
    for (int i = 0; i < w.List1->count(); ++i) {
        shown << w.List1->item(i)->text();
    }
    // Bob shown without hours, then Ada: 10 and 8 hours, 16 regular and 2 daily overtime.
    const QString bob = FieldText(EmployeeDisplayName(Emp[2]));
    const QString ada = FieldText(EmployeeDisplayName(Emp[1])) + QStringLiteral("   ") +
                        Emp[1].EmployeeNumber.Trimmed();
    ASSERT_EQ(shown.size(), 10);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Showing Hours Only\t \t \t ")));
    EXPECT_EQ(shown[2],
              QStringLiteral("\t") + bob + QStringLiteral("   2002\tREG 0:00\tDOT 0:00\tWOT 0:00"));
    EXPECT_EQ(shown[4],
              QStringLiteral("\t") + ada + QStringLiteral("\tREG 16:00\tDOT 2:00\tWOT 0:00"));
    EXPECT_EQ(shown[7], QStringLiteral("\tTIME SHEET TOTALS\tRegular\tDaily OT\tWeekly OT"));
    EXPECT_EQ(shown[9], QStringLiteral("\t \t16:00 REG\t2:00 DOT\t0:00 WOT"));
    // The jump list finds its lines in the view shown; the sheet itself is unchanged.
    w.Combo3->setCurrentIndex(0);
    w.Combo3_Click();
    EXPECT_EQ(w.ArrowPic->property("line").toInt(), 7);
    EXPECT_EQ(w.Lines(), complete);

    Click(w.BrownArrow[7]);
    EXPECT_FALSE(w.View().HoursOnly());
    EXPECT_EQ(w.List1->count(), static_cast<int>(complete.size()));

    Click(w.BrownArrow[7]);
    w.Label44_Click(kShowEarnings);
    EXPECT_FALSE(w.BrownArrow[7]->isEnabled());
    EXPECT_FALSE(w.View().HoursOnly());
    EXPECT_EQ(w.List1->count(), 0);
}

// Records where text is drawn: each run of text with its box in device pixels.
class TextRecorder : public QPaintEngine {
public:
    struct Drawn {
        QString text;
        QRectF box;
    };
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPointF at = painter()->transform().map(p);
        drawn.push_back({item.text(), QRectF(at.x(), at.y() - item.ascent(), item.width(),
                                             item.ascent() + item.descent())});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Drawn> drawn;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<TextRecorder::Drawn>& Drawn() const { return engine_.drawn; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            default:
                return size_.width() / 4;
        }
    }

private:
    QSize size_;
    mutable TextRecorder engine_;
};

// What the drawn list shows under each heading of a row of headings: the text drawn on each
// other row whose right edge meets the heading's (the sheet's columns are right-aligned).
QMultiHash<QString, QString> UnderHeadings(const std::vector<TextRecorder::Drawn>& drawn,
                                           const QStringList& headings) {
    QMultiHash<QString, QString> under;
    for (const QString& heading : headings) {
        const auto h = std::find_if(drawn.begin(), drawn.end(), [&](const TextRecorder::Drawn& d) {
            return d.text == heading;
        });
        if (h == drawn.end()) {
            continue;
        }
        for (const TextRecorder::Drawn& d : drawn) {
            if (std::abs(d.box.right() - h->box.right()) < 1.5 &&
                std::abs(d.box.center().y() - h->box.center().y()) > 1) {
                under.insert(heading, d.text);
            }
        }
    }
    return under;
}

// A week of 49 hours on a card of 40 hours a day and none a week, which the card takes as 40
// hours a week: the complete view, the drawn hours-only view, the printout and the export
// show the 9 hours as weekly overtime and none as daily, under the same headings.
TEST_F(SheetWindowTest, BothViewsPrintAndExportSplitOvertimeUnderTheSameHeadings) {
    const EmployeeRecord& ada = Emp[1];
    CardBuilder b(ada, kWeekStart);
    for (int d = 0; d <= 4; ++d) {
        b.Punch(1, PunchSlot(0, d, 0), QStringLiteral("08:00 am"), kWeekStart.addDays(d));
        b.Punch(1, PunchSlot(0, d, 1),
                d < 4 ? QStringLiteral("06:00 pm") : QStringLiteral("05:00 pm"),
                kWeekStart.addDays(d));
    }
    CardSet card = b.Build();
    card[1].OtAfterA = "40/0";
    ASSERT_TRUE(WriteCard(CardFolderPath(ada).value() + QLatin1Char('/') + b.FileName(), card));

    Form8 w;
    w.show();
    w.Timer1_Timer();
    Click(w.Image2Button.caption);
    ASSERT_FALSE(w.Lines().empty());
    QStringList complete;
    for (const SheetLine& l : w.Lines()) {
        complete << l.text;
    }
    EXPECT_TRUE(complete.contains(QStringLiteral("\t \tDaily OT :\t0:00\t0.00\t0:00")));
    EXPECT_TRUE(complete.contains(QStringLiteral("\t \tWeekly OT :\t9:00\t202.50\t0:00")));

    Click(w.BrownArrow[7]);
    ASSERT_TRUE(w.View().HoursOnly());
    TextDevice device(w.List1->size());
    w.List1->render(&device);
    const QMultiHash<QString, QString> under = UnderHeadings(
        device.Drawn(),
        {QStringLiteral("Regular"), QStringLiteral("Daily OT"), QStringLiteral("Weekly OT")});
    EXPECT_TRUE(under.contains(QStringLiteral("Regular"), QStringLiteral("40:00 REG")));
    EXPECT_TRUE(under.contains(QStringLiteral("Daily OT"), QStringLiteral("0:00 DOT")));
    EXPECT_TRUE(under.contains(QStringLiteral("Weekly OT"), QStringLiteral("9:00 WOT")));
    EXPECT_TRUE(under.contains(QStringLiteral("Weekly OT"), QStringLiteral("WOT 9:00")));
    EXPECT_FALSE(under.contains(QStringLiteral("Daily OT"), QStringLiteral("9:00 OTA")));
    EXPECT_FALSE(under.contains(QStringLiteral("Daily OT"), QStringLiteral("OTA 9:00")));

    // Printed from the hours-only view: the complete sheet, as the list shows it.
    const QString pdf = Data(QStringLiteral("split.pdf"));
    w.testPrinter = [pdf] { return MakePrinterPage(QString(), pdf); };
    Click(w.Image3Button[1].caption);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    QStringList printed;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
        // A line's overtime row, after the employee's details printed at its left.
        const qsizetype at =
            line.indexOf(QRegularExpression(QStringLiteral("(Daily|Weekly) OT :")));
        if (at >= 0) {
            printed << line.mid(at).simplified();
        }
    }
    // Bob's block, Ada's and the totals.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Daily OT : 0:00 $ 0.00 0:00"),
                                    QStringLiteral("Weekly OT : 0:00 $ 0.00 0:00"),
                                    QStringLiteral("Daily OT : 0:00 $ 0.00 0:00"),
                                    QStringLiteral("Weekly OT : 9:00 $ 202.50 0:00"),
                                    QStringLiteral("Daily OT : 0:00 0.00 0:00"),
                                    QStringLiteral("Weekly OT : 9:00 202.50 0:00")}))
        << printed.join(QLatin1Char('|')).toStdString();

    const QString csv = Data(QStringLiteral("Pwl Export Data/split.csv"));
    QDir().mkpath(Data(QStringLiteral("Pwl Export Data")));
    {
        InstallHook picker(Hooks.Windows.ExportFileName,
                           [csv]() -> std::optional<QString> { return csv; });
        Click(w.Image3Button[2].caption);
    }
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    EXPECT_TRUE(exported.contains(",,Daily OT :,0,00,$ 0.00,0:00")) << exported.toStdString();
    EXPECT_TRUE(exported.contains(",,Weekly OT :,9,00,$ 202.50,0:00")) << exported.toStdString();
}

// The hours-only view of a long week, 80 hours of which 40 are daily overtime: on every line the
// texts drawn stand apart by at least a blank, the rules of the totals' columns and "40:00 DOT"
// beside "40:00 REG" included.
TEST_F(SheetWindowTest, TheHoursOnlyColumnsStandApart) {
    const EmployeeRecord& ada = Emp[1];
    CardBuilder b(ada, kWeekStart);
    for (int d = 0; d <= 4; ++d) {
        b.Punch(1, PunchSlot(0, d, 0), QStringLiteral("06:00 am"), kWeekStart.addDays(d));
        b.Punch(1, PunchSlot(0, d, 1), QStringLiteral("10:00 pm"), kWeekStart.addDays(d));
    }
    CardSet card = b.Build();
    card[1].OtAfterA = "8/0";
    ASSERT_TRUE(WriteCard(CardFolderPath(ada).value() + QLatin1Char('/') + b.FileName(), card));

    Form8 w;
    w.show();
    w.Timer1_Timer();
    Click(w.Image2Button.caption);
    Click(w.BrownArrow[7]);
    ASSERT_TRUE(w.View().HoursOnly());
    TextDevice device(w.List1->size());
    w.List1->render(&device);
    std::vector<TextRecorder::Drawn> drawn;
    for (const TextRecorder::Drawn& d : device.Drawn()) {
        if (!d.text.trimmed().isEmpty()) {
            drawn.push_back(d);
        }
    }
    const auto texts = [&drawn] {
        QStringList all;
        for (const TextRecorder::Drawn& d : drawn) {
            all << d.text;
        }
        return all;
    }();
    ASSERT_TRUE(texts.contains(QStringLiteral("40:00 DOT"))) << texts.join('|').toStdString();
    ASSERT_TRUE(texts.contains(QStringLiteral("40:00 REG")));
    ASSERT_TRUE(texts.contains(QStringLiteral("DOT 40:00")));
    const double blank = QFontMetricsF(w.List1->font()).horizontalAdvance(QLatin1Char(' '));
    int rules = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        rules += drawn[i].text.startsWith(QStringLiteral("------")) ? 1 : 0;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const QRectF& a = drawn[i].box;
            const QRectF& b = drawn[j].box;
            if (std::abs(a.center().y() - b.center().y()) > 1) {
                continue;  // another line
            }
            const double gap = a.left() < b.left() ? b.left() - a.right() : a.left() - b.right();
            EXPECT_GE(gap, blank - 0.5) << "\"" << drawn[i].text.toStdString() << "\" and \""
                                        << drawn[j].text.toStdString() << "\"";
        }
    }
    EXPECT_EQ(rules, 8);  // two rows of rules over and under the totals' headings
}

// Each entry of the jump list lands on the block of that employee, in both views, even where
// the name is part of another name shown above it ("Li , Al" in "Bali , Alan", "Lee , Al" in
// "Lee , Alan"); two employees of one name each land on their own block.
TEST_F(SheetWindowTest, TheJumpLandsOnTheBlockOfTheNameChosen) {
    const struct {
        int slot;
        const char* first;
        const char* last;
        const char* number;
    } people[] = {
        {3, "Alan", "Bali", "31"}, {4, "Alan", "Lee", "41"}, {5, "Al", "Lee", "51"},
        {6, "Al", "Li", "61"},     {7, "Al", "Lee", "71"},
    };
    for (const auto& p : people) {
        Emp[static_cast<std::size_t>(p.slot)] =
            EmployeeBuilder().Name(p.first, "", p.last).Number(p.number).Build();
    }
    FillEmpLists();
    Form8 w;
    w.show();
    w.Timer1_Timer();
    Click(w.Image2Button.caption);
    ASSERT_FALSE(w.Lines().empty());
    // Each name as the jump list shows it, with the numbers the hours-only view shows beside it.
    QMultiHash<QString, QString> numbers;
    for (int slot = 1; slot <= 7; ++slot) {
        const EmployeeRecord& e = Emp[static_cast<std::size_t>(slot)];
        numbers.insert(FieldText(EmployeeDisplayName(e)), e.EmployeeNumber.Trimmed());
    }
    ASSERT_EQ(w.Combo3->count(), 8);
    for (const bool hoursOnly : {false, true}) {
        if (hoursOnly) {
            Click(w.BrownArrow[7]);
            ASSERT_TRUE(w.View().HoursOnly());
        }
        QSet<int> landed;
        for (int i = 0; i < w.Combo3->count(); ++i) {
            const QString chosen = w.Combo3->itemText(i);
            SCOPED_TRACE((hoursOnly ? "hours only: " : "complete: ") + chosen.toStdString());
            w.Combo3->setCurrentIndex(i);
            w.Combo3_Click();
            ASSERT_TRUE(w.ArrowPic->isVisible());
            const int line = w.ArrowPic->property("line").toInt();
            ASSERT_GE(line, 0);
            ASSERT_LT(line, w.List1->count());
            EXPECT_FALSE(landed.contains(line)) << "two entries on one line";
            landed.insert(line);
            // The line's first field after the leading tab names the block.
            const QString named = w.List1->item(line)->text().section(QLatin1Char('\t'), 1, 1);
            if (hoursOnly && numbers.contains(chosen)) {
                EXPECT_TRUE(named.startsWith(chosen + QStringLiteral("   ")))
                    << named.toStdString();
                EXPECT_TRUE(numbers.values(chosen).contains(named.mid(chosen.size()).trimmed()))
                    << named.toStdString();
            } else {
                EXPECT_EQ(named.toStdString(), chosen.toStdString());
            }
        }
    }
}

TEST_F(SheetWindowTest, EveryChoiceClearsAFinishedSheet) {
    Form8 w;
    w.show();
    w.Timer1_Timer();
    const std::vector<std::pair<const char*, std::function<void()>>> choices = {
        {"option", [&] { w.Label44_Click(kItemize); }},
        {"basis day", [&] { w.HScroll1->setValue(2); }},
        {"override", [&] { w.HScroll2->setValue(30); }},
        {"spinner", [&] { w.HScroll3[1]->setValue(2); }},
        {"employee",
         [&] {
             w.Combo1->setCurrentIndex(1);
             w.Combo1_Click();
         }},
    };
    for (const auto& [name, choose] : choices) {
        SCOPED_TRACE(name);
        Click(w.Image2Button.caption);
        ASSERT_GT(w.List1->count(), 0);
        choose();
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_TRUE(w.Lines().empty());
        EXPECT_FALSE(w.Image3Button[2].caption->isEnabled());
        EXPECT_FALSE(w.Combo3->isEnabled());
    }
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral(" Monday - Sunday"));
    EXPECT_EQ(w.ORV->text(), QStringLiteral("30 hrs."));
    EXPECT_EQ(w.DateLbl[1]->text(), FormatDate(kWeekStart.addDays(7), DateFmtFull));
    EXPECT_EQ(w.HScroll3[1]->value(), 1);
    // A project of its own takes the basis day away.
    w.Combo2->addItem(QStringLiteral("Roofing"));
    w.Combo2->setCurrentIndex(1);
    w.Combo2_Click();
    EXPECT_EQ(w.HScroll1->value(), 0);
    EXPECT_FALSE(w.HScroll1->isEnabled());
    EXPECT_EQ(w.ORV->text(), QStringLiteral("None"));
}

TEST_F(SheetWindowTest, LongRangeEscapeAndNothingFound) {
    SheetThruDate = FormatDate(kWeekStart.addDays(367), DateFmtFull);
    {
        Form8 w;
        w.show();
        w.Timer1_Timer();
        Click(w.Image2Button.caption);
        EXPECT_TRUE(w.Lines().empty());
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(
            messages_[0].startsWith(QStringLiteral("Invalid Date Range: The date range "
                                                   "selected exceeds the maximum of 366 days.")));
    }
    SheetThruDate = FormatDate(kWeekStart.addDays(6), DateFmtFull);
    {
        Form8 w;
        w.show();
        w.Timer1_Timer();
        // Esc waits in the queue; the run reads it at its first look.
        QCoreApplication::postEvent(
            w.FocusBut, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        w.Image2_Click();
        EXPECT_TRUE(w.Lines().empty());
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_EQ(w.Label12->text(), QStringLiteral("The time sheet was cancelled."));
        EXPECT_FALSE(w.Image3Button[2].caption->isEnabled());
        // The next run is not cancelled by the old key.
        Click(w.Image2Button.caption);
        EXPECT_FALSE(w.Lines().empty());
    }
    {
        Form8 w;
        w.show();
        w.Timer1_Timer();
        w.Label44_Click(kShowEmpty);
        w.Combo1->setCurrentIndex(1);  // Bob, who has no card: nothing to show
        w.Combo1_Click();
        ASSERT_EQ(w.Combo1->currentText().trimmed().left(7), QStringLiteral("Builder"));
        Click(w.Image2Button.caption);
        EXPECT_TRUE(w.Lines().empty());
        EXPECT_EQ(messages_.last(),
                  QStringLiteral("No Results: No results found based on current settings."));
    }
}

TEST_F(SheetWindowTest, PrintAndExportReportWhereTheyWent) {
    Form8 w;
    w.show();
    w.Timer1_Timer();
    Click(w.Image2Button.caption);
    ASSERT_FALSE(w.Lines().empty());

    const QString pdf = Data(QStringLiteral("printed.pdf"));
    w.testPrinter = [pdf] { return MakePrinterPage(QString(), pdf); };
    Click(w.Image3Button[1].caption);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // A printer gone since it was chosen prints nothing, here or elsewhere, and is named.
    w.testPrinter = [] {
        return MakePrinterPage(QStringLiteral("Punchwell Gone Printer"), QString());
    };
    Click(w.Image3Button[1].caption);
    ASSERT_FALSE(messages_.isEmpty());
    EXPECT_EQ(messages_.last(),
              QStringLiteral("Print: The time sheet could not be printed: the printer \"Punchwell "
                             "Gone Printer\" is not installed on this computer."));

    const QString csv = Data(QStringLiteral("Pwl Export Data/week.csv"));
    QDir().mkpath(Data(QStringLiteral("Pwl Export Data")));
    {
        InstallHook picker(Hooks.Windows.ExportFileName,
                           [csv]() -> std::optional<QString> { return csv; });
        Click(w.Image3Button[2].caption);
    }
    ASSERT_TRUE(QFile::exists(csv));
    EXPECT_EQ(messages_.last(), QStringLiteral("Export as CSV: The time sheet was exported to the "
                                               "file %1.")
                                    .arg(QDir::toNativeSeparators(csv)));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(",,Regular :,16,00,$ 240.00,N/A"));

    // A place that cannot be written: the reason is told, nothing is claimed.
    const QString nowhere = Data(QStringLiteral("missing folder/week.csv"));
    {
        InstallHook picker(Hooks.Windows.ExportFileName,
                           [nowhere]() -> std::optional<QString> { return nowhere; });
        Click(w.Image3Button[2].caption);
    }
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Export as CSV: Could not write")));
}

// The menu of employee lists opens right under its selector, as the manager panel's does,
// wherever the pointer is; the printer window opens centred over the sheet, not in a corner.
TEST_F(SheetWindowTest, ItsMenuAndItsPrinterWindowOpenOverTheSheet) {
    Form8 w;
    w.move(300, 200);
    w.show();
    w.Timer1_Timer();
    QCursor::setPos(5, 5);
    std::optional<QPoint> at;
    QString popped;
    {
        InstallHook pop(Hooks.Menus.Pop, [&](const QString& menu, std::optional<QPoint> point) {
            popped = menu;
            at = point;
            return std::optional<QString>();
        });
        MsgCode = 0;
        Click(w.EmpSel);
    }
    EXPECT_EQ(popped, QStringLiteral("menu_active"));
    ASSERT_TRUE(at.has_value());
    const QRect selector(w.EmpSel->mapToGlobal(QPoint(0, 0)), w.EmpSel->size());
    EXPECT_EQ(*at, selector.bottomLeft() + QPoint(0, 1));

    Click(w.Image2Button.caption);  // Create
    ASSERT_FALSE(w.Lines().empty());
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Front Desk")});
    // Placed by the program before it shows, whatever place the window system would give it,
    // and kept there once shown.
    QRect placed;
    QRect shown;
    {
        ModalScript script;
        script.Then([&placed, &shown](QDialog& d) {
            placed = d.frameGeometry();
            d.show();
            QApplication::processEvents();
            shown = d.frameGeometry();
            return static_cast<int>(QDialog::Rejected);
        });
        Click(w.Image3Button[1].caption);  // Print
        EXPECT_TRUE(script.Done());
    }
    SetInstalledPrintersForTest(std::nullopt);
    const QPoint sheetCentre = w.frameGeometry().center();
    for (const QRect& printer : {placed, shown}) {
        EXPECT_LE((printer.center() - sheetCentre).manhattanLength(), 1)
            << printer.x() << "," << printer.y();
    }
}

class SheetEndToEndTest : public RackWindowTest {};

TEST_F(SheetEndToEndTest, ManagerPanelTimesheetCreateAndExport) {
    QStringList messages;
    Hooks.ProgramMessage = [&messages](int16_t preset) {
        messages << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };
    StartWindow({}, {}, AdaWeek);
    FillEmpLists();
    CurrencySymbol = QStringLiteral("$");
    SheetFromDate = FormatDate(kWeekStart, DateFmtFull);
    SheetThruDate = FormatDate(kWeekStart.addDays(6), DateFmtFull);
    const QString csv = Data(QStringLiteral("timesheet.csv"));
    InstallHook picker(Hooks.Windows.ExportFileName,
                       [csv]() -> std::optional<QString> { return csv; });
    std::vector<SheetLine> shown;
    ModalScript script;
    ThenTimeSheet(script, [&](Form8& sheet) {
        shown = sheet.Lines();
        sheet.Image3_Click(2);  // Export as CSV
        sheet.Image3_Click(0);  // Finished
    });
    ClickTimeSheet(window_->Manager());
    EXPECT_TRUE(script.Done());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().text.contains(QStringLiteral("Lovelace , Ada B")));
    ASSERT_TRUE(QFile::exists(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(",,Regular :,16,00,$ 240.00,N/A"));
    EXPECT_TRUE(bytes.contains(",,Daily OT :,2,00,$ 45.00,0:00") ||
                bytes.contains(",,Daily OT :,2,00,$ 45.00,0,00") ||
                bytes.contains(",,Daily OT :,2,00,$ 45.00"));
    EXPECT_TRUE(messages.filter(QStringLiteral("exported to the file")).size() == 1);
}

}  // namespace
}  // namespace pw::test

#include "printing/card_export.h"

#include "cards/card_door_listed.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "printing/print_fixture.h"
#include "printing/print_run.h"
#include "support/stopped_close.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace pw::test {
namespace {

// The lines of one exported page, as the file holds them, without their line ends.
QStringList ExportLines(const CardSheet& sheet, ExportFormat format) {
    QByteArray bytes;
    AppendExport(bytes, sheet, format);
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The whole file of the sheets in run order, as the export writes it.
QByteArray ExportFileBytes(const std::vector<CardSheet>& sheets, ExportFormat format) {
    QByteArray bytes;
    for (const CardSheet& sheet : sheets) {
        AppendExport(bytes, sheet, format);
    }
    return bytes;
}

class CardExportTest : public PrintTest {
protected:
    QByteArray Export(const QString& path, ExportFormat format,
                      ProjectChoice choice = ProjectChoice::TotalHours) {
        const PrintableCard card = Load(path);
        return ExportFileBytes(SheetsOfCard(card, CurrentSheetSettings(), choice, QString()),
                               format);
    }

    // The field count of every record, as Python's csv module reads the file.
    static std::vector<int> CsvFieldCounts(const QString& file) {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            return {};
        }
        QProcess p;
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import csv,sys\n"
                                        "with open(sys.argv[1], newline='', encoding='latin-1') "
                                        "as f:\n"
                                        "    for row in csv.reader(f): print(len(row))\n"),
                         file});
        p.waitForFinished(30000);
        std::vector<int> counts;
        for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                counts.push_back(line.trimmed().toInt());
            }
        }
        return counts;
    }
};

TEST_F(CardExportTest, OnePageCardMatchesTheGoldenFiles) {
    const QString path = PutOnePage();
    struct Case {
        const char* golden;
        int16_t style;
        ExportFormat format;
    };
    for (const Case& c : {Case{"one_page_minutes.csv", 0, ExportFormat::Csv},
                          Case{"one_page_minutes.txt", 0, ExportFormat::Text},
                          Case{"one_page_decimal.csv", 1, ExportFormat::Csv},
                          Case{"one_page_decimal.txt", 1, ExportFormat::Text}}) {
        HoursStyle = c.style;
        HrSep = c.style == 1 ? "." : ":";
        const QByteArray bytes = Export(path, c.format);
        EXPECT_EQ(bytes, GoldenBytes(QString::fromLatin1(c.golden), bytes)) << c.golden;
    }
}

// A whole run through ExportCards: a card whose last night runs into the following card of
// the same folder (its carried punch out), that following card, and a card of three projects, every
// page of each; the comment holds a field separator, a leading formula sign and a Latin-1 letter,
// and pay is left out. The file must match its golden bytes in both formats and both hours styles.
TEST_F(CardExportTest, ARunOfSeveralCardsMatchesTheGoldenFiles) {
    const QDate second = kCardMonday.addDays(7);
    PrintableCard first = Load(PutOnePage());
    CardSet a = *first.card;
    a[1].Comment = QStringLiteral("-late, \u00e9t\u00e9 shift");
    a[1].PunchText[24] = "10:00 pm ";
    a[1].PunchDate[24] = FormatDate(kCardMonday.addDays(6), DateFmtMedium);
    const QString pathA = Write(CardBuilder(employee_, kCardMonday).FileName(), a);
    CardBuilder b(employee_, second);
    b.Punch(1, 1, QStringLiteral("c06:00 am "), second)
        .Punch(1, 2, QStringLiteral("08:00 am "), second)
        .Punch(1, 3, QStringLiteral("04:45 pm "), second);
    CardSet bs = b.Build();
    bs[1].Comment = "@home";
    const QString pathB = Write(b.FileName(), bs);
    const QString pathC = PutThreeProjects(kCardMonday.addDays(14));
    struct Case {
        const char* golden;
        int16_t style;
        ExportFormat format;
    };
    for (const Case& c : {Case{"run_minutes.csv", 0, ExportFormat::Csv},
                          Case{"run_minutes.txt", 0, ExportFormat::Text},
                          Case{"run_decimal.csv", 1, ExportFormat::Csv},
                          Case{"run_decimal.txt", 1, ExportFormat::Text}}) {
        HoursStyle = c.style;
        HrSep = c.style == 1 ? "." : ":";
        PrintRunRequest request;
        request.cardPaths = {pathA, pathB, pathC};
        request.choice = ProjectChoice::AllProjects;
        request.settings = CurrentSheetSettings();
        request.settings.omitPay = c.style == 1;
        const QString target = Data(QStringLiteral("run.out"));
        const RunOutcome out = ExportCards(target, c.format, request);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(out.cards, 3);
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes, GoldenBytes(QString::fromLatin1(c.golden), bytes)) << c.golden;
    }
}

// A run of what the golden runs above leave out: overtime banked as compensation time at a rate
// per hour, mileage at a rate, marked tips; names and numbers with commas, a leading formula
// sign in the name, the number, the identification caption and the exemptions; a card without
// pay rate or filing status. In both formats, month first and day first.
TEST_F(CardExportTest, CompTimeMileageAndOddNamesMatchTheGoldenFiles) {
    PrintableCard first = Load(PutOnePage());
    CardSet a = *first.card;
    a[1].EmployeeName = "Smith, John";
    a[1].Miles[2] = "125";
    a[1].MileageRate = ".45";
    a[1].OtRateA = "22.50";
    a[1].OtAfterA = "8/40";
    a[1].OvertimeAs = "1";
    a[1].CompFactorA = "1.5";
    a[1].Tips[4] = "3.25*";
    QStringList paths{Write(CardBuilder(employee_, kCardMonday).FileName(), a)};
    struct Person {
        const char* name;
        const char* number;
    };
    int week = 1;
    for (const Person& p :
         {Person{" ,=SUM(A1)", "77"}, Person{"Jo, Al", "=1,2"}, Person{"  +Bob", "12,3"}}) {
        const QDate monday = kCardMonday.addDays(7 * week++);
        CardBuilder b(employee_, monday);
        b.Punch(1, 0, QStringLiteral("08:00 am "), monday)
            .Punch(1, 1, QStringLiteral("07:00 pm "), monday);
        CardSet set = b.Build();
        set[1].EmployeeName = p.name;
        set[1].EmployeeNumber = p.number;
        set[1].Ssn = p.number;
        set[1].Exemptions = p.name;
        set[1].PayRate = week == 3 ? "" : "9.5";
        set[1].FilingStatus = week == 3 ? "" : "S";
        set[1].OvertimeAs = "1";
        set[1].CompFactorA = "2";
        set[1].CompFactorB = "3";
        paths << Write(b.FileName(), set);
    }
    IdCaption = "=Id, no";
    struct Case {
        const char* golden;
        const char* dateOrder;
        ExportFormat format;
    };
    for (const Case& c : {Case{"kinds_month_first.csv", "1", ExportFormat::Csv},
                          Case{"kinds_month_first.txt", "1", ExportFormat::Text},
                          Case{"kinds_day_first.csv", "2", ExportFormat::Csv},
                          Case{"kinds_day_first.txt", "2", ExportFormat::Text}}) {
        DateOrder = QString::fromLatin1(c.dateOrder);
        SetDateFormats();
        PrintRunRequest request;
        request.cardPaths = paths;
        request.settings = CurrentSheetSettings();
        const QString target = Data(QStringLiteral("kinds.out"));
        const RunOutcome out = ExportCards(target, c.format, request);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes, GoldenBytes(QString::fromLatin1(c.golden), bytes)) << c.golden;
    }
}

// A run reads its cards into one buffer: a card of one page read after a card of three holds
// nothing of the longer card, and the following card is found again from the kept listing.
TEST_F(CardExportTest, ACardReadIntoTheBufferOfALongerCardIsThatCardAlone) {
    const QString three = PutThreeProjects();
    const QString one = PutOnePage(kCardMonday.addDays(7));
    PutOnePage(kCardMonday.addDays(14));  // the card that follows the one-page card
    CardFolderIndex folders;
    PrintableCard card;
    ASSERT_TRUE(LoadPrintableCard(three, card, &folders).ok);
    ASSERT_NE(card.next, nullptr);  // the one-page card follows
    ASSERT_TRUE(LoadPrintableCard(one, card, &folders).ok);
    const PrintableCard fresh = Load(one);
    EXPECT_TRUE(*card.card == *fresh.card);
    ASSERT_NE(card.next, nullptr);
    ASSERT_NE(fresh.next, nullptr);
    EXPECT_TRUE(*card.next == *fresh.next);
    EXPECT_EQ((*card.next)[1].DayDate[1].Trimmed(),
              FormatDate(kCardMonday.addDays(14), DateFmtMedium));
}

// A card whose folder cannot be read, a link in its place among the reasons, is not printed
// without the card that may follow it: the run stops and names the folder and why.
TEST_F(CardExportTest, ACardWhoseFolderCannotBeReadStopsTheRunAndIsNamed) {
    const QString path = PutOnePage();
    PutOnePage(kCardMonday.addDays(7));
    const QString outside = dir_.path() + QStringLiteral("/outside");
    struct Case {
        const char* name;
        int error;  // the folder's open fails with it; 0: a link stands in the folder's place
        const char* reason;
    };
    const Case cases[] = {
        {"a link in its place", 0, "a link, not a folder"},
        {"an I/O error", EIO, "Input/output error"},
        {"no permission", EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == 0) {
            ASSERT_TRUE(QDir().rename(folder_, outside));
            ASSERT_TRUE(QFile::link(outside, folder_));
        } else {
            FailFolderOpenForTest(folder_, c.error);
        }
        PrintRunRequest request;
        request.cardPaths = {path};
        request.settings = CurrentSheetSettings();
        std::vector<CardSheet> sheets;
        const RunOutcome out = CollectSheets(request, sheets);
        ClearFolderFaultsForTest();
        if (c.error == 0) {
            ASSERT_TRUE(QFile::remove(folder_));
            ASSERT_TRUE(QDir().rename(outside, folder_));
        }
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(sheets.empty());
        EXPECT_TRUE(out.message.contains(CardFolderName(employee_))) << out.message.toStdString();
        EXPECT_TRUE(out.message.contains(QLatin1String(c.reason))) << out.message.toStdString();
    }
}

// A close that a crash stopped half way leaves the week's card under its open and its closed
// name: the run finishes the close before it reads a card, and puts the week out once, as the
// closed card, whichever of its names the run was given. When the closed card is in use
// elsewhere the close cannot be finished yet: the run is refused with the reason, nothing is
// written, and the cards and the record stay.
TEST_F(CardExportTest, AStoppedCloseIsFinishedBeforeTheRunOrRefusesIt) {
    const QString target = Data(QStringLiteral("cards.csv"));
    struct Case {
        const char* name;
        bool open;    // the run is given the card's open name
        bool closed;  // and its closed name
        bool closedInUse;
    };
    const Case cases[] = {
        {"both names", true, true, false},
        {"the open name", true, false, false},
        {"the closed name", false, true, false},
        {"both names, the closed card in use", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_));
        QFile::remove(target);
        CardBuilder week(employee_, kCardMonday);
        week.Punch(1, 0, QStringLiteral("08:00 am "), kCardMonday)
            .Punch(1, 1, QStringLiteral("12:00 pm "), kCardMonday);
        const StoppedClose stopped = WriteStoppedClose(folder_, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        PrintRunRequest request;
        if (c.open) {
            request.cardPaths << stopped.open;
        }
        if (c.closed) {
            request.cardPaths << stopped.closed;
        }
        request.settings = CurrentSheetSettings();
        const LockHandle held = c.closedInUse ? LockCard(stopped.closed) : 0;
        ASSERT_EQ(held != 0, c.closedInUse);
        const RunOutcome out = ExportCards(target, ExportFormat::Csv, request);
        if (held != 0) {
            ReleaseLock(held);
        }
        EXPECT_TRUE(QFile::exists(stopped.closed));
        if (c.closedInUse) {
            EXPECT_FALSE(out.ok);
            EXPECT_TRUE(out.message.contains(QStringLiteral("in use")))
                << out.message.toStdString();
            EXPECT_TRUE(out.message.contains(QDir::toNativeSeparators(stopped.record)))
                << out.message.toStdString();
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_TRUE(QFile::exists(stopped.open));
            EXPECT_TRUE(QFile::exists(stopped.record));
            continue;
        }
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(out.cards, 1);
        EXPECT_EQ(ReadBytes(target).count(QByteArray(41, '-')), 1);  // one card
        EXPECT_TRUE(ReadBytes(target).startsWith("Dec 14  2026 to Dec 20  2026, ,"));
        EXPECT_FALSE(QFile::exists(stopped.open));
        EXPECT_FALSE(QFile::exists(stopped.record));
    }
}

// The card after a card is read for the shift that its last day leaves running: when it cannot
// be read, a card whose last shift goes on into it is not exported (nor printed, nor mailed)
// without that shift's end; the run stops and names that card and why. A card whose every
// shift ends on it is exported as it stands.
TEST_F(CardExportTest, AnUnreadableCardAfterACardStopsTheRunOnlyForAShiftRunningIntoIt) {
    const QDate sunday = kCardMonday.addDays(6);
    struct Case {
        const char* name;
        std::vector<const char*> sunday;  // Sunday's punches, in order
        bool refused;
    };
    const Case cases[] = {
        {"the last day ends out", {"08:00 am ", "12:00 pm "}, false},
        {"the last day has no punch", {}, false},
        {"an IN with no OUT", {"10:00 pm "}, true},
        {"out to a break", {"01:00 pm ", "b11:30 pm "}, true},
        {"back from a break", {"08:00 am ", "b11:00 am ", "b11:30 am "}, true},
    };
    int number = 7000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmployeeRecord e =
            EmployeeBuilder().Name("Eve", "", "Ray").Number(QString::number(++number)).Build();
        const QString folder = CardFolderPath(e).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder b(e, kCardMonday);
        b.Punch(1, 0, QStringLiteral("08:00 am "), kCardMonday)
            .Punch(1, 1, QStringLiteral("04:00 pm "), kCardMonday);
        int slot = 0;
        for (const char* text : c.sunday) {
            b.Punch(1, PunchSlot(slot / 4, 6, slot % 4), QString::fromLatin1(text), sunday);
            ++slot;
        }
        const QString card = folder + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(card, b.Build()).ok);
        const QString after = CardFileName(sunday.addDays(1), sunday.addDays(7));
        QFile broken(folder + QLatin1Char('/') + after);  // not a whole number of pages
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
        broken.close();
        PrintRunRequest request;
        request.cardPaths = {card};
        request.settings = CurrentSheetSettings();
        const QString target = dir_.path() + QStringLiteral("/out.csv");
        QFile::remove(target);
        const RunOutcome out = ExportCards(target, ExportFormat::Csv, request);
        if (c.refused) {
            EXPECT_FALSE(out.ok);
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_TRUE(out.message.contains(after)) << out.message.toStdString();
            EXPECT_TRUE(out.message.contains(b.FileName())) << out.message.toStdString();
            EXPECT_TRUE(out.message.contains(QStringLiteral("still running")))
                << out.message.toStdString();
            std::vector<CardSheet> sheets;
            EXPECT_FALSE(CollectSheets(request, sheets).ok);
            EXPECT_TRUE(sheets.empty());
        } else {
            EXPECT_TRUE(out.ok) << out.message.toStdString();
            EXPECT_EQ(out.cards, 1);
        }
    }
}

TEST_F(CardExportTest, EveryCsvRecordHasTheColumnsOfItsKind) {
    HoursStyle = 1;
    HrSep = ".";
    const QString one = PutOnePage();
    const QString three = PutThreeProjects(kCardMonday.addDays(7));
    const PrintableCard a = Load(one);
    const PrintableCard b = Load(three);
    std::vector<CardSheet> sheets =
        SheetsOfCard(a, CurrentSheetSettings(), ProjectChoice::AllProjects, QString());
    for (CardSheet& s :
         SheetsOfCard(b, CurrentSheetSettings(), ProjectChoice::AllProjects, QString())) {
        sheets.push_back(std::move(s));
    }
    ASSERT_EQ(sheets.size(), 5u);  // one page, then three projects and their total
    const QString file = Data(QStringLiteral("cards.csv"));
    WriteBytes(file, ExportFileBytes(sheets, ExportFormat::Csv));
    const std::vector<int> counts = CsvFieldCounts(file);
    if (counts.empty()) {
        GTEST_SKIP() << "python3 is not installed";
    }
    // A page block: header, twelve grid lines, separator, two grid lines. The summary:
    // separator, heading and two lines of other compensation, blank, heading, nine earnings,
    // blank, total, blank, three unpaid, blank, two compensation, two blanks, mileage, tips,
    // blank, hyphens, comment.
    const std::vector<int> page{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 8, 9, 9};
    std::vector<int> summary{8, 9, 9, 9, 1, 5};
    summary.insert(summary.end(), 9, 5);
    for (int n : {1, 5, 1, 3, 3, 3, 1, 5, 5, 1, 1, 5, 5, 1, 1, 1}) {
        summary.push_back(n);
    }
    std::vector<int> expected;
    const auto append = [&expected](const std::vector<int>& part) {
        expected.insert(expected.end(), part.begin(), part.end());
    };
    append(page);
    append(summary);
    for (int k = 0; k < 4; ++k) {
        append(page);
    }
    summary.back() = 0;  // the second card has no comment: an empty line
    append(summary);
    EXPECT_EQ(counts, expected);
}

TEST_F(CardExportTest, ProjectPagesComeBeforeTheTotalAndOneSummaryEndsTheCard) {
    const PrintableCard card = Load(PutThreeProjects());
    const auto sheets =
        SheetsOfCard(card, CurrentSheetSettings(), ProjectChoice::AllProjects, QString());
    ASSERT_EQ(sheets.size(), 4u);
    QStringList seconds;
    int summaries = 0;
    for (const CardSheet& s : sheets) {
        const QStringList lines = ExportLines(s, ExportFormat::Csv);
        seconds << lines[2].section(u',', 0, 0);
        summaries += lines.contains(QString(41, u'-')) ? 1 : 0;
    }
    EXPECT_EQ(seconds, (QStringList{QStringLiteral("General"), QStringLiteral("Shop"),
                                    QStringLiteral("Yard"), QStringLiteral("Total All Projects")}));
    EXPECT_EQ(summaries, 1);
    EXPECT_FALSE(sheets.back().morePages);
}

TEST_F(CardExportTest, CsvFreeTextCannotSplitAFieldOrStartAFormula) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c :
         {Case{"a, b", "a  b"}, Case{"two\r\nlines", "two  lines"}, Case{"=SUM(A1)", "'=SUM(A1)"},
          Case{"+1 555", "'+1 555"}, Case{"@cmd", "'@cmd"}, Case{"-x", "'-x"},
          Case{"-5.00", "-5.00"}, Case{"plain", "plain"}, Case{"\"=cmd\"", "'\"=cmd\""},
          Case{" \"@x", "' \"@x"}, Case{"say \"hi\"", "say \"hi\""}}) {
        EXPECT_EQ(CsvText(QString::fromLatin1(c.text)), QString::fromLatin1(c.field)) << c.text;
    }
    // The employee's own texts go through it: a comment that would be a formula.
    const QString path = PutOnePage();
    PrintableCard card = Load(path);
    (*card.card)[1].Comment = "=HYPERLINK(x,y)";
    const auto sheets =
        SheetsOfCard(card, CurrentSheetSettings(), ProjectChoice::TotalHours, QString());
    EXPECT_EQ(ExportLines(sheets.front(), ExportFormat::Csv).last(),
              QStringLiteral("'=hyperlink(x y)"));
    // A plain field keeps its letters, Latin-1 ones too; a comma or a line break becomes a
    // blank, and a character Latin-1 lacks a "?", however long the field.
    CardSheet plain = sheets.front();
    plain.back.header.comment = QStringLiteral("late, \u00e9t\u00e9\r\nshift \u2603 x,y\n") +
                                QString(40, u'a') + QStringLiteral("\u0142,\u00ff");
    EXPECT_EQ(ExportLines(plain, ExportFormat::Csv).last(),
              QStringLiteral("late  \u00e9t\u00e9  shift ? x y ") + QString(40, u'a') +
                  QStringLiteral("? \u00ff"));
}

// A card's hours carried into its last day show "+8:00": the day columns are the program's own
// figures and stand in the file as they are, so that a spreadsheet reads hours. Text that came
// from elsewhere keeps its guard: a slot holding a formula and a comment that reads like hours.
TEST_F(CardExportTest, TheProgramsSignedHoursStandAsTheyAreAndOtherTextKeepsItsGuard) {
    CardSet a = *Load(PutOnePage()).card;
    a[1].PunchText[24] = "10:00 pm ";
    a[1].PunchDate[24] = FormatDate(kCardMonday.addDays(6), DateFmtMedium);
    a[1].PunchText[6] = "=1+2";
    a[1].PunchDate[6] = FormatDate(kCardMonday.addDays(1), DateFmtMedium);
    a[1].Comment = "+8:00";
    const QString path = Write(CardBuilder(employee_, kCardMonday).FileName(), a);
    const QDate second = kCardMonday.addDays(7);
    CardBuilder b(employee_, second);
    b.Punch(1, 1, QStringLiteral("c06:00 am "), second);
    Write(b.FileName(), b.Build());
    const CardSheet sheet =
        SheetsOfCard(Load(path), CurrentSheetSettings(), ProjectChoice::TotalHours, QString())
            .front();
    const QStringList lines = ExportLines(sheet, ExportFormat::Csv);
    const auto row = [&lines](const QString& label) {
        for (const QString& line : lines) {
            if (line.section(u',', 1, 1) == label) {
                return line.section(u',', 2);
            }
        }
        return QString();
    };
    EXPECT_EQ(row(QStringLiteral("Reg. Hrs.")),
              QStringLiteral("8:00,6:30,0:00,0:00,0:00,0:00,+8:00"));
    EXPECT_EQ(row(QStringLiteral("O.T. Hrs.")),
              QStringLiteral("0:45,0:00,0:00,0:00,0:00,0:00,+0:15"));
    EXPECT_EQ(lines[3].section(u',', 3, 3), QStringLiteral("'=1+2"));
    EXPECT_EQ(lines.last(), QStringLiteral("'+8:00"));
    // The plain text file has no guard to keep: the figures as the face shows them.
    const QStringList text = ExportLines(sheet, ExportFormat::Text);
    EXPECT_TRUE(text[14].endsWith(QStringLiteral("+8:00"))) << text[14].toStdString();
}

// The miles of every page reach the export as they reach the printed card's miles line, on the
// all-projects page too, whose own pay statement leaves the mileage out of its grand total.
TEST_F(CardExportTest, TheMileageLineCarriesTheMilesOfEveryPage) {
    PrintableCard card = Load(PutThreeProjects());
    CardSet& set = *card.card;
    set[1].Miles[0] = "100";
    set[1].MileageRate = ".55";
    set[2].Miles[1] = "20";
    struct Case {
        ProjectChoice choice;
        const char* project;
        const char* printed;  // the printed card's miles line
        const char* csv;
        const char* text;  // blanks between the columns made one
    };
    const Case cases[] = {
        {ProjectChoice::TotalHours, "", "120 @ .55 = 66.00", "Mileage,,120,.55,66.00",
         "Mileage 120 .55 Per Mile 66.00"},
        {ProjectChoice::AllProjects, "", "120 @ .55 = 66.00", "Mileage,,120,.55,66.00",
         "Mileage 120 .55 Per Mile 66.00"},
        {ProjectChoice::DisplayedProject, "Shop", "20 @ .55 = 11.00", "Mileage,,20,.55,11.00",
         "Mileage 20 .55 Per Mile 11.00"},
        {ProjectChoice::DisplayedProject, "Yard", "0 @ .55 = .00", "Mileage,,00,.55,0.00",
         "Mileage 00 .55 Per Mile 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const auto sheets =
            SheetsOfCard(card, CurrentSheetSettings(), c.choice, QString::fromLatin1(c.project));
        ASSERT_FALSE(sheets.empty());
        const CardSheet& last = sheets.back();
        EXPECT_EQ(last.Amount(10), QString::fromLatin1(c.printed));
        const QStringList csv = ExportLines(last, ExportFormat::Csv);
        EXPECT_TRUE(csv.contains(QString::fromLatin1(c.csv))) << csv.join(u'\n').toStdString();
        QStringList text = ExportLines(last, ExportFormat::Text);
        for (QString& line : text) {
            line = line.simplified();
        }
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.text))) << text.join(u'\n').toStdString();
    }
}

// Other hours entered on later project pages are paid in the card's totals, so the other
// compensation rows that end the card list them under their day, whichever page is exported.
TEST_F(CardExportTest, OtherCompensationRowsListTheEntriesOfEveryPage) {
    PrintableCard card = Load(PutThreeProjects());
    CardSet& set = *card.card;
    set[2].PunchText[100] = "PSL 04:00";
    set[2].PunchDate[100] = FormatDate(kCardMonday.addDays(2), DateFmtMedium);
    set[3].PunchText[105] = "VT 01:30";
    set[3].PunchDate[105] = FormatDate(kCardMonday.addDays(4), DateFmtMedium);
    struct Case {
        ProjectChoice choice;
        const char* project;
    };
    for (const Case& c :
         {Case{ProjectChoice::DisplayedProject, "General"},
          Case{ProjectChoice::DisplayedProject, "Shop"}, Case{ProjectChoice::TotalHours, ""},
          Case{ProjectChoice::AllProjects, ""}}) {
        const auto sheets =
            SheetsOfCard(card, CurrentSheetSettings(), c.choice, QString::fromLatin1(c.project));
        ASSERT_FALSE(sheets.empty());
        SCOPED_TRACE(sheets.back().page);
        const QStringList lines = ExportLines(sheets.back(), ExportFormat::Csv);
        const qsizetype head =
            lines.indexOf(QRegularExpression(QStringLiteral("^,Other Compensation,.*")));
        ASSERT_GT(head, 0);
        ASSERT_LT(head + 2, lines.size());
        EXPECT_EQ(lines[head + 1], QStringLiteral(",,,,PSL 04:00,,,,"));
        EXPECT_EQ(lines[head + 2], QStringLiteral(",,,,,,VT 01:30,,"));
    }
}

TEST_F(CardExportTest, OptionsEmptyPayFieldsAndMaskTheIdentification) {
    const PrintableCard card = Load(PutOnePage());
    SheetSettings settings = CurrentSheetSettings();
    const QStringList plain =
        ExportLines(SheetsOfCard(card, settings, ProjectChoice::TotalHours, QString()).front(),
                    ExportFormat::Csv);
    settings.omitPay = true;
    const QStringList omitted =
        ExportLines(SheetsOfCard(card, settings, ProjectChoice::TotalHours, QString()).front(),
                    ExportFormat::Csv);
    ASSERT_EQ(plain.size(), omitted.size());
    const qsizetype regular = plain.indexOf(QRegularExpression(QStringLiteral("^Regular Rate,.*")));
    ASSERT_GT(regular, 0);
    EXPECT_EQ(plain[regular].count(u','), omitted[regular].count(u','));
    EXPECT_TRUE(
        plain[regular].endsWith(QStringLiteral(",15.00,") + plain[regular].section(u',', 4, 4)));
    EXPECT_EQ(omitted[regular].section(u',', 3), QStringLiteral(","));
    // The identification number shows its last four characters only, unless asked for.
    EXPECT_TRUE(plain[3].startsWith(QStringLiteral("Soc. Sec # : ***-**-6789,")))
        << plain[3].toStdString();
    settings.fullIdNumber = true;
    const QStringList full =
        ExportLines(SheetsOfCard(card, settings, ProjectChoice::TotalHours, QString()).front(),
                    ExportFormat::Csv);
    EXPECT_TRUE(full[3].startsWith(QStringLiteral("Soc. Sec # : 123-45-6789,")));
}

TEST_F(CardExportTest, DisplayedProjectSkipsACardWithoutItAndTotalIgnoresThePageShown) {
    const PrintableCard three = Load(PutThreeProjects());
    const PrintableCard one = Load(PutOnePage(kCardMonday.addDays(7)));
    const SheetSettings s = CurrentSheetSettings();
    EXPECT_TRUE(
        SheetsOfCard(one, s, ProjectChoice::DisplayedProject, QStringLiteral("Shop")).empty());
    const auto shop =
        SheetsOfCard(three, s, ProjectChoice::DisplayedProject, QStringLiteral(" shop"));
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0].page, 2);
    const auto total = SheetsOfCard(three, s, ProjectChoice::TotalHours, QStringLiteral("General"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].page, kAllProjectsPage);
    EXPECT_EQ(SheetsOfCard(one, s, ProjectChoice::TotalHours, QString())[0].page, 1);
}

// A field's bytes are written a block of characters at a time: a comma, a line break or a
// character beyond Latin-1 turns into its byte wherever it falls in a run of any length, and
// every other character (Latin-1's upper half too) stays its own byte.
TEST(FieldByteRunTest, EveryCharacterAtEveryPlaceOfARunGivesItsByte) {
    struct Case {
        char16_t c;
        char byte;
    };
    const Case cases[] = {{u',', ' '},      {u'\r', ' '},      {u'\n', ' '},      {u'\u0100', '?'},
                          {u'\u20ac', '?'}, {u'\xe9', '\xe9'}, {u'\xff', '\xff'}, {u'a', 'a'}};
    for (qsizetype n = 1; n <= 19; ++n) {
        for (qsizetype at = 0; at < n; ++at) {
            for (const Case& k : cases) {
                std::u16string text(static_cast<std::size_t>(n), u'x');
                text[static_cast<std::size_t>(at)] = k.c;
                std::string want(static_cast<std::size_t>(n), 'x');
                want[static_cast<std::size_t>(at)] = k.byte;
                std::string got(static_cast<std::size_t>(n), '\0');
                FieldByteRun(got.data(), text.data(), n);
                EXPECT_EQ(got, want)
                    << "length " << n << ", at " << at << ", character " << static_cast<int>(k.c);
            }
        }
    }
}

// The export's door. The listing the export makes of each folder answers the door where it
// shows no folder of records and no record beside the cards: no look at a folder of records is
// made then. Each folder's look at its folder of records is made to fail: an export of folders
// that hold none goes on, and puts out every card.
TEST_F(CardExportTest, AnExportOfFoldersWithoutRecordsLooksAtNoFolderOfRecords) {
    QStringList cards;
    for (int i = 1; i <= 3; ++i) {
        const EmployeeRecord e = EmployeeBuilder()
                                     .Name("Sam", "", QStringLiteral("Worker%1").arg(i))
                                     .Number(QString::number(2000 + i))
                                     .Build();
        const QString folder = CardFolderPath(e).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        const CardBuilder b(e, kCardMonday);
        cards << folder + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(cards.back(), b.Build()));
        FailFolderOpenForTest(folder + QLatin1Char('/') + QLatin1String(kCardMoveFolder), EIO);
    }
    PrintRunRequest request;
    request.cardPaths = cards;
    request.settings = CurrentSheetSettings();
    const RunOutcome out =
        ExportCards(Data(QStringLiteral("cards.csv")), ExportFormat::Csv, request);
    ClearFolderFaultsForTest();
    EXPECT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.cards, 3);
}

// The door a listing answers says what the door says, in every state of a card folder: where
// the listing shows what the door looks at, the door is asked.
TEST_F(CardExportTest, TheExportsListingOfAFolderAnswersAsItsDoor) {
    QString records;  // the folder of records of the case's card folder
    const auto file = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    struct Row {
        const char* name;
        std::function<bool()> plant;
        bool settled;  // the door lets the step go on
    };
    const Row rows[] = {
        {"no folder of records", [] { return true; }, true},
        {"an empty folder of records", [&] { return QDir().mkpath(records); }, true},
        {"a record that is not a whole one",
         [&] {
             return QDir().mkpath(records) &&
                    file(records + QStringLiteral("/20261214-20261220.cmv"), "Punchwell card");
         },
         true},
        {"a folder of records in other letters",
         [&] {
             const QString other = folder_ + QStringLiteral("/card moves");
             return QDir().mkpath(other) && file(other + QStringLiteral("/cards.cmv"), "cut");
         },
         true},
        {"a record beside the cards",
         [&] { return file(folder_ + QStringLiteral("/20261214-20261220.cmv"), "cut"); }, true},
        {"a link in place of the folder of records",
         [&] {
             return QDir().mkpath(Data(QStringLiteral("elsewhere"))) &&
                    QFile::link(Data(QStringLiteral("elsewhere")), records);
         },
         false},
        {"a file in place of the folder of records", [&] { return file(records, "file"); }, false},
        {"a FIFO in place of the folder of records",
         [&] { return ::mkfifo(QFile::encodeName(records).constData(), 0600) == 0; }, false},
        {"no card folder", [&] { return QDir(folder_).removeRecursively(); }, true},
        {"a link in place of the card folder",
         [&] {
             const QString away = Data(QStringLiteral("away"));
             return QDir().rename(folder_, away) && QFile::link(away, folder_);
         },
         false},
        {"a file in place of the card folder",
         [&] { return QDir(folder_).removeRecursively() && file(folder_, "file"); }, false},
    };
    const auto names = [](const RoomListing& listing) {
        QStringList n;
        for (const RoomCard& card : listing.cards) {
            n << card.name;
        }
        n.sort();
        return n;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartProgramFolder(
            QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        folder_ = CardFolderPath(employee_).value();
        records = folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
        ASSERT_TRUE(QDir().mkpath(folder_));
        PutOnePage();
        PutThreeProjects(kCardMonday.addDays(7));
        ASSERT_TRUE(row.plant());
        for (const bool whole : {false, true}) {
            const QDate first = whole ? QDate() : kCardMonday;
            const QDate last = whole ? QDate() : kCardMonday.addDays(7);
            const ListedCardFolder listed = SettleListedCardFolder(folder_, first, last);
            const CardFolderDoor door = SettleCardFolder(folder_, first, last);
            EXPECT_EQ(door.Settled(), row.settled);
            EXPECT_EQ(listed.door.Settled(), door.Settled());
            EXPECT_EQ(listed.door.why, door.why);
            EXPECT_EQ(listed.door.outcome.told, door.outcome.told);
            EXPECT_EQ(listed.door.outcome.folderError, door.outcome.folderError);
            EXPECT_EQ(listed.door.room.IsOpen(), door.room.IsOpen());
            EXPECT_EQ(listed.door.room.Writable(), door.room.Writable());
            EXPECT_EQ(listed.door.room.Folder(), door.room.Folder());
            if (door.Settled()) {
                const RoomListing listing = door.room.List();
                EXPECT_EQ(listed.error, listing.error);
                EXPECT_EQ(listed.names, names(listing));
            }
        }
    }
}

}  // namespace
}  // namespace pw::test

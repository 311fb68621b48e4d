/*
 * Checks storing, listing, searching, deleting and printing of employee alerts. Alerts go through
 * SendAlert into the alert file, ReadAlertTable brings them back as a table, and AlertRows turns
 * that table into the list's text rows. A selection is a vector of flags in row order, which
 * DeleteAlerts and PrintAlerts both take. Rows count from 0 and table entries from 1, so flag 2
 * stands for entry 3.
 */
#include "management/alerts_viewer.h"

#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "platform/printer_page.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class AlertsViewerTest : public PunchwellTest {
protected:
    // `count` alerts, "Sender 1" the newest, each with its own text.
    static AlertTable Stored(int count) {
        // Counts down because a new alert goes in front of the older ones: with 3, Sender 3 is
        // sent first and Sender 1 ends up in entry 1. Even numbers get "Clock Me In" and odd ones
        // "End My Break", which the search test relies on.
        for (int i = count; i >= 1; --i) {
            // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns
            // void.
            EXPECT_TRUE(SendAlert(
                QStringLiteral("Sender %1").arg(i),
                i % 2 == 0 ? QStringLiteral("Clock Me In") : QStringLiteral("End My Break")));
        }
        AlertTable table{};
        EXPECT_TRUE(ReadAlertTable(table));
        return table;
    }
    static std::vector<bool> All(int count) { return std::vector<bool>(count, true); }

    std::unique_ptr<PageSink> Page() {
        return MakePrinterPage(QString(), Data(QStringLiteral("alerts.pdf")));
    }
    // The alert lines printed on each page.
    static std::map<int, int> LinesByPage(const PageSink& page) {
        // A page without alert lines gets no key, so comparing the whole map also shows that no
        // further page holds any.
        std::map<int, int> lines;
        for (const DrawnItem& item : page.Drawn()) {
            // The alert texts are recognised by their left edge at 6000; moving that column in the
            // printout means changing it here too.
            if (item.kind == DrawnItem::Kind::Text && item.x == 6000) {
                ++lines[item.page];
            }
        }
        return lines;
    }
};

TEST_F(AlertsViewerTest, RowsAreNewestFirstWithNameAndText) {
    const AlertTable table = Stored(3);
    const QStringList rows = AlertRows(table);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("\tSender 1  -\tDec 14 2026   09:00 am   ")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("\tSender 3  -\t")));
    EXPECT_EQ(AlertsCaption(0), QStringLiteral("(0) Employee Alerts"));
}

TEST_F(AlertsViewerTest, SearchSelectsFromThreeCharactersInAnyCase) {
    const QStringList rows = AlertRows(Stored(4));
    // An empty search gives no selection at all, which differs from the all-false one that two
    // characters give: the first leaves the list's choice alone, the second clears it.
    EXPECT_FALSE(AlertSearchSelection(rows, QString()).has_value());  // selection kept
    EXPECT_EQ(AlertSearchSelection(rows, QStringLiteral("Cl")),
              (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(AlertSearchSelection(rows, QStringLiteral("clock me")),
              (std::vector<bool>{false, true, false, true}));
    // "DEC" is found in the date part, so the search covers the whole row and not just name and
    // text.
    EXPECT_EQ(AlertSearchSelection(rows, QStringLiteral("DEC")),
              (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(AlertSearchSelection(rows, QStringLiteral("sender 3")),
              (std::vector<bool>{false, false, true, false}));
}

TEST_F(AlertsViewerTest, DeletingSelectedRowsKeepsTheRestInOrderAndWritesTheFileWhole) {
    AlertTable table = Stored(6);
    ASSERT_TRUE(DeleteAlerts(table, {false, true, false, true, false, false}));
    AlertTable read{};
    ASSERT_TRUE(ReadAlertTable(read));
    // DeleteAlerts also brings the caller's table and the global Alerts up to date, so both must
    // equal what is read back from the file.
    EXPECT_EQ(read, table);
    EXPECT_EQ(Alerts, table);
    // The file keeps its 200 records however few alerts are left.
    EXPECT_EQ(ReadBytes(AlertFilePath()).size(), 200 * AlertRecord::kRecordSize);
    QStringList senders;
    for (const QString& row : AlertRows(read)) {
        // A row starts with a tab, so section 0 is empty and the name is section 1.
        senders << row.section(QLatin1Char('\t'), 1, 1);
    }
    EXPECT_EQ(senders, (QStringList{QStringLiteral("Sender 1  -"), QStringLiteral("Sender 3  -"),
                                    QStringLiteral("Sender 5  -"), QStringLiteral("Sender 6  -")}));
    EXPECT_TRUE(read[5].Sender.IsBlank());

    // A 35-character name keeps all of it.
    const QString longName(35, QLatin1Char('N'));
    ASSERT_TRUE(SendAlert(longName, QStringLiteral("Long")));
    ASSERT_TRUE(ReadAlertTable(table));
    // The long name went in front as entry 1, so this removes Sender 1 from entry 2 and leaves
    // four alerts for the next deletion.
    ASSERT_TRUE(DeleteAlerts(table, {false, true}));
    EXPECT_EQ(table[1].Sender.Trimmed(), longName);

    ASSERT_TRUE(DeleteAlerts(table, All(4)));
    EXPECT_EQ(CountAlerts(table), 0);
    EXPECT_TRUE(AlertRows(table).isEmpty());
}

TEST_F(AlertsViewerTest, DeleteKeepsAlertsStoredMeanwhileAndTakesTheChosenOnesByRecord) {
    // The viewer opens on three alerts, newest first: Sender 1, 2, 3.
    AlertTable shown = Stored(3);
    // Meanwhile another computer stores an alert in front of them and a second one removes
    // Sender 3: row 2 of the viewer's list is now entry 3 of the file.
    AlertTable other{};
    ASSERT_TRUE(ReadAlertTable(other));
    ASSERT_TRUE(DeleteAlerts(other, {false, false, true}));
    ASSERT_TRUE(SendAlert(QStringLiteral("Late Sender"), QStringLiteral("No Card")));

    // The viewer deletes its rows 2 and 3 (Sender 2 and the Sender 3 already gone).
    ASSERT_TRUE(DeleteAlerts(shown, {false, true, true}));
    AlertTable read{};
    ASSERT_TRUE(ReadAlertTable(read));
    QStringList senders;
    for (const QString& row : AlertRows(read)) {
        senders << row.section(QLatin1Char('\t'), 1, 1);
    }
    EXPECT_EQ(senders,
              (QStringList{QStringLiteral("Late Sender  -"), QStringLiteral("Sender 1  -")}));
    EXPECT_EQ(shown, read);
    EXPECT_EQ(Alerts, read);

    // Of two alerts alike in every byte, deleting one keeps the other.
    AlertTable twins = read;
    // Entries 2 and 3 are now both Sender 1, behind Late Sender. The table is written to the file
    // directly to make them alike in every byte.
    twins[3] = twins[2];
    QByteArray bytes;
    for (int n = 1; n <= kAlertEntries; ++n) {
        bytes += EncodeRecord(twins[n]);
    }
    WriteBytes(AlertFilePath(), bytes);
    // Copied before the call, because DeleteAlerts changes the table it is given.
    const AlertRecord twin = twins[2];
    ASSERT_TRUE(DeleteAlerts(twins, {false, false, true}));
    ASSERT_TRUE(ReadAlertTable(read));
    EXPECT_EQ(CountAlerts(read), 2);
    EXPECT_EQ(read[2], twin);
}

TEST_F(AlertsViewerTest, FiftyAlertsFillOnePageAndTheFiftyFirstStartsTheSecond) {
    const AlertTable table = Stored(51);
    {
        auto page = Page();
        std::vector<bool> fifty = All(51);
        // Leaves out row 51, the oldest alert, so exactly 50 lines are printed.
        fifty[50] = false;
        ASSERT_TRUE(PrintAlerts(*page, table, fifty));
        EXPECT_EQ(page->PageNumber(), 1);
        EXPECT_EQ(LinesByPage(*page), (std::map<int, int>{{1, 50}}));
    }
    auto page = Page();
    ASSERT_TRUE(PrintAlerts(*page, table, All(51)));
    EXPECT_EQ(LinesByPage(*page), (std::map<int, int>{{1, 50}, {2, 1}}));
    int headings = 0;
    for (const DrawnItem& item : page->Drawn()) {
        if (item.text.trimmed() == QStringLiteral("Employee Alerts")) {
            ++headings;
        }
        // Names end at one column before the texts.
        if (item.text.endsWith(QStringLiteral("   -"))) {
            // The left edge varies with the name's width while the right edge stays at 5800, 200
            // short of the texts at 6000.
            EXPECT_EQ(item.x + page->TextWidth(item.text), 5800);
        }
    }
    // One heading for each of the two pages.
    EXPECT_EQ(headings, 2);

    // Only the selected rows.
    auto chosen = Page();
    std::vector<bool> two(51, false);
    // Flags 3 and 40 are entries 4 and 41, hence Sender 4 and Sender 41.
    two[3] = two[40] = true;
    ASSERT_TRUE(PrintAlerts(*chosen, table, two));
    QStringList names;
    for (const DrawnItem& item : chosen->Drawn()) {
        if (item.text.endsWith(QStringLiteral("   -"))) {
            names << item.text;
        }
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Sender 4   -"), QStringLiteral("Sender 41   -")}));
}

}  // namespace
}  // namespace pw::test

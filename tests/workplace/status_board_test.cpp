// The status board over prepared employee records: the filters, the note kept with a status,
// the indicators, the find and the top line.
#include "workplace/status_board.h"
#include "cards/card_save.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "store/employee_store.h"
#include "store/status_notes.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "workplace/status_message.h"
#include "workplace/workplace_layout.h"

namespace pw::test {
namespace {

const QDate kToday(2026, 12, 14);

class StatusBoardTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Put(1, "Ada", "Adams", "11", "IN", "8:00 am", "Dec 14 2026", "General Purpose");
        Put(2, "Bea", "Brown", "12", "OUT", "9:10 am", "Dec 14 2026", "Paving");
        Put(3, "Cy", "Cole", "13", "IN", "4:00 pm", "Dec 13 2026", "Paving");
        Put(4, "Di", "Dunn", "14", "", "", "", "");
        // Stamped by a computer that writes the day first.
        Put(5, "Ed", "Eve", "15", "IN", "7:45 am", "14 Dec 2026", "General Purpose");
        list_ = {{"Adams , Ada   11", 1},
                 {"Brown , Bea   12", 2},
                 {"Cole , Cy   13", 3},
                 {"Dunn , Di   14", 4},
                 {"Eve , Ed   15", 5}};
    }
    void Put(int slot, const char* first, const char* last, const char* number, const char* word,
             const char* time, const char* stamp, const char* project) {
        EmployeeRecord e =
            EmployeeBuilder()
                .Name(QString::fromLatin1(first), QString(), QString::fromLatin1(last))
                .Number(QString::fromLatin1(number))
                .Build();
        e.StatusWord = word;
        e.StatusTime = time;
        e.StatusStamp = stamp;
        e.StatusText = project;
        Emp[slot] = e;
    }
    // The first line of each entry, the leading tab left off.
    QStringList Heads(const BoardFilter& f) const {
        QStringList heads;
        const QStringList lines = BoardLines(list_, f, kToday);
        for (int i = 0; i < lines.size(); i += kBoardLinesPerEntry) {
            heads << lines[i].mid(1);
        }
        return heads;
    }
    std::vector<ListEntry> list_;
};

TEST_F(StatusBoardTest, FiltersChooseTheEntries) {
    const QString noActivity = QStringLiteral("\tNo Activity Today");
    struct Case {
        const char* what;
        BoardFilter filter;
        QStringList heads;
    };
    const Case cases[] = {
        {"all today",
         {BoardStatus::All, true, kBoardAllProjects},
         {"Adams, Ada \tIN  8:00 am  Dec 14 2026\t ", "Brown, Bea \tOUT  9:10 am  Dec 14 2026\t ",
          "Cole, Cy " + noActivity, "Dunn, Di " + noActivity,
          "Eve, Ed \tIN  7:45 am  14 Dec 2026\t "}},
        {"in today",
         {BoardStatus::In, true, kBoardAllProjects},
         {"Adams, Ada \tIN  8:00 am  Dec 14 2026\t ", "Eve, Ed \tIN  7:45 am  14 Dec 2026\t "}},
        {"out today",
         {BoardStatus::Out, true, kBoardAllProjects},
         {"Brown, Bea \tOUT  9:10 am  Dec 14 2026\t "}},
        {"in recent",
         {BoardStatus::In, false, kBoardAllProjects},
         {"Adams, Ada \tIN  8:00 am  Dec 14 2026\t ", "Cole, Cy \tIN  4:00 pm  Dec 13 2026\t ",
          "Eve, Ed \tIN  7:45 am  14 Dec 2026\t "}},
        {"all recent: the one who never punched with empty columns",
         {BoardStatus::All, false, kBoardAllProjects},
         {"Adams, Ada \tIN  8:00 am  Dec 14 2026\t ", "Brown, Bea \tOUT  9:10 am  Dec 14 2026\t ",
          "Cole, Cy \tIN  4:00 pm  Dec 13 2026\t ", "Dunn, Di \t    \t ",
          "Eve, Ed \tIN  7:45 am  14 Dec 2026\t "}},
        {"a project before the today test",
         {BoardStatus::All, true, QStringLiteral("Paving")},
         {"Brown, Bea \tOUT  9:10 am  Dec 14 2026\t ", "Cole, Cy " + noActivity}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Heads(c.filter), c.heads);
    }
    const QStringList lines = BoardLines(list_, {}, kToday);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[1], QStringLiteral("\t11\tGeneral Purpose\t"));
    EXPECT_EQ(lines[2], QString(220, QLatin1Char('-')));
    EXPECT_EQ(lines[7], QStringLiteral("\t13"));  // a no-activity entry's number line
    EXPECT_EQ(BoardStatusHeading({BoardStatus::All, false, kBoardAllProjects}),
              QStringLiteral("Most Recent Status"));
}

TEST_F(StatusBoardTest, IndicatorsFindAndTopLine) {
    const QStringList lines = BoardLines(list_, {}, kToday);
    // In green; out, no activity and never punched red.
    EXPECT_EQ(BoardIndicators(lines, 0), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(BoardIndicators(lines, 9), (std::vector<bool>{false, true}));
    EXPECT_TRUE(BoardIndicators({}, 0).empty());

    // Text only in a project line; next and previous; no wrap; an empty text finds nothing.
    EXPECT_EQ(FindBoardLine(lines, QStringLiteral(" paving "), 0, 14, 1), 4);
    EXPECT_EQ(FindBoardLine(lines, QStringLiteral("general"), 2, 14, 1), 13);
    EXPECT_EQ(FindBoardLine(lines, QStringLiteral("general"), 12, 0, -1), 1);
    EXPECT_EQ(FindBoardLine(lines, QStringLiteral("adams"), 1, 14, 1), std::nullopt);
    EXPECT_EQ(FindBoardLine(lines, QStringLiteral("  "), 0, 14, 1), std::nullopt);
    EXPECT_EQ(FindBoardLine({}, QStringLiteral("x"), 0, 0, 1), std::nullopt);

    // Scrolled down one line: the next entry; up one line: the entry above.
    EXPECT_EQ(AlignBoardTop(4, 3, 15), 6);
    EXPECT_EQ(AlignBoardTop(5, 6, 15), 3);
    EXPECT_EQ(AlignBoardTop(1, 0, 15), 3);
    EXPECT_EQ(AlignBoardTop(9, 3, 15), 9);
    EXPECT_EQ(AlignBoardTop(14, 12, 15), 15);  // stops past the last line
}

// The note typed on the open card is kept with the status the save stores and shows on the
// board until the next status replaces it.
TEST_F(StatusBoardTest, TheNoteGoesWithTheStatusItWasWrittenFor) {
    NoticeText[8] = KeptStatusMessage(QStringLiteral("Dentist, back at 2"));
    NoticeText[6] = QStringLiteral("OUT");
    NoticeText[7] = QStringLiteral("General Purpose");
    NoticeText[11] = QStringLiteral("10:15 am");
    NoticeText[12] = QStringLiteral("Dec 14 2026");
    // The employee as the file holds it: the save updates the record there too.
    ASSERT_TRUE(WriteEmployeeSlot(1, Emp[1]).ok);
    ASSERT_TRUE(SaveEmpStatus(kStatusAfterSave, 1).ok);
    EXPECT_TRUE(NoticeText[8].isEmpty());
    const std::map<int, QString> notes = CurrentStatusNotes();
    ASSERT_EQ(notes.count(1), 1u);
    EXPECT_EQ(notes.at(1), QStringLiteral("Dentist, back at 2"));
    const QStringList lines = BoardLines(list_, {}, kToday, [&notes](int slot) {
        return notes.count(slot) ? notes.at(slot) : QString();
    });
    EXPECT_EQ(lines[0],
              QStringLiteral("\tAdams, Ada \tOUT  10:15 am  Dec 14 2026\t Dentist, back at 2"));

    // A later punch without a note: the old note no longer shows.
    NoticeText[6] = QStringLiteral("IN");
    NoticeText[11] = QStringLiteral("1:55 pm");
    NoticeText[12] = QStringLiteral("Dec 14 2026");
    ASSERT_TRUE(SaveEmpStatus(kStatusAfterSave, 1).ok);
    EXPECT_EQ(Emp[1].StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(CurrentStatusNotes().count(1), 0u);

    // Blanks only keep the empty marker; a long note is cut to 60.
    EXPECT_EQ(KeptStatusMessage(QStringLiteral("   ")), QStringLiteral("##%"));
    EXPECT_EQ(KeptStatusMessage(QString(61, 'n')).size(), kStatusMessageMax);
}

// Each piece of a line stands in its column; the headings stand over the columns, clear of the
// indicators at the list's left edge.
TEST_F(StatusBoardTest, LinesFallIntoTheHeadedColumns) {
    const QStringList lines = BoardLines(list_, {}, kToday, [](int slot) {
        return slot == 2 ? QStringLiteral("Dentist") : QString();
    });
    struct Case {
        int line;
        std::vector<BoardCell> cells;
    };
    const Case cases[] = {
        {0, {{1, "Adams, Ada"}, {2, "IN  8:00 am  Dec 14 2026"}}},
        {1, {{1, "11"}, {2, "General Purpose"}}},
        {2, {{0, QString(220, QLatin1Char('-'))}}},
        {3, {{1, "Brown, Bea"}, {2, "OUT  9:10 am  Dec 14 2026"}, {3, "Dentist"}}},
        {6, {{1, "Cole, Cy"}, {2, "No Activity Today"}}},
        {7, {{1, "13"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BoardCells(lines[c.line]), c.cells);
    }
    // Markup in a name is text like any other; a stray further tab stays in the note.
    EXPECT_EQ(BoardCells(QStringLiteral("\t<b>Bold</b>\tIN\ta\tb")),
              (std::vector<BoardCell>{{1, "<b>Bold</b>"}, {2, "IN"}, {3, "a b"}}));

    const ControlTable table = Form19Controls();
    auto find = [&table](const char* name, int index) {
        for (const ControlSpec& c : table) {
            if (c.name == QLatin1String(name) && c.index == index) {
                return c;
            }
        }
        ADD_FAILURE() << name << index;
        return ControlSpec{};
    };
    const ControlSpec list = find("List1", -1);
    const char* headings[] = {"Employee", "Today's Status", "Note"};
    int previous = 0;
    for (int column = 1; column <= kBoardColumns; ++column) {
        const ControlSpec heading = find("Label2", column + 2);
        EXPECT_EQ(heading.caption, QLatin1String(headings[column - 1]));
        EXPECT_EQ(heading.left - list.left, BoardColumnStart(column));
        EXPECT_GT(BoardColumnStart(column), previous);
        previous = BoardColumnStart(column);
    }
    EXPECT_LT(BoardColumnStart(kBoardColumns), list.width);
    const ControlSpec ind = find("Ind", 0);
    EXPECT_LE(ind.left + ind.width, list.left + BoardColumnStart(1));
    EXPECT_EQ(BoardColumnStart(0), 0);
}

TEST(StatusBoardProjects, TheChoicesOfTheProjectFilter) {
    EXPECT_EQ(BoardProjectChoices({}), (QStringList{"All Projects", "General Purpose"}));
    EXPECT_EQ(BoardProjectChoices({"Paving", "  ", "", QString(20, QChar(0)), " Drainage "}),
              (QStringList{"All Projects", "General Purpose", "Paving", "Drainage"}));
}

}  // namespace
}  // namespace pw::test

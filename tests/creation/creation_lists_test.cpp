/*
 * Checks what card creation shows and accepts before a card is written: the lists of employees,
 * projects and existing cards, the captions and questions, the start-day and project-mark rules,
 * and the holiday editor. The list tests fill shared program state (Emp, EmpInUse, Projects) or a
 * card folder on disk first, because the list functions take a filter, or a slot and a date, and
 * read the rest from there. The caption and rule tests pass all their input as arguments and
 * compare the exact text. Most of them are tables of cases, so a new rule usually means a new row.
 */
#include "creation/creation_lists.h"

#include "cards/card_file.h"
#include "core/codes.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

class CreationListsTest : public PunchwellTest {};

// Each row after the first two breaks one condition for the filter "sales": Hopper is in another
// department, Noether is not active, Curie has the list flag "N" and Gauss's slot is not in use.
// Turing's empty list flag counts as listed, so only "N" is shown to keep a name out.
TEST_F(CreationListsTest, EmployeesListedAreActiveListedAndOfTheManagersDepartment) {
    struct Row {
        const char* first;
        const char* middle;
        const char* last;
        const char* dept;
        int16_t active;
        const char* listFlag;
        int16_t inUse;
    };
    const Row rows[] = {
        {"Ada", "B", "Lovelace", "Sales", -1, "Y", 1},  {"Alan", "", "Turing", "SALES", -1, "", 1},
        {"Grace", "", "Hopper", "Service", -1, "Y", 1}, {"Emmy", "", "Noether", "Sales", 0, "Y", 1},
        {"Marie", "", "Curie", "Sales", -1, "N", 1},    {"Carl", "", "Gauss", "Sales", -1, "Y", 0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        EmployeeRecord e = EmployeeBuilder()
                               .Name(r.first, r.middle, r.last)
                               .Number(QString::number(100 + i))
                               .Build();
        e.Department = r.dept;
        e.Active = r.active;
        e.ListFlag = r.listFlag;
        // Slots are filled from 1, so row i lands in slot i + 1 with number 100 + i. The slots and
        // numbers expected below depend on the order of the rows.
        Emp[i + 1] = e;
        EmpInUse[i + 1] = r.inUse;
    }
    // The filter is compared without regard to case or outer blanks: " sales " finds both "Sales"
    // and "SALES".
    const std::vector<ListEntry> sales = CreationEmployeeEntries(" sales ");
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0], (ListEntry{"Lovelace , Ada B   100", 1}));
    // The blank before the initial stays when there is no initial, and three more precede the
    // number, which makes four.
    EXPECT_EQ(sales[1], (ListEntry{"Turing , Alan    101", 2})) << "four blanks without initial";
    const std::vector<ListEntry> all = CreationEmployeeEntries(kNoDeptFilter);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].slot, 3);  // Hopper first: sorted by text
}

// Both fixed entries carry slot 0, so the slot alone does not tell them apart. A name of blanks
// only counts as no project, and names are trimmed before they are listed. "alpha" from slot 7
// precedes "Zeta" from slot 3, which neither slot order nor a plain comparison of character codes
// would give, as "Z" sorts before "a" there.
TEST_F(CreationListsTest, ProjectsFollowTheTwoFixedEntriesInTextOrder) {
    EXPECT_EQ(CreationProjectEntries(),
              (std::vector<ListEntry>{{"General Purpose", 0}, {"Assigned Department", 0}}));
    Projects.ProjectName[3] = "Zeta";
    Projects.ProjectName[5] = "   ";
    Projects.ProjectName[7] = " alpha ";
    const std::vector<ListEntry> list = CreationProjectEntries();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2], (ListEntry{"alpha", 7}));
    EXPECT_EQ(list[3], (ListEntry{"Zeta", 3}));
}

TEST_F(CreationListsTest, CardScanListsCardsOnOrAfterTheDateAndSkipsOddNames) {
    Emp[4] = EmployeeBuilder().Build();
    const QString folder = CardFolderPath(Emp[4]).value();
    const QString none = QString(32, ' ') + "No cards currently available";
    // Asked before the folder is made, so a folder that does not exist reads as no cards and not
    // as an error.
    EXPECT_EQ(CardScanList(4, QDate(2014, 4, 1)), (QStringList{"", "", "", "", none}));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name :
         {"Mar 23 2014 - Mar 29 2014.Crd", "Mar 30 2014 - Apr 05 2014.Crd",
          "Apr 06 2014 - Apr 12 2014.Crd", "notes.Crd", "Apr 13 2014 - Apr 19 2014.bak"}) {
        WriteBytes(folder + "/" + name, "x");
    }
    // The card from Mar 30 begins before 1 April but runs to Apr 05, so it is kept; the one ending
    // Mar 29 is out. "notes.Crd" has no dates in its name, and the ".bak" file has the dates but
    // not the extension.
    EXPECT_EQ(CardScanList(4, QDate(2014, 4, 1)),
              (QStringList{"  Apr 06 2014 - Apr 12 2014.Crd", "  Mar 30 2014 - Apr 05 2014.Crd"}));
}

// A card folder that cannot be read, a link in its place among the reasons, is said so, and
// the cards a link leads to are not listed as the employee's.
TEST_F(CreationListsTest, CardScanSaysACardFolderCannotBeRead) {
    StartProgramFolder(QStringLiteral("share"));
    Emp[4] = EmployeeBuilder().Build();
    const QString folder = CardFolderPath(Emp[4]).value();
    const QString outside = dir_.path() + QStringLiteral("/outside");
    struct Case {
        const char* name;
        bool link;  // else the folder's open fails with `error`
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"a link in its place", true, 0, "a link, not a folder"},
        {"an I/O error", false, EIO, "Input/output error"},
        {"too many open files", false, EMFILE, "Too many open files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the link an earlier case left. Otherwise mkpath would accept the link as an
        // existing folder, and the cases after it would run through the link. On a real folder
        // this call fails without effect, which is fine here.
        QFile::remove(folder);
        // Both places get a card that the date would let through, so a scan that followed the link
        // would list it and fail the case.
        for (const QString& at : {folder, outside}) {
            ASSERT_TRUE(QDir().mkpath(at));
            WriteBytes(at + QStringLiteral("/Apr 06 2014 - Apr 12 2014.Crd"), "x");
        }
        if (c.link) {
            // The name must be free first, since QFile::link does not replace what is already
            // there.
            ASSERT_TRUE(QDir(folder).removeRecursively());
            ASSERT_TRUE(QFile::link(outside, folder));
        } else {
            FailFolderOpenForTest(folder, c.error);
        }
        const QStringList list = CardScanList(4, QDate(2014, 4, 1));
        // Cleared before the first assertion: a failing ASSERT leaves the test at once, and the
        // fault would stay set.
        ClearFolderFaultsForTest();
        ASSERT_EQ(list.size(), 5);
        EXPECT_EQ(list.mid(0, 4), (QStringList{"", "", "", ""}));
        EXPECT_EQ(list[4].trimmed(),
                  QStringLiteral("The card folder cannot be read: ") + QLatin1String(c.reason));
    }
}

TEST(CreationCaptionsTest, ScrollBarCaptionsAndTheConflictSentence) {
    EXPECT_EQ(RoundFractionCaption(0), " Nearest 1/4 Hr.");
    EXPECT_EQ(RoundFractionCaption(3), " Nearest 1/12 Hr.");
    EXPECT_EQ(BreakCaption(3), "15 Minutes");
    // The three lengths checked fit (position + 1) / 2 hours: 1 gives 1, 2 gives 1.5 and 23 gives
    // 12.
    EXPECT_EQ(ShiftLengthCaption(1), "1 Hr.");
    // The decimal sign follows the locale, so the expected text is built with QLocale too.
    EXPECT_EQ(ShiftLengthCaption(2), QLocale().toString(1.5) + " Hrs.");
    EXPECT_EQ(ShiftLengthCaption(23), "12 Hrs.");
    EXPECT_EQ(ShiftStepCaption(4), "20 Mins.");
    EXPECT_TRUE(ConflictCountSentence(1).startsWith("A time card already exists"));
    EXPECT_TRUE(ConflictCountSentence(3).startsWith("3 time cards already exists"));
}

TEST(CreationCaptionsTest, ProjectMarkRules) {
    struct Case {
        const char* name;
        std::vector<int> marked;
        // The entry marked last. In the eleven-mark case it is 5, in the middle of the list, which
        // shows that the limit takes back this entry and not the one at the end.
        int last;
        bool shift;
        std::vector<int> kept;
        bool shiftOff;
        const char* title;
    };
    // An empty title means there is nothing to tell. With no mark left, entry 0 is marked in its
    // place, so the result has at least one mark in each case here.
    const Case cases[] = {
        {"one mark", {2}, 2, true, {2}, false, ""},
        {"second mark turns shift adjustment off",
         {0, 2},
         2,
         true,
         {0, 2},
         true,
         " Shift Adjustment"},
        {"eleventh mark taken back",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         5,
         false,
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10},
         false,
         "10 Assignment Limit"},
        {"no mark gives General Purpose", {}, 3, false, {0}, false, "1 Assignment Required"},
    };
    for (const Case& c : cases) {
        const ProjectMarks m = CheckProjectMarks(c.marked, c.last, c.shift);
        EXPECT_EQ(m.marked, c.kept) << c.name;
        EXPECT_EQ(m.shiftAdjustOff, c.shiftOff) << c.name;
        EXPECT_EQ(m.title, QString::fromLatin1(c.title)) << c.name;
    }
}

// An empty result means the date is accepted. Type 0 is not tied to a day of the month, so 7
// January passes although the day set is 1. For type 9 a day the month lacks is replaced by its
// last: 31 becomes 28 in February 2014.
TEST(CreationCaptionsTest, StartDayCheckOfBiMonthlyAndMonthly) {
    EXPECT_FALSE(CheckStartDay(0, QDate(2014, 1, 7), 1));
    EXPECT_FALSE(CheckStartDay(2, QDate(2014, 3, 1), 1));
    EXPECT_FALSE(CheckStartDay(9, QDate(2014, 2, 28), 31)) << "the month's last day stands in";
    const auto refusal = CheckStartDay(2, QDate(2014, 3, 2), 1);
    // Must be an ASSERT, because the lines below read through the result.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, "Invalid Date");
    EXPECT_EQ(refusal->text,
              "You are creating Bi-Monthly time cards.\n\nPeriod 1 Begins is set to the 1st of "
              "the month.\n\nThe START DATE must be set to match.");
    EXPECT_TRUE(CheckStartDay(9, QDate(2014, 3, 2), 15)->text.contains("Month Begins"));
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so tests that do without the
// fixture use other names.
class HolidayEditorTest : public PunchwellTest {};

TEST(CreationCaptionsTest, TheCreateCardsQuestionSaysHowManyForWhomAndWhatFollows) {
    // The part common to all cases; the blanks before the first line break are compared as well.
    const QString rest = QStringLiteral(
        " will be created.      \n\n"
        "Use the arrow buttons next to PAY PERIODS TO CREATE to select how many sets of cards to "
        "create. You can create cards up to 6 months in advance.\n\n"
        "Cards created in advance will automatically be displayed in the card slots upon the "
        "appropriate date.\n\n"
        "Create Time Cards Now ?");
    struct Case {
        int periods;
        bool selectedOnly;
        QString opening;
    };
    const Case cases[] = {
        {1, false, "1 set of time cards for each employee in the list"},
        {3, false, "3 sets of time cards for each employee in the list"},
        {1, true, "1 set of time cards for each check marked employee in the list"},
        {26, true, "26 sets of time cards for each check marked employee in the list"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateCardsQuestion(c.periods, c.selectedOnly), c.opening + rest)
            << c.periods << (c.selectedOnly ? " selected" : " all");
    }
}

// badField is 0 when the row is accepted, otherwise 1 for the month, 2 for the day and 3 for the
// hours. Month 0 is refused at the day, not at the month. 29 February passes, as the fields hold
// no year to check it against, and the hours may run from 1 to 24.
TEST_F(HolidayEditorTest, ApplyChecksTheFieldsAndWritesTheRow) {
    struct Case {
        const char* name;
        const char* month;
        const char* day;
        const char* hours;
        int badField;
        const char* message;
    };
    const Case cases[] = {
        {"month 13", "13", "01", "8", 1, "You have entered an invalid month."},
        {"month 0", "0", "01", "8", 2, "You have entered an invalid day."},
        {"31 April", "04", "31", "8", 2, "You have entered an invalid day."},
        {"29 February", "02", "29", "8", 0, ""},
        {"24 hours", "07", "04", "24", 0, ""},
        {"25 hours", "07", "04", "25", 3, "Credit Hours cannot exceed 24 hrs."},
        {"0 hours", "07", "04", "0", 3, "Credit Hours must be a minimum of 1 hour."},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so that "Edit", the name of an unused row, shows that a
        // refused entry wrote no name.
        CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
        HolidayEditor e;
        e.name = "Day";
        e.month = c.month;
        e.day = c.day;
        e.hours = c.hours;
        const HolidayApply result = ApplyHolidayEditor(e, 5, s);
        EXPECT_EQ(result.badField, c.badField) << c.name;
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(s.HolidayName[5].Trimmed(), c.badField == 0 ? "Day" : "Edit") << c.name;
    }

    // Minutes are kept, exempt days stored; an empty name frees the row, tick and days too.
    CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
    HolidayEditor e;
    e.name = "Thanksgiving";
    e.month = "11";
    e.day = "26";
    e.hours = "7";
    e.minutes = "30";
    e.floating = true;
    // The ordinal counts from 0, so 3 with weekday 4 is the fourth Thursday. Both digits end the
    // stored text as "FD34".
    e.ordinal = 3;
    e.weekday = 4;
    e.exempt[6] = true;
    ASSERT_TRUE(ApplyHolidayEditor(e, 4, s).message.isEmpty());
    EXPECT_EQ(s.HolidayText[4].Trimmed(), "11/26  -  7 : 30 FD34");
    EXPECT_EQ(s.HolidayExemptAt(4, 6), CardCreateSettings::kOn);
    // Ticked by hand so that the check after freeing the row has something to see cleared.
    s.HolidayOn[4] = 1;
    const HolidayEditor opened = OpenHolidayEditor(s, 4, 2026);
    EXPECT_EQ(opened.day, "26") << "fourth Thursday of November 2026";
    EXPECT_EQ(opened.minutes, "30");
    EXPECT_TRUE(opened.exempt[6]);
    // The day of a floating holiday is worked out for the year asked: the row still says 11/26,
    // but the fourth Thursday of November 2027 is the 25th.
    EXPECT_EQ(OpenHolidayEditor(s, 4, 2027).day, "25");
    // Only the name is emptied. The date, hours and exempt day are still set in the editor, so the
    // name alone decides that the row is freed.
    e.name.clear();
    EXPECT_TRUE(ApplyHolidayEditor(e, 4, s).freed);
    EXPECT_EQ(s.HolidayName[4].Trimmed(), "Edit");
    EXPECT_TRUE(s.HolidayText[4].Trimmed().isEmpty());
    EXPECT_EQ(s.HolidayOn[4], 0);
    EXPECT_EQ(s.HolidayExemptAt(4, 6), 0);
}

TEST(HolidayEditorKeysTest, EnterMovesOnNumberFieldsTakeDigitsAndDatesGetTwoDigits) {
    struct Case {
        int field;
        QChar key;
        EditorKey expected;
    };
    // Field 0 takes text, while fields 1 to 4 refuse anything but the digits 0 to 9, Enter and
    // Backspace (8). The last row matters because QChar::isDigit would accept that character.
    const Case cases[] = {
        {0, QChar(13), EditorKey::NextField},     {3, QChar(13), EditorKey::NextField},
        {0, QLatin1Char('x'), EditorKey::Take},   {0, QLatin1Char(' '), EditorKey::Take},
        {1, QLatin1Char('7'), EditorKey::Take},   {4, QLatin1Char('0'), EditorKey::Take},
        {2, QChar(8), EditorKey::Take},           {1, QLatin1Char('x'), EditorKey::Refuse},
        {4, QLatin1Char('-'), EditorKey::Refuse}, {3, QLatin1Char(' '), EditorKey::Refuse},
        {2, QChar(0x0663), EditorKey::Refuse},  // a digit of another script
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HolidayEditorKey(c.field, c.key, false), c.expected)
            << c.field << " " << static_cast<int>(c.key.unicode());
    }
    // One digit gets a leading zero, two stay as they are, and an empty or blank field ends up
    // empty rather than "00".
    const std::pair<const char*, const char*> fields[] = {{"5", "05"},  {"0", "00"}, {"12", "12"},
                                                          {"05", "05"}, {"", ""},    {" ", ""}};
    for (const auto& [typed, left] : fields) {
        EXPECT_EQ(TwoDigitField(QString::fromLatin1(typed)), QString::fromLatin1(left)) << typed;
    }
}

}  // namespace
}  // namespace pw::test

// The day notes, tips and miles of the shown page, and their refusal in the all-projects view.
#include "clock/day_entries.h"

#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "support/fixture.h"

#include <QStringList>

#include <vector>

namespace pw {
namespace {

// A field as read back: the NULs of a field never written and the blanks around the text left
// out.
template <class Field>
QString Text(const Field& f) {
    // The NULs go first because `trimmed` does not count them as blanks: spaces in front of
    // trailing NULs would otherwise stay.
    return f.Raw().remove(QChar(0)).trimmed();
}

// Stands in for the message box and the inactivity hold. Each message is kept as title, "|" and
// body in `shown_`, each switch of the hold in `holds_`, both in the order they came, so a test
// can check what was said and also that nothing was.
class DayEntriesTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Returning the preset ends the message at once, so no test waits for a button. The title
        // is MsgLines[2] and the body MsgLines[1]; the tests below match on that joined order.
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_ << MsgLines[2] + QStringLiteral("|") + MsgLines[1];
            return preset;
        };
        Hooks.OpenCard.HoldInactivity = [this](bool on) { holds_.push_back(on); };
    }

    QStringList shown_;
    std::vector<bool> holds_;
};

// Every case starts from an empty card set, and the whole set is searched afterwards, so a note
// written to a second page, weekday or note field fails as surely as a missing one.
TEST_F(DayEntriesTest, NotesGoToTheShownPageByWeekday) {
    // Five letters longer than the 70 a note keeps; the case with tag "7" expects the first 70 and
    // no refusal.
    const QString seventyFive(75, QLatin1Char('n'));
    struct Case {
        int page;
        const char* tag;
        int which;
        QString text;
        int storedPage;  // 0: nothing stored
        int weekday;
        QString stored;
    };
    // The tag is the weekday as text and picks the element: "3" gives element 3, and an empty tag
    // gives element 0. Tag "8" lies past the last weekday and page 12 is the all-projects view, so
    // neither stores anything.
    const Case cases[] = {
        {1, "3", 0, "Dentist at 3", 1, 3, "Dentist at 3"},
        {2, "3", 1, "Left early", 2, 3, "Left early"},
        {1, "7", 1, seventyFive, 1, 7, seventyFive.left(70)},
        {1, "", 0, "no tag", 1, 0, "no tag"},
        {1, "8", 0, "past Saturday", 0, 0, ""},
        {12, "3", 0, "all projects", 0, 0, ""},
        // Latin-1 letters are the card's own.
        {1, "2", 0, "Nu\u00f1ez, Jos\u00e9, Stra\u00dfe", 1, 2,
         "Nu\u00f1ez, Jos\u00e9, Stra\u00dfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        TheOpenCard.CurCard = CardSet{};
        TheOpenCard.PageIndex = static_cast<int16_t>(c.page);
        // An empty result means only that no letter was refused. The cases that store nothing, tag
        // "8" and page 12, return it too.
        EXPECT_EQ(StoreDayNote(TheOpenCard, QString::fromLatin1(c.tag), c.which, c.text),
                  std::nullopt);
        for (int p = 1; p <= 10; ++p) {
            for (int w = 0; w <= 7; ++w) {
                // With `storedPage` 0 this is false for every page from 1 to 10, so all elements
                // must then be empty.
                const bool here = p == c.storedPage && w == c.weekday;
                // `which` 0 writes DayNote1 and 1 writes DayNote2; the field not chosen must stay
                // empty even on the right page and weekday.
                const auto& mine = c.which == 0 ? TheOpenCard.CurCard[p].DayNote1[w]
                                                : TheOpenCard.CurCard[p].DayNote2[w];
                const auto& other = c.which == 0 ? TheOpenCard.CurCard[p].DayNote2[w]
                                                 : TheOpenCard.CurCard[p].DayNote1[w];
                EXPECT_EQ(Text(mine), here ? c.stored : QString()) << p << " " << w;
                EXPECT_TRUE(Text(other).isEmpty());
            }
        }
    }
}

// A letter the card cannot keep is refused by name; the note stays as it was, never a "?".
TEST_F(DayEntriesTest, ANoteTheCardCannotKeepIsRefusedAndTheNoteStays) {
    struct Case {
        QString text;
        QString named;
    };
    // The é in the first text fits Latin-1 and passes, so the message must name the Ł. An e
    // followed by the separate accent U+0301 is refused, although the single letter é can be
    // stored. The last character takes two QChars, yet must be reported as the one code point
    // U+1F600.
    const Case cases[] = {
        {QStringLiteral("\u0141ukasz caf\u00e9"), QStringLiteral("\"\u0141\" (U+0141)")},
        {QStringLiteral("Back at 9 \u2013 Ann"), QStringLiteral("\"\u2013\" (U+2013)")},
        {QStringLiteral("Caf") + QChar(0x65) + QChar(0x301), QStringLiteral("mark U+0301")},
        {QStringLiteral("late ") + QString::fromUcs4(U"\U0001F600"), QStringLiteral("(U+1F600)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TheOpenCard.CurCard = CardSet{};
        TheOpenCard.PageIndex = 1;
        // A storable note goes into the same element first. Without it, an element left alone
        // could not be told from one that the refusal had emptied.
        ASSERT_EQ(StoreDayNote(TheOpenCard, QStringLiteral("4"), 0, QStringLiteral("Jos\u00e9")),
                  std::nullopt);
        const std::optional<QString> refused =
            StoreDayNote(TheOpenCard, QStringLiteral("4"), 0, c.text);
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->startsWith(QStringLiteral("The time card cannot store ")))
            << refused->toStdString();
        EXPECT_TRUE(refused->contains(c.named)) << refused->toStdString();
        EXPECT_EQ(Text(TheOpenCard.CurCard[1].DayNote1[4]), QStringLiteral("Jos\u00e9"));
        EXPECT_FALSE(TheOpenCard.CurCard[1].DayNote1[4].View().find('?') != std::string_view::npos);
    }
}

// The note opens over a card; it takes typing, and the keypad takes tips and miles, only where
// something keeps what is entered: the own card's page, or the card editor's save.
TEST(NoteAccessTest, NotesTipsAndMilesAreTakenOnlyWhereASaveKeepsThem) {
    // The scene's flags are, in order: a card is there, the manager's panel has it, the editor is
    // shown. The access pairs whether the note opens with an optional number, which is empty where
    // nothing keeps the typing, 0 on the own card and 1 in the manager's editor. The keypad is
    // taken exactly where that number is present.
    const struct {
        const char* name;
        DayEntryScene scene;
        NoteAccess access;
        bool keypad;
    } cases[] = {
        {"the own card", {true, false, false}, {true, 0}, true},
        {"the own card in its editor", {true, false, true}, {true, 0}, true},
        {"a card the manager's panel shows", {true, true, false}, {true, std::nullopt}, false},
        {"a card the manager's panel has in the editor", {true, true, true}, {true, 1}, true},
        {"the manager's emptied face", {false, true, false}, {false, std::nullopt}, false},
        {"an emptied face with the editor shown",
         {false, true, true},
         {false, std::nullopt},
         false},
        {"no card at all", {false, false, false}, {false, std::nullopt}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteAccessIn(c.scene), c.access);
        EXPECT_EQ(KeypadEntryTaken(c.scene), c.keypad);
    }
}

// Tips and miles refused on a card the panel only shows are told, with the way to enter them;
// a face with no card refuses them without a word, and where they are kept nothing is said.
TEST_F(DayEntriesTest, TipsAndMilesNothingKeepsAreRefusedAndToldOnlyOverACard) {
    // `refused` and `told` are separate because a refusal can be silent: a face with no card
    // refuses tips and miles but gives `nullptr` here.
    const struct {
        const char* name;
        DayEntryScene scene;
        DayEntry kind;
        bool refused;
        const char* told;  // the message's first line, nullptr: nothing said
    } cases[] = {
        {"tips on the own card", {true, false, false}, DayEntry::Tips, false, nullptr},
        {"miles in the manager's editor", {true, true, true}, DayEntry::Miles, false, nullptr},
        {"tips on a card the panel shows",
         {true, true, false},
         DayEntry::Tips,
         true,
         "You can not edit tips on a card that is only being viewed."},
        {"miles on a card the panel shows",
         {true, true, false},
         DayEntry::Miles,
         true,
         "You can not edit mileage on a card that is only being viewed."},
        {"tips on the emptied face", {false, true, false}, DayEntry::Tips, true, nullptr},
        {"miles on a face with no card", {false, false, false}, DayEntry::Miles, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook appends, so a message from the case before would be counted in this one.
        shown_.clear();
        EXPECT_EQ(RefusedWhereNotKept(c.scene, c.kind), c.refused);
        if (c.told == nullptr) {
            EXPECT_TRUE(shown_.isEmpty()) << shown_.join(QLatin1Char('/')).toStdString();
            continue;
        }
        // Must stop the test on failure, since the lines below index the first message.
        ASSERT_EQ(shown_.size(), 1);
        EXPECT_TRUE(shown_[0].startsWith(QStringLiteral("Function Not Available|") +
                                         QString::fromLatin1(c.told)))
            << shown_[0].toStdString();
        // The advice stands further down the body, hence `contains` and not `startsWith`. Its
        // wording follows the kind: "tips" or "mileage".
        EXPECT_TRUE(shown_[0].contains(
            QStringLiteral("Press Edit to enter ") +
            (c.kind == DayEntry::Tips ? QStringLiteral("tips") : QStringLiteral("mileage")) +
            QStringLiteral(" on this card.")))
            << shown_[0].toStdString();
    }
}

// The two kinds count differently. Tips rows 0 to 6 go to elements 1 to 7, so row 6 lands in
// element 7; miles labels 7 to 13 go to elements 0 to 6, so label 13 lands in element 6.
TEST_F(DayEntriesTest, TipsAndMilesLandInTheirRowElements) {
    struct Case {
        bool tips;
        int page;
        int index;    // tips: row; miles: label index
        int element;  // -1: nothing stored
    };
    // The -1 cases sit just outside each range: tips rows -1 and 7, miles labels 6 and 14. Page 12
    // stores nothing even with a good index.
    const Case cases[] = {
        {true, 1, 0, 1},    {true, 3, 6, 7},    {true, 1, 7, -1},  {true, 1, -1, -1},
        {true, 12, 2, -1},  {false, 1, 7, 0},   {false, 2, 13, 6}, {false, 1, 6, -1},
        {false, 1, 14, -1}, {false, 12, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.tips ? "tips " : "miles ") << c.page << " " << c.index);
        TheOpenCard.CurCard = CardSet{};
        TheOpenCard.PageIndex = static_cast<int16_t>(c.page);
        if (c.tips) {
            // The amount is stored as given, asterisks included, and the date goes into the
            // matching element of the tag array.
            StoreDayTips(TheOpenCard, c.index, QStringLiteral("**12.50"), QStringLiteral("12/15"));
        } else {
            StoreDayMiles(TheOpenCard, c.index, QStringLiteral("42"), QStringLiteral("12/15"));
        }
        for (int p = 1; p <= 10; ++p) {
            for (int e = 0; e <= 7; ++e) {
                // An `element` of -1 never equals `e`, so such a case requires every element on
                // every page to be empty.
                const bool here = p == c.page && e == c.element;
                if (c.tips) {
                    EXPECT_EQ(Text(TheOpenCard.CurCard[p].Tips[e]), here ? "**12.50" : "")
                        << p << e;
                    EXPECT_EQ(Text(TheOpenCard.CurCard[p].TipsTag[e]), here ? "12/15" : "")
                        << p << e;
                } else if (e <= 6) {
                    // Miles are read only up to element 6, their last day, while tips run up to
                    // element 7.
                    EXPECT_EQ(Text(TheOpenCard.CurCard[p].Miles[e]), here ? "42" : "") << p << e;
                    EXPECT_EQ(Text(TheOpenCard.CurCard[p].MilesTag[e]), here ? "12/15" : "")
                        << p << e;
                }
            }
        }
    }
}

// Notes are refused by the page: page 1 takes one even under the label "Total All Projects". Tips
// and miles go by the label, whatever its case: page 1 refuses tips under "total all projects",
// and page 12 takes them under "Kitchen".
TEST_F(DayEntriesTest, TheAllProjectsViewRefusesEachEntryWithItsMessage) {
    struct Case {
        DayEntry kind;
        int page;
        const char* label;
        bool refused;
        const char* first;  // the message's first words
        bool holds;
    };
    const Case cases[] = {
        {DayEntry::Note, 12, "Total All Projects", true, "This function noy available", false},
        {DayEntry::Note, 1, "Total All Projects", false, "", false},
        {DayEntry::Tips, 12, "Total All Projects", true, "You can not edit tips", true},
        {DayEntry::Tips, 1, "total all projects", true, "You can not edit tips", true},
        {DayEntry::Tips, 12, "Kitchen", false, "", false},
        {DayEntry::Miles, 12, "Total All Projects", true, "You can not edit mileage", true},
        {DayEntry::Miles, 2, "Bar", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.page << " " << c.label);
        shown_.clear();
        holds_.clear();
        TheOpenCard.PageIndex = static_cast<int16_t>(c.page);
        EXPECT_EQ(RefusedInAllProjects(TheOpenCard, c.kind, QString::fromLatin1(c.label)),
                  c.refused);
        ASSERT_EQ(shown_.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(shown_[0].startsWith(QStringLiteral("Function Not Available|") +
                                             QString::fromLatin1(c.first)));
        }
        // A refusal of tips or miles holds the inactivity timer while its message is up and lets
        // it go afterwards, so exactly on, then off. A refused note does not touch the hold.
        const std::vector<bool> expected =
            c.holds ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(holds_, expected);
        // No answer may be left behind in the shared message code, whether or not a message was
        // shown.
        EXPECT_EQ(MsgCode, 0);
    }
}

}  // namespace
}  // namespace pw

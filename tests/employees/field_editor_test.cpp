/*
 * Checks the rules behind typing in the employee window, mostly as tables of inputs and expected
 * results run through one loop. A key goes first through FilterKey, which either changes the
 * editor text itself or says what to do with the key; AcceptField then turns the finished text
 * into a value or a refusal, and CheckBeforeSave judges the whole window together with the text of
 * the editor still open. ShowRefusal passes a refusal on to the message box hook and sets the
 * dialog code. Fields go by number throughout, and the same numbers index Label1 in the window's
 * values. The checks for numbers and PINs in use compare against the global Emp records, so those
 * tests fill the slots before they call anything.
 */
#include "employees/field_editor.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

namespace pw::test {
namespace {

class FieldEditorTest : public PunchwellTest {};

// One key pressed in one editor state. What `after` is compared with depends on the action; for
// Beep, Drop and Accept it is not looked at, so "" there says nothing about the text.
struct KeyCase {
    int field;
    const char* text;
    int caret;  // -1: at the end
    QChar key;
    KeyAction action;
    const char* after;  // editor text afterwards (Replaced) or the inserted character
};

TEST_F(FieldEditorTest, KeyFiltersOfEveryClass) {
    // The same key can give different answers by text and caret. In field 8 a 1 at the end of
    // "12.50" would be a third decimal and beeps, while at caret 1 it lands before the point and
    // is inserted. Field 10 moves in quarters: a point on an empty text replaces it with ".25",
    // and Backspace on "8.75" takes the whole fraction and leaves "8", but on "8" it is passed on
    // as an ordinary Backspace. Field 27 has its own steps, so a point on "8" gives "8.08".
    const std::vector<KeyCase> cases = {
        {2, "", -1, QLatin1Char('\''), KeyAction::Beep, ""},
        {2, "", -1, QLatin1Char('-'), KeyAction::Beep, ""},
        {2, "A", -1, QLatin1Char('.'), KeyAction::Drop, ""},
        {0, "", -1, QLatin1Char('/'), KeyAction::Beep, ""},
        {0, "", -1, QLatin1Char('^'), KeyAction::Beep, ""},
        {0, "", -1, QLatin1Char(']'), KeyAction::Beep, ""},
        {0, "", -1, QLatin1Char('"'), KeyAction::Beep, ""},
        {0, "", -1, QChar(1), KeyAction::Beep, ""},
        {0, "O", -1, QLatin1Char('b'), KeyAction::Insert, "b"},
        {3, "123", -1, QLatin1Char('-'), KeyAction::Insert, "-"},
        {26, "", -1, QLatin1Char('/'), KeyAction::Insert, "/"},
        {26, "", -1, QLatin1Char('.'), KeyAction::Drop, ""},
        {7, "", -1, QLatin1Char('h'), KeyAction::Insert, "H"},
        {7, "", -1, QLatin1Char('x'), KeyAction::Beep, ""},
        {8, "12.50", -1, QLatin1Char('1'), KeyAction::Beep, ""},
        {8, "12.50", 1, QLatin1Char('1'), KeyAction::Insert, "1"},
        {8, "12.5", -1, QLatin1Char('.'), KeyAction::Beep, ""},
        {8, "12", -1, QLatin1Char('.'), KeyAction::Insert, "."},
        {8, "12", -1, QLatin1Char('a'), KeyAction::Beep, ""},
        {10, "", -1, QLatin1Char('.'), KeyAction::Replaced, ".25"},
        {10, "8.75", -1, kBackspace, KeyAction::Replaced, "8"},
        {10, "8", -1, kBackspace, KeyAction::Insert, "\b"},
        {10, "8", -1, QLatin1Char('x'), KeyAction::Beep, ""},
        {10, "7.5", -1, QLatin1Char('.'), KeyAction::Beep, ""},  // no step from .5
        {10, "7.25", -1, QLatin1Char('5'), KeyAction::Beep, ""},
        {10, "7.25", 1, QLatin1Char('5'), KeyAction::Insert, "5"},
        {11, "40.5", -1, QLatin1Char('0'), KeyAction::Insert, "0"},
        {27, "1.08", -1, QLatin1Char('3'), KeyAction::Beep, ""},
        {27, "8", -1, QLatin1Char('.'), KeyAction::Replaced, "8.08"},
        {29, "010220", -1, QLatin1Char('1'), KeyAction::Beep, ""},
        {29, "01", -1, QLatin1Char('/'), KeyAction::Beep, ""},
        {29, "01", -1, kCtrlT, KeyAction::Beep, ""},
        {29, "01", -1, kEnterKey, KeyAction::Accept, ""},
        {14, "1234", -1, QLatin1Char('5'), KeyAction::Beep, ""},
        {14, "12", -1, QLatin1Char('.'), KeyAction::Beep, ""},
        {14, "12", -1, QLatin1Char('5'), KeyAction::Insert, "5"},
        {0, "Ann", -1, kTabKey, KeyAction::Accept, ""},
        {0, "Ann", -1, kCtrlT, KeyAction::Accept, ""},
        // what the record's one byte a character cannot keep as typed
        {0, "", -1, QChar(0x141), KeyAction::Beep, ""},
        {1, "", -1, QChar(0x200F), KeyAction::Beep, ""},
        {26, "", -1, QChar(0x200B), KeyAction::Beep, ""},
        {26, "", -1, QChar(0xAD), KeyAction::Beep, ""},
        {3, "", -1, QChar(0x85), KeyAction::Beep, ""},
        {0, "Ren", -1, QChar(0xE9), KeyAction::Insert, "\xE9"},
        {26, "", -1, QChar(0xA0), KeyAction::Insert, "\xA0"},
    };
    for (const KeyCase& c : cases) {
        EditorText ed{QString::fromLatin1(c.text), 0};
        // The caret can only be set once the text is known, since -1 stands for its length.
        ed.caret = c.caret < 0 ? static_cast<int>(ed.text.size()) : c.caret;
        // FilterKey may rewrite `ed`, so each case needs a fresh editor.
        const KeyOutcome out = FilterKey(c.field, ed, c.key);
        // The key is given as its character code because control keys such as Backspace would not
        // show in the output.
        const std::string where = "field " + std::to_string(c.field) + " text '" + c.text +
                                  "' key " + std::to_string(c.key.unicode());
        EXPECT_EQ(out.action, c.action) << where;
        // A Replaced key has already changed the editor, so text and caret are read from there,
        // with the caret expected at the end. An Insert only hands back the character, possibly
        // altered (h becomes H in field 7), and the caller still has to put it in.
        if (c.action == KeyAction::Replaced) {
            EXPECT_EQ(ed.text, QString::fromLatin1(c.after)) << where;
            EXPECT_EQ(ed.caret, ed.text.size()) << where;
        } else if (c.action == KeyAction::Insert) {
            // Latin-1 on both sides keeps "\xE9" and "\xA0" one character each; read as UTF-8 they
            // would be invalid bytes.
            EXPECT_EQ(QString(out.insert), QString::fromLatin1(c.after)) << where;
        }
    }
}

// The unit letter works in either case and ends the entry, and the unit's form follows the number
// already typed: 1 with h gives "hr.", 30 with M gives "mins.".
TEST_F(FieldEditorTest, AccrualUnitKeysSetTheUnitAndAccept) {
    EditorText one{QStringLiteral("1"), 1};
    QString unit;
    EXPECT_EQ(FilterKey(14, one, QLatin1Char('h'), &unit).action, KeyAction::Accept);
    EXPECT_EQ(unit, QStringLiteral("hr."));
    EditorText thirty{QStringLiteral("30"), 2};
    EXPECT_EQ(FilterKey(20, thirty, QLatin1Char('M'), &unit).action, KeyAction::Accept);
    EXPECT_EQ(unit, QStringLiteral("mins."));
}

TEST_F(FieldEditorTest, PointStepsRunThroughTheFractions) {
    QString hours;
    QStringList seen;
    // Each result is fed back in, so the four steps start from an empty text and must end at one
    // again, not at "0".
    for (int i = 0; i < 4; ++i) {
        hours = FractionStep(10, hours);
        seen << hours;
    }
    EXPECT_EQ(seen, (QStringList{".25", ".50", ".75", ""}));
    QString out = QStringLiteral("8");
    seen.clear();
    // Steps of a twelfth of an hour, rounded to two decimals (1/12 is .08, 2/12 is .17). They go
    // no further than .50: the seventh step drops the fraction and returns to "8".
    for (int i = 0; i < 7; ++i) {
        out = FractionStep(27, out);
        seen << out;
    }
    EXPECT_EQ(seen, (QStringList{"8.08", "8.17", "8.25", "8.33", "8.42", "8.50", "8"}));
    // A fraction that is not one of the steps comes back unchanged; ".5" is not taken for ".50".
    EXPECT_EQ(FractionStep(10, QStringLiteral("7.5")), QStringLiteral("7.5"));

    // The cut starts at the point and takes everything after it, even what lies right of the
    // caret: with the caret between the point and R, both go. It works on any text, not just
    // numbers.
    EditorText name{QStringLiteral("J.R"), 2};
    EXPECT_TRUE(CutFraction(name));
    EXPECT_EQ(name.text, QStringLiteral("J"));
    // Here the caret stands before the point, so there is no fraction behind it to cut and the
    // answer is false.
    EditorText before{QStringLiteral("8.75"), 1};
    EXPECT_FALSE(CutFraction(before));
}

TEST_F(FieldEditorTest, AcceptedValuesAndTheirChecks) {
    Emp[1] = EmployeeBuilder().Name("Ann", "", "Smith").Number("123").Build();
    Emp[2] = EmployeeBuilder().Name("Bob", "Q", "Jones").Number("456").Build();
    const std::vector<ListEntry> list = {{"Jones", 2}, {"Smith", 1}};
    // The second member is a position in the list counted from 0, not an employee slot. Position 1
    // is Smith, whose slot happens to be 1 as well.
    const ListContext employees{&list, 1};  // Smith is selected
    struct Case {
        int field;
        const char* text;
        const char* title;  // "" = accepted
        const char* value;
    };
    // The limits are tried on both sides: field 10 takes 24 but not 24.25, and refuses 0 and
    // blank, while field 13 takes both of these. Field 11 takes 100, so the limit of 24 is not
    // general. The date "133120" has the right length but a month 13, and "01022" is a digit
    // short.
    const std::vector<Case> cases = {
        {29, "010220", "", "01/02/20"},
        {29, "01022", "Invalid Date", ""},
        {29, "133120", "Invalid Date", ""},
        {29, "", "", ""},
        {10, "24", "", "24"},
        {10, "24.25", "Max Value Exceeded", ""},
        {10, "0", "Invalid Entry", ""},
        {10, "", "Invalid Entry", ""},
        {13, "0", "", "0"},
        {13, "", "", ""},
        {11, "100", "", "100"},
        {27, "24", "", "24"},
        {27, "24.5", "Max Value Exceeded", ""},
        {5, "123", "Personal Identification Number", ""},
        {5, "5678", "", "5678"},
        {5, "", "", "9999"},    // blank keeps the stored PIN
        {4, "123", "", "123"},  // the selected employee's own number
        {4, "456", "Employee Number In Use", ""},
        {4, "7/8", "Invalid Entry", ""},
        {0, ".hidden", "Invalid Entry", ""},
        {1, "Ann.", "Invalid Entry", ""},
    };
    for (const Case& c : cases) {
        // The "9999" passed here is the stored PIN, which is why a blank field 5 is expected to
        // give it back.
        const Accepted a = AcceptField(c.field, QString::fromLatin1(c.text), QStringLiteral("hrs."),
                                       QStringLiteral("9999"), employees);
        const std::string where = "field " + std::to_string(c.field) + " '" + c.text + "'";
        if (*c.title == '\0') {
            EXPECT_FALSE(a.refusal.has_value()) << where;
            EXPECT_EQ(a.value, QString::fromLatin1(c.value)) << where;
        } else {
            // Stops the test when there is no refusal, because the next line reads through the
            // optional.
            ASSERT_TRUE(a.refusal.has_value()) << where;
            EXPECT_EQ(a.refusal->title, QString::fromLatin1(c.title)) << where;
        }
    }
    // The refusal names the holder of the number, with the full name in a paragraph of its own.
    const Accepted used = AcceptField(4, QStringLiteral("456"), {}, {}, employees);
    EXPECT_TRUE(used.refusal->text.contains(QStringLiteral("\n\nBob Q Jones\n\n")));
    // A refusal may leave the dialog code alone: a number in use carries none, a bad date carries
    // kEditorBegin and a 0 in field 10 carries kEditorRefused.
    EXPECT_FALSE(used.refusal->dialogCodeAfter.has_value());
    EXPECT_EQ(AcceptField(29, QStringLiteral("1"), {}, {}, employees).refusal->dialogCodeAfter,
              kEditorBegin);
    EXPECT_EQ(AcceptField(10, QStringLiteral("0"), {}, {}, employees).refusal->dialogCodeAfter,
              kEditorRefused);
    // The unit is brought to its standard spelling whatever its case, and its form follows the
    // value: 1 makes "MINS." into "min.", a blank makes "Hr." into "hrs.".
    EXPECT_EQ(AcceptField(15, QStringLiteral("1"), QStringLiteral("MINS."), {}, employees).unit,
              QStringLiteral("min."));
    EXPECT_EQ(AcceptField(15, QString(), QStringLiteral("Hr."), {}, employees).unit,
              QStringLiteral("hrs."));
}

TEST_F(FieldEditorTest, EditingMovesAroundTheCycle) {
    // The order is not numeric: after 7 come 29, 30, 31 and 27 before 8, and 28 and 26 close the
    // round. Eighteen steps visit eighteen different fields and end at 0 again.
    QList<int> forwards{0};
    for (int i = 0; i < 18; ++i) {
        forwards << NextField(forwards.back(), true);
    }
    EXPECT_EQ(forwards,
              (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 29, 30, 31, 27, 8, 9, 10, 11, 28, 26, 0}));
    QList<int> backwards{0};
    for (int i = 0; i < 18; ++i) {
        backwards << NextField(backwards.back(), false);
    }
    // Both walks start and end at 0, so the backward one reversed must equal the forward one. A
    // field added in one direction only would break this.
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, forwards);
    // Fields 12 to 25 are not on the round. Starting from one, the steps tried here go by plain
    // number, and 25 leads back onto the round at 26.
    EXPECT_EQ(NextField(12, true), 13);
    EXPECT_EQ(NextField(25, true), 26);
    EXPECT_EQ(NextField(12, false), 11);
}

TEST(FirstEditField, ANewEmployeeStartsInTheFirstFieldAnEditInTheDepartment) {
    EXPECT_EQ(FirstEditField(true), kFieldLastName);
    EXPECT_EQ(FirstEditField(false), kFieldDepartment);
}

TEST_F(FieldEditorTest, SaveChecks) {
    const std::vector<ListEntry> list;
    // ListContext is given the list's address, so the list has to outlive it. Position -1 means
    // that no entry is selected, as for a new employee.
    const ListContext none{&list, -1};
    struct Case {
        const char* name;
        int openField;
        const char* editor;
        const char* pin;
        std::array<const char*, 4> overtime;  // rate A, rate B, hours A, hours B
        const char* title;                    // "" = passes
    };
    // The open editor's text counts before the stored value: field 10 is refused at 0 although the
    // window holds 8, and a PIN still in the editor passes although PinNo is blank. The overtime
    // pairs are refused when rate B equals rate A or when both start at 8 hours, but a rate B of 0
    // passes, and so does a B below A once A's hours are 24.
    const std::vector<Case> cases = {
        {"field 10 at 0", 10, "0", "1234", {"", "", "8", ""}, "Invalid Entry"},
        {"field 10 at 25", 10, "25", "1234", {"", "", "8", ""}, "Max Value Exceeded"},
        {"field 13 at 0", 13, "0", "1234", {"", "", "8", ""}, ""},
        {"field 27 at 25", 27, "25", "1234", {"", "", "8", ""}, "Max Value Exceeded"},
        {"no PIN", 0, "Ann", "", {"", "", "8", ""}, "Personal Identification Number"},
        {"PIN typed now", 5, "2468", "", {"", "", "8", ""}, ""},
        {"B not above A", 0, "x", "1234", {"1.5", "1.5", "8", "0"}, "Overtime Rate Error"},
        {"B rate 0", 0, "x", "1234", {"1.5", "0", "8", "0"}, ""},
        {"A at 24", 0, "x", "1234", {"2", "1", "24", "8"}, ""},
        {"same hours", 0, "x", "1234", {"1.5", "2", "8", "8"}, "Overtime Rate Error"},
        {"no name", 0, "", "1234", {"", "", "8", ""}, "Invalid Entry"},
    };
    for (const Case& c : cases) {
        EmployeeWindowValues w = NewEmployeeValues();
        // The names make the card folder's name: a record without any makes none.
        w.Label1[kFieldLastName] = QString::fromLatin1(c.editor);
        // The four overtime texts go to fields 9, 12, 10 and 13 in that order: both rates first,
        // then both hours.
        w.PinNo = QString::fromLatin1(c.pin);
        w.Label1[9] = QString::fromLatin1(c.overtime[0]);
        w.Label1[12] = QString::fromLatin1(c.overtime[1]);
        w.Label1[10] = QString::fromLatin1(c.overtime[2]);
        w.Label1[13] = QString::fromLatin1(c.overtime[3]);
        const auto r = CheckBeforeSave(c.openField, QString::fromLatin1(c.editor), w, none);
        if (*c.title == '\0') {
            EXPECT_FALSE(r.has_value()) << c.name;
        } else {
            ASSERT_TRUE(r.has_value()) << c.name;
            EXPECT_EQ(r->refusal.title, QString::fromLatin1(c.title)) << c.name;
        }
    }
    // A refusal also says where editing should go on. With everything filled but the PIN, that is
    // the PIN field.
    EmployeeWindowValues w = NewEmployeeValues();
    w.Label1[10] = QStringLiteral("8");
    w.Label1[kFieldLastName] = QStringLiteral("Ann");
    const auto pin = CheckBeforeSave(0, QStringLiteral("Ann"), w, none);
    ASSERT_TRUE(pin.has_value());
    EXPECT_EQ(pin->editField, kFieldPin);
    // With a PIN in place the rates are what is left to refuse: B at 1 is below A at 2, and the
    // refusal asks for field 12, which holds rate B.
    w.PinNo = QStringLiteral("1234");
    w.Label1[9] = QStringLiteral("2");
    w.Label1[12] = QStringLiteral("1");
    const auto rates = CheckBeforeSave(0, QStringLiteral("Ann"), w, none);
    ASSERT_TRUE(rates.has_value());
    EXPECT_TRUE(rates->moveToField12);
}

// The password prompt grants on any employee's PIN: two employees with the same PIN would get
// each other's rights. A PIN another employee holds is refused when either of the two holds a
// right, without telling whose it is.
TEST_F(FieldEditorTest, APinThatOpensManagementFunctionsBelongsToOneEmployeeOnly) {
    // Ann is given no right, so her PIN may be shared until the edited employee holds one. Bob and
    // Cy hold one right each, of different kinds and with different values (Y and D), and either
    // must count.
    Emp[1] = EmployeeBuilder().Name("Ann", "", "Smith").Number("1").Pin("1234").Build();
    Emp[2] = EmployeeBuilder().Name("Bob", "", "Jones").Number("2").Pin("5678").Build();
    Emp[2].AccessAll = "Y";
    Emp[3] = EmployeeBuilder().Name("Cy", "", "Young").Number("3").Pin("4321").Build();
    Emp[3].AccessCardManagement = "D";
    // Positions and slots differ here: position 0 is Jones in slot 2. A mix-up of the two would
    // compare the edited employee with the wrong record.
    const std::vector<ListEntry> list = {{"Jones", 2}, {"Smith", 1}, {"Young", 3}};
    struct Case {
        const char* name;
        const char* pin;
        int selected;       // the list entry being edited; -1: a new employee
        bool allFunctions;  // the edited employee's "All Functions"
        bool statusRight;   // the edited employee's "Status Button"
        bool refused;
    };
    // Each refused case has a right on one side only, so checking just the holder or just the
    // edited employee would fail some of them. Selecting entry 0 with "5678" is Bob keeping his
    // own PIN, which must pass even with All Functions.
    const Case cases[] = {
        {"neither holds a right", "1234", -1, false, false, false},
        {"the other holds All Functions", "5678", -1, false, false, true},
        {"the other holds a department right", "4321", -1, false, false, true},
        {"the edited one holds All Functions", "1234", -1, true, false, true},
        {"the edited one holds one right", "1234", -1, false, true, true},
        {"the employee's own PIN", "5678", 0, true, false, false},
        {"a PIN nobody holds", "9999", -1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeWindowValues w = NewEmployeeValues();
        w.Label1[kFieldLastName] = QStringLiteral("New");
        w.Label1[10] = QStringLiteral("8");
        w.PinNo = QString::fromLatin1(c.pin);
        w.AccessItems[11] = c.allFunctions;
        w.AccessItems[5] = c.statusRight;
        // Field 0 is open, so the PIN judged is the one in w.PinNo.
        const auto r = CheckBeforeSave(0, QStringLiteral("New"), w, ListContext{&list, c.selected});
        ASSERT_EQ(r.has_value(), c.refused);
        if (r) {
            EXPECT_EQ(r->refusal.title, QStringLiteral("PIN In Use"));
            EXPECT_EQ(r->editField, kFieldPin);
            for (const char* other : {"Ann", "Bob", "Cy", "Smith", "Jones", "Young"}) {
                EXPECT_FALSE(r->refusal.text.contains(QLatin1String(other))) << other;
            }
        }
        // The same PIN typed into the open editor is checked the same way.
        w.PinNo = QStringLiteral("1111");
        // PinNo now holds 1111, which none of the three has, so a refusal can only come from the
        // PIN in the editor.
        const auto typed = CheckBeforeSave(kFieldPin, QString::fromLatin1(c.pin), w,
                                           ListContext{&list, c.selected});
        EXPECT_EQ(typed.has_value(), c.refused);
    }
}

TEST_F(FieldEditorTest, RefusalGoesThroughTheMessageBox) {
    QStringList shown;
    // Stands in for the message box: it notes the third message line with the preset it was called
    // with, and returns that preset as the answer.
    InstallHook installed(Hooks.ProgramMessage, [&](int16_t preset) {
        shown << MsgLines[2] + QStringLiteral("|") + QString::number(preset);
        return preset;
    });
    // Cleared first, so that the kEditorBegin found at the end must have been set by ShowRefusal.
    DialogCode = 0;
    ShowRefusal(
        Refusal{QStringLiteral("t"), QStringLiteral("Invalid Date"), kMsgNotice, kEditorBegin});
    // Comparing the whole list also proves that the box was called exactly once.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid Date|2420")});
    // MsgCode is expected to be 0 although the hook answered 2420.
    EXPECT_EQ(MsgCode, 0);
    EXPECT_EQ(DialogCode, kEditorBegin);
}

}  // namespace
}  // namespace pw::test

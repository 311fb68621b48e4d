#include "employees/employee_window.h"
#include "cards/card_file.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "dialogs/message_presets.h"
#include "dialogs/screen_scale.h"
#include "dialogs/window_pictures_ui.h"
#include "employees/employee_window_layout.h"
#include "employees/field_editor.h"
#include "mainwin/main_window.h"
#include "platform/printers.h"
#include "platform/sounds.h"
#include "program/main_gates.h"
#include "security/master_password.h"
#include "security/password_prompt_window.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/drop_text.h"
#include "support/fifo_watch.h"
#include "support/fixture.h"
#include "support/input_method.h"
#include "support/menu_hand.h"
#include "support/modal_script.h"
#include "support/press_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace pw::test {
namespace {

// The window over two employees: Jones Bob 456 (slot 2) and Smith Ann M 123 (slot 1).
class EmployeeWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        PersonalPath = DataPath;
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_ << MsgLines[2];
            if (answers_.empty()) {
                return preset;
            }
            const int16_t answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
        Hooks.SystemMessage = [this](const QString&, const QString& title, MessageButtons,
                                     MessageIcon) {
            shown_ << title;
            return kAnswerOk;
        };
        EmployeeRecord ann = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Build();
        ann.AccessStatus = "Y";          // a right no menu item offers
        ann.AccessCardManagement = "D";  // a department-only right
        ann.Department = "Bakery";
        ann.Pra1Amount = 250;
        ann.Pra1On = {1, 0};
        ann.Pra1Days = "1      ";
        ann.StatusWord = "IN";
        // A PIN of his own: Ann holds rights, and a PIN opening them belongs to one employee.
        EmployeeRecord bob =
            EmployeeBuilder().Name("Bob", "", "Jones").Number("456").Pin("8642").Build();
        ASSERT_TRUE(WriteEmployeeSlot(1, ann));
        ASSERT_TRUE(WriteEmployeeSlot(2, bob));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        window_ = std::make_unique<Form3>();
        window_->Timer1_Timer();
    }

    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }

    Form3& W() { return *window_; }

    void Type(const QString& keys) { QTest::keyClicks(W().Text1, keys); }
    void Key(Qt::Key key) { QTest::keyClick(W().Text1, key); }

    // Ann's record open in the editor.
    void EditAnn() {
        W().HScroll2->setValue(1);  // Ann
        W().Image1_Click(1);
        ASSERT_TRUE(W().Editing());
    }
    // Field `field` taken into the editor and emptied with its keys; `kept` is what it held,
    // for the editor to be given back before the next click.
    void EmptyField(int field, QString& kept) {
        W().Label1_Click(field);
        ASSERT_EQ(W().EditIndex(), field);
        kept = W().Text1->text();
        W().Text1->selectAll();
        Key(Qt::Key_Backspace);
    }

    std::unique_ptr<Form3> window_;
    QStringList shown_;
    std::deque<int16_t> answers_;
};

QString CaptionOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text();
    }
    return {};
}

// Every row of the window's table is one control of that name in its container, at its design
// place, with its caption, tool tip, tag and design state, as the window stands after its load
// (which writes the accrual period and the category names, disables the field panel, and
// re-activation while no employee is in-active).
TEST_F(EmployeeWindowTest, EveryControlOfTheTableIsBuiltAsDesigned) {
    window_.reset();
    Form3 fresh;
    const QSet<QString> loaded = {"Label11_0", "Label11_1", "Label20_0", "Label20_1", "Label20_2"};
    const QSet<QString> disabledByLoad = {"EditPanel", "Command1_1"};
    for (const ControlSpec& spec : Form3Controls()) {
        const QString name = ControlObjectName(spec);
        SCOPED_TRACE(name.toStdString());
        const QList<QWidget*> found = fresh.findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1);
        const QWidget* w = found.front();
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), spec.parent);
        // The results list's headings stand over its tab stops, placed as the list is built.
        if (spec.name != QLatin1String("ColumnLbl") && spec.name != QLatin1String("GroupLbl")) {
            EXPECT_EQ(w->geometry(), TwipsRect(spec.left, spec.top, spec.width, spec.height));
        }
        if (spec.kind != ControlKind::Combo && !loaded.contains(name)) {
            EXPECT_EQ(CaptionOf(w), spec.caption);
        }
        EXPECT_EQ(w->toolTip(), spec.toolTip);
        EXPECT_EQ(w->property(kTagProperty).toString(), spec.tag);
        EXPECT_EQ(w->isHidden(), !spec.visible);
        EXPECT_EQ(w->testAttribute(Qt::WA_ForceDisabled),
                  !spec.enabled || disabledByLoad.contains(name));
    }
    EXPECT_EQ(fresh.size(), QSize(Twips(kForm3Width), Twips(kForm3Height)));
    // The headings end at the list's stops, left to right, inside the results panel.
    for (int k = 2; k <= 6; ++k) {
        EXPECT_LT(fresh.findChild<QLabel*>(ControlObjectName("ColumnLbl", k - 1))->x(),
                  fresh.findChild<QLabel*>(ControlObjectName("ColumnLbl", k))->x());
    }
    const QRect list = fresh.List1->geometry();
    EXPECT_LE(fresh.findChild<QLabel*>("ColumnLbl_6")->geometry().right(), list.right());
    EXPECT_GE(fresh.findChild<QLabel*>("ColumnLbl_1")->x(), list.x());
}

// On a grown screen the results list's headings keep their whole text, the blanks that pad
// them from the right edge included.
TEST_F(EmployeeWindowTest, ResultHeadingsFitWhenTheWindowGrows) {
    window_.reset();
    SetScreenScale(1.6);
    {
        Form3 grown;
        for (int k = 1; k <= 6; ++k) {
            const auto* head = grown.findChild<QLabel*>(ControlObjectName("ColumnLbl", k));
            ASSERT_NE(head, nullptr);
            EXPECT_LE(QFontMetrics(head->font()).horizontalAdvance(head->text()),
                      head->contentsRect().width())
                << head->text().toStdString();
        }
    }
    SetScreenScale(1.0);
}

// Re-Center puts the window's top left corner on the main window's; with no main window it
// stays where it was dragged.
TEST_F(EmployeeWindowTest, ReCenterPutsTheWindowOverTheMainWindow) {
    EXPECT_EQ(W().ResetWindow->toolTip(), QStringLiteral("  Re-Center Window  "));
    W().show();
    W().move(300, 200);
    QTest::mouseClick(W().ResetWindow, Qt::LeftButton);
    EXPECT_EQ(W().pos(), QPoint(300, 200));

    Form1 main;
    main.move(40, 30);
    QTest::mouseClick(W().ResetWindow, Qt::LeftButton);
    EXPECT_EQ(W().pos(), main.pos());
    EXPECT_EQ(W().pos(), QPoint(40, 30));
}

TEST_F(EmployeeWindowTest, OpensOnTheFirstEmployeeAndSteps) {
    EXPECT_EQ(W().Combo1->count(), 2);
    EXPECT_EQ(W().findChild<QLabel*>("Label4_6")->text(), QStringLiteral("Current 002"));
    EXPECT_EQ(W().findChild<QLabel*>("Label1_0")->text(), QStringLiteral("Jones"));
    W().HScroll2->setValue(1);
    EXPECT_EQ(W().findChild<QLabel*>("Label1_0")->text(), QStringLiteral("Smith"));
    EXPECT_EQ(W().findChild<QLabel*>("Label1_5")->text(), QStringLiteral("****"));
    EXPECT_EQ(W().findChild<QLabel*>("Label1_26")->text(), QStringLiteral("Bakery"));
    W().Combo1->setEditText(QStringLiteral("bob"));
    W().Combo1_Search();
    EXPECT_EQ(W().Combo1->currentIndex(), 0);
    EXPECT_EQ(W().HScroll2->value(), 0);
    EXPECT_FALSE(W().EditPanel->isEnabled());
}

TEST_F(EmployeeWindowTest, EditTypeAndSaveStoresOnlyTheChangeAndKeepsTheStatus) {
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    EXPECT_EQ(W().EditIndex(), kFieldDepartment);
    EXPECT_FALSE(W().ToolButtons[1].caption->isVisible() && W().isVisible());
    W().Text1->selectAll();
    Type(QStringLiteral("Deli."));  // "." is dropped
    Key(Qt::Key_Return);
    EXPECT_EQ(W().findChild<QLabel*>("Label1_26")->text(), QStringLiteral("Deli"));
    EXPECT_EQ(W().EditIndex(), kFieldLastName);  // 26 moves on to 27, then 0
    W().Label1_Click(10);
    W().Text1->clear();
    Type(QStringLiteral("9..."));
    EXPECT_EQ(W().Text1->text(), QStringLiteral("9.75"));
    Key(Qt::Key_Up);
    EXPECT_EQ(W().findChild<QLabel*>("Label1_10")->text(), QStringLiteral("9.75"));
    EXPECT_EQ(W().EditIndex(), 9);  // Up accepts and moves back
    W().Image1_Click(2);
    EXPECT_FALSE(W().Editing());
    EXPECT_TRUE(shown_.contains(QStringLiteral("Information Update")));
    const EmployeeRecord stored = *ReadEmployeeSlot(1);
    EXPECT_EQ(stored.Department.Trimmed(), QStringLiteral("Deli"));
    EXPECT_EQ(stored.OtAfterA.Trimmed(), QStringLiteral("9.75/40"));
    EXPECT_EQ(stored.StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(stored.Pin.Trimmed(), QStringLiteral("4321"));    // kept: never typed
    EXPECT_EQ(stored.AccessStatus.Raw(), QStringLiteral("Y"));  // hidden right kept
    EXPECT_EQ(stored.AccessCardManagement.Raw(), QStringLiteral("D"));
    EXPECT_EQ(stored.Pra1Amount, 250);
}

// A person types the decimal separator of the language: in German "15,50" as the hourly rate is
// fifteen and a half, and "," steps the hours' fractions as "." does; the record keeps ".".
TEST_F(EmployeeWindowTest, TheLanguagesDecimalSeparatorIsThePointOfAmountsAndHours) {
    struct Case {
        const char* locale;
        int field;
        const char* typed;
        const char* shown;  // the field's label once Enter accepted it
    };
    const Case cases[] = {
        {"de_DE", 8, "15,50", "15.50"},                                // the hourly rate
        {"de_DE", 8, "15.5", "15.50"},                                 // "." stays a point
        {"de_DE", 8, "15,5,", "15.50"},                                // one point only
        {"de_DE", 28, "0,5", "0.50"},   {"de_DE", 10, "7,,", "7.50"},  // quarter hours
        {"de_DE", 27, "1,", "1.08"},                                   // five minutes
        {"en_US", 8, "15.50", "15.50"},
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.field) + " " + c.typed);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        W().Label1_Click(c.field);
        W().Text1->selectAll();
        Type(QString::fromLatin1(c.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(W().findChild<QLabel*>("Label1_" + QString::number(c.field))->text(),
                  QString::fromLatin1(c.shown));
    }
    W().Label1_Click(8);
    W().Text1->selectAll();
    {
        const DefaultLocale language{QStringLiteral("de_DE")};
        Type(QStringLiteral("15,50"));
    }
    W().Image1_Click(2);
    EXPECT_EQ(ReadEmployeeSlot(1)->PayRate.Trimmed(), QStringLiteral("15.50"));
}

// What the field shows after a refused key is what it keeps: a German amount typed with its
// thousands point, or a digit or separator an hours field cannot take, beeps and leaves the
// field as it was; the separator still steps the hours' fractions. The accrual grid's whole
// numbers refuse the digits typed after a separator until a character is deleted, an amount
// takes no point before three digits, and a full field beeps at a key it has no room for (the
// hours' quarter step included). "<" is Backspace, "^" the Left key.
TEST_F(EmployeeWindowTest, AFieldShowsWhatItKeepsAfterARefusedKey) {
    struct Case {
        const char* locale;
        int field;
        const char* keys;
        const char* typed;  // the editor once every key was typed
        int beeps;
        const char* shown;  // the field's label once Enter accepted it
    };
    const Case cases[] = {
        {"de_DE", 8, "1.234,50", "1.23", 4, "1.23"},         // the hourly rate
        {"de_DE", 28, "0,5,", "0.5", 1, "0.50"},             // the mileage rate
        {"de_DE", 10, "7,5", "7.25", 1, "7.25"},             // hours per day: a quarter
        {"de_DE", 11, "40,,5", "40.50", 1, "40.50"},         // hours per week
        {"en_US", 13, "9.5", "9.25", 1, "9.25"},             //
        {"de_DE", 27, "1,3", "1.08", 1, "1.08"},             // automatic clock-out hours
        {"de_DE", 10, "8,,", "8.50", 0, "8.50"},             //
        {"de_DE", 14, "12,5", "12", 2, "12"},                // sick leave earned
        {"en_US", 18, "12.5", "12", 2, "12"},                // vacation earned
        {"en_US", 23, "1,000", "1", 4, "1"},                 // personal leave each time
        {"de_DE", 15, "8,5<<3", "3", 2, "3"},                // Backspace frees the digits
        {"en_US", 19, "12.5<3", "13", 2, "13"},              //   and deletes what was there
        {"en_US", 8, "123456.5", "123456", 2, "123456.00"},  // the hourly rate is full
        {"en_US", 28, "1234^^^.", "1234", 1, "1234.00"},     // a point before three digits
        {"en_US", 11, "100.", "100", 1, "100"},              // 100.25 hours a week have no room
        {"en_US", 11, "123456", "12345", 1, "12345"},
        {"de_DE", 10, "8,", "8.25", 0, "8.25"},
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.field) + " " + c.keys);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        W().Label1_Click(c.field);
        W().Text1->selectAll();
        Key(Qt::Key_Backspace);
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                Key(Qt::Key_Backspace);
            } else if (key == '^') {
                Key(Qt::Key_Left);
            } else {
                Type(QString(QChar(key)));
            }
        }
        SetBeepOutput({});
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(W().Text1->text(), QString::fromLatin1(c.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(W().findChild<QLabel*>("Label1_" + QString::number(c.field))->text(),
                  QString::fromLatin1(c.shown));
    }
}

// Clicks the item captioned `name` of the next popup menu shown, with the mouse,
// as a user does; a menu without it is closed, so that a miss fails the test.
class PopupItemClick {
public:
    explicit PopupItemClick(QString name) : name_(std::move(name)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    bool Clicked() const { return clicked_; }

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        timer_.stop();
        QAction* item = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == name_) {
                item = a;
            }
        }
        if (item == nullptr || !item->isEnabled()) {
            menu->close();
            return;
        }
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        clicked_ = true;
    }

    QString name_;
    bool clicked_ = false;
    QTimer timer_;
};

// A text pasted or dropped into a field passes the checks of the keys typed one after another,
// or is refused as a whole with the beep and the field keeps what it had: in German "15,50" is
// the rate 15.50 and "8,50" the hours 8.50, where "8,5" is no quarter hour and no five minutes;
// in English the comma is no point. The paste comes from the real clipboard by Ctrl+V,
// Shift+Insert and the editor's own menu, or is dropped on the editor.
TEST_F(EmployeeWindowTest, APastedOrDroppedTextPassesTheKeysChecksOrIsRefused) {
    enum class How { CtrlV, ShiftInsert, Menu, Drop };
    struct Case {
        const char* locale;
        int field;
        const char* pasted;
        How how;
        const char* typed;  // the editor afterwards: empty when the text was refused
    };
    const Case cases[] = {
        {"de_DE", 8, "15,50", How::CtrlV, "15.50"},  // the pay rate
        {"en_US", 8, "15,50", How::CtrlV, ""},       //   the comma is no point
        {"de_DE", 8, "1.234,50", How::Menu, ""},     //   nor a third decimal
        {"en_US", 8, "15.5", How::ShiftInsert, "15.5"},
        {"en_US", 8, "1234567", How::Drop, ""},  //   more than the field holds
        {"de_DE", 27, "8,5", How::CtrlV, ""},    // the maximum shift: no five minutes
        {"de_DE", 27, "8,50", How::ShiftInsert, "8.50"},
        {"en_US", 27, "8,50", How::Drop, ""},
        {"en_US", 27, "4.25", How::Menu, "4.25"},
        {"de_DE", 10, "8,5", How::CtrlV, ""},  // the hours per day: no quarter hour
        {"de_DE", 10, "8,50", How::Menu, "8.50"},
        {"en_US", 10, "8.5", How::Drop, ""},
        {"en_US", 10, "9", How::Drop, "9"},
        {"en_US", 11, "40,5", How::CtrlV, ""},          // the hours per week
        {"de_DE", 28, "0,5", How::ShiftInsert, "0.5"},  // the mileage rate
        {"en_US", 14, "12.5", How::CtrlV, ""},          // sick leave earned: whole
        {"en_US", 14, "12", How::Drop, "12"},
        {"en_US", 14, "12h", How::Menu, ""},          // no unit key
        {"en_US", 0, "Smith-Jones", How::CtrlV, ""},  // a name takes no "-"
        {"en_US", 0, "Smythe\n", How::Menu, ""},      // nor a line break
        {"en_US", 0, "Smythe", How::Menu, "Smythe"},
        {"en_US", 7, "m", How::CtrlV, "M"},        // the filing status, as typed
        {"en_US", 29, "0102266", How::CtrlV, ""},  // a date of seven digits
        {"en_US", 29, "010226", How::Drop, "010226"},
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        const QString pasted = QString::fromLatin1(c.pasted);
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.field) + " " + c.pasted +
                     " way " + std::to_string(static_cast<int>(c.how)));
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        QString kept;
        ASSERT_NO_FATAL_FAILURE(EmptyField(c.field, kept));
        ASSERT_TRUE(W().Text1->text().isEmpty());
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        switch (c.how) {
            case How::CtrlV:
                clipboard->setText(pasted);
                QTest::keyClick(W().Text1, Qt::Key_V, Qt::ControlModifier);
                break;
            case How::ShiftInsert:
                clipboard->setText(pasted);
                QTest::keyClick(W().Text1, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case How::Menu: {
                clipboard->setText(pasted);
                PopupItemClick paste(QStringLiteral("Paste"));
                const QPoint at = W().Text1->rect().center();
                QContextMenuEvent menu(QContextMenuEvent::Mouse, at, W().Text1->mapToGlobal(at));
                QApplication::sendEvent(W().Text1, &menu);
                EXPECT_TRUE(paste.Clicked());
                break;
            }
            case How::Drop:
                DropText(W().Text1, pasted);
                break;
        }
        SetBeepOutput({});
        EXPECT_EQ(W().Text1->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(beeps, QString::fromLatin1(c.typed).isEmpty() ? 1 : 0);
        W().Text1->setText(kept);  // the field as it was, for the next click to accept
    }
}

// What is pasted is what is stored: a German pay rate, hours per day and maximum shift pasted
// into Ann's record, then saved.
TEST_F(EmployeeWindowTest, APastedAmountIsStoredAsItShows) {
    const DefaultLocale language{QStringLiteral("de_DE")};
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto paste = [&](int field, const QString& text) {
        W().Label1_Click(field);
        W().Text1->selectAll();
        clipboard->setText(text);
        QTest::keyClick(W().Text1, Qt::Key_V, Qt::ControlModifier);
        return W().Text1->text();
    };
    EXPECT_EQ(paste(8, QStringLiteral("15,50")), QStringLiteral("15.50"));
    EXPECT_EQ(paste(10, QStringLiteral("8,5")), W().findChild<QLabel*>("Label1_10")->text());
    EXPECT_EQ(paste(27, QStringLiteral("8,5")), W().findChild<QLabel*>("Label1_27")->text());
    const QString perDay = W().findChild<QLabel*>("Label1_10")->text();
    const QString maxShift = W().findChild<QLabel*>("Label1_27")->text();
    W().Image1_Click(2);
    ASSERT_FALSE(W().Editing());
    const EmployeeRecord stored = *ReadEmployeeSlot(1);
    EXPECT_EQ(stored.PayRate.Trimmed(), QStringLiteral("15.50"));
    EXPECT_EQ(stored.OtAfterA.Trimmed(), perDay + QStringLiteral("/40"));
    EXPECT_EQ(stored.AutoOutHours.Trimmed(), maxShift);
    EXPECT_FALSE(stored.OtAfterA.Trimmed().contains(QLatin1Char(',')));
}

// A text an input method commits (a dead key, a compose sequence, an on-screen keyboard) is typed
// keys: one character is the key, and a longer text passes the checks of the keys typed one after
// another or is refused as a whole with the beep, the field keeping what it had. Composing text
// never reaches the field, nor takes its selected text away; a commit that would replace text
// beside the caret is refused with the beep. The events go to the real editor ("|" separates them,
// "~" composes, "<" replaces the character before the caret); the keys before are typed.
TEST_F(EmployeeWindowTest, TextAnInputMethodCommitsPassesTheKeysChecksOrIsRefused) {
    // Each case's control is the field the events go to.
    const InputMethodCase cases[] = {
        {"en_US", 8, "", "abc", "", 1},             // the pay rate
        {"en_US", 8, "", "1|5|.|5|0", "15.50", 0},  //   one key at a time
        {"en_US", 8, "15", ",|5", "15", 2},         //   a refused comma holds the 5 back
        {"de_DE", 8, "", "15,50", "15.50", 0},
        {"en_US", 10, "", "8.5", "", 1},       // the hours per day: no quarter hour
        {"en_US", 10, "8", ".|.", "8.50", 0},  //   "." steps the quarters, as typed
        {"en_US", 10, "8", ".|5", "8.25", 1},
        {"en_US", 0, "", "Smith-Jones", "", 1},  // the last name takes no "-"
        {"en_US", 0, "", "Smith|-", "Smith", 1},
        {"en_US", 0, "Ren", "é", "René", 0},  // the dead key's letter
        {"en_US", 0, "", "Smythe\n", "", 1},
        {"en_US", 3, "123", "-|45", "123-45", 0},  // the id takes "-"
        {"en_US", 29, "01", "02x", "01", 1},       // a date
        {"en_US", 0, "Ren", "~´", "Ren", 0},       // composing: nothing yet
        {"en_US", 0, "Ren", "<x", "Ren", 1},       // no replacing the "n"
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    for (const InputMethodCase& c : cases) {
        SCOPED_TRACE(TraceOf(c));
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        QString kept;
        ASSERT_NO_FATAL_FAILURE(EmptyField(c.control, kept));
        Type(QString::fromUtf8(c.keys));
        const int beeps = BeepsOfInputMethod(W().Text1, c.events);
        EXPECT_EQ(W().Text1->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(beeps, c.beeps);
        W().Text1->setText(kept);  // the field as it was, for the next click to accept
    }
}

// A character the record's one byte a character cannot keep (it would store "?", and a name with
// "?" has no card folder) is refused where it comes in, typed (AltGr as Ctrl with Alt, as some
// systems send it), pasted, dropped or committed by an input method, and the message names it:
// its form and code point, or what kind of invisible character it is. The field keeps what it
// had. Latin-1's letters pass.
TEST_F(EmployeeWindowTest, ACharacterTheRecordCannotKeepIsRefusedWhereItComesInAndNamed) {
    enum class How { Key, AltGr, Paste, Drop, Commit };
    struct Case {
        How how;
        int field;
        const char* text;
        const char* named;  // in the message; empty when the text is taken
    };
    const Case cases[] = {
        {How::Key, 0, "Ł", "the character \"Ł\" (U+0141), so it was"},
        {How::Key, 1, "\u200F", "the invisible character U+200F"},   // right-to-left mark
        {How::Key, 0, "\u200B", "the invisible character U+200B"},   // zero-width space
        {How::Key, 26, "\u00AD", "the invisible character U+00AD"},  // soft hyphen
        {How::Key, 0, "😀", "the character \"😀\" (U+1F600)"},         // one key, two halves
        {How::AltGr, 26, "€", "the character \"€\" (U+20AC)"},
        {How::Key, 3, "\u2011", "the character \"\u2011\" (U+2011)"},
        {How::Key, 0, "é", ""},
        {How::AltGr, 1, "ß", ""},
        {How::Paste, 1, "Łucja", "the character \"Ł\" (U+0141), so the text holding it was"},
        {How::Paste, 0, "Smith\u200F", "the invisible character U+200F"},
        {How::Drop, 0, "Smith\u200B", "the invisible character U+200B"},
        {How::Drop, 1, "Zoë", ""},
        {How::Commit, 0, "Ł", "the character \"Ł\" (U+0141), so it was"},
        {How::Commit, 1, "Łucja", "the character \"Ł\" (U+0141), so the text"},
        {How::Commit, 0, "e\u0301", "the combining mark U+0301"},
        {How::Commit, 26, "Deli\u3000Bar", "the space character U+3000"},
        {How::Commit, 26, "Deli\u00A0Bar", ""},
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text + " way " +
                     std::to_string(static_cast<int>(c.how)));
        QString kept;
        ASSERT_NO_FATAL_FAILURE(EmptyField(c.field, kept));
        shown_.clear();
        MsgLines[1].clear();
        switch (c.how) {
            case How::Key:
            case How::AltGr:
                QTest::sendKeyEvent(
                    QTest::Click, W().Text1, Qt::Key_unknown, text,
                    c.how == How::AltGr ? Qt::ControlModifier | Qt::AltModifier : Qt::NoModifier);
                break;
            case How::Paste:
                clipboard->setText(text);
                QTest::keyClick(W().Text1, Qt::Key_V, Qt::ControlModifier);
                break;
            case How::Drop:
                DropText(W().Text1, text);
                break;
            case How::Commit:
                CommitText(W().Text1, text);
                break;
        }
        const QString named = QString::fromUtf8(c.named);
        if (named.isEmpty()) {
            EXPECT_EQ(W().Text1->text(), text);
            EXPECT_TRUE(shown_.isEmpty());
        } else {
            EXPECT_EQ(W().Text1->text(), QString());
            EXPECT_EQ(shown_, QStringList{QStringLiteral("Invalid Entry")});
            EXPECT_TRUE(MsgLines[1].contains(named)) << MsgLines[1].toStdString();
        }
        W().Text1->setText(kept);  // the field as it was, for the next click to accept
    }
}

// What an input method composes never takes the editor's text: the rate selected whole stays
// while a text is composed over it, and the record keeps the rate after Save.
TEST_F(EmployeeWindowTest, ComposingOverASelectionKeepsTheFieldAsItIs) {
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    W().Label1_Click(8);
    W().Text1->selectAll();
    Type(QStringLiteral("12.50"));
    W().Text1->selectAll();
    ComposeText(W().Text1, QStringLiteral("abc"));
    EXPECT_EQ(W().Text1->text(), QStringLiteral("12.50"));
    W().Image1_Click(2);
    ASSERT_FALSE(W().Editing());
    EXPECT_EQ(ReadEmployeeSlot(1)->PayRate.Trimmed(), QStringLiteral("12.50"));
}

// A separator an amount or hours field refuses holds back the digits typed after it until a
// character is deleted: "15,50" typed in English is no rate of 1550, "8,5" no 85 hours.
TEST_F(EmployeeWindowTest, ARefusedSeparatorHoldsBackTheDigitsAfterIt) {
    struct Case {
        const char* locale;
        int field;
        const char* keys;  // "<" is Backspace
        const char* typed;
        int beeps;
    };
    const Case cases[] = {
        {"en_US", 8, "15,50", "15", 3},   // the pay rate
        {"en_US", 28, "1,5", "1", 2},     // the mileage rate
        {"de_DE", 8, "1,5,0", "1.5", 2},  // a second point: no 1.50
        {"en_US", 8, "15,5<0", "10", 2},  // Backspace deletes the 5, digits count again
        {"en_US", 10, "8,5", "8", 2},     // the hours per day: no 85
        {"en_US", 11, "40,5", "40", 2},   // the hours per week: no 405
        {"en_US", 27, "8,5", "8", 2},     // the maximum shift
        {"de_DE", 10, "8,5", "8.25", 1},  // the language's point steps: nothing held
        {"de_DE", 11, "8;5", "85", 1},    // no separator: the 5 is typed as before
        {"de_DE", 8, "12.5", "12.5", 0},
    };
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.field) + " " + c.keys);
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        W().Label1_Click(c.field);
        W().Text1->selectAll();
        Key(Qt::Key_Backspace);
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                Key(Qt::Key_Backspace);
            } else {
                Type(QString(QChar(key)));
            }
        }
        SetBeepOutput({});
        EXPECT_EQ(W().Text1->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(beeps, c.beeps);
    }
}

// What a refusal does to the editor's next step: a range refusal keeps a click on the label of
// another field on the refused field, a click on a frame moves on; a refused date restarts the
// field at the next key, unless the Up key or a click re-checks it first. The word is free
// after every click and key.
TEST_F(EmployeeWindowTest, RefusalsDecideWhereTheNextClickOrKeyEdits) {
    ASSERT_NO_FATAL_FAILURE(EditAnn());
    const QString hours = W().findChild<QLabel*>("Label1_10")->text();

    W().Label1_Click(10);
    W().Text1->clear();
    Type(QStringLiteral("30"));
    shown_.clear();
    W().Label1_Click(9);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Max Value Exceeded")});
    EXPECT_EQ(W().EditIndex(), 10) << "a label click stays on the refused field";
    EXPECT_EQ(W().Text1->text(), QStringLiteral("30"));
    EXPECT_EQ(W().findChild<QLabel*>("Label1_10")->text(), hours);
    EXPECT_EQ(DialogCode, 0);

    W().tpos_Click(14);
    EXPECT_EQ(W().EditIndex(), 14) << "a frame click moves on after the refusal";
    EXPECT_EQ(W().findChild<QLabel*>("Label1_10")->text(), hours);
    EXPECT_EQ(DialogCode, 0);

    // A refused date: the next key puts the field's own value back into the editor first.
    const QString date = W().findChild<QLabel*>("Label1_29")->text();
    W().Label1_Click(29);
    W().Text1->clear();
    Type(QStringLiteral("1231"));
    shown_.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Invalid Date")});
    EXPECT_EQ(W().EditIndex(), 29);
    Type(QStringLiteral("5"));
    EXPECT_EQ(W().Text1->text(), QString(date).remove(QLatin1Char('/')));
    EXPECT_EQ(DialogCode, 0);

    // Up checks the refused date again instead, and the next key types.
    W().Text1->clear();
    Type(QStringLiteral("1231"));
    Key(Qt::Key_Return);
    shown_.clear();
    Key(Qt::Key_Up);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Invalid Date")});
    EXPECT_EQ(W().EditIndex(), 29);
    EXPECT_EQ(DialogCode, 0);
    Type(QStringLiteral("2"));
    EXPECT_EQ(W().Text1->text(), QStringLiteral("12312"));

    // A click after a refused date checks it again and moves on, dropping it.
    shown_.clear();
    W().Label1_Click(9);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Invalid Date")});
    EXPECT_EQ(W().EditIndex(), 9);
    EXPECT_EQ(W().findChild<QLabel*>("Label1_29")->text(), date);
    EXPECT_EQ(DialogCode, 0);
}

// The toolbar's pictures are buttons as their captions are: the New picture, pressed where the
// window shows it, starts a new employee.
// A click on the field panel's background while editing switches the focus keeper on again.
TEST_F(EmployeeWindowTest, AClickOnTheFieldPanelTurnsTheFocusKeeperOn) {
    W().show();
    W().Image1_Click(1);
    ASSERT_TRUE(W().Editing());
    ASSERT_TRUE(W().EditPanel->isEnabled());
    QPoint background(-1, -1);
    for (int y = 2; y < W().EditPanel->height() && background.x() < 0; y += 3) {
        for (int x = 2; x < W().EditPanel->width(); x += 3) {
            if (W().EditPanel->childAt(x, y) == nullptr) {
                background = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(background.x(), 0);
    W().Timer2->stop();
    QTest::mouseClick(W().EditPanel, Qt::LeftButton, {}, background);
    EXPECT_TRUE(W().Timer2->isActive());
}

TEST_F(EmployeeWindowTest, TheNewPictureStartsANewEmployee) {
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QWidget* picture = W().findChild<QWidget*>(QStringLiteral("Image1_5"));
    ASSERT_NE(picture, nullptr);
    const QPoint at = picture->mapTo(&W(), picture->rect().center());
    QTest::mouseClick(W().windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(W().AddingNew());
    // The editor over the first field has the keyboard once the focus keeper runs.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().Timer2_Timer();
    EXPECT_EQ(W().EditIndex(), kFieldLastName);
    EXPECT_TRUE(W().Text1->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Cole"));
    EXPECT_EQ(W().Text1->text(), QStringLiteral("Cole"));
}

TEST_F(EmployeeWindowTest, PicturesAreShownAndNoLabelSwallowsAPress) {
    EXPECT_EQ(ShowWindowPictures(W().Controls(), W().objectName()), QStringList());
    for (int i = 0; i <= 10; ++i) {
        auto* face = W().findChild<QLabel*>(ControlName(QStringLiteral("Image1"), i));
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->pixmap().isNull()) << i;
    }
    W().show();
    const PressWalk walk = WalkLabelPresses(&W());
    EXPECT_TRUE(walk.swallowed.isEmpty()) << walk.swallowed.join(", ").toStdString();
}

TEST_F(EmployeeWindowTest, NewEmployeeStartsClearedAndNeedsAPin) {
    W().HScroll2->setValue(1);  // Ann, with a pay rate adjustment and rights
    W().Image1_Click(5);
    ASSERT_TRUE(W().AddingNew());
    EXPECT_EQ(W().findChild<QLabel*>("Label1_0")->text(), QString());
    EXPECT_EQ(W().findChild<QLabel*>("Label36")->text(), QStringLiteral("Any Workstation"));
    EXPECT_EQ(W().findChild<QLabel*>("Label8_5")->text(), QStringLiteral("hrs."));
    // Nothing of Ann's department is kept for the new employee.
    EXPECT_EQ(W().findChild<QLabel*>("Label1_26")->text(), QString());
    EXPECT_EQ(W().Text1->text(), QString());
    // The typing starts in the form's first field, the last name, not in Department.
    EXPECT_EQ(W().EditIndex(), kFieldLastName);
    EXPECT_TRUE(W().Text1->geometry().intersects(W().findChild<QWidget*>("tpos_0")->geometry()));
    Type(QStringLiteral("Cole"));
    Key(Qt::Key_Return);
    EXPECT_EQ(W().EditIndex(), kFieldFirstName);
    Type(QStringLiteral("Nat"));
    Key(Qt::Key_Return);
    W().Label1_Click(kFieldDepartment);
    Type(QStringLiteral("Yard"));
    W().Image1_Click(2);  // no PIN yet
    EXPECT_EQ(shown_.last(), QStringLiteral("Personal Identification Number"));
    EXPECT_TRUE(W().Editing());
    EXPECT_EQ(W().EditIndex(), kFieldPin);
    EXPECT_EQ(W().Text1->echoMode(), QLineEdit::Password);
    Type(QStringLiteral("2468"));
    W().Image1_Click(2);
    ASSERT_FALSE(W().Editing());
    EXPECT_EQ(W().Combo1->count(), 3);
    EXPECT_EQ(W().findChild<QLabel*>("Label4_6")->text(), QStringLiteral("Current 003"));
    const EmployeeRecord e = *ReadEmployeeSlot(3);
    EXPECT_EQ(e.LastName.Trimmed(), QStringLiteral("Cole"));
    EXPECT_EQ(e.FirstName.Trimmed(), QStringLiteral("Nat"));
    EXPECT_EQ(e.Pin.Trimmed(), QStringLiteral("2468"));
    EXPECT_EQ(e.Department.Trimmed(), QStringLiteral("Yard"));
    EXPECT_EQ(e.Pra1Amount, 0);
    EXPECT_EQ(e.Pra1On[0], 0);
    EXPECT_EQ(e.AccessCardManagement.Raw(), QStringLiteral("N"));
    EXPECT_EQ(e.DateStarted, 1);
    EXPECT_TRUE(e.AccrualUpdated.IsBlank());
}

// Each choice in the rights menu, by mouse or by keys, toggles its right once: on for a right
// the employee lacks, off for one held; Any Time Cards replaces Department Cards Only.
TEST_F(EmployeeWindowTest, RightsMenuChoicesToggleTheirRightOnce) {
    const EmployeeRecord before = *ReadEmployeeSlot(1);
    for (const MenuHand::Way way : {MenuHand::Way::Mouse, MenuHand::Way::Keys}) {
        SCOPED_TRACE(way == MenuHand::Way::Mouse ? "mouse" : "keys");
        ASSERT_TRUE(WriteEmployeeSlot(1, before));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        window_.reset();
        window_ = std::make_unique<Form3>();
        W().show();
        W().Timer1_Timer();
        W().HScroll2->setValue(1);  // Ann: Status (no item for it) and Card Management "D"
        QTest::mouseClick(W().ToolButtons[1].caption, Qt::LeftButton);  // Edit
        ASSERT_TRUE(W().Editing());
        const QList<QList<QAction*>> choices = {
            {W().mitem_access[11]},                    // All Functions: on
            {W().mitem_access[2], W().mitem_dept[0]},  // Card Management: Any Time Cards
            {W().mitem_access[0]},                     // Security Functions: on
            {W().mitem_access[3]},                     // Options Menu: on ...
            {W().mitem_access[3]},                     // ... and off again
        };
        for (const QList<QAction*>& path : choices) {
            MenuHand hand(path, way);
            QTest::mouseClick(W().AccrualButtons[3].caption, Qt::LeftButton);
            EXPECT_TRUE(hand.Done()) << path.back()->text().toStdString();
        }
        QTest::mouseClick(W().ToolButtons[2].caption, Qt::LeftButton);  // Save
        const EmployeeRecord e = *ReadEmployeeSlot(1);
        EXPECT_EQ(e.AccessAll.Raw(), QStringLiteral("Y"));
        EXPECT_EQ(e.AccessCardManagement.Raw(), QStringLiteral("Y"));
        EXPECT_EQ(e.AccessSecurity.Raw(), QStringLiteral("Y"));
        EXPECT_EQ(e.AccessOptions.Raw(), QStringLiteral("N"));
        EXPECT_EQ(e.AccessStatus.Raw(), QStringLiteral("Y"));
        EXPECT_EQ(e.AccessTools.Raw(), QStringLiteral("N"));
    }
}

TEST_F(EmployeeWindowTest, DeleteKeepsTheCards) {
    const QString folder = CardFolderPath(Emp[2]).value();
    ASSERT_TRUE(QDir().mkpath(folder));
    answers_ = {kMsgQuestion};  // No
    W().Image1_Click(4);
    EXPECT_EQ(W().Combo1->count(), 2);
    EXPECT_TRUE(MsgLines[1].contains(QStringLiteral("time cards are kept")));
    answers_ = {kMsgYes};
    W().Image1_Click(4);
    EXPECT_EQ(W().Combo1->count(), 1);
    EXPECT_EQ(W().findChild<QLabel*>("Label4_6")->text(), QStringLiteral("Current 001"));
    EXPECT_EQ(ReadEmployeeSlot(2)->Active, 0);
    EXPECT_TRUE(ReadEmployeeSlot(2)->Pin.IsBlank());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(W().findChild<QLabel*>("Label1_0")->text(), QStringLiteral("Smith"));
}

TEST_F(EmployeeWindowTest, DeactivateAndReactivateMoveBetweenTheLists) {
    answers_ = {kMsgYes};
    W().Command1[0]->click();
    EXPECT_EQ(W().Combo1->count(), 1);
    ASSERT_EQ(W().Combo2->count(), 1);
    EXPECT_TRUE(W().Combo2->itemText(0).contains(QStringLiteral("Jones")));
    EXPECT_EQ(W().findChild<QLabel*>("Label4_6")->text(), QStringLiteral("Current 001"));
    answers_ = {kMsgYes};
    W().Combo2->setCurrentIndex(0);
    W().Command1[1]->click();
    EXPECT_EQ(W().Combo1->count(), 2);
    EXPECT_EQ(W().Combo2->count(), 0);
}

// Make In-Active with the second employee of the list selected asks about the move it makes, and
// so does Make Active: No changes nothing, Yes moves Ann.
TEST_F(EmployeeWindowTest, EachMoveButtonAsksAboutItsOwnMove) {
    QStringList asked;
    Hooks.ProgramMessage = [&](int16_t preset) {
        const MsgPreset words = MessagePreset(preset);
        asked << words.title + QLatin1Char('|') + words.lines[2] + QLatin1Char('|') +
                     words.lines[3] + QLatin1Char('|') + words.lines[5];
        return answers_.empty() ? preset : answers_.front();
    };
    const QString line2 =
        QStringLiteral("       You are about to move the selected employee from the");
    const QString line5 = QStringLiteral("       Are you sure you want to move the employee?");
    const auto question = [&](const char* line3) {
        return QStringLiteral("Change Employee Status|") + line2 + QLatin1Char('|') +
               QLatin1String(line3) + QLatin1Char('|') + line5;
    };
    const QString toPast = question("       Current Employees List to the Past Employees List.");
    const QString back = question("       Past Employees List to the Current Employees List.");

    W().HScroll2->setValue(1);
    ASSERT_EQ(W().Combo1->currentIndex(), 1);
    ASSERT_TRUE(W().Combo1->currentText().contains(QStringLiteral("Smith")));
    for (const int16_t answer : {int16_t{7}, kMsgYes}) {
        SCOPED_TRACE(answer);
        asked.clear();
        answers_ = {answer};
        QTest::mouseClick(W().Command1[0], Qt::LeftButton);
        EXPECT_EQ(asked.join(QLatin1Char('\n')).toStdString(), toPast.toStdString());
        EXPECT_EQ(ReadEmployeeSlot(1)->Active, answer == kMsgYes ? 0 : -1);
        EXPECT_EQ(W().Combo2->count(), answer == kMsgYes ? 1 : 0);
    }
    ASSERT_EQ(W().Combo2->count(), 1);
    EXPECT_TRUE(W().Combo2->itemText(0).contains(QStringLiteral("Smith")));

    W().Combo2->setCurrentIndex(0);
    for (const int16_t answer : {int16_t{7}, kMsgYes}) {
        SCOPED_TRACE(answer);
        asked.clear();
        answers_ = {answer};
        QTest::mouseClick(W().Command1[1], Qt::LeftButton);
        EXPECT_EQ(asked.join(QLatin1Char('\n')).toStdString(), back.toStdString());
        EXPECT_EQ(W().Combo1->count(), answer == kMsgYes ? 2 : 1);
        EXPECT_EQ(W().Combo2->count(), answer == kMsgYes ? 0 : 1);
    }
}

TEST_F(EmployeeWindowTest, CalculateAccruedForTheEmployeeShown) {
    Hooks.EmployeeMenu = [this](QMenu&) { return W().mitem_update[0]; };
    answers_ = {kMsgQuestionCancel};  // No leaves the preset: regular hours only
    W().Button1Lbl_Click(1);
    const EmployeeRecord e = *ReadEmployeeSlot(2);
    EXPECT_EQ(e.AccrualBasis.Raw(), QStringLiteral("no"));
    EXPECT_EQ(e.AccrualUpdated.Trimmed(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(DialogCode, 0);
    EXPECT_TRUE(W().findChild<QLabel*>("Label14_5")
                    ->text()
                    .startsWith(QStringLiteral(
                        "Results Based on Regular Hours Only    Updated : Dec 14 2026")));

    // While editing the command refuses.
    W().Image1_Click(1);
    shown_.clear();
    W().Button1Lbl_Click(1);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Update Accrued Hours")});
}

TEST_F(EmployeeWindowTest, UpdateAllEmployeesAsksFirstAndKeepsOnePeriod) {
    Hooks.EmployeeMenu = [this](QMenu&) { return W().mitem_update[2]; };
    W().HScroll2->setValue(1);
    W().findChild<QLabel*>("Label11_0")->setText(QStringLiteral("Nov 01 2026"));
    W().findChild<QLabel*>("Label11_1")->setText(QStringLiteral("Nov 30 2026"));
    const QByteArray before = ReadBytes(Data("PwlEmployeeV6.dat"));
    answers_ = {kMsgQuestion};  // No to "may take several minutes"
    shown_.clear();
    W().Button1Lbl_Click(1);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Update Accrued Times")});  // no basis question
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), before);

    answers_ = {kMsgYes, kMsgYes};  // proceed; include overtime
    W().Button1Lbl_Click(1);
    for (int slot : {1, 2}) {
        const EmployeeRecord e = *ReadEmployeeSlot(slot);
        EXPECT_EQ(e.AccrueFrom.Trimmed(), QStringLiteral("Nov 01 2026")) << slot;
        EXPECT_EQ(e.AccrueTo.Trimmed(), QStringLiteral("Nov 30 2026")) << slot;
        EXPECT_TRUE(e.AccrualBasis.IsBlank()) << slot;
    }
    EXPECT_EQ(ReadEmployeeSlot(1)->StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(W().Combo1->currentIndex(), 1);  // the employee shown before
}

TEST_F(EmployeeWindowTest, OptionsClockWindowAndSecondAuthentication) {
    W().Image1_Click(1);  // Jones
    W().PBox_Click(11);   // limit access on, window 12:00 am - 11:59 pm
    EXPECT_FALSE(W().Label34->isVisibleTo(&W()));
    W().BrownArrow_Click(1);
    EXPECT_TRUE(W().SetTimePanel->isVisibleTo(&W()));
    EXPECT_FALSE(W().Combo3->isEnabled());
    W().VScroll1[3]->setValue(0);  // to-hour back: 11 -> 10
    W().VScroll1[4]->setValue(2);  // to-minute up: 59 -> 00
    W().VScroll1[2]->setValue(2);  // from am/pm
    EXPECT_EQ(W().Label33[0]->text(), QStringLiteral("12:00 pm"));
    EXPECT_EQ(W().Label33[1]->text(), QStringLiteral("10:00 pm"));
    EXPECT_EQ(W().VScroll1[3]->value(), 1);
    answers_ = {kMsgYes};
    W().Label13_Click();
    W().Label24_Click(2);
    W().Label23_Click(0);
    W().Image1_Click(2);
    EmployeeRecord e = *ReadEmployeeSlot(2);
    EXPECT_EQ(e.OptionFlag.Raw(), QStringLiteral("9"));
    EXPECT_EQ(e.ClockFrom, -1200);
    EXPECT_EQ(e.ClockTo, -2200);
    EXPECT_EQ(e.AccrualLong10, 500);
    EXPECT_EQ(e.SelfEdit.Raw(), QStringLiteral("Y"));
    EXPECT_EQ(e.HolidayCredit, 1);

    // Off again: the panel closes and the stored window goes.
    W().Image1_Click(1);
    W().BrownArrow_Click(1);
    W().PBox_Click(11);
    EXPECT_FALSE(W().SetTimePanel->isVisibleTo(&W()));
    EXPECT_TRUE(W().Combo3->isEnabled());
    answers_ = {kMsgQuestion};  // No switches second authentication off
    W().Label13_Click();
    W().Image1_Click(2);
    e = *ReadEmployeeSlot(2);
    EXPECT_EQ(e.OptionFlag.Raw(), QStringLiteral("5"));
    EXPECT_EQ(e.ClockFrom, 500);
    EXPECT_EQ(e.AccrualLong10, 0);
}

// The workstation list opens on the workstation its caption shows, whatever entry was last
// current in it, and goes away however it closes: Escape, a choice, or Cancel of the edit.
TEST_F(EmployeeWindowTest, TheWorkstationListOpensOnItsCaptionAndGoesWhenClosed) {
    ASSERT_TRUE(QDir(DataPath).mkpath(QString::fromLatin1(kPersonalFolder)));
    QFile station(DataPath + QLatin1String(kPersonalFolder) + QStringLiteral("/FRONTDESK") +
                  QLatin1String(kStationConfigSuffix));
    ASSERT_TRUE(station.open(QIODevice::WriteOnly));
    ASSERT_EQ(station.write(QByteArray(1500, 'x')), 1500);
    station.close();
    EmployeeRecord ann = *ReadEmployeeSlot(1);
    ann.CardStation = "~FRONTDESK";
    ASSERT_TRUE(WriteEmployeeSlot(1, ann));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    window_.reset();  // the window goes before the next one loads
    window_ = std::make_unique<Form3>();
    window_->Timer1_Timer();
    W().show();
    ASSERT_EQ(W().Combo3->count(), 3);  // Any Workstation, FRONTDESK, this computer

    enum class Close { Escape, Choice, Cancel };
    struct Case {
        const char* what;
        int employee;  // position in the employee list: 0 Jones, 1 Smith
        const char* opensOn;
        Close close;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"unbound, Escape", 0, "Any Workstation", Close::Escape, "Any Workstation"},
        {"bound, Escape", 1, "FRONTDESK", Close::Escape, "FRONTDESK"},
        {"unbound, the next entry chosen", 0, "Any Workstation", Close::Choice, "FRONTDESK"},
        {"bound, Cancel", 1, "FRONTDESK", Close::Cancel, "FRONTDESK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        W().Combo1->setCurrentIndex(c.employee);
        W().Image1_Click(1);  // Edit
        ASSERT_EQ(W().Label36->text(), QString::fromLatin1(c.opensOn));
        QTest::mouseClick(W().BrownArrow[4], Qt::LeftButton);
        QAbstractItemView* list = W().Combo3->view();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(W().Combo3->currentText(), QString::fromLatin1(c.opensOn));
        EXPECT_EQ(list->currentIndex().data().toString(), QString::fromLatin1(c.opensOn));
        switch (c.close) {
            case Close::Escape:
                QTest::keyClick(list, Qt::Key_Escape);
                break;
            case Close::Choice:
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case Close::Cancel:
                W().Image1_Click(6);
                break;
        }
        QApplication::processEvents();
        EXPECT_EQ(W().Label36->text(), QString::fromLatin1(c.shownAfter));
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(W().Combo3->isVisible());
        if (c.close != Close::Cancel) {
            W().Image1_Click(6);  // Cancel: the next case starts from the stored employee
        }
    }
}

// The circles of holiday pay, self edit and overtime choose as their captions do: pressed
// with the mouse they are saved; a chosen circle pressed again stays chosen.
TEST_F(EmployeeWindowTest, TheOptionCirclesChooseAsTheirCaptions) {
    W().show();
    W().Image1_Click(1);  // Jones
    for (int box : {0, 5, 10, 10}) {
        QTest::mouseClick(W().PBox[box], Qt::LeftButton);
    }
    for (int box : {1, 3, 4, 9}) {
        EXPECT_EQ(DrawnMarkLook(W().PBox[box]), MarkLook::OptionOff) << box;
    }
    EXPECT_EQ(DrawnMarkLook(W().PBox[10]), MarkLook::OptionOn);
    EXPECT_EQ(W().Label15[0]->text(), QStringLiteral("As Comp. Hours"));
    W().Image1_Click(2);
    const EmployeeRecord e = *ReadEmployeeSlot(2);
    EXPECT_EQ(e.HolidayCredit, 1);
    EXPECT_EQ(e.SelfEdit.Raw(), QStringLiteral("Y"));
    EXPECT_EQ(e.OvertimeAs.Raw(), QStringLiteral("1"));
}

TEST_F(EmployeeWindowTest, RestoreReloadsTheTable) {
    Hooks.EmployeeDatabaseRestore = [] {
        EmployeeRecord e = EmployeeBuilder().Name("Cy", "", "Young").Number("789").Build();
        ASSERT_TRUE(WriteEmployeeSlot(3, e));
    };
    W().Image1_Click(9);
    EXPECT_EQ(W().Combo1->count(), 3);
    EXPECT_EQ(W().findChild<QLabel*>("Label4_6")->text(), QStringLiteral("Current 003"));
    EXPECT_EQ(DialogCode, 0);
}

TEST_F(EmployeeWindowTest, PrintsTheSelectedEmployeeToAPdfWithoutAPrinter) {
    SetInstalledPrintersForTest(QStringList{});
    Hooks.EmployeePrintChoice = [] { return int{kPrintSelectedEmployee}; };
    W().Image1_Click(3);
    EXPECT_GT(QFileInfo(Data("EmployeeInfo.pdf")).size(), 0);
    SetInstalledPrintersForTest(std::nullopt);
}

// A link or a FIFO that a share user put where the PDF file of a print without a printer goes:
// the print is refused and says why, at once, the file the link points at keeps every byte and
// the link or FIFO stays as it was.
TEST_F(EmployeeWindowTest, APdfWithoutAPrinterNeverWritesThroughALinkOrIntoAFifo) {
    SetInstalledPrintersForTest(QStringList{});
    Hooks.EmployeePrintChoice = [] { return int{kPrintSelectedEmployee}; };
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("private.key"));
    const QString pdf = Data("EmployeeInfo.pdf");
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link");
        QFile::remove(pdf);
        WriteBytes(secret, "private bytes");
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0666), 0);
        } else {
            ASSERT_TRUE(QFile::link(secret, pdf));
        }
        shown_.clear();
        FifoWatch watch(pdf);
        W().Image1_Click(3);
        EXPECT_FALSE(watch.Stop()) << "the print waited on the FIFO";
        EXPECT_EQ(ReadBytes(secret), QByteArray("private bytes"));
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(pdf).constData(), &st), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
        EXPECT_TRUE(shown_.contains(QStringLiteral("Print Employee Info")))
            << shown_.join(", ").toStdString();
        EXPECT_TRUE(MsgLines[1].contains(QStringLiteral("not a regular file")))
            << MsgLines[1].toStdString();
    }
    SetInstalledPrintersForTest(std::nullopt);
}

TEST_F(EmployeeWindowTest, CategoryRenameWhileEditing) {
    W().Image1_Click(1);
    const QString answer = QStringLiteral("Accrue Wellness");
    W().Label20_RightClick(0, &answer);
    EXPECT_EQ(W().Label20[0]->text(), QStringLiteral("Wellness"));
    EXPECT_EQ(LeaveLabels.CategoryName[1].Trimmed(), QStringLiteral("Wellness"));
}

TEST_F(EmployeeWindowTest, TheMainWindowOpensItThroughTheSeam) {
    InstallEmployeeWindow();
    ASSERT_TRUE(Hooks.OpenEmployeeWindow);
    window_.reset();
    ModalScript script;
    bool opened = false;
    script.Then([&](QDialog& d) {
        auto* form = qobject_cast<Form3*>(&d);
        EXPECT_NE(form, nullptr);
        if (form == nullptr) {
            return 0;
        }
        form->Timer1_Timer();
        opened = form->Combo1->count() == 2;
        form->Image1_Click(0);
        return form->result();
    });
    EXPECT_FALSE(Hooks.OpenEmployeeWindow()) << "nothing changed: the rack stays";
    EXPECT_TRUE(opened);

    // A window that leaves -988 asks for the rack; the word is free again afterwards.
    script.Then([](QDialog& d) {
        RackRefresh = kRackRefreshNeeded;
        dynamic_cast<Form3&>(d).Image1_Click(0);
        return d.result();
    });
    EXPECT_TRUE(Hooks.OpenEmployeeWindow());
    EXPECT_EQ(RackRefresh, 0);
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The whole flow from the main window: the Employee Info picture opens the employee window,
// the manager changes a pay rate and saves, Finished closes it, and the record holds the
// change beside the punch status another computer wrote.
class EmployeeWindowFromMainTest : public PunchwellTest {};

TEST_F(EmployeeWindowFromMainTest, EmployeeInfoPictureEditAndSave) {
    QStringList shown;
    Hooks.ProgramMessage = [&](int16_t preset) {
        shown << MsgLines[2];
        return preset;
    };
    EmployeeRecord ann = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Build();
    ann.StatusWord = "IN";
    ASSERT_TRUE(WriteEmployeeSlot(1, ann));
    ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    Config.MgmtAllowed = -1;
    Config.MgmtPasswordRequired = 0;
    Form1 main;
    main.show();
    InstallEmployeeWindow();

    ModalScript script;
    bool finished = false;
    script.Then([&](QDialog& d) {
        auto& f = dynamic_cast<Form3&>(d);
        f.show();
        f.Timer1_Timer();
        QTest::mouseClick(f.ToolButtons[1].caption, Qt::LeftButton);  // Edit
        f.Label1_Click(8);
        f.Text1->selectAll();
        QTest::keyClicks(f.Text1, QStringLiteral("17.25"));
        QTest::mouseClick(f.ToolButtons[2].caption, Qt::LeftButton);  // Save
        QTest::mouseClick(f.ToolButtons[0].caption, Qt::LeftButton);  // Finished
        finished = !f.Editing();
        return f.result();
    });
    QTest::mouseClick(main.Icons().iconbutton[kIconEmployees], Qt::LeftButton);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(shown.contains(QStringLiteral("Information Update")));
    const EmployeeRecord stored = *ReadEmployeeSlot(1);
    EXPECT_EQ(stored.PayRate.Trimmed(), QStringLiteral("17.25"));
    EXPECT_EQ(stored.StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(RackRefresh, 0);  // the main window took the refresh request
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// A manager is given every right in the employee window, through its real rights menu; from
// then on the manager's PIN opens card creation, which it did not before.
class EmployeeRightsEndToEndTest : public PunchwellTest {};

TEST_F(EmployeeRightsEndToEndTest, AllFunctionsGivenInTheWindowOpenCardCreationWithThePin) {
    Hooks.ProgramMessage = [](int16_t preset) { return preset; };
    Hooks.Notice = [](const NoticeRequest&) {};
    const EmployeeRecord bob =
        EmployeeBuilder().Name("Bob", "", "Jones").Number("456").Pin("8642").Build();
    ASSERT_TRUE(WriteEmployeeSlot(1, bob));
    ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    static const MasterPasswordField master = MakeMasterPasswordField(QStringLiteral("Boss26"));
    Config.MasterPassword = master;
    Config.MgmtPasswordRequired = -1;
    Config.MgmtAllowed = -1;
    Form1 main;
    main.show();
    InstallEmployeeWindow();
    int cardWindows = 0;
    Hooks.Windows.CardCreation = [&cardWindows] {
        ++cardWindows;
        return false;
    };
    // The password prompt: `entry` typed and submitted; a refused entry keeps the prompt
    // open, and the user cancels it.
    const auto prompt = [](const QString& entry) {
        return [entry](QDialog& d) {
            auto& f = dynamic_cast<Form12&>(d);
            f.show();
            QTest::keyClicks(f.Text1, entry);
            QTest::mouseClick(f.Buttons[1].caption, Qt::LeftButton);
            if (f.result() == 0) {
                QTest::mouseClick(f.Buttons[0].caption, Qt::LeftButton);
            }
            return f.result();
        };
    };
    ClickLabel* createCards = main.Icons().Label58[kIconCreateCards];

    ModalScript script;
    script.Then(prompt(QStringLiteral("8642")));
    QTest::mouseClick(createCards, Qt::LeftButton);
    ASSERT_EQ(cardWindows, 0) << "a PIN without rights is refused";

    bool menuWorked = false;
    script.Then(prompt(QStringLiteral("Boss26"))).Then([&menuWorked](QDialog& d) {
        auto& f = dynamic_cast<Form3&>(d);
        f.show();
        // The window in front, as a window the user works in is: a menu closes as soon as the
        // program has no window active.
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Timer1_Timer();
        QTest::mouseClick(f.ToolButtons[1].caption, Qt::LeftButton);  // Edit
        MenuHand hand({f.mitem_access[11]}, MenuHand::Way::Mouse);    // All Functions
        QTest::mouseClick(f.AccrualButtons[3].caption, Qt::LeftButton);
        menuWorked = hand.Done();
        QTest::mouseClick(f.ToolButtons[2].caption, Qt::LeftButton);  // Save
        QTest::mouseClick(f.ToolButtons[0].caption, Qt::LeftButton);  // Finished
        return f.result();
    });
    QTest::mouseClick(main.Icons().iconbutton[kIconEmployees], Qt::LeftButton);
    EXPECT_TRUE(menuWorked);
    EXPECT_EQ(ReadEmployeeSlot(1)->AccessAll.Raw(), QStringLiteral("Y"));

    script.Then(prompt(QStringLiteral("8642")));
    QTest::mouseClick(createCards, Qt::LeftButton);
    EXPECT_EQ(cardWindows, 1);
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace pw::test

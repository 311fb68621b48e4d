#include "mainwin/main_window.h"

#include "cards/punch_write.h"
#include "clock/clock_layout.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "mainwin/main_window_layout.h"
#include "store/employee_lists.h"
#include "support/builders.h"
#include "support/control_table_check.h"
#include "support/fixture.h"
#include "support/main_window_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace pw::test {
namespace {

class MainWindowTest : public PunchwellTest {
protected:
    // The window is made after the fixture's reset, so that it is the installed face.
    void SetUp() override {
        PunchwellTest::SetUp();
        window_ = std::make_unique<Form1>();
    }
    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }
    Form1& form() { return *window_; }

    // Looked up as the window's own code does: a control of the card's areas builds them.
    QWidget* Named(const QString& name, int index = -1) { return form().Control(name, index); }
    QLabel* LabelNamed(const QString& name, int index = -1) {
        return qobject_cast<QLabel*>(Named(name, index));
    }
    QRect TwipsOf(const QString& name, int index = -1) {
        const QRect r = Named(name, index)->geometry();
        return QRect(r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                     r.height() * kTwipsPerPixel);
    }

    std::unique_ptr<Form1> window_;
};

QString CaptionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        return edit->text();
    }
    return {};
}

// Every row of the window's table is exactly one control with that name, in that container, at
// its design place, with its caption, tool tip, tag and design state.
TEST_F(MainWindowTest, EveryControlOfTheTableIsBuiltAsDesigned) {
    form().Face();  // the card's areas, built at their first use
    const ControlTable table = Form1Controls();
    ASSERT_EQ(CheckControlTable(table, kForm1Name).toStdString(), "");
    for (const ControlSpec& spec : table) {
        const QString name = ControlObjectName(spec);
        SCOPED_TRACE(name.toStdString());
        const QList<QWidget*> found = form().findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1);
        QWidget* w = found.front();
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), spec.parent);
        EXPECT_EQ(w->geometry(), TwipsRect(spec.left, spec.top, spec.width, spec.height));
        if (name == QLatin1String("Label30")) {
            // The drag bar is emptied as it is built: its design caption would show under the
            // version.
            EXPECT_EQ(CaptionOf(w), QString());
        } else if (spec.kind != ControlKind::Combo && spec.kind != ControlKind::List) {
            EXPECT_EQ(CaptionOf(w), spec.caption);
        }
        EXPECT_EQ(w->toolTip(), spec.toolTip);
        EXPECT_EQ(w->property(kTagProperty).toString(), spec.tag);
        EXPECT_EQ(w->isHidden(), !spec.visible);
        EXPECT_EQ(w->testAttribute(Qt::WA_Disabled), !spec.enabled);
    }
    EXPECT_EQ(form().size(), QSize(Twips(kForm1Width), Twips(kForm1Height)));
}

// The window starts with what its first frame shows; the working lists nothing uses before
// it, the rack's employee lists, the manager panel (beyond the window's edge) and the card's
// areas (face, back, ribbon, editor), hidden until a card is shown, are built at their first
// use. What only reads them or hides them before that builds nothing and finds them as
// designed.
TEST_F(MainWindowTest, TheHiddenAreasAreBuiltAtTheirFirstUse) {
    const ControlTable start = Form1StartControls();
    ControlTable later = WorkingListControls();
    Append(later, RackListControls());
    Append(later, ManagerPanelControls());
    Append(later, CardAreaControls());
    EXPECT_EQ(start.size() + later.size(), Form1Controls().size());
    for (const ControlSpec& spec : start) {
        EXPECT_EQ(form().findChildren<QWidget*>(ControlObjectName(spec)).size(), 1)
            << ControlObjectName(spec).toStdString();
    }
    for (const ControlSpec& spec : later) {
        EXPECT_EQ(form().findChild<QWidget*>(ControlObjectName(spec)), nullptr)
            << ControlObjectName(spec).toStdString();
    }
    const int restingLeft = form().ManagerPanelLeft();
    EXPECT_NEAR(restingLeft, kMgrPanelDesignLeft, kTwipsPerPixel);
    ASSERT_TRUE(Hooks.CardOpening.ChosenProject);
    EXPECT_EQ(Hooks.CardOpening.ChosenProject(), QString());
    form().Form_KeyDown(Qt::Key_F1);
    const int16_t restingTopic = form().HelpTopic();
    EXPECT_FALSE(form().ManagerPanelBuilt());
    form().Manager();
    EXPECT_TRUE(form().ManagerPanelBuilt());
    EXPECT_FALSE(form().CardAreasBuilt());
    form().Form_KeyDown(Qt::Key_F1);
    EXPECT_EQ(form().HelpTopic(), restingTopic);
    EXPECT_EQ(form().ManagerPanelLeft(), restingLeft);

    EXPECT_FALSE(form().OwnCardShown());
    EXPECT_TRUE(form().ActionPanelEnabled());
    EXPECT_FALSE(form().CardEditorShown());
    EXPECT_EQ(form().CardFirstDate(), QString());
    form().HideCardFace();
    ASSERT_TRUE(Hooks.CardBack.Shown);
    EXPECT_FALSE(Hooks.CardBack.Shown());
    ASSERT_TRUE(Hooks.OpenCard.HideEditor);
    Hooks.OpenCard.HideEditor();
    EXPECT_FALSE(form().CardAreasBuilt());

    // A hook the areas install builds them and reaches their own: the ribbon's hold stops the
    // inactivity close.
    QTimer* close = form().Timers[8];
    close->start(5000);
    ASSERT_TRUE(Hooks.OpenCard.HoldInactivity);
    Hooks.OpenCard.HoldInactivity(true);
    EXPECT_TRUE(form().CardAreasBuilt());
    EXPECT_FALSE(close->isActive());
    Hooks.OpenCard.HoldInactivity(false);
    for (const ControlSpec& spec : later) {
        EXPECT_EQ(form().findChildren<QWidget*>(ControlObjectName(spec)).size(), 1)
            << ControlObjectName(spec).toStdString();
    }
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

// The rack's employee lists are made when first asked for: what the start-up puts into them
// before waits for that (the last whole content given counts), and once made they take what
// comes at once. Made later, they lie hidden in the rack in the design's stacking order.
TEST_F(MainWindowTest, TheRacksEmployeeListsAreMadeAtTheirFirstUse) {
    const QStringList names = {QStringLiteral("List1"), QStringLiteral("List7"),
                               QStringLiteral("List9")};
    auto made = [this](const QString& name) {
        return form().findChildren<QListWidget*>(name).size();
    };
    ASSERT_TRUE(Hooks.EmployeeLists.mainLists);
    ASSERT_TRUE(Hooks.EmployeeLists.mainEmployeeList);
    ASSERT_TRUE(Hooks.Windows.SetPersonalRack);
    Hooks.EmployeeLists.mainLists({{QStringLiteral("Ada"), 1}, {QStringLiteral("Bea"), 2}},
                                  {QStringLiteral("bakery")});
    Hooks.EmployeeLists.mainEmployeeList({{QStringLiteral("Cy"), 7}});
    Hooks.Windows.SetPersonalRack({QStringLiteral("rack one"), QStringLiteral("rack two")});
    RackView& rack = form().Rack();
    // Their texts are read without making them (the mail check reads the personal rack).
    EXPECT_EQ(rack.List1.Texts(), QStringList{QStringLiteral("Cy")});
    EXPECT_EQ(rack.List9.Texts(),
              (QStringList{QStringLiteral("rack one"), QStringLiteral("rack two")}));
    for (const QString& name : names) {
        EXPECT_EQ(made(name), 0) << name.toStdString();
    }

    ASSERT_EQ(rack.List1->count(), 1);
    EXPECT_EQ(rack.List1->item(0)->text(), QStringLiteral("Cy"));
    EXPECT_EQ(rack.List1->item(0)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(Texts(rack.List7), QStringList{QStringLiteral("bakery")});
    EXPECT_EQ(Texts(rack.List9),
              (QStringList{QStringLiteral("rack one"), QStringLiteral("rack two")}));
    const QObjectList& inRack = rack.RackPanel->children();
    qsizetype previous = -1;
    for (const QString& name : names) {
        ASSERT_EQ(made(name), 1) << name.toStdString();
        auto* list = form().findChild<QListWidget*>(name);
        EXPECT_EQ(form().Control(name), list) << name.toStdString();
        EXPECT_EQ(list->parentWidget(), rack.RackPanel) << name.toStdString();
        EXPECT_TRUE(list->isHidden()) << name.toStdString();
        EXPECT_GT(inRack.indexOf(list), previous) << name.toStdString();
        previous = inRack.indexOf(list);
    }
    // The rack's scratch lists, built after them, still lie over them, as designed.
    form().Control(QStringLiteral("List8"));
    EXPECT_GT(inRack.indexOf(form().Rack().List8), previous);

    // Made, they take each whole content as it comes.
    Hooks.EmployeeLists.mainEmployeeList({{QStringLiteral("Dee"), 4}, {QStringLiteral("Eve"), 5}});
    EXPECT_EQ(Texts(rack.List1), (QStringList{QStringLiteral("Dee"), QStringLiteral("Eve")}));
    EXPECT_EQ(rack.List1->item(1)->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(rack.List1.Texts(), (QStringList{QStringLiteral("Dee"), QStringLiteral("Eve")}));
    Hooks.Windows.SetPersonalRack({});
    EXPECT_EQ(rack.List9->count(), 0);
    EXPECT_EQ(rack.List9.Texts(), QStringList());
}

// Built later than the rest, the card's areas still lie in the design's stacking order: each
// control over those before it in the table, under those after it.
TEST_F(MainWindowTest, TheCardsAreasLieInTheDesignsStackingOrder) {
    form().Face();
    QWidget* main = form().Chrome().MainPanel;
    std::vector<qsizetype> places;
    for (const ControlSpec& spec : Form1Controls()) {
        if (spec.parent == main->objectName()) {
            places.push_back(main->children().indexOf(form().Control(spec.name, spec.index)));
        }
    }
    ASSERT_GT(places.size(), 20U);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_EQ(std::count(places.begin(), places.end(), -1), 0);
}

// The card face's grid and day rows: rows of 255 twips, columns 1290 apart, labels 1305 x 270,
// day rows 1020 apart with the date 315 and the note 600 below the weekday; the rack's slots 720
// apart with their 210 x 75 marks.
TEST_F(MainWindowTest, GridsRepeatAtTheirPitch) {
    for (int slot = 0; slot < 84; ++slot) {
        const QRect r = TwipsOf("TimeLabel", slot);
        const QRect first = TwipsOf("TimeLabel", 0);
        EXPECT_EQ(r.size(), QSize(1305, 270)) << slot;
        EXPECT_EQ(r.x() - first.x(), 1290 * (slot / 28)) << slot;
        EXPECT_EQ(r.y() - first.y(), 255 * (slot % 28)) << slot;
    }
    for (int w = 1; w <= 7; ++w) {
        const int row = w - 1;
        EXPECT_EQ(TwipsOf("Days", w).y(), 1020 * row + 1110) << w;
        EXPECT_EQ(TwipsOf("Label14", row).y(), TwipsOf("Days", w).y() + 315) << w;
        EXPECT_EQ(TwipsOf("CardNote", w).y(), 1020 * row + 1710) << w;
        // A day row's four slots of the first column start with the weekday label.
        EXPECT_EQ(TwipsOf("TimeLabel", 4 * row).y(), TwipsOf("Days", w).y()) << w;
    }
    EXPECT_EQ(TwipsOf("Image26").y(), 1005);
    for (int i = 0; i < kRackSlots; ++i) {
        EXPECT_EQ(TwipsOf("Cards", i).y() - TwipsOf("Cards", 0).y(), 720 * i) << i;
        EXPECT_EQ(TwipsOf("InOut", i).size(), QSize(210, 75)) << i;
        EXPECT_EQ(LabelNamed("RackNo", i)->text(), QString::number(i + 1));
        EXPECT_EQ(Named("RackNo", i)->parentWidget(), Named("RackButton", i));
    }
}

// Captions the documents give, each checked against the built control.
TEST_F(MainWindowTest, DocumentedCaptionsAndTags) {
    struct Caption {
        const char* name;
        int index;
        const char* text;
    };
    const Caption captions[] = {
        {"Label16", 0, "Save"},
        {"Label16", 1, "Undo"},
        {"Label16", 2, " In"},
        {"Label16", 3, " Out"},
        {"Label16", 4, "Break"},
        {"Label16", 5, "Print"},
        {"Label16", 6, "Note"},
        {"Label16", 7, "   Comp."},
        {"Label16", 8, "Edit"},
        {"Label16", 9, "Miles"},
        {"Label48", -1, "(Exit)"},
        {"Label34", 10, "AM"},
        {"Label34", 11, "PM"},
        {"Label34", 12, "AC"},
        {"Label34", 13, "Insert"},
        {"Label34", 14, "CE"},
        {"Label39", 15, "Undo"},
        {"Label39", 16, "Save"},
        {"Label39", 17, "Erase"},
        {"Label39", 18, "X"},
        {"Label39", 19, "Hide Quick View"},
        {"Label39", 20, "Insert Compensation"},
        {"Label39", 21, "Update Info"},
        {"Label39", 22, " Time  Entries"},
        {"Label39", 23, "Other Compensation"},
        {"Label39", 24, "Generate List"},
        {"Label41", 0, "       Normal Time"},
        {"Label41", 1, "      Break Time"},
        {"Label40", -1, "  Carry Over Time"},
        {"Label23", 6, " Paid Comp."},
        {"Label23", 13, "Mileage"},
        {"Label4", 7, "0:00"},
        {"Label18", 4, "Compensation Available"},
        {"Label58", 1, "?"},
        {"Label58", 2, "Employee Info"},
        {"Label58", 3, "Settings"},
        {"Label58", 4, "Create Cards"},
        {"Label58", 5, "Security On"},
        {"Label58", 6, "Manage Cards"},
        {"MsgLabel", 0, "         (0) Employee Alerts"},
        {"MsgLabel", 1, "         (0) Employee Alerts"},
        {"NotifyFail", -1, "Email Notification Failed"},
        {"Label46", -1, "Software Company"},
        {"DummyButton", -1, "Command1"},
        {"Label6", 7, "Card Management"},
        {"Label6", 5, "Active Employees"},
        {"Label6", 8, "Projects / Departments"},
        {"MgrCommandLbl", 1, "Timesheet"},
        {"MgrCommandLbl", 5, " Print/Export"},
        {"MgrCommandLbl", 10, "Email Cards"},
        {"MgrCommandLbl", 11, "Results 0"},
        {"Label19", -1, "Label19 - do not remove"},
        {"Check1", 2, "Head Of Household"},
        {"Label13", 0, "Exemptions :"},
        {"Label13", 2, "Mileage"},
        {"Label13", 20, "Regular Rate"},
        {"Label13", 21, "Overtime Rate A"},
        {"Label13", 22, "Overtime Rate B"},
        {"Label13", 23, "Comp. Time"},
        {"Label13", 24, "Holiday Pay"},
        {"Label13", 25, "Sick Leave"},
        {"Label13", 26, "Vacation Time"},
        {"Label13", 27, "Personal Time"},
        {"Label13", 29, ""},
        {"Label13", 30, "Vacation"},
        {"Label13", 33, "Overtime Rate A Hrs."},
        {"Label13", 34, "Overtime Rate B Hrs."},
        {"Label13", 40, "Birthday Pay"},
        {"Label26", 0, "Tips"},
        {"Label26", 1, "Miles"},
        {"Command2", -1, "Command2"},
        {"Label10", 1, "No comments recorded for this card."},
        {"Label15", -1, "Automatic Shift Reduction = 120 Mins."},
        {"Label21", 0, "thru"},
        {"Days", 1, "SUN"},
        {"Days", 7, "SAT"},
        {"EnterTip", 0, "0.00"},
        {"Label50", 13, "000"},
        {"HoursEarned", 30, "(0)"},
        {"Times", 4, "__"},
        {"Times", 5, ":"},
        {"Over", -1, "  Show Card Backside  "},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(ControlObjectName(c.name, c.index).toStdString());
        QWidget* w = Named(c.name, c.index);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(CaptionOf(w), QString::fromLatin1(c.text));
    }

    // Each ribbon button's tag names its caption, whose tag names the button back.
    for (int button = 0; button <= 9; ++button) {
        const int caption = Named("SSRibbon3", button)->property(kTagProperty).toInt();
        EXPECT_EQ(Named("Label16", caption)->property(kTagProperty).toInt(), button);
    }
    // The hidden category options carry their codes.
    const std::pair<int, const char*> codes[] = {{0, "PSL"},  {1, "SL"},  {2, "PVT"}, {3, "VT"},
                                                 {4, "PPT"},  {5, "PT"},  {6, "PCT"}, {7, "CT"},
                                                 {14, "PBT"}, {15, "PHT"}};
    for (const auto& [index, code] : codes) {
        EXPECT_EQ(Named("Option5", index)->property(kTagProperty).toString(), code) << index;
    }
    EXPECT_EQ(Named("Option5", 13), nullptr);  // Mileage has no option button
}

// The design state the documents give: the card screens hidden until a card opens, covers and
// the never-shown Miles button hidden, marks and templates hidden or disabled.
TEST_F(MainWindowTest, DesignVisibilityAndState) {
    const char* const hidden[] = {
        "Panel1",       "CardBack",     "SSPanel9",       "SSPanel2",    "Picture5",
        "Picture11",    "TC_Editor",    "CardOverButton", "Image20",     "Image29",
        "NotifyFail",   "Panels_4",     "Label15",        "Label24",     "Image17_0",
        "Image17_1",    "Cards_0",      "Cards_9",        "SSRibbon3_7", "Label16_9",
        "SSRibbon3_10", "SSRibbon3_13", "ibutton34_14",   "Label34_14",  "Label39_19",
        "Image13_0",    "iconbutton_5", "Option2_0",      "Option1_1",   "List1"};
    for (const char* name : hidden) {
        QWidget* w = Named(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isHidden()) << name;
    }
    const char* const disabled[] = {"Image9_0", "Image13_0", "Image7_1", "iconbutton_5",
                                    "Image15",  "MailBox_0", "MailBox_9"};
    for (const char* name : disabled) {
        QWidget* w = Named(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isEnabled()) << name;
    }
    // Alert switches: 0 shown but disabled, 1 and 2 enabled but hidden, 3 to 5 disabled and
    // hidden; each is on ("0" in its tag).
    const std::pair<bool, bool> switches[] = {{true, false},  {false, true},  {false, true},
                                              {false, false}, {false, false}, {false, false}};
    for (int i = 0; i < 6; ++i) {
        QWidget* w = Named("Alertoff", i);
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(!w->isHidden(), switches[i].first) << i;
        EXPECT_EQ(!w->testAttribute(Qt::WA_Disabled), switches[i].second) << i;
        EXPECT_EQ(w->property(kTagProperty).toString(), QStringLiteral("0")) << i;
        EXPECT_EQ(w->toolTip(), QStringLiteral(" Disable Alert ")) << i;
    }
    // The editor's scroll bars: the arrow-key carriers rest at 2 of 1 to 3; the amount spinners
    // run 0 to 24 hours and 0 to 59 minutes.
    TimeEditorView& editor = form().Editor();
    for (QScrollBar* carrier : {editor.HScroll1, editor.VScroll1}) {
        EXPECT_EQ(carrier->minimum(), 1);
        EXPECT_EQ(carrier->maximum(), 3);
        EXPECT_EQ(carrier->value(), 2);
    }
    EXPECT_EQ(editor.VScroll2[0]->maximum(), 24);
    EXPECT_EQ(editor.VScroll2[1]->maximum(), 59);
    EXPECT_EQ(editor.SSpanel14[0]->text(), QStringLiteral("00"));

    // The hidden option pairs start with nothing selected, and each group chooses one at a time.
    for (QRadioButton* option : {editor.Option1[0], editor.Option1[1], editor.Option2[0],
                                 editor.Option2[1], editor.Option5[0], editor.Option5[15]}) {
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    }
    editor.Option2[0]->setChecked(true);
    editor.Option2[1]->setChecked(true);
    EXPECT_FALSE(editor.Option2[0]->isChecked());
    EXPECT_FALSE(editor.Option1[0]->isChecked());
    editor.Option5[2]->setChecked(true);
    editor.Option5[14]->setChecked(true);
    EXPECT_FALSE(editor.Option5[2]->isChecked());

    // Shown at design: the rack, the icon bar and the results list of the manager panel.
    for (const char* name : {"RackPanel", "Panel4", "List3", "Image4", "Slider"}) {
        EXPECT_FALSE(form().findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
    }
    for (int i = 0; i < kRackSlots; ++i) {
        EXPECT_EQ(LabelNamed("InOut", i)->palette().color(QPalette::Window),
                  QColor(0x40, 0x40, 0x40));
    }
}

// A control lies inside its container unless it is one of those placed out of sight on purpose
// (the time label, the keyboard sink, the focus buttons, the manager panel at rest).
TEST_F(MainWindowTest, ControlsLieInsideTheirContainers) {
    const QSet<QString> outside = {"DateLabel_0", "Text1",        "DummyButton",
                                   "Command2",    "Mgr_FocusBut", "MgrPanel"};
    for (const ControlSpec& spec : Form1Controls()) {
        const QString name = ControlObjectName(spec);
        if (outside.contains(name)) {
            continue;
        }
        QWidget* w = Named(spec.name, spec.index);
        const QRect inside(QPoint(0, 0), w->parentWidget()->size());
        EXPECT_TRUE(inside.contains(w->geometry())) << name.toStdString();
    }
}

TEST_F(MainWindowTest, TimersKeepTheirDesignIntervalsAndWaitForTheStartUp) {
    struct Designed {
        int number;
        int interval;
        bool on;
    };
    const Designed timers[] = {{1, 1200, true},   {2, 5, false},     {3, 500, true},
                               {4, 900, true},    {5, 50, false},    {6, 100, true},
                               {7, 400, true},    {8, 63000, false}, {9, 100, false},
                               {10, 1600, false}, {11, 400, false},  {12, 2000, true},
                               {13, 200, true},   {14, 59000, true}, {15, 5000, false}};
    ASSERT_EQ(Form1Timers().size(), std::size(timers));
    for (const Designed& d : timers) {
        QTimer* timer = form().Timers[static_cast<std::size_t>(d.number)];
        ASSERT_NE(timer, nullptr) << d.number;
        EXPECT_EQ(timer->objectName(), QStringLiteral("Timer%1").arg(d.number));
        EXPECT_EQ(timer->interval(), d.interval) << d.number;
        EXPECT_FALSE(timer->isActive()) << d.number;
        const auto spec = std::find_if(Form1Timers().begin(), Form1Timers().end(),
                                       [&](const TimerSpec& s) { return s.number == d.number; });
        ASSERT_NE(spec, Form1Timers().end()) << d.number;
        EXPECT_EQ(spec->designedOn, d.on) << d.number;
    }
}

// What the card engine and the dialogs write through the main face lands in its controls.
TEST_F(MainWindowTest, FaceWritesLandInTheirControls) {
    ASSERT_EQ(ActiveMainFace(), &form());

    form().ShowPunch(29, QStringLiteral("b08:15 am"), QStringLiteral("Dec 14, 2026"));
    EXPECT_EQ(LabelNamed("TimeLabel", 29)->text(), QStringLiteral("b08:15 am"));
    EXPECT_EQ(LabelNamed("TimeLabel", 29)->toolTip(), QStringLiteral("Dec 14, 2026"));
    form().ShowPunch(84, QStringLiteral("x"), QStringLiteral("y"));  // the link row is not a slot
    form().ShowPunch(-1, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(LabelNamed("TimeLabel", 84)->text(), QString());

    form().SetTip(3, QStringLiteral("**12.50"), QStringLiteral("Wednesday, December 16, 2026"));
    EXPECT_EQ(LabelNamed("EnterTip", 3)->text(), QStringLiteral("**12.50"));
    EXPECT_EQ(LabelNamed("EnterTip", 3)->toolTip(), QStringLiteral("Wednesday, December 16, 2026"));
    EXPECT_EQ(form().TipCaption(3), QStringLiteral("**12.50"));
    EXPECT_EQ(form().TipCaption(7), QString());

    form().SetMiles(9, QStringLiteral("42"), QStringLiteral("Tuesday, December 15, 2026"));
    EXPECT_EQ(LabelNamed("Label50", 9)->text(), QStringLiteral("42"));
    EXPECT_EQ(LabelNamed("Label50", 9)->toolTip(), QStringLiteral("Tuesday, December 15, 2026"));
    EXPECT_EQ(form().MilesCaption(9), QStringLiteral("42"));
    // The "Miles" captions are no miles cells.
    form().SetMiles(2, QStringLiteral("7"), QString());
    EXPECT_EQ(LabelNamed("Label50", 2)->text(), QStringLiteral("Miles"));
    EXPECT_EQ(form().MilesCaption(14), QString());

    form().SetAlertCounter(QStringLiteral("         (3) Employee Alerts"));
    EXPECT_EQ(LabelNamed("MsgLabel", 0)->text(), QStringLiteral("         (3) Employee Alerts"));
    EXPECT_EQ(LabelNamed("MsgLabel", 1)->text(), QStringLiteral("         (3) Employee Alerts"));

    Named("SSRibbon3", 8)->setEnabled(false);
    Named("Label16", 1)->setEnabled(false);
    form().ShowUndoAvailable();
    EXPECT_TRUE(Named("SSRibbon3", 8)->isEnabled());
    EXPECT_TRUE(Named("Label16", 1)->isEnabled());
    EXPECT_EQ(LabelNamed("Label39", 18)->text(), QString());
    EXPECT_EQ(Named("ibutton34", 18)->property(kLookProperty).toString(), kMenuLook);

    LabelNamed("Label51", 0)->setText(QStringLiteral("12/14/2026"));
    EXPECT_EQ(form().CardFirstDate(), QStringLiteral("12/14/2026"));

    EXPECT_FALSE(form().OwnCardShown());
    Named("SSPanel9")->show();
    EXPECT_TRUE(form().OwnCardShown());
}

TEST_F(MainWindowTest, RackMarksShowThePunchState) {
    struct Case {
        int16_t state;
        QColor color;
    };
    const Case cases[] = {{1, QColor(0, 255, 0)},
                          {2, QColor(255, 0, 0)},
                          {3, QColor(255, 255, 0)},
                          {0, QColor(0x40, 0x40, 0x40)}};
    for (int i = 0; i < kRackSlots; ++i) {
        const Case& c = cases[i % 4];
        form().ShowRackPunchState(i, c.state);
        EXPECT_EQ(LabelNamed("InOut", i)->palette().color(QPalette::Window), c.color) << i;
    }
    form().ShowRackPunchState(kRackSlots, 1);  // beyond the rack: nothing to show
    form().ShowRackPunchState(-1, 1);
}

TEST_F(MainWindowTest, ShownDateReadsTheDateLabel) {
    LabelNamed("DateLabel", 1)->setText(QStringLiteral("Dec 14, 2026"));
    EXPECT_EQ(form().ShownDate(), QDate(2026, 12, 14));
    LabelNamed("DateLabel", 1)->setText(QString());
    EXPECT_FALSE(form().ShownDate().isValid());
}

TEST(MainWindowLife, BuildsShowsAndGoesCleanly) {
    ResetSharedState();
    for (int round = 0; round < 2; ++round) {
        auto form = std::make_unique<Form1>();
        EXPECT_EQ(ActiveMainFace(), form.get());
        form->show();
        QApplication::processEvents();
        EXPECT_FALSE(form->grab().isNull());
        form.reset();
        EXPECT_EQ(ActiveMainFace(), nullptr);
    }
    // A window that is no longer the face leaves the face alone when it goes.
    MainFace other;
    {
        Form1 form;
        Hooks.Face = &other;
    }
    EXPECT_EQ(ActiveMainFace(), &other);
    ResetSeams();
}

// The card engine's punch and the employee store's list fill reach the window's controls.
TEST_F(MainWindowTest, EngineAndStoreWriteThroughTheWindow) {
    TheOpenCard.CurCard = CardBuilder(EmployeeBuilder().Build(), QDate(2026, 12, 14)).Build();
    TheOpenCard.PageIndex = 1;
    TheOpenCard.CardSlot = 1;
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(8, 5)));
    ASSERT_EQ(PrintTimeOnCard(TheOpenCard, 4, kPunchIn), PunchOutcome::Written);
    EXPECT_EQ(LabelNamed("TimeLabel", 4)->text().trimmed(),
              TheOpenCard.CurCard[1].PunchText[4].Raw().trimmed());
    EXPECT_FALSE(LabelNamed("TimeLabel", 4)->text().isEmpty());
    EXPECT_EQ(LabelNamed("TimeLabel", 4)->toolTip(),
              TheOpenCard.CurCard[1].PunchDate[4].Raw().trimmed());
    EXPECT_TRUE(Named("SSRibbon3", 8)->isEnabled());

    Emp[1] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    Emp[1].Active = -1;
    Emp[1].Department = QStringLiteral("Kitchen");
    Emp[2] = EmployeeBuilder().Name("Charles", "", "Babbage").Number("1002").Build();
    Emp[2].Active = -1;
    Emp[2].Department = QStringLiteral("Bar");
    FillEmpLists();
    auto* list1 = qobject_cast<QListWidget*>(Named("List1"));
    auto* list7 = qobject_cast<QListWidget*>(Named("List7"));
    ASSERT_EQ(list1->count(), 2);
    EXPECT_TRUE(list1->item(0)->text().startsWith(QStringLiteral("Babbage")));
    EXPECT_EQ(list1->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(list1->item(1)->data(Qt::UserRole).toInt(), 1);
    ASSERT_EQ(list7->count(), 2);
    EXPECT_EQ(list7->item(0)->text().trimmed(), QStringLiteral("Bar"));
}

}  // namespace
}  // namespace pw::test

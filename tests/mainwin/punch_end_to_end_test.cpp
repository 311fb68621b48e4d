// An employee at the real main window: the card from the rack, the PIN on the keypad, In,
// Save, then Out, Undo and Save again, each through the window's own controls and windows.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_totals.h"
#include "cards/punch_text.h"
#include "cards/punch_write.h"
#include "clock/rack_window_fixture.h"
#include "clock/ribbon_actions.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "dialogs/clock_options_window.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "program/main_timers.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "support/program_folder_links.h"
#include "support/timer_ticks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace pw::test {
namespace {

class PunchEndToEndTest : public RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        InstallProgramMessageBox();
        StartWindow(
            [](EmployeeRecord& e) {
                e = EmployeeBuilder()
                        .Name("Ada", "B", "Lovelace")
                        .Number("1001")
                        .Pin("4321")
                        .Build();
            },
            {},
            // the half-hour rule: each punch asks how it is taken
            [](CardSet& card) { card[1].Rounding = 15; });
    }

    Form1& Window() { return *window_; }
    bool Shown(QWidget* w) { return w->isVisibleTo(window_.get()); }
    QColor Mark() { return Window().Rack().InOut[0]->palette().color(QPalette::Window); }

    // The keypad answered with the PIN, as the employee types it.
    static int TypePin(QDialog& d) {
        auto& keypad = dynamic_cast<Form7&>(d);
        keypad.show();
        for (QChar c : QStringLiteral("4321")) {
            Click(keypad.Label4[c.digitValue()]);
        }
        Click(keypad.Enter.caption);
        return keypad.result();
    }
    // The clock options question answered "Exact".
    static int Exact(QDialog& d) {
        auto* question = dynamic_cast<Form11*>(&d);
        if (question == nullptr) {
            ADD_FAILURE() << "the clock options question was due, not " << Title(d);
            return QDialog::Rejected;
        }
        EXPECT_TRUE(question->CaptionLbl->text().contains("Options"));
        question->show();
        Click(question->Buttons[kOptionExact].caption);
        return question->result();
    }
    // The carry-over question answered "Yes".
    static int CarryYes(QDialog& d) {
        auto* box = dynamic_cast<Form26*>(&d);
        if (box == nullptr || Title(d) != "Carry Time Over To Yesterday") {
            ADD_FAILURE() << "the carry-over question was due, not " << Title(d);
            return QDialog::Rejected;
        }
        box->show();
        Click(box->Buttons[1].caption);
        return box->result();
    }
    // The program's message box titled `title` answered with the button captioned `word`.
    static std::function<int(QDialog&)> Answer(const char* title, const char* word) {
        return [title, word](QDialog& d) {
            auto* box = dynamic_cast<Form26*>(&d);
            if (box == nullptr || Title(d) != title) {
                ADD_FAILURE() << "the question \"" << title << "\" was due, not " << Title(d);
                return static_cast<int>(QDialog::Rejected);
            }
            box->show();
            for (const IconButton& b : box->Buttons) {
                if (b.caption != nullptr && b.caption->isVisibleTo(box) &&
                    b.caption->text().trimmed() == QLatin1String(word)) {
                    Click(b.caption);
                    return box->result();
                }
            }
            ADD_FAILURE() << "no button \"" << word << "\" on " << title;
            return static_cast<int>(QDialog::Rejected);
        };
    }
    // The title of a message box, else the window's name.
    static std::string Title(QDialog& d) {
        auto* box = dynamic_cast<Form26*>(&d);
        return (box != nullptr ? box->Label6[0]->text().trimmed() : d.objectName()).toStdString();
    }
    // The program's message box answered "Yes".
    static int Yes(QDialog& d) {
        auto& box = dynamic_cast<Form26&>(d);
        EXPECT_EQ(box.Label6[0]->text().trimmed(), "Undo Time Card Changes");
        box.show();
        Click(box.Buttons[1].caption);
        return box.result();
    }

    void OpenFromRack() { Click(Window().Rack().Cards[0]); }

    QString StoredSlot(int slot) {
        CardSet stored{};
        EXPECT_TRUE(ReadCard(path_, stored).ok);
        return stored[1].PunchText[static_cast<std::size_t>(slot)].Trimmed();
    }
};

TEST_F(PunchEndToEndTest, ClockInSaveClockOutUndoAndSave) {
    RibbonView& ribbon = Window().Ribbon();
    EXPECT_EQ(Mark(), QColor(255, 0, 0));  // out

    // In at 9:00, saved with the caption "Save".
    {
        ModalScript script;
        script.Then(TypePin).Then(Exact);
        OpenFromRack();
        ASSERT_TRUE(Shown(ribbon.SSPanel9));
        EXPECT_FALSE(Shown(Window().Rack().RackPanel));
        Click(ribbon.SSRibbon3[kPunchIn]);
        EXPECT_EQ(Window().Face().TimeLabel[0]->text().trimmed(), "09:00 am");
        Click(ribbon.Label16[0]);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(Shown(Window().Rack().RackPanel));
    EXPECT_FALSE(Shown(ribbon.SSPanel9));
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), "");
    EXPECT_EQ(StoredSlot(0), "09:00 am");
    EXPECT_EQ(ReadEmployeeSlot(4)->StatusWord.Trimmed(), "IN");
    EXPECT_EQ(Mark(), QColor(0, 255, 0));  // in
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);

    // Out at 12:30, taken back with Undo: the card shows its file again and stays open.
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(12, 30)));
    {
        ModalScript script;
        script.Then(TypePin).Then(Exact).Then(Yes);
        OpenFromRack();
        Click(ribbon.SSRibbon3[kPunchOut]);
        EXPECT_EQ(Window().Face().TimeLabel[1]->text().trimmed(), "12:30 pm");
        EXPECT_TRUE(ribbon.SSRibbon3[kRibbonUndo]->isEnabled());
        Click(ribbon.SSRibbon3[kRibbonUndo]);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(Shown(ribbon.SSPanel9));
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(Window().Face().TimeLabel[1]->text().trimmed(), "");
    EXPECT_EQ(Window().Face().TimeLabel[0]->text().trimmed(), "09:00 am");
    EXPECT_FALSE(ribbon.SSRibbon3[kRibbonUndo]->isEnabled());

    // Out again at 12:31, saved: the rack shows her out.
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(12, 31)));
    {
        ModalScript script;
        script.Then(Exact);
        Click(ribbon.Label16[3]);  // the caption " Out" punches like its button
        Click(ribbon.SSRibbon3[kRibbonSave]);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(StoredSlot(1), "12:31 pm");
    EXPECT_EQ(ReadEmployeeSlot(4)->StatusWord.Trimmed(), "OUT");
    EXPECT_EQ(Mark(), QColor(255, 0, 0));
    EXPECT_TRUE(Shown(Window().Rack().RackPanel));
}

TEST_F(PunchEndToEndTest, AnIdleCardIsSavedAndPutAwayLikeWithSave) {
    RibbonView& ribbon = Window().Ribbon();
    AutoClose = 1;
    {
        ModalScript script;
        script.Then(TypePin).Then(Exact).Then([](QDialog& d) {
            EXPECT_EQ(dynamic_cast<Form26&>(d).Label6[0]->text().trimmed(), "Card Has Been Closed");
            return 0;
        });
        OpenFromRack();
        Click(ribbon.SSRibbon3[kPunchIn]);
        QTimer* idle = Window().Timers[8];
        ASSERT_TRUE(idle->isActive());
        idle->start(1);
        // A busy machine may take a while to run the timer and its message.
        EXPECT_TRUE(QTest::qWaitFor([&script] { return script.Done(); }, 10000));
    }
    EXPECT_EQ(StoredSlot(0), "09:00 am");
    EXPECT_TRUE(Shown(Window().Rack().RackPanel));
    EXPECT_FALSE(Shown(ribbon.SSPanel9));
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), "");
    EXPECT_EQ(Mark(), QColor(0, 255, 0));
}

// Carol (slot 5) beside Ada, out; the host clocks her in and hires Dora (slot 6) while Ada's
// card is open here, and closes itself for inactivity. The next heartbeat that refreshes the
// rack shows both, as after Save.
TEST_F(PunchEndToEndTest, AfterAnIdleCloseTheRackFollowsTheOtherComputersAtTheNextHeartbeat) {
    const QDate monday(2026, 12, 14);
    const auto hire = [&](int slot, const QString& first, const QString& number,
                          const QString& in) {
        const EmployeeRecord e = EmployeeBuilder().Name(first, "", "Young").Number(number).Build();
        ASSERT_TRUE(WriteEmployeeSlot(slot, e));
        CardBuilder card(e, monday);
        if (!in.isEmpty()) {
            card.Punch(1, 0, in, monday);
        }
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(e).value()));
        ASSERT_TRUE(WriteCard(CardFolderPath(e).value() + "/" + card.FileName(), card.Build()));
    };
    hire(5, "Carol", "1002", "");
    ASSERT_TRUE(WriteEmployeeSlot(kMaxEmployees, EmployeeRecord{}));  // a whole employee file
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    Hooks.Windows.EmpSlider(0);
    RackView& rack = Window().Rack();
    const auto shownAs = [&rack](const char* first) -> std::optional<QColor> {
        for (std::size_t i = 0; i < rack.Cards.size(); ++i) {
            if (!rack.Cards[i]->isHidden() && rack.CardsLbl[i]->text().contains(first)) {
                return rack.InOut[i]->palette().color(QPalette::Window);
            }
        }
        return std::nullopt;
    };
    ASSERT_EQ(shownAs("Carol"), QColor(255, 0, 0));

    AutoClose = 1;
    // The windows the employee sees; any other fails the test.
    ModalScript script;
    script.Then(TypePin).Then([](QDialog& d) {
        EXPECT_EQ(Title(d), "Card Has Been Closed");
        return 0;
    });
    OpenFromRack();
    ASSERT_TRUE(Shown(Window().Ribbon().SSPanel9));
    Window().Timers[8]->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&script] { return script.Done(); }, 10000));
    ASSERT_TRUE(Shown(rack.RackPanel));

    // The host's work, in the shared files.
    SetClock(QDateTime(monday, QTime(9, 5)));
    hire(5, "Carol", "1002", "09:05 am");
    hire(6, "Dora", "1003", "");

    HeartbeatCount = 9;  // a tick that refreshes the rack
    LetTimerTick(*Window().Timers[1]);
    EXPECT_EQ(shownAs("Carol"), QColor(0, 255, 0));
    EXPECT_EQ(shownAs("Dora"), QColor(255, 0, 0));
}

// The employee types a tip on the keypad for over a minute: the card's minute runs out while the
// keypad is open, and each key, typed or pressed on the keypad's face, starts it anew; after
// Insert the card stays open for a whole minute more rather than closing at the next look.
TEST_F(PunchEndToEndTest, KeysOnTheTipsKeypadKeepTheCardOpen) {
    AutoClose = 1;
    QTimer* idle = Window().Timers[8];
    const struct {
        const char* name;
        std::function<void(Form7&)> press;
    } keys[] = {
        {"a typed digit", [](Form7& k) { QTest::keyClick(k.Text1, Qt::Key_2); }},
        {"a typed point", [](Form7& k) { QTest::keyClick(k.Text1, Qt::Key_Period); }},
        {"a digit on the keypad's face", [](Form7& k) { Click(k.Label4[5]); }},
    };
    ModalScript script;
    script.Then(TypePin).Then([&](QDialog& d) {
        auto& keypad = dynamic_cast<Form7&>(d);
        keypad.show();
        for (const auto& key : keys) {
            SCOPED_TRACE(key.name);
            // The minute is up: the close looks and waits for the keypad.
            idle->start(1);
            EXPECT_TRUE(QTest::qWaitFor(
                [idle] { return idle->interval() == kInactivityRetryInterval; }, 5000));
            key.press(keypad);
            EXPECT_TRUE(idle->isActive());
            EXPECT_EQ(idle->interval(), kInactivityCloseInterval);
        }
        QTest::keyClick(keypad.Text1, Qt::Key_Return);  // Insert
        return keypad.result();
    });
    OpenFromRack();
    ASSERT_TRUE(Shown(Window().Ribbon().SSPanel9));
    Click(Window().Face().EnterTip[0]);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Window().Face().EnterTip[0]->text(), "**2.50");
    EXPECT_GT(idle->remainingTime(), kInactivityRetryInterval);
    // Past the next look of a close that waited: the card is open, its tip on it.
    QTest::qWait(kInactivityRetryInterval + 500);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_TRUE(Shown(Window().Ribbon().SSPanel9));
    EXPECT_EQ(TheOpenCard.CurCard[1].Tips[1].Trimmed(), "**2.50");
}

// Monday 6 pm to 11 pm, then on past midnight: the In at 00:30 on Tuesday is carried over to
// Monday's shift (the employee answers Yes), and the Out at 2:30 that closes it is carried with
// it, unasked. Monday is paid 7 hours, Tuesday nothing; no hour is paid on no day.
TEST_F(PunchEndToEndTest, AnOutAfterACarriedInIsCarriedUnaskedAndCountsForYesterday) {
    RibbonView& ribbon = Window().Ribbon();
    const QDate monday(2026, 12, 14);
    struct Punch {
        QDateTime at;
        int16_t button;
        bool asksCarryOver;
        int slot;
        const char* written;
    };
    const Punch punches[] = {
        {QDateTime(monday, QTime(18, 0)), kPunchIn, false, 0, "06:00 pm"},
        {QDateTime(monday, QTime(23, 0)), kPunchOut, false, 1, "11:00 pm"},
        {QDateTime(monday.addDays(1), QTime(0, 30)), kPunchIn, true, 4, "c12:30 am"},
        {QDateTime(monday.addDays(1), QTime(2, 30)), kPunchOut, false, 5, "c02:30 am"},
    };
    for (const Punch& p : punches) {
        SCOPED_TRACE(p.written);
        SetClock(p.at);
        ModalScript script;
        script.Then(TypePin);
        if (p.asksCarryOver) {
            script.Then(CarryYes);
        }
        script.Then(Exact);
        OpenFromRack();
        ASSERT_TRUE(Shown(ribbon.SSPanel9));
        Click(ribbon.SSRibbon3[p.button]);
        EXPECT_TRUE(script.Done()) << script.Shown().join(" | ").toStdString();
        EXPECT_EQ(Window().Face().TimeLabel[p.slot]->text().trimmed(), p.written);
        if (p.slot == 5) {
            EXPECT_EQ(Window().Face().RegHours[0]->text().trimmed(), "7:00");
            EXPECT_EQ(Window().Face().RegHours[1]->text().trimmed(), "0:00");
        }
        Click(ribbon.SSRibbon3[kRibbonSave]);
        EXPECT_EQ(StoredSlot(p.slot), p.written);
    }
}

// A night shift from Wednesday 11 pm to Thursday 5 am, punched through the real window with
// every answer to the carry question at both of its ends: asked at the In when Tuesday was
// worked (7 pm to 10 pm), and always at the Out, whose row holds no In (the out-of-order
// warning is answered Yes). The In carried over puts the shift on Tuesday, whatever the Out
// answered; otherwise it counts on Wednesday. Every minute worked counts on exactly one day.
TEST_F(PunchEndToEndTest, ANightShiftCountsOnOneDayWhateverTheCarryAnswers) {
    RibbonView& ribbon = Window().Ribbon();
    const QDate monday(2026, 12, 14);
    struct Answers {
        bool tuesdayWorked;
        const char* atIn;  // nullptr: not asked
        const char* atOut;
    };
    const Answers answers[] = {
        {true, "Yes", "Yes"}, {true, "Yes", "No"},     {true, "No", "Yes"},
        {true, "No", "No"},   {false, nullptr, "Yes"}, {false, nullptr, "No"},
    };
    struct Punch {
        QDateTime at;
        int16_t button;
        int slot;
    };
    const Punch tuesday[] = {{QDateTime(monday.addDays(1), QTime(19, 0)), kPunchIn, 4},
                             {QDateTime(monday.addDays(1), QTime(22, 0)), kPunchOut, 5}};
    const Punch in{QDateTime(monday.addDays(2), QTime(23, 0)), kPunchIn, 8};
    const Punch out{QDateTime(monday.addDays(3), QTime(5, 0)), kPunchOut, 13};
    for (const Answers& a : answers) {
        SCOPED_TRACE(testing::Message()
                     << "Tuesday worked " << a.tuesdayWorked << ", In "
                     << (a.atIn != nullptr ? a.atIn : "not asked") << ", Out " << a.atOut);
        CardSet fresh = CardBuilder(ReadEmployeeSlot(4).value(), monday).Build();
        fresh[1].Rounding = 15;
        ASSERT_TRUE(WriteCard(path_, fresh));
        const auto punch = [&](const Punch& p, const char* atCarry, bool outOfOrder) {
            SetClock(p.at);
            ModalScript script;
            script.Then(TypePin);
            if (atCarry != nullptr) {
                script.Then(Answer("Carry Time Over To Yesterday", atCarry));
            }
            if (outOfOrder) {
                script.Then(Answer("OUT ERROR", "Yes"));
            }
            script.Then(Exact);
            OpenFromRack();
            ASSERT_TRUE(Shown(ribbon.SSPanel9));
            Click(ribbon.SSRibbon3[p.button]);
            Click(ribbon.SSRibbon3[kRibbonSave]);
            EXPECT_TRUE(script.Done()) << script.Shown().join(" | ").toStdString();
        };
        int worked = 6 * 60;
        if (a.tuesdayWorked) {
            for (const Punch& p : tuesday) {
                punch(p, nullptr, false);
            }
            worked += 3 * 60;
        }
        punch(in, a.atIn, false);
        punch(out, a.atOut, true);
        const bool inCarried = a.atIn != nullptr && QLatin1String(a.atIn) == "Yes";
        const bool outCarried = QLatin1String(a.atOut) == "Yes";
        EXPECT_EQ(StoredSlot(in.slot), inCarried ? "c11:00 pm" : "11:00 pm");
        EXPECT_EQ(StoredSlot(out.slot), outCarried ? "c05:00 am" : "05:00 am");

        CardSet stored{};
        ASSERT_TRUE(ReadCard(path_, stored).ok);
        const TotalsResult r = CalcCardTotals(stored, TotalsSettings{});
        std::array<int, 7> days{};
        for (std::size_t d = 0; d <= 6; ++d) {
            days[d] = static_cast<int>(60 * (r.DayReg[1][d] + r.DayOT[1][d]) + r.DayReg[2][d] +
                                       r.DayOT[2][d]);
        }
        std::array<int, 7> expected{};
        expected[1] = a.tuesdayWorked ? 3 * 60 : 0;
        expected[inCarried ? 1 : 2] += 6 * 60;
        EXPECT_EQ(days, expected);
        EXPECT_EQ(r.RegMinutes + r.OTMinutes, worked);
    }
}

// The card root and the card folder spelled on disk in other letters than the program spells
// them, and the program folder named as itself, through a link to it, and below a linked
// folder: the rack shows her card, and each punch through the real main window goes into the
// card file that is there, never a second one beside it.
TEST_F(PunchEndToEndTest, APunchThroughAProgramFolderNamedByALinkGoesIntoTheExistingCard) {
    window_.reset();
    const QString real = DataPath;
    const QString root = QString::fromLatin1(kCardRoot);
    const QString folder = RespellCardFolder(real, folder_);
    ASSERT_FALSE(folder.isEmpty());
    const QString spelled = folder + "/" + file_;
    const ProgramFolderNames folders(real);
    ASSERT_EQ(folders.names().size(), 3);
    struct Punch {
        QString programFolder;
        QTime at;
        int16_t button;
        int slot;
        const char* written;
    };
    const Punch punches[] = {
        {real, QTime(9, 0), kPunchIn, 0, "09:00 am"},
        {folders.names()[1], QTime(12, 30), kPunchOut, 1, "12:30 pm"},
        {folders.names()[2], QTime(13, 0), kPunchIn, 2, "01:00 pm"},
    };
    for (const Punch& p : punches) {
        SCOPED_TRACE(p.programFolder.toStdString());
        DataPath = p.programFolder;
        SetClock(QDateTime(QDate(2026, 12, 14), p.at));
        window_ = std::make_unique<Form1>();
        window_->show();
        Hooks.EmployeeLists.mainEmployeeList({{"Lovelace , Ada B   1001", 4}});
        Hooks.Windows.EmpSlider(0);
        EXPECT_EQ(RackPath[0], DataPath + spelled);
        {
            ModalScript script;
            script.Then(TypePin).Then(Exact);
            OpenFromRack();
            ASSERT_TRUE(Shown(Window().Ribbon().SSPanel9));
            Click(Window().Ribbon().SSRibbon3[p.button]);
            Click(Window().Ribbon().SSRibbon3[kRibbonSave]);
            EXPECT_TRUE(script.Done()) << script.Shown().join(" | ").toStdString();
        }
        window_.reset();
        path_ = real + spelled;
        EXPECT_EQ(StoredSlot(p.slot), p.written);
        const QStringList cards = QDir(real + folder).entryList({"*.Crd"}, QDir::Files);
        EXPECT_EQ(cards, QStringList{file_});
        EXPECT_FALSE(QFileInfo::exists(real + root));
    }
    DataPath = real;
}

// The question answers its caller typed and leaves the word as the caller left it; a question
// closed without a choice answers Cancel, whatever punch it asked about.
TEST_F(PunchEndToEndTest, TheClockQuestionAnswersTypedAndLeavesTheWordAsItFoundIt) {
    ASSERT_TRUE(Hooks.ClockOptionsQuestion);
    const auto closed = [](QDialog& d) {
        d.show();
        d.close();
        return d.result();
    };
    struct Case {
        int16_t found;
        int16_t punch;
        bool choose;
        int16_t answer;
    };
    const Case cases[] = {{0, 0, true, kOptionExact},
                          {77, 1, true, kOptionExact},
                          {0, 0, false, kOptionCancel},
                          {0, 1, false, kOptionCancel},
                          {77, 3, false, kOptionCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.found << " " << c.punch << " " << c.choose);
        DialogCode = c.found;
        ModalScript script;
        if (c.choose) {
            script.Then(Exact);
        } else {
            script.Then(closed);
        }
        EXPECT_EQ(Hooks.ClockOptionsQuestion(c.punch), c.answer);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(DialogCode, c.found);
    }
    DialogCode = 0;
}

}  // namespace
}  // namespace pw::test

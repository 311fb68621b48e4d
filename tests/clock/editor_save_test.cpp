// Ending a card edit: the card and the employee the editor was opened on, and nothing else.
#include "clock/editor_save.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "clock/time_editor.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/undo_log.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>

namespace pw {
namespace {

// Ann is in slot 7 and Bob in slot 8, each with a card file, a stored record and an entry in
// `Emp`. `Open` starts the editor on Ann and then points the panel at Bob, so a save that followed
// the panel instead of the session would show up in Bob's files.
class EditorSaveTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        HrSep = ":";
        QDir().mkpath(Data("PwlCards/Ann"));
        QDir().mkpath(Data("PwlCards/Bob"));
        ann_ = test::EmployeeBuilder().Name("Ann", "", "Lee").Number("7").Build();
        // Balances are in minutes: 600 is ten hours, and the eight hours that `Edit` enters leave
        // 600 - 480 = 120.
        ann_.AccrualSum3 = 600;
        bob_ = test::EmployeeBuilder().Name("Bob", "", "Day").Number("8").Build();
        bob_.AccrualSum3 = 300;
        ASSERT_TRUE(WriteEmployeeSlot(7, ann_));
        ASSERT_TRUE(WriteEmployeeSlot(8, bob_));
        Emp[7] = ann_;
        Emp[8] = bob_;
        annCard_ = Data("PwlCards/Ann/ann.Crd");
        bobCard_ = Data("PwlCards/Bob/bob.Crd");
        const QDate first(2026, 12, 14);
        // Three projects give the edited page 2 a neighbour on either side that must come through
        // unchanged. Slot 4 is the first of the second day, at four slots a day, hence the date
        // one day after the first.
        ASSERT_TRUE(WriteCard(annCard_, test::CardBuilder(ann_, first)
                                            .Projects({"Kitchen", "Bar", "Floor"})
                                            .Punch(2, 4, "08:00 am ", first.addDays(1))
                                            .Build()));
        ASSERT_TRUE(WriteCard(bobCard_, test::CardBuilder(bob_, first).Build()));
        // The starting card is taken from the file and not from the builder, so later comparisons
        // are between two sets that were both read from disk.
        ASSERT_TRUE(ReadCard(annCard_, TheOpenCard.CurCard));
        annAtStart_ = TheOpenCard.CurCard;
        TheOpenCard.CurEmp = ann_;
        TheOpenCard.PageIndex = 2;
        editor_.FirstDate = FormatDate(first, DateFmtMedium);
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_ << MsgLines[2];
            return preset;
        };
    }

    void Open(EditOrigin origin) {
        // The last argument is the release callback. Counting its calls shows that an edit from
        // the manager's panel releases once when it ends, and one from the rack not at all.
        OpenEditor(editor_, session_, origin, annCard_, SettleCardsOf(annCard_).room, 7,
                   [this] { ++released_; });
        // Meanwhile the rack moves and the panel's context names someone else.
        TheOpenCard.CardPath = bobCard_;
        TheOpenCard.CardSlot = 8;
    }

    // A manager corrects slot 5 to 4:30 PM and enters 8 hours of paid sick in row 2.
    void Edit() {
        // Management marks the corrected punch with a leading "*", which the expected texts
        // include.
        editor_.Management = true;
        editor_.SelectSlot(5);
        for (int key : {0, 4, 3, 0, kKeyPM}) {
            editor_.ApplyTime(key);
        }
        ASSERT_EQ(editor_.ApplyTime(kCmdInsert), EditorStep::Done);
        // In this mode the entry goes into the rows kept after the punches: row 2 is PunchText[96
        // + 2], written as "PSL 08:00". The hours also leave the bank of `CurEmp` at once, before
        // any save.
        editor_.OtherComp = true;
        editor_.Option5 = 0;
        editor_.SelectRow(2);
        editor_.CompHours = 8;
        editor_.ApplyTime(kCmdInsert);
        editor_.OtherComp = false;
    }

    CardSet FileOf(const QString& path) {
        CardSet set{};
        EXPECT_TRUE(ReadCard(path, set));
        return set;
    }

    EmployeeRecord ann_, bob_;
    QString annCard_, bobCard_;
    CardSet annAtStart_{};
    // Works directly on the shared open card, so edits show in `TheOpenCard` while the files still
    // hold the old state.
    TimeEditor editor_{TheOpenCard};
    EditSession session_;
    int released_ = 0;
    QStringList shown_;
};

TEST_F(EditorSaveTest, SaveWritesTheOpenedCardAndOnlyThatEmployeesBanks) {
    for (EditOrigin origin : {EditOrigin::ManagerPanel, EditOrigin::Rack}) {
        SCOPED_TRACE(origin == EditOrigin::Rack ? "rack" : "panel");
        // The pass before has saved its edits, so the file, the stored record and the card in
        // memory all go back to the start.
        ASSERT_TRUE(WriteCard(annCard_, annAtStart_));
        ASSERT_TRUE(WriteEmployeeSlot(7, ann_));
        TheOpenCard.CurCard = annAtStart_;
        TheOpenCard.CurEmp = ann_;
        released_ = 0;
        Open(origin);
        Edit();
        // Another computer changes Ann's PIN while the editor is open.
        ASSERT_TRUE(UpdateEmployeeSlot(7, [](EmployeeRecord& e) {
            e.Pin = "9753";
            return true;
        }));

        ASSERT_TRUE(SaveEditor(editor_, session_));

        const CardSet file = FileOf(annCard_);
        // Compared raw to pin the padding too: nine characters filled up with blanks to twelve.
        EXPECT_EQ(file[2].PunchText[5].Raw(), QStringLiteral("*04:30 pm   "));
        // Slot 5 belongs to day 5 / 4 = 1, one day after December 14.
        EXPECT_EQ(file[2].PunchDate[5].Trimmed(), FormatDate(QDate(2026, 12, 15), DateFmtMedium));
        EXPECT_EQ(file[2].PunchText[98].Trimmed(), QStringLiteral("PSL 08:00"));
        EXPECT_EQ(file[2].PunchText[4].Trimmed(), QStringLiteral("08:00 am"));
        EXPECT_EQ(file[1], annAtStart_[1]);
        EXPECT_EQ(file[3], annAtStart_[3]);
        EXPECT_EQ(FileOf(bobCard_)[1].PunchText,
                  test::CardBuilder(bob_, QDate(2026, 12, 14)).Build()[1].PunchText);

        const EmployeeRecord stored = *ReadEmployeeSlot(7);
        EXPECT_EQ(stored.AccrualSum3, 120);
        // The 480 minutes taken from AccrualSum3 are added here.
        EXPECT_EQ(stored.AccrualSum2, 480);
        EXPECT_EQ(stored.Pin.Trimmed(), QStringLiteral("9753"));  // re-read, not overwritten
        EXPECT_EQ(Emp[7].AccrualSum3, 120);
        EXPECT_EQ(*ReadEmployeeSlot(8), bob_);
        EXPECT_EQ(Emp[8], bob_);
        EXPECT_EQ(released_, origin == EditOrigin::ManagerPanel ? 1 : 0);
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_EQ(TheOpenCard.CurCard[2].PunchText[98].Trimmed(), QStringLiteral("PSL 08:00"));
        EXPECT_TRUE(shown_.isEmpty());
    }
}

TEST_F(EditorSaveTest, CloseWithoutSaveLeavesCardAndBanksAsTheyWere) {
    for (EditOrigin origin : {EditOrigin::ManagerPanel, EditOrigin::Rack}) {
        SCOPED_TRACE(origin == EditOrigin::Rack ? "rack" : "panel");
        // Only memory is reset between the passes; closing must not write, so the files still hold
        // the starting state.
        TheOpenCard.CurCard = annAtStart_;
        TheOpenCard.CurEmp = ann_;
        released_ = 0;
        Open(origin);
        Edit();
        // Makes sure the edit did reach the bank in memory; otherwise the comparisons after the
        // close would prove nothing.
        ASSERT_EQ(TheOpenCard.CurEmp.AccrualSum3, 120);
        CloseEditor(editor_, session_);
        EXPECT_EQ(TheOpenCard.CurCard, annAtStart_);
        EXPECT_EQ(TheOpenCard.CurEmp, ann_);
        EXPECT_EQ(FileOf(annCard_), annAtStart_);
        EXPECT_EQ(*ReadEmployeeSlot(7), ann_);
        EXPECT_EQ(released_, origin == EditOrigin::ManagerPanel ? 1 : 0);
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(EditorSaveTest, AFailedSaveChangesNoFileKeepsTheEditsAndSaysSo) {
    Open(EditOrigin::ManagerPanel);
    Edit();
    // Changed after the edits, so that only the write of the card can fail.
    session_.cardPath = Data("PwlCards/Gone/ann.Crd");  // the folder has gone

    EXPECT_FALSE(SaveEditor(editor_, session_));

    EXPECT_EQ(shown_, QStringList{QStringLiteral("Card Not Saved")});
    EXPECT_EQ(*ReadEmployeeSlot(7), ann_);  // the banks written first were put back
    EXPECT_EQ(FileOf(annCard_), annAtStart_);
    // The session stays open and unreleased, so the edits can still be saved or dropped.
    EXPECT_TRUE(session_.open);
    EXPECT_EQ(released_, 0);
    EXPECT_EQ(TheOpenCard.CurCard[2].PunchText[5].Trimmed(),
              QStringLiteral("*04:30 pm"));  // plain, kept
    // Memory keeps the edited balance of 120 while the stored record is back at 600.
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 120);
}

}  // namespace
}  // namespace pw

/*
 * Exercises the way a card goes from the rack to the screen, and the search for the cards before
 * and after it. The rule tests call plain functions with small sets of values. The others work on
 * real card files in one employee's folder, with the message box, keypad and card display replaced
 * by recording hooks. Opening takes a left press and then a click on the same rack reference, and
 * leaves its results in the shared TheOpenCard and in globals. The neighbour tests add files to
 * that folder, show a card and call LoadPrevCard.
 */
#include "cards/card_open.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/neighbour_cards.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/prog_settings.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "platform/settings_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/install_hook.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw::test {
namespace {

// A Monday, so a card of seven days from here ends on Sunday 2026-12-20.
const QDate kThisWeek{2026, 12, 14};

// Weekdays count from Sunday as 1. A day's row is its distance from the card's first weekday, and
// a slot is 28 * column + 4 * row + place, with In on even places and Out on odd ones. Tuesday on
// a card from Sunday is row 2: slots 8 to 11, then 36 to 39. For a first day of Friday, (3 - 6 +
// 7) % 7 = 4 gives slot 16. With both columns full the answer is -1, although the array goes on to
// 83.
TEST(TodayNextSlotTest, FindsTheSlotAfterTodaysLastPunch) {
    struct Case {
        std::vector<int> used;
        int firstWeekday;
        int today;
        int16_t slot;
    };
    for (const Case& c : {
             Case{{}, 1, 1, 0},               // the card's first day, nothing punched
             Case{{8, 9}, 1, 3, 10},          // Tuesday with one shift
             Case{{8, 9, 10, 11}, 1, 3, 36},  // column 0 full: column 1
             Case{{8, 9, 10, 11, 36, 37, 38, 39}, 1, 3, -1},
             Case{{4}, 1, 3, 9},             // Monday's In still open: today's first Out
             Case{{4, 5, 32}, 1, 3, 37},     // open in column 1
             Case{{4, 5, 32, 37}, 1, 3, 8},  // today's Out in column 1 taken: no walk
             Case{{0}, 1, 3, 9},             // open since Sunday
             Case{{8, 10}, 1, 3, 11},        // the search stops at the last used slot
             Case{{}, 6, 3, 16},             // first date a Friday, today Tuesday: row 4
             Case{{0, 1}, 1, 3, 8},          // closed shift before: today's first In
         }) {
        // A new array for each case, so no punch is left from the one before. The used slots share
        // one text, so the result depends on which slots are filled and not on their times.
        BoundedArray<QString, 0, 83> shown;
        for (int s : c.used) {
            shown[s] = QStringLiteral("08:00 am ");
        }
        EXPECT_EQ(TodayNextSlot(shown, c.firstWeekday, c.today), c.slot)
            << "first " << c.firstWeekday << " today " << c.today << " used " << c.used.size();
    }
}

// The employee's own clock window counts with option flag 9; the other flags tried give 500 for
// both ends. The edit right is 2 for Y, 1 for C and 0 otherwise, and an editor gets 0 even with Y.
TEST(OpeningRulesTest, EmployeeContext) {
    EmployeeRecord e = EmployeeBuilder().Build();
    e.ClockFrom = 700;
    e.ClockTo = 1800;
    for (const auto& [flag, from, to] :
         {std::tuple{"9", 700, 1800}, std::tuple{"1", 500, 500}, std::tuple{"", 500, 500}}) {
        e.OptionFlag = QString::fromLatin1(flag);
        EXPECT_EQ(ClockWindowOf(e), std::pair(from, to)) << flag;
    }
    for (const auto& [right, editor, expected] :
         {std::tuple{"Y", false, 2}, std::tuple{"C", false, 1}, std::tuple{"N", false, 0},
          std::tuple{"Y", true, 0}, std::tuple{"", false, 0}}) {
        e.SelfEdit = QString::fromLatin1(right);
        EXPECT_EQ(EditRightOf(e, editor), expected) << right << editor;
    }
    EXPECT_EQ(OpeningCopyPath(QStringLiteral("/d/Jan 01 2014 - Jan 07 2014.Crd")),
              QStringLiteral("/d/Jan 01 2014 - Jan 07 2014"));
}

// A single page opens as page 1. With several pages the wanted project decides, compared without
// regard to case or outer blanks, and an unknown or empty name leads to the page of all projects.
// The menu counts from 0, so page 3 is entry 2, and the total entry at 11 is there for several
// projects and empty for one.
TEST(OpeningRulesTest, PageChoiceProjectMenuAndRates) {
    CardSet one = CardBuilder(EmployeeBuilder().Build(), kThisWeek)
                      .Projects({QStringLiteral("General")})
                      .Build();
    CardSet three =
        CardBuilder(EmployeeBuilder().Build(), kThisWeek)
            .Projects({QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")})
            .Build();
    EXPECT_EQ(OpeningPage(one, QString()), 1);
    EXPECT_EQ(OpeningPage(three, QString()), kAllProjectsPage);
    EXPECT_EQ(OpeningPage(three, QStringLiteral("  shop ")), 2);
    EXPECT_EQ(OpeningPage(three, QStringLiteral("Office")), kAllProjectsPage);
    EXPECT_EQ(ProjectMenu(one)[11], QString());
    EXPECT_EQ(ProjectMenu(three)[2], QStringLiteral("Yard"));
    EXPECT_EQ(ProjectMenu(three)[11], QStringLiteral("Total All Projects"));

    CardPage head = one[1];
    head.PayRate = QStringLiteral("12.50");
    head.OtRateA = QString();
    head.OtRateB = QStringLiteral("25");
    head.Pra1Amount = 150;
    head.CompFactorA = QStringLiteral("1.5");
    // The pay rate appears in two places, an empty overtime rate becomes 0.00, and a filled one
    // keeps its text. Pra1Amount counts hundredths, so 150 reads 1.50. The factor comes back with
    // a trailing blank, which the comparison must include.
    const auto rates = BackRates(head);
    EXPECT_EQ(rates[20], QStringLiteral("12.50"));
    EXPECT_EQ(rates[27], QStringLiteral("12.50"));
    EXPECT_EQ(rates[21], QStringLiteral("0.00"));
    EXPECT_EQ(rates[22], QStringLiteral("25"));
    EXPECT_EQ(rates[1], QStringLiteral("1.50"));
    EXPECT_EQ(rates[33], QStringLiteral("1.5 "));
}

// An employee in slot 3 with a current card in the rack's slot 2.
class CardOpenTest : public PunchwellTest {
protected:
    // Leaves one readable, unlocked card on disk and a rack reference to it. The empty PIN lets
    // tests open the card without the keypad unless they set one. The caption keeps its leading
    // blanks, since the keypad title is compared with it as it stands.
    void SetUp() override {
        PunchwellTest::SetUp();
        Emp[3] = EmployeeBuilder().Build();
        Emp[3].Pin = QString();
        folder_ = CardFolderPath(Emp[3]).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        CardBuilder b(Emp[3], kThisWeek);
        b.Projects({QStringLiteral("General")});
        card_ = b.Build();
        path_ = folder_ + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(path_, card_));
        ref_ = RackCardRef{2, 3, path_, QStringLiteral("  Lovelace , Ada B")};
    }

    // Installs fakes of the message box and the keypad (answering `pin`) and records them.
    void Fakes(const QString& typedPin = {}) {
        // Messages and keypad calls start again from zero here, but screens_ and keypadTitle_ keep
        // their contents, so a test that counts screens over several rounds clears them itself.
        messages_.clear();
        keypads_ = 0;
        // The old fakes go first, so that each gives back what it found.
        shown_.reset();
        // Assigning a new hook straight over an old one would build the new one first and destroy
        // the old one afterwards, and the old one would then put back its own predecessor over the
        // new fake.
        keypad_.reset();
        message_.reset();
        message_ = std::make_unique<InstallHook<std::function<int16_t(int16_t)>>>(
            Hooks.ProgramMessage, [this](int16_t preset) {
                messages_ << MsgLines[2] + QStringLiteral(" | ") + MsgLines[1];
                return preset;
            });
        keypad_ = std::make_unique<InstallHook<std::function<KeypadAnswer(int16_t)>>>(
            Hooks.Windows.NameKeypad, [this, typedPin](int16_t purpose) {
                ++keypads_;
                keypadTitle_ = NoticeText[0];
                EXPECT_EQ(purpose, kPinOnly);
                KeypadAnswer answer;
                // Compares with EmpPin at the moment of the call, so the program must have set it
                // before it asks. An empty entry plays a cancelled keypad and never identifies
                // anyone.
                answer.identified = typedPin == EmpPin && !typedPin.isEmpty();
                return answer;
            });
        shown_ = std::make_unique<InstallHook<std::function<void(const CardScreen&)>>>(
            Hooks.CardOpening.ShowCard, [this](const CardScreen& s) { screens_.push_back(s); });
    }

    // A left press and the click that follows.
    void Open() {
        PressRackCard(TheOpenCard, ref_, kLeftButton);
        ClickRackCard(TheOpenCard, ref_);
    }

    // Tests the lock by taking it and giving it straight back, so the probe leaves nothing held. A
    // handle of 0 means that someone has the card, which includes this program while the card is
    // open.
    bool LockFree() {
        const LockHandle h = LockCard(LookUpFile(path_).path);
        if (h == 0) {
            return false;
        }
        ReleaseLock(h);
        return true;
    }

    QString folder_;
    QString path_;
    CardSet card_{};
    RackCardRef ref_;
    QStringList messages_;
    int keypads_ = 0;
    QString keypadTitle_;
    std::vector<CardScreen> screens_;
    // Held as members so that the fakes outlast Fakes(). Being declared last they are destroyed
    // first, while the lists their lambdas write to still exist.
    std::unique_ptr<InstallHook<std::function<int16_t(int16_t)>>> message_;
    std::unique_ptr<InstallHook<std::function<KeypadAnswer(int16_t)>>> keypad_;
    std::unique_ptr<InstallHook<std::function<void(const CardScreen&)>>> shown_;
};

const QString kNotAvailable = QStringLiteral(
    "Time Card Not Available | This employee's time card is currently being accessed.");
const QString kCannotBeRead =
    QStringLiteral("Time Card Not Available | Your time card cannot be opened.");

// Runs each case through the same press and click and checks the traces it leaves: lock, keypad,
// message, screen and read hold. A wrong or cancelled PIN ends silently, while a card that cannot
// be used brings one message.
TEST_F(CardOpenTest, PressAndClickOpenOnlyAnIdentifiedEmployeesCard) {
    enum class Disk { Plain, Closed, LockedElsewhere, Short, BadLastDay, Missing };
    struct Case {
        const char* name;
        const char* pin;
        const char* typed;
        Disk disk;
        bool opens;
        int keypads;
        bool refused;
        bool named = false;  // the refusal names its reason: not a card in use or closed
    };
    for (const Case& c : {
             Case{"no PIN", "", "", Disk::Plain, true, 0, false},
             Case{"PIN accepted", "1234", "1234", Disk::Plain, true, 1, false},
             Case{"wrong PIN", "1234", "9999", Disk::Plain, false, 1, false},
             Case{"keypad cancelled", "1234", "", Disk::Plain, false, 1, false},
             Case{"closed card", "", "", Disk::Closed, false, 0, true},
             Case{"locked elsewhere", "", "", Disk::LockedElsewhere, false, 0, true},
             Case{"short file", "", "", Disk::Short, false, 0, true, true},
             Case{"last day out of range", "", "", Disk::BadLastDay, false, 0, true, true},
             Case{"missing file", "", "", Disk::Missing, false, 0, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // A case that opened its card still holds the lock, and a press may be pending. Both must
        // go before the file is rewritten and pressed again.
        ReleaseCardLock(TheOpenCard);
        ForgetRackPress();
        // Emptied so that the employee name compared further down must come from this case's own
        // reading.
        TheOpenCard.CurCard = CardSet{};
        Emp[3].Pin = QString::fromLatin1(c.pin);
        CardSet disk = card_;
        if (c.disk == Disk::Closed) {
            disk[1].Closed = -1;
        }
        if (c.disk == Disk::BadLastDay) {
            // Day 9 lies beyond the seven days of this card, so the file has its full size but a
            // content that must be refused.
            disk[1].LastDayIndex = 9;
        }
        // Written before any damage is done, which also restores the full file after a case that
        // cut it short.
        ASSERT_TRUE(WriteCard(path_, disk));
        if (c.disk == Disk::Short) {
            QFile f(path_);
            ASSERT_TRUE(f.resize(1000));
        }
        if (c.disk == Disk::Missing) {
            ASSERT_TRUE(QFile::remove(path_));
            // An earlier case may have left the lock file. With both files gone, the checks at the
            // end show that a failed opening creates neither of them.
            QFile::remove(CardLockPath(path_));
        }
        LockHandle elsewhere = 0;
        if (c.disk == Disk::LockedElsewhere) {
            // Plays the other computer by taking the same lock that the opening needs.
            elsewhere = LockCard(LookUpFile(path_).path);
            ASSERT_NE(elsewhere, 0);
        }
        Fakes(QString::fromLatin1(c.typed));
        Open();
        EXPECT_EQ(TheOpenCard.CardLockNo != 0, c.opens);
        EXPECT_EQ(keypads_, c.keypads);
        if (c.keypads > 0) {
            EXPECT_EQ(keypadTitle_, ref_.caption);
        }
        EXPECT_EQ(messages_.size(), c.refused ? 1 : 0);
        if (c.refused && !messages_.isEmpty()) {
            EXPECT_TRUE(messages_[0].startsWith(c.named ? kCannotBeRead : kNotAvailable))
                << qPrintable(messages_[0]);
        }
        EXPECT_EQ(DialogCode, 0);
        EXPECT_EQ(screens_.size(), c.opens ? 1U : 0U);
        EXPECT_EQ(EmpReadHold, c.opens ? 1 : 0);
        // An opened card must have both slot 3 and index 2. After a refusal the two sides agree
        // when the slot is not 3, or when it is 3 and the index is 2, so the slot may not be set
        // without its index.
        EXPECT_EQ(TheOpenCard.CardSlot == 3 && TheOpenCard.CardIndex == 2,
                  c.opens || TheOpenCard.CardSlot == 3);
        if (c.opens) {
            EXPECT_EQ(TheOpenCard.CurCard[1].EmployeeName, card_[1].EmployeeName);
            EXPECT_EQ(TheOpenCard.CurEmp, Emp[3]);
        }
        // Given back before the check below, which would otherwise meet this lock and not one left
        // by the opening.
        if (elsewhere != 0) {
            ReleaseLock(elsewhere);
        }
        // Every refusal gave back what it took: the card can be locked again at once.
        if (!c.opens && c.disk != Disk::Missing) {
            EXPECT_TRUE(LockFree());
        }
        EXPECT_TRUE(c.disk != Disk::Missing || !QFileInfo::exists(path_));
        EXPECT_TRUE(c.disk != Disk::Missing || !QFileInfo::exists(CardLockPath(path_)));
        // Fakes() does not empty this list, and the next case expects to count from zero.
        screens_.clear();
    }
}

TEST_F(CardOpenTest, ThePressIsUsedUpByTheClickOfItsOwnCard) {
    Fakes();
    // A click without a press opens nothing.
    ClickRackCard(TheOpenCard, ref_);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);

    // The rack refreshed between press and click: slot 2 now shows another employee.
    PressRackCard(TheOpenCard, ref_, kLeftButton);
    RackCardRef other = ref_;
    // The copy keeps index, path and caption, so the changed employee slot alone must stop the
    // click.
    other.slot = 4;
    ClickRackCard(TheOpenCard, other);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    RackCardRef otherIndex = ref_;
    otherIndex.index = 5;
    ClickRackCard(TheOpenCard, otherIndex);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);

    // The press's own card opens once; a second click after the close does not.
    PressRackCard(TheOpenCard, ref_, kLeftButton);
    ClickRackCard(TheOpenCard, ref_);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    ReleaseCardLock(TheOpenCard);
    ForgetRackPress();
    ClickRackCard(TheOpenCard, ref_);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);

    // A press while the employee table is reloaded does nothing at all.
    EmpReadHold = 0;
    EmpReloading = -1;
    Emp[3].Pin = QStringLiteral("1234");
    PressRackCard(TheOpenCard, ref_, kLeftButton);
    ClickRackCard(TheOpenCard, ref_);
    EXPECT_EQ(keypads_, 0);
    EXPECT_EQ(EmpReadHold, 0);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
}

// Gives each source a value that can be recognised afterwards: flag 9 brings the window 600 to
// 1900, right C becomes 1, the stored NoCo setting becomes -1, and AClose in record 1 of
// ProgSet.rsc starts the inactivity timer once.
TEST_F(CardOpenTest, OpeningLeavesTheEmployeesContextAndACopy) {
    Emp[3].OptionFlag = QStringLiteral("9");
    Emp[3].ClockFrom = 600;
    Emp[3].ClockTo = 1900;
    Emp[3].SelfEdit = QStringLiteral("C");
    // A marked entry, so that the comparison with AcSaved is not one of two empty records.
    AutoOut[3].CardPath = QStringLiteral("x");
    SaveSetting(QStringLiteral("NoCo"), QStringLiteral("Lovelace"), QStringLiteral("True"));
    ProgSettings settings{};
    settings.AClose = QStringLiteral("1");
    ASSERT_TRUE(RecordFile(Data(QStringLiteral("ProgSet.rsc")), ProgSettings::kRecordSize)
                    .Write(1, EncodeRecord(settings)));
    int timers = 0;
    const InstallHook timer(Hooks.CardOpening.StartInactivityClose, [&] { ++timers; });
    Fakes();
    Open();
    ASSERT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(TheOpenCard.PunchFrom, 600);
    EXPECT_EQ(TheOpenCard.PunchTo, 1900);
    EXPECT_EQ(TheOpenCard.EmpEditRight, 1);
    EXPECT_EQ(TheOpenCard.NoCarryOver, -1);
    EXPECT_EQ(AutoClose, 1);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(TheOpenCard.AcSaved, AutoOut[3]);
    EXPECT_EQ(TheOpenCard.PageIndex, 1);
    EXPECT_EQ(TheOpenCard.SlotIndex, 0);  // Monday, the card's first day, nothing punched
    // Monday is 2 when Sunday counts as 1.
    EXPECT_EQ(CardFirstWeekday, 2);
    EXPECT_EQ(KeypadOk, -1);
    ASSERT_EQ(screens_.size(), 1U);
    EXPECT_EQ(screens_[0].editRight, 1);
    EXPECT_FALSE(screens_[0].quickView);
    EXPECT_EQ(ReadBytes(OpeningCopyPath(path_)), ReadBytes(path_));
}

// Quick view hangs on the right press alone, without a click. It asks for no PIN even though one
// is set, takes no lock, makes no opening copy and leaves the file as it was.
TEST_F(CardOpenTest, QuickViewIsReadOnly) {
    Emp[3].Pin = QStringLiteral("1234");
    std::vector<bool> hideButton;
    const InstallHook hide(Hooks.CardOpening.HideQuickViewButton,
                           [&](bool shown) { hideButton.push_back(shown); });
    int closes = 0;
    const InstallHook close(Hooks.CardOpening.CloseCard, [&] { ++closes; });
    Fakes();
    PressRackCard(TheOpenCard, ref_, kRightButton);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0], QStringLiteral("Quick View | Time Card Quick View is not enabled."));
    EXPECT_EQ(screens_.size(), 0U);

    // Flags of this program use -1 for true. The first press came while quick view was off and
    // brought just the message.
    QuickView = -1;
    const QByteArray before = ReadBytes(path_);
    Fakes();
    PressRackCard(TheOpenCard, ref_, kRightButton);
    EXPECT_EQ(keypads_, 0);
    ASSERT_EQ(screens_.size(), 1U);
    EXPECT_TRUE(screens_[0].quickView);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    EXPECT_TRUE(LockFree());  // another computer may open it meanwhile
    EXPECT_FALSE(QFileInfo::exists(OpeningCopyPath(path_)));
    // Guards back(), which must not be called on an empty vector.
    ASSERT_FALSE(hideButton.empty());
    EXPECT_TRUE(hideButton.back());
    EndQuickView();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(hideButton.back());
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_EQ(EmpReadHold, 0);

    // A refused quick view offers nothing to hide.
    CardSet closed = card_;
    closed[1].Closed = -1;
    ASSERT_TRUE(WriteCard(path_, closed));
    Fakes();
    PressRackCard(TheOpenCard, ref_, kRightButton);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(kNotAvailable));
    // The last value is still the one from EndQuickView or another false, so the refused card has
    // not brought the button out.
    EXPECT_FALSE(hideButton.back());
    EXPECT_EQ(QuickViewShown, 0);
}

// Weekly cards of the employee in one folder, the shown card from 2026-12-14.
class NeighbourCardsTest : public CardOpenTest {
protected:
    // The marker goes into the comment of page 1, so a test can tell which file was loaded and not
    // just which path was noted. The check on writing is EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString Put(const QDate& first, int days, const QString& marker = {}) {
        CardBuilder b(Emp[3], first, days);
        b.Projects({QStringLiteral("General")});
        CardSet set = b.Build();
        set[1].Comment = marker;
        const QString path = folder_ + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(path, set));
        return path;
    }

    // Puts a card into TheOpenCard directly from disk, without press, PIN or lock. LoadPrevCard
    // starts from the path and pages set here.
    void Show(const QString& path) {
        TheOpenCard.CardPath = path;
        ASSERT_TRUE(ReadCard(path, TheOpenCard.CurCard).ok);
    }
};

// The shown card starts on 14 December. The earlier ones run 7 to 13 December, 27 November to 3
// December, and 4 to 10 November, which leaves gaps of 0, 3 and 16 days, and the walk crosses them
// all. The next card starts on 21 December, the day after the shown card ends.
TEST_F(NeighbourCardsTest, EarlierCardsWithinTheWalkAndTheNextByItsStartDate) {
    const QString w1 = Put(kThisWeek.addDays(-7), 7, QStringLiteral("w1"));
    const QString w2 = Put(kThisWeek.addDays(-17), 7, QStringLiteral("w2"));  // 3-day gap
    const QString w3 = Put(kThisWeek.addDays(-40), 7, QStringLiteral("w3"));  // 16-day gap
    const QString next = Put(kThisWeek.addDays(7), 7, QStringLiteral("next"));
    // neither the lock file nor the opening copy nor a stranger counts
    WriteBytes(CardLockPath(next), QByteArray());
    WriteBytes(OpeningCopyPath(w1), ReadBytes(w1));
    WriteBytes(folder_ + QStringLiteral("/notes.txt"), QByteArray("Dec 21 2026"));
    Show(path_);
    EXPECT_TRUE(LoadPrevCard(TheOpenCard).isEmpty());
    EXPECT_EQ(EarlierCardPaths[1], w1);
    EXPECT_EQ(EarlierCardPaths[2], w2);
    EXPECT_EQ(EarlierCardPaths[3], w3);
    EXPECT_EQ(EarlierCardPaths[4], QString());
    // The path ends on the farthest card of the walk, while PrevCard holds the pages of the
    // nearest one, so the two do not describe the same file.
    EXPECT_EQ(PrevCardPath, w3);
    EXPECT_EQ(PrevCard[1].Comment.Trimmed(), QStringLiteral("w1"));
    EXPECT_EQ(EarlierCards[3][1].Comment.Trimmed(), QStringLiteral("w3"));
    EXPECT_EQ(NextCardPath, next);
    EXPECT_EQ(NextCard[1].Comment.Trimmed(), QStringLiteral("next"));
    EXPECT_EQ(LinkDateText, FormatDate(kThisWeek.addDays(-1), DateFmtMedium));
}

// The first look fills the next card, so the empty results after the second look also show that
// old ones are cleared.
TEST_F(NeighbourCardsTest, NothingFoundLeavesEmptyCardsAndShortFilesAreKept) {
    const QString stranger = Put(kThisWeek.addDays(-7), 7, QStringLiteral("old"));
    Show(stranger);
    LoadPrevCard(TheOpenCard);
    // the following card of this one is the shown card of the test
    EXPECT_EQ(NextCardPath, path_);
    ASSERT_TRUE(QFile::remove(stranger));
    const QString later = Put(kThisWeek.addDays(9), 7);  // starts two days after the last day
    const QString shortCard = Put(kThisWeek.addDays(-7), 7);
    QFile f(shortCard);
    ASSERT_TRUE(f.resize(1000));
    f.close();
    Show(path_);
    const QStringList skipped = LoadPrevCard(TheOpenCard);
    // The short file is reported by its bare name, is not deleted and does not count as a previous
    // card.
    EXPECT_EQ(skipped, QStringList{QFileInfo(shortCard).fileName()});
    EXPECT_TRUE(QFileInfo::exists(shortCard));
    EXPECT_EQ(PrevCardPath, QString());
    EXPECT_EQ(PrevCard[1], CardPage{});
    // The shown card ends on 20 December and the later one starts on 23 December. A next card must
    // start on the day right after, so this one is not taken.
    EXPECT_EQ(NextCardPath, QString());
    EXPECT_EQ(NextCard[1], CardPage{});
    EXPECT_FALSE(LinkTimes(1).has_value());
    EXPECT_FALSE(LinkTimes(2).has_value());
    (void)later;
}

// A card folder that cannot be listed is no folder without neighbours: the cards found at the
// last look are not kept, and the result names the folder and the reason.
TEST_F(NeighbourCardsTest, AFolderThatCannotBeListedIsNamedWithItsReason) {
    const QString before = Put(kThisWeek.addDays(-7), 7, QStringLiteral("before"));
    const QString next = Put(kThisWeek.addDays(7), 7, QStringLiteral("next"));
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // the shown card's folder as a link is the rack's and the opening's case
        }
        SCOPED_TRACE(c.name);
        // Each round begins with a good look that finds both neighbours. Without it, the empty
        // results after the failure would prove nothing.
        Show(path_);
        EXPECT_TRUE(LoadPrevCard(TheOpenCard).isEmpty());
        ASSERT_EQ(PrevCardPath, before);
        ASSERT_EQ(NextCardPath, next);
        FailFolderOpenForTest(folder_, c.error);
        const QStringList skipped = LoadPrevCard(TheOpenCard);
        // Lifted right after the failing call, because the next round has to list the same folder
        // again.
        ClearFolderFaultsForTest();
        EXPECT_EQ(skipped, QStringList{FolderErrorText(folder_, c.error)});
        // value(0) gives an empty string for an empty list, so a missing report fails the check
        // and does not end the program.
        EXPECT_TRUE(skipped.value(0).contains(QLatin1String(c.reason)));
        EXPECT_EQ(PrevCardPath, QString());
        EXPECT_EQ(PrevCard[1], CardPage{});
        EXPECT_EQ(NextCardPath, QString());
        EXPECT_EQ(NextCard[1], CardPage{});
        EXPECT_FALSE(LinkTimes(1).has_value());
        EXPECT_FALSE(LinkTimes(2).has_value());
    }
}

// Slot 24 is row 6, Sunday's first In on a card from Monday, and slot 1 of the next card is
// Monday's first Out. The c in front marks the Out as carried over. From 10 pm to 2 am is 4 hours,
// 240 minutes, and they count on the card where the shift began.
TEST_F(NeighbourCardsTest, AShiftCarriedIntoTheNextCardCountsOnTheShownCard) {
    const QString next = Put(kThisWeek.addDays(7), 7);
    CardSet shown = card_;
    // Sunday 2026-12-20, the shown card's last day: in at 10 pm, out on the next card at 2 am
    shown[1].PunchText[24] = QStringLiteral("10:00 pm");
    shown[1].PunchDate[24] = FormatDate(kThisWeek.addDays(6), DateFmtMedium);
    // Written to disk first, because Show() reads the card from its file and would not see a
    // change made in memory.
    ASSERT_TRUE(WriteCard(path_, shown));
    CardSet following{};
    ASSERT_TRUE(ReadCard(next, following).ok);
    following[1].PunchText[1] = QStringLiteral("c02:00 am");
    following[1].PunchDate[1] = FormatDate(kThisWeek.addDays(7), DateFmtMedium);
    ASSERT_TRUE(WriteCard(next, following));
    Show(path_);
    LoadPrevCard(TheOpenCard);
    ASSERT_EQ(NextCardPath, next);
    const auto row = LinkTimes(2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->captions[1], QStringLiteral("c02:00 am "));
    // The card was shown without the opening, which would have chosen the page, so the test sets
    // it before the times are worked out.
    TheOpenCard.PageIndex = 1;
    DisplayCardTimes(TheOpenCard);
    // The sum is compared, so it does not matter how the minutes divide into regular time and
    // overtime.
    EXPECT_EQ(RegMinutes + OTMinutes, 240);
}

}  // namespace
}  // namespace pw::test

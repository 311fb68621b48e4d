/*
 * Runs time card creation against card files on disk and checks the counts it returns, the files
 * it leaves, the conflict questions it asks and the messages it shows. Employees live in the
 * global table Emp; a test describes a run with Weekly, puts any older cards in place with
 * WriteOld and hands the run to CreateCards2 together with a callback that answers conflicts.
 * Messages reach the tests through the ProgramMessage hook, which copies the global MsgLines into
 * shown_. A test that starts another program folder has to call SetEmployees again before it
 * builds cards, and clear shown_ if it repeats a check on it.
 */
#include "creation/card_generation.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/neighbour_cards.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/install_hook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace pw::test {
namespace {

// The 6th of January 2014 is a Monday, so one-week periods cut from it run Monday to Sunday: 6-12
// January, then 13-19 January. Old cards in the tests start two or three days later in order to
// overlap these weeks.
const QDate kMonday(2014, 1, 6);

class CardGenerationTest : public PunchwellTest {
protected:
    // The base set-up goes first, so the employees and the message hook are put into a program
    // state that is already there and are not lost to it.
    void SetUp() override {
        PunchwellTest::SetUp();
        SetEmployees();
    }

    // Three employees; Grace in Shipping. The program folder's start resets them.
    void SetEmployees() {
        // The index in Emp is the slot number that Weekly, Cards, PathOf and WriteOld take. The
        // tests number employees from 1.
        Emp[1] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        Emp[2] = EmployeeBuilder().Name("Alan", "", "Turing").Number("1002").Build();
        Emp[3] = EmployeeBuilder().Name("Grace", "M", "Hopper").Number("1003").Build();
        // The run offers an entry "Assigned Department"; on Grace's card that entry has to turn
        // into this text, so it must differ from the project names in Weekly.
        Emp[3].Department = "Shipping";
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_.push_back({MsgLines[2], MsgLines[1]});
            return preset;
        };
    }

    // Describes a run of `count` one-week periods from kMonday for the given slots, in the given
    // order. The marked projects are indexes from 0 into the entries: 0 and 1 pick "General
    // Purpose" and "Assigned Department", while "Delivery" is offered but not marked.
    CardRun Weekly(int count, std::vector<int> employees) const {
        CardRun run;
        run.settings = DefaultCardSettings(CardCreateSettings{});
        run.periods.type = kOneWeek;
        run.periods.start = kMonday;
        run.periods.count = count;
        run.employeeSlots = std::move(employees);
        run.projectEntries = {"General Purpose", "Assigned Department", "Delivery"};
        run.markedProjects = {0, 1};
        return run;
    }

    // Lists the card files of one employee straight from the disk, sorted by name, so a comparison
    // with an exact list also catches a card too many. Name order is date order here because the
    // cards compared lie in the same month.
    QStringList Cards(int slot) const {
        return QDir(CardFolderPath(Emp[static_cast<std::size_t>(slot)]).value())
            .entryList({"*.Crd"}, QDir::Files, QDir::Name);
    }

    // A card's name carries its first and last day, both included, hence `days - 1`: seven days
    // from 6 January end on the 12th. With `days` 1 both dates in the name are the same.
    QString PathOf(int slot, const QDate& first, int days = 7) const {
        return CardFolderPath(Emp[static_cast<std::size_t>(slot)]).value() + QLatin1Char('/') +
               CardFileName(first, first.addDays(days - 1));
    }

    // Puts a card in place as if an earlier run had made it, creating the employee's folder if
    // needed. Failures are reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The returned path lets a test compare the file's bytes later.
    QString WriteOld(int slot, const CardBuilder& b) const {
        const QString path = CardFolderPath(Emp[static_cast<std::size_t>(slot)]).value();
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(WriteCard(path + QLatin1Char('/') + b.FileName(), b.Build()));
        return path + QLatin1Char('/') + b.FileName();
    }

    // One message as the user would have seen it, copied at the moment it is shown because the
    // next message reuses MsgLines.
    struct Shown {
        QString title;
        QString body;
    };
    // Messages in the order they were shown. Tests that loop over cases clear it first, as index 0
    // would otherwise still be a message of an earlier case.
    std::vector<Shown> shown_;
};

TEST_F(CardGenerationTest, TwoWeeklyCardsForThreeEmployeesAndTheClosingMessage) {
    // No employee has a card yet, so no conflict can come up and the empty callback is never
    // needed. Two periods for three employees make the six cards expected below.
    const CardRunResult result = CreateCards2(Weekly(2, {1, 2, 3}), {});
    EXPECT_EQ(result.written, 6);
    EXPECT_TRUE(result.failed.isEmpty());
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(Cards(slot),
                  (QStringList{"Jan 06 2014 - Jan 12 2014.Crd", "Jan 13 2014 - Jan 19 2014.Crd"}))
            << slot;
    }
    // Looks into the last card of the run, the second week of the third employee, to show that
    // later cards are filled in as fully as the first. Pages count from 1.
    CardSet card{};
    ASSERT_TRUE(ReadCard(PathOf(3, kMonday.addDays(7)), card));
    EXPECT_EQ(card[1].ProjectName.Trimmed(), "General Purpose");
    EXPECT_EQ(card[2].ProjectName.Trimmed(), "Shipping");
    EXPECT_EQ(card[1].EmployeeNumber.Trimmed(), "1003");
    // Six cards give a single message: success is told once for the whole run, not per card or per
    // employee.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, "Time Cards Created");
    EXPECT_EQ(shown_[0].body, "New Time Cards Have Been Created.");
    // The run leaves word in two globals that the card rack has to be drawn again.
    EXPECT_EQ(RackRefresh, kRackRefreshNeeded);
    EXPECT_EQ(DialogCode, kRackRefreshNeeded);
}

// Period by period, and in each every employee in the order given; every card named as
// opening, the rack and the neighbour search read it back, in the employee's own card folder.
// Each employee has an old card over both weeks, so the run asks about each new card in the
// order it comes to it.
TEST_F(CardGenerationTest, GoesPeriodByPeriodThroughTheEmployeesAndNamesCardsAsTheyAreRead) {
    Emp[1] = EmployeeBuilder().Name("Ann", "B", "Cole").Number("11").Build();
    Emp[2] = EmployeeBuilder().Name("Dan", "", "Eve").Number("12").Build();
    Emp[3] = EmployeeBuilder().Name("Fay", "", "Gill").Number("13").Build();
    CardRun run = Weekly(2, {1, 2, 3});
    // The first week crosses the year, from 28 December 2026 to 3 January 2027, so the name has to
    // carry a year for each of its two dates.
    run.periods.start = QDate(2026, 12, 28);
    for (int slot = 1; slot <= 3; ++slot) {
        // Each old card runs from 31 December to 6 January. It overlaps the first new week by four
        // days and the second, 4-10 January, by three, so both periods clash.
        WriteOld(slot,
                 CardBuilder(Emp[static_cast<std::size_t>(slot)], run.periods.start.addDays(3)));
    }
    std::vector<ConflictQuestion> asked;
    // Skip leaves the old card where it is, which is what makes the second period ask again: three
    // employees times two periods are six questions. Delete would have ended the clash after the
    // first period.
    const CardRunResult result = CreateCards2(run, [&](const ConflictQuestion& q) {
        asked.push_back(q);
        return ConflictAnswer::Skip;
    });
    EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join('\n').toStdString();
    // The expected dates come from the same cutting of periods that the dialogs can use, so the
    // check is on order and naming, not on a second calculation of dates.
    const PayPeriodCut cut = CutPayPeriods(run.periods);
    ASSERT_EQ(asked.size(), 6u);
    // Pairs of period index, from 0, and employee slot, from 1. The period is the outer loop: all
    // three employees are asked about the first week before anyone is asked about the second.
    const int expected[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        const auto card = static_cast<std::size_t>(expected[i][0]);
        EXPECT_EQ(asked[i].employee,
                  CardEmployeeText(Emp[static_cast<std::size_t>(expected[i][1])]));
        // Reads the dates back out of the name the run chose. A name that could not be parsed
        // would give a card file that date searches by name do not find.
        const auto dates = CardFileNameDates(asked[i].cardName);
        ASSERT_TRUE(dates.has_value());
        EXPECT_EQ(dates->first, cut.cards[card].first);
        EXPECT_EQ(dates->last, cut.cards[card].last);
    }
    EXPECT_EQ(asked[0].cardName, QStringLiteral("Dec 28 2026 - Jan 03 2027.Crd"));
    // First name, initial, last name and number are joined without separators to make the folder
    // name below PwlCards.
    EXPECT_EQ(CardFolderPath(Emp[1]).value() + QLatin1Char('/'),
              DataPath + QStringLiteral("PwlCards/AnnBCole11/"));
}

TEST_F(CardGenerationTest, ConflictAnswersDecideWhatHappensToExistingCards) {
    struct Case {
        const char* name;
        ConflictAnswer answer;
        int written;
        bool stopped;
        QStringList cards;  // employee 1's cards afterwards
        bool message;
    };
    // Expected outcome for each answer with one old card that overlaps both new weeks. After
    // Delete the old card is gone before the second week is reached, so both cards are written.
    // Skip and Stop both write nothing and show no closing message; they differ in `stopped`.
    const Case cases[] = {
        {"skip, and again for the second period",
         ConflictAnswer::Skip,
         0,
         false,
         {"Jan 09 2014 - Jan 15 2014.Crd"},
         false},
        {"delete",
         ConflictAnswer::Delete,
         2,
         false,
         {"Jan 06 2014 - Jan 12 2014.Crd", "Jan 13 2014 - Jan 19 2014.Crd"},
         true},
        // The first card takes 9-12 January and leaves 13-15 January, which the second
        // card takes in turn.
        {"transfer",
         ConflictAnswer::Transfer,
         2,
         false,
         {"Jan 06 2014 - Jan 12 2014.Crd", "Jan 13 2014 - Jan 19 2014.Crd"},
         true},
        {"stop", ConflictAnswer::Stop, 0, true, {"Jan 09 2014 - Jan 15 2014.Crd"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a program folder of its own, named after it, since the cards that Delete
        // and Transfer leave behind would clash in the next case.
        StartProgramFolder(QString::fromLatin1(c.name));
        SetEmployees();
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_.push_back({MsgLines[2], MsgLines[1]});
            return preset;
        };
        shown_.clear();
        // Employee 1 has a card 9-15 January with a punch on the 10th.
        WriteOld(1, CardBuilder(Emp[1], kMonday.addDays(3))
                        .Punch(1, PunchSlot(0, 1, 0), "08:00 am", kMonday.addDays(4)));
        std::vector<ConflictQuestion> asked;
        const CardRunResult result = CreateCards2(Weekly(2, {1}), [&](const ConflictQuestion& q) {
            asked.push_back(q);
            return c.answer;
        });
        EXPECT_EQ(result.written, c.written);
        EXPECT_EQ(result.stopped, c.stopped);
        EXPECT_TRUE(result.failed.isEmpty()) << result.failed.join('\n').toStdString();
        EXPECT_EQ(Cards(1), c.cards);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].cardName, "Jan 06 2014 - Jan 12 2014.Crd");
        EXPECT_EQ(asked[0].employee, "Ada B Lovelace 1001");
        // One old card overlaps the first new week; the question carries that number of cards, not
        // the number of days they share.
        EXPECT_EQ(asked[0].count, 1);
        EXPECT_EQ(!shown_.empty(), c.message);
        if (c.answer == ConflictAnswer::Transfer) {
            CardSet first{};
            ASSERT_TRUE(ReadCard(PathOf(1, kMonday), first));
            // The old card's page "General" came along with its punch of the 10th.
            ASSERT_EQ(first[1].PageCount, 2);
            EXPECT_EQ(first[2].ProjectName.Trimmed(), "General");
            // The same punch sits on another day index after the move. It was day 1 of a card
            // starting on the 9th and is day 4 of one starting on the 6th; both are 10 January.
            EXPECT_EQ(first[2].PunchText[PunchSlot(0, 4, 0)].Trimmed(), "08:00 am");
        }
    }
}

TEST_F(CardGenerationTest, CardsOpenElsewhereOrClosedAreReportedAndLeftAlone) {
    // Both old cards run from 8 to 14 January and overlap the new week, so employees 1 and 2 would
    // each lead to a conflict question if their cards were free to change.
    const QString open = WriteOld(1, CardBuilder(Emp[1], kMonday.addDays(2)));
    const QString closed = WriteOld(2, CardBuilder(Emp[2], kMonday.addDays(2)).Closed());
    const QByteArray closedBefore = ReadBytes(closed);
    QProcess holder;
    // A second process holds the card open, since the case to show is a card in use by another
    // running program. Its "0 held" line has to arrive before the run starts; otherwise the run
    // could get to the card first and find it free.
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, open, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    int asked = 0;
    // Delete is the answer that would destroy the old cards, so their survival shows that the
    // refusal comes before any question and does not depend on the answer.
    const CardRunResult result = CreateCards2(Weekly(1, {1, 2, 3}), [&](const ConflictQuestion&) {
        ++asked;
        return ConflictAnswer::Delete;
    });
    // Closing the helper's input tells it to finish. The wait keeps it from holding the card while
    // the files are checked.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));

    EXPECT_EQ(asked, 0);
    // The employee with neither an open nor a closed card still gets a card, although the two
    // before them in the run were refused.
    EXPECT_EQ(result.written, 1);
    ASSERT_EQ(result.failed.size(), 2);
    EXPECT_TRUE(result.failed[0].startsWith("Ada B Lovelace 1001: Jan 06 2014 - Jan 12 2014"));
    EXPECT_TRUE(result.failed[1].contains("closed card"));
    EXPECT_TRUE(QFile::exists(open));
    EXPECT_EQ(ReadBytes(closed), closedBefore);
    EXPECT_FALSE(QFile::exists(PathOf(1, kMonday)));
    EXPECT_FALSE(QFile::exists(PathOf(2, kMonday)));
    EXPECT_TRUE(QFile::exists(PathOf(3, kMonday)));
    // The card in use has a message of its own during the run, and the closing message then lists
    // what failed. The closed card is named in the closing message alone, so there are two
    // messages and not three.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].title, "Card Cannot Be Created");
    EXPECT_TRUE(shown_[0].body.contains("Ada B Lovelace is currently accessing their card"));
    EXPECT_EQ(shown_[1].title, "Time Cards Not Created");
    EXPECT_TRUE(shown_[1].body.contains("1 new time card(s) have been created"));
    EXPECT_TRUE(shown_[1].body.contains("Alan Turing 1002"));
}

TEST_F(CardGenerationTest, AnUnreadableCardIsNamedAndNotTakenForACardInUse) {
    const QString folder = CardFolderPath(Emp[1]).value();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The broken file's week, 20-26 January, does not even touch the week to be made, 6-12
    // January. The run still writes nothing for this employee, because a card in the folder that
    // cannot be read is enough to refuse.
    QFile broken(folder + QStringLiteral("/Jan 20 2014 - Jan 26 2014.Crd"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(100, 'x'));
    broken.close();
    const CardRunResult result = CreateCards2(Weekly(1, {1}), {});
    EXPECT_EQ(result.written, 0);
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_[0].title, "Card Cannot Be Created");
    EXPECT_TRUE(shown_[0].body.contains("Jan 20 2014 - Jan 26 2014"))
        << shown_[0].body.toStdString();
    EXPECT_TRUE(shown_[0].body.contains("cannot be read"));
    // "accessing" belongs to the wording for a card in use. Finding it here would send the user
    // looking for a colleague who has the card open.
    EXPECT_FALSE(shown_[0].body.contains("accessing"));
}

// A card folder that cannot be opened or listed may hold cards of the same dates: that
// employee gets no card and is told which folder and why, whatever the answer to a question
// would have been, while the others get theirs. A link in the place of the folder is not
// followed: nothing outside the program folder is written or deleted.
TEST_F(CardGenerationTest, ACardFolderThatCannotBeReadRefusesThatEmployeesCardOnly) {
    using Case = FolderFailure;
    const auto& cases = kFolderFailures;
    // These two answers would change or remove old cards, so they are the ones worth trying; Skip
    // would leave the old card alone anyway.
    for (const ConflictAnswer answer : {ConflictAnswer::Delete, ConflictAnswer::Transfer}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            StartProgramFolder(QStringLiteral("program"));
            SetEmployees();
            shown_.clear();
            // The simulated folder failures outlast a case, so they are cleared before the next
            // one prepares its folders.
            ClearFolderFaultsForTest();
            const QString folder = CardFolderPath(Emp[1]).value();
            // DataPath ends with a slash, and cleanPath resolves the "..", so this names a folder
            // beside the program folder and not inside it.
            const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../outside ") +
                                                    QString::fromLatin1(c.name));
            QString old;
            // A failure with an error number is simulated on a real folder. An error of 0 marks
            // the case where a link stands in the folder's place.
            if (c.error != 0) {
                // The old card has to be written before the failure is switched on, as writing it
                // needs the same folder.
                old = WriteOld(1, CardBuilder(Emp[1], kMonday.addDays(3)));
                FailFolderOpenForTest(folder, c.error);
            } else {
                ASSERT_TRUE(QDir().mkpath(outside));
                const CardBuilder b(Emp[1], kMonday.addDays(3));
                ASSERT_TRUE(WriteCard(outside + QLatin1Char('/') + b.FileName(), b.Build()));
                // Creates the parent only. The employee's folder itself must not exist, or the
                // link could not be made under its name.
                ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
                ASSERT_TRUE(QFile::link(outside, folder));
                old = outside + QLatin1Char('/') + b.FileName();
            }
            const QByteArray oldBytes = ReadBytes(old);
            // In the simulated cases this folder was never made and both lists are empty; the
            // comparison carries weight in the link case.
            const QStringList outsideBefore = QDir(outside).entryList(QDir::Files);
            int asked = 0;
            const CardRunResult result = CreateCards2(Weekly(1, {1, 2}), [&](const auto&) {
                ++asked;
                return answer;
            });
            EXPECT_EQ(result.written, 1);
            EXPECT_EQ(asked, 0);
            EXPECT_EQ(ReadBytes(old), oldBytes);
            EXPECT_EQ(QDir(outside).entryList(QDir::Files), outsideBefore);
            EXPECT_TRUE(QFile::exists(PathOf(2, kMonday)));
            // The failure is lifted before the folder is listed, so the list shows what is on the
            // disk and not the simulated error.
            ClearFolderFaultsForTest();
            // Leaves out the link case, where listing the employee's folder would list the outside
            // folder, which is compared above.
            if (c.error != 0) {
                EXPECT_EQ(Cards(1), QStringList{QFileInfo(old).fileName()});
            }
            ASSERT_EQ(result.failed.size(), 1);
            EXPECT_TRUE(result.failed[0].contains("Ada B Lovelace 1001"));
            EXPECT_TRUE(result.failed[0].contains(c.reason)) << result.failed[0].toStdString();
            ASSERT_FALSE(shown_.empty());
            EXPECT_EQ(shown_[0].title, "Card Cannot Be Created");
            EXPECT_TRUE(shown_[0].body.contains(QDir::toNativeSeparators(folder)))
                << shown_[0].body.toStdString();
            EXPECT_TRUE(shown_[0].body.contains(c.reason));
        }
    }
}

TEST_F(CardGenerationTest, ClosingMessageTellsWhatHappened) {
    struct Case {
        const char* name;
        CardRunResult result;
        bool forEmployee;
        const char* title;
        const char* body;
    };
    // The first three values are the cards written, the cards skipped and whether the run was
    // stopped. Then come the failed lines, the reason why the pay periods could not be cut, and
    // notes on removals that may not last. An empty title and body stand for no message at all.
    // One failed line is enough to turn the title to "Time Cards Not Created" even when cards were
    // written, and removal notes follow the failures after a blank line.
    const Case cases[] = {
        {"nothing made", {0, 2, false, {}, {}, {}}, false, "", ""},
        {"all made",
         {3, 0, false, {}, {}, {}},
         false,
         "Time Cards Created",
         "New Time Cards Have Been Created."},
        {"one-day card",
         {1, 0, false, {}, {}, {}},
         true,
         "A 1 Day Time Card Created",
         "A Time Card for Today Has Been Created For You."},
        {"one-day card already there",
         {0, 1, false, {}, {}, {}},
         true,
         " 1 Day Card",
         "A time card for today already exists."},
        {"one-day card, nothing made",
         {0, 0, false, {}, {}, {}},
         true,
         " 1 Day Card",
         "No time card could be created for today."},
        {"none made, one failed",
         {0, 0, false, {"X: why"}, {}, {}},
         false,
         "Time Cards Not Created",
         "These time cards could not be created:\n\nX: why"},
        {"made, a removal that may not last",
         {2, 0, false, {}, {}, {"X: gone, maybe not lasting"}},
         false,
         "Time Cards Created",
         "New Time Cards Have Been Created.\n\nX: gone, maybe not lasting"},
        {"one made, one failed, a removal that may not last",
         {1, 0, false, {"Y: why"}, {}, {"X: gone, maybe not lasting"}},
         false,
         "Time Cards Not Created",
         "1 new time card(s) have been created, but these could not be created:\n\nY: why"
         "\n\nX: gone, maybe not lasting"},
        {"cutting refused",
         {0, 0, false, {}, "No start date.", {}},
         false,
         "Time Cards Not Created",
         "No start date."},
    };
    for (const Case& c : cases) {
        // Calls the wording directly with made-up results, so combinations that are hard to bring
        // about with real files are covered too.
        const ClosingMessage m = CardRunClosing(c.result, c.forEmployee);
        EXPECT_EQ(m.title, QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(m.body, QString::fromLatin1(c.body)) << c.name;
    }
}

TEST_F(CardGenerationTest, OneDayCardForTheMissingCardPathNeverAsks) {
    CardCreateSettings settings = DefaultCardSettings(CardCreateSettings{});
    settings.RoundChoice = 3;
    settings.RoundFraction = 3;
    settings.PayPeriodType = kTwoWeeks;
    // CreateOneDayCard takes just a slot and a day, so the settings have to reach it through the
    // saved file. The two-week pay period set above must give way to a single day, while the
    // rounding must come through.
    ASSERT_TRUE(SaveCardSettings(CardSettingsPath(), settings));
    const QDate today(2026, 12, 14);

    const CardRunResult result = CreateOneDayCard(2, today);
    EXPECT_EQ(result.written, 1);
    CardSet card{};
    // Both dates in this file name are 14 December 2026, because PathOf is asked for one day.
    ASSERT_TRUE(ReadCard(PathOf(2, today, 1), card));
    // Days are indexed from 0, so a card of one day ends at index 0; a card cut by the saved
    // two-week period would end later.
    EXPECT_EQ(card[1].LastDayIndex, 0);
    EXPECT_EQ(card[1].Rounding, 180) << "the rounding fraction stays as configured";
    EXPECT_EQ(card[1].CarryOverBlock, 0);
    EXPECT_EQ(card[1].ProjectName.Trimmed(), "General Purpose");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].body, "A Time Card for Today Has Been Created For You.");

    // Again: the card exists, so the clash is skipped without a question, and the employee is
    // told that the card is there.
    shown_.clear();
    // The first card now covers the whole day, so the second call meets a clash. It counts as
    // skipped and not as failed, which selects the "already exists" wording.
    const CardRunResult again = CreateOneDayCard(2, today);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.skipped, 1);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].body, "A time card for today already exists.");
}

// Planted records whose names lead out of the card root (or below it) get no card and no
// folder; the closing message says why, the others' cards are made, and nothing outside the
// card root is written.
TEST_F(CardGenerationTest, ANameThatMakesNoCardFolderGetsNoCardAndIsNamedInTheMessage) {
    StartProgramFolder(QStringLiteral("share"));
    SetEmployees();
    // Taken as folder names below PwlCards, ".." is the program folder itself, "../../x" climbs
    // out to the folder x prepared below, and "a/b" would create a folder within a folder.
    const char* const planted[] = {"..", "../../x", "a/b"};
    for (int i = 0; i < 3; ++i) {
        // First name, initial and number are left empty so that nothing is joined to the planted
        // text and it alone would be the folder name.
        Emp[4 + i] = EmployeeBuilder().Name("", "", planted[i]).Number("").Build();
    }
    const QString outside = dir_.path() + QStringLiteral("/x");
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteBytes(outside + QStringLiteral("/keep.txt"), "theirs");

    // A refused employee stands first and two more follow the good one, so the run has to carry on
    // after a refusal in both directions.
    const CardRunResult result = CreateCards2(Weekly(1, {4, 1, 5, 6}), {});
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(Cards(1), QStringList{"Jan 06 2014 - Jan 12 2014.Crd"});
    ASSERT_EQ(result.failed.size(), 3);
    for (const QString& line : result.failed) {
        EXPECT_TRUE(line.contains(QStringLiteral("has no time card folder"))) << line.toStdString();
    }
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"keep.txt"});
    // Checks the target of "..": a card written for that name would have landed directly in the
    // program folder.
    EXPECT_TRUE(QDir(DataPath).entryList({"*.Crd"}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(DataPath + QStringLiteral("PwlCards/a")));
    // The last message is the closing one; others may have been shown before it, so the check does
    // not count on index 0.
    ASSERT_FALSE(shown_.empty());
    EXPECT_TRUE(shown_.back().body.contains(QStringLiteral("has no time card folder")))
        << shown_.back().body.toStdString();
}

// "Ada B Lovelace1" number "001" has the card folder of "Ada B Lovelace" number "1001"
// (AdaBLovelace1001): a run never takes one's card for a clash of the other's, never deletes
// or moves it, and writes no card into that folder for either, whatever the answer would be;
// each is named in the closing message with the reason. The third employee's card is made.
TEST_F(CardGenerationTest, TwoEmployeesOfOneCardFolderGetNoCardAndLoseNone) {
    struct Case {
        const char* name;
        std::vector<int> employees;
        ConflictAnswer answer;
    };
    // In the first two cases employee 1 is not part of the run but is still in Emp, so the clash
    // of folders has to be found among all employees and not just those chosen. The last case also
    // turns the order round.
    const Case cases[] = {
        {"the other employee alone, delete", {2, 3}, ConflictAnswer::Delete},
        {"the other employee alone, transfer", {2, 3}, ConflictAnswer::Transfer},
        {"both, delete", {1, 2, 3}, ConflictAnswer::Delete},
        {"both, skip", {2, 1, 3}, ConflictAnswer::Skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        SetEmployees();
        Emp[2] = EmployeeBuilder().Name("Ada", "B", "Lovelace1").Number("001").Build();
        // The whole test rests on this collision. If the folder naming changes so that the two
        // differ, the test stops here and does not pass for the wrong reason.
        ASSERT_EQ(CardFolderPath(Emp[2]), CardFolderPath(Emp[1]));
        const QString old =
            WriteOld(1, CardBuilder(Emp[1], kMonday.addDays(3))
                            .Punch(1, PunchSlot(0, 1, 0), "08:00 am", kMonday.addDays(4)));
        const QByteArray oldBytes = ReadBytes(old);
        std::vector<ConflictQuestion> asked;
        const CardRunResult result =
            CreateCards2(Weekly(1, c.employees), [&](const ConflictQuestion& q) {
                asked.push_back(q);
                return c.answer;
            });
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(ReadBytes(old), oldBytes);
        // Slots 1 and 2 share this folder, so the one list proves that neither of them got a new
        // card.
        EXPECT_EQ(Cards(1), QStringList{QFileInfo(old).fileName()});
        EXPECT_EQ(Cards(3), QStringList{"Jan 06 2014 - Jan 12 2014.Crd"});
        EXPECT_EQ(result.written, 1);
        // Everyone in the run but employee 3 fails: one line for {2, 3}, two lines for {1, 2, 3}.
        ASSERT_EQ(result.failed.size(), static_cast<qsizetype>(c.employees.size()) - 1);
        for (const QString& line : result.failed) {
            EXPECT_TRUE(line.contains(QStringLiteral("AdaBLovelace1001"))) << line.toStdString();
        }
        EXPECT_TRUE(result.failed.join('\n').contains(
            QStringLiteral("Ada B Lovelace1 001: Jan 06 2014 - Jan 12 2014 - The card folder "
                           "AdaBLovelace1001 is that of the employee \"Ada B Lovelace 1001\"")))
            << result.failed.join('\n').toStdString();
    }
}

// A middle initial never filled in holds a NUL: the conflicts question, the messages and the
// new card's name show it as a blank, never inside the name.
TEST_F(CardGenerationTest, AMiddleInitialNeverFilledInIsNoPartOfTheName) {
    Emp[2].MiddleInitial.Clear();
    ASSERT_EQ(Emp[2].MiddleInitial.bytes[0], '\0');
    WriteOld(2, CardBuilder(Emp[2], kMonday.addDays(3)));
    std::vector<ConflictQuestion> asked;
    const CardRunResult result = CreateCards2(Weekly(2, {2}), [&](const ConflictQuestion& q) {
        asked.push_back(q);
        // The old card, 9-15 January, overlaps both weeks, but Delete removes it at the first
        // question. That is why two periods lead to one question and two written cards.
        return ConflictAnswer::Delete;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].employee, QStringLiteral("Alan Turing 1002"));
    EXPECT_EQ(CardEmployeeText(Emp[2]), QStringLiteral("Alan Turing 1002"));
    // The display form puts the last name first and ends with the initial, so an initial that is
    // blank shows as a trailing blank.
    EXPECT_EQ(EmployeeDisplayName(Emp[2]), QStringLiteral("Turing , Alan "));
    ASSERT_EQ(result.written, 2);
    CardSet card{};
    ASSERT_TRUE(ReadCard(PathOf(2, kMonday), card));
    EXPECT_EQ(card[1].EmployeeName.Trimmed(), QStringLiteral("Turing , Alan"));
    // Looks at the untrimmed field, since a NUL within the name could go unnoticed in a comparison
    // of trimmed text.
    EXPECT_FALSE(card[1].EmployeeName.Raw().contains(QChar(0)));
}

}  // namespace
}  // namespace pw::test

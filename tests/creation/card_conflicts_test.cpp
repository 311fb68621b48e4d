#include "creation/card_conflicts.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/neighbour_cards.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace pw::test {
namespace {

class CardConflictsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    QString Write(const CardBuilder& b) const {
        const QString path = folder_ + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return path;
    }

    CardSet NewCard(const QDate& first, int days, const QStringList& projects) const {
        return BuildNewCard(employee_, DefaultCardSettings(CardCreateSettings{}), projects,
                            {first, first.addDays(days - 1)});
    }

    static QStringList Texts(const QDate& first, int days) {
        QStringList texts;
        for (int d = 0; d < days; ++d) {
            texts << FormatDate(first.addDays(d), DateFmtMedium);
        }
        return texts;
    }

    // The room the card folder's door hands a step.
    CardRoom Room() const { return SettleCardFolder(folder_).room; }

    QStringList CardNames() const {
        return QDir(folder_).entryList({"*.Crd"}, QDir::Files, QDir::Name);
    }

    static QString In(const CardPage& page, int slot) {
        return page.PunchText[static_cast<std::size_t>(slot)].Trimmed();
    }

    EmployeeRecord employee_;
    QString folder_;
};

const QDate kJan6(2014, 1, 6);

TEST_F(CardConflictsTest, ScanFindsSharedDatesTheSameNameClosedAndUnreadableCards) {
    const QString week1 = Write(CardBuilder(employee_, kJan6));  // 6-12 January
    Write(CardBuilder(employee_, kJan6.addDays(14)));            // 20-26 January
    const QString newName = CardFileName(kJan6.addDays(4), kJan6.addDays(10));

    ConflictScan scan = ScanCardConflicts(Room(), Texts(kJan6.addDays(7), 7),
                                          CardFileName(kJan6.addDays(7), kJan6.addDays(13)));
    EXPECT_TRUE(scan.conflicts.isEmpty()) << "13-19 January shares no day";
    scan = ScanCardConflicts(Room(), Texts(kJan6.addDays(4), 7), newName);
    EXPECT_EQ(scan.conflicts, QStringList{week1});
    EXPECT_TRUE(scan.closed.isEmpty());
    EXPECT_TRUE(scan.unreadable.isEmpty());

    // A card of the new card's name whose dates are blank clashes by its name.
    CardBuilder blank(employee_, kJan6.addDays(7));
    CardSet blankSet = blank.Build();
    for (std::size_t d = 1; d <= 7; ++d) {
        blankSet[1].DayDate[d] = "";
    }
    const QString blankPath = folder_ + QLatin1Char('/') + blank.FileName();
    ASSERT_TRUE(WriteCard(blankPath, blankSet));
    scan = ScanCardConflicts(Room(), Texts(kJan6.addDays(7), 7), blank.FileName().toLower());
    EXPECT_EQ(scan.conflicts, QStringList{blankPath});

    // A closed card clashes and is named as closed.
    const QString closed = Write(CardBuilder(employee_, kJan6.addDays(28)).Closed());
    scan = ScanCardConflicts(Room(), Texts(kJan6.addDays(30), 1),
                             CardFileName(kJan6.addDays(30), kJan6.addDays(30)));
    EXPECT_EQ(scan.conflicts, QStringList{closed});
    EXPECT_EQ(scan.closed, QStringList{closed});

    // A damaged card stops the scan: the cards after it in name order are not listed, even
    // one that an earlier scan of the run has read already.
    CardDatesCache seen;
    EXPECT_EQ(ScanCardConflicts(Room(), Texts(kJan6, 1), newName, &seen).conflicts,
              QStringList{week1});
    WriteBytes(folder_ + "/Feb 20 2014 - Feb 26 2014.Crd", QByteArray(100, 'x'));
    for (CardDatesCache* cache : {static_cast<CardDatesCache*>(nullptr), &seen}) {
        scan = ScanCardConflicts(Room(), Texts(kJan6, 1), newName, cache);
        EXPECT_TRUE(scan.unreadable.endsWith("Feb 20 2014 - Feb 26 2014.Crd"));
        EXPECT_TRUE(scan.conflicts.isEmpty()) << "January's card comes after February's";
    }
}

TEST_F(CardConflictsTest, ScanOfARunReadsACardAgainOnlyWhenItChanged) {
    const QString path = Write(CardBuilder(employee_, kJan6));
    CardDatesCache cache;
    const QString newName = CardFileName(kJan6.addDays(20), kJan6.addDays(26));
    EXPECT_TRUE(ScanCardConflicts(Room(), Texts(kJan6.addDays(20), 7), newName, &cache)
                    .conflicts.isEmpty());
    ASSERT_EQ(cache.value(folder_).size(), 1);
    // Another computer rewrites the card with other dates (and a second page, so the size
    // differs whatever the clock's grain): the next scan sees them.
    CardBuilder moved(employee_, kJan6.addDays(21));
    moved.Projects({"General", "Other"});
    ASSERT_TRUE(WriteCard(path, moved.Build()));
    EXPECT_EQ(ScanCardConflicts(Room(), Texts(kJan6.addDays(20), 7), newName, &cache).conflicts,
              QStringList{path});
}

// A card rewritten whole since the last scan is another file, even where its size and its
// change time came out the same (a clock's coarse grain, or a copy that kept the old time): it
// is read again.
TEST_F(CardConflictsTest, ACardReplacedSinceTheLastScanIsReadAgainWhateverItsSizeAndTime) {
    const QString path = Write(CardBuilder(employee_, kJan6));
    const QDateTime written = QFileInfo(path).lastModified();
    CardDatesCache cache;
    const QString newName = CardFileName(kJan6.addDays(20), kJan6.addDays(26));
    EXPECT_TRUE(ScanCardConflicts(Room(), Texts(kJan6.addDays(20), 7), newName, &cache)
                    .conflicts.isEmpty());
    ASSERT_TRUE(WriteCard(path, CardBuilder(employee_, kJan6.addDays(21)).Build()));
    QFile replaced(path);
    ASSERT_TRUE(replaced.open(QIODevice::ReadWrite));
    ASSERT_TRUE(replaced.setFileTime(written, QFileDevice::FileModificationTime));
    replaced.close();
    EXPECT_EQ(ScanCardConflicts(Room(), Texts(kJan6.addDays(20), 7), newName, &cache).conflicts,
              QStringList{path});
}

// A new card never replaces a file that has its name, whoever made it meanwhile.
TEST_F(CardConflictsTest, ANewCardIsNotWrittenOverAFileOfItsName) {
    const QString path = folder_ + QLatin1Char('/') + CardFileName(kJan6, kJan6.addDays(6));
    WriteBytes(path, "another computer's card");
    const IoStatus status = CreateCard(path, NewCard(kJan6, 7, {"General Purpose"}));
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.message.contains("exists already")) << status.message.toStdString();
    EXPECT_EQ(ReadBytes(path), "another computer's card");
    EXPECT_EQ(CardNames(), QStringList{CardFileName(kJan6, kJan6.addDays(6))});
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no leftover";
}

TEST_F(CardConflictsTest, TransferMovesSharedDaysAndKeepsTheRestAsRemnants) {
    struct Case {
        const char* name;
        int oldStart;  // days after 6 January
        int oldDays;
        int newStart;
        int newDays;
        QStringList remnants;
        int movedFrom;  // first old day moved
        int movedTo;    // its day on the new card
        int moved;      // days moved
    };
    const Case cases[] = {
        {"new card after the old start", 0, 7, 4, 7, {"Jan 06 2014 - Jan 09 2014.Crd"}, 4, 0, 3},
        {"new card before the old start", 4, 7, 0, 7, {"Jan 13 2014 - Jan 16 2014.Crd"}, 0, 4, 3},
        {"new card inside the old one",
         0,
         7,
         2,
         2,
         {"Jan 06 2014 - Jan 07 2014.Crd", "Jan 10 2014 - Jan 12 2014.Crd"},
         2,
         0,
         2},
        {"the same dates again", 0, 7, 0, 7, {}, 0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        const QDate oldFirst = kJan6.addDays(c.oldStart);
        CardBuilder old(employee_, oldFirst, c.oldDays);
        old.Projects({"General Purpose", "Delivery"});
        for (int d = 0; d < c.oldDays; ++d) {
            old.Punch(1, PunchSlot(0, d, 0), QStringLiteral("gp in %1").arg(d),
                      oldFirst.addDays(d));
            old.Punch(2, PunchSlot(2, d, 3), QStringLiteral("dl out %1").arg(d),
                      oldFirst.addDays(d));
            old.OtherHours(97 + 2 * d, QStringLiteral("VAC %1").arg(d), oldFirst.addDays(d));
        }
        const QString oldPath = Write(old);
        const QDate newFirst = kJan6.addDays(c.newStart);
        const CardSet fresh = NewCard(newFirst, c.newDays, {"General Purpose"});
        const QString newPath =
            folder_ + QLatin1Char('/') + CardFileName(newFirst, newFirst.addDays(c.newDays - 1));

        const TransferPlan plan = PlanTransfer(Room(), fresh, {oldPath});
        ASSERT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
        ASSERT_TRUE(CommitTransfer(Room(), newPath, plan));

        QStringList expected = c.remnants;
        expected << QFileInfo(newPath).fileName();
        expected.sort();
        EXPECT_EQ(CardNames(), expected);
        CardSet made{};
        ASSERT_TRUE(ReadCard(newPath, made));
        // Delivery had times on the shared days: the new card got its page.
        ASSERT_EQ(made[1].PageCount, 2);
        EXPECT_EQ(made[2].ProjectName.Trimmed(), "Delivery");
        for (int k = 0; k < c.moved; ++k) {
            const int od = c.movedFrom + k;
            const int nd = c.movedTo + k;
            EXPECT_EQ(In(made[1], PunchSlot(0, nd, 0)), QStringLiteral("gp in %1").arg(od));
            EXPECT_EQ(In(made[2], PunchSlot(2, nd, 3)), QStringLiteral("dl out %1").arg(od));
            EXPECT_EQ(In(made[1], 97 + 2 * nd), QStringLiteral("VAC %1").arg(od));
        }
        // Every remnant holds its own days' times, renumbered from its first day.
        int punches = 0;
        for (const QString& name : c.remnants) {
            CardSet rest{};
            ASSERT_TRUE(ReadCard(folder_ + QLatin1Char('/') + name, rest));
            const auto dates = CardFileNameDates(name);
            ASSERT_TRUE(dates);
            const int firstOld = static_cast<int>(oldFirst.daysTo(dates->first));
            const int days = static_cast<int>(dates->first.daysTo(dates->last)) + 1;
            EXPECT_EQ(rest[1].LastDayIndex, days - 1);
            EXPECT_EQ(rest[1].DayDate[1].Trimmed(), FormatDate(dates->first, DateFmtMedium));
            EXPECT_TRUE(rest[1].DayDate[static_cast<std::size_t>(days + 1)].IsBlank());
            for (int k = 0; k < days; ++k) {
                EXPECT_EQ(In(rest[1], PunchSlot(0, k, 0)),
                          QStringLiteral("gp in %1").arg(firstOld + k));
                EXPECT_EQ(In(rest[2], PunchSlot(2, k, 3)),
                          QStringLiteral("dl out %1").arg(firstOld + k));
                ++punches;
            }
            EXPECT_TRUE(In(rest[1], PunchSlot(0, days, 0)).isEmpty());
        }
        EXPECT_EQ(punches + c.moved, c.oldDays) << "every day of the old card is somewhere";
        if (!c.remnants.isEmpty()) {
            EXPECT_FALSE(QFile::exists(oldPath));
        }
    }
}

// A day moves whole: its miles and tips with their date tags and its notes go with its
// punches, and what stays behind keeps only its own days' miles, tips and notes.
TEST_F(CardConflictsTest, TransferMovesEachDaysMilesTipsAndNotesWithIt) {
    const QDate dec14(2026, 12, 14);  // a Monday
    struct Case {
        const char* name;
        int newStart;  // days after 14 December
        QString remnant;
    };
    const Case cases[] = {
        {"a week from Wednesday", 2, QStringLiteral("Dec 14 2026 - Dec 15 2026.Crd")},
        {"the same week again", 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        CardBuilder old(employee_, dec14);
        old.Projects({"General Purpose", "Delivery"});
        old.Punch(2, PunchSlot(0, 4, 0), "08:00 am", dec14.addDays(4));
        CardSet set = old.Build();
        // Monday's 15 miles, Thursday's 35 and Friday's 12.50 of tips on the first page,
        // Friday's 5.50 on the second; a note on Thursday (weekday 5 of Sunday 1).
        // Each entry's tag is the label of its day row, as the clock stores it.
        const auto tag = [](int row) { return QStringLiteral("Dec %1").arg(14 + row); };
        set[1].Miles[0] = "015";
        set[1].MilesTag[0] = tag(0);
        set[1].Miles[3] = "035";
        set[1].MilesTag[3] = tag(3);
        set[1].Tips[5] = "12.50";
        set[1].TipsTag[5] = tag(4);
        set[2].Tips[5] = "5.50";
        set[2].TipsTag[5] = tag(4);
        set[1].DayNote1[5] = "left early for the dentist";
        set[1].DayNote2[5] = "approved";
        const QString oldPath = folder_ + QLatin1Char('/') + old.FileName();
        ASSERT_TRUE(WriteCard(oldPath, set));

        const QDate newFirst = dec14.addDays(c.newStart);
        const QString newPath =
            folder_ + QLatin1Char('/') + CardFileName(newFirst, newFirst.addDays(6));
        const TransferPlan plan =
            PlanTransfer(Room(), NewCard(newFirst, 7, {"General Purpose"}), {oldPath});
        ASSERT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
        ASSERT_TRUE(CommitTransfer(Room(), newPath, plan));

        CardSet made{};
        ASSERT_TRUE(ReadCard(newPath, made));
        ASSERT_EQ(made[1].PageCount, 2);
        ASSERT_EQ(made[2].ProjectName.Trimmed(), "Delivery");
        const std::size_t thu = static_cast<std::size_t>(3 - c.newStart);
        EXPECT_EQ(made[1].Miles[thu].Trimmed(), "035");
        EXPECT_EQ(made[1].MilesTag[thu].Trimmed(), tag(3));
        EXPECT_EQ(made[1].Tips[thu + 2].Trimmed(), "12.50");
        EXPECT_EQ(made[1].TipsTag[thu + 2].Trimmed(), tag(4));
        EXPECT_EQ(made[2].Tips[thu + 2].Trimmed(), "5.50");
        EXPECT_EQ(made[2].TipsTag[thu + 2].Trimmed(), tag(4));
        EXPECT_EQ(made[1].DayNote1[5].Trimmed(), "left early for the dentist");
        EXPECT_EQ(made[1].DayNote2[5].Trimmed(), "approved");
        if (c.remnant.isEmpty()) {
            EXPECT_EQ(made[1].Miles[0].Trimmed(), "015");
            EXPECT_EQ(CardNames(), QStringList{QFileInfo(newPath).fileName()});
            continue;
        }
        EXPECT_EQ(CardNames(), QStringList({c.remnant, QFileInfo(newPath).fileName()}));
        CardSet rest{};
        ASSERT_TRUE(ReadCard(folder_ + QLatin1Char('/') + c.remnant, rest));
        ASSERT_EQ(rest[1].LastDayIndex, 1);
        EXPECT_EQ(rest[1].Miles[0].Trimmed(), "015");
        EXPECT_EQ(rest[1].MilesTag[0].Trimmed(), tag(0));
        // Nothing of the days that moved stays on the rows past the remnant's last day.
        for (std::size_t p = 1; p <= 2; ++p) {
            for (std::size_t r = 2; r < 7; ++r) {
                EXPECT_TRUE(rest[p].Miles[r].IsBlank()) << p << " " << r;
                EXPECT_TRUE(rest[p].Tips[r + 1].IsBlank()) << p << " " << r;
            }
            EXPECT_TRUE(rest[p].DayNote1[5].IsBlank());
            EXPECT_TRUE(rest[p].DayNote2[5].IsBlank());
        }
    }
}

TEST_F(CardConflictsTest, TransferWithoutRoomForAProjectIsRefusedAndChangesNothing) {
    CardBuilder old(employee_, kJan6);
    old.Projects({"General Purpose", "Stray"});
    old.Punch(2, PunchSlot(0, 5, 0), "08:00 am", kJan6.addDays(5));
    const QString oldPath = Write(old);
    const QByteArray before = ReadBytes(oldPath);
    QStringList ten = {"General Purpose"};
    for (int i = 1; i < 10; ++i) {
        ten << QStringLiteral("P%1").arg(i);
    }
    const CardSet fresh = NewCard(kJan6.addDays(4), 7, ten);
    const TransferPlan plan = PlanTransfer(Room(), fresh, {oldPath});
    EXPECT_TRUE(plan.refusal.contains("Stray"));
    const QString newPath =
        folder_ + QLatin1Char('/') + CardFileName(kJan6.addDays(4), kJan6.addDays(10));
    EXPECT_FALSE(CommitTransfer(Room(), newPath, plan));
    EXPECT_EQ(CardNames(), QStringList{QFileInfo(oldPath).fileName()});
    EXPECT_EQ(ReadBytes(oldPath), before);

    // A project of the old card without times on the shared days needs no page.
    const CardSet nine = NewCard(kJan6.addDays(6), 7, ten);
    EXPECT_TRUE(PlanTransfer(Room(), nine, {oldPath}).refusal.isEmpty());
}

// A transfer onto a card of the same name (the same dates again), its folder's sync and the
// put-back of the old content both failing: where the card holds the new content the message
// says so and never that the cards are as they were; where it holds the old one, nothing else
// changed. The same transfer done again finishes it.
TEST_F(CardConflictsTest, ATransferOverACardOfTheSameNameThatMayNotLastSaysWhereItStands) {
    const auto prepare = [&] {
        StartProgramFolder(QStringLiteral("same name"));
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        CardBuilder old(employee_, kJan6, 7);
        old.Projects({"General Purpose", "Delivery"});
        for (int d = 0; d < 7; ++d) {
            old.Punch(1, PunchSlot(0, d, 0), QStringLiteral("08:00 am"), kJan6.addDays(d))
                .Punch(2, PunchSlot(0, d, 1), QStringLiteral("05:00 pm"), kJan6.addDays(d));
        }
        Write(old);
    };
    const QString name = CardFileName(kJan6, kJan6.addDays(6));
    const auto transfer = [&] {
        const QString path = folder_ + QLatin1Char('/') + name;
        const TransferPlan plan =
            PlanTransfer(Room(), NewCard(kJan6, 7, {"General Purpose"}), QStringList{path});
        EXPECT_TRUE(plan.refusal.isEmpty()) << plan.refusal.toStdString();
        return CommitTransfer(Room(), path, plan);
    };
    prepare();
    const QByteArray old = ReadBytes(folder_ + QLatin1Char('/') + name);
    const auto steps = CountSteps([&] { ASSERT_TRUE(transfer()); });
    const QByteArray made = ReadBytes(folder_ + QLatin1Char('/') + name);
    ASSERT_NE(made, old);
    bool sawInPlace = false;
    for (const auto& faults : PairedFaultsOverSteps(steps, FileStep::Sync, FileStep::Rename)) {
        SCOPED_TRACE(Describe(faults));
        prepare();
        InjectFileFaults(faults);
        const IoStatus status = transfer();
        ClearFileFault();
        SCOPED_TRACE(status.message.toStdString());
        ASSERT_EQ(CardNames(), QStringList{name});
        const QByteArray now = ReadBytes(folder_ + QLatin1Char('/') + name);
        if (status) {
            EXPECT_EQ(now, made);
            continue;
        }
        if (now == old) {
            EXPECT_FALSE(status.partial);
        } else {
            sawInPlace = true;
            EXPECT_EQ(now, made);
            EXPECT_TRUE(status.partial);
            EXPECT_FALSE(status.message.contains(QStringLiteral("as they were")));
            EXPECT_FALSE(status.message.contains(QStringLiteral("taken away again")));
            EXPECT_TRUE(status.message.contains(
                QStringLiteral("The time card %1 holds the new content.").arg(name)));
            EXPECT_TRUE(status.message.contains(QStringLiteral("creating the same card again"),
                                                Qt::CaseInsensitive));
        }
        // Done again on a sound disk: the one card, as a transfer that never failed made it.
        EXPECT_TRUE(transfer());
        EXPECT_EQ(CardNames(), QStringList{name});
        EXPECT_EQ(ReadBytes(folder_ + QLatin1Char('/') + name), made);
    }
    EXPECT_TRUE(sawInPlace) << "the table reaches new content left in place";
}

// A delete looks at where the card stands after its removal; where that look cannot be made, a
// removal the system made counts (told as one that may not last) and one that failed is not
// taken for done: the card stays, and the new card is not written beside it.
TEST_F(CardConflictsTest, ADeleteWhoseLookAfterwardsFailsCountsOnlyWhatTheRemovalDid) {
    struct Case {
        const char* name;
        FileStep failing;
        bool deleted;
    };
    const Case cases[] = {
        {"the removal failed", FileStep::Remove, false},
        {"removed, but its folder's sync failed", FileStep::Sync, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString card = Write(CardBuilder(employee_, kJan6));
        const QByteArray bytes = ReadBytes(card);
        // The delete's steps with that step failing: the look afterwards is its last open.
        InjectFileFault({c.failing, 1, FileFaultKind::IoError, false});
        TraceFileStepsForTest();
        const IoStatus traced = DeleteCards(Room(), {card});
        const std::vector<FileStep> order = FileStepsInOrder();
        ClearFileFault();
        ASSERT_FALSE(order.empty());
        ASSERT_EQ(order.back(), FileStep::Open);
        EXPECT_EQ(traced.Done(), c.deleted) << traced.message.toStdString();
        if (!QFile::exists(card)) {
            ASSERT_TRUE(WriteCard(card, CardBuilder(employee_, kJan6).Build()));
        }
        const int opens = static_cast<int>(std::count(order.begin(), order.end(), FileStep::Open));

        InjectFileFaults({{c.failing, 1, FileFaultKind::IoError, false},
                          {FileStep::Open, opens, FileFaultKind::IoError, false}});
        const IoStatus status = DeleteCards(Room(), {card});
        EXPECT_EQ(FileFaultsHit(), 2);
        ClearFileFault();
        EXPECT_EQ(status.Done(), c.deleted) << status.message.toStdString();
        EXPECT_EQ(QFile::exists(card), !c.deleted);
        if (c.deleted) {
            EXPECT_TRUE(status.message.contains(
                QStringLiteral("was removed, but the removal may not survive a power failure")))
                << status.message.toStdString();
        } else {
            EXPECT_EQ(ReadBytes(card), bytes);
            EXPECT_TRUE(status.message.startsWith(
                QStringLiteral("The time card %1 could not be deleted.").arg(card)))
                << status.message.toStdString();
            EXPECT_TRUE(status.message.contains(QStringLiteral("cannot be looked up")))
                << status.message.toStdString();
            ASSERT_TRUE(DeleteCards(Room(), {card}));
        }
    }
}

TEST_F(CardConflictsTest, LocksKeepOutCardsOpenElsewhereAndDeletesAreChecked) {
    const QString a = Write(CardBuilder(employee_, kJan6));
    const QString b = Write(CardBuilder(employee_, kJan6.addDays(7)));
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, b, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));
    {
        CardLocks locks;
        QString busy;
        EXPECT_FALSE(locks.TakeAll(Room(), {a, b}, &busy));
        EXPECT_EQ(busy, b);
    }
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    {
        CardLocks locks;
        EXPECT_TRUE(locks.TakeAll(Room(), {a, b}));
        EXPECT_TRUE(DeleteCards(Room(), {a, b}));
    }
    EXPECT_TRUE(QDir(folder_).entryList(QDir::Files).isEmpty()) << "no lock file left";
}

}  // namespace
}  // namespace pw::test

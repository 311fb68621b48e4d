// Closing, re-opening and deleting cards from the card panel's list, and the filing data
// update: the lock rule against a card open in another process, the list kept in step, and
// what each refusal says.
#include "maintenance/card_status.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/filing_update.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "program/startup.h"
#include "sheets/sheet_engine.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/install_hook.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace pw::test {
namespace {

class CardStatusTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        Hooks.ProgramMessage = [this](int16_t) -> int16_t {
            asked_ << MsgLines[2];
            return answer_;
        };
        Hooks.SystemMessage = [this](const QString& text, const QString& title, MessageButtons,
                                     MessageIcon) {
            reports_ << title;
            reportTexts_ << text;
            return kAnswerOk;
        };
    }

    QString Card(const QDate& first, bool closed = false, const QString& folder = {}) {
        CardBuilder b(ada_, first);
        b.Punch(1, 0, QStringLiteral("07:00 am "), first);
        if (closed) {
            b.Closed();
        }
        const QString dir = folder.isEmpty() ? CardFolderPath(ada_).value() : folder;
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return path;
    }

    // The card panel's list over the cards at `paths`, the first selected.
    CardList ListOf(const QStringList& paths) {
        std::vector<FoundCard> cards;
        for (const QString& p : paths) {
            const QString rel = QDir(DataPath + QStringLiteral("PwlCards")).relativeFilePath(p);
            cards.push_back({QStringLiteral("Lovelace, Ada B  1001"),
                             QFileInfo(p).fileName().chopped(4), rel, 3, false});
        }
        return {ResultRowsOf(cards), 0};
    }

    QString Full(const CardList& list, int row) const {
        return DataPath + QStringLiteral("PwlCards/") + list.rows.paths[row];
    }

    // Holds the card open in a second process, as an employee's computer would.
    std::unique_ptr<QProcess> HoldElsewhere(const QString& path) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(PW_CARD_PROBE), {DataPath, path, QStringLiteral("hold")});
        EXPECT_TRUE(p->waitForReadyRead(30000));
        EXPECT_EQ(QString::fromLatin1(p->readLine()).trimmed(), QStringLiteral("0 held"));
        return p;
    }

    EmployeeRecord ada_;
    int16_t answer_ = kMsgYes;
    QStringList asked_;
    QStringList reports_;
    QStringList reportTexts_;
    const QDateTime now_{QDate(1998, 12, 2), QTime(14, 30, 5)};
};

TEST_F(CardStatusTest, CloseThenReopenGivesTheSameFileBack) {
    const QString path = Card(QDate(2026, 12, 7));
    const QByteArray before = ReadBytes(path);
    CardList list = ListOf({path});

    EXPECT_EQ(CloseCards(list, CloseMode::Selected, now_), 1);
    EXPECT_EQ(asked_, QStringList{QStringLiteral("Close Time Cards")});
    const QString closed = Full(list, 0);
    EXPECT_TRUE(
        closed.endsWith(QStringLiteral("Dec 13 2026          Closed        120298 143005.Crd")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(list.rows.rows[1], QStringLiteral(" Dec 07 2026 - Dec 13 2026          Closed"));
    CardSet stored{};
    ASSERT_TRUE(ReadCardStored(closed, stored));
    EXPECT_EQ(stored[1].Closed, -1);
    // No lock file is left behind by the change.
    EXPECT_TRUE(QDir(CardFolderPath(ada_).value())
                    .entryList({QStringLiteral("*.bak")}, QDir::Files)
                    .isEmpty());

    // Closing again changes and shows nothing.
    EXPECT_EQ(CloseCards(list, CloseMode::Selected, now_), 0);
    EXPECT_TRUE(reports_.isEmpty());

    EXPECT_EQ(CloseCards(list, CloseMode::Reopen, now_), 1);
    EXPECT_EQ(Full(list, 0), path);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(list.rows.rows[1], QStringLiteral(" Dec 07 2026 - Dec 13 2026"));
    EXPECT_TRUE(reports_.isEmpty());
}

TEST_F(CardStatusTest, DecliningChangesNothing) {
    const QString path = Card(QDate(2026, 12, 7));
    CardList list = ListOf({path});
    answer_ = 7;
    EXPECT_EQ(CloseCards(list, CloseMode::AllListed, now_), 0);
    EXPECT_EQ(DeleteCards(list, DeleteMode::AllListed), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(MsgCode, 0);
}

// The bytes of the card file at `path` with the closed flag of its first page set to `flag`.
QByteArray Flagged(QByteArray bytes, int16_t flag) {
    const int at = PackedOffsetOf(&CardPage::Closed);
    bytes[at] = static_cast<char>(flag & 0xFF);
    bytes[at + 1] = static_cast<char>((flag >> 8) & 0xFF);
    return bytes;
}

// A close or re-open killed at any step is finished, or left as it was, by the next start or
// the next opening of the card under either name, from the record the change kept: the card is
// then under one name alone, and a time sheet counts its punch once. Nobody is told anything, as
// nothing stays. (Each kill is recovered one of the three ways, in turn.)
// The minutes the employee of slot 1 worked in the week from `first`, as a time sheet counts
// them; -1 when the sheet was refused.
double SheetMinutesOver(const QDate& first) {
    SheetChoices choices;
    choices.from = first;
    choices.thru = first.addDays(6);
    const SheetResult r = ComputeSheet({{Emp[1], CardFolderName(Emp[1])}}, choices, {});
    return r.outcome == SheetResult::Outcome::Done ? r.employees.at(0).figures.worked : -1;
}

TEST_F(CardStatusTest, ACloseOrReopenKilledAtAnyStepIsFinishedByTheNextStartOrOpening) {
    struct Case {
        const char* name;
        CloseMode mode;
    };
    const Case cases[] = {{"close", CloseMode::Selected}, {"re-open", CloseMode::Reopen}};
    const QDate first(2026, 12, 7);
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t) -> int16_t {
        told << MsgLines[1];
        return kMsgNoticeTall;
    };
    const auto open = [](const QString& path) {
        TheOpenCard.CardPath = path;
        TheOpenCard.CardSlot = 1;
        DialogCode = 0;
        LoadEditCard(TheOpenCard);
        ReleaseCardLock(TheOpenCard);
    };
    using Recover = std::function<void(const QString& from, const QString& to)>;
    const std::pair<const char*, Recover> ways[] = {
        {"the next start", [](const QString&, const QString&) { FinishStoppedCardMoves(); }},
        {"opening it under its old name", [&](const QString& from, const QString&) { open(from); }},
        {"opening it under its new name", [&](const QString&, const QString& to) { open(to); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString start;  // the card's path before the change
        QString target;
        QByteArray open;
        const auto prepare = [&] {
            StartProgramFolder(QStringLiteral("run"));
            Emp[1] = ada_;
            CardBuilder b(ada_, first);  // an hour worked on its first day
            b.Punch(1, PunchSlot(0, 0, 0), QStringLiteral("07:00 am"), first)
                .Punch(1, PunchSlot(0, 0, 1), QStringLiteral("08:00 am"), first);
            ASSERT_TRUE(QDir().mkpath(CardFolderPath(ada_).value()));
            start = CardFolderPath(ada_).value() + QLatin1Char('/') + b.FileName();
            ASSERT_TRUE(WriteCard(start, b.Build()));
            open = ReadBytes(start);
            target = ClosedCardPath(start, now_);
            if (c.mode == CloseMode::Reopen) {
                ASSERT_EQ(CloseCardFile(start, now_).change, CardChange::Done);
                std::swap(start, target);
            }
        };
        const auto change = [&] {
            return c.mode == CloseMode::Reopen ? ReopenCardFile(start) : CloseCardFile(start, now_);
        };
        prepare();
        const auto steps = CountSteps([&] { ASSERT_EQ(change().change, CardChange::Done); });
        std::size_t turn = 0;
        for (const FileFault& kill : KillsOverSteps(steps)) {
            const auto& [way, recover] = ways[turn++ % std::size(ways)];
            SCOPED_TRACE(Describe(kill) + " recovered by " + way);
            prepare();
            ASSERT_TRUE(RunKilled(kill, [&] { change(); }));
            told.clear();
            recover(start, target);
            const QStringList cards = QDir(CardFolderPath(ada_).value())
                                          .entryList({QStringLiteral("*.Crd")}, QDir::Files);
            ASSERT_EQ(cards.size(), 1) << cards.join(", ").toStdString();
            const QByteArray held =
                ReadBytes(CardFolderPath(ada_).value() + QLatin1Char('/') + cards[0]);
            EXPECT_TRUE(held == Flagged(open, 0) || held == Flagged(open, -1));
            EXPECT_EQ(cards[0].contains(QStringLiteral("Closed")), held == Flagged(open, -1));
            EXPECT_EQ(SheetMinutesOver(first), 60);
            EXPECT_EQ(told, QStringList()) << told.join('\n').toStdString();
        }
    }
}

TEST_F(CardStatusTest, ACloseOrReopenKilledAtAnyStepIsFinishedByDoingItAgain) {
    struct Case {
        const char* name;
        CloseMode mode;
        int16_t flag;  // the card's flag once the change is done
    };
    const Case cases[] = {{"close", CloseMode::Selected, -1}, {"re-open", CloseMode::Reopen, 0}};
    const QDate first(2026, 12, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString start;  // the card's path before the change
        QByteArray open;
        const auto prepare = [&] {
            StartProgramFolder(QStringLiteral("run"));
            start = Card(first);
            open = ReadBytes(start);
            if (c.mode == CloseMode::Reopen) {
                ASSERT_EQ(CloseCardFile(start, now_).change, CardChange::Done);
                start = ClosedCardPath(start, now_);
            }
        };
        const auto change = [&] {
            return c.mode == CloseMode::Reopen ? ReopenCardFile(start) : CloseCardFile(start, now_);
        };
        prepare();
        const auto steps = CountSteps([&] { ASSERT_EQ(change().change, CardChange::Done); });

        for (const FileFault& kill : KillsOverSteps(steps)) {
            SCOPED_TRACE(Describe(kill));
            prepare();
            ASSERT_TRUE(RunKilled(kill, [&] { change(); }));
            // Done again from the card panel, a minute later: the change is finished.
            reports_.clear();
            reportTexts_.clear();
            CardList list = ListOf({start});
            const QDateTime later = now_.addSecs(60);
            CloseCards(list, c.mode, later);
            const QStringList cards = QDir(CardFolderPath(ada_).value())
                                          .entryList({QStringLiteral("*.Crd")}, QDir::Files);
            ASSERT_EQ(cards.size(), 1) << cards.join(", ").toStdString();
            EXPECT_EQ(ReadBytes(CardFolderPath(ada_).value() + QLatin1Char('/') + cards[0]),
                      Flagged(open, c.flag));
            EXPECT_EQ(cards[0].contains(QStringLiteral("Closed")), c.flag == -1);
            // Told nothing, or that the card had already gone from under its old name.
            EXPECT_TRUE(reportTexts_.isEmpty() ||
                        reportTexts_.join(QString()).contains(QStringLiteral("no longer there")))
                << reportTexts_.join('\n').toStdString();
        }
    }
}

// On a disk that fails from any step of a close or re-open on, what the report says is what
// the folder shows: left as it was only where the card is under its old name alone and
// unchanged, under both names where both are there, and changed where only the new one is;
// and the same change done again on a sound disk finishes it.
TEST_F(CardStatusTest, OnAFailingDiskTheReportSaysWhereTheCardStands) {
    struct Case {
        const char* name;
        CloseMode mode;
        int16_t flag;  // the card's flag once the change is done
    };
    const Case cases[] = {{"close", CloseMode::Selected, -1}, {"re-open", CloseMode::Reopen, 0}};
    const QDate first(2026, 12, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString start;  // the card's path before the change
        QString done;   // and after it
        QByteArray open;
        QByteArray before;
        const auto prepare = [&] {
            StartProgramFolder(QStringLiteral("run"));
            start = Card(first);
            open = ReadBytes(start);
            done = ClosedCardPath(start, now_);
            if (c.mode == CloseMode::Reopen) {
                ASSERT_EQ(CloseCardFile(start, now_).change, CardChange::Done);
                std::swap(start, done);
            }
            before = ReadBytes(start);
            reports_.clear();
            reportTexts_.clear();
        };
        const auto change = [&] {
            CardList list = ListOf({start});
            CloseCards(list, c.mode, now_);
            return Full(list, 0);
        };
        // Each step failing alone (once, or each of its kind from then on), and the whole disk
        // failing from each step on.
        prepare();
        std::vector<std::vector<FileFault>> failing;
        for (const FileFault& fault : FaultsOverSteps(CountSteps([&] { change(); }))) {
            failing.push_back({fault});
        }
        prepare();
        for (std::vector<FileFault>& faults :
             DiskFailingOverSteps(StepsInOrder([&] { change(); }))) {
            failing.push_back(std::move(faults));
        }
        bool sawBoth = false;  // the table reaches a card under both names, and one moved
        bool sawMoved = false;
        for (const std::vector<FileFault>& faults : failing) {
            SCOPED_TRACE(Describe(faults));
            prepare();
            InjectFileFaults(faults);
            const QString shown = change();
            const bool hit = FileFaultsHit() > 0;
            ClearFileFault();
            const bool oldThere = QFile::exists(start);
            const bool newThere = QFile::exists(done);
            const QString told = reportTexts_.join(QLatin1Char('\n'));
            SCOPED_TRACE(told.toStdString());
            if (!hit) {
                continue;
            }
            ASSERT_EQ(reportTexts_.size(), 1) << "a failure is told once";
            if (told.contains(QStringLiteral("could not be looked up afterwards"))) {
                EXPECT_TRUE(oldThere || newThere);  // said as not known, which holds
            } else if (oldThere && newThere) {
                sawBoth = true;
                EXPECT_TRUE(told.contains(QStringLiteral("under its old and its new name")));
                EXPECT_EQ(ReadBytes(done), Flagged(open, c.flag));
            } else if (oldThere) {
                // Left as it was, or not even read.
                EXPECT_TRUE(told.contains(QStringLiteral("It was left as it was.")) ||
                            told.contains(QStringLiteral("cannot be read")));
                EXPECT_FALSE(told.contains(QStringLiteral("new name")));
                EXPECT_EQ(ReadBytes(start), before);
                EXPECT_EQ(shown, start);
            } else {
                ASSERT_TRUE(newThere);
                sawMoved = true;
                EXPECT_FALSE(told.contains(QStringLiteral("left as it was")));
                EXPECT_TRUE(told.contains(QFileInfo(done).fileName().chopped(4)));
                EXPECT_EQ(shown, done) << "the list follows the card";
            }
            // Done again on a sound disk: one card, changed.
            reportTexts_.clear();
            CardList list = ListOf({oldThere ? start : done});
            CloseCards(list, c.mode, now_);
            EXPECT_TRUE(reportTexts_.isEmpty()) << reportTexts_.join('\n').toStdString();
            EXPECT_FALSE(QFile::exists(start));
            EXPECT_EQ(ReadBytes(done), Flagged(open, c.flag));
        }
        EXPECT_TRUE(sawBoth);
        EXPECT_TRUE(sawMoved);
    }
}

// A close or re-open done whole whose record then cannot be removed (its folder not opened, the
// removal failing, or its sync), failing from that step on: the report says the card is changed
// and named as it now is, that only the record is left or its removal may not last, and that
// the next start or opening clears it - never that the card may come back under its old name;
// the list follows the card; and the next start clears the record, telling nothing.
TEST_F(CardStatusTest, ARecordThatCannotBeRemovedAfterTheChangeIsToldAsAllThatIsLeft) {
    struct Case {
        const char* name;
        CloseMode mode;
        FileStep step;  // the record's removal: the last of these steps of the change
    };
    const Case cases[] = {
        {"close, its folder not opened", CloseMode::Selected, FileStep::Open},
        {"close, not removed", CloseMode::Selected, FileStep::Remove},
        {"close, its removal not synced", CloseMode::Selected, FileStep::Sync},
        {"re-open, its folder not opened", CloseMode::Reopen, FileStep::Open},
        {"re-open, not removed", CloseMode::Reopen, FileStep::Remove},
        {"re-open, its removal not synced", CloseMode::Reopen, FileStep::Sync},
    };
    const QDate first(2026, 12, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString start;
        QString done;
        const auto prepare = [&] {
            StartProgramFolder(QStringLiteral("run"));
            start = Card(first);
            done = ClosedCardPath(start, now_);
            if (c.mode == CloseMode::Reopen) {
                ASSERT_EQ(CloseCardFile(start, now_).change, CardChange::Done);
                std::swap(start, done);
            }
            reportTexts_.clear();
        };
        const auto change = [&] {
            CardList list = ListOf({start});
            CloseCards(list, c.mode, now_);
            return Full(list, 0);
        };
        prepare();
        const QByteArray changed = [&] {
            change();
            return ReadBytes(done);
        }();
        prepare();
        const std::vector<FileStep> order = StepsInOrder([&] { change(); });
        // The steps of the record's removal come after every step of the change itself: the
        // folder opened, the name removed, the folder synced, in that order.
        const auto last = std::find(order.rbegin(), order.rend(), c.step);
        ASSERT_NE(last, order.rend());
        const int nth = static_cast<int>(std::count(order.begin(), last.base(), c.step));

        prepare();
        InjectFileFault({c.step, nth, FileFaultKind::IoError, true});
        const QString shown = change();
        ASSERT_GT(FileFaultsHit(), 0);
        ClearFileFault();
        const QString told = reportTexts_.join(QLatin1Char('\n'));
        SCOPED_TRACE(told.toStdString());
        EXPECT_FALSE(QFile::exists(start));
        EXPECT_EQ(ReadBytes(done), changed);
        EXPECT_EQ(shown, done) << "the list follows the card";
        ASSERT_EQ(reportTexts_.size(), 1);
        EXPECT_TRUE(told.contains(QFileInfo(done).fileName().chopped(4)));
        EXPECT_TRUE(told.contains(QStringLiteral("Only the record of the change")));
        EXPECT_TRUE(told.contains(
            QStringLiteral("the next start of the program, or the next opening of the card, "
                           "removes it")));
        EXPECT_FALSE(told.contains(QStringLiteral("old name")));
        EXPECT_FALSE(told.contains(QStringLiteral("left as it was")));

        // The next start: the record goes, the card stays as it is, nothing is told.
        asked_.clear();
        FinishStoppedCardMoves();
        EXPECT_EQ(asked_, QStringList());
        EXPECT_EQ(reportTexts_.size(), 1);
        for (const QString& folder :
             {CardFolderPath(ada_).value(),
              CardFolderPath(ada_).value() + QLatin1Char('/') + QLatin1String(kCardMoveFolder)}) {
            EXPECT_EQ(
                QDir(folder).entryList(
                    {QStringLiteral("*") + QLatin1String(kCardMoveRecordExtension)}, QDir::Files),
                QStringList());
        }
        EXPECT_EQ(ReadBytes(done), changed);
    }
}

// A disk whose folder syncs fail from the change's own on: the card takes its new name, which
// may not last, and its record is then removed, which may not last either. The report says
// both as they are, and never that the record could not be removed.
TEST_F(CardStatusTest, ARecordRemovedWhoseRemovalMayNotLastIsToldAsRemoved) {
    const QDate first(2026, 12, 7);
    QString start;
    const auto prepare = [&] {
        StartProgramFolder(QStringLiteral("run"));
        start = Card(first);
    };
    const auto change = [this, &start] {
        CardList list = ListOf({start});
        CloseCards(list, CloseMode::Selected, now_);
    };
    prepare();
    const std::vector<FileStep> order = StepsInOrder([&] { change(); });
    // The card's change ends by removing its old name; the sync after that removal is the first
    // to fail, and every one after it (the record's removal's among them).
    const auto removal = std::find(order.begin(), order.end(), FileStep::Remove);
    ASSERT_NE(removal, order.end());
    const int nth = static_cast<int>(std::count(order.begin(), removal, FileStep::Sync)) + 1;
    prepare();
    reportTexts_.clear();
    InjectFileFault({FileStep::Sync, nth, FileFaultKind::IoError, true});
    change();
    ClearFileFault();
    const QString told = reportTexts_.join(QLatin1Char('\n'));
    EXPECT_FALSE(QFile::exists(start));
    EXPECT_TRUE(QFile::exists(ClosedCardPath(start, now_)));
    EXPECT_TRUE(told.contains(QStringLiteral("the change may not survive a power failure")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String(kCardMoveRecordExtension) +
                              QStringLiteral(" was removed, but the removal may not survive")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("could not be removed"))) << told.toStdString();
}

// A change written over the card under its own name (a closed card whose name has no "Closed"
// re-opened, the filing data updated) on a disk whose folder sync and put-back both fail: the
// report says where the card stands - changed, under its name, maybe not lasting - never that
// it was left as it was; a re-open is told as one; and doing the same again on a sound disk
// finishes it.
TEST_F(CardStatusTest, AChangeInPlaceThatMayNotLastIsToldAsMade) {
    const QDate first(2026, 12, 7);
    EmployeeRecord changed = ada_;
    changed.PayRate = "21.50";
    struct Case {
        const char* name;
        std::function<QString(const QString&)> run;  // the change, and what it told
        const char* title;
    };
    const Case cases[] = {
        {"re-open",
         [&](const QString& path) {
             CardList list = ListOf({path});
             CloseCards(list, CloseMode::Reopen, now_);
             EXPECT_EQ(Full(list, 0), path);
             return reportTexts_.join(QLatin1Char('\n'));
         },
         " Cannot Re-Open Card"},
        {"filing update",
         [&](const QString& path) {
             const CardChangeResult r = UpdateFilingData(path, changed, nullptr);
             if (r.change == CardChange::Done) {
                 return QString();
             }
             const auto [title, body] =
                 CardChangeReport(r, CardAction::UpdateFiling, QStringLiteral("Lovelace, Ada B"));
             reports_ << title;
             return body;
         },
         " Cannot Update Card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        QByteArray before;
        const auto prepare = [&] {
            StartProgramFolder(QStringLiteral("run"));
            path = Card(first, true);  // closed, its name without "Closed"
            before = ReadBytes(path);
            reports_.clear();
            reportTexts_.clear();
        };
        prepare();
        const auto steps = CountSteps([&] { c.run(path); });
        // The card as the change on a sound disk leaves it.
        const QByteArray made = ReadBytes(path);
        ASSERT_NE(made, before);
        bool sawMade = false;
        for (const auto& faults : PairedFaultsOverSteps(steps, FileStep::Sync, FileStep::Rename)) {
            SCOPED_TRACE(Describe(faults));
            prepare();
            InjectFileFaults(faults);
            const QString told = c.run(path);
            ClearFileFault();
            SCOPED_TRACE(told.toStdString());
            ASSERT_TRUE(QFile::exists(path));
            const QByteArray now = ReadBytes(path);
            if (told.isEmpty()) {
                EXPECT_EQ(now, made);
                continue;
            }
            EXPECT_EQ(reports_.value(0), QString::fromLatin1(c.title));
            if (now == before) {
                EXPECT_TRUE(told.contains(QStringLiteral("It was left as it was.")));
            } else {
                sawMade = true;
                EXPECT_EQ(now, made);
                EXPECT_FALSE(told.contains(QStringLiteral("as it was.")));
                EXPECT_TRUE(told.contains(QStringLiteral("may not survive a power failure")));
                EXPECT_TRUE(told.contains(QFileInfo(path).fileName().chopped(4)));
            }
            // Done again on a sound disk: the card changed, under its name.
            reports_.clear();
            reportTexts_.clear();
            EXPECT_TRUE(c.run(path).isEmpty());
            EXPECT_EQ(ReadBytes(path), made);
        }
        EXPECT_TRUE(sawMade) << "the table reaches a change left in place";
    }
}

// A card whose lock file cannot be made (a card folder that may not be written) is not in use
// on a computer: each change says why, with the system's reason, and leaves the card.
TEST_F(CardStatusTest, ALockFileThatCannotBeMadeIsToldByItsReason) {
    struct Case {
        const char* name;
        std::function<CardChangeResult(const QString&)> change;
    };
    const Case cases[] = {
        {"close", [this](const QString& p) { return CloseCardFile(p, now_); }},
        {"delete", [](const QString& p) { return DeleteCardFile(p); }},
        {"filing update", [this](const QString& p) { return UpdateFilingData(p, ada_, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        const QString path = Card(QDate(2026, 12, 7));
        const QByteArray before = ReadBytes(path);
        const QString folder = CardFolderPath(ada_).value();
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        CardChangeResult r;
        {
            const FileModesHeeded heeded;
            r = c.change(path);
        }
        ASSERT_TRUE(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(r.change, CardChange::Failed);
        const QString told = CardChangeReport(r, CardAction::Close, QStringLiteral("Ada")).second;
        EXPECT_TRUE(told.contains(SystemErrorText(EACCES))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("may currently be accessing")));
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST_F(CardStatusTest, ACardUnderBothNamesIsFinishedAndAnotherCopyRefusesTheChange) {
    // A close that stopped before the open name went: the card and its closed copy.
    const QString path = Card(QDate(2026, 12, 7));
    const QString copy = ClosedCardPath(path, now_);
    WriteBytes(copy, Flagged(ReadBytes(path), -1));

    // Re-opening the copy is not refused by the card itself, and leaves the card open.
    CardList list = ListOf({copy});
    EXPECT_EQ(CloseCards(list, CloseMode::Reopen, now_), 1);
    EXPECT_TRUE(reports_.isEmpty()) << reportTexts_.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(Full(list, 0), path);

    // Closing the card takes a copy of it as its closed card, and makes no second one.
    WriteBytes(copy, Flagged(ReadBytes(path), -1));
    list = ListOf({path});
    EXPECT_EQ(CloseCards(list, CloseMode::Selected, now_.addSecs(3600)), 1);
    EXPECT_EQ(Full(list, 0), copy);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(
        QDir(CardFolderPath(ada_).value()).entryList({QStringLiteral("*.Crd")}, QDir::Files).size(),
        1);

    // A copy that holds other times is not taken: the change is refused and says why.
    ASSERT_EQ(ReopenCardFile(copy).change, CardChange::Done);
    CardSet other{};
    ASSERT_TRUE(ReadCard(path, other));
    other[1].PunchText[2] = "09:00 am";
    other[1].Closed = -1;
    ASSERT_TRUE(WriteCard(copy, other));
    const QByteArray before = ReadBytes(path);
    list = ListOf({path});
    EXPECT_EQ(CloseCards(list, CloseMode::Selected, now_.addSecs(7200)), 0);
    ASSERT_EQ(reportTexts_.size(), 1);
    EXPECT_TRUE(reportTexts_[0].contains(QStringLiteral("exists already")))
        << reportTexts_[0].toStdString();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(CardStatusTest, CloseAllSkipsClosedCardsAndReopenRefusesOverlappingOpenCard) {
    const QString first = Card(QDate(2026, 12, 7));
    const QString second = Card(QDate(2026, 12, 14), true);
    CardList list = ListOf({first, second});
    EXPECT_EQ(CloseCards(list, CloseMode::AllListed, now_), 1);
    EXPECT_TRUE(Full(list, 0).contains(QStringLiteral("Closed")));
    EXPECT_EQ(Full(list, 3), second);

    // An open card that shares a day with the one to re-open stops the re-open.
    const QString overlapping = Card(QDate(2026, 12, 10));
    list.selected = 1;  // any row of the card selects it
    EXPECT_EQ(CloseCards(list, CloseMode::Reopen, now_), 0);
    EXPECT_EQ(reports_, QStringList{QStringLiteral(" Conflicting Dates")});
    EXPECT_TRUE(reportTexts_[0].contains(QFileInfo(overlapping).fileName().chopped(4)));
    EXPECT_TRUE(Full(list, 0).contains(QStringLiteral("Closed")));
    EXPECT_TRUE(QFile::exists(Full(list, 0)));
}

TEST_F(CardStatusTest, ReopenCutsTheNameInTheFileNotInTheFolder) {
    const QString folder = Data(QStringLiteral("PwlCards/Closed Shop"));
    const QString path = Card(QDate(2026, 12, 7), false, folder);
    CardList list = ListOf({path});
    ASSERT_EQ(CloseCards(list, CloseMode::Selected, now_), 1);
    ASSERT_EQ(CloseCards(list, CloseMode::Reopen, now_), 1);
    EXPECT_EQ(Full(list, 0), path);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(CardStatusTest, CardOpenInAnotherProcessIsRefusedAndLeftAlone) {
    const QString path = Card(QDate(2026, 12, 7));
    const QString other = Card(QDate(2026, 12, 14));
    const QByteArray before = ReadBytes(path);
    auto holder = HoldElsewhere(path);

    CardList list = ListOf({path, other});
    EXPECT_EQ(CloseCards(list, CloseMode::AllListed, now_), 1);  // the other card closes
    ASSERT_EQ(reports_.size(), 1);
    EXPECT_EQ(reports_[0], QStringLiteral(" Cannot Close Card"));
    EXPECT_TRUE(reportTexts_[0].contains(
        QStringLiteral("The employee may currently be accessing this time card.")));
    EXPECT_EQ(Full(list, 0), path);
    EXPECT_EQ(ReadBytes(path), before);

    list.selected = 0;
    EXPECT_EQ(DeleteCards(list, DeleteMode::Selected), 0);
    EXPECT_EQ(reports_.last(), QStringLiteral(" Cannot Delete Card"));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(list.Count(), 6);

    EXPECT_EQ(UpdateFilingData(path, ada_, nullptr).change, CardChange::Locked);
    EXPECT_EQ(ReadBytes(path), before);
    // The other computer's lock file is still there for it.
    EXPECT_TRUE(QFile::exists(CardLockPath(path)));

    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(30000));
    EXPECT_EQ(DeleteCards(list, DeleteMode::Selected), 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CardStatusTest, UnreadableCardGetsItsOwnWordsAndStays) {
    const QString path = Card(QDate(2026, 12, 7));
    WriteBytes(path, ReadBytes(path).left(3000));
    CardList list = ListOf({path});
    EXPECT_EQ(CloseCards(list, CloseMode::Selected, now_), 0);
    ASSERT_EQ(reportTexts_.size(), 1);
    EXPECT_TRUE(reportTexts_[0].contains(QStringLiteral("cannot be read")));
    EXPECT_FALSE(reportTexts_[0].contains(QStringLiteral("accessing")));
    EXPECT_EQ(ReadBytes(path).size(), 3000);
}

// A card in a folder that is a link, or that cannot be read, is neither closed, re-opened nor
// deleted: the refusal names the folder and why, and nothing outside the program folder changes.
TEST_F(CardStatusTest, ACardInALinkedOrUnreadableFolderIsLeftAndTheFolderNamed) {
    StartProgramFolder(QStringLiteral("share"));
    const QString outside = dir_.path() + QStringLiteral("/outside");
    const QString folder = CardFolderPath(ada_).value();
    struct Case {
        const char* name;
        bool link;  // a link in the folder's place; else its open fails with EIO
        std::function<int(CardList&)> run;
        bool closedCard;
        const char* reason;
    };
    const auto close = [this](CardList& l) { return CloseCards(l, CloseMode::Selected, now_); };
    const auto reopen = [this](CardList& l) { return CloseCards(l, CloseMode::Reopen, now_); };
    const auto erase = [](CardList& l) { return DeleteCards(l, DeleteMode::Selected); };
    const std::vector<Case> cases = {
        {"close through a link", true, close, false, "a link, not a folder"},
        {"re-open through a link", true, reopen, true, "a link, not a folder"},
        {"delete through a link", true, erase, false, "a link, not a folder"},
        {"close in an unreadable folder", false, close, false, "Input/output error"},
        {"re-open in an unreadable folder", false, reopen, true, "Input/output error"},
        {"delete in an unreadable folder", false, erase, false, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        QDir(outside).removeRecursively();
        const QString path = Card(QDate(2026, 12, 7), c.closedCard);
        QString there = path;
        if (c.link) {
            ASSERT_TRUE(QDir().rename(folder, outside));
            ASSERT_TRUE(QFile::link(outside, folder));
            there = outside + QLatin1Char('/') + QFileInfo(path).fileName();
        } else {
            FailFolderOpenForTest(folder, EIO);
        }
        const QMap<QString, QByteArray> before = SnapshotFiles(QFileInfo(there).path());
        CardList list = ListOf({path});
        reports_.clear();
        reportTexts_.clear();
        EXPECT_EQ(c.run(list), 0);
        ClearFolderFaultsForTest();
        ASSERT_EQ(reportTexts_.size(), 1);
        EXPECT_TRUE(reportTexts_[0].contains(CardFolderName(ada_)))
            << reportTexts_[0].toStdString();
        EXPECT_TRUE(reportTexts_[0].contains(QLatin1String(c.reason)))
            << reportTexts_[0].toStdString();
        EXPECT_EQ(SnapshotFiles(QFileInfo(there).path()), before);
        EXPECT_EQ(Full(list, 0), path);
    }
}

// A card whose look-up cannot be made (its folder is spelled on disk in other letters than the
// list spells it, and the card root cannot be opened) is neither closed, re-opened nor deleted,
// and never told as a card that is gone: the refusal says why, the list keeps its row and the
// card stays as it was.
TEST_F(CardStatusTest, ACardThatCannotBeLookedUpIsToldAndKept) {
    const QString folder = CardFolderPath(ada_).value();
    const QString root = QFileInfo(folder).path();
    const QString spelled = root + QLatin1Char('/') + CardFolderName(ada_).toLower();
    ASSERT_NE(spelled, folder);
    struct Case {
        const char* name;
        std::function<int(CardList&)> run;
        bool closedCard;
    };
    const auto close = [this](CardList& l) { return CloseCards(l, CloseMode::Selected, now_); };
    const auto reopen = [this](CardList& l) { return CloseCards(l, CloseMode::Reopen, now_); };
    const auto erase = [](CardList& l) { return DeleteCards(l, DeleteMode::Selected); };
    const Case cases[] = {
        {"close", close, false}, {"re-open", reopen, true}, {"delete", erase, false}};
    for (const FolderFailure& failure : kFolderFailures) {
        if (failure.error == 0) {
            continue;  // a link in the folder's place: its own test above
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(failure.name) + ": " + c.name);
            QDir(folder).removeRecursively();
            QDir(spelled).removeRecursively();
            const QString path = Card(QDate(2026, 12, 7), c.closedCard);
            ASSERT_TRUE(QDir().rename(folder, spelled));
            const QMap<QString, QByteArray> before = SnapshotFiles(root);
            CardList list = ListOf({path});
            reports_.clear();
            reportTexts_.clear();
            FailFolderOpenForTest(root, failure.error);
            EXPECT_EQ(c.run(list), 0);
            ClearFolderFaultsForTest();
            ASSERT_EQ(reportTexts_.size(), 1);
            EXPECT_TRUE(reportTexts_[0].contains(QLatin1String(failure.reason)))
                << reportTexts_[0].toStdString();
            EXPECT_FALSE(reportTexts_[0].contains(QStringLiteral("no longer there")))
                << reportTexts_[0].toStdString();
            EXPECT_EQ(SnapshotFiles(root), before);
            EXPECT_EQ(Full(list, 0), path);
        }
    }
}

TEST_F(CardStatusTest, DeletingKeepsTheListInStepWithTheFolder) {
    const QString a = Card(QDate(2026, 11, 30));
    const QString b = Card(QDate(2026, 12, 7));
    const QString c = Card(QDate(2026, 12, 14));
    CardList list = ListOf({a, b, c});
    list.selected = 4;  // the name row of the second card
    EXPECT_EQ(DeleteCards(list, DeleteMode::Selected), 1);
    EXPECT_EQ(asked_, (QStringList{QStringLiteral("Delete Time Cards"),
                                   QStringLiteral("Delete Time Cards")}));
    EXPECT_FALSE(QFile::exists(b));
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(Full(list, 3), c);
    EXPECT_EQ(list.selected, 0);

    // A card another process holds stays listed; the others go.
    auto holder = HoldElsewhere(c);
    EXPECT_EQ(DeleteCards(list, DeleteMode::AllListed), 1);
    EXPECT_EQ(reports_, QStringList{QStringLiteral(" Cannot Delete Card")});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(Full(list, 0), c);
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(30000));
    EXPECT_EQ(DeleteCards(list, DeleteMode::AllListed), 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.selected, -1);
}

// A close that a crash stopped half way leaves the card under its open and its closed name:
// a deletion finishes the close first. The closed card is deleted, and no open copy of the week
// stays to come back; the open name, gone with the finished close, deletes nothing and says
// where the times are. When the closed card is in use elsewhere the close cannot be finished:
// the deletion is refused with the reason, and the cards and the record stay.
TEST_F(CardStatusTest, ADeletionFinishesAStoppedCloseFirstOrIsRefused) {
    struct Case {
        const char* name;
        bool deleteOpen;  // the list's card is the open name (else the closed one)
        bool closedInUse;
        bool deleted;
        const char* told;  // in the report, when the card is not deleted
    };
    const Case cases[] = {
        {"the closed name", false, false, true, ""},
        {"the open name", true, false, false, "Closed"},
        {"the open name, the closed card in use", true, true, false, "in use"},
        {"the closed name, in use", false, true, false, "in use"},
    };
    const QString folder = CardFolderPath(ada_).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        reports_.clear();
        reportTexts_.clear();
        CardBuilder week(ada_, QDate(2026, 12, 7));
        week.Punch(1, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 7));
        const StoppedClose stopped = WriteStoppedClose(folder, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        CardList list = ListOf({c.deleteOpen ? stopped.open : stopped.closed});
        const LockHandle held = c.closedInUse ? LockCard(stopped.closed) : 0;
        ASSERT_EQ(held != 0, c.closedInUse);
        EXPECT_EQ(DeleteCards(list, DeleteMode::Selected), c.deleted ? 1 : 0);
        if (held != 0) {
            ReleaseLock(held);
        }
        if (c.deleted) {
            EXPECT_TRUE(reports_.isEmpty()) << reportTexts_.join('\n').toStdString();
            EXPECT_FALSE(QFile::exists(stopped.open));
            EXPECT_FALSE(QFile::exists(stopped.closed));
            EXPECT_FALSE(QFile::exists(stopped.record));
            continue;
        }
        ASSERT_EQ(reportTexts_.size(), 1);
        EXPECT_TRUE(reportTexts_[0].contains(QLatin1String(c.told)))
            << reportTexts_[0].toStdString();
        EXPECT_TRUE(QFile::exists(stopped.closed));
        EXPECT_EQ(QFile::exists(stopped.open), c.closedInUse);
        EXPECT_EQ(QFile::exists(stopped.record), c.closedInUse);
        EXPECT_EQ(list.Count(), 3);
    }
}

// A card deleted from the panel is removed as every writer removes a file, its folder synced.
// A sync that fails after the card went is told as a deletion that may not last, the rows go
// and the card is counted; every other step failing, alone or with the disk failing from it
// on, either leaves the card and its rows and says so, or deletes it and says nothing untrue.
TEST_F(CardStatusTest, ADeletionThatMayNotLastIsToldAndEveryFailedStepLeavesTheCard) {
    const QDate first(2026, 12, 7);
    QString path;
    const auto prepare = [&] {
        StartProgramFolder(QStringLiteral("run"));
        path = Card(first);
        reports_.clear();
        reportTexts_.clear();
    };
    CardList list;
    const auto erase = [&] {
        list = ListOf({path});
        return DeleteCards(list, DeleteMode::Selected);
    };

    prepare();
    const std::vector<FileStep> steps = StepsInOrder([&] { erase(); });
    prepare();
    InjectFileFault(SyncAfterRemoval(steps));
    EXPECT_EQ(erase(), 1);
    EXPECT_GT(FileFaultsHit(), 0);
    ClearFileFault();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(reports_, QStringList{QStringLiteral(" Card Deleted")});
    EXPECT_TRUE(reportTexts_[0].contains(QStringLiteral("was deleted")));
    EXPECT_TRUE(reportTexts_[0].contains(QStringLiteral("may not survive a power failure")))
        << reportTexts_[0].toStdString();
    EXPECT_TRUE(reportTexts_[0].contains(QStringLiteral("Input/output error")))
        << reportTexts_[0].toStdString();

    prepare();
    std::vector<std::vector<FileFault>> failing;
    for (const FileFault& fault : FaultsOverSteps(CountSteps([&] { erase(); }))) {
        failing.push_back({fault});
    }
    prepare();
    for (std::vector<FileFault>& faults : DiskFailingOverSteps(StepsInOrder([&] { erase(); }))) {
        failing.push_back(std::move(faults));
    }
    bool sawKept = false;
    bool sawUnsynced = false;
    for (const std::vector<FileFault>& faults : failing) {
        SCOPED_TRACE(Describe(faults));
        prepare();
        const QByteArray before = ReadBytes(path);
        InjectFileFaults(faults);
        const int deleted = erase();
        const bool hit = FileFaultsHit() > 0;
        ClearFileFault();
        const QString told = reportTexts_.join(QLatin1Char('\n'));
        SCOPED_TRACE(told.toStdString());
        if (!hit) {
            continue;
        }
        if (QFile::exists(path)) {
            sawKept = true;
            EXPECT_EQ(deleted, 0);
            EXPECT_EQ(list.Count(), 3);
            EXPECT_EQ(ReadBytes(path), before);
            ASSERT_EQ(reports_.size(), 1) << "a card left is told once";
            EXPECT_EQ(reports_[0], QStringLiteral(" Cannot Delete Card"));
        } else {
            EXPECT_EQ(deleted, 1);
            EXPECT_EQ(list.Count(), 0);
            EXPECT_FALSE(told.contains(QStringLiteral("left as it was")));
            if (!reports_.isEmpty()) {
                sawUnsynced = true;
                EXPECT_EQ(reports_, QStringList{QStringLiteral(" Card Deleted")});
                EXPECT_TRUE(told.contains(QStringLiteral("may not survive a power failure")));
            }
        }
    }
    EXPECT_TRUE(sawKept);
    EXPECT_TRUE(sawUnsynced);
}

TEST_F(CardStatusTest, FilingUpdateChangesPageOneHeaderOnly) {
    CardBuilder b(ada_, QDate(2026, 12, 7));
    b.Projects({QStringLiteral("General"), QStringLiteral("Kitchen"), QStringLiteral("Bar")});
    b.Punch(2, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 7));
    QDir().mkpath(CardFolderPath(ada_).value());
    const QString path = CardFolderPath(ada_).value() + QLatin1Char('/') + b.FileName();
    ASSERT_TRUE(WriteCard(path, b.Build()));
    CardSet before{};
    ASSERT_TRUE(ReadCard(path, before));

    EmployeeRecord changed = ada_;
    changed.MiddleInitial = "";
    changed.PayRate = "21.50";
    changed.FilingStatus = "M";
    ASSERT_EQ(UpdateFilingData(path, changed, nullptr).change, CardChange::Done);
    CardSet after{};
    ASSERT_TRUE(ReadCard(path, after));
    EXPECT_EQ(after[1].EmployeeName.Raw(), QStringLiteral("Lovelace , Ada").leftJustified(80));
    EXPECT_EQ(after[1].PayRate.Trimmed(), QStringLiteral("21.50"));
    EXPECT_EQ(after[1].FilingStatus.Trimmed(), QStringLiteral("M"));
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
    CardPage expected = before[1];
    CopyFilingData(changed, expected);
    EXPECT_EQ(after[1], expected);
    EXPECT_EQ(FilingName(ada_), QStringLiteral("Lovelace , Ada B"));

    // During the manager's edit of the card the edited card takes the values; the file waits
    // for the editor's save.
    OpenCard editing{};
    editing.CurCard = after;
    editing.CardPath = path;
    const LockHandle held = LockCard(path);
    ASSERT_NE(held, 0);
    changed.PayRate = "30.00";
    EXPECT_EQ(UpdateFilingData(path, changed, &editing).change, CardChange::Done);
    EXPECT_EQ(editing.CurCard[1].PayRate.Trimmed(), QStringLiteral("30.00"));
    CardSet file{};
    ASSERT_TRUE(ReadCard(path, file));
    EXPECT_EQ(file[1].PayRate.Trimmed(), QStringLiteral("21.50"));
    ReleaseLock(held);
}

// "Update filing status" with a close stopped half way: the close is settled first, and the
// update lands on the card that holds the week's times (the closed card the close wrote), which
// leaves no record and one card of the week; where the close cannot be finished yet (its
// closed card in use elsewhere) the update is refused, says why and changes nothing.
TEST_F(CardStatusTest, AFilingUpdateSettlesAStoppedCloseFirstOrIsRefused) {
    struct Case {
        const char* name;
        bool updateOpen;  // the panel's card is the open name (else the closed one)
        bool closedInUse;
    };
    const Case cases[] = {
        {"the open name", true, false},
        {"the closed name", false, false},
        {"the open name, the closed card in use", true, true},
        {"the closed name, in use", false, true},
    };
    const QString folder = CardFolderPath(ada_).value();
    EmployeeRecord changed = ada_;
    changed.PayRate = "21.50";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder week(ada_, QDate(2026, 12, 7));
        week.Punch(1, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 7))
            .Punch(1, 1, QStringLiteral("11:00 am "), QDate(2026, 12, 7));
        const StoppedClose stopped = WriteStoppedClose(folder, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        const QMap<QString, QByteArray> before = SnapshotFiles(folder);
        const LockHandle held = c.closedInUse ? LockCard(stopped.closed) : 0;
        ASSERT_EQ(held != 0, c.closedInUse);
        const CardChangeResult r =
            UpdateFilingData(c.updateOpen ? stopped.open : stopped.closed, changed, nullptr);
        if (held != 0) {
            ReleaseLock(held);
        }
        if (c.closedInUse) {
            EXPECT_NE(r.change, CardChange::Done);
            const QString told =
                CardChangeReport(r, CardAction::UpdateFiling, QStringLiteral("Ada")).second;
            EXPECT_TRUE(told.contains(QStringLiteral("in use"))) << told.toStdString();
            EXPECT_EQ(SnapshotFiles(folder), before);
            continue;
        }
        EXPECT_EQ(r.change, CardChange::Done) << r.why.toStdString();
        EXPECT_EQ(r.path.toStdString(), stopped.closed.toStdString());
        EXPECT_FALSE(QFile::exists(stopped.record));
        EXPECT_FALSE(QFile::exists(stopped.open));
        CardSet after{};
        ASSERT_TRUE(ReadCard(stopped.closed, after));
        EXPECT_EQ(after[1].PayRate.Trimmed(), QStringLiteral("21.50"));
        EXPECT_EQ(after[1].Closed, -1);
        EXPECT_EQ(after[1].PunchText[0].Trimmed(), QStringLiteral("07:00 am"));
        // The time sheet takes the week, once.
        SheetChoices choices;
        choices.from = QDate(2026, 12, 7);
        choices.thru = QDate(2026, 12, 13);
        const SheetResult sheet = ComputeSheet({{changed, CardFolderName(changed)}}, choices, {});
        EXPECT_EQ(sheet.outcome, SheetResult::Outcome::Done) << sheet.status.message.toStdString();
        if (sheet.outcome == SheetResult::Outcome::Done) {
            EXPECT_EQ(sheet.employees.at(0).figures.worked, 4 * 60);
        }
    }
}

// With something other than a folder in the place of the folder of records of a card folder (a
// link to a folder, a plain file, a FIFO), whether a move of its cards stopped half way is not
// known: a close, a re-open, a deletion and a filing update each refuse, change nothing and pass
// on the door's own words, which name the folder of records; the card folder, which reads fine,
// is not said to be unreadable.
TEST_F(CardStatusTest, AFolderOfRecordsThatIsNoFolderRefusesInTheDoorsWords) {
    StartProgramFolder(QStringLiteral("records"));
    const QString folder = CardFolderPath(ada_).value();
    const QString records = folder + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
    const QString outside = dir_.path() + QStringLiteral("/elsewhere");
    struct Planted {
        const char* name;
        std::function<bool()> plant;
    };
    const Planted planted[] = {
        {"a link to a folder",
         [&] { return QDir().mkpath(outside) && QFile::link(outside, records); }},
        {"a plain file",
         [&] {
             QFile f(records);
             return f.open(QIODevice::WriteOnly) && f.write("not a folder") > 0;
         }},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(records).constData(), 0600) == 0; }},
    };
    struct Step {
        const char* name;
        bool closedCard;
        std::function<CardChangeResult(const QString&)> run;
        CardAction action;
    };
    const Step steps[] = {
        {"close", false, [this](const QString& p) { return CloseCardFile(p, now_); },
         CardAction::Close},
        {"re-open", true, [](const QString& p) { return ReopenCardFile(p); }, CardAction::Reopen},
        {"delete", false, [](const QString& p) { return DeleteCardFile(p); }, CardAction::Delete},
        {"filing update", false,
         [this](const QString& p) { return UpdateFilingData(p, ada_, nullptr); },
         CardAction::UpdateFiling},
    };
    for (const Planted& p : planted) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << p.name << ", " << step.name);
            QDir(folder).removeRecursively();
            QDir(outside).removeRecursively();
            const QString path = Card(QDate(2026, 12, 7), step.closedCard);
            ASSERT_TRUE(p.plant());
            const QMap<QString, QByteArray> before = SnapshotFiles(folder);
            const QString doorWhy = SettleCardsOf(path).why;
            ASSERT_FALSE(doorWhy.isEmpty());
            const CardChangeResult r = step.run(path);
            EXPECT_EQ(r.change, CardChange::Failed);
            EXPECT_EQ(r.why.toStdString(), doorWhy.toStdString());
            const QString told = CardChangeReport(r, step.action, QStringLiteral("Ada")).second;
            EXPECT_TRUE(told.contains(QLatin1String(kCardMoveFolder))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("its folder %1 cannot be read")
                                           .arg(QDir::toNativeSeparators(folder))))
                << told.toStdString();
            EXPECT_EQ(SnapshotFiles(folder), before);
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_TRUE(QDir(outside).isEmpty() || !QFileInfo::exists(outside));
        }
    }
}

}  // namespace
}  // namespace pw::test

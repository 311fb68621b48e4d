// A restore or a transport in killed at any moment and run again, as a manager does after the
// computer stopped: the run again completes, every punch is on exactly one card, and nothing
// that was stored is lost.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/backup.h"
#include "maintenance/card_finder.h"
#include "maintenance/transport.h"
#include "management/employee_restore.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace pw::test {
namespace {

const QDateTime kRestoreTime(QDate(2026, 12, 20), QTime(9, 0));

class InterruptedRestoreTest : public PunchwellTest {
protected:
    // Runs the probe on the program folder and kills it `delayUs` after it was let go (-1: lets
    // it run to its end). How long the operation took, in microseconds, when it was let run.
    qint64 RunKilled(const QStringList& args, qint64 delayUs) {
        QProcess probe;
        probe.start(QStringLiteral(PW_MAINTENANCE_PROBE), QStringList{DataPath} + args);
        EXPECT_TRUE(probe.waitForReadyRead(60000));
        EXPECT_EQ(probe.readLine().trimmed(), QByteArray("ready"));
        QElapsedTimer ran;
        probe.write("\n");
        probe.waitForBytesWritten(10000);
        ran.start();
        qint64 took = 0;
        if (delayUs >= 0) {
            QThread::usleep(static_cast<unsigned long>(delayUs));
            probe.kill();
        } else {
            EXPECT_TRUE(probe.waitForReadyRead(60000));
            took = ran.nsecsElapsed() / 1000;
            EXPECT_EQ(probe.readLine().trimmed(), QByteArray("done"));
        }
        EXPECT_TRUE(probe.waitForFinished(60000));
        return took;
    }

    // Kills the probe at moments spread over the time the operation takes (the last round
    // lets it finish, and the first kills it before it begins); before each round `prepare` sets
    // the folders up, after it `check` runs the operation again and looks at what it left.
    void KillAtAnyMoment(const QStringList& args, const std::function<void()>& prepare,
                         const std::function<void()>& check) {
        prepare();
        const qint64 whole = std::max<qint64>(RunKilled(args, -1), 1000);
        constexpr int kRounds = 12;
        for (int round = 0; round <= kRounds; ++round) {
            const qint64 delay =
                round == kRounds ? -1
                                 : whole * round / kRounds +
                                       static_cast<qint64>(QRandomGenerator::global()->bounded(
                                           static_cast<int>(std::max<qint64>(whole / kRounds, 1))));
            SCOPED_TRACE(
                QStringLiteral("killed %1 us in, of %2").arg(delay).arg(whole).toStdString());
            prepare();
            RunKilled(args, delay);
            // The program starts again on the folder.
            int16_t mode = kLoadAll;
            ReadEmployees(mode);
            check();
        }
    }

    // No two cards of a card folder share a day.
    void ExpectEachDayOnOneCard() {
        const QDir root(Data(QStringLiteral("PwlCards")));
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QStringList cards =
                QDir(root.filePath(folder)).entryList({QStringLiteral("*.Crd")}, QDir::Files);
            for (int a = 0; a < cards.size(); ++a) {
                for (int b = a + 1; b < cards.size(); ++b) {
                    const auto p = CardPeriodFromName(cards[a]);
                    const auto q = CardPeriodFromName(cards[b]);
                    ASSERT_TRUE(p && q);
                    EXPECT_FALSE(SharesDay(*p, q->first, q->second))
                        << (folder + ": " + cards[a] + " and " + cards[b]).toStdString();
                }
            }
        }
    }

    QString Device() const { return dir_.path() + QStringLiteral("/device"); }

    static QByteArray Table(const std::vector<std::pair<int, EmployeeRecord>>& filled) {
        QByteArray table(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
        for (const auto& [slot, e] : filled) {
            table.replace((slot - 1) * EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                          EncodeRecord(StoredEmployee(e)));
        }
        return table;
    }

    QString WriteCard(const EmployeeRecord& e, const QDate& first, const QString& punch) {
        CardBuilder b(e, first);
        b.Punch(1, 0, punch, first);
        QDir().mkpath(CardFolderPath(e).value());
        const QString path = CardFolderPath(e).value() + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(pw::WriteCard(path, b.Build()));
        return path;
    }

    EmployeeRecord Ada() const {
        EmployeeRecord e =
            EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Pin("1234").Build();
        e.Active = -1;
        return e;
    }
    EmployeeRecord Bob() const {
        EmployeeRecord e = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
        e.Active = -1;
        return e;
    }
};

// The employee file put back from a daily copy: run again, the file the restore replaced is
// still the .bak, never the copy an interrupted run put in place.
TEST_F(InterruptedRestoreTest, EmployeeFileRestoreRunAgainKeepsTheFileItReplaced) {
    EmployeeRecord changed = Ada();
    changed.PayRate = QStringLiteral("99.00");
    const QByteArray current = Table({{1, changed}, {2, Bob()}});
    const QByteArray copy = Table({{1, Ada()}});
    const QString shown = QStringLiteral("2026-12-13    SUNDAY ");
    KillAtAnyMoment(
        {QStringLiteral("employees"), shown},
        [&] {
            StartProgramFolder(QStringLiteral("program"));
            WriteBytes(Data(QLatin1String(kEmployeeFile)), current);
            WriteBytes(Data(QLatin1String(kEmployeeBackupFile)), "an older backup");
            WriteBytes(Data(shown.trimmed() + QLatin1String(kDailyCopyEnd)), copy);
        },
        [&] {
            const DatabaseRestoreOutcome again = RestoreEmployeeFile(shown);
            EXPECT_EQ(again.result, DatabaseRestoreResult::Done) << again.message.toStdString();
            EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))), copy);
            EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeBackupFile))), current);
            EXPECT_FALSE(QFile::exists(Data(QLatin1String(kEmployeeBackupPending))));
            EXPECT_EQ(Emp[1].PayRate.Trimmed(), Ada().PayRate.Trimmed());
            EXPECT_NE(Emp[2].Active, -1);
        });
}

// A backup set put back over cards punched, closed and deleted since: run again, every card
// of the set is in place but the one that would share its days with the closed card, and every
// file the restore replaced is in a set of its own.
TEST_F(InterruptedRestoreTest, BackupRestoreRunAgainLosesNothingAndPutsNoDayOnTwoCards) {
    const QString set = BackupSetName(QDateTime(QDate(2026, 12, 19), QTime(18, 0)));
    QMap<QString, QByteArray> before;
    KillAtAnyMoment(
        {QStringLiteral("restore"), Device(), set},
        [&] {
            StartProgramFolder(QStringLiteral("program"));
            QDir(Device()).removeRecursively();
            QDir().mkpath(Device());
            WriteBytes(Data(QLatin1String(kEmployeeFile)), Table({{1, Ada()}, {2, Bob()}}));
            WriteBytes(InactiveFilePath(), EncodeRecord(EndOfFileRecord()));
            QStringList cards;
            for (int week = 0; week < 4; ++week) {
                cards << WriteCard(Ada(), QDate(2026, 11, 16).addDays(7 * week),
                                   QStringLiteral("07:00 am "));
                cards << WriteCard(Bob(), QDate(2026, 11, 16).addDays(7 * week),
                                   QStringLiteral("08:00 am "));
            }
            ASSERT_TRUE(
                MakeBackup(Device(), DataChoice::All, QDateTime(QDate(2026, 12, 19), QTime(18, 0)))
                    .Complete());
            // Since the backup: cards punched, one deleted, one closed; the employee file
            // changed.
            for (const QString& punched : {cards[0], cards[3], cards[5]}) {
                CardSet c{};
                ASSERT_TRUE(ReadCard(punched, c));
                c[1].PunchText[1] = "04:00 pm ";
                ASSERT_TRUE(pw::WriteCard(punched, c));
            }
            ASSERT_TRUE(QFile::remove(cards[2]));
            ASSERT_TRUE(QFile::rename(cards[7], ClosedCardPath(cards[7], kRestoreTime)));
            EmployeeRecord raised = Ada();
            raised.PayRate = QStringLiteral("30.00");
            WriteBytes(Data(QLatin1String(kEmployeeFile)), Table({{1, raised}, {2, Bob()}}));
            before = SnapshotFiles(DataPath);
        },
        [&] {
            const RestoreOutcome again = RestoreSet(Device(), set, DataChoice::All, kRestoreTime);
            EXPECT_TRUE(again.error.isEmpty()) << again.error.toStdString();
            ASSERT_EQ(again.notRestored.size(), 1) << again.notRestored.join('|').toStdString();
            EXPECT_TRUE(again.notRestored[0].contains(QStringLiteral("overlap")));
            QMap<QString, QByteArray> inSet =
                SnapshotFiles(BackupRootOf(Device()) + QLatin1Char('/') + set);
            inSet.remove(QLatin1String(kSetRecordFile));  // what the set says of itself
            const QMap<QString, QByteArray> now = SnapshotFiles(DataPath);
            int restored = 0;
            for (auto it = inSet.begin(); it != inSet.end(); ++it) {
                const QString here = it.key().endsWith(QStringLiteral(".Crd"))
                                         ? QStringLiteral("PwlCards/") + it.key()
                                         : it.key();
                if (now.value(here) == it.value()) {
                    ++restored;
                }
            }
            EXPECT_EQ(restored, inSet.size() - 1);  // all but the closed card's open copy
            // Whatever the data folder held before is there still, or kept in a set the
            // restores made of what they replaced.
            QList<QMap<QString, QByteArray>> kept;
            for (const QString& entry : ListBackupSets(Device()).names) {
                if (entry.contains(QStringLiteral("before restore"))) {
                    kept << SnapshotFiles(BackupRootOf(Device()) + QLatin1Char('/') + entry);
                }
            }
            for (auto it = before.begin(); it != before.end(); ++it) {
                if (it.key().startsWith(QLatin1String(".settings/"))) {
                    continue;
                }
                const QString inKept = it.key().section(QLatin1Char('/'), -2);
                bool found = now.value(it.key()) == it.value();
                for (const auto& k : kept) {
                    found = found || k.value(inKept) == it.value() ||
                            k.value(it.key().section(QLatin1Char('/'), -1)) == it.value();
                }
                EXPECT_TRUE(found) << it.key().toStdString() << " lost";
            }
            ExpectEachDayOnOneCard();
        });
}

// A transport set taken in: run again, it completes; each employee of the set is in the
// employee file once, each card in its employee's folder once.
TEST_F(InterruptedRestoreTest, TransportInRunAgainCompletesAndAddsNothingTwice) {
    QMap<QString, QByteArray> incoming;
    const QString setName = QStringLiteral("Week 12 TSP");
    KillAtAnyMoment(
        {QStringLiteral("transport"), Device(), setName},
        [&] {
            // The sending installation writes the set.
            StartProgramFolder(QStringLiteral("sender"));
            QDir(Device()).removeRecursively();
            QDir().mkpath(Device());
            WriteBytes(Data(QLatin1String(kEmployeeFile)), Table({{3, Ada()}, {5, Bob()}}));
            int16_t mode = kLoadAll;
            ReadEmployees(mode);
            std::vector<TransportCard> cards;
            incoming.clear();
            for (int week = 0; week < 4; ++week) {
                for (const auto& [slot, e] : {std::pair{3, Ada()}, std::pair{5, Bob()}}) {
                    const QString path = WriteCard(e, QDate(2026, 11, 16).addDays(7 * week),
                                                   QStringLiteral("07:0%1 am ").arg(week));
                    const QString rel =
                        CardFolderName(e) + QLatin1Char('/') + QFileInfo(path).fileName();
                    cards.push_back({rel, slot});
                    incoming.insert(rel, ReadBytes(path));
                }
            }
            ASSERT_TRUE(TransportOut(Device(), QStringLiteral("Week 12"), cards).Complete());
            // The receiving installation knows Bob, with a card of his own.
            StartProgramFolder(QStringLiteral("receiver"));
            WriteBytes(Data(QLatin1String(kEmployeeFile)), Table({{1, Bob()}}));
            WriteCard(Bob(), QDate(2026, 12, 14), QStringLiteral("09:00 am "));
        },
        [&] {
            int added = 0;
            const TransportOutcome again = TransportIn(PlanTransportIn(Device(), setName), &added);
            EXPECT_TRUE(again.Complete()) << again.failed.join('|').toStdString();
            EXPECT_EQ(again.copied, incoming.size());
            QMap<QString, int> employees;
            for (int s = 1; s <= kMaxEmployees; ++s) {
                if (const auto e = ReadEmployeeSlot(s); e && e->Active == -1) {
                    ++employees[CardFolderName(*e)];
                }
            }
            EXPECT_EQ(employees.size(), 2);
            EXPECT_EQ(employees.value(CardFolderName(Ada())), 1);
            EXPECT_EQ(employees.value(CardFolderName(Bob())), 1);
            for (auto it = incoming.begin(); it != incoming.end(); ++it) {
                EXPECT_EQ(ReadBytes(Data(QStringLiteral("PwlCards/") + it.key())), it.value())
                    << it.key().toStdString();
            }
            EXPECT_EQ(QDir(CardFolderPath(Bob()).value()).entryList(QDir::Files).size(), 5);
            ExpectEachDayOnOneCard();
        });
}

}  // namespace
}  // namespace pw::test

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_save.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/small_records.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <memory>
#include <vector>

namespace pw::test {
namespace {

// Several computers on one program folder, each a separate process running the card engine.
class WorkstationsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Build();
        employee_.AutoOutHours = "1";
        ASSERT_TRUE(WriteEmployeeSlot(1, employee_));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));  // a whole table of 200 slots
        QDir().mkpath(CardFolderPath(employee_).value());
        card_ =
            CardFolderPath(employee_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    }

    void WriteCardWithClockIn() {
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Punch(1, 82, QStringLiteral("12:00 am "), QDate(2026, 12, 14));
        ASSERT_TRUE(WriteCard(card_, b.Build()));
    }

    std::unique_ptr<QProcess> Station(const QString& id, int rounds) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(PW_PUNCH_STATION), {DataPath, card_, id, QString::number(rounds)});
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }

    // A station that runs only the automatic clock-out, over and over, until its standard
    // input is closed.
    std::unique_ptr<QProcess> AutoOutStation(const QString& id) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(PW_PUNCH_STATION),
                 {DataPath, QStringLiteral("-"), id, QStringLiteral("auto")});
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }

    // "saved SLOT TEXT" lines of a station's output.
    static QList<QPair<int, QString>> SavedPunches(const QByteArray& output, bool* overlap) {
        QList<QPair<int, QString>> saved;
        for (const QByteArray& raw : output.split('\n')) {
            const QStringList parts = QString::fromLatin1(raw).split(QLatin1Char(' '));
            if (parts.value(0) == QStringLiteral("OVERLAP")) {
                *overlap = true;
            } else if (parts.size() == 3 && parts[0] == QStringLiteral("saved")) {
                saved.append({parts[1].toInt(), parts[2]});
            }
        }
        return saved;
    }

    EmployeeRecord employee_;
    QString card_;
};

TEST_F(WorkstationsTest, StationsPunchingOneCardAtOnceLoseNoSavedPunch) {
    WriteCardWithClockIn();
    // Clocked in at midnight yesterday (by the machine's own clock, which the stations use),
    // with a maximum of one hour: every station's automatic clock-out wants this card too.
    AutoOutEntry e{};
    const QDate yesterday = QDate::currentDate().addDays(-1);
    e.InCode = QStringLiteral("90000%1").arg(yesterday.toString(QStringLiteral("MMdd"))).toInt();
    e.Slot = 82;
    e.CardPath = card_;
    ASSERT_TRUE(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize).WriteRecord(1, e));

    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < 4; ++i) {
        stations.push_back(Station(QStringLiteral("w%1").arg(i), 15));
    }
    bool overlap = false;
    QList<QPair<int, QString>> saved;
    for (auto& s : stations) {
        ASSERT_TRUE(s->waitForFinished(120000));
        EXPECT_EQ(s->exitCode(), 0) << s->readAllStandardError().toStdString();
        saved += SavedPunches(s->readAllStandardOutput(), &overlap);
    }
    EXPECT_FALSE(overlap) << "two stations held the card at once";
    EXPECT_FALSE(saved.isEmpty());

    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    for (const auto& [slot, text] : saved) {
        EXPECT_EQ(card[1].PunchText[static_cast<std::size_t>(slot)].Trimmed(), text) << slot;
    }
    EXPECT_TRUE(card[1].PunchText[83].Trimmed().startsWith(QStringLiteral("ac")));
    EXPECT_EQ(
        RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize).ReadRecord<AutoOutEntry>(1)->InCode,
        0);
}

TEST_F(WorkstationsTest, AStationKilledWhileSavingLeavesAWholeCard) {
    auto* random = QRandomGenerator::global();
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        // A fresh card each round, and fewer saves than it has slots: the card never fills.
        WriteCardWithClockIn();
        auto station = Station(QStringLiteral("k%1").arg(round), 0);
        const int saves = 1 + static_cast<int>(random->bounded(30));
        station->write(QByteArray(saves, '\n'));
        // Wait for the first save, then kill the station somewhere in the others (or after
        // the last, while it waits for more).
        ASSERT_TRUE(station->waitForReadyRead(60000));
        QThread::usleep(random->bounded(20000));
        station->kill();
        ASSERT_TRUE(station->waitForFinished(60000));
        bool overlap = false;
        const auto saved = SavedPunches(station->readAllStandardOutput(), &overlap);

        ASSERT_EQ(QFileInfo(card_).size() % CardPage::kRecordSize, 0);
        CardSet card{};
        ASSERT_TRUE(ReadCard(card_, card));
        // Saves are whole: the filled slots run from 0 without a gap, and every save the
        // station reported is there.
        int filled = 0;
        while (filled <= 81 && !card[1].PunchText[static_cast<std::size_t>(filled)].IsBlank()) {
            ++filled;
        }
        EXPECT_LE(filled, saves);
        for (int slot = filled; slot <= 81; ++slot) {
            EXPECT_TRUE(card[1].PunchText[static_cast<std::size_t>(slot)].IsBlank()) << slot;
        }
        for (const auto& [slot, text] : saved) {
            EXPECT_EQ(card[1].PunchText[static_cast<std::size_t>(slot)].Trimmed(), text);
        }
        // The killed station's lock went with it: the card opens again.
        TheOpenCard.CardPath = card_;
        DialogCode = 0;
        LoadEditCard(TheOpenCard);
        EXPECT_EQ(DialogCode, 0);
        ReleaseCardLock(TheOpenCard);
    }
}

TEST_F(WorkstationsTest, EveryAutomaticClockOutGetsOneQueueLineWhateverStationsAreKilled) {
    // 40 reported employees clocked in at midnight yesterday (by the machine's clock, which the
    // stations use) with a maximum of one hour, each on a card of their own; eight stations run
    // the automatic clock-out at once, and one of them is killed every few milliseconds and
    // started again.
    constexpr int kEmployees = 40;
    constexpr int kStations = 8;
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const int32_t inCode =
        QStringLiteral("90000%1").arg(yesterday.toString(QStringLiteral("MMdd"))).toInt();
    SmtpSetupRecord setup{};
    std::vector<QString> cards(kEmployees + 1);
    for (int n = 1; n <= kEmployees; ++n) {
        EmployeeRecord e =
            EmployeeBuilder()
                .Name(QStringLiteral("Sam"), QStringLiteral("Q"), QStringLiteral("Worker%1").arg(n))
                .Number(QString::number(2000 + n))
                .Build();
        e.AutoOutHours = "1";
        ASSERT_TRUE(WriteEmployeeSlot(n, e));
        QDir().mkpath(CardFolderPath(e).value());
        cards[n] = CardFolderPath(e).value() + QLatin1Char('/') +
                   CardFileName(yesterday, yesterday.addDays(6));
        CardBuilder b(e, yesterday);
        b.Punch(1, 0, QStringLiteral("12:00 am "), yesterday);
        ASSERT_TRUE(WriteCard(cards[n], b.Build()));
        AutoOutEntry entry{};
        entry.InCode = inCode;
        entry.CardPath = cards[n];
        ASSERT_TRUE(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize).WriteRecord(n, entry));
        setup.NotifyEmployees[n] = SmtpSetupRecord::kNotifyEmployee;
    }
    ASSERT_TRUE(
        RecordFile(Data("PwlSMTPSetup.inf"), SmtpSetupRecord::kRecordSize).WriteRecord(1, setup));
    const auto clockedOut = [&] {
        int out = 0;
        for (int n = 1; n <= kEmployees; ++n) {
            CardSet card{};
            out += ReadCard(cards[n], card) && !card[1].PunchText[1].IsBlank() ? 1 : 0;
        }
        return out;
    };

    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kStations; ++i) {
        stations.push_back(AutoOutStation(QStringLiteral("a%1").arg(i)));
    }
    auto* random = QRandomGenerator::global();
    int kills = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (clockedOut() < kEmployees && elapsed.elapsed() < 120000) {
        QThread::msleep(5 + random->bounded(40));
        auto& station = stations[random->bounded(kStations)];
        station->kill();
        ASSERT_TRUE(station->waitForFinished(60000));
        ++kills;
        station = AutoOutStation(QStringLiteral("k%1").arg(kills));
    }
    for (auto& station : stations) {
        station->kill();
        ASSERT_TRUE(station->waitForFinished(60000));
    }
    EXPECT_GT(kills, 0);

    // The next run of any computer (this one) finishes what the killed stations left.
    UseSystemClock();
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    Auto_Out(TheOpenCard);

    QMap<QString, int> lines;
    const RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
    const int records = static_cast<int>(queue.Length().value_or(0) / NoticeRecord::kRecordSize);
    for (int r = 1; r <= records; ++r) {
        ++lines[queue.ReadRecord<NoticeRecord>(r)->Body.Trimmed()];
    }
    EXPECT_EQ(records, kEmployees);
    for (int n = 1; n <= kEmployees; ++n) {
        SCOPED_TRACE(n);
        CardSet card{};
        ASSERT_TRUE(ReadCard(cards[n], card));
        EXPECT_EQ(card[1].PunchText[1].Trimmed(), QStringLiteral("ac01:00 am"));
        const QString line =
            AutoOutNotifyLine(n, FormatDate(yesterday, DateFmtMedium), QStringLiteral("01:00 am"));
        EXPECT_EQ(lines.value(line), 1) << line.toStdString();
        EXPECT_EQ(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize)
                      .ReadRecord<AutoOutEntry>(n)
                      ->InCode,
                  0);
    }
}

}  // namespace
}  // namespace pw::test

// A workstation in a test: opens cards of the shared program folder, writes punches and
// saves them, and runs the automatic clock-out, as another computer would. It prints one
// line for every punch whose save succeeded, so that the test can check that none was lost.
//
//   punch_station DATA_FOLDER CARD_PATH ID ROUNDS   punch ROUNDS times, slots 0-81 of page 1
//   punch_station DATA_FOLDER CARD_PATH ID 0        punch once for every line read from
//                                                   standard input, until it ends (or the
//                                                   station is killed); the test decides
//                                                   how many saves a card gets
//   punch_station DATA_FOLDER - ID auto             run the automatic clock-out over and over
//                                                   until standard input ends (or the station
//                                                   is killed), as every computer's timer does
#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_save.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "core/state_cards.h"
#include "store/employee_store.h"
#include "write/write_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>

namespace {

// Proof that one computer at a time holds a card: a marker only a lock holder creates.
bool EnterHolder(const QString& card) {
    const QByteArray path = QFile::encodeName(card + QStringLiteral(".holder"));
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

void LeaveHolder(const QString& card) {
    QFile::remove(card + QStringLiteral(".holder"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: punch_station DATA_FOLDER CARD_PATH ID ROUNDS\n");
        return 2;
    }
    pw::ResetSharedState();
    pw::DataPath = QString::fromLocal8Bit(argv[1]);
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateSeparator(QStringLiteral("/"));
    pw::SetDateFormats();
    const QString card = QString::fromLocal8Bit(argv[2]);
    const QString id = QString::fromLocal8Bit(argv[3]);
    const int rounds = QString::fromLocal8Bit(argv[4]).toInt();
    int16_t mode = pw::kLoadAll;
    pw::ReadEmployees(mode);
    if (qstrcmp(argv[4], "auto") == 0) {
        std::printf("running\n");
        std::fflush(stdout);
        // Standard input stays open while the test wants runs; it is read without waiting.
        ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
        char buffer[64];
        while (::read(0, buffer, sizeof buffer) != 0) {
            pw::Auto_Out(pw::TheOpenCard);
            QThread::usleep(1000);
        }
        return 0;
    }

    char go[16];
    for (int k = 0; rounds == 0 || k < rounds; ++k) {
        if (rounds == 0 && std::fgets(go, sizeof go, stdin) == nullptr) {
            break;
        }
        if (k % 5 == 0) {
            pw::Auto_Out(pw::TheOpenCard);
        }
        pw::TheOpenCard.CardPath = card;
        pw::TheOpenCard.CardSlot = 1;
        pw::DialogCode = 0;
        pw::LoadEditCard(pw::TheOpenCard);
        if (pw::DialogCode != 0) {
            QThread::usleep(500);
            continue;  // open on another station: try again
        }
        if (!EnterHolder(card)) {
            std::printf("OVERLAP\n");
        }
        int slot = 0;
        while (slot <= 81 &&
               !pw::TheOpenCard.CurCard[1].PunchText[static_cast<std::size_t>(slot)].IsBlank()) {
            ++slot;
        }
        const QString text = QStringLiteral("%1-%2").arg(id).arg(k);
        if (slot <= 81) {
            pw::TheOpenCard.CurCard[1].PunchText[static_cast<std::size_t>(slot)] = text;
            pw::TheOpenCard.CurCard[1].PunchDate[static_cast<std::size_t>(slot)] = "Dec 14 2026";
        }
        pw::NoticeText[6] = (slot & 1) ? QStringLiteral("OUT") : QStringLiteral("IN");
        LeaveHolder(card);
        const pw::IoStatus saved = pw::SaveEditCard(pw::TheOpenCard);
        if (saved && slot <= 81) {
            std::printf("saved %d %s\n", slot, qPrintable(text));
            std::fflush(stdout);
        }
    }
    return 0;
}

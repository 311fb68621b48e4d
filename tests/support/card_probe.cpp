// Opens one time card for punching from a separate process, as a second computer on the
// shared folder would, and prints the result: the DialogCode, then "held" while it keeps
// the lock. With a third argument it holds the card until standard input closes; with "lock"
// as the third it only takes the card's lock, as a computer showing the card or finishing a
// move of it does, and holds that.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/shared_state.h"

#include <cstring>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: card_probe DATA_FOLDER CARD_PATH [hold]\n");
        return 2;
    }
    pw::ResetSharedState();
    pw::DataPath = QString::fromLocal8Bit(argv[1]);
    pw::TheOpenCard.CardPath = QString::fromLocal8Bit(argv[2]);
    pw::DialogCode = 0;
    if (argc > 3 && std::strcmp(argv[3], "lock") == 0) {
        pw::TheOpenCard.CardLockNo = pw::LockCard(pw::TheOpenCard.CardPath);
    } else {
        pw::LoadEditCard(pw::TheOpenCard);
    }
    std::printf("%d %s\n", pw::DialogCode, pw::TheOpenCard.CardLockNo != 0 ? "held" : "free");
    std::fflush(stdout);
    if (argc > 3) {
        int c;
        while ((c = std::getchar()) != EOF) {
        }
    }
    pw::ReleaseCardLock(pw::TheOpenCard);
    return 0;
}

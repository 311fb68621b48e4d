// Any bytes as the record of a move of time cards that stopped half way (a transfer into a new
// card, a close, a re-open), in a card folder beside two cards it may name (the seed card of
// fuzz_card_file under the names of the week of 14 December and of 17 December), once in the
// folder of records and once where an earlier release kept it: the start's finish of every
// record of every card folder, then the settling of that folder as the opening of its card runs
// it, and the words of what stays.
//
// The record's decoder refuses a name that leads out of its folder, so the finish touches
// nothing outside the program folder.
#include "cards/card_move_record.h"
#include "support/fuzz_input.h"

namespace {

const QString kFolder = QStringLiteral("PwlCards/AdaBLovelace1001/");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    static const QByteArray card = fuzz::Seed("card_file/one_page_clocked_in.Crd");
    fuzz::StartInput();
    const QString week =
        fuzz::PutFile(kFolder + QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd"), card);
    fuzz::PutFile(kFolder + QStringLiteral("Dec 17 2026 - Dec 23 2026.Crd"), card);
    fuzz::PutFile(kFolder + QStringLiteral("20261214-20261223.cmv"), fuzz::Bytes(data, size));
    fuzz::PutFile(kFolder + QStringLiteral("Card Moves/20261214-20261223.cmv"),
                  fuzz::Bytes(data, size));
    const CardMovesOutcome atStart = FinishAllCardMoves();
    (void)atStart.told.join(QStringLiteral("\n\n"));
    fuzz::PutFile(kFolder + QStringLiteral("Card Moves/20261214-20261223.cmv"),
                  fuzz::Bytes(data, size));
    const CardFolderDoor atOpening = SettleCardsOf(week);
    (void)atOpening.outcome.told.join(QStringLiteral("\n\n"));
    (void)atOpening.why;
    // What the program itself would write from what it read: the record encoded again.
    if (const auto record = DecodeCardMoveRecord(fuzz::Bytes(data, size))) {
        (void)EncodeCardMoveRecord(*record);
        (void)CardMoveRecordPath(*record);
    }
    return 0;
}

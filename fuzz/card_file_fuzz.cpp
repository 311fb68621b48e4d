// Any bytes as a time card, and as the card of the week before and the week after it: the
// opening's read under the card's lock, the neighbouring cards and their link rows, the punch
// state, the card back, then the card face of every page and of all projects, as the main
// window computes them for the card it shows.
#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_state.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString folder = QStringLiteral("PwlCards/AdaBLovelace1001/");
    fuzz::PutFile(folder + QStringLiteral("Dec 07 2026 - Dec 13 2026.Crd"), bytes);
    fuzz::PutFile(folder + QStringLiteral("Dec 21 2026 - Dec 27 2026.Crd"), bytes);
    OpenCard& card = TheOpenCard;
    card.CardPath = fuzz::PutFile(folder + QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd"), bytes);
    DialogCode = 0;
    LoadEditCard(card);
    if (DialogCode != 0) {
        return 0;  // refused: nothing else reads it
    }
    (void)LoadPrevCard(card);
    (void)LinkTimes(1);
    (void)LinkTimes(2);
    (void)GetPunchState(card.CurCard);
    (void)CardBackTextOf(card.CurCard[1], QStringLiteral("Employee ID"));
    const int pages = card.CurCard[1].PageCount;
    for (int page = 1; page <= pages; ++page) {
        card.PageIndex = static_cast<int16_t>(page);
        DisplayCardTimes(card);
    }
    card.PageIndex = kAllProjectsPage;
    DisplayCardTimes(card);
    ReleaseCardLock(card);
    return 0;
}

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
    CardPath = fuzz::PutFile(folder + QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd"), bytes);
    DialogCode = 0;
    LoadEditCard();
    if (DialogCode != 0) {
        return 0;  // refused: nothing else reads it
    }
    (void)LoadPrevCard();
    (void)LinkTimes(1);
    (void)LinkTimes(2);
    (void)GetPunchState(2);
    (void)CardBackTextOf(CurCard[1], QStringLiteral("Employee ID"));
    const int pages = CurCard[1].PageCount;
    for (int page = 1; page <= pages; ++page) {
        PageIndex = static_cast<int16_t>(page);
        DisplayCardTimes();
    }
    PageIndex = kAllProjectsPage;
    DisplayCardTimes();
    ReleaseCardLock();
    return 0;
}

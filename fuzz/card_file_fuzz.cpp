// Any bytes as a time card: the opening's read under the card's lock, then the card face of
// every page and of all projects, as the main window computes them for the card it shows.
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    CardPath =
        fuzz::PutFile(QStringLiteral("PwlCards/AdaBLovelace1001/Dec 14 2026 - Dec 20 2026.Crd"),
                      fuzz::Bytes(data, size));
    DialogCode = 0;
    LoadEditCard();
    if (DialogCode != 0) {
        return 0;  // refused: nothing else reads it
    }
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

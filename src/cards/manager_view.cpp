// The manager's view of a card from the card panel's results.
#include "cards/manager_view.h"

#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "cards/neighbour_cards.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_paths.h"

namespace pw {

int16_t ViewPage(const CardSet& card, const QString& chosenProject,
                 std::optional<int16_t> shownBefore) {
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    int16_t start = pages > 1 ? static_cast<int16_t>(kAllProjectsPage) : int16_t{1};
    if (shownBefore && pages > 1 &&
        (*shownBefore == kAllProjectsPage || (*shownBefore >= 1 && *shownBefore <= pages))) {
        start = *shownBefore;
    }
    return ChosenProjectPage(card, chosenProject).value_or(start);
}

IoStatus ShowCardFront(OpenCard& card, const QString& relativePath, bool keepShownPage,
                       QString* notice) {
    if (notice != nullptr) {
        notice->clear();
    }
    QString relative = relativePath.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + relative;
    const std::optional<int16_t> shownBefore =
        keepShownPage ? std::optional<int16_t>(card.PageIndex) : std::nullopt;
    // A move of the card's times that stopped half way is finished first, as at any opening of
    // the card: the view never shows times that the move would count on two cards, and a card
    // the move took away is not shown.
    if (const std::optional<QString> movedAway = FinishCardMovesBeforeOpening(path)) {
        return IoStatus::Fail(*movedAway);
    }
    // Pages beyond the card's own keep what the shown card held, as every read of a card does.
    CardSet scratch = card.CurCard;
    const IoStatus read = ReadCard(path, scratch);
    if (!read.ok) {
        return read;
    }
    ClearCardBack();
    card.CurCard = scratch;
    card.CardPath = path;
    const QStringList skipped = LoadPrevCard(card);
    if (notice != nullptr) {
        *notice = ShiftLeftOutText(card.CurCard, skipped, NextCardPath).value_or(QString());
    }
    ShowProjectMenu(card.CurCard);
    const QString chosen =
        Hooks.CardOpening.ChosenProject ? Hooks.CardOpening.ChosenProject() : QString();
    card.PageIndex = ViewPage(card.CurCard, chosen, shownBefore);
    DisplayCardTimes(card);
    BackOfCard(card);
    if (Hooks.CardBack.Shown && Hooks.CardBack.Shown() && Hooks.CardBack.TurnOver) {
        Hooks.CardBack.TurnOver(true);
    }
    return read;
}

}  // namespace pw

// The back of the shown card, without a window: what its reset writes, the header and rates it
// takes from the card's first page, and how turning the card over lays the screen out. The
// card printing prints the back from the same labels, so these texts are what a printed back
// shows. The main window's writer applies them.
#pragma once

#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/open_card.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace pw {

// One caption of a control of the back: control name, element (-1 for a single control).
struct BackCaption {
    QString control;
    int index = -1;
    QString text;
    friend bool operator==(const BackCaption&, const BackCaption&) = default;
};

// The back as it is reset before another card is shown: these captions, every filing status
// box cleared and the two notes (shift reduction, partial hours) hidden.
std::vector<BackCaption> ClearedBackCaptions();

// The employee header of the face and the back from a card's first page: trimmed texts,
// never-written bytes left out, the comment in lower case.
struct CardHeader {
    QString name;
    QString number;
    QString ssn;
    QString comment;
    QString exemptions;
    int filingBox = -1;  // 0 single, 1 married, 2 head of household, 3 tax exempt, -1 none
};
CardHeader CardHeaderOf(const CardPage& head);

// The elements of RateLabel that come from the card itself (BackRates).
inline constexpr BoundedArray<int, 0, 11> kCardRateLabels{1,  8,  20, 21, 22, 25,
                                                          26, 27, 28, 29, 33, 34};

// Everything the back takes from the shown card: the header, the identification caption and
// the rates by RateLabel element (only kCardRateLabels are meant).
struct CardBackText {
    CardHeader header;
    QString idCaption;
    BoundedArray<QString, 0, 40> rates;
    bool hidePay = false;  // the quick view: no identification number, no rates
};
// `idCaption` as stored: its blanks and never-written bytes are left out.
CardBackText CardBackTextOf(const CardPage& head, const QString& idCaption);

// BackOfCard: the header, rates and filing status of the first page of the card's CurCard onto
// the back (the card printing calls it before it prints a back).
void BackOfCard(const OpenCard& card);

// ClearCardBack: the back reset (ClearedBackCaptions).
void ClearCardBack();

// What decides a turn of the card.
struct TurnInputs {
    bool backShown = false;        // CardBack visible before the turn
    bool relayBack = false;        // the caller shows the back again for a new card
    bool managerPanel = false;     // MgrPanel enabled
    bool quickView = false;        // "Hide Quick View" visible
    bool resultSelected = false;   // a row of the manager panel's results selected
    bool punchPanelShown = false;  // Picture5 visible (an employee's own card)
};

// The screen after a turn. Offsets in twips: the back relative to Panel1 while shown (at
// kBackAwayLeft, 0 of the main panel while the face shows); the project selector relative to
// Panel1 on the face and to CardBack on the back.
struct TurnLayout {
    bool backShown = false;
    QString tip;              // CardOverButton's tool tip, the side a click shows next
    QPoint backAt;            // CardBack
    QPoint selectorAt;        // SSPanel23
    bool faceButtons = true;  // EditedTimes and Picture7(0)
    // SSPanel2, SSPanel9 and Picture11: shown, hidden, or left as they are
    std::optional<bool> actionPanels;
    bool updateInfo = false;  // ibutton34(21) and Label39(21)
};
inline constexpr int kBackAwayLeft = 12000;
TurnLayout TurnCard(const TurnInputs& in);

}  // namespace pw

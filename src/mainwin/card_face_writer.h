// Copies a computed card face and the opening's screen into the main window's controls.
#pragma once

#include "clock/rack_panel_ui.h"
#include "clock/ribbon_panel_ui.h"
#include "clock/time_editor_ui.h"
#include "mainwin/caption_strip_ui.h"
#include "mainwin/card_back_ui.h"
#include "mainwin/card_face_ui.h"
#include "mainwin/icon_bar_ui.h"
#include "mainwin/manager_panel_ui.h"

#include <QString>

namespace pw {

struct CardBackText;
struct CardFaceModel;
struct CardScreen;
struct LinkRow;

// The areas of the main window a card's screen is written into.
struct CardScreenViews {
    CardFaceView* face = nullptr;
    CardBackView* back = nullptr;
    RibbonView* ribbon = nullptr;
    RackView* rack = nullptr;
    CaptionStripView* chrome = nullptr;
    IconBarView* icons = nullptr;
    ManagerPanelView* manager = nullptr;
    TimeEditorView* editor = nullptr;
};

class CardFaceWriter {
public:
    explicit CardFaceWriter(CardScreenViews views) : v_(views) {}

    // Every caption, tag, colour, place and visibility of the face and back that the model
    // holds.
    void WriteCardFace(const CardFaceModel& face);

    // The card in place of the rack: header of the face and back from CurCard, the back's
    // rates, the action buttons by the employee's rights, the quick view's differences.
    void WriteCardScreen(const CardScreen& screen);

    // The rack back in place of the card, and everything the opening took away put back.
    void CloseCardScreen();

    // Takes a piece of the chrome off the screen for a card (an employee's or the manager's
    // card panel), marked so that CloseCardScreen brings it back; one already hidden stays so.
    static void HideUnderCard(QWidget* widget);

    // The back's header, identification caption, rates and filing status (BackOfCard).
    void WriteCardBack(const CardBackText& text);

    // ClearCardBack: the back's figures reset, the filing boxes cleared, the two notes hidden.
    void ClearCardBackControls();

    // CardOverButton_Click: turns the card over; with `relayBack` the back stays up and is laid
    // out again (for a newly shown card).
    void CardOverButton_Click(bool relayBack = false);

    // The link row: its header (Label25) and its day's slots (TimeLabel 84 to 95, Picture7(1)).
    void WriteLinkHeader(const QString& weekday, const QString& date);
    void WriteLinkRow(const LinkRow& row);

private:
    // The manager's card panel is in use: enabled and moved onto the screen from its place
    // beyond the window's right edge.
    bool ManagerPanelShowing() const;
    // The chrome an open card takes off the screen.
    BoundedArray<QWidget*, 0, 5> ChromeUnderCard() const;

    CardScreenViews v_;
};

}  // namespace pw

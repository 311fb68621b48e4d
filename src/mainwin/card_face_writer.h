// Copies a computed card face and the opening's screen into the main window's controls.
#pragma once

#include <QString>

namespace pw {

class Form1;
struct CardBackText;
struct CardFaceModel;
struct CardScreen;
struct LinkRow;

// Every caption, tag, colour, place and visibility of the face and back that the model holds.
void WriteCardFace(Form1& window, const CardFaceModel& face);

// The card in place of the rack: header of the face and back from CurCard, the back's rates,
// the action buttons by the employee's rights, the quick view's differences.
void WriteCardScreen(Form1& window, const CardScreen& screen);

// The rack back in place of the card, and everything the opening took away put back.
void CloseCardScreen(Form1& window);

// The back's header, identification caption, rates and filing status (BackOfCard).
void WriteCardBack(Form1& window, const CardBackText& text);

// ClearCardBack: the back's figures reset, the filing boxes cleared, the two notes hidden.
void ClearCardBackControls(Form1& window);

// CardOverButton_Click: turns the card over; with DialogCode kRelayCardBack the back stays up
// and is laid out again (DialogCode 0 afterwards).
void CardOverButton_Click(Form1& window);

// The link row: its header (Label25) and its day's slots (TimeLabel 84 to 95, Picture7(1)).
void WriteLinkHeader(Form1& window, const QString& weekday, const QString& date);
void WriteLinkRow(Form1& window, const LinkRow& row);

}  // namespace pw

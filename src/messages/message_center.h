// What the message composer (Form13) and the message center (Form10) decide: who may be written
// to, which names a sending goes to, and the printout of the message on display.
#pragma once

#include "messages/message_files.h"
#include "platform/printer_page.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pw {

inline constexpr int16_t kEmployeeMailMode = 5;

struct ComposerItem {
    QString text;  // one blank and a mailbox name
    int slot = 0;  // 0 for management
    bool selected = false;
};

struct ComposerStart {
    bool noticeShown = false;  // "Management has not activated employee to employee messaging."
    std::vector<ComposerItem> items;  // in alphabetical order
};

// The composer's recipient list for the mailbox that the center has open.
ComposerStart ComposerRecipients(int16_t mailMode, const QString& mailOwner, int16_t empMsgOn);

// The recipients of a sending: every item (`all`) or the selected ones, with their positions.
std::vector<Recipient> ChosenRecipients(const std::vector<ComposerItem>& items, bool all);

// The mailbox folder the center shows.
QString CenterMailbox(int16_t mailMode, const QString& mailOwner);

// The message on display, as the center prints it.
struct MessagePrintout {
    QString who;        // Label1(7): "Message Sent By :" or "Message Sent To :"
    QString name;       // WhoName
    QString sent;       // SendDate
    QString read;       // RecDate
    QStringList lines;  // the text as the screen wraps it
    QString family;     // the text box's typeface
};

// Draws the printout on `page` (positions in twips from the left edge) and ends the document.
bool PrintMessage(PageSink& page, const MessagePrintout& m);

}  // namespace pw

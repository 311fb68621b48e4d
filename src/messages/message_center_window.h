// The message composer (Form13), in which the owner of the open mailbox writes one text to one,
// several or all names of a recipient list, and the message center (Form10), which shows one
// mailbox as its received and sent lists, opens, prints and deletes messages and opens the
// composer.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "messages/message_center.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <optional>

class QMenu;
class QAction;

namespace pw {

// The composer's buttons are the faces `iconbutton` 0 and 1 with their captions `Label3`.
#define FORM13_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)     \
    ONE(ClickLabel, ResetWindow)    \
    ONE(ClickLabel, Image2)         \
    ARRAY(QListWidget, List1, 1)    \
    ONE(QWidget, Picture1)          \
    ONE(QLabel, Label1_2)           \
    ONE(QLabel, SendDate)           \
    ARRAY(QLabel, iconbutton, 2)    \
    ARRAY(ClickLabel, Label3, 2)

class Form13 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form13(QWidget* parent = nullptr);

    PW_CONTROL_MEMBERS(FORM13_CONTROLS)  // Label1_2 is the notice; List1[0] the one list
    QPlainTextEdit* Text1 = nullptr;
    BoundedArray<IconButton, 0, 1> Buttons{};  // 0 Finished, 1 Send
    QTimer* Timer1 = nullptr;

    // Fills the list (LoadEmployees and the Management item) and the send date.
    void Timer1_Timer();
    // 1 sends through the menu, 0 closes.
    void iconbutton_Click(int index);
    // The sending itself for menu choice `choice` (0 selected names, 1 all names).
    void SendTo(int choice);

private:
    ControlTree tree_;
    ComposerStart start_;
};

// The center's buttons are the faces `iconbutton` 0, 1, 3, 20 and 21 with their captions
// `Label2`.
#define FORM10_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)     \
    ONE(ClickLabel, ResetWindow)    \
    ONE(ClickLabel, Image2)         \
    ARRAY(QListWidget, List1, 2)    \
    ARRAY(QLabel, Label3, 2)        \
    ONE(QLabel, Label1_7)           \
    ONE(QLabel, WhoName)            \
    ONE(QLabel, SendDate)           \
    ONE(QLabel, RecDate)            \
    ONE(QLabel, VerifiedLbl)        \
    ONE(QWidget, Picture1)          \
    ONE(QWidget, Panel2)            \
    ARRAY(QLabel, iconbutton, 22)   \
    ARRAY(ClickLabel, Label2, 22)

class Form10 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form10(QWidget* parent = nullptr);

    PW_CONTROL_MEMBERS(FORM10_CONTROLS)
    QPlainTextEdit* Text1 = nullptr;
    BoundedArray<IconButton, 0, 21> Buttons{};  // 0, 1, 3, 20, 21
    QTimer* Timer1 = nullptr;

    // Reads the mailbox into both lists (ChkMsgs / MgrMsgs) with the count warnings.
    void Timer1_Timer();
    // Opens the clicked line of list `index` (0 received, 1 sent).
    void List1_Click(int index);
    // 0 Finished, 1 Print, 3 Compose, 20 / 21 Delete (sent / received).
    void iconbutton_Click(int index);
    // The deletion of list `index` for menu choice `choice` (0 the selected line, 1 all).
    void DeleteFrom(int index, int choice);
    // Prints the message on display on `page`, or (when null) on the current printer, telling
    // the user when that printer did not print it.
    bool PrtMsg(PageSink* page = nullptr);
    // The lines of the message text as the text box wraps them.
    QStringList ShownLines() const;

private:
    void UpdatePrint();
    void FillList(int index, const std::vector<MessageLine>& lines);
    // Reads the mailbox into the sent list, and with `received` into the received list too,
    // with their counts; a mailbox that cannot be read is told.
    MailboxContent ReadLists(bool received);

    ControlTree tree_;
};

// Installs the message center as the main window's opener (its composer comes with it). The
// center opens over the window `mainWindow` gives, when there is one.
void InstallMessageWindows(std::function<QWidget*()> mainWindow = {});

}  // namespace pw

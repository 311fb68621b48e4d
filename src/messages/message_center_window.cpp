/*
 * Runs two borderless windows: Form10 shows a mailbox's received and sent messages and opens,
 * prints and deletes them; Form13, opened from it, writes and sends a new one. The constructors
 * build the controls and start a one-shot timer, whose handler fills the lists from the globals
 * MailMode and MailOwner, so these must be set before a window opens and hold while it is up.
 * Form10's rows carry their file path in the user data, and opening and deleting go by that path.
 * Form13's rows instead match the items in start_ by position. InstallMessageWindows makes the
 * center reachable through the program's hooks.
 */
#include "messages/message_center_window.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "messages/message_windows_layout.h"
#include "platform/modal.h"
#include "platform/printer_page.h"
#include "platform/printers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace pw {

namespace {

constexpr int16_t kPresetOneButton = 2425;
constexpr int kComposerStartMsecs = 120;
constexpr int kCenterStartMsecs = 160;

// The window a message window was opened over, past the windows between: the main window for
// the center and for the composer the center opens.
QWidget* OpenedOver(QWidget* window) {
    // Climbs to the last ancestor: for a composer over the center over the main window it passes
    // the center and returns the main window. Without a parent the result is null.
    QWidget* over = window->parentWidget();
    while (over != nullptr && over->parentWidget() != nullptr) {
        over = over->parentWidget();
    }
    return over;
}

// Takes the path out of the "visible^path" text that FillList and List1_Click store. A null item
// or a line without a caret gives an empty string, which callers treat as "no file".
QString PathOf(const QListWidgetItem* item) {
    const QString line = item ? item->data(Qt::UserRole).toString() : QString();
    const qsizetype caret = line.indexOf(QLatin1Char('^'));
    return caret < 0 ? QString() : line.mid(caret + 1);
}

QPlainTextEdit* TextBox(QWidget* frame, int index) {
    auto* text = new QPlainTextEdit(frame);
    text->setObjectName(ControlName(QStringLiteral("Text1"), index));
    // The size is taken once from the frame, so the frame must already have its final geometry
    // here.
    text->setGeometry(frame->rect());
    text->setFont(ProgramFont(11));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return text;
}

// Draws a list line's tab-separated fields at the list's tab stops (in the list box's tab-stop
// units, a quarter of the average character width), as the message lists lay out their columns.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(std::vector<int> stops, QObject* parent)
        : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

    // The style first draws the row with its text emptied, which leaves the background and
    // selection; the fields are then painted over it one by one. Drawing starts at field 1, so
    // whatever stands before the first tab is not shown.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QStringList fields = plain.text.split(QLatin1Char('\t'));
        plain.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        // Adding 3 rounds the quarter up: an average width of 7 gives 2 pixels, so stop 35 lies 70
        // pixels in; a width of 9 gives 3 and 105 pixels. The floor of 2 keeps columns apart in
        // very small fonts.
        const int unit = std::max(2, (option.fontMetrics.averageCharWidth() + 3) / 4);
        painter->save();
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const std::size_t stop = static_cast<std::size_t>(i - 1);
            // Field i uses stop i - 1 and ends where the next stop begins, the last one at the
            // row's right edge. With stops 2, 143, 254 and a unit of 2, field 2 runs from 286 to
            // 508 pixels. A field beyond the last stop falls back to the row's left edge.
            const int x = option.rect.left() + (stop < stops_.size() ? stops_[stop] * unit : 0);
            const int right = stop + 1 < stops_.size()
                                  ? option.rect.left() + stops_[stop + 1] * unit
                                  : option.rect.right();
            painter->drawText(QRect(x, option.rect.top(), right - x, option.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, fields[i]);
        }
        painter->restore();
    }

private:
    std::vector<int> stops_;
};

// The caption line drags the window, `reset` puts it back over the window it was opened over
// and `help` opens the guide.
void Dress(BorderlessDialog* window, ClickLabel* caption, ClickLabel* reset, ClickLabel* help) {
    DragsWindow(caption);
    reset->setCursor(ProgramCursor());
    // The window underneath is looked up at the click, so its present position counts; a window
    // without a parent stays where it is.
    QObject::connect(reset, &ClickLabel::clicked, window, [window] {
        if (QWidget* over = OpenedOver(window)) {
            window->move(over->pos());
        }
    });
    QObject::connect(help, &ClickLabel::clicked, window, [] {
        if (Hooks.Menus.OpenGuide) {
            Hooks.Menus.OpenGuide();
        }
    });
}

}  // namespace

// The composer.

Form13::Form13(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(QStringLiteral("Form13"));
    SetSizeTwips(kComposerWidth, kComposerHeight);
    SetBackground(this, Rgb(244, 246, 250));
    // The controls must exist before PW_BIND_CONTROLS ties the members to them; the lines after it
    // already use CaptionLbl, List1 and the others.
    tree_.Build(ComposerControls());
    ShowWindowPictures(tree_, QStringLiteral("Form13"));
    PW_BIND_CONTROLS(FORM13_CONTROLS, tree_);
    Dress(this, CaptionLbl, ResetWindow, Image2);
    List1[0]->setSelectionMode(QAbstractItemView::MultiSelection);
    Text1 = TextBox(Picture1, 1);
    GuardKeptText(Text1, QString::fromLatin1(kMessageKeeper));
    // Cuts typed or pasted text to kMaxMessageBody characters. setPlainText fires this signal
    // again, but the text is then no longer over the limit, so the nested call does nothing.
    // Replacing the text resets the caret, hence it is put back at the end.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Text1->toPlainText();
        if (text.size() > kMaxMessageBody) {
            QTextCursor c = Text1->textCursor();
            Text1->setPlainText(text.left(kMaxMessageBody));
            c.setPosition(kMaxMessageBody);
            Text1->setTextCursor(c);
        }
    });
    for (int i = 0; i <= 1; ++i) {
        Buttons[i] = AsIconButton(iconbutton[i], Label3[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { iconbutton_Click(i); });
    }
    if (QWidget* center = parentWidget()) {
        move(center->window()->pos() + QPoint(0, Twips(450)));
    }
    // The list is filled from the timer and not here, because a timer fires only once the event
    // loop runs, which lets the window come up first.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kComposerStartMsecs);
    connect(Timer1, &QTimer::timeout, this, &Form13::Timer1_Timer);
    Timer1->start();
}

// Sets the window to its starting state. start_ keeps the items behind the rows, and SendTo relies
// on row i of List1[0] being start_.items[i], so the rows must not be sorted or filtered on their
// own.
void Form13::Timer1_Timer() {
    Timer1->stop();
    start_ = ComposerRecipients(MailMode, MailOwner, EmpMsgOn);
    Label1_2->setVisible(start_.noticeShown);
    List1[0]->clear();
    for (const ComposerItem& item : start_.items) {
        auto* line = new QListWidgetItem(item.text, List1[0]);
        line->setData(Qt::UserRole, item.slot);
        // Selecting works only because the item was already put into the list by its constructor;
        // an item outside a list ignores it.
        line->setSelected(item.selected);
    }
    Text1->clear();
    SendDate->setText(FormatDate(Now().date(), DateFmtShort));
    Text1->setFocus();
}

// Button 0 closes the window without sending; button 1 offers the two ways to send.
void Form13::iconbutton_Click(int index) {
    Text1->setFocus();
    if (index == 0) {
        done(0);
        return;
    }
    if (index != 1) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu_send"));
    QAction* selected = menu.addAction(QStringLiteral("Send To Selected Names Only"));
    selected->setObjectName(QStringLiteral("mitem_sendto_0"));
    QAction* all = menu.addAction(QStringLiteral("Send To All Names In The List"));
    all->setObjectName(QStringLiteral("mitem_sendto_1"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("mitem_cancelsend"));
    selected->setEnabled(!List1[0]->selectedItems().isEmpty());
    all->setEnabled(List1[0]->count() > 0);
    // A set PopupMenu hook takes the place of the real menu and returns the chosen action. Cancel,
    // or closing the menu (a null action), matches neither entry below, so nothing is sent.
    QAction* chosen = Hooks.PopupMenu
                          ? Hooks.PopupMenu(menu)
                          : menu.exec(Buttons[1].face->mapToGlobal(QPoint(0, -Twips(300))));
    if (chosen == selected || chosen == all) {
        SendTo(chosen == all ? 1 : 0);
    }
}

// Copies the rows' selection into start_.items, lets ChosenRecipients pick from them and hands the
// text to SendMessageFiles. A choice of 1 takes every item, 0 only the selected ones. The window
// stays open with its text afterwards, whether or not the sending succeeded.
void Form13::SendTo(int choice) {
    for (int i = 0; i < List1[0]->count() && i < static_cast<int>(start_.items.size()); ++i) {
        start_.items[static_cast<std::size_t>(i)].selected = List1[0]->item(i)->isSelected();
    }
    const std::vector<Recipient> recipients = ChosenRecipients(start_.items, choice == 1);
    if (recipients.empty()) {
        return;
    }
    // The last guard before the files: a character they would turn into "?" stops the message.
    if (RefusedUnkept(QString::fromLatin1(kMessageKeeper), Text1->toPlainText())) {
        return;
    }
    const SendReport report = SendMessageFiles(MsgSender, recipients, Text1->toPlainText(), Now());
    MsgShrink = 5700;
    // Failures are reported per recipient: the others in the list may well have received the
    // message, so sending again to everybody could deliver it twice.
    if (report.failures.isEmpty()) {
        ShowProgramMessage(QStringLiteral("Your message has been sent."),
                           QStringLiteral("Message Sent"), kPresetOneButton);
    } else {
        ShowProgramMessage(QStringLiteral("Your message could not be delivered to everybody:") +
                               NL2.Raw() + report.failures.join(NL.Raw()),
                           QStringLiteral("Message Not Sent"), kPresetOneButton);
    }
}

// The message center.

Form10::Form10(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(QStringLiteral("Form10"));
    SetSizeTwips(kCenterWidth, kCenterHeight);
    SetBackground(this, Rgb(244, 246, 250));
    tree_.Build(CenterControls());
    ShowWindowPictures(tree_, QStringLiteral("Form10"));
    PW_BIND_CONTROLS(FORM10_CONTROLS, tree_);
    Dress(this, CaptionLbl, ResetWindow, Image2);
    Text1 = TextBox(Picture1, 1);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    // The print button follows the text box through this signal, so code that fills or clears
    // Text1 need not touch the button.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { UpdatePrint(); });
    for (int i : {0, 1, 3, 20, 21}) {
        Buttons[i] = AsIconButton(iconbutton[i], Label2[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { iconbutton_Click(i); });
    }
    // Nothing is selected yet, so neither delete button has a list to work on; List1_Click enables
    // the matching one.
    Buttons[20].SetEnabled(false);
    Buttons[21].SetEnabled(false);
    for (int k = 0; k <= 1; ++k) {
        // A view does not take ownership of its delegate, so the list is passed as parent to have
        // it deleted with the list.
        List1[k]->setItemDelegate(new TabStopDelegate(
            k == 0 ? std::vector<int>{2, 35, 163, 264} : std::vector<int>{2, 143, 254}, List1[k]));
        List1[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A message chosen with the arrow keys opens with Enter, as a click opens it.
        OnRowChosen(List1[k], [this, k] { List1_Click(k); });
    }
    WhoName->clear();
    SendDate->clear();
    RecDate->clear();
    // Called by hand, as the text box starts empty and no textChanged has set the button yet.
    UpdatePrint();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kCenterStartMsecs);
    connect(Timer1, &QTimer::timeout, this, &Form10::Timer1_Timer);
    Timer1->start();
}

// Replaces the rows of one list, 0 for received and 1 for sent, and shows the count in its label.
// Clearing also drops the list's selection, so the caller has to see to the matching delete
// button.
void Form10::FillList(int index, const std::vector<MessageLine>& lines) {
    List1[index]->clear();
    for (const MessageLine& line : lines) {
        auto* item = new QListWidgetItem(line.visible, List1[index]);
        // The path follows the visible text after a caret; PathOf takes it apart again.
        item->setData(Qt::UserRole, line.visible + QLatin1Char('^') + line.path);
    }
    Label3[index]->setText(QStringLiteral("(%1)").arg(List1[index]->count()));
}

// Does the first reading of the mailbox. In employee mode MsgSender is left as the opener set it;
// otherwise it becomes management, and the composer sends under that name.
void Form10::Timer1_Timer() {
    Timer1->stop();
    const bool employee = MailMode == kEmployeeMailMode;
    if (employee) {
        Label1_7->setText(QStringLiteral("Message Sent By :"));
    } else {
        MsgSender = QString::fromLatin1(kManagementMailbox);
    }
    const MailboxContent box = ReadLists(true);
    if (employee) {
        // The warnings come after ReadLists, so the lists are already filled behind the message
        // boxes. Management's mailbox raises none.
        for (const auto& [title, text] : MailboxWarnings(box)) {
            Beep();
            ShowSystemMessage(text, title, MessageButtons::Ok, MessageIcon::Information);
        }
    }
}

// Reads the whole mailbox, but with `received` false refills only the sent list, which keeps the
// selection in the received one. The content is returned so that the first reading can also draw
// its warnings from it.
MailboxContent Form10::ReadLists(bool received) {
    Panel2->show();
    Panel2->raise();
    const MailboxContent box = ReadMailbox(CenterMailbox(MailMode, MailOwner));
    if (received) {
        FillList(0, box.received);
    }
    FillList(1, box.sent);
    Panel2->hide();
    // Whatever could be read is already listed; the message only tells which part is absent.
    // Panel2 is hidden first so that it does not stay up behind the box.
    if (!box.unreadable.isEmpty()) {
        ShowSystemMessage(box.unreadable + QStringLiteral("\n\nThe messages in it are not shown."),
                          QStringLiteral("Mailbox Cannot Be Read"), MessageButtons::Ok,
                          MessageIcon::Warning);
    }
    return box;
}

// Opens the chosen message of list `index` and puts it on display. Only one list has a selection
// at a time, and the delete button of that list alone is enabled: 21 for received, 20 for sent.
void Form10::List1_Click(int index) {
    const int other = 1 - index;
    List1[other]->clearSelection();
    // Switched before the file is opened, so a message that cannot be opened can still be deleted.
    // In that case the earlier message also stays on display.
    Buttons[index == 0 ? 21 : 20].SetEnabled(true);
    Buttons[index == 0 ? 20 : 21].SetEnabled(false);
    QListWidgetItem* item = List1[index]->currentItem();
    const QString path = PathOf(item);
    if (!item || path.isEmpty()) {
        return;
    }
    // Only a received message is given today's date, as opening it may mark it read.
    std::optional<OpenedMessage> opened =
        index == 0 ? OpenReceivedMessage(path, Now().date()) : OpenSentMessage(path);
    if (!opened) {
        return;  // removed meanwhile, or unreadable
    }
    // The status has two shades of trouble. When it is not good but Done(), the read mark was made
    // and only a reservation is passed on; otherwise the mark itself may not have been kept, and
    // the next branch warns. The message is shown either way.
    if (!opened->stored && opened->stored.Done()) {
        ShowSystemMessage(opened->stored.message + NL2.Raw() +
                              QStringLiteral("The message is shown and marked read."),
                          QStringLiteral(" Message Marked Read"), MessageButtons::Ok,
                          MessageIcon::Information);
    } else if (!opened->stored) {
        ShowSystemMessage(opened->stored.message + NL2.Raw() +
                              QStringLiteral("The message is shown, but it may still be listed "
                                             "as new and its sender may not see it as read."),
                          QStringLiteral(" Message Not Marked Read"), MessageButtons::Ok,
                          MessageIcon::Warning);
    }
    // Opening a received message can leave it under another path. The row must take over the new
    // one, or a later click or deletion would look for a file that is no longer there.
    if (index == 0 && opened->path != path) {
        QString visible = item->text();
        // the viewed mark is the last field before the closing tab
        if (visible.endsWith(QStringLiteral("\tN\t"))) {
            // The three characters cut off are tab, N, tab: a line ending in "\tN\t" comes back
            // ending in "\tY\t", with the earlier columns untouched.
            visible = visible.left(visible.size() - 3) + QStringLiteral("\tY\t");
        }
        item->setText(visible);
        // The user data holds its own copy of the visible text, so it is rebuilt along with the
        // row.
        item->setData(Qt::UserRole, visible + QLatin1Char('^') + opened->path);
    }
    Label1_7->setText(index == 0 ? QStringLiteral("Message Sent By :")
                                 : QStringLiteral("Message Sent To :"));
    WhoName->setText(index == 0 ? opened->record.SenderName.Trimmed()
                                : opened->record.RecipientName.Trimmed());
    Text1->setPlainText(opened->body);
    VerifiedLbl->setVisible(opened->verified);
    SendDate->setText(ShownMessageDate(opened->record.DateSent.RightTrimmed()));
    RecDate->setText(ShownMessageDate(opened->record.DateRead.RightTrimmed()));
}

// Printing is offered only for text that is more than blanks.
void Form10::UpdatePrint() {
    Buttons[1].SetEnabled(!Text1->toPlainText().trimmed().isEmpty());
}

// Deletes from list `index`, the selected message for choice 0 or the whole list for 1. The
// display is cleared first, even if a file then turns out to be undeletable, and clearing Text1
// also disables printing through its signal.
void Form10::DeleteFrom(int index, int choice) {
    QListWidget* list = List1[index];
    Buttons[20].SetEnabled(false);
    Buttons[21].SetEnabled(false);
    Text1->clear();
    SendDate->clear();
    RecDate->clear();
    QStringList paths;
    QList<QListWidgetItem*> items;
    if (choice == 0) {
        // The current row can be unselected, for instance after clearSelection, so both are
        // checked; otherwise a message the user no longer sees marked would be deleted.
        if (QListWidgetItem* item = list->currentItem(); item && item->isSelected()) {
            items << item;
        }
    } else {
        // The rows are gathered before the first is deleted, since each deletion shifts the
        // indexes of those after it.
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i);
        }
    }
    for (QListWidgetItem* item : items) {
        if (!PathOf(item).isEmpty()) {
            paths << PathOf(item);
        }
    }
    QStringList unsynced;
    // Returns the paths that could not be deleted and adds to `unsynced` those whose removal may
    // not yet be secure on the disk.
    const QStringList kept = DeleteMessageFiles(paths, &unsynced);
    for (QListWidgetItem* item : items) {
        if (!kept.contains(PathOf(item))) {
            // Deleting an item also takes it out of its list. Rows whose file was kept stay, so
            // list and count still match the folder.
            delete item;
        }
    }
    VerifiedLbl->hide();
    Label3[index]->setText(QStringLiteral("(%1)").arg(list->count()));
    // One message is shown, the most serious first: files that remain, then deletions that a power
    // loss could undo, then plain success.
    if (!kept.isEmpty()) {
        ShowSystemMessage(QStringLiteral("These messages could not be deleted:") + NL2.Raw() +
                              kept.join(NL.Raw()),
                          QStringLiteral(" Messages Not Deleted"), MessageButtons::Ok,
                          MessageIcon::Warning);
    } else if (!unsynced.isEmpty()) {
        ShowSystemMessage(QStringLiteral("These messages were deleted, but should the computer "
                                         "lose power now they may come back:") +
                              NL2.Raw() + unsynced.join(NL.Raw()),
                          QStringLiteral(" Messages Deleted"), MessageButtons::Ok,
                          MessageIcon::Warning);
    } else if (index == 0) {
        ShowSystemMessage(QStringLiteral("      Messages Have Been Deleted.       "),
                          QStringLiteral(" Messages Deleted"), MessageButtons::Ok,
                          MessageIcon::None);
    } else {
        MsgShrink = 5700;
        ShowProgramMessage(QStringLiteral("Messages Have Been Deleted."),
                           QStringLiteral("Messages Deleted"), kPresetOneButton);
    }
}

// Buttons: 0 closes, 1 prints, 3 opens the composer, 20 and 21 delete from the sent and the
// received list.
void Form10::iconbutton_Click(int index) {
    switch (index) {
        case 0:
            done(0);
            break;
        case 1:
            PrtMsg();
            break;
        case 3: {
            {
                // The inner block ends the composer's life before the mailbox is read again.
                Form13 composer(this);
                ShowModal(composer);
            }
            // What was sent is listed at once, with its count; the received list, which a
            // sending does not change, keeps the message chosen in it.
            Buttons[20].SetEnabled(false);
            ReadLists(false);
            break;
        }
        case 20:
        case 21: {
            // Button 21 belongs to the received list (0) and 20 to the sent list (1), the same
            // pairing as in List1_Click.
            const int list = index == 21 ? 0 : 1;
            if (Hooks.Menus.Click) {
                Hooks.Menus.Click();
            }
            QMenu menu(this);
            menu.setObjectName(QStringLiteral("menu_delete"));
            QAction* one = menu.addAction(QStringLiteral("Delete Selected Message Only"));
            one->setObjectName(QStringLiteral("mitem_delselected_0"));
            QAction* all = menu.addAction(QStringLiteral("Delete All Messages In List"));
            all->setObjectName(QStringLiteral("mitem_delselected_1"));
            menu.addSeparator();
            menu.addAction(QStringLiteral("Cancel"))
                ->setObjectName(QStringLiteral("mitem_Canceldelete"));
            // Without a selection only deleting the whole list is offered, and an empty list
            // offers neither.
            one->setEnabled(!List1[list]->selectedItems().isEmpty());
            all->setEnabled(List1[list]->count() > 0);
            QAction* chosen = Hooks.PopupMenu ? Hooks.PopupMenu(menu) : menu.exec(QCursor::pos());
            if (chosen == one || chosen == all) {
                DeleteFrom(list, chosen == all ? 1 : 0);
            }
            break;
        }
        default:
            break;
    }
}

// Wraps the text anew at the text box's width and font, paragraph by paragraph, so that the
// printout breaks its lines as the screen does.
QStringList Form10::ShownLines() const {
    QStringList lines;
    // the text box's own width less its frame, scroll bar and margins (also while not shown)
    const int width = Text1->width() - 2 * Text1->frameWidth() -
                      Text1->verticalScrollBar()->sizeHint().width() -
                      2 * static_cast<int>(Text1->document()->documentMargin());
    for (QTextBlock block = Text1->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), Text1->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what makes the line take its share of the text, so it must come
            // before textStart and textLength are read and before the next createLine. The minimum
            // of 1 keeps the width positive in a very narrow box.
            line.setLineWidth(std::max(width, 1));
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (block.text().isEmpty()) {
            lines << QString();
        }
    }
    return lines;
}

// Prints what is on display, read back from the controls and not from the file. With a `page`
// given, it draws there and leaves reporting a failure to the caller; without one, it uses the
// current printer and reports the failure itself.
bool Form10::PrtMsg(PageSink* page) {
    MessagePrintout m;
    m.who = Label1_7->text();
    m.name = WhoName->text();
    m.sent = SendDate->text();
    m.read = RecDate->text();
    m.lines = ShownLines();
    m.family = Text1->font().family();
    if (page) {
        return PrintMessage(*page, m);
    }
    const std::unique_ptr<PageSink> printer = MakePrinterPage(CurrentPrinterName(), QString());
    if (PrintMessage(*printer, m)) {
        return true;
    }
    Beep();
    // The page object is still needed after the failure, as the message text is built from it.
    ShowSystemMessage(NotPrintedText(QStringLiteral("The message"), *printer),
                      QStringLiteral(" Print Message"), MessageButtons::Ok, MessageIcon::Critical);
    return false;
}

// Sets the hook through which the rest of the program opens the center. `mainWindow` is called at
// each opening, not now, so the main window need not exist yet; with an empty function the center
// has no parent.
void InstallMessageWindows(std::function<QWidget*()> mainWindow) {
    Hooks.Windows.MessageCenter = [mainWindow = std::move(mainWindow)](int16_t mailMode) {
        // The center reads its mailbox from MailMode; the opener's mode goes back afterwards.
        const int16_t before = MailMode;
        // Must be set before the center runs and stay set until it closes: its timer, its later
        // readings and the composer all consult MailMode.
        MailMode = mailMode;
        {
            Form10 center(mainWindow ? mainWindow() : nullptr);
            ShowModal(center);
        }
        // Reached only after ShowModal has returned and the center is destroyed, so nothing in it
        // sees the restored mode.
        MailMode = before;
    };
}

}  // namespace pw

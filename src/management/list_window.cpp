/*
 * One window serves three tasks, chosen by the request handed to its constructor: editing the
 * project list while changing a page's project name, picking a project for the open card, and
 * viewing the employee alerts. The constructor builds the controls, shows the picture for the
 * request and fills the lists; from then on clicks on the icon labels go through Iconlbl_Click.
 * Each project row carries its element number in the project store, each alert row its text before
 * padding, and later steps work from that data. Finish stores the answer that the hooks installed
 * at the end read once the modal window has closed.
 */
#include "management/list_window.h"

#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/screen_scale.h"
#include "dialogs/window_pictures_ui.h"
#include "management/alerts_viewer.h"
#include "management/management_dialog_window.h"
#include "management/management_layout.h"
#include "management/printer_choice.h"
#include "management/project_list.h"
#include "platform/modal.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "write/write_engine.h"

#include <QFontDatabase>

namespace pw {

namespace {

// The height of one project row, by which OpenEditBox places the edit box over the row being
// edited.
constexpr int kListRowTwips = 255;

// A row of the alerts list as shown: the name right-aligned in its column, its dash, the text.
QString ShownAlertRow(const QString& row) {
    // AlertRows builds a row as tab, sender with "  -", tab, text, so section 1 is the name and
    // section 2 onwards the text, with any further tabs kept. The width 38 is a 35-character
    // sender plus the 3 characters of its dash: "Ann  -" has 6 characters and gets 32 blanks in
    // front. A longer name is not cut.
    const QString name = row.section(QLatin1Char('\t'), 1, 1);
    const QString text = row.section(QLatin1Char('\t'), 2);
    return name.rightJustified(38, QLatin1Char(' ')) + QStringLiteral("   ") + text;
}

}  // namespace

// The controls must be built before PW_BIND_CONTROLS, and bound before anything uses the members
// such as Iconlbl and List1. The request is looked at only after that, because its branches show,
// hide and fill those controls.
Form23::Form23(int16_t request, OpenCard& card, const QString& department, QWidget* parent)
    : BorderlessDialog(parent),
      tree_(this),
      request_(request),
      card_(card),
      department_(department) {
    setObjectName(QStringLiteral("Form23"));
    SetSizeTwips(kForm23Width, kForm23Height);
    SetBackground(this, Rgb(248, 248, 248));
    tree_.Build(Form23Controls());
    ShowWindowPictures(tree_, QStringLiteral("Form23"));
    PW_BIND_CONTROLS(FORM23_CONTROLS, tree_);
    // Plain text keeps Qt from taking markup characters in a caption as rich text.
    for (ClickLabel* label : findChildren<ClickLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    // An index without a label is passed over. The face comes from the label's own text, so a
    // label reading "X" gets the close face.
    for (int i = 0; i <= 14; ++i) {
        if (Iconlbl[i] == nullptr) {
            continue;
        }
        const bool close = Iconlbl[i]->text() == QLatin1String("X");
        AsIconButton(iconbut[i], Iconlbl[i], close ? FaceStyle::Close : FaceStyle::Plain);
        connect(Iconlbl[i], &ClickLabel::clicked, this, [this, i] {
            if (Iconlbl[i]->isEnabled()) {
                Iconlbl_Click(i);
            }
        });
    }
    DragsWindow(CaptionLbl);
    Text1->setMaxLength(kProjectNameLength);
    GuardKeptText(Text1, QString::fromLatin1(kProjectKeeper));
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    PlayClick();

    // This is what button 9 hands back when nothing else has set an answer: the page request keeps
    // its own code, the others give 0.
    answer_ = request_ == kProjectForPage ? kProjectForPage : 0;
    SetSizeTwips(kProjectAreaWidth, kProjectAreaHeight);
    switch (request_) {
        case kProjectForPage:
            CaptionLbl->setText(QStringLiteral("Change Project Name"));
            Picture4->show();
            Picture4->raise();
            Picture1->show();
            Picture1->raise();
            break;
        case kProjectsOfCard:
            Picture2->show();
            Picture2->raise();
            Image2->hide();
            // When picking for a card the list is only chosen from, so delete, new, edit and their
            // close button are hidden.
            for (int i : {6, 7, 8, 9}) {
                Iconlbl[i]->hide();
                iconbut[i]->hide();
            }
            break;
        case kAlertsViewer:
            SetUpAlerts();
            break;
        default:
            break;
    }
    Iconlbl[6]->setEnabled(false);
    Iconlbl[8]->setEnabled(false);
    FillProjects();
    Command3->setFocus();
}

void Form23::Tell(const QString& text, const QString& title) {
    ShowSystemMessage(text, title, MessageButtons::Ok, MessageIcon::Information);
}

void Form23::Finish(int16_t answer) {
    answer_ = answer;
    accept();
}

// Rebuilds the project rows from the store. A failed load is told, and the list is then filled
// with whatever ProjectEntries returns. Fixed entries carry element 0, stored ones their own
// number.
void Form23::FillProjects() {
    List1->clear();
    addingNew_ = false;
    if (IoStatus read = LoadProjects(); !read) {
        Tell(read.message, QStringLiteral(" Project List"));
    }
    for (const ProjectEntry& e : ProjectEntries()) {
        auto* item = new QListWidgetItem(e.text, List1);
        item->setData(Qt::UserRole, e.element);
    }
    const QStringList fixed = FixedProjectEntries(department_);
    auto addFixed = [this, &fixed] {
        // Each entry goes in at row 0, so walking backwards keeps the order: A, B, C are inserted
        // as C, B, A and read A, B, C.
        for (qsizetype i = fixed.size() - 1; i >= 0; --i) {
            auto* item = new QListWidgetItem(fixed[i]);
            item->setData(Qt::UserRole, 0);
            List1->insertItem(0, item);
        }
    };
    // The place of the caption between the two calls matters. With 20 stored and 3 fixed entries
    // the card request counts 23, while the page request counts 20 because its fixed entries come
    // in afterwards.
    if (request_ == kProjectsOfCard) {
        addFixed();
    }
    Label3->setText(AvailableCaption(List1->count()));
    if (request_ == kProjectForPage) {
        addFixed();
    }
}

// Delete and edit need a chosen row; this also runs when OpenEditBox clears the selection, which
// turns both off.
void Form23::List1_Click() {
    const bool chosen = !List1->selectedItems().isEmpty();
    for (int i : {6, 8}) {
        Iconlbl[i]->setEnabled(chosen);
        iconbut[i]->setEnabled(chosen);
    }
}

// An empty result means no choice for the callers, so a selected row of blanks counts as none
// chosen.
QString Form23::SelectedText() const {
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text().trimmed();
}

// Swaps between the list buttons (6 to 9) and the save and cancel buttons (10 and 11). The list is
// disabled during an edit so that the user cannot pick another row under the open box.
void Form23::ShowListButtons(bool list) {
    for (int i : {6, 7, 8, 9}) {
        Iconlbl[i]->setVisible(list);
        iconbut[i]->setVisible(list);
    }
    for (int i : {10, 11}) {
        Iconlbl[i]->setVisible(!list);
        iconbut[i]->setVisible(!list);
    }
    List1->setEnabled(list);
    if (list) {
        Text1->hide();
    }
}

// Opens Text1 over row editIndex_, which the caller must have set to an existing row. The offset
// counts from the topmost visible row: row 7 with row 3 on top gives 4 * 255 = 1020 twips.
void Form23::OpenEditBox() {
    ShowListButtons(false);
    const QModelIndex top = List1->indexAt(QPoint(0, 0));
    const int topRow = top.isValid() ? top.row() : 0;
    const int width = List1->count() > 10 ? 3975 : List1->width() * kTwipsPerPixel - 60;
    Text1->setGeometry(TwipsRect(30, (editIndex_ - topRow) * kListRowTwips, width, 285));
    Text1->setText(List1->item(editIndex_)->text());
    Text1->show();
    Text1->raise();
    // From here the edited row is known only by editIndex_, no longer by the selection.
    List1->clearSelection();
    Text1->setFocus();
}

void Form23::NewEntry() {
    // The limit counts the rows shown, so the fixed entries take up places among the 100 too.
    if (List1->count() >= 100) {
        Tell(QStringLiteral("You have reached the Project List limit of 100 entries.    "),
             QStringLiteral(" Project List Full"));
        return;
    }
    // The blank row exists only in the window until SaveEntry stores it. With addingNew_ set,
    // saving adds instead of renaming, and cancelling takes row 0 away again.
    auto* item = new QListWidgetItem(QString());
    item->setData(Qt::UserRole, 0);
    List1->insertItem(0, item);
    List1->setCurrentRow(0);
    editIndex_ = 0;
    addingNew_ = true;
    OpenEditBox();
}

void Form23::SaveEntry() {
    QListWidgetItem* item = List1->item(editIndex_);
    const ProjectChange change =
        addingNew_ ? AddProject(Text1->text())
                   : RenameProject(item->data(Qt::UserRole).toInt(), Text1->text());
    if (!change.status) {
        // Nothing is shown as saved: the edit stays open for another try or Cancel.
        Tell(change.status.message, QStringLiteral(" Project Not Saved"));
        return;
    }
    item->setText(Text1->text().trimmed());
    // The element that came back replaces the old one, since a later rename or delete finds the
    // project by it; a new row held 0 until now.
    item->setData(Qt::UserRole, change.element);
    addingNew_ = false;
    ShowListButtons(true);
    Label3->setText(AvailableCaption(List1->count()));
}

// A cancelled rename needs no undoing, as the typed text was only in Text1. Only the blank row of
// a new entry is removed, and takeItem hands it over, so it is deleted here.
void Form23::CancelEdit() {
    ShowListButtons(true);
    if (addingNew_) {
        delete List1->takeItem(0);
    }
    addingNew_ = false;
}

void Form23::DeleteEntry() {
    QListWidgetItem* item = List1->currentItem();
    // A row can stay current after its selection was cleared, as OpenEditBox does, so being
    // current is not enough to delete it.
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    Beep();
    if (ShowSystemMessage(QStringLiteral("Are you sure want to delete this PROJECT ?"),
                          QStringLiteral(" Delete Project"), MessageButtons::YesNo,
                          MessageIcon::Critical) != kAnswerYes) {
        return;
    }
    const ProjectChange change = DeleteProject(item->data(Qt::UserRole).toInt());
    if (!change.status) {
        Tell(change.status.message, QStringLiteral(" Project Not Deleted"));
        return;
    }
    // The row goes only after the store has deleted the project, so a failure leaves the list as
    // it was.
    delete List1->takeItem(List1->row(item));
    Label3->setText(AvailableCaption(List1->count()));
    List1_Click();
}

void Form23::AddToCard() {
    const QString name = SelectedText();
    if (name.isEmpty()) {
        Tell(QStringLiteral("Please choose a project from the list."),
             QStringLiteral(" Add Project"));
        return;
    }
    // Only a full card keeps the window open; any other result closes it with kProjectsChanged.
    if (AddCardProject(card_, name) == CardProjectResult::CardFull) {
        ShowSystemMessage(
            QStringLiteral("This card already contains the maximum of 10 projects."
                           "     ") +
                NL2.Raw() + QStringLiteral("You need to delete a project before adding a new one."),
            QStringLiteral(" Maximum Projects"), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    Finish(kProjectsChanged);
}

void Form23::ReplaceOnCard() {
    const QString name = SelectedText();
    if (name.isEmpty()) {
        Tell(QStringLiteral("Please choose a project from the list."),
             QStringLiteral(" Replace Project"));
        return;
    }
    // Without a change the window stays open, and neither the main window nor the caller is told
    // anything.
    if (ReplaceCardProject(card_, name) != CardProjectResult::Changed) {
        return;
    }
    if (MainFace* face = ActiveMainFace()) {
        face->ShowProjectPage(name);
    }
    Finish(kProjectsChanged);
}

void Form23::ChangeName() {
    if (request_ != kProjectForPage) {
        return;
    }
    const QString name = SelectedText();
    if (name.isEmpty()) {
        Tell(QStringLiteral("Please choose a project from the list."),
             QStringLiteral(" Change Project Name"));
        return;
    }
    // CurCard is read only for pages 1 to 10; for another page index the question shows an empty
    // "From".
    const int page = card_.PageIndex;
    const QString from =
        page >= 1 && page <= 10 ? card_.CurCard[page].ProjectName.Raw() : QString();
    const QString body =
        QStringLiteral("Are you sure you want to change this project name ..... ?") + NL2.Raw() +
        QStringLiteral("From: ") + from + NL2.Raw() + QStringLiteral("To: ") + name;
    const MsgCodeKept ended(0);
    const int16_t answer =
        ShowProgramMessage(body, QStringLiteral("Change Project Name"), kMsgQuestionLarge);
    if (answer != kMsgYes) {
        return;
    }
    // After a Yes the window closes with kProjectForPage whether or not the card changed; the main
    // window shows the new name only when it did.
    if (ReplaceCardProject(card_, name) == CardProjectResult::Changed) {
        if (MainFace* face = ActiveMainFace()) {
            face->ShowProjectPage(name);
        }
    }
    Finish(kProjectForPage);
}

// Keeps the caption here and the counter of the main window, if there is one, on the same number.
void Form23::ShowAlertCount(int count) {
    CaptionLbl->setText(AlertsCaption(count));
    if (MainFace* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(count));
    }
}

void Form23::SetUpAlerts() {
    SetSizeTwips(kAlertsWidth, kAlertsHeight);
    CaptionLbl->resize(Twips(kAlertsWidth - 30), CaptionLbl->height());
    Picture5->move(0, Twips(465));
    Picture5->show();
    Picture5->raise();
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The rows line up in a fixed-pitch font, as large as the window's other text.
    fixed.setPointSizeF(ScalePoints(9, ScreenScale()));
    List2->setFont(fixed);
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    if (IoStatus read = ReadAlertTable(alerts_); !read) {
        Tell(read.message, QStringLiteral(" Employee Alerts"));
    }
    Alerts = alerts_;
    const QStringList rows = AlertRows(alerts_);
    for (const QString& row : rows) {
        auto* item = new QListWidgetItem(ShownAlertRow(row), List2);
        // The search reads this unpadded row. In the shown text, three blanks would match every
        // row because of the gap before the alert text.
        item->setData(Qt::UserRole, row);
    }
    CaptionLbl->setText(AlertsCaption(static_cast<int>(rows.size())));
    Iconlbl[5]->setEnabled(!rows.isEmpty());
    iconbut[5]->setEnabled(!rows.isEmpty());
    Iconlbl[4]->setEnabled(false);
    iconbut[4]->setEnabled(false);
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] { List2_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
}

// Entry r stands for the r-th alert present in alerts_, which is how printing and deleting match
// it, so the rows of List2 must stay in table order.
std::vector<bool> Form23::SelectedAlerts() const {
    std::vector<bool> selected;
    for (int r = 0; r < List2->count(); ++r) {
        selected.push_back(List2->item(r)->isSelected());
    }
    return selected;
}

void Form23::List2_Click() {
    bool any = false;
    for (int r = 0; r < List2->count(); ++r) {
        any = any || List2->item(r)->isSelected();
    }
    Iconlbl[4]->setEnabled(any);
    iconbut[4]->setEnabled(any);
}

void Form23::Text2_Change() {
    QStringList rows;
    for (int r = 0; r < List2->count(); ++r) {
        rows << List2->item(r)->data(Qt::UserRole).toString();
    }
    const auto selection = AlertSearchSelection(rows, Text2->text());
    // An emptied search text leaves the selection alone; any other text replaces it, hand-picked
    // rows included.
    if (!selection) {
        return;
    }
    // Without the blocker List2_Click would scan the whole list again for each row that changes;
    // it is called once at the end instead.
    const QSignalBlocker quiet(List2);
    for (int r = 0; r < List2->count(); ++r) {
        List2->item(r)->setSelected((*selection)[static_cast<std::size_t>(r)]);
    }
    List2_Click();
}

void Form23::PrintAlerts() {
    const std::vector<bool> selected = SelectedAlerts();
    const bool any = std::find(selected.begin(), selected.end(), true) != selected.end();
    Form22 options(kPrintAlerts, any);
    ShowManagementDialog(options);
    const int16_t answer = options.Answer();
    // Any other answer from the options window ends here with nothing printed.
    if (answer != kPrintAllAlerts && answer != kPrintSelectedAlerts) {
        return;
    }
    const std::vector<bool> chosen =
        answer == kPrintAllAlerts ? std::vector<bool>(selected.size(), true) : selected;
    const PrinterForOnePrint printer(options.Combo1->currentText());
    std::unique_ptr<PageSink> page;
    // A page supplied by AlertPrinter takes the place of both the printer and the PDF file.
    if (AlertPrinter) {
        page = AlertPrinter();
    } else {
        const QString name = CurrentPrinterName();
        // Without a printer, into a PDF file of this computer's folder, through the writer.
        const PdfStore store = [](const QString& path, const QByteArray& pdf, QString& why) {
            const IoStatus written = ReplaceFileContent(path, pdf);
            why = written.message;
            return written.ok;
        };
        page = name.isEmpty()
                   ? MakeStoredPdfPage(PersonalPath + QStringLiteral("EmployeeAlerts.pdf"), store)
                   : MakePrinterPage(name, QString());
    }
    // The pw:: is needed because the member function of the same name hides the free one.
    if (!pw::PrintAlerts(*page, alerts_, chosen)) {
        Tell(NotPrintedText(QStringLiteral("The employee alerts"), *page),
             QStringLiteral(" Print Employee Alerts"));
    }
}

void Form23::DeleteAlerts() {
    const MsgCodeKept ended(0);
    const int16_t answer =
        ShowProgramMessage(QStringLiteral("Are you sure you want to delete selected alerts ?"),
                           QStringLiteral("Delete Selected Alerts"), kMsgQuestion);
    if (answer != kMsgYes) {
        return;
    }
    // On success alerts_ holds the table as just written, which may include alerts stored by other
    // computers since the window opened. The list is therefore refilled, not just thinned: 5 rows
    // less 2 chosen plus 1 new alert gives 4. On failure the rows and their selection stay.
    if (IoStatus written = pw::DeleteAlerts(alerts_, SelectedAlerts()); !written) {
        Tell(QStringLiteral("The alerts could not be deleted.") + NL2.Raw() + written.message,
             QStringLiteral(" Employee Alerts"));
        return;
    }
    List2->clear();
    const QStringList rows = AlertRows(alerts_);
    for (const QString& row : rows) {
        auto* item = new QListWidgetItem(ShownAlertRow(row), List2);
        item->setData(Qt::UserRole, row);
    }
    Iconlbl[4]->setEnabled(false);
    iconbut[4]->setEnabled(false);
    ShowAlertCount(static_cast<int>(rows.size()));
    Iconlbl[5]->setEnabled(!rows.isEmpty());
    iconbut[5]->setEnabled(!rows.isEmpty());
}

// The index is the label's place in Iconlbl. Numbers without a case do nothing.
void Form23::Iconlbl_Click(int index) {
    switch (index) {
        case 0:
            Finish(0);
            return;
        case 1:
            AddToCard();
            return;
        case 2:
            ReplaceOnCard();
            return;
        case 3:
            Finish(0);
            return;
        case 4:
            DeleteAlerts();
            return;
        case 5:
            PrintAlerts();
            return;
        case 6:
            DeleteEntry();
            return;
        case 7:
            NewEntry();
            return;
        case 8:
            if (List1->currentRow() < 0 || List1->selectedItems().isEmpty()) {
                return;
            }
            // Both must be set before the box opens: editIndex_ places it, and a cleared
            // addingNew_ makes SaveEntry rename.
            editIndex_ = List1->currentRow();
            addingNew_ = false;
            OpenEditBox();
            return;
        case 9:
            Finish(answer_);
            return;
        case 10:
            SaveEntry();
            return;
        case 11:
            CancelEdit();
            return;
        case 13:
            Finish(kProjectForPage);
            return;
        case 14:
            ChangeName();
            return;
        default:
            return;
    }
}

// Puts the window behind the two hooks through which the rest of the program opens it.
void InstallListWindow() {
    Hooks.Menus.ProjectListEditor = [](int16_t request) {
        OpenCard& card = TheOpenCard;
        QString department = card.CurEmp.Department.Raw();
        // With a valid slot the department comes from the employee table, else from the employee
        // data held with the card.
        if (ValidSlot(card.CardSlot)) {
            department = Emp[card.CardSlot].Department.Raw();
        }
        Form23 window(request, card, department);
        ShowModal(window);
        // True only when a project was added or replaced on the card. ChangeName ends with
        // kProjectForPage and so gives false, having already shown the new name itself.
        return window.Answer() == kProjectsChanged;
    };
    Hooks.Windows.ProjectsAndAlerts = [] {
        Form23 window(kAlertsViewer, TheOpenCard, QString());
        ShowModal(window);
    };
}

}  // namespace pw

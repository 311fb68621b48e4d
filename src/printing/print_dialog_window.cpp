/*
 * Runs one window in three layouts, print, export and transport, picked from the request kind
 * while the window is built. Clicks on captions and circles change a few flags, ShowMarks redraws
 * the pictures from them, and Choices gathers flags, option buttons and printer into one value
 * when a run starts. IconLabel_Click checks that there is a card to work on and goes to RunExport
 * or RunPrint, which lock the controls, build a request from the stored context and hand the
 * outcome to Finish. The transport layout works through the functions in Hooks.Windows instead and
 * does not reach those runs. The free functions at the end open the window modally for the card
 * view and the manager; the manager's e-mail command runs without it.
 */
#include "printing/print_dialog_window.h"

#include "core/codes.h"
#include "core/default_printer.h"
#include "core/open_card.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "platform/modal.h"
#include "platform/printers.h"
#include "printing/card_email.h"
#include "printing/print_dialog_layout.h"
#include "printing/results_report.h"
#include "store/safe_names.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>

namespace pw {

namespace {

// The program's message box with a preset, answering with the button pressed.
int16_t Ask(const QString& body, const QString& title, int16_t preset) {
    return ShowProgramMessage(body, title, preset);
}

// The hourglass for the length of a run, back to the pointer on every path.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so one set needs exactly one restore; a copy would
    // restore twice.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Where a print goes that no printer can take.
QString PdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a Documents folder that does not exist, or give an empty path, so the folder is
    // tested before it is used; otherwise the home folder takes its place.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

}  // namespace

// The order counts: the tree is built, the members are bound to its controls, and only then are
// signals connected through those members. Form_Load comes last, with the handlers already live,
// so what it sets can call them.
Form17::Form17(PrintDialogContext context, QWidget* parent)
    : BorderlessDialog(parent), tree_(this), context_(std::move(context)) {
    setObjectName(kForm17Name);
    SetSizeTwips(kForm17Width, kForm17Height);
    SetBackground(this, SpecColor(kForm17Back));
    tree_.Build(Form17Controls());
    PW_BIND_CONTROLS(FORM17_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    for (int i = 0; i <= 2; ++i) {
        connect(Iconlbl[i], &ClickLabel::clicked, this, [this, i] { Iconlbl_Click(i); });
    }
    connect(Drive2, &QComboBox::currentTextChanged, this, [this] { Drive2_Change(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    Text2->installEventFilter(this);
    for (int i = 0; i <= 1; ++i) {
        Buttons[i] = AsIconButton(iconbutton[i], IconLabel[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    for (int i : {3, 4}) {
        connect(Label1[i], &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
    }
    for (int i : {0, 1}) {
        connect(Label5[i], &ClickLabel::clicked, this, [this, i] { Label5_Click(i); });
    }
    // The circles choose as their captions do.
    for (int i : {0, 1}) {
        // The two arrays start their pair at different indexes: for i = 1, Picture8[1] presses as
        // Label1[4], and Picture2[4] as Label5[1].
        PressesAsCaption(Picture8[i], Label1[3 + i]);
        PressesAsCaption(Picture2[3 + i], Label5[i]);
    }
    connect(Label22, &ClickLabel::clicked, this, &Form17::Label22_Click);
    connect(Label23, &ClickLabel::clicked, this, &Form17::Label23_Click);
    // Radio buttons under one parent exclude each other in Qt. A group for each question keeps a
    // choice of cards per page from clearing the project choice.
    auto* perPage = new QButtonGroup(this);
    auto* pages = new QButtonGroup(this);
    for (int i = 0; i <= 1; ++i) {
        perPage->addButton(Option4[i], i);
    }
    for (int i = 0; i <= 2; ++i) {
        pages->addButton(Option1[i], i);
    }
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Drive1)}) {
        // The activated signal comes only from the user's own choice, so filling the lists in code
        // does not move the focus.
        connect(static_cast<QComboBox*>(w), &QComboBox::activated, FocBut,
                [this] { FocBut->setFocus(); });
    }
    Text1->installEventFilter(this);
    Form_Load();
}

// Sets the layout, which stays the same for the life of the window, and the starting choices. The
// transport and export branches return early, so the printer list is filled for the print layout
// only.
void Form17::Form_Load() {
    layout_ = LayoutOf(context_.kind);
    CaptionLbl->setText(PrintDialogTitle(context_.kind));
    Option4[0]->setChecked(true);
    Option1[0]->setChecked(true);
    omitBlank_ = true;
    omitPay_ = false;
    resultsOnly_ = false;
    // Has to come before the transport branch hides the controls, because it sets Label1[0] and
    // the Option4 buttons visible.
    ShowMarks();
    if (layout_ == PrintLayout::Transport) {
        // Only direct children are walked, so the controls inside TransportToPanel keep their own
        // visibility and come back with the panel.
        for (QObject* child : children()) {
            if (auto* w = qobject_cast<QWidget*>(child);
                w != nullptr && w != CaptionLbl && w != TransportToPanel) {
                w->hide();
            }
        }
        TransportToPanel->show();
        // The window is 4500 + 480 = 4980 twips high; the added 480 leaves room for the title,
        // which ends at 75 + 330 = 405.
        SetSizeTwips(kTransportPanelWidth, kTransportPanelHeight + 480);
        CaptionLbl->setGeometry(TwipsRect(75, 75, kTransportPanelWidth - 150, 330));
        TransportLoad();
        return;
    }
    if (layout_ == PrintLayout::Export) {
        Buttons[1].caption->setText(QStringLiteral("Next"));
        Panel2->show();
        Panel2->raise();
        Combo1->hide();
        Label3[0]->hide();
        Label1[6]->hide();
        for (const QString& place : ExportLocations()) {
            // The text is for the eye, with the system's separators; the path kept as item data is
            // what RunExport reads.
            Drive1->addItem(QDir::toNativeSeparators(place), place);
        }
        Text1->setFocus();
        return;
    }
    const PrinterChoice printers = PrinterList(InstalledPrinterNames(), ProgramDefaultPrinter());
    Combo1->addItems(printers.names);
    Combo1->setCurrentIndex(printers.selected);
    // An employee printing the card on screen prints that one card, never a results report.
    if (context_.kind == PrintRequestKind::CardOnScreen) {
        for (int i : {3, 4}) {
            Label1[i]->setEnabled(i == 3);
        }
        Picture8[1]->setEnabled(false);
    }
}

// Transport in swaps the name field for the list of sets, while transport out keeps the name
// field. In both directions the button starts disabled, and List2_Click or Text2_Change enables
// it.
void Form17::TransportLoad() {
    const bool in = context_.kind == PrintRequestKind::TransportIn;
    EnableTransport(false);
    if (in) {
        Label8[1]->setText(QStringLiteral("Transport files on storage device"));
        Label8[2]->hide();
        Label8[3]->setGeometry(TwipsRect(180, 2520, kTransportPanelWidth - 360, 1320));
        Label8[3]->setText(
            QStringLiteral("To view the available transported time cards select a storage "
                           "device. The available transport files will be listed. Select one and "
                           "click the Transport In button to transfer the time cards onto this "
                           "computer. "));
        Iconlbl[0]->setText(QStringLiteral("Transport  In"));
        Text2->hide();
        List2->show();
        // "Delete" would stand here, but it has no work: it stays out of sight.
    }
    {
        // The first place is listed once, below, not for every place added.
        const QSignalBlocker quiet(Drive2);
        if (Hooks.Windows.TransportPlaces) {
            for (const QString& place : Hooks.Windows.TransportPlaces()) {
                // The first item added to an empty combo box becomes current by itself, which
                // would raise currentTextChanged.
                Drive2->addItem(QDir::toNativeSeparators(place), place);
            }
        }
    }
    if (in) {
        Drive2_Change();
    } else {
        Text2->setFocus();
    }
}

// The caption's enabled state is more than looks: Iconlbl_Click tests it before it runs anything.
void Form17::EnableTransport(bool on) {
    Iconlbl[0]->setEnabled(on);
    iconbut[0]->setEnabled(on);
}

void Form17::Drive2_Change() {
    if (context_.kind != PrintRequestKind::TransportIn) {
        return;
    }
    const QString place = Drive2->currentData().toString();
    // With no place chosen, or no function installed to list the sets, the list is filled from an
    // empty set list.
    const QStringList sets = place.isEmpty() || !Hooks.Windows.TransportSets
                                 ? QStringList{}
                                 : Hooks.Windows.TransportSets(place);
    {
        // Clearing and refilling can move the current row, and List2_Click would then judge a
        // half-filled list.
        const QSignalBlocker quiet(List2);
        List2->clear();
        List2->addItems(TransportSetRows(sets));
        List2->setCurrentRow(-1);
    }
    // Another place: a set of it must be chosen before anything is transported.
    EnableTransport(false);
}

void Form17::List2_Click() {
    const QListWidgetItem* item = List2->currentItem();
    // The item is null when no row is current. A current row alone is not enough either: its text
    // must pass TransportSetChosen.
    EnableTransport(item != nullptr && TransportSetChosen(item->text()));
}

void Form17::Text2_Change() {
    EnableTransport(TransportNameUsable(Text2->text()));
}

// Serves both directions: the name is the chosen row's text for transport in and the typed text
// for transport out. An unset function, an empty place or an empty name ends the click without a
// run.
void Form17::Iconlbl_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    if (index != 0 || !Iconlbl[0]->isEnabled()) {
        return;
    }
    const bool in = context_.kind == PrintRequestKind::TransportIn;
    const auto& run = in ? Hooks.Windows.TransportIn : Hooks.Windows.TransportOut;
    const QString place = Drive2->currentData().toString();
    const QListWidgetItem* set = List2->currentItem();
    const QString name = in ? (set != nullptr ? set->text() : QString()) : Text2->text();
    if (!run || place.isEmpty() || name.isEmpty()) {
        return;
    }
    // The window closes only when the run reports success; otherwise it stays open with its
    // choices as they were.
    if (run(place, name)) {
        accept();
    }
}

// The flags hold the state and the pictures only show it, so a handler that changes a flag must
// call this afterwards. All marks are scaled to the width of Picture8[0], which keeps them one
// size.
void Form17::ShowMarks() {
    const int side = Picture8[0]->width();
    const auto mark = [side](QLabel* l, bool on) {
        ShowDrawnPicture(l, RoundsPicture(on ? 1 : 0)
                                .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    // One flag draws both circles of a pair, so exactly one of them shows as chosen.
    mark(Picture8[0], !resultsOnly_);
    mark(Picture8[1], resultsOnly_);
    mark(Picture2[3], omitBlank_);
    mark(Picture2[4], !omitBlank_);
    ShowDrawnPicture(Box[2],
                     BoxPicture(omitPay_ ? 1 : 0)
                         .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ShowDrawnPicture(Box[3],
                     BoxPicture(fullId_ ? 1 : 0)
                         .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The results report has no cards per page.
    Label1[0]->setVisible(!resultsOnly_);
    Option4[0]->setVisible(!resultsOnly_);
    Option4[1]->setVisible(!resultsOnly_);
}

void Form17::Label1_Click(int index) {
    if (index != 3 && index != 4) {
        return;
    }
    // Keeps the rule of the disabled caption also when this public method is called without a
    // click.
    if (index == 4 && context_.kind == PrintRequestKind::CardOnScreen) {
        return;
    }
    resultsOnly_ = index == 4;
    ShowMarks();
}

void Form17::Label5_Click(int index) {
    omitBlank_ = index == 0;
    ShowMarks();
}

void Form17::Label22_Click() {
    omitPay_ = !omitPay_;
    ShowMarks();
}

void Form17::Label23_Click() {
    fullId_ = !fullId_;
    ShowMarks();
}

PrintDialogChoices Form17::Choices() const {
    PrintDialogChoices c;
    // The flag counts in the print layout only; an export gets false here whatever the flag holds.
    c.resultsOnly = resultsOnly_ && layout_ == PrintLayout::Print;
    c.omitBlank = omitBlank_;
    c.perPage = Option4[1]->isChecked() ? CardsPerPage::Two : CardsPerPage::One;
    // The first option button needs no test: with neither of the other two checked, the choice is
    // the total hours.
    c.project = Option1[1]->isChecked()   ? ProjectChoice::AllProjects
                : Option1[2]->isChecked() ? ProjectChoice::DisplayedProject
                                          : ProjectChoice::TotalHours;
    c.omitPay = omitPay_;
    // An empty list has the index -1, as in the export layout, where Form_Load adds no printers.
    // RunPrint takes the empty name as no printer chosen.
    c.printer = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    return c;
}

// The function is kept and called once for each print run; setting an empty one brings the chosen
// printer back.
void Form17::SetPrinterForTest(std::function<std::unique_ptr<PageSink>()> make) {
    testPrinter_ = std::move(make);
}

// Stops a character that may not stand in a name before the field gets it. Backspace, Enter and
// Ctrl combinations give no printable character and pass. Pasted text does not come as typed
// characters, so the whole name is still checked later by ExportNameProblem or
// TransportNameUsable.
bool Form17::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.front().isPrint() && !ExportNameKeyPasses(typed.front())) {
            Beep();
            return true;
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

void Form17::IconLabel_Click(int index) {
    if (index == 0) {
        reject();
        return;
    }
    if (layout_ == PrintLayout::Transport) {
        return;
    }
    // Requests for all cards work from the list and need no selected card; the others would have
    // nothing to run on.
    if (!CoversAllCards(context_.kind) && context_.selectedCard.isEmpty()) {
        ShowSystemMessage(QStringLiteral("No card selected."), CaptionLbl->text(),
                          MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (layout_ == PrintLayout::Export) {
        RunExport();
    } else {
        RunPrint();
    }
}

// Asks and checks everything before it locks the controls, so each early return leaves the dialog
// usable without unlocking anything. From the lock on, the way out leads through Finish, which
// unlocks after a failure.
void Form17::RunExport() {
    const QString name = Text1->text();
    if (const auto problem = ExportNameProblem(name)) {
        MsgShrink = 5160;
        Ask(*problem, QStringLiteral("Invalid File Name"), kMsgNoticeFitted);
        return;
    }
    const QString location = Drive1->currentData().toString();
    if (location.isEmpty()) {
        ShowSystemMessage(QStringLiteral("Choose where the export file goes."),
                          QStringLiteral("Export Data"), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (const IoStatus folder = MakeExportFolder(location); !folder.ok) {
        ShowSystemMessage(folder.message, QStringLiteral("Unable Create File"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return;
    }
    MsgShrink = 4200;
    const int16_t format =
        Ask(QStringLiteral("Data can be exported as a comma separated value (CSV) file that can be "
                           "imported into most spreadsheet programs or as a plain text file that "
                           "can be loaded into a text editor.") +
                QStringLiteral("\n\n") + QStringLiteral("Export data as ......."),
            QStringLiteral("Export Data"), kMsgExportFormat);
    if (format == kMsgCancel) {
        return;
    }
    // Cancel has already returned, so Yes means CSV and any other answer means text.
    const ExportFormat as = format == kMsgYes ? ExportFormat::Csv : ExportFormat::Text;
    const QString path = ExportFilePath(location, name, as);
    // The path is made from the format as well, so this test can only follow that question.
    if (QFileInfo::exists(path)) {
        const int16_t answer =
            Ask(QStringLiteral("A file already exist with this name.        ") +
                    QStringLiteral("\n\n") + QStringLiteral("Do want to overwrite it ?"),
                QStringLiteral("File Name Already Exists"), kMsgQuestion);
        if (answer != kMsgYes) {
            return;
        }
    }
    Buttons[1].SetEnabled(false);
    Panel5->setEnabled(false);
    const PrintRunRequest request =
        RunRequestOf(context_.kind, Choices(), context_.listedCards, context_.selectedCard,
                     context_.shownProject, context_.withBack);
    PrintRunRequest r = request;
    // The choices carry no such field, so the switch is put into the settings by hand, here and in
    // RunPrint.
    r.settings.fullIdNumber = fullId_;
    RunOutcome out;
    {
        // The block ends the hourglass before Finish puts up a message box.
        const BusyPointer busy;
        out = ExportCards(path, as, r);
    }
    Finish(out, true);
}

// Picks where the pages go in this order: the test's object, the chosen printer if it is still
// installed, a PDF file. The path in pdf stays empty unless the last was taken, and the code after
// the run tells the cases apart by it.
void Form17::RunPrint() {
    const PrintDialogChoices choices = Choices();
    PrintRunRequest r =
        RunRequestOf(context_.kind, choices, context_.listedCards, context_.selectedCard,
                     context_.shownProject, context_.withBack);
    r.settings.fullIdNumber = fullId_;
    // The held pages replace a file only for the card whose path equals heldPath; with heldPages
    // null, as in the manager's requests, the path has no effect.
    r.heldPath = context_.selectedCard;
    r.heldPages = context_.heldPages;
    Buttons[1].SetEnabled(false);
    Panel5->setEnabled(false);
    std::unique_ptr<PageSink> page;
    QString pdf;
    if (testPrinter_) {
        page = testPrinter_();
    } else if (!choices.printer.isEmpty() && InstalledPrinterNames().contains(choices.printer)) {
        SelectPrinter(choices.printer);
        page = MakePrinterPage(choices.printer, QString());
    } else {
        // No print service, or no printer chosen: the cards go to a PDF file.
        pdf = FallbackPdfPath(PdfFolder());
        page = MakePrinterPage(QString(), pdf);
    }
    RunOutcome out;
    {
        const BusyPointer busy;
        out = choices.resultsOnly ? PrintResults(*page, r) : PrintCards(*page, r);
        // Lets the page object go before the printer selection is put back below.
        page.reset();
    }
    // Runs after failures too, so a printer chosen for this run does not stay selected for the
    // program.
    SelectPrinter(DefaultPrinter);
    // With no sheets put out, the run's own message stays, such as that there is no card to print.
    if (out.ok && !pdf.isEmpty() && out.sheets > 0) {
        out.message = QStringLiteral(
                          "No printer is available, so the cards were printed to the "
                          "PDF file %1.")
                          .arg(QDir::toNativeSeparators(pdf));
    }
    Finish(out, true);
}

// Keeps the outcome for LastOutcome, then either reports a failure and unlocks the controls that
// the run locked, or shows a message where one is due and closes.
void Form17::Finish(const RunOutcome& outcome, bool closeOnSuccess) {
    outcome_ = outcome;
    if (!outcome.ok) {
        Beep();
        ShowSystemMessage(outcome.message, CaptionLbl->text(), MessageButtons::Ok,
                          MessageIcon::Critical);
        // The dialog stays, so that another printer or place can be chosen.
        Buttons[1].SetEnabled(true);
        Panel5->setEnabled(true);
        return;
    }
    // An ordinary print that put out sheets closes without a word. The fallback is recognised by
    // the letters PDF in its text, so rewording the message in RunPrint without them would silence
    // it.
    if (!outcome.message.isEmpty() && (layout_ == PrintLayout::Export || outcome.sheets == 0 ||
                                       outcome.message.contains(QStringLiteral("PDF")))) {
        Ask(outcome.message, CaptionLbl->text(), kMsgNotice);
    }
    if (closeOnSuccess) {
        accept();
    }
}

int ShowCardPrintDialog(const PrintDialogContext& context) {
    // The dialog lives only for this call, so what heldPages points to must last until ShowModal
    // returns.
    Form17 dialog(context);
    return ShowModal(dialog);
}

void InstallCardViewPrinting() {
    Hooks.OpenCard.PrintCard = [] {
        const OpenCard& card = TheOpenCard;
        const ShownCardPrint shown = ShownCardToPrint(card);
        PrintDialogContext c;
        c.kind = PrintRequestKind::CardOnScreen;
        c.selectedCard = shown.path;
        c.shownProject = shown.shownProject;
        c.withBack = shown.withBack;
        // Points at the open card's own pages, not a copy; the modal call below ends before the
        // pointer goes out of use.
        c.heldPages = &card.CurCard;
        ShowCardPrintDialog(c);
    };
}

void OpenManagerCardPrint(int16_t which, bool exporting, bool emailText,
                          const ManagerCards& cards) {
    // This branch goes first and returns, so `which` and `exporting` have no effect on an e-mail
    // request.
    if (emailText) {
        if (cards.selected.isEmpty()) {
            ShowSystemMessage(QStringLiteral("No card selected."), QStringLiteral("Email Cards"),
                              MessageButtons::Ok, MessageIcon::Information);
            return;
        }
        PrintRunRequest r;
        r.cardPaths = QStringList{cards.selected};
        r.perPage = CardsPerPage::Two;
        r.settings = CurrentSheetSettings();
        const RunOutcome out = EmailCards(PrivateTextFolder(), r);
        ShowSystemMessage(out.message, QStringLiteral("Email Cards"), MessageButtons::Ok,
                          out.ok ? MessageIcon::Information : MessageIcon::Critical);
        return;
    }
    PrintDialogContext c;
    // Any value but 2 means the selected card: 2 with exporting gives ExportAll, 1 without it
    // gives PrintSelected.
    const bool all = which == 2;
    c.kind = exporting ? (all ? PrintRequestKind::ExportAll : PrintRequestKind::ExportSelected)
                       : (all ? PrintRequestKind::PrintAll : PrintRequestKind::PrintSelected);
    c.listedCards = cards.listed;
    c.selectedCard = cards.selected;
    c.shownProject = cards.shownProject;
    c.withBack = true;
    ShowCardPrintDialog(c);
}

}  // namespace pw

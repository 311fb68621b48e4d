// Form17, the card print and export dialog: the manager prints or exports the selected card or
// every listed card, an employee prints the card on screen, and the card transport shows its
// panel in it. Built from its control table (print_dialog_layout); its decisions are in
// print_dialog and the runs in print_run and results_report.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "printing/print_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace pw {

// What the dialog works on.
struct PrintDialogContext {
    PrintRequestKind kind = PrintRequestKind::PrintSelected;
    QStringList listedCards;  // full paths of the listed cards, in the list's order
    QString selectedCard;     // full path of the selected card, or of the card on screen
    QString shownProject;     // the project page shown ("Displayed Project")
    bool withBack = true;     // an employee without "Include Back of Card" prints no back
    // The card on screen: the pages it holds, printed in place of the selected card's file.
    // Null: every card is read from its file.
    const CardSet* heldPages = nullptr;
};

// Picture2(3), (4) are the blank cards marks; Box(2) the earnings switch, Box(3) the
// identification switch.
#define FORM17_CONTROLS(ONE, ARRAY)  \
    ONE(ClickLabel, CaptionLbl)      \
    ARRAY(ClickLabel, Label1, 7)     \
    ARRAY(ClickLabel, Label5, 2)     \
    ARRAY(ClickLabel, Picture2, 5)   \
    ARRAY(ClickLabel, Picture8, 2)   \
    ARRAY(QLabel, Box, 4)            \
    ONE(ClickLabel, Label22)         \
    ONE(ClickLabel, Label23)         \
    ONE(QFrame, Panel5)              \
    ARRAY(QRadioButton, Option4, 2)  \
    ARRAY(QRadioButton, Option1, 3)  \
    ARRAY(ClickLabel, Label3, 1)     \
    ONE(QComboBox, Combo1)           \
    ONE(QFrame, Panel2)              \
    ONE(QLineEdit, Text1)            \
    ONE(QComboBox, Drive1)           \
    ONE(QFrame, TransportToPanel)    \
    ONE(QComboBox, Drive2)           \
    ONE(QLineEdit, Text2)            \
    ONE(QListWidget, List2)          \
    ARRAY(ClickLabel, Label8, 4)     \
    ARRAY(ClickLabel, Iconlbl, 3)    \
    ARRAY(ClickLabel, iconbut, 3)    \
    ARRAY(ClickLabel, iconbutton, 2) \
    ARRAY(ClickLabel, IconLabel, 2)  \
    ONE(QPushButton, FocBut)

class Form17 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form17(PrintDialogContext context, QWidget* parent = nullptr);

    // 0 "X": closes; 1 "Print" (or "Next" in the export layout): the run.
    void IconLabel_Click(int index);
    // The card data choice: 3 "Actual Cards ", 4 "Card Results Only "; others do nothing.
    void Label1_Click(int index);
    // Omit blank cards: 0 Yes, 1 No.
    void Label5_Click(int index);
    void Label22_Click();  // omit earnings and pay rates
    void Label23_Click();  // full identification numbers

    // The transport layout. Drive2_Change lists the sets of the chosen place (transport in);
    // List2_Click and Text2_Change enable the transport button; Iconlbl_Click: 0 "Transport Out"
    // or "Transport  In", 1 "Cancel", 2 "Delete" (no action).
    void Drive2_Change();
    void List2_Click();
    void Text2_Change();
    void Iconlbl_Click(int index);

    PrintDialogChoices Choices() const;
    PrintLayout Layout() const { return layout_; }
    // The outcome of the last run (empty before one).
    const RunOutcome& LastOutcome() const { return outcome_; }
    // Tests: the printer object of the next print run in place of the chosen printer.
    void SetPrinterForTest(std::function<std::unique_ptr<PageSink>()> make);

    PW_CONTROL_MEMBERS(FORM17_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void TransportLoad();
    void EnableTransport(bool on);
    void ShowMarks();
    void RunExport();
    void RunPrint();
    void Finish(const RunOutcome& outcome, bool closeOnSuccess);

    ControlTree tree_;
    PrintDialogContext context_;
    PrintLayout layout_ = PrintLayout::Print;
    bool resultsOnly_ = false;
    bool omitBlank_ = true;
    bool omitPay_ = false;
    bool fullId_ = false;
    RunOutcome outcome_;
    std::function<std::unique_ptr<PageSink>()> testPrinter_;
};

// Shows the dialog modally for `context`; the result of the window.
int ShowCardPrintDialog(const PrintDialogContext& context);

// The card view's Print (Hooks.OpenCard.PrintCard): the dialog for the card on screen, one card
// in the print layout whatever an earlier request of the manager asked, printed as the card
// holds it (with the punches made since it was opened), not as its file stands.
void InstallCardViewPrinting();

// The manager panel's Print/Export (`which` 1 the selected card, 2 every listed card; the export
// layout when `exporting`) and its "Email Cards" (`emailText`: the e-mail text of the selected
// card, written to the user's private folder, and the user told where).
void OpenManagerCardPrint(int16_t which, bool exporting, bool emailText, const ManagerCards& cards);

}  // namespace pw

/*
 * Asks for a printer and a number from 1 to 99, and returns both or nothing. Ask builds the dialog
 * and runs it modally; the labels Label1[1] and Label1[3] mirror the combo box and the scroll bar,
 * and Ok builds the answer from the printer label and the scroll bar's value.
 */
#include "dialogs/print_destination_window.h"

#include "core/default_printer.h"
#include "core/program_sounds.h"
#include "core/system_message.h"
#include "dialogs/dialog_windows_layout.h"
#include "platform/modal.h"
#include "platform/printers.h"

namespace pw {

namespace {
const QString kNoneSelected = QStringLiteral("None Selected");
}  // namespace

// Only the first 20 printers are offered, so a remembered one further down is not preselected.
QStringList PrintDestinationNames(const QStringList& installed) {
    return installed.mid(0, 20);
}

Form18::Form18(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm18Name);
    SetSizeTwips(kForm18Width, kForm18Height);
    SetBackground(this, Rgb(248, 248, 248));
    tree_.Build(Form18Controls());
    PW_BIND_CONTROLS(FORM18_CONTROLS, tree_);
    AsCaptionLine(CaptionLbl);

    // The up arrow counts up: the larger values lie at the top.
    VScroll1->setRange(1, 99);
    CountUpwards(VScroll1);
    VScroll1->setValue(1);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form18::VScroll1_Change);

    for (int i = 0; i < 2; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 1 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }

    const QStringList names = PrintDestinationNames(InstalledPrinterNames());
    Combo1->addItems(names);
    // Filling an empty combo box selects its first entry. Clearing that before connecting keeps an
    // unchosen printer out of the label, and lets the remembered one raise the change signal even
    // at index 0.
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form18::Combo1_Click);
    const int remembered = names.indexOf(ProgramDefaultPrinter());
    if (remembered >= 0) {
        Combo1->setCurrentIndex(remembered);
    }
    PlayClick();
}

std::optional<PrintDestination> Form18::Ask(QWidget* parent) {
    Form18 dialog(parent);
    if (parent != nullptr) {
        PlaceOver(&dialog, parent);
    }
    ShowModal(dialog);
    return dialog.Answer();
}

void Form18::Combo1_Click() {
    // Index -1 means no selection; the label then keeps its last text.
    if (Combo1->currentIndex() >= 0) {
        Label1[1]->setText(Combo1->currentText());
    }
    FocusBut->setFocus();
}

void Form18::VScroll1_Change() {
    Label1[3]->setText(QString::number(VScroll1->value()));
}

void Form18::IconLabel_Click(int index) {
    if (index == 1) {
        answer_.reset();
        done(QDialog::Rejected);
        return;
    }
    // The label is the record of the choice: while it reads kNoneSelected, Ok keeps the dialog
    // open.
    if (Label1[1]->text() == kNoneSelected) {
        Beep();
        ShowSystemMessage(QStringLiteral(" No printer selected ......    "),
                          QStringLiteral(" Printer Error"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return;
    }
    SelectPrinter(Label1[1]->text());
    answer_ = PrintDestination{Label1[1]->text(), VScroll1->value()};
    done(QDialog::Accepted);
}

}  // namespace pw

#include "dialogs/print_destination_window.h"

#include "core/codes.h"
#include "core/default_printer.h"
#include "core/program_sounds.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "platform/printers.h"

namespace pw {

namespace {
const QString kNoneSelected = QStringLiteral("None Selected");
}  // namespace

QStringList PrintDestinationNames(const QStringList& installed) {
    return installed.mid(0, 20);
}

Form18::Form18(QWidget* parent) : BorderlessDialog(parent) {
    setObjectName(QStringLiteral("Form18"));
    SetSizeTwips(5325, 2910);
    SetBackground(this, Rgb(248, 248, 248));

    CaptionLbl = new CaptionLabel(this);
    CaptionLbl->setObjectName(QStringLiteral("CaptionLbl"));
    CaptionLbl->setGeometry(TwipsRect(0, 0, 5325, 375));
    CaptionLbl->setText(QStringLiteral("  Print ..."));
    CaptionLbl->setFont(ProgramFont(11.25, true));
    SetBackground(CaptionLbl, Rgb(232, 235, 240));
    SetTextColor(CaptionLbl, Rgb(80, 80, 80));
    CaptionLbl->setCursor(ProgramCursor());

    struct Design {
        int index, left, top, width;
        const char* text;
    };
    const std::array<Design, 5> kLabels = {{{0, 180, 540, 1000, "Print To :"},
                                            {1, 1200, 540, 3900, "None Selected"},
                                            {2, 180, 960, 2500, "Available Printers"},
                                            {3, 4320, 1560, 450, "1"},
                                            {4, 4200, 960, 900, "Copies"}}};
    for (const Design& d : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(d.text), this);
        label->setObjectName(ControlName(QStringLiteral("Label1"), d.index));
        label->setGeometry(TwipsRect(d.left, d.top, d.width, 300));
        label->setFont(ProgramFont(9.75, d.index == 1 || d.index == 3));
        SetTextColor(label, Rgb(93, 93, 93));
        Label1[d.index] = label;
    }
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(TwipsRect(180, 1260, 3780, 345));
    Combo1->setFont(ProgramFont(9.75));

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(TwipsRect(4800, 1260, 255, 600));
    // The up arrow counts up: the larger values lie at the top.
    VScroll1->setRange(1, 99);
    VScroll1->setInvertedAppearance(true);
    VScroll1->setInvertedControls(true);
    VScroll1->setValue(1);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form18::VScroll1_Change);

    Buttons[0] = MakeIconButton(this, ControlName(QStringLiteral("iconbutton"), 0),
                                ControlName(QStringLiteral("IconLabel"), 0),
                                QRect(3420, 2160, 1440, 570), 2280, QStringLiteral("Print"));
    Buttons[1] =
        MakeIconButton(this, ControlName(QStringLiteral("iconbutton"), 1),
                       ControlName(QStringLiteral("IconLabel"), 1), QRect(4860, 0, 450, 375), 30,
                       QStringLiteral("X"), 12, FaceStyle::Close);
    SetTextColor(Buttons[1].caption, Rgb(175, 52, 52));
    for (int i = 0; i < 2; ++i) {
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    FocusBut = MakeFocusButton(this, QStringLiteral("FocusBut"));

    const QStringList names = PrintDestinationNames(InstalledPrinterNames());
    Combo1->addItems(names);
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form18::Combo1_Click);
    const int remembered = names.indexOf(ProgramDefaultPrinter());
    if (remembered >= 0) {
        Combo1->setCurrentIndex(remembered);
    }
    PlayClick();
}

void Form18::Combo1_Click() {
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
        pw::DialogCode = kPrintCancelled;
        done(QDialog::Rejected);
        return;
    }
    if (Label1[1]->text() == kNoneSelected) {
        Beep();
        ShowSystemMessage(QStringLiteral(" No printer selected ......    "),
                          QStringLiteral(" Printer Error"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return;
    }
    SelectPrinter(Label1[1]->text());
    pw::DialogCode = static_cast<int16_t>(VScroll1->value());
    done(QDialog::Accepted);
}

}  // namespace pw

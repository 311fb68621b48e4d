// The employee window: its controls, the loading, the display of the chosen employee, the
// navigation and the options and rights.
#include "employees/employee_window.h"

#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/field_editor.h"
#include "platform/computer.h"
#include "platform/modal.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pw {

namespace {

constexpr int kWidth = 11200;
constexpr int kHeight = 10110;

// Where each field's frame lies on the field panel, in twips: left, top, width.
struct FieldPlace {
    int left, top, width;
    const char* caption;
};
constexpr BoundedArray<FieldPlace, 0, 31> kPlaces = {{{
    {2160, 480, 2700, "Last Name"},
    {2160, 810, 1900, "First Name"},
    {4440, 810, 420, ""},
    {2160, 1140, 1800, "S.S.N."},
    {2160, 1470, 1400, "Employee #"},
    {2160, 1800, 1400, "Personal ID # (PIN)"},
    {2160, 2130, 500, " Exemptions"},
    {2160, 2460, 500, "Filing Status"},
    {6200, 480, 1000, "Hourly Pay Rate"},
    {6200, 810, 1000, "Overtime Rate"},
    {6200, 1140, 700, "Earned After"},
    {6200, 1470, 700, "Earned After"},
    {14355, 810, 1000, "Overtime Rate ' B '"},
    {14355, 1140, 700, "Earned After"},
    {2160, 5700, 800, "Employee Earns"},
    {2160, 6030, 800, "Each Time They Work"},
    {2160, 6360, 800, "Plus This Preset Amount"},
    {2160, 6690, 800, "But Not to Exceed"},
    {4500, 5700, 800, ""},
    {4500, 6030, 800, ""},
    {4500, 6360, 800, ""},
    {4500, 6690, 800, ""},
    {6840, 5700, 800, ""},
    {6840, 6030, 800, ""},
    {6840, 6360, 800, ""},
    {6840, 6690, 800, ""},
    {2160, 2790, 2700, "Department"},
    {6200, 1800, 700, "Auto Clock Out After"},
    {6200, 2130, 1000, "Mileage Pay Rate"},
    {2160, 3120, 1300, "Date Started"},
    {2160, 3450, 1300, "Ended"},
    {2160, 3780, 1300, "Birthdate"},
}}};

QPixmap CheckPicture(bool on, bool round) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(64, 64, 64), 1));
    p.setBrush(Qt::white);
    if (round) {
        p.drawEllipse(QRectF(1, 1, 12, 12));
        if (on) {
            p.setBrush(Rgb(0, 0, 160));
            p.drawEllipse(QRectF(4, 4, 6, 6));
        }
    } else {
        p.drawRect(QRectF(1, 1, 12, 12));
        if (on) {
            p.setPen(QPen(Rgb(0, 120, 0), 2));
            p.drawLine(QPointF(3.5, 7), QPointF(6, 10));
            p.drawLine(QPointF(6, 10), QPointF(11, 3.5));
        }
    }
    return pm;
}

QPixmap ArrowPicture(bool active, bool open) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(active ? Rgb(128, 64, 0) : Rgb(180, 180, 180));
    QPolygonF tri;
    if (open) {
        tri << QPointF(2, 4) << QPointF(12, 4) << QPointF(7, 11);
    } else {
        tri << QPointF(4, 2) << QPointF(11, 7) << QPointF(4, 12);
    }
    p.drawPolygon(tri);
    return pm;
}

ClickLabel* MakeClick(QWidget* parent, const QString& name, const QRect& twips,
                      const QString& text = QString()) {
    auto* l = new ClickLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twips);
    l->setText(text);
    l->setFont(ProgramFont(9));
    return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& twips, const QString& text,
                  double points = 9, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twips);
    l->setText(text);
    l->setFont(ProgramFont(points, bold));
    return l;
}

// The tab stops of the results list, and the pixels of a dialog unit per quarter character.
constexpr BoundedArray<int, 0, 6> kSummaryStops = {33, 64, 95, 127, 160, 191, 224};
// The list's tab stops scaled so that the last one ends inside the list's width.
double StopUnit(int width) {
    return (width - 8) / static_cast<double>(kSummaryStops.back());
}

// The results list's lines carry their columns as tab-separated text; each column is drawn
// right-aligned at its tab stop (dialog units, a quarter of the average character width).
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        static constexpr BoundedArray<int, 0, 6> kStops = kSummaryStops;
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter,
                                            option.widget);
        const QStringList columns = index.data().toString().split(QLatin1Char('\t'));
        const double unit = StopUnit(option.widget->width());
        painter->save();
        painter->setFont(option.font);
        // columns[0] is empty: each line begins with a tab.
        for (int c = 1; c < columns.size() && c <= static_cast<int>(kStops.size()); ++c) {
            const int right = option.rect.left() + static_cast<int>(kStops[c - 1] * unit);
            const QRect cell(option.rect.left(), option.rect.top(), right - option.rect.left(),
                             option.rect.height());
            painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, columns[c]);
        }
        painter->restore();
    }
};

}  // namespace

Form3::Form3(QWidget* parent) : BorderlessDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    SetSizeTwips(kWidth, kHeight);
    boxOn_ = CheckPicture(true, false);
    boxOff_ = CheckPicture(false, false);
    roundOn_ = CheckPicture(true, true);
    roundOff_ = CheckPicture(false, true);
    BuildWindow();
    Hooks.EmployeeLists.windowList = [this](const std::vector<ListEntry>& entries, int selected) {
        loading_ = true;
        Combo1->clear();
        for (const ListEntry& e : entries) {
            Combo1->addItem(e.text, e.slot);
        }
        HScroll2->setRange(0, std::max(0, Combo1->count() - 1));
        loading_ = false;
        Combo1->setCurrentIndex(-1);
        Combo1->setCurrentIndex(selected);
        if (selected < 0) {
            Combo1_Click();
        }
    };
    Hooks.PastList = [this](const std::vector<ListEntry>& entries, int selected) {
        Combo2->clear();
        for (const ListEntry& e : entries) {
            Combo2->addItem(e.text, e.slot);
        }
        Combo2->setCurrentIndex(selected);
        Combo2_Click();
    };
    Form_Load();
}

Form3::~Form3() {
    Hooks.EmployeeLists.windowList = nullptr;
    Hooks.PastList = nullptr;
}

void Form3::BuildWindow() {
    SetBackground(this, Rgb(236, 233, 216));
    CaptionLbl = new CaptionLabel(this);
    CaptionLbl->setObjectName(QStringLiteral("CaptionLbl"));
    CaptionLbl->setText(QStringLiteral("Employee Database"));
    CaptionLbl->setFont(ProgramFont(12, true));
    CaptionLbl->setAlignment(Qt::AlignCenter);
    CaptionLbl->setGeometry(TwipsRect(0, 0, kWidth, 330));
    SetBackground(CaptionLbl, Rgb(116, 103, 97));
    SetTextColor(CaptionLbl, Qt::white);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(TwipsRect(300, 450, 4600, 330));
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) {
            Combo1_Click();
        }
    });
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setGeometry(TwipsRect(5000, 480, 1800, 270));
    HScroll2->setRange(0, 0);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form3::HScroll2_Change);
    Label4[6] = MakeLabel(this, ControlName(QStringLiteral("Label4"), 6),
                          TwipsRect(6900, 480, 1400, 270), QStringLiteral("Current 000"));
    Picture16 = new QWidget(this);
    Picture16->setObjectName(ControlName(QStringLiteral("Picture16"), 0));
    Picture16->setGeometry(TwipsRect(8400, 390, 2700, 900));
    Combo2 = new QComboBox(Picture16);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(TwipsRect(0, 480, 2700, 330));
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Form3::Combo2_Click);
    const BoundedArray<const char*, 0, 1> commandText = {"Make In-Active", "Re-Activate"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(commandText[i]), Picture16);
        Command1[i]->setObjectName(ControlName(QStringLiteral("Command1"), i));
        Command1[i]->setGeometry(TwipsRect(i * 1380, 0, 1320, 420));
        Command1[i]->setFont(ProgramFont(8));
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        const int position = SelectedPosition();
        if (position >= 0 && AskMoveQuestion(position)) {
            MoveToPast(position);
            ShowCount();
        }
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        if (Combo2->currentIndex() >= 0) {
            MoveBack(Combo2->currentData().toInt());
            ShowCount();
        }
    });

    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    EditPanel->setGeometry(TwipsRect(0, 1350, kWidth, 7500));
    // The panel is disabled in view mode only to take no clicks; it reads as always.
    QPalette panel = EditPanel->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        panel.setColor(QPalette::Disabled, role, panel.color(QPalette::Active, role));
    }
    EditPanel->setPalette(panel);
    BuildFields();
    BuildOptions();
    BuildAccrual();
    BuildToolbar();
    BuildMenus();
    FocusBut = MakeFocusButton(this, QStringLiteral("FocusBut"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(150);
    connect(Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);
    connect(Timer2, &QTimer::timeout, this, &Form3::Timer2_Timer);
}

void Form3::BuildFields() {
    for (int i = 0; i < 32; ++i) {
        const FieldPlace& p = kPlaces[i];
        tpos[i] = MakeClick(EditPanel, ControlName(QStringLiteral("tpos"), i),
                            TwipsRect(p.left, p.top, p.width, 300));
        tpos[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        SetBackground(tpos[i], Qt::white);
        Label1[i] = MakeClick(EditPanel, ControlName(QStringLiteral("Label1"), i),
                              TwipsRect(p.left + 45, p.top + 30, p.width - 90, 240));
        Label1[i]->setFont(ProgramFont(9, true));
        Label1[i]->setProperty("Tag", FieldWidth(i));
        connect(Label1[i], &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
        if (i >= 14 && i <= 19) {
            connect(tpos[i], &ClickLabel::clicked, this, [this, i] { tpos_Click(i); });
        }
        if (*p.caption != '\0') {
            Label7[i] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label7"), i),
                                  TwipsRect(p.left - 2100, p.top + 30, 2040, 255),
                                  QString::fromLatin1(p.caption));
            Label7[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    const QString idCaption = IdCaption.Raw().remove(QChar(0)).trimmed();
    Label7[3]->setText(idCaption.isEmpty() ? QStringLiteral("S.S.N.") : idCaption);
    MakeLabel(EditPanel, QStringLiteral("Label9_0"), TwipsRect(6950, 1170, 1400, 255),
              QStringLiteral("Hours Per Day"));
    MakeLabel(EditPanel, QStringLiteral("Label9_1"), TwipsRect(6950, 1500, 1400, 255),
              QStringLiteral("Hours Per Week"));
    MakeLabel(EditPanel, QStringLiteral("Label10_0"), TwipsRect(6950, 1830, 800, 255),
              QStringLiteral("Hours"));
    MakeLabel(EditPanel, QStringLiteral("Label10_1"), TwipsRect(7250, 2160, 1000, 255),
              QStringLiteral("Per Mile"));
    Label15[0] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label15"), 0),
                           TwipsRect(7250, 840, 1300, 255), QStringLiteral("As Wages"));
    Label15[1] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label15"), 1),
                           TwipsRect(15400, 840, 1500, 255), QStringLiteral("As Wages"));
    for (int i = 3; i <= 4; ++i) {
        Label15[i] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label15"), i),
                               TwipsRect(13300, 1500 + 300 * (i - 3), 1000, 255),
                               QStringLiteral("0.00     "));
        Label15[i]->hide();
    }
    PinNo = MakeLabel(EditPanel, QStringLiteral("PinNo"), TwipsRect(0, 0, 10, 10), QString());
    PinNo->hide();

    Text1 = new QLineEdit(EditPanel);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(ProgramFont(9, true));
    Text1->setFrame(false);
    // The field being edited stands out from the others.
    QPalette editing = Text1->palette();
    editing.setColor(QPalette::Base, Rgb(255, 255, 210));
    Text1->setPalette(editing);
    Text1->hide();
    Text1->installEventFilter(this);

    Picture12 = new QWidget(EditPanel);
    Picture12->setObjectName(QStringLiteral("Picture12"));
    Picture12->setGeometry(TwipsRect(0, 0, 2300, 1200));
    SetBackground(Picture12, Rgb(255, 255, 225));
    const BoundedArray<std::pair<const char*, const char*>, 0, 3> legend = {
        {{{"S", "-  Single"},
          {"M", "-  Married"},
          {"H", "-  Head of Household"},
          {"E", "-  Exempt Status"}}}};
    for (int i = 0; i < 4; ++i) {
        MakeLabel(Picture12, {}, TwipsRect(90, 60 + 270 * i, 300, 255),
                  QString::fromLatin1(legend[i].first), 9, true);
        MakeLabel(Picture12, {}, TwipsRect(390, 60 + 270 * i, 1900, 255),
                  QString::fromLatin1(legend[i].second));
    }
    Picture12->hide();
}

void Form3::BuildOptions() {
    auto heading = [this](int left, int top, const char* text) {
        MakeLabel(EditPanel, {}, TwipsRect(left, top, 2700, 255), QString::fromLatin1(text), 9,
                  true);
    };
    auto box = [this](int index, int left, int top) {
        PBox[index] = MakeClick(EditPanel, ControlName(QStringLiteral("PBox"), index),
                                TwipsRect(left, top + 30, 225, 225));
        PBox[index]->setEnabled(index >= 6 && index != 9 && index != 10);
        connect(PBox[index], &ClickLabel::clicked, this, [this, index] { PBox_Click(index); });
    };
    heading(8600, 480, "Holiday Pay Eligible");
    for (int i = 0; i < 2; ++i) {
        box(i, 8600 + 1100 * i, 780);
        Label23[i] = MakeClick(EditPanel, ControlName(QStringLiteral("Label23"), i),
                               TwipsRect(8860 + 1100 * i, 780, 700, 255),
                               i == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
        connect(Label23[i], &ClickLabel::clicked, this, [this, i] { Label23_Click(i); });
    }
    heading(8600, 1110, "Self Edit Time Card");
    const BoundedArray<const char*, 0, 2> selfEdit = {"No", "Other Compensation Only",
                                                      "Time Entries & Other Compensation"};
    for (int i = 0; i < 3; ++i) {
        box(3 + i, 8600, 1380 + 270 * i);
        Label24[i] =
            MakeClick(EditPanel, ControlName(QStringLiteral("Label24"), i),
                      TwipsRect(8860, 1380 + 270 * i, 2340, 255), QString::fromLatin1(selfEdit[i]));
        Label24[i]->setFont(ProgramFont(8));
        connect(Label24[i], &ClickLabel::clicked, this, [this, i] { Label24_Click(i); });
    }
    heading(8600, 2250, "Earn Overtime as");
    for (int i = 0; i < 2; ++i) {
        box(9 + i, 8600 + 1100 * i, 2520);
        Label25[i] = MakeClick(EditPanel, ControlName(QStringLiteral("Label25"), i),
                               TwipsRect(8860 + 1100 * i, 2520, 1000, 255),
                               i == 0 ? QStringLiteral("Wages") : QStringLiteral("Comp. Time"));
        connect(Label25[i], &ClickLabel::clicked, this, [this, i] { Label25_Click(i); });
    }
    box(2, 5000, 2790);
    Label13 = MakeClick(EditPanel, QStringLiteral("Label13"), TwipsRect(5000, 2790, 3000, 255),
                        QStringLiteral("      Require 2nd Authentication"));
    connect(Label13, &ClickLabel::clicked, this, &Form3::Label13_Click);

    // The allowed clock window.
    box(11, 5000, 3120);
    PBox[11]->setToolTip(QStringLiteral("  Enable / Disable this Option  "));
    MakeLabel(EditPanel, QStringLiteral("Label16_6"), TwipsRect(5260, 3120, 1100, 255),
              QStringLiteral("Limit Access"));
    Label33[0] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label33"), 0),
                           TwipsRect(6600, 3120, 900, 255), QStringLiteral("12:00 am"));
    Label33[2] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label33"), 2),
                           TwipsRect(7500, 3120, 150, 255), QStringLiteral("-"));
    Label33[1] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label33"), 1),
                           TwipsRect(7650, 3120, 900, 255), QStringLiteral("11:59 pm"));
    Label34 = MakeLabel(EditPanel, QStringLiteral("Label34"), TwipsRect(6600, 3120, 1950, 255),
                        QStringLiteral("Access 24 Hours"));
    SetBackground(Label34, Rgb(236, 233, 216));
    for (int i : {1, 4}) {
        BrownArrow[i] = MakeClick(EditPanel, ControlName(QStringLiteral("BrownArrow"), i),
                                  TwipsRect(8400, i == 1 ? 3150 : 3480, 225, 225));
        connect(BrownArrow[i], &ClickLabel::clicked, this, [this, i] { BrownArrow_Click(i); });
    }
    SetArrow(1, false);
    SetArrow(4, false);
    SetTimePanel = new QWidget(EditPanel);
    SetTimePanel->setObjectName(QStringLiteral("SetTimePanel"));
    SetTimePanel->setGeometry(TwipsRect(6600, 3420, 2000, 600));
    SetBackground(SetTimePanel, Rgb(255, 255, 225));
    for (int i = 0; i < 6; ++i) {
        VScroll1[i] = new QScrollBar(Qt::Vertical, SetTimePanel);
        VScroll1[i]->setObjectName(ControlName(QStringLiteral("VScroll1"), i));
        VScroll1[i]->setGeometry(TwipsRect(60 + 330 * i, 30, 240, 540));
        VScroll1[i]->setRange(0, 2);
        VScroll1[i]->setValue(1);
        VScroll1[i]->setInvertedAppearance(true);
        connect(VScroll1[i], &QScrollBar::valueChanged, this, [this, i] { VScroll1_Change(i); });
    }
    SetTimePanel->hide();

    // The workstation binding.
    MakeLabel(EditPanel, QStringLiteral("Label16_8"), TwipsRect(5260, 3450, 1300, 255),
              QStringLiteral("View Cards On"));
    Image5[0] = MakeClick(EditPanel, ControlName(QStringLiteral("Image5"), 2),
                          TwipsRect(5000, 3450, 225, 225), QStringLiteral("?"));
    Image5[0]->setToolTip(QStringLiteral(" Show Help "));
    connect(Image5[0], &ClickLabel::clicked, this, &Form3::Image5_Click);
    Label36 = MakeLabel(EditPanel, QStringLiteral("Label36"), TwipsRect(6600, 3450, 1750, 255),
                        QStringLiteral("Any Workstation"));
    Combo3 = new QComboBox(EditPanel);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setGeometry(TwipsRect(6600, 3750, 2300, 315));
    connect(Combo3, &QComboBox::activated, this, &Form3::Combo3_Click);
    Combo3->hide();
}

void Form3::BuildAccrual() {
    Label21[0] = MakeLabel(EditPanel, ControlName(QStringLiteral("Label21"), 0),
                           TwipsRect(300, 4950, 3000, 285), QStringLiteral(" Accrue Time Formula "),
                           10, true);
    for (int i = 0; i < 3; ++i) {
        Label20[i] = MakeClick(EditPanel, ControlName(QStringLiteral("Label20"), i),
                               TwipsRect(2160 + 2340 * i, 5340, 1600, 285));
        Label20[i]->setFont(ProgramFont(9, true));
        Label20[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Label20[i], &QWidget::customContextMenuRequested, this,
                [this, i] { Label20_RightClick(i); });
        PBox[6 + i] = MakeClick(EditPanel, ControlName(QStringLiteral("PBox"), 6 + i),
                                TwipsRect(2160 + 2340 * i, 7020, 225, 225));
        connect(PBox[6 + i], &ClickLabel::clicked, this, [this, i] { PBox_Click(6 + i); });
        MakeLabel(EditPanel, {}, TwipsRect(2420 + 2340 * i, 7000, 800, 255),
                  QStringLiteral("Paid"));
    }
    for (int j = 0; j < 12; ++j) {
        const FieldPlace& p = kPlaces[14 + j];
        Label8[j] = MakeClick(EditPanel, ControlName(QStringLiteral("Label8"), j),
                              TwipsRect(p.left + p.width + 60, p.top + 30, 700, 255),
                              QStringLiteral("hrs."));
        connect(Label8[j], &ClickLabel::clicked, this, [this, j] { Label8_Click(j); });
    }

    Picture21 = new QWidget(this);
    Picture21->setObjectName(QStringLiteral("Picture21"));
    Picture21->setGeometry(TwipsRect(8700, 6300, 2200, 900));
    Button1[0] = MakeIconButton(Picture21, ControlName(QStringLiteral("Button1"), 0),
                                ControlName(QStringLiteral("Button1Lbl"), 0),
                                QRect(0, 0, 2100, 450), 90, QStringLiteral("Show Accrued Time"), 9);

    Picture20 = new QWidget(this);
    Picture20->setObjectName(QStringLiteral("Picture20"));
    Picture20->setGeometry(TwipsRect(4845, 5280, 6200, 3135));
    SetBackground(Picture20, Rgb(250, 250, 250));
    List1 = new QListWidget(Picture20);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(TwipsRect(60, 540, 6080, 1300));
    List1->setFont(ProgramFont(8));
    List1->setItemDelegate(new TabStopDelegate(List1));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column headings stand right-aligned over the list's tab stops.
    const double unit = StopUnit(List1->width() - 2 * List1->frameWidth());  // the viewport
    auto stopX = [&](int k) {
        return List1->x() + List1->frameWidth() + static_cast<int>(kSummaryStops[k] * unit);
    };
    const BoundedArray<const char*, 0, 5> heads = {"Earned  ", "Used", "Bal.",
                                                   "Earned  ", "Used", "Bal."};
    for (int k = 1; k <= 6; ++k) {
        auto* head = MakeLabel(Picture20, {}, QRect(stopX(k) - 60, Twips(270), 60, Twips(255)),
                               QString::fromLatin1(heads[k - 1]), 8);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int g = 0; g < 2; ++g) {
        auto* group = MakeLabel(
            Picture20, {},
            QRect(stopX(1 + 3 * g) - 60, Twips(30), stopX(3 + 3 * g) - stopX(1 + 3 * g) + 60,
                  Twips(255)),
            g == 0 ? QStringLiteral(" Paid Time ") : QStringLiteral(" Un-Paid Time "), 8, true);
        group->setAlignment(Qt::AlignCenter);
    }
    Label11[0] = MakeLabel(Picture20, ControlName(QStringLiteral("Label11"), 0),
                           TwipsRect(1200, 1920, 1500, 255), QString());
    Label11[1] = MakeLabel(Picture20, ControlName(QStringLiteral("Label11"), 1),
                           TwipsRect(3700, 1920, 1500, 255), QString());
    MakeLabel(Picture20, {}, TwipsRect(60, 1920, 1100, 255), QStringLiteral("Accrue From"));
    MakeLabel(Picture20, {}, TwipsRect(2750, 1920, 900, 255), QStringLiteral("Accrue To"));
    CalBut[0] = MakeClick(Picture20, ControlName(QStringLiteral("CalBut"), 0),
                          TwipsRect(5300, 1890, 600, 300), QStringLiteral("Cal."));
    connect(CalBut[0], &ClickLabel::clicked, this, &Form3::CalBut_Click);
    Button1[1] =
        MakeIconButton(Picture20, ControlName(QStringLiteral("Button1"), 1),
                       ControlName(QStringLiteral("Button1Lbl"), 1), QRect(3200, 2400, 2000, 450),
                       2490, QStringLiteral("Calculate Accrued"), 9);
    Button1[2] =
        MakeIconButton(Picture20, ControlName(QStringLiteral("Button1"), 2),
                       ControlName(QStringLiteral("Button1Lbl"), 2), QRect(600, 2400, 2000, 450),
                       2490, QStringLiteral("Show Formula"), 9);
    Picture20->hide();
    Label14[5] = MakeLabel(this, ControlName(QStringLiteral("Label14"), 5),
                           TwipsRect(300, 8550, 8000, 255), QString(), 8);
    Button1[3] = MakeIconButton(EditPanel, ControlName(QStringLiteral("Button1"), 3),
                                ControlName(QStringLiteral("Button1Lbl"), 3),
                                QRect(5000, 3840, 1100, 420), 3900, QStringLiteral("Access"), 9);
    for (int i = 0; i < 4; ++i) {
        connect(Button1[i].caption, &ClickLabel::clicked, this, [this, i] { Button1Lbl_Click(i); });
    }
}

void Form3::BuildToolbar() {
    struct Tool {
        int left, top, width, height, captionLeft, captionWidth;
        const char* caption;
    };
    const BoundedArray<Tool, 0, 10> tools = {{{
        {10140, 9000, 720, 720, 10050, 960, "Finished"},
        {7770, 8910, 900, 900, 7935, 615, "Edit"},
        {7875, 9105, 720, 720, 7860, 720, "Save"},
        {6795, 9030, 720, 720, 6795, 705, "Print"},
        {5640, 9030, 720, 720, 5670, 615, "Delete"},
        {9030, 8985, 720, 720, 8835, 1095, "New"},
        {9015, 9075, 720, 720, 9060, 615, "Cancel"},
        {15120, 9285, 630, 600, 14670, 1575, "Message Center"},
        {16110, 9195, 630, 600, 15870, 1140, "New Cards"},
        {270, 9105, 720, 630, 285, 780, "Restore"},
        {1320, 9090, 720, 630, 1320, 660, "Copy"},
    }}};
    for (int i = 0; i < 11; ++i) {
        const Tool& t = tools[i];
        Image1[i] = MakeIconButton(this, ControlName(QStringLiteral("Image1"), i),
                                   ControlName(QStringLiteral("Image1Lbl"), i),
                                   QRect(t.left, t.top - 300, t.width, t.height), 9720,
                                   QString::fromLatin1(t.caption), 9.75);
        Image1[i].caption->setGeometry(TwipsRect(t.captionLeft, 9720, t.captionWidth, 285));
        SetTextColor(Image1[i].caption, i == 7 || i == 8 ? Rgb(64, 64, 64) : Rgb(116, 103, 97));
        connect(Image1[i].caption, &ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
    }
    Image1[2].SetVisible(false);
    Image1[6].SetVisible(false);
    Image1[7].SetEnabled(false);
    Image1[8].SetEnabled(false);
}

void Form3::BuildMenus() {
    menu_access = new QMenu(QStringLiteral("Access"), this);
    menu_access->setObjectName(QStringLiteral("menu_access"));
    const BoundedArray<const char*, 0, 12> captions = {
        "Security Functions", "Card Creation",       "Card Management", "Options Menu",
        "Employee Info",      "Status Button",       "Tools Button",    "Management Mail",
        "Program Startup",    "Program Termination", "Project List",    "All Functions",
        "Quick Card View"};
    auto submenu = [this](const QString& title, BoundedArray<QAction*, 0, 1>& items,
                          const QString& name, void (Form3::*handler)(int)) {
        QMenu* sub = menu_access->addMenu(title);
        for (int k = 0; k < 2; ++k) {
            items[k] = sub->addAction(k == 0 ? QStringLiteral("Any Time Cards")
                                             : QStringLiteral("Department Cards Only"));
            QAction* a = items[k];
            a->setObjectName(ControlName(name, k));
            a->setCheckable(true);
            a->setVisible(k == 0);  // department-only items are never shown
            connect(a, &QAction::triggered, this, [this, handler, k] { (this->*handler)(k); });
        }
        return sub->menuAction();
    };
    for (int i = 0; i < 13; ++i) {
        const QString caption = QString::fromLatin1(captions[i]);
        QAction* a = nullptr;
        if (i == 1) {
            a = submenu(caption, mitem_deptcards, QStringLiteral("mitem_deptcards"),
                        &Form3::mitem_deptcards_Click);
        } else if (i == 2) {
            a = submenu(caption, mitem_dept, QStringLiteral("mitem_dept"),
                        &Form3::mitem_dept_Click);
        } else {
            a = menu_access->addAction(caption);
            a->setCheckable(true);
            // Items that were never offered still carry the record's value through a save.
            a->setVisible(i != 5 && i != 6 && i != 7 && i != 10);
            a->setAutoRepeat(false);
        }
        a->setObjectName(ControlName(QStringLiteral("mitem_access"), i));
        mitem_access[i] = a;
    }
    for (int i = 0; i < 13; ++i) {
        if (i != 1 && i != 2) {
            QAction* a = mitem_access[i];
            // QAction toggles its own check; the handler keeps the documented toggle.
            a->setCheckable(false);
            connect(a, &QAction::triggered, this, [this, i] { mitem_access_Click(i); });
        }
    }
    for (auto* items : {&mitem_deptcards, &mitem_dept}) {
        for (QAction* a : *items) {
            a->setCheckable(false);
        }
    }
    menu_update = new QMenu(QStringLiteral("Update"), this);
    menu_update->setObjectName(QStringLiteral("menu_update"));
    mitem_update[0] = menu_update->addAction(QStringLiteral("Update Current Employee"));
    mitem_update[1] = menu_update->addSeparator();
    mitem_update[2] = menu_update->addAction(QStringLiteral("Update All Employees"));
    for (int i = 0; i < 3; ++i) {
        mitem_update[i]->setObjectName(ControlName(QStringLiteral("mitem_update"), i));
    }
}

// Marks are held in the action's data (a checkable action would toggle on its own).
static bool Marked(const QAction* a) {
    return a->data().toBool();
}
static void Mark(QAction* a, bool on) {
    a->setData(on);
    a->setIconVisibleInMenu(true);
    a->setText(a->text().startsWith(QStringLiteral("\u2713 ")) ? a->text().mid(2) : a->text());
    if (on) {
        a->setText(QStringLiteral("\u2713 ") + a->text());
    }
}

void Form3::Form_Load() {
    const QString today = FormatDate(Today(), DateFmtMedium);
    Label11[0]->setText(today);
    Label11[1]->setText(today);
    for (int i = 0; i <= 22; ++i) {
        Label1[i]->clear();
    }
    // The workstations that keep their own configuration here, then this computer.
    Combo3->clear();
    const QDir stations(DataPath + QStringLiteral("8LWP"));
    if (stations.exists()) {
        for (const QFileInfo& f : stations.entryInfoList({QStringLiteral("*.bmp")}, QDir::Files)) {
            if (f.size() > 1000) {
                Combo3->addItem(f.fileName().chopped(4));
            }
        }
    }
    Combo3->addItem(ThisComputerName());
    Combo3->insertItem(0, QStringLiteral("Any Workstation"));
    pbox_.fill(false);
    for (int i = 0; i < 12; ++i) {
        SetPBox(i, false);
    }
    SetPBox(1, true);
    SetPBox(3, true);
    SetPBox(9, true);
    PinNo->clear();
    editIndex_ = 0;
    const auto names = CategoryNames();
    for (int i = 0; i < 3; ++i) {
        Label20[i]->setText(names[i].left(9).trimmed());
    }
    List1->clear();
    EditPanel->setEnabled(false);
    LoadInactive();
    Timer1->start();
}

void Form3::Timer1_Timer() {
    Timer1->stop();
    if (Combo2->count() > 0) {
        Combo2->setCurrentIndex(0);
    } else {
        Combo2->setCurrentIndex(-1);
    }
    Combo2_Click();
    NewLoadEmployees();
    ShowCount();
    FocusBut->setFocus();
}

void Form3::ShowCount() {
    Label4[6]->setText(QStringLiteral("Current ") +
                       QStringLiteral("%1").arg(Combo1->count(), 3, 10, QLatin1Char('0')));
}

int Form3::SelectedPosition() const {
    return Combo1->currentIndex();
}

int Form3::SelectedSlot() const {
    return Combo1->currentIndex() >= 0 ? Combo1->currentData().toInt() : 0;
}

void Form3::SetPBox(int index, bool on) {
    pbox_[index] = on;
    const bool round = index <= 1 || (index >= 3 && index <= 5) || index == 9 || index == 10;
    PBox[index]->setPixmap(round ? (on ? roundOn_ : roundOff_) : (on ? boxOn_ : boxOff_));
    PBox[index]->setProperty("on", on);
}

void Form3::SetArrow(int index, bool active) {
    const bool open = index == 1 && SetTimePanel != nullptr && SetTimePanel->isVisible();
    BrownArrow[index]->setPixmap(ArrowPicture(active, open));
    BrownArrow[index]->setProperty("active", active);
}

void Form3::SetField(int field, const QString& text) {
    Label1[field]->setText(FormatFieldCaption(field, text));
}

void Form3::SetTimeWindowEnabled(bool on) {
    SetArrow(1, on);
    BrownArrow[1]->setEnabled(on);
    for (QLabel* l : Label33) {
        l->setEnabled(on);
    }
    Label34->setVisible(!on);
}

void Form3::ClearDisplay() {
    Command1[0]->setEnabled(false);
    Button1[1].SetEnabled(false);
    for (int i = 0; i <= 25; ++i) {
        Label1[i]->clear();
    }
    PinNo->clear();
    for (QAction* a :
         {mitem_access[0], mitem_access[3], mitem_access[4], mitem_access[5], mitem_access[6],
          mitem_access[7], mitem_access[8], mitem_access[9], mitem_access[10], mitem_access[11],
          mitem_access[12], mitem_dept[0], mitem_dept[1], mitem_deptcards[0], mitem_deptcards[1]}) {
        Mark(a, false);
    }
}

void Form3::Combo1_Click() {
    ClearDisplay();
    if (Combo1->currentIndex() < 0) {
        FocusBut->setFocus();
        return;
    }
    Command1[0]->setEnabled(true);
    Button1[1].SetEnabled(true);
    const int slot = SelectedSlot();
    if (slot < 1 || slot > kMaxEmployees) {
        return;
    }
    ShowDisplay(DisplayEmployee(Emp[slot]));
    if (HScroll2->value() != Combo1->currentIndex()) {
        HScroll2->setValue(Combo1->currentIndex());
    }
    FocusBut->setFocus();
}

void Form3::ShowDisplay(const EmployeeDisplay& d) {
    const EmployeeWindowValues& w = d.values;
    SetPBox(11, w.PBox[11]);
    SetTimeWindowEnabled(w.PBox[11]);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SetPBox(i, w.PBox[i]);
    }
    for (int i = 0; i < 13; ++i) {
        if (i != 1 && i != 2) {
            Mark(mitem_access[i], w.AccessItems[i]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        Mark(mitem_deptcards[k], w.DeptCardsItems[k]);
        Mark(mitem_dept[k], w.DeptItems[k]);
    }
    Label15[0]->setText(d.OvertimeKind);
    Label15[1]->setText(d.OvertimeKind);
    Label15[3]->setText(w.PraAmountTexts[0]);
    Label15[4]->setText(w.PraAmountTexts[1]);
    compFactors_ = w.PBox[10];
    Label1[9]->setProperty("Tag", d.OvertimeWidth);
    Label1[12]->setProperty("Tag", d.OvertimeWidth);
    Label33[0]->setText(d.ClockTexts[0]);
    Label33[1]->setText(d.ClockTexts[1]);
    for (int i = 0; i < 32; ++i) {
        Label1[i]->setText(w.Label1[i]);
    }
    for (int j = 0; j < 12; ++j) {
        Label8[j]->setText(w.Label8[j]);
    }
    PinNo->setText(w.PinNo);
    Label36->setText(w.Label36);
    Label14[5]->setText(w.ResultCaption);
    List1->clear();
    List1->addItems(d.SummaryLines);
    Label11[0]->setText(w.Label11[0]);
    Label11[1]->setText(w.Label11[1]);
}

EmployeeWindowValues Form3::WindowValues() const {
    EmployeeWindowValues w;
    for (int i = 0; i < 32; ++i) {
        w.Label1[i] = Label1[i]->text();
    }
    for (int j = 0; j < 12; ++j) {
        w.Label8[j] = Label8[j]->text();
    }
    w.PinNo = PinNo->text();
    w.Label36 = Label36->text();
    w.Label11 = {Label11[0]->text(), Label11[1]->text()};
    w.ResultCaption = Label14[5]->text();
    w.PraAmountTexts = {Label15[3]->text(), Label15[4]->text()};
    for (int k = 0; k < 2; ++k) {
        w.ClockTimes[k] =
            QTime::fromString(Label33[k]->text().toUpper(), QStringLiteral("hh:mm AP"));
    }
    w.PBox = pbox_;
    for (int i = 0; i < 13; ++i) {
        if (i != 1 && i != 2) {
            w.AccessItems[i] = Marked(mitem_access[i]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        w.DeptCardsItems[k] = Marked(mitem_deptcards[k]);
        w.DeptItems[k] = Marked(mitem_dept[k]);
    }
    return w;
}

void Form3::HScroll2_Change() {
    if (Combo1->count() > 0 && Combo1->currentIndex() != HScroll2->value()) {
        Combo1->setCurrentIndex(HScroll2->value());
    }
}

void Form3::Combo2_Click() {
    Command1[1]->setEnabled(Combo2->currentIndex() >= 0);
}

void Form3::Combo1_Search() {
    const QString typed = Combo1->currentText();
    if (typed.trimmed().isEmpty()) {
        return;
    }
    const QString wanted = typed.toUpper();
    for (int i = 0; i < Combo1->count(); ++i) {
        if (Combo1->itemText(i).toUpper().contains(wanted)) {
            Combo1->setCurrentIndex(i);
            Combo1->setEditText(Combo1->itemText(i));
            return;
        }
    }
}

// Options ---------------------------------------------------------------------------------

void Form3::Label13_Click() {
    MsgLines[1] = QStringLiteral("By default this employee is required to enter their ") +
                  Label7[5]->text() + QStringLiteral(" to access their time card.") + NL2.Raw() +
                  QStringLiteral(
                      "As an additional precaution you can require that they also "
                      "enter their ") +
                  Label7[3]->text() + NL2.Raw() +
                  QStringLiteral("Do you want to require this Secondary Authentication ?");
    MsgLines[2] = QStringLiteral("Secondary Authentication");
    SetPBox(2, ShowProgramMessage(kMsgQuestionCompact) == kMsgYes);
}

void Form3::Label23_Click(int index) {
    SetPBox(0, index == 0);
    SetPBox(1, index == 1);
}

void Form3::Label24_Click(int index) {
    for (int i = 0; i < 3; ++i) {
        SetPBox(3 + i, i == index);
    }
}

void Form3::Label25_Click(int index) {
    SetPBox(9, index == 0);
    SetPBox(10, index == 1);
    const int slot = SelectedSlot();
    const EmployeeRecord& e = Emp[slot >= 0 && slot <= kMaxEmployees ? slot : 0];
    const bool wages = index == 0;
    compFactors_ = !wages;
    Label15[0]->setText(wages ? QStringLiteral("As Wages") : QStringLiteral("As Comp. Hours"));
    Label15[1]->setText(Label15[0]->text());
    Label1[9]->setProperty("Tag", wages ? 6 : 4);
    Label1[12]->setProperty("Tag", wages ? 6 : 4);
    SetField(9, (wages ? e.OtRateA.RightTrimmed() : e.CompFactorA.RightTrimmed()).remove(QChar(0)));
    SetField(12,
             (wages ? e.OtRateB.RightTrimmed() : e.CompFactorB.RightTrimmed()).remove(QChar(0)));
    if (Text1->isVisible() && (editIndex_ == 9 || editIndex_ == 12)) {
        Text1->setMaxLength(wages ? 6 : 4);
    }
}

void Form3::PBox_Click(int index) {
    const bool on = !pbox_[index];
    SetPBox(index, on);
    if (index == 11) {
        if (!on) {
            SetTimePanel->hide();
            Combo3->setEnabled(true);
        }
        SetTimeWindowEnabled(on);
    }
}

void Form3::VScroll1_Change(int index) {
    QScrollBar* bar = VScroll1[index];
    if (bar->value() == 1) {
        return;
    }
    const int step = bar->value() == 2 ? 1 : -1;
    QLabel* label = Label33[index < 3 ? 0 : 1];
    QString t = label->text();
    const int part = index % 3;
    if (part == 0) {
        int hour = t.left(2).toInt() + step;
        hour = hour > 12 ? 1 : (hour < 1 ? 12 : hour);
        t.replace(0, 2, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    } else if (part == 1) {
        int minute = t.mid(3, 2).toInt() + step;
        minute = minute > 59 ? 0 : (minute < 0 ? 59 : minute);
        t.replace(3, 2, QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
    } else {
        t.replace(
            6, 2,
            t.mid(6, 2) == QStringLiteral("pm") ? QStringLiteral("am") : QStringLiteral("pm"));
    }
    label->setText(t);
    bar->setValue(1);
}

void Form3::BrownArrow_Click(int index) {
    if (index == 4) {
        Combo3->setVisible(!Combo3->isVisible());
        if (Combo3->isVisible()) {
            Combo3->showPopup();
        }
        return;
    }
    if (SetTimePanel->isVisible()) {
        SetTimePanel->hide();
        Combo3->setEnabled(true);
    } else {
        SetTimePanel->show();
        Combo3->setEnabled(false);
    }
    SetArrow(1, true);
}

void Form3::Combo3_Click() {
    if (Combo3->currentIndex() >= 0) {
        Label36->setText(Combo3->currentText());
    }
    Combo3->hide();
}

void Form3::mitem_access_Click(int index) {
    if (index == 1 || index == 2) {
        return;
    }
    QAction* a = mitem_access[index];
    Mark(a, !Marked(a));
}

void Form3::mitem_deptcards_Click(int index) {
    QAction* a = mitem_deptcards[index];
    Mark(a, !Marked(a));
    if (Marked(a)) {
        Mark(mitem_deptcards[1 - index], false);
    }
}

void Form3::mitem_dept_Click(int index) {
    QAction* a = mitem_dept[index];
    Mark(a, !Marked(a));
    if (Marked(a)) {
        Mark(mitem_dept[1 - index], false);
    }
}

QAction* Form3::PopUp(QMenu& menu) {
    if (Hooks.EmployeeMenu) {
        return Hooks.EmployeeMenu(menu);
    }
    return menu.exec(QCursor::pos());
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Combo1 || watched == Combo1->lineEdit()) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Combo1_Search();
            return true;
        }
        return false;
    }
    if (watched != Text1) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    switch (key->key()) {
        case Qt::Key_Delete:
            return Text1_KeyDown(46);
        case Qt::Key_Down:
            return Text1_KeyDown(40);
        case Qt::Key_Up:
            return Text1_KeyDown(38);
        case Qt::Key_Backspace:
            return !Text1_KeyPress(kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return !Text1_KeyPress(kEnterKey);
        case Qt::Key_Tab:
            return !Text1_KeyPress(kTabKey);
        default:
            break;
    }
    if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_T) {
        return !Text1_KeyPress(kCtrlT);
    }
    const QString text = key->text();
    if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    return !Text1_KeyPress(text[0]);
}

void ShowEmployeeWindow() {
    Form3 window;
    ShowModal(window);
}

void InstallEmployeeWindow() {
    Hooks.OpenEmployeeWindow = [] {
        // The window leaves -988 in RackRefresh when the rack must show its changes.
        RackRefresh = 0;
        ShowEmployeeWindow();
        const bool changed = RackRefresh == kRackRefreshNeeded;
        RackRefresh = 0;
        return changed;
    };
}

}  // namespace pw

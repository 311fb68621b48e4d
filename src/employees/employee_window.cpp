// The employee window: its controls, the loading, the display of the chosen employee, the
// navigation and the options and rights.
#include "employees/employee_window.h"

#include "cards/card_folder_share.h"
#include "core/bounded_array.h"
#include "core/clean_text.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/checked_paste_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "employees/employee_save.h"
#include "employees/employee_window_layout.h"
#include "employees/field_editor.h"
#include "employees/window_recenter.h"
#include "platform/computer.h"
#include "platform/modal.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pw {

namespace {

// The option circles and tick boxes: the looks every window shares.
QPixmap CheckPicture(bool on, bool round) {
    return round ? RoundsPicture(on ? 1 : 0) : BoxPicture(on ? 1 : 0);
}

QPixmap ArrowPicture(bool active, bool open) {
    QPixmap pm(14, 14);
    // A new QPixmap holds undefined pixels, so it is filled before the triangle is drawn. The open
    // arrow points down, the closed one to the right.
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

// The tab stops of the results list, and the pixels of a dialog unit per quarter character.
constexpr BoundedArray<int, 0, 6> kSummaryStops = {33, 64, 95, 127, 160, 191, 224};
// The list's tab stops scaled so that the last one ends inside the list's width.
double StopUnit(int width) {
    // Worked through: a width of 456 gives 448 / 224 = 2 pixels a unit, so the first stop lies at
    // 66 and the last at 448, 8 pixels short of the edge. The cast keeps the division from
    // dropping its fraction.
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
        // With the text taken out, the style draws only the row's background and selection; the
        // columns are then drawn over it by hand. The work is done on a copy because the option
        // passed in is const.
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter,
                                            option.widget);
        const QStringList columns = index.data().toString().split(QLatin1Char('\t'));
        const double unit = StopUnit(option.widget->width());
        painter->save();
        painter->setFont(option.font);
        // columns[0] is empty: each line begins with a tab.
        for (int c = 1; c < columns.size() && c <= static_cast<int>(kStops.size()); ++c) {
            // Each cell starts at the row's left edge and ends at its own stop, so a text too wide
            // for its column runs to the left instead of being cut. A line of a tab, A, a tab and
            // B puts A at stop 33 and B at stop 64; columns past the seventh are not drawn.
            const int right = option.rect.left() + static_cast<int>(kStops[c - 1] * unit);
            const QRect cell(option.rect.left(), option.rect.top(), right - option.rect.left(),
                             option.rect.height());
            painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, columns[c]);
        }
        // The view draws its rows with one painter, so the font set here must not stay on it for
        // the next row.
        painter->restore();
    }
};

}  // namespace

Form3::Form3(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm3Name);
    SetSizeTwips(kForm3Width, kForm3Height);
    // The pictures are made once, ahead of everything that calls SetPBox, which picks one of these
    // four for each circle or box.
    boxOn_ = CheckPicture(true, false);
    boxOff_ = CheckPicture(false, false);
    roundOn_ = CheckPicture(true, true);
    roundOff_ = CheckPicture(false, true);
    BuildWindow();
    // The program's lists reach the window through this hook and the next one. Both are set once
    // the controls exist and before Form_Load starts the loading. There is one place for each
    // hook, so a second window of this kind would take them over from the first.
    Hooks.EmployeeLists.windowList = [this](const std::vector<ListEntry>& entries, int selected) {
        // Clearing and filling the list moves its current index, and the new range can move
        // HScroll2, which chooses in the list too. While loading_ is set, none of this runs
        // Combo1_Click on a half-filled list.
        loading_ = true;
        Combo1->clear();
        for (const ListEntry& e : entries) {
            Combo1->addItem(e.text, e.slot);
        }
        HScroll2->setRange(0, std::max(0, Combo1->count() - 1));
        loading_ = false;
        // Going through -1 makes the choice of the selected entry a real change even when the
        // index is the same as before, so the display is always rebuilt from the new list.
        Combo1->setCurrentIndex(-1);
        Combo1->setCurrentIndex(selected);
        // Nothing is selected, and on an empty list the index was -1 already, so no signal came;
        // the display is cleared by a direct call.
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
        // The first entry added becomes current by itself, so choosing 0 sends no further signal.
        // The direct call sets the button in every case.
        Combo2_Click();
    };
    Form_Load();
}

Form3::~Form3() {
    // Both hooks hold this window's address. Left in place, the next change of a list would call
    // into a window that is gone.
    Hooks.EmployeeLists.windowList = nullptr;
    Hooks.PastList = nullptr;
}

void Form3::BuildWindow() {
    SetBackground(this, SpecColor(kForm3Back));
    // The employee list takes typing: its entry field follows it in the focus order.
    tree_.Build(Form3Controls(), [](const ControlSpec& spec, QWidget* control) {
        if (spec.name == QLatin1String("Combo1")) {
            auto* list = static_cast<QComboBox*>(control);
            list->setEditable(true);
            // Without this, Enter would add the typed text as a new entry, one with no slot behind
            // it and out of step with EmployeeWindowList.
            list->setInsertPolicy(QComboBox::NoInsert);
        }
    });
    // All that follows works through the control members, so they are bound before the controls
    // are dressed and connected.
    PW_BIND_CONTROLS(FORM3_CONTROLS, tree_);
    // EditPanel_Click: a click on the field panel's background gives the editor the focus
    // keeper again.
    OnLeftPress(EditPanel, [this] { Timer2->start(); });
    DressControls();
    ConnectControls();
    BuildMenus();
    // Number 1 becomes Timer1 and any other number Timer2, so this loop counts on exactly one
    // timer of each kind: with one missing, the connections after it would use a pointer never set
    // here.
    for (const Form3TimerSpec& spec : Form3Timers()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(spec.number));
        timer->setSingleShot(spec.singleShot);
        timer->setInterval(spec.interval);
        (spec.number == 1 ? Timer1 : Timer2) = timer;
    }
    connect(Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form3::Timer2_Timer);
}

void Form3::DressControls() {
    DragsWindow(CaptionLbl);
    ResetWindow->setPixmap(ButtonFacePixmap(ResetWindow->size(), FaceStyle::Key));
    ResetWindow->setCursor(ProgramCursor());
    // Both the list and its entry field are watched, so that eventFilter sees Enter whichever of
    // the two has the focus.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    HScroll2->setRange(0, 0);
    // In a dialog a push button takes Enter while it has the focus.
    for (QPushButton* command : Command1) {
        command->setAutoDefault(true);
    }

    // The panel is disabled in view mode only to take no clicks; it reads as always.
    QPalette panel = EditPanel->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        panel.setColor(QPalette::Disabled, role, panel.color(QPalette::Active, role));
    }
    EditPanel->setPalette(panel);
    for (ClickLabel* frame : tpos) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    const QString idCaption = CleanText(IdCaption.Raw());
    // The caption is read back from this label for the printed sheets and for the question of
    // Label13_Click, so the fallback serves there too.
    Label7[3]->setText(idCaption.isEmpty() ? QStringLiteral("S.S.N.") : idCaption);
    Text1->setFrame(false);
    // The field being edited stands out from the others.
    QPalette editing = Text1->palette();
    editing.setColor(QPalette::Base, Rgb(255, 255, 210));
    Text1->setPalette(editing);
    Text1->installEventFilter(this);
    // textChanged also comes when the program sets the text, unlike textEdited, so both helpers
    // learn of a newly loaded field as well as of typing.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        accrualKeys_.Shows(text);
        amountKeys_.Shows(text);
    });

    SetArrow(1, false);
    SetArrow(4, false);
    for (QScrollBar* spinner : VScroll1) {
        // The upper arrow gives 2, a step forward; the lower arrow 0, a step back.
        spinner->setRange(0, 2);
        CountUpwards(spinner);
        // The middle value 1 is the resting place, to which VScroll1_Change returns the bar after
        // each step. It is set before ConnectControls runs, so it does not count as a step.
        spinner->setValue(1);
    }
    for (ClickLabel* header : Label20) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
    }

    // A view does not own its delegate; List1 as the parent is what deletes it.
    List1->setItemDelegate(new TabStopDelegate(List1));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column headings stand right-aligned over the list's tab stops.
    const double unit = StopUnit(List1->width() - 2 * List1->frameWidth());  // the viewport
    auto stopX = [&](int k) {
        return List1->x() + List1->frameWidth() + static_cast<int>(kSummaryStops[k] * unit);
    };
    // A heading is as wide as a column at the design size, and grows with the window's fonts.
    const int head = Twips(900);
    for (int k = 1; k <= 6; ++k) {
        ColumnLbl[k]->setGeometry(QRect(stopX(k) - head, Twips(270), head, Twips(255)));
    }
    for (int g = 0; g < 2; ++g) {
        // Each group heading spans three columns: 1 to 3 for the first, 4 to 6 for the second. It
        // runs from the left edge of its first column heading to the right edge of its last.
        GroupLbl[g]->setGeometry(QRect(stopX(1 + 3 * g) - head, Twips(30),
                                       stopX(3 + 3 * g) - stopX(1 + 3 * g) + head, Twips(255)));
    }

    // The picture-and-label buttons, in the order their faces go under what lies beside them.
    for (int i = 0; i < 4; ++i) {
        // The pairs made here must exist before ConnectControls, which connects to their captions,
        // and before ClearDisplay, which switches the second one on or off.
        AccrualButtons[i] = AsIconButton(Button1[i], Button1Lbl[i]);
    }
    for (int i = 0; i < 11; ++i) {
        ToolButtons[i] = AsIconButton(Image1[i], Image1Lbl[i]);
    }
    ShowWindowPictures(tree_, objectName());
}

void Form3::ConnectControls() {
    connect(ResetWindow, &ClickLabel::clicked, this, &Form3::ResetWindow_Click);
    // The guard lets the list be refilled or reset without showing anything; whoever sets loading_
    // sees to the display afterwards.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) {
            Combo1_Click();
        }
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form3::HScroll2_Change);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Form3::Combo2_Click);
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        const int position = SelectedPosition();
        // The question is asked only when an employee is selected. The move goes by the position
        // in the list, while the way back below goes by the entry's data.
        if (position >= 0 && AskMoveQuestion(ListMove::ToPast)) {
            MoveEmployeeToPast(position);
            ShowCount();
        }
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        if (Combo2->currentIndex() >= 0 && AskMoveQuestion(ListMove::Back)) {
            MoveBack(Combo2->currentData().toInt(), ComeBackCardFolderTaken);
            ShowCount();
        }
    });
    for (int i = 0; i < kFieldCount; ++i) {
        connect(Label1[i], &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
    }
    for (int i = 14; i <= 19; ++i) {
        connect(tpos[i], &ClickLabel::clicked, this, [this, i] { tpos_Click(i); });
    }
    // The paid-leave boxes and the clock window's switch turn over by themselves; every other
    // circle or box chooses as its caption does.
    for (int i : {6, 7, 8, 11}) {
        connect(PBox[i], &ClickLabel::clicked, this, [this, i] { PBox_Click(i); });
    }
    // The circles form groups: 0 and 1 with Label23, 3 to 5 with Label24, 9 and 10 with Label25. A
    // press on a circle goes through its caption, so one handler sets the whole group and two
    // circles of it are not on together.
    for (int i = 0; i < 2; ++i) {
        connect(Label23[i], &ClickLabel::clicked, this, [this, i] { Label23_Click(i); });
        connect(Label25[i], &ClickLabel::clicked, this, [this, i] { Label25_Click(i); });
        PressesAsCaption(PBox[i], Label23[i]);
        PressesAsCaption(PBox[9 + i], Label25[i]);
    }
    for (int i = 0; i < 3; ++i) {
        connect(Label24[i], &ClickLabel::clicked, this, [this, i] { Label24_Click(i); });
        PressesAsCaption(PBox[3 + i], Label24[i]);
    }
    connect(Label13, &ClickLabel::clicked, this, &Form3::Label13_Click);
    PressesAsCaption(PBox[2], Label13);
    for (int i : {1, 4}) {
        connect(BrownArrow[i], &ClickLabel::clicked, this, [this, i] { BrownArrow_Click(i); });
    }
    for (int i = 0; i < 6; ++i) {
        connect(VScroll1[i], &QScrollBar::valueChanged, this, [this, i] { VScroll1_Change(i); });
    }
    connect(Image5[2], &ClickLabel::clicked, this, &Form3::Image5_Click);
    // activated comes only from the user's own choice, and also when the same entry is chosen
    // again. With currentIndexChanged, BrownArrow_Click would set the caption and hide the list
    // just by preparing it.
    connect(Combo3, &QComboBox::activated, this, &Form3::Combo3_Click);
    // The list is shown only while it is open: closed without a choice (Escape, a press
    // elsewhere), it goes as a choice makes it go.
    Combo3->view()->window()->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        connect(Label20[i], &QWidget::customContextMenuRequested, this,
                [this, i] { Label20_RightClick(i); });
    }
    for (int j = 0; j < 12; ++j) {
        connect(Label8[j], &ClickLabel::clicked, this, [this, j] { Label8_Click(j); });
    }
    connect(CalBut[0], &ClickLabel::clicked, this, &Form3::CalBut_Click);
    for (int i = 0; i < 4; ++i) {
        connect(AccrualButtons[i].caption, &ClickLabel::clicked, this,
                [this, i] { Button1Lbl_Click(i); });
    }
    for (int i = 0; i < 11; ++i) {
        connect(ToolButtons[i].caption, &ClickLabel::clicked, this, [this, i] { Image1_Click(i); });
    }
}

void Form3::BuildMenus() {
    menu_access = new QMenu(QStringLiteral("Access"), this);
    menu_access->setObjectName(QStringLiteral("menu_access"));
    // The place in this table is the item's index in mitem_access and in the AccessItems of the
    // window's values, so inserting or moving a caption would shift the rights that are shown and
    // saved.
    const BoundedArray<const char*, 0, 12> captions = {
        "Security Functions", "Card Creation",       "Card Management", "Options Menu",
        "Employee Info",      "Status Button",       "Tools Button",    "Management Mail",
        "Program Startup",    "Program Termination", "Project List",    "All Functions",
        "Quick Card View"};
    // Builds the two-entry submenu of items 1 and 2. The entries go into the array passed in, each
    // calling the given handler with its own number, and the submenu's action is returned to stand
    // in mitem_access like the other items.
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
        // Items 1 and 2 only open their submenus and carry no mark of their own; the loops over
        // mitem_access elsewhere skip them for the same reason.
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
    // The separator takes place 1, so the two commands are 0 and 2, as CalculateAccrued tests
    // them.
    mitem_update[1] = menu_update->addSeparator();
    mitem_update[2] = menu_update->addAction(QStringLiteral("Update All Employees"));
    for (int i = 0; i < 3; ++i) {
        mitem_update[i]->setObjectName(ControlName(QStringLiteral("mitem_update"), i));
    }
}

// Marks are held in the action's data (a checkable action would toggle on its own).
static bool Marked(const QAction* a) {
    // An action not marked yet holds no data, which reads as false.
    return a->data().toBool();
}
static void Mark(QAction* a, bool on) {
    a->setData(on);
    a->setIconVisibleInMenu(true);
    // An old tick, two characters long, is taken off first, so marking twice does not double it:
    // Project List becomes the ticked text once and stays so.
    a->setText(a->text().startsWith(QStringLiteral("\u2713 ")) ? a->text().mid(2) : a->text());
    if (on) {
        a->setText(QStringLiteral("\u2713 ") + a->text());
    }
}

void Form3::Form_Load() {
    // The accrual period starts as today to today, in the same date format that UpdateAccruedTimes
    // parses.
    const QString today = FormatDate(Today(), DateFmtMedium);
    Label11[0]->setText(today);
    Label11[1]->setText(today);
    for (int i = 0; i <= 22; ++i) {
        Label1[i]->clear();
    }
    // The workstations that keep their own configuration here, then this computer.
    Combo3->clear();
    const QDir stations(DataPath + QLatin1String(kPersonalFolder));
    if (stations.exists()) {
        for (const QFileInfo& f : stations.entryInfoList(
                 {QLatin1Char('*') + QLatin1String(kStationConfigSuffix)}, QDir::Files)) {
            // Files of 1000 bytes or less are passed over. The name shown is the file name less
            // its last four characters, so it depends on the length of the suffix.
            if (f.size() > 1000) {
                Combo3->addItem(f.fileName().chopped(4));
            }
        }
    }
    Combo3->addItem(ThisComputerName());
    // Inserted last but at the top: BrownArrow_Click falls back to entry 0 when the caption names
    // no listed workstation, and that entry must be this one.
    Combo3->insertItem(0, QStringLiteral("Any Workstation"));
    pbox_.fill(false);
    for (int i = 0; i < 12; ++i) {
        SetPBox(i, false);
    }
    // One circle of each group is set, so that no group stands without a choice before an employee
    // is shown.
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
    // The employee list is left to Timer1_Timer. A timer fires only once an event loop runs, so
    // the window's constructor is finished by then.
    Timer1->start();
}

void Form3::Timer1_Timer() {
    Timer1->stop();
    if (Combo2->count() > 0) {
        Combo2->setCurrentIndex(0);
    } else {
        Combo2->setCurrentIndex(-1);
    }
    // Choosing an entry that is already current sends no signal, so the button for the move back
    // is set by a direct call.
    Combo2_Click();
    NewLoadEmployees();
    ShowCount();
    FocusBut->setFocus();
}

void Form3::ShowCount() {
    // The number is filled with zeros to three places: 7 entries give Current 007. A longer number
    // is not cut.
    Label4[6]->setText(QStringLiteral("Current ") +
                       QStringLiteral("%1").arg(Combo1->count(), 3, 10, QLatin1Char('0')));
}

int Form3::SelectedPosition() const {
    return Combo1->currentIndex();
}

int Form3::SelectedSlot() const {
    // 0 stands for no selection. Otherwise the slot comes from the entry's data, since the order
    // of the list need not be that of the table.
    return Combo1->currentIndex() >= 0 ? Combo1->currentData().toInt() : 0;
}

void Form3::SetPBox(int index, bool on) {
    // The flag in pbox_ is what WindowValues saves and PBox_Click turns over; picture and property
    // only follow it. A change made to the picture alone would be lost on the next save.
    pbox_[index] = on;
    const bool round = index <= 1 || (index >= 3 && index <= 5) || index == 9 || index == 10;
    PBox[index]->setPixmap(round ? (on ? roundOn_ : roundOff_) : (on ? boxOn_ : boxOff_));
    PBox[index]->setProperty("on", on);
}

void Form3::SetArrow(int index, bool active) {
    // The direction is taken from the panel as it is at this moment, so callers show or hide
    // SetTimePanel first and call this afterwards. Arrow 4 is always drawn closed.
    const bool open = index == 1 && SetTimePanel != nullptr && SetTimePanel->isVisible();
    BrownArrow[index]->setPixmap(ArrowPicture(active, open));
    BrownArrow[index]->setProperty("active", active);
}

void Form3::SetField(int field, const QString& text) {
    Label1[field]->setText(FormatFieldCaption(field, text));
}

void Form3::SetTimeWindowEnabled(bool on) {
    SetArrow(1, on);
    // A disabled label gets no clicks, so the time panel cannot be opened while the clock window
    // is switched off.
    BrownArrow[1]->setEnabled(on);
    for (QLabel* l : Label33) {
        l->setEnabled(on);
    }
    Label34->setVisible(!on);
}

void Form3::ClearDisplay() {
    // Runs at the start of each Combo1_Click, so a missing or invalid slot leaves these fields
    // blank and not with the values of the employee shown before.
    Command1[0]->setEnabled(false);
    AccrualButtons[1].SetEnabled(false);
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
    AccrualButtons[1].SetEnabled(true);
    const int slot = SelectedSlot();
    if (!ValidSlot(slot)) {
        return;
    }
    ShowDisplay(DisplayEmployee(Emp[slot]));
    // The list and the scroll bar move each other: each sets the other only when they differ,
    // which ends the exchange after one round.
    if (HScroll2->value() != Combo1->currentIndex()) {
        HScroll2->setValue(Combo1->currentIndex());
    }
    FocusBut->setFocus();
}

void Form3::ShowDisplay(const EmployeeDisplay& d) {
    const EmployeeWindowValues& w = d.values;
    // Box 11 comes first and the clock window's controls follow it at once; the remaining boxes
    // only need their pictures and flags.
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
    // Box 10 means that overtime is given as compensation hours. The flag has to change together
    // with the boxes, here as in Label25_Click.
    compFactors_ = w.PBox[10];
    // Fields 9 and 12 hold either a rate or a factor, and their allowed length goes with the kind:
    // Label25_Click writes 6 for wages and 4 for hours into the same property.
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

// The reverse of ShowDisplay. The labels themselves hold the values being edited, so whatever a
// label shows is what gets saved, and a field added to one of the two methods belongs in the
// other.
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
        // The spinners write am and pm in small letters, so the text is raised to suit the format:
        // 01:30 pm becomes 01:30 PM and is read as 13:30. A text that does not fit gives an
        // invalid time.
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
        // The typed text may stand anywhere in an entry, in any letter case, and the first entry
        // from the top wins. With no match, selection and typed text stay as they are.
        if (Combo1->itemText(i).toUpper().contains(wanted)) {
            Combo1->setCurrentIndex(i);
            // When the entry found is already the current one, choosing it changes nothing, and
            // the typed fragment would stay in the field.
            Combo1->setEditText(Combo1->itemText(i));
            return;
        }
    }
}

void Form3::ResetWindow_Click() {
    // The main window is the face the program installed, where it is a window.
    std::optional<QPoint> main;
    // The cast gives null when no face is installed or it is not a widget; main then stays empty
    // and ReCenterPlace has to choose a place without it. Places are passed in twips and turned
    // back into pixels for the move.
    if (const auto* face = dynamic_cast<const QWidget*>(ActiveMainFace())) {
        main = QPoint(PixelsToTwips(face->window()->x()), PixelsToTwips(face->window()->y()));
    }
    const QPoint to = ReCenterPlace(main, QPoint(PixelsToTwips(x()), PixelsToTwips(y())));
    move(Twips(to.x()), Twips(to.y()));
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
    // Any answer but Yes clears the box, so the same question serves to switch the requirement
    // off.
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
    // Without a usable selection the record at 0 is read, which keeps the index inside the table.
    const EmployeeRecord& e = Emp[slot >= 0 && slot <= kMaxEmployees ? slot : 0];
    const bool wages = index == 0;
    compFactors_ = !wages;
    Label15[0]->setText(wages ? QStringLiteral("As Wages") : QStringLiteral("As Comp. Hours"));
    Label15[1]->setText(Label15[0]->text());
    Label1[9]->setProperty("Tag", wages ? 6 : 4);
    Label1[12]->setProperty("Tag", wages ? 6 : 4);
    // The two fields are refilled from the stored record with the values of the kind chosen, so
    // text entered in them before the switch is replaced. Trailing blanks and zero characters of
    // the record's text are taken off first.
    SetField(9, (wages ? e.OtRateA.RightTrimmed() : e.CompFactorA.RightTrimmed()).remove(QChar(0)));
    SetField(12,
             (wages ? e.OtRateB.RightTrimmed() : e.CompFactorB.RightTrimmed()).remove(QChar(0)));
    if (Text1->isVisible() && (editIndex_ == 9 || editIndex_ == 12)) {
        // An editor open on one of these fields takes the new length at once; Qt cuts a longer
        // text down to it.
        Text1->setMaxLength(wages ? 6 : 4);
    }
}

void Form3::PBox_Click(int index) {
    const bool on = !pbox_[index];
    SetPBox(index, on);
    if (index == 11) {
        if (!on) {
            // The panel is hidden before SetTimeWindowEnabled draws the arrow, which would
            // otherwise still point to an open panel. Combo3 is given back because
            // BrownArrow_Click disables it while the panel is open.
            SetTimePanel->hide();
            Combo3->setEnabled(true);
        }
        SetTimeWindowEnabled(on);
    }
}

void Form3::VScroll1_Change(int index) {
    QScrollBar* bar = VScroll1[index];
    // Putting the bar back to 1 at the end of a step calls this method again, and that second call
    // ends here.
    if (bar->value() == 1) {
        return;
    }
    const int step = bar->value() == 2 ? 1 : -1;
    // Spinners 0 to 2 belong to the first time and 3 to 5 to the second, in the order hour,
    // minute, am or pm. Spinner 4 thus changes the minute of the second time.
    QLabel* label = Label33[index < 3 ? 0 : 1];
    QString t = label->text();
    const int part = index % 3;
    if (part == 0) {
        int hour = t.left(2).toInt() + step;
        // The hour runs from 1 to 12 and wraps: 12 goes up to 1 and 1 goes down to 12. The other
        // parts do not follow, so passing 12 leaves am or pm alone, and minutes carry nothing to
        // the hour. Each part is replaced by two characters, which keeps the offsets 0, 3 and 6
        // valid.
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
        if (Combo3->isVisible()) {
            Combo3->hide();
            return;
        }
        // The list opens on the workstation the caption shows.
        Combo3->setCurrentIndex(std::max(0, Combo3->findText(Label36->text())));
        Combo3->show();
        Combo3->showPopup();
        return;
    }
    if (SetTimePanel->isVisible()) {
        SetTimePanel->hide();
        Combo3->setEnabled(true);
    } else {
        SetTimePanel->show();
        Combo3->setEnabled(false);
    }
    // Drawn after the panel has changed, since SetArrow looks at whether it is visible. The arrow
    // is active for certain, as it takes clicks only while enabled.
    SetArrow(1, true);
}

void Form3::Combo3_Click() {
    if (Combo3->currentIndex() >= 0) {
        // Label36 is what a save reads; the list is only the means of choosing and is hidden again
        // after each choice.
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
    // Marking one entry clears the other, so at most one is marked. Unmarking leaves the other
    // alone, and both may be off.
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
        // A stand-in answers for the menu, and its choice runs as the menu's own would.
        QAction* chosen = Hooks.EmployeeMenu(menu);
        if (chosen != nullptr) {
            // With either kind of menu the chosen handler has run by the time the action is
            // returned, so callers compare the result but must not trigger it again. Null means
            // that nothing was chosen.
            chosen->trigger();
        }
        return chosen;
    }
    // The menu runs the chosen item's handler itself before it returns the item.
    return menu.exec(QCursor::pos());
}

bool Form3::PasteEvent(QEvent* event) {
    return RoutePaste(
        Text1, event, [this](const QString& text, std::optional<int> at) { Text1_Paste(text, at); },
        [this](QMenu& menu, const QPoint&) { PopUp(menu); },
        [this](QChar key) {
            // Text1_KeyPress gives true for a key the editor should take as it is; on false
            // nothing is inserted here.
            if (Text1_KeyPress(key)) {
                Text1->insert(QString(key));  // passed as typed
            }
        });
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched == Combo3->view()->window()) {
        Combo3->hide();
        return false;
    }
    // Looked at before the test for key presses, because a paste can also come by the context
    // menu.
    if (watched == Text1 && PasteEvent(event)) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter is swallowed after the search, so that it does not reach the dialog and press a
    // button. Other keys go on to the list.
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
            // The two handlers answer in opposite senses. The result of Text1_KeyDown is returned
            // as it is, so true swallows the key; Text1_KeyPress gives true to let a key through,
            // so its result is turned round. The numbers 46, 40 and 38 stand for Delete, Down and
            // Up.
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
    // The editor inserts the text of every key but Ctrl's shortcuts: Alt, and AltGr (Ctrl with
    // Alt on some systems), type characters too, and a character beyond the first 65536 comes as
    // two.
    const QString text = key->text();
    // Shift is left out of the comparison, so Ctrl with Shift still counts as a shortcut and is
    // left to the editor. Ctrl with Alt is not equal to Ctrl alone, and its character is checked
    // like any typed one.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::ShiftModifier;
    if (text.isEmpty() || held == Qt::ControlModifier) {
        return false;
    }
    if (text.size() > 1) {
        Text1_Paste(text);  // the keys one after another, or none
        return true;
    }
    return !Text1_KeyPress(text[0]);
}

void ShowEmployeeWindow() {
    // The window lives for the length of the modal call; its destructor then takes the list hooks
    // back.
    Form3 window;
    ShowModal(window);
}

void InstallEmployeeWindow() {
    Hooks.OpenEmployeeWindow = [] {
        // The window leaves -988 in RackRefresh when the rack must show its changes.
        RackRefresh = 0;
        ShowEmployeeWindow();
        // The answer is read before the word is cleared. Clearing it on both sides keeps an older
        // request from counting as this window's change, and this one from being seen again later.
        const bool changed = RackRefresh == kRackRefreshNeeded;
        RackRefresh = 0;
        return changed;
    };
}

}  // namespace pw

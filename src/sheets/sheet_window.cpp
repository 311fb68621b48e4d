/*
 * Runs the time sheet window: it gathers the choices, has the sheet computed, and shows, prints or
 * exports the rows that come back. Create takes a copy of the choices, runs ComputeSheet while an
 * application-wide event filter holds back input, and keeps the result in rows_ and hoursOnly_.
 * Every handler that changes a choice ends in Clear1 or calls it, so the rows held always belong
 * to the choices on screen. view_ decides which of the two row sets the list shows, and must be
 * switched before FillList or ShowViewButton reads it.
 */
#include "sheets/sheet_window.h"

#include "cards/card_move_record.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "dialogs/calendar_window.h"
#include "dialogs/print_destination_window.h"
#include "dialogs/window_pictures_ui.h"
#include "platform/modal.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "sheets/sheet_choices.h"
#include "sheets/sheet_listing.h"
#include "sheets/sheet_output.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTimer>

#include <array>
#include <cstdlib>

namespace pw {

namespace {

// The tab stops of the sheet list in quarters of the font's average character width; a
// negative stop right-aligns the cell that follows its tab.
constexpr std::array<int, 7> kTabStops = {17, -175, -209, -267, -339, 394, -470};
// The hours-only view's stops: its three figure columns (regular, daily and weekly overtime)
// each as wide as its rule of 18 hyphens and a gap, so that neither the rules nor a figure of
// four-digit hours with its name run into the column beside them.
constexpr std::array<int, 7> kHoursOnlyStops = {17, -175, -243, -311, -339, 394, -470};

// Where a sheet list item keeps the texts of its row's cells, and whether it is a row of the
// hours-only view.
constexpr int kCellsRole = Qt::UserRole + 1;
constexpr int kHoursOnlyRole = Qt::UserRole + 2;

// Draws a sheet row's cells at the list's tab stops, or the text of a row without cells (a
// rule, blanks) at the left.
class SheetRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws only the background and selection of the item; the texts are then placed by
    // hand, because the style knows nothing of tab stops.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // Without this the style would draw the tab-separated text underneath the cells.
        o.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(
            (o.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(o.font);
        const int unit = metrics.averageCharWidth();
        const QRect r = o.rect.adjusted(2, 0, -2, 0);
        const QStringList cells = index.data(kCellsRole).toStringList();
        if (cells.isEmpty() && !text.isEmpty()) {
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        for (int i = 0; i < cells.size(); ++i) {
            const QString& cell = cells[i];
            // An empty cell draws nothing but still uses up its stop, so the cells after it stay
            // in their columns.
            if (cell.isEmpty()) {
                continue;
            }
            const auto& stops = index.data(kHoursOnlyRole).toBool() ? kHoursOnlyStops : kTabStops;
            // The first cell takes the first stop, and cells past the seventh would share the last
            // one, which keeps the index inside the array.
            const int stop = stops[static_cast<std::size_t>(std::min<int>(i, 6))];
            // Multiplying before dividing keeps the quarters: stop 17 with a unit of 7 gives 119 /
            // 4 = 29 pixels, while 7 / 4 first would give only 17.
            const int x = r.left() + std::abs(stop) * unit / 4;
            if (stop < 0) {
                // For a negative stop x is the right edge, and a longer text grows to the left.
                // With a unit of 8, stop -175 ends its cell 350 pixels from the row's left edge.
                const int width = metrics.horizontalAdvance(cell);
                painter->drawText(QRect(x - width, r.top(), width, r.height()),
                                  Qt::AlignRight | Qt::AlignVCenter, cell);
            } else {
                painter->drawText(QRect(x, r.top(), r.right() - x, r.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter, cell);
            }
        }
        painter->restore();
    }
};

// The home folder stands in when the system names no documents folder or the one it names does not
// exist.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

}  // namespace

// The tree is built and the control members are bound before anything uses them. The range is set
// here, but the other defaults wait for Timer1, which fires once the event loop runs.
Form8::Form8(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm8Name);
    SetSizeTwips(kForm8Width, kForm8Height);
    SetBackground(this, SpecColor(kForm8Back));
    tree_.Build(Form8Controls());
    ShowWindowPictures(tree_, QStringLiteral("Form8"));
    PW_BIND_CONTROLS(FORM8_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    // Multiple selection lets every heading in the list be selected at the same time, which is how
    // FillList makes them stand out.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setItemDelegate(new SheetRowDelegate(List1));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ArrowPic->setText(QStringLiteral("\u25B6"));
    // A click on the marker arrow puts it away.
    connect(ArrowPic, &ClickLabel::clicked, ArrowPic, &QWidget::hide);
    for (int i = 0; i <= 1; ++i) {
        // Each of these bars rests at 1 in a range of 0 to 2, so that a move either way can be
        // seen as one step. The value is set before the signal is connected, so this setup does
        // not count as a step.
        HScroll3[i]->setRange(0, 2);
        HScroll3[i]->setValue(1);
        connect(HScroll3[i], &QScrollBar::valueChanged, this, [this, i] { HScroll3_Change(i); });
    }
    HScroll1->setRange(0, 7);
    HScroll2->setRange(kNoOverride, kMaxOverride);
    Text1[2]->setReadOnly(true);
    for (int i : {kShowEarnings, kShowEmpty, kItemize, kOmitId, kFullId}) {
        PBox[i]->setScaledContents(true);
        connect(Label44[i], &ClickLabel::clicked, this, [this, i] { Label44_Click(i); });
        Label44[i]->raise();
    }
    Image2Button = AsIconButton(Image2, Image2Lbl);
    connect(Image2Button.caption, &ClickLabel::clicked, this, &Form8::Image2_Click);
    for (int i = 0; i <= 2; ++i) {
        Image3Button[i] = AsIconButton(Image3[i], Image3Lbl[i]);
        connect(Image3Button[i].caption, &ClickLabel::clicked, this,
                [this, i] { Image3_Click(i); });
    }
    connect(BrownArrow[7], &ClickLabel::clicked, this, [this] { BrownArrow_Click(7); });
    ShowViewButton();
    connect(EmpSel, &ClickLabel::clicked, this, &Form8::EmpSel_Click);
    CalBut[0]->setAlignment(Qt::AlignCenter);
    connect(CalBut[0], &ClickLabel::clicked, this, &Form8::CalBut_Click);
    Image4->setAlignment(Qt::AlignCenter);
    connect(Image4, &ClickLabel::clicked, this, [] {
        const MsgCodeKept ended(0);
        ShowProgramMessage(1123);
    });
    connect(ResetWindow, &ClickLabel::clicked, this, [this] {
        if (parentWidget() != nullptr) {
            move(parentWidget()->window()->pos());
        }
    });
    // The activated signal comes only from the user's own choice, not from setCurrentIndex. Code
    // that sets an entry itself therefore has to call the handler too.
    connect(Combo1, &QComboBox::activated, this, &Form8::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form8::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &Form8::Combo3_Click);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form8::HScroll1_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form8::HScroll2_Change);
    connect(List1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The row pointer stays beside its line while the list scrolls.
        const int line = ArrowPic->property("line").toInt();
        if (ArrowPic->isVisible() && line >= 0 && line < List1->count()) {
            ArrowPic->move(ArrowPic->x(), List1->visualItemRect(List1->item(line)).top());
        }
    });

    // Loading.
    Combo2->addItems(SheetProjectChoices([] {
        QStringList names;
        for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
            names << Projects.ProjectName[i].Trimmed();
        }
        return names;
    }()));
    const QDate today = Now().date();
    QDate from = SheetDateOf(SheetFromDate);
    QDate thru = SheetDateOf(SheetThruDate);
    // The range last used is taken up again. A missing From becomes today, and a Thru that is
    // missing or earlier than From becomes From, so the range is never reversed: From the 10th
    // with Thru the 3rd opens as the 10th to the 10th.
    if (!from.isValid()) {
        from = today;
    }
    if (!thru.isValid() || thru < from) {
        thru = from;
    }
    SetRange(from, thru);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Form8::Timer1_Timer);
    Timer1->start(50);
}

Form8::~Form8() {
    // The filter is normally gone by now, and Qt ignores the removal of one that is not installed.
    qApp->removeEventFilter(this);
}

void Form8::Timer1_Timer() {
    Timer1->stop();
    const MsgCodeKept ended(0);
    MsgCode = 99;  // word: EmpSel_Click reads it: the active employees, without the menu
    EmpSel_Click();
    options_.fill(false);
    options_[kShowEarnings] = true;
    options_[kShowEmpty] = true;
    for (int i : {kShowEarnings, kShowEmpty, kItemize, kOmitId, kFullId}) {
        ShowDrawnPicture(PBox[i], BoxPicture(options_[i] ? 1 : 0));
    }
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    // The handlers are called outright here and below, because setCurrentIndex does not emit
    // activated and setValue emits nothing when the value stays the same.
    Combo2_Click();
    HScroll1->setValue(0);
    HScroll1_Change();
    HScroll2->setValue(kNoOverride);
    HScroll2_Change();
}

bool Form8::Option(int index) const {
    return index >= 0 && index <= 11 && options_[index];
}

void Form8::SetRange(const QDate& from, const QDate& thru) {
    from_ = from;
    thru_ = thru;
    // The labels are filled first, because the shared SheetFromDate and SheetThruDate are copied
    // from their text. The next window opened reads its starting range from these two.
    ShowRange();
    SheetFromDate = DateLbl[0]->text();
    SheetThruDate = DateLbl[1]->text();
}

void Form8::ShowRange() {
    DateLbl[0]->setText(FormatDate(from_, DateFmtFull));
    DateLbl[1]->setText(FormatDate(thru_, DateFmtFull));
    DateLbl[2]->setText(QStringLiteral(" ") + DateLbl[0]->text());
    DateLbl[3]->setText(QStringLiteral(" ") + DateLbl[1]->text());
}

// Loads the employee list and refills Combo1. MsgCode 99 skips the menu and counts as answer 1;
// answer 2 loads the past employees, and every other answer the current ones.
void Form8::EmpSel_Click() {
    int16_t answer = 1;
    if (MsgCode != 99) {
        const std::optional<MenuAnswer> chosen =
            PopMenu(QStringLiteral("menu_active"), UnderControl(EmpSel));
        answer = chosen && chosen->msgCode ? *chosen->msgCode : 0;
    }
    if (answer == 2) {
        IoStatus status;
        std::optional<std::vector<SheetChoice>> past = PastSheetEmployees(DeptFilter, status);
        // A failed read leaves the list empty rather than keeping the employees of the previous
        // choice, and the reason is told.
        employees_ = past ? std::move(*past) : std::vector<SheetChoice>{};
        inactive_ = true;
        Label5[0]->setText(QStringLiteral("In-Active Employees"));
        if (!past) {
            Tell(status.message, QStringLiteral("In-Active Employees"));
        }
    } else {
        employees_ = CurrentSheetEmployees(DeptFilter);
        inactive_ = false;
        if (answer == 1) {
            Label5[0]->setText(QStringLiteral("Active Employees"));
        }
    }
    Combo1->clear();
    // Entry 0 stands for all employees, so employee n of employees_ is entry n + 1.
    // ChosenEmployees relies on this shift.
    Combo1->addItem(inactive_ ? QStringLiteral(" All In-Active Employees")
                              : QStringLiteral(" All Active Employees"));
    for (const SheetChoice& c : employees_) {
        Combo1->addItem(c.text + QLatin1Char(' '));
    }
    Combo1->setCurrentIndex(0);
    Combo1_Click();
}

void Form8::Combo1_Click() {
    Clear1();
    FocusBut->setFocus();
}

void Form8::Combo2_Click() {
    FocusBut->setFocus();
    if (Combo2->currentIndex() <= 0) {
        HScroll1->setEnabled(true);
    } else {
        // A basis day needs every project's hours of the week.
        HScroll1->setValue(0);
        HScroll1->setEnabled(false);
    }
    Clear1();
}

void Form8::Combo3_Click() {
    FocusBut->setFocus();
    // Employees of one name each have their entry: the n-th entry of a name is its n-th block.
    const int chosen = Combo3->currentIndex();
    const QString name = Combo3->currentText();
    int occurrence = 0;
    for (int i = 0; i < chosen; ++i) {
        // With the entries Ann, Bob, Ann, choosing the last one counts one earlier Ann, so
        // occurrence is 1 and the jump goes to the second block of that name.
        occurrence += Combo3->itemText(i) == name ? 1 : 0;
    }
    // The search uses the rows now shown, since only their indexes match the lines of the list.
    const int target = JumpTarget(ShownRows(), name, occurrence);
    if (target < 0) {
        ArrowPic->hide();
        return;
    }
    QListWidgetItem* item = List1->item(target);
    // Scrolling comes first, because the arrow is placed by where the line lies in the visible
    // part of the list afterwards.
    List1->scrollToItem(item, QAbstractItemView::PositionAtTop);
    ArrowPic->setProperty("line", target);
    ArrowPic->move(ArrowPic->x(), List1->visualItemRect(item).top());
    ArrowPic->show();
    ArrowPic->raise();
}

// The override can be set only while a week basis above 0 is chosen. Going from 0 to 3 enables it
// with no override; going on from 3 to 4 keeps the hours already set; going back to 0 drops them.
void Form8::HScroll1_Change() {
    const int v = HScroll1->value();
    Text1[2]->setText(WeekText(v));
    if (v > 0) {
        if (!HScroll2->isEnabled()) {
            HScroll2->setValue(kNoOverride);
        }
        HScroll2->setEnabled(true);
    } else {
        HScroll2->setValue(kNoOverride);
        HScroll2->setEnabled(false);
    }
    Clear1();
}

void Form8::HScroll2_Change() {
    ORV->setText(OverrideText(HScroll2->value()));
    Clear1();
}

void Form8::HScroll3_Change(int index) {
    Clear1();
    const int v = HScroll3[index]->value();
    // Putting the bar back to 1 at the end of this method calls it again, and this return ends
    // that second call.
    if (v == 1) {
        return;
    }
    // The value 0 is a step back and 2 a step forward; the index tells StepRange which of the two
    // bars was moved.
    const auto [from, thru] = StepRange(from_, thru_, index, v == 0 ? -1 : 1);
    SetRange(from, thru);
    HScroll3[index]->setValue(1);
}

// The calendar gets the four date labels, and the range is read back from the text of the first
// two once it has closed.
void Form8::CalBut_Click() {
    FocusBut->setFocus();
    CalendarCaller caller;
    for (int i = 0; i <= 3; ++i) {
        caller.labels[i] = DateLbl[i];
    }
    {
        // Insert asks with its menu which end of the range it sets; the menu leaves its choice
        // in the word.
        const DialogCodeKept kept;
        Form9 calendar(caller, CalendarRequest{kCalendarSheetFrom, std::nullopt}, this);
        ShowModal(calendar);
    }
    const QDate from = SheetDateOf(DateLbl[0]->text());
    const QDate thru = SheetDateOf(DateLbl[1]->text());
    if (from.isValid() && thru.isValid()) {
        // A Thru before From is raised to From: the 12th with the 5th becomes the 12th to the
        // 12th.
        SetRange(from, std::max(from, thru));
    } else {
        // If either text is not a date, the labels are written anew from the range still held in
        // from_ and thru_.
        ShowRange();
    }
    Clear1();
}

void Form8::Label44_Click(int index) {
    // The box is tested as well as the index, since only five of the twelve options are set up as
    // boxes in the constructor.
    if (index < 0 || index > 11 || PBox[index] == nullptr) {
        return;
    }
    options_[index] = !options_[index];
    ShowDrawnPicture(PBox[index], BoxPicture(options_[index] ? 1 : 0));
    FocusBut->setFocus();
    Clear1();
}

// Drops the sheet and everything derived from it, leaving only the choices. Print, export, the
// view button and the jump list stay unusable until Image2_Click has made new rows.
void Form8::Clear1() {
    // While a sheet is being made, events are still processed, and a handler called then must not
    // empty the window's state.
    if (running_) {
        return;
    }
    rows_.clear();
    hoursOnly_.clear();
    // The view state is reset before the button is drawn from it.
    view_.Cleared();
    ShowViewButton();
    List1->clear();
    ArrowPic->hide();
    Combo3->clear();
    Combo3->setEnabled(false);
    Image3Button[1].SetEnabled(false);
    Image3Button[2].SetEnabled(false);
    Label3->hide();
    Label12->clear();
}

std::vector<SheetEmployee> Form8::ChosenEmployees() const {
    std::vector<SheetEmployee> chosen;
    const int at = Combo1->currentIndex();
    // Entry 3 gives employees_[2] alone; entry 0, or no entry at all, gives the whole list.
    if (at > 0 && at <= static_cast<int>(employees_.size())) {
        chosen.push_back(employees_[static_cast<std::size_t>(at - 1)].employee);
        return chosen;
    }
    for (const SheetChoice& c : employees_) {
        chosen.push_back(c.employee);
    }
    return chosen;
}

SheetLook Form8::Look() const {
    SheetLook look;
    look.hoursStyle = HoursStyle;
    // A separator never set holds a NUL, which no line may carry.
    const QString sep = HrSep.Raw().remove(QChar(0)).trimmed();
    // A blank separator falls back to a point for hours style 1 and to a colon for every other
    // style.
    look.hourSeparator =
        sep.isEmpty() ? (HoursStyle == 1 ? QStringLiteral(".") : QStringLiteral(":")) : sep;
    look.currency = CurrencySymbol;
    const QString caption = IdCaption.Raw().remove(QChar(0)).trimmed();
    look.idCaption = caption.isEmpty() ? QStringLiteral("SSN") : caption;
    look.fromText = FormatDate(from_, DateFmtMedium);
    look.thruText = FormatDate(thru_, DateFmtMedium);
    look.showEarnings = options_[kShowEarnings];
    look.showEmpty = options_[kShowEmpty];
    look.itemizeProjects = options_[kItemize];
    look.omitId = options_[kOmitId];
    look.fullId = options_[kFullId];
    return look;
}

void Form8::Tell(const QString& body, const QString& title) {
    MsgShrink = kSheetNoticeShrink;
    const MsgCodeKept ended(0);
    ShowProgramMessage(body, title, kMsgNoticeFitted);
}

// Installed on the application during a run, so it sees the events of every window. Returning true
// swallows an event; painting and timers fall to the default case and go on working.
bool Form8::eventFilter(QObject* watched, QEvent* event) {
    if (!running_) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Escape only sets the flag. The run ends when ComputeSheet next calls back and
                // gets it as the answer.
                cancelAsked_ = true;
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            // Nothing else reaches the windows while the sheet is made.
            return true;
        default:
            return BorderlessDialog::eventFilter(watched, event);
    }
}

// Makes the sheet from start to end: clear, copy the choices, compute, undo the waiting state,
// tell the outcome, then fill the list. Whenever it returns early after the run, the window stays
// as Clear1 left it, apart from the text in Label12.
void Form8::Image2_Click() {
    if (running_) {
        return;
    }
    FocusBut->setFocus();
    // This has to come before running_ is set, because Clear1 does nothing during a run.
    Clear1();
    SheetChoices choices;
    choices.from = from_;
    choices.thru = thru_;
    // The first entry means no single project and is passed on as an empty name.
    choices.project = Combo2->currentIndex() > 0 ? Combo2->currentText().trimmed() : QString();
    choices.weekBasis = HScroll1->value();
    choices.overrideHours = HScroll2->value();
    // The employees and the look are fixed before the run, so events handled in the meantime
    // cannot mix two sets of choices in one sheet.
    const std::vector<SheetEmployee> employees = ChosenEmployees();
    const SheetLook look = Look();
    TimeSheetSettings settings;
    settings.hoursStyle = HoursStyle;

    running_ = true;
    cancelAsked_ = false;
    Label12->setText(QStringLiteral("Creating the time sheet ...  (Esc cancels)"));
    // Drawn at once, since the event loop does not get its turn until the computation first calls
    // back.
    Label12->repaint();
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SheetResult result = ComputeSheet(employees, choices, settings, [this] {
        // Lets the waiting events through, so that an Escape already pressed reaches eventFilter
        // before the flag is returned.
        QCoreApplication::processEvents();
        return cancelAsked_;
    });
    // The cursor, the filter and running_ are all put back before any message is shown. With the
    // filter still at work, the message's own keys and clicks would be swallowed and it could not
    // be answered.
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    running_ = false;
    Label12->clear();

    // What stays of a stopped move of the cards is told first, whatever came of the sheet.
    if (!result.told.isEmpty()) {
        ShowProgramMessage(result.told.join(QStringLiteral("\n\n")), CardMovesTitle(),
                           kMsgNoticeTall);
    }
    switch (result.outcome) {
        case SheetResult::Outcome::RangeTooLong:
            Tell(QStringLiteral("The date range selected exceeds the maximum of 366 days.") +
                     QStringLiteral("\n\n") +
                     QStringLiteral("Please change the date range for this time sheet."),
                 QStringLiteral("Invalid Date Range"));
            return;
        case SheetResult::Outcome::Cancelled:
            Label12->setText(QStringLiteral("The time sheet was cancelled."));
            return;
        case SheetResult::Outcome::Failed:
            Label12->setText(QStringLiteral("The time sheet was not made."));
            Tell(QStringLiteral("The time sheet could not be made.\n\n") + result.status.message,
                 QStringLiteral("Time Sheet"));
            return;
        case SheetResult::Outcome::Done:
            break;
    }
    QStringList jump;
    rows_ = SheetRows(result, look, &jump);
    if (rows_.empty()) {
        Tell(QStringLiteral("No results found based on current settings."),
             QStringLiteral("No Results"));
        return;
    }
    hoursOnly_ = HoursOnlyView(result, look, Combo2->currentText().trimmed());
    // The view is offered only if there are hours-only rows. FillList reads view_ for each item,
    // so this comes before it.
    view_.Finished(!hoursOnly_.empty());
    ShowViewButton();
    FillList(rows_);
    Combo3->addItems(jump);
    Combo3->setEnabled(true);
    Image3Button[1].SetEnabled(true);
    Image3Button[2].SetEnabled(true);
    // The note appears when the reckoning begins before From: with From on a Wednesday and a first
    // day on the Monday before, it is shown.
    Label3->setVisible(SheetFirstDay(choices) < choices.from);
}

void Form8::FillList(const std::vector<SheetRow>& rows) {
    List1->clear();
    ArrowPic->hide();
    for (const SheetRow& row : rows) {
        const SheetLine line = ListLine(row);
        // Giving List1 as the parent adds the item at once and makes the list its owner. It has to
        // be in the list before setSelected below can work.
        auto* item = new QListWidgetItem(line.text, List1);
        // Qt::UserRole holds the mark, which is why the delegate's two roles begin one above it.
        item->setData(Qt::UserRole, line.mark);
        item->setData(kHoursOnlyRole, view_.HoursOnly());
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(row.cells.size()));
        for (const SheetCell& cell : row.cells) {
            cells << cell.text;
        }
        item->setData(kCellsRole, cells);
        if (row.kind == SheetRowKind::Heading) {
            item->setSelected(true);
        } else {
            // Only headings can be selected, so a click on any other line does not highlight it.
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        }
    }
    List1->scrollToTop();
}

void Form8::ShowViewButton() {
    BrownArrow[7]->setEnabled(view_.Available());
    BrownArrow[7]->setToolTip(view_.Tip());
    // The caption names the view a click leads to, not the one now shown.
    BrownArrow[7]->setText(view_.HoursOnly() ? QStringLiteral("All") : QStringLiteral("Hrs"));
}

void Form8::BrownArrow_Click(int index) {
    FocusBut->setFocus();
    // Toggle is tested last, so that a click that is turned away for another reason does not
    // change the view.
    if (index != 7 || running_ || !view_.Toggle()) {
        return;
    }
    ShowViewButton();
    FillList(ShownRows());
}

// Finished closes the window whether or not there is a sheet; the other two commands need rows and
// do nothing without them.
void Form8::Image3_Click(int index) {
    FocusBut->setFocus();
    if (index == 0) {
        done(QDialog::Accepted);
        return;
    }
    if (rows_.empty() || running_) {
        return;
    }
    if (index == 1) {
        QString pdf;
        QString printer;
        int copies = 1;
        // A page supplied through testPrinter passes over both the printer search and the
        // question, and one copy is made.
        if (!testPrinter) {
            if (InstalledPrinterNames().isEmpty()) {
                const QString folder = pdfFolder.isEmpty() ? DocumentsFolder() : pdfFolder;
                // The time is written with points, as in 14.07.09, because Windows allows no colon
                // in a file name. The seconds keep sheets printed one after another in separate
                // files.
                pdf = QDir(folder).filePath(QStringLiteral("Time Sheet ") +
                                            Now().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) +
                                            QStringLiteral(".pdf"));
            } else {
                const std::optional<PrintDestination> destination = Form18::Ask(this);
                // A dialog closed without an answer gives 0 copies, which ends further down
                // without printing or telling anything.
                copies = destination ? destination->copies : 0;
                printer = CurrentPrinterName();
            }
        }
        bool printed = copies > 0;
        QString notPrinted;
        // Each copy is a document of its own on a new page object. The first failure ends the
        // loop: if the second of three copies fails, the third is not tried.
        for (int n = 0; n < copies && printed; ++n) {
            std::unique_ptr<PageSink> page =
                testPrinter ? testPrinter() : MakePrinterPage(printer, pdf);
            printed = page && PrintSheet(rows_, *page, SheetDocName(from_, thru_));
            if (!printed && page) {
                notPrinted = NotPrintedText(QStringLiteral("The time sheet"), *page);
            }
        }
        // Done after success, failure and cancelling alike, so the printer chosen for this sheet
        // does not stay selected for later printing.
        SelectPrinter(DefaultPrinter);
        if (copies <= 0) {
            return;
        }
        if (!printed) {
            // notPrinted is empty when no page object could be made at all, and then the general
            // text is told instead.
            Tell(notPrinted.isEmpty() ? QStringLiteral("The time sheet could not be printed: the "
                                                       "printer did not take the document.")
                                      : notPrinted,
                 QStringLiteral("Print"));
        } else if (!pdf.isEmpty()) {
            Tell(SheetPdfNotice(pdf), QStringLiteral("Print"));
        }
        return;
    }
    if (index == 2) {
        const std::optional<QString> path =
            Hooks.Windows.ExportFileName ? Hooks.Windows.ExportFileName() : std::nullopt;
        // A missing hook, a cancelled choice and an empty name all end here without a message, and
        // no file is written.
        if (!path || path->isEmpty()) {
            return;
        }
        const IoStatus status = ExportSheet(rows_, *path);
        if (status) {
            Tell(QStringLiteral("The time sheet was exported to the file %1.")
                     .arg(QDir::toNativeSeparators(*path)),
                 QStringLiteral("Export as CSV"));
        } else {
            Tell(status.message, QStringLiteral("Export as CSV"));
        }
    }
}

QString SheetPdfNotice(const QString& pdf) {
    return QStringLiteral(
               "No printer is available, so the time sheet was printed to the PDF "
               "file %1.")
        .arg(QDir::toNativeSeparators(pdf));
}

void ShowTimeSheet() {
    // The window lives only for this call, and its rows go with it. The range outlasts it through
    // SheetFromDate and SheetThruDate.
    Form8 window;
    ShowModal(window);
}

}  // namespace pw

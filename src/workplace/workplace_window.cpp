/*
 * Runs one modal window that takes the shape of the workplace tool its request code names. The
 * constructor builds and wires the controls, sets up the chosen mode and shows its panel; Timer1
 * then does the work that needs the window on screen. The status board keeps its text in
 * boardLines_, whose indexes are also the list's rows for the find box and the coloured
 * indicators. The organizer's handlers change organizer_ first and redraw from it. Bulletin,
 * status note and rack lists are handed on only by their confirming button, while the rack lock
 * changes at once.
 */
#include "workplace/workplace_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/kept_text.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "platform/modal.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "store/status_notes.h"
#include "workplace/archive_panels.h"
#include "workplace/bulletin_editor.h"
#include "workplace/status_message.h"
#include "workplace/workplace_layout.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace pw {

namespace {

const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);

// A widget whose window is not shown yet counts as invisible, so a call made during construction
// does nothing; that is why the opening focus is set from Timer1_Timer.
void FocusTo(QWidget* w) {
    if (w != nullptr && w->isVisible() && w->isEnabled()) {
        w->setFocus();
    }
}

// Gives the index of the first checked option, skipping null entries, or `fallback` when none is
// checked. `first` must point to at least `count` pointers in a row.
int CheckedIndex(const QRadioButton* const* first, int count, int fallback) {
    for (int i = 0; i < count; ++i) {
        if (first[i] != nullptr && first[i]->isChecked()) {
            return i;
        }
    }
    return fallback;
}

void SetChecked(QRadioButton* option, bool checked) {
    if (option != nullptr) {
        const QSignalBlocker quiet(option);
        option->setChecked(checked);
    }
}

// An option whose picture is its face: its own mark is not drawn, a click on the picture is a
// click on the option, and the picture is enabled and disabled with it.
class PictureFace : public QObject {
public:
    // The option is the parent, so this object and its event filter last as long as the option
    // does. Passing the picture's click to the option's own click() sends it through the button
    // group, so the same handler runs for both, and a disabled option ignores it.
    PictureFace(QRadioButton* option, ClickLabel* picture) : QObject(option), picture_(picture) {
        option->setStyleSheet(QStringLiteral(
            "QRadioButton { spacing: 0px; } QRadioButton::indicator { width: 0px; height: 0px; }"));
        connect(picture, &ClickLabel::clicked, option, &QAbstractButton::click);
        picture->setCursor(option->cursor());
        picture->setEnabled(option->isEnabled());
        option->installEventFilter(this);
    }

protected:
    // Qt also sends EnabledChange when a parent widget is enabled or disabled, so the picture
    // follows in that case too. The filter is installed on the option alone, which makes the cast
    // valid; the event itself goes on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            picture_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ClickLabel* picture_;
};

void ShowPictureFace(QRadioButton* option, ClickLabel* picture) {
    if (option != nullptr && picture != nullptr) {
        new PictureFace(option, picture);  // owned by the option
    }
}

// Draws a list's entries as plain text of its own placing: the item's background and
// selection as the style draws them, then `PaintText` in the item's font and text colour,
// clipped to the item. `origin` is the list's left edge in the item's coordinates: the columns
// are measured from it, the rows from the viewport's.
class PlainTextDelegate : public QStyledItemDelegate {
public:
    explicit PlainTextDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Emptied after the copy is taken, so that the style draws no text of its own beneath what
        // PaintText draws.
        opt.text.clear();
        QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The item's rectangle is in viewport coordinates, and the viewport lies a little inside
        // the list. With the item at 0 and the viewport at 1, the list's edge is at -1.
        PaintText(painter, opt, text, opt.rect.left() - list_->viewport()->x());
        painter->restore();
    }

protected:
    // Called with clip, font and pen already set, and inside a save and restore, so an override
    // may change the painter without putting it back.
    virtual void PaintText(QPainter* painter, const QStyleOptionViewItem& opt, const QString& text,
                           int origin) const = 0;

    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

// Draws a line of the board with each of its pieces at its column, as plain text; a piece that
// does not fit before the next column ends in an ellipsis. The separator line is cut at the
// list's right edge.
class BoardLineDelegate : public PlainTextDelegate {
public:
    using PlainTextDelegate::PlainTextDelegate;

    // Only the width is replaced. The height stays the style's, and ShowInd places the indicators
    // by it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // As wide as the list: the board never scrolls sideways.
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return {List()->viewport()->width(), base.height()};
    }

protected:
    void PaintText(QPainter* painter, const QStyleOptionViewItem& opt, const QString& line,
                   int origin) const override {
        for (const BoardCell& cell : BoardCells(line)) {
            const int left = origin + Twips(BoardColumnStart(cell.column));
            // Columns from 1 to kBoardColumns - 1 stop 4 pixels before the next one starts. Column
            // 0 and the last column have no next start to keep clear of and run to the item's
            // right edge.
            const int right = cell.column >= 1 && cell.column < kBoardColumns
                                  ? origin + Twips(BoardColumnStart(cell.column + 1)) - 4
                                  : opt.rect.right();
            const QRect box(left, opt.rect.top(), std::max(right - left, 0), opt.rect.height());
            const QString shown = cell.column == 0 ? cell.text
                                                   : opt.fontMetrics.elidedText(
                                                         cell.text, Qt::ElideRight, box.width());
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
    }
};

// Draws an entry of the personalized list: the name from the left, the rack number centred
// under the heading's "Racks", both as plain text.
class RackEntryDelegate : public PlainTextDelegate {
public:
    using PlainTextDelegate::PlainTextDelegate;

protected:
    // The name's box ends where the rack's box begins, so a long name is shortened and never runs
    // under the number. The rack's box reaches half its width to each side of the centre: 3465 -
    // 210 = 3255 to 3465 + 210 = 3675 twips.
    void PaintText(QPainter* painter, const QStyleOptionViewItem& opt, const QString& entry,
                   int origin) const override {
        const RackEntryColumns columns = ColumnsOfEntry(entry);
        const int rackCentre = origin + Twips(kRackColumnCentre);
        const int rackHalf = Twips(kRackColumnWidth) / 2;
        const QRect name(opt.rect.left() + 3, opt.rect.top(),
                         std::max(rackCentre - rackHalf - opt.rect.left() - 3, 0),
                         opt.rect.height());
        painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          opt.fontMetrics.elidedText(columns.name, Qt::ElideRight, name.width()));
        const QRect rack(rackCentre - rackHalf, opt.rect.top(), 2 * rackHalf, opt.rect.height());
        painter->drawText(rack, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          columns.rack);
    }

private:
    // The rack column, in twips from the list's left edge: under "Racks" of the heading.
    static constexpr int kRackColumnCentre = 3465;
    static constexpr int kRackColumnWidth = 420;
};

}  // namespace

// The tree must be built before its pictures are shown and its controls bound, and the bound
// fields are used from there on. result_ starts as the request code; storing a bulletin replaces
// it with kBulletinChanged.
Form19::Form19(int16_t code, QWidget* parent)
    : BorderlessDialog(parent), tree_(this), mode_(FindWorkplaceMode(code)), result_(code) {
    setObjectName(kForm19Name);
    tree_.Build(Form19Controls());
    ShowWindowPictures(tree_, kForm19Name);
    PW_BIND_CONTROLS(FORM19_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    // Buttons 0 to 2 have their face in Ibutton2 and 3 to 7 in iconbutton, each under the button's
    // own number. The number is captured by value and becomes the case in IconLabel_Click.
    for (int i = 0; i <= 7; ++i) {
        QLabel* face = i >= kBulletinSuspend ? iconbutton[i] : Ibutton2[i];
        AsIconButton(face, IconLabel[i], i == kBulletinClose ? FaceStyle::Close : FaceStyle::Plain);
        connect(IconLabel[i], &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    SetUpArchivePanels();

    // Each set of options chooses among itself only.
    auto group = [this](auto& options, int count) {
        // A button group is exclusive by default. The id is the option's array index, so the
        // handlers receive that index. idClicked comes from clicks only, so options checked by
        // code do not run them.
        auto* g = new QButtonGroup(this);
        for (int i = 0; i < count; ++i) {
            g->addButton(options[i], i);
        }
        return g;
    };
    connect(group(Option3, 5), &QButtonGroup::idClicked, this, &Form19::Option3_Click);
    connect(group(Option1, 3), &QButtonGroup::idClicked, this, &Form19::Option1_Click);
    connect(group(Option2, 2), &QButtonGroup::idClicked, this, &Form19::Option2_Click);
    connect(group(Option4, 2), &QButtonGroup::idClicked, this, &Form19::Option4_Click);
    connect(group(Option5, 2), &QButtonGroup::idClicked, this, &Form19::Option5_Click);
    // Every option shows its picture in place of its own mark.
    for (int i = 0; i <= 4; ++i) {
        ShowPictureFace(Option3[i], PBut[i]);
    }
    for (int i = 0; i <= 2; ++i) {
        ShowPictureFace(Option1[i], PBox[i]);
    }
    for (int i = 0; i <= 1; ++i) {
        // PBox is one row of pictures shared by four sets: 0 to 2 for Option1, 3 and 4 for
        // Option2, 5 and 6 for Option4, 7 and 8 for Option5. Mark takes these numbers, not the
        // option's own.
        ShowPictureFace(Option2[i], PBox[i + 3]);
    }
    ShowPictureFace(Option4[0], PBox[5]);
    ShowPictureFace(Option4[1], PBox[6]);
    ShowPictureFace(Option5[0], PBox[7]);
    ShowPictureFace(Option5[1], PBox[8]);

    Timer1 = new QTimer(this);
    // A single shot is enough, as the work belongs to the opening alone. The timeout is delivered
    // by an event loop, so a start in the constructor does not run the handler there.
    Timer1->setSingleShot(true);
    Timer1->setInterval(60);
    connect(Timer1, &QTimer::timeout, this, &Form19::Timer1_Timer);

    // Every mode starts from the organizer's option pictures (its panel stays hidden).
    Mark(5, false);
    Mark(6, true);
    // The reject is put off to the event loop because one made here, before the dialog runs, would
    // not end it. The return matters as well: everything below reads mode_, which is empty in this
    // case.
    if (!mode_) {
        // A code the window does not know has no panel and no close button: it goes at once.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    switch (mode_->code) {
        case kPanelBulletin:
            SetUpBulletin();
            break;
        case kPanelOrganizer:
            SetUpOrganizer();
            break;
        case kPanelStatusMessage:
            SetUpStatusMessage();
            break;
        case kPanelArchive:
            ArchiveDateLbl->setText(OpeningArchiveDate(Today()));
            // A label sends no signal when its text changes, so the change handler is called by
            // hand for the opening date.
            ArchiveDateLbl_Change();
            break;
        case kPanelRetrieveArchive:
            break;
        // Only the status board gets here: the other five known codes have a case of their own,
        // and an unknown code has already returned.
        default:
            SetUpBoard();
            break;
    }
    QWidget* panel = ModePanel();
    panel->move(Twips(mode_->panelLeft), Twips(mode_->panelTop));
    panel->show();
    SetSizeTwips(mode_->width, mode_->height);
    CaptionLbl->setText(mode_->caption);
    // Comes after the window has its final size, since the caption is stretched to the window's
    // width.
    CaptionLbl->resize(width(), CaptionLbl->height());
    CaptionLbl->setVisible(mode_->code != kPanelBulletin);
    if (mode_->startTimer) {
        Timer1->start();
    }
}

// Needs a filled mode_. The choice is made by code and not by the table's `panel` name, so a new
// mode needs a case here too, or it would show the board's panel.
QWidget* Form19::ModePanel() const {
    switch (mode_->code) {
        case kPanelBulletin:
            return BulletinPanel;
        case kPanelOrganizer:
            return Panel6;
        case kPanelStatusMessage:
            return Panel2;
        case kPanelArchive:
            return Archivepanel;
        case kPanelRetrieveArchive:
            return RestoreArchivePanel;
        default:
            return Panel1;
    }
}

// Changes the picture only. The option's checked state is separate, so whoever sets one from code
// must set the other as well; a missing picture is skipped.
void Form19::Mark(int pbox, bool on) {
    if (ClickLabel* box = PBox[pbox]) {
        ShowDrawnPicture(box, RoundsPicture(on ? 1 : 0));
    }
}

// Picture 7 belongs to Option5[0], which locks, and picture 8 to Option5[1], which unlocks, so
// exactly one of them is on.
void Form19::MarkLock(bool locked) {
    Mark(7, locked);
    Mark(8, !locked);
}

// Finishes the opening of the bulletin, board and status message modes, the ones with startTimer
// set.
void Form19::Timer1_Timer() {
    Timer1->stop();
    if (!mode_) {
        return;
    }
    if (mode_->code == kPanelBulletin) {
        // The stored bulletin replaces the design choice that SetUpBulletin showed. draft.choice
        // is used as an index into Option3 and so has to lie in 0 to 4.
        const BulletinDraft draft = DraftOfBulletin(ReadStoredBulletin());
        Text3->setText(draft.text);
        SetChecked(Option3[draft.choice], true);
        for (int i = 0; i <= 4; ++i) {
            // With indicatorOn false the choice stays checked but no picture is on; a click on an
            // option then marks its picture through Option3_Click.
            ShowDrawnPicture(PBut[i],
                             RoundsPicture(i == draft.choice && draft.indicatorOn ? 1 : 0));
        }
        Label13->setVisible(draft.suspended);
        FocusTo(Text3);
    } else if (mode_->code == kPanelStatusBoard) {
        ShowStatus();
        FocusTo(Text1);
    } else if (mode_->code == kPanelStatusMessage) {
        FocusTo(Text2);
    }
}

void Form19::SetUpBulletin() {
    Text3->setMaxLength(kBulletinMaxText);
    GuardKeptText(Text3, QString::fromLatin1(kBulletinKeeper));
    SetChecked(Option3[kBulletinDesignChoice], true);
    for (int i = 0; i <= 4; ++i) {
        ShowDrawnPicture(PBut[i], RoundsPicture(i == kBulletinDesignChoice ? 1 : 0));
    }
    DragsWindow(Label3);
}

// The box works on a copy of NoticeText[8]. Only OK writes it back, so closing the panel leaves
// the earlier note in place.
void Form19::SetUpStatusMessage() {
    Text2->setMaxLength(kStatusMessageMax);
    GuardKeptText(Text2, QString::fromLatin1(kStatusNoteKeeper));
    Label8->setText(StatusMessageExplanation());
    // The holder's marker of a confirmed empty message shows as an empty box.
    Text2->setText(NoticeText[8] == QLatin1String(kEmptyStatusNote) ? QString() : NoticeText[8]);
    Label25->setText(QStringLiteral("Add a Note to Your Card        "));
    SetTextColor(CaptionLbl, Qt::white);
    SetBackground(this, QColor(221, 216, 213));
}

// Prepares the board's controls but leaves the list empty; Timer1_Timer fills it through
// ShowStatus, which reads the options checked here.
void Form19::SetUpBoard() {
    LoadSaveTasks(1);
    QStringList names;
    // Project slots count from 1, and blank names are passed on too, so the name of slot 1 is at
    // index 0 of `names` and BoardProjectChoices sees every slot.
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        names << Projects.ProjectName[i].Trimmed();
    }
    Combo1->addItems(BoardProjectChoices(names));
    Label6[1]->setTextFormat(Qt::PlainText);  // a project's name is text, never markup
    Text1->clear();
    // setItemDelegate does not take ownership; the list passed as parent is what deletes the
    // delegate.
    List1->setItemDelegate(new BoardLineDelegate(List1));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    // The statuses as the shared file holds them now, punches of other computers included.
    for (const ListEntry& e : MainEmployeeList()) {
        // A slot that cannot be read keeps the record Emp already has. The loop runs once at
        // opening; a later change of filter does not repeat it.
        if (std::optional<EmployeeRecord> r = ReadEmployeeSlot(e.slot)) {
            Emp[e.slot] = *r;
        }
    }
    SetChecked(Option1[0], true);
    SetChecked(Option2[0], true);
    for (int i = 0; i <= 4; ++i) {
        // Pictures 0 and 3 are the first of Option1 and the first of Option2, matching the two
        // options checked above.
        Mark(i, i == 0 || i == 3);
    }
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        // Each change of the text searches again from the first row downwards, so the selection
        // follows the typing; FindNext is what goes on from the selected row. A miss beeps only if
        // the box holds more than blanks, so emptying it makes no noise.
        if (auto hit = FindBoardLine(boardLines_, Text1->text(), 0,
                                     static_cast<int>(boardLines_.size()) - 1, 1)) {
            List1->setCurrentRow(*hit);
            List1_Scroll();
        } else if (!Text1->text().trimmed().isEmpty()) {
            Beep();
        }
    });
    // While the list moves, only the indicators follow. The top row is aligned when the slider is
    // let go, because List1_Scroll scrolls the list itself and would set off valueChanged again
    // from within.
    connect(List1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowInd(); });
    connect(List1->verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { List1_Scroll(); });
    connect(Image1[0], &ClickLabel::pressed, this, [this] { FindNext(1); });
    connect(Image1[1], &ClickLabel::pressed, this, [this] { FindNext(-1); });
    auto chooseProject = [this] {
        Combo1->show();
        Combo1->showPopup();
    };
    connect(Image1[2], &ClickLabel::pressed, this, chooseProject);
    connect(Label6[1], &ClickLabel::clicked, this, chooseProject);
    // activated comes from the user's choice alone, also when the current entry is chosen again,
    // so filling the box in code does not set it off and the box is hidden after each choice.
    connect(Combo1, &QComboBox::activated, this, [this] {
        Combo1->hide();
        Combo1_Click();
    });
    PlayNotify();
}

// The controls themselves hold the filter, so it is read afresh for each rebuild. The order of
// Option1 must match the values of BoardStatus from 0 to 2. The trim removes the two blanks that
// Combo1_Click puts before a project's name.
BoardFilter Form19::Filter() const {
    BoardFilter f;
    f.status = static_cast<BoardStatus>(CheckedIndex(&Option1[0], 3, 0));
    f.today = CheckedIndex(&Option2[0], 2, 0) == 0;
    f.project = Label6[1]->text().trimmed();
    return f;
}

// Rebuilds boardLines_ and the list together; they must stay equal row by row, since a hit in one
// is selected by number in the other. The notes are fetched once and looked up by slot, and the
// lookup refers to a local map, so it may be used only during the BoardLines call.
void Form19::ShowStatus() {
    const BoardFilter filter = Filter();
    Label2[4]->setText(BoardStatusHeading(filter));
    const std::map<int, QString> notes = CurrentStatusNotes();
    boardLines_ = BoardLines(MainEmployeeList(), filter, Today(), [&notes](int slot) {
        const auto it = notes.find(slot);
        return it == notes.end() ? QString() : it->second;
    });
    List1->clear();
    List1->addItems(boardLines_);
    // The old top row means nothing for the new lines, and List1_Scroll would otherwise hand it to
    // AlignBoardTop.
    statusTopIndex_ = 0;
    List1->scrollToTop();
    ShowInd();
}

void Form19::ShowInd() {
    const int rowHeight = List1->count() > 0 ? List1->sizeHintForRow(0) : 1;
    // The row at the top is found by asking for the item near the viewport's corner. Where there
    // is no item the row is -1, which the next line raises to 0.
    const int top = List1->count() > 0 ? List1->row(List1->itemAt(2, 2)) : 0;
    const std::vector<bool> colours = BoardIndicators(boardLines_, std::max(top, 0));
    for (int k = 0; k < kBoardIndicators; ++k) {
        ClickLabel* box = Ind[k];
        if (k < static_cast<int>(colours.size())) {
            SetBackground(box, colours[k] ? kGreen : kRed);
            // Box k lies k whole entries below the list's top. It covers two rows less 2 pixels:
            // rows of 16 pixels give 30, and the height never falls below 4.
            box->move(box->x(), List1->y() + 2 + rowHeight * kBoardLinesPerEntry * k);
            box->resize(box->width(), std::max(rowHeight * 2 - 2, 4));
            box->show();
            box->raise();
        } else {
            SetBackground(box, Qt::white);
            box->hide();
        }
    }
}

// The group has moved the check before this runs, so ShowStatus already filters by the new option;
// the loop only brings the pictures into line. Focus returns to the find box for further typing.
void Form19::Option1_Click(int index) {
    PlayClick();
    for (int i = 0; i <= 2; ++i) {
        Mark(i, i == index);
    }
    ShowStatus();
    FocusTo(Text1);
}

void Form19::Option2_Click(int index) {
    PlayClick();
    for (int i = 0; i <= 1; ++i) {
        Mark(i + 3, i == index);
    }
    ShowStatus();
    FocusTo(Text1);
}

// A blank entry keeps the project chosen before, and the list is still rebuilt.
void Form19::Combo1_Click() {
    const QString chosen = Combo1->currentText().trimmed();
    if (!chosen.isEmpty()) {
        Label6[1]->setText(QStringLiteral("  ") + chosen);
    }
    ShowStatus();
    FocusTo(Text1);
}

// Moves to the next match below or above the selected row, without wrapping round. With rows 0 to
// 9 and row 4 selected, down searches 5 to 9 and up searches 3 to 0. The start is held within the
// rows, so at either end that last or first row is searched once more.
void Form19::FindNext(int step) {
    if (Text1->text().trimmed().isEmpty()) {
        return;
    }
    const int last = static_cast<int>(boardLines_.size()) - 1;
    const int selected = List1->currentRow();
    const std::optional<int> hit =
        step > 0 ? FindBoardLine(boardLines_, Text1->text(),
                                 selected < 0 ? 0 : std::min(selected + 1, last), last, 1)
                 : FindBoardLine(boardLines_, Text1->text(), std::max(selected - 1, 0), 0, -1);
    if (!hit) {
        Beep();
        return;
    }
    List1->setCurrentRow(*hit);
    List1_Scroll();
    FocusTo(Text1);
}

// Settles the view after a jump or a released slider: the row now at the top and the top settled
// last time go to AlignBoardTop, and its answer is scrolled to and kept for the next call.
void Form19::List1_Scroll() {
    const int top = List1->count() > 0 ? List1->row(List1->itemAt(2, 2)) : 0;
    const int aligned = AlignBoardTop(std::max(top, 0), statusTopIndex_, List1->count());
    // Guards the empty list, where no item exists to scroll to.
    if (aligned < List1->count()) {
        List1->scrollToItem(List1->item(aligned), QAbstractItemView::PositionAtTop);
    }
    statusTopIndex_ = aligned;
    // Called directly because valueChanged stays silent when the aligned row was already at the
    // top.
    ShowInd();
}

void Form19::SetUpOrganizer() {
    organizer_ =
        OpenOrganizer(OrganizerEmployees(MainEmployeeList()), ReadPersonalRacks(), RacksLocked());
    SetChecked(Option5[organizer_.locked ? 0 : 1], true);
    MarkLock(organizer_.locked);
    List2->setItemDelegate(new RackEntryDelegate(List2));
    // A name chosen with the arrow keys is taken with Enter, as a click takes it.
    const auto employeeChosen = [this] {
        organizer_.employeeSelected = List3->currentRow();
        // Copying needs an unlocked organizer and a chosen employee; a row of -1 means none is
        // chosen.
        Label22[2]->setEnabled(!organizer_.locked && organizer_.employeeSelected >= 0);
    };
    OnRowChosen(List3, employeeChosen);
    OnRowChosen(List2, [this] { organizer_.personalSelected = List2->currentRow(); });
    connect(Label22[2], &ClickLabel::clicked, this, [this] { Label22_Click(2); });
    connect(Label22[3], &ClickLabel::clicked, this, [this] { Label22_Click(3); });
    connect(Picture2, &ClickLabel::clicked, this, &Form19::Picture2_Click);
    OnRightPress(List2->viewport(), [this] { List2_RightPress(); });
    ShowOrganizer();
}

// Redraws both lists and the default options from organizer_, so a handler must change organizer_
// before calling this. Clearing a list loses its selection, which is why the rows are set again
// after filling.
void Form19::ShowOrganizer() {
    List3->clear();
    List3->addItems(organizer_.employees);
    List3->setCurrentRow(organizer_.employeeSelected);
    List2->clear();
    List2->addItems(organizer_.personal);
    List2->setCurrentRow(organizer_.personalSelected);
    SetChecked(Option4[0], organizer_.personalDefault);
    // Both calls are needed: Qt ignores the unchecking of the checked button in an exclusive
    // group, so it is the option receiving true that moves the choice.
    SetChecked(Option4[1], !organizer_.personalDefault);
    Mark(5, organizer_.personalDefault);
    Mark(6, !organizer_.personalDefault);
    LockControls(organizer_.locked);
}

// The lock options are left out of the list, so a locked organizer can still be unlocked.
void Form19::LockControls(bool locked) {
    for (QWidget* w : {static_cast<QWidget*>(List2), static_cast<QWidget*>(List3),
                       static_cast<QWidget*>(IconLabel[kOrganizerApply]),
                       static_cast<QWidget*>(Label22[3]), static_cast<QWidget*>(Option4[1])}) {
        w->setEnabled(!locked);
    }
    Label22[2]->setEnabled(!locked && organizer_.employeeSelected >= 0);
    // A locked organizer still shows a chosen personalized default as chosen and enabled.
    Option4[0]->setEnabled(locked ? organizer_.personalDefault : organizer_.personalDefaultEnabled);
}

// Index 2 copies the chosen employee into the personalized list and 3 removes the chosen entry
// from it. The row is read from the list again first, so the change applies to what is highlighted
// now. A copy already there or a failed removal leaves the lists undrawn.
void Form19::Label22_Click(int index) {
    if (organizer_.locked) {
        return;
    }
    if (index == 2) {
        organizer_.employeeSelected = List3->currentRow();
        if (CopyToRacks(organizer_) == CopyResult::AlreadyThere) {
            Beep();
            return;
        }
    } else if (index == 3) {
        organizer_.personalSelected = List2->currentRow();
        if (!RemoveFromRacks(organizer_)) {
            return;
        }
    }
    ShowOrganizer();
}

// Only organizer_ changes here; it is handed on when Apply is pressed.
void Form19::Option4_Click(int index) {
    organizer_.personalDefault = index == 0;
    Mark(5, index == 0);
    Mark(6, index != 0);
}

void Form19::Option5_Click(int index) {
    const bool lock = index == 0;
    // A click on the option already chosen also arrives here and must not request the same lock
    // again.
    if (lock == organizer_.locked) {
        return;
    }
    // Neither option is marked while ChangeRackLock decides; MarkLock then marks the outcome,
    // whether new or unchanged.
    Mark(7, false);
    Mark(8, false);
    if (!ChangeRackLock(lock)) {
        // The click has already moved the check, while organizer_.locked still holds the old
        // state, so the options are set back from it.
        SetChecked(Option5[organizer_.locked ? 0 : 1], true);  // as it was
        SetChecked(Option5[organizer_.locked ? 1 : 0], false);
        MarkLock(organizer_.locked);
        return;
    }
    organizer_.locked = lock;
    MarkLock(lock);
    if (!lock) {
        organizer_.personalDefaultEnabled = true;  // an unlock offers both options again
    }
    LockControls(lock);
}

void Form19::List2_RightPress() {
    if (organizer_.locked) {
        return;
    }
    if (List2->currentRow() < 0) {
        ShowSystemMessage(QStringLiteral("You must select a name using the left mouse button "
                                         "before assigning a rack number.   "),
                          QStringLiteral(" Select a Name"), MessageButtons::Ok,
                          MessageIcon::Information);
        return;
    }
    QMenu menu(this);
    QMenu* more = nullptr;
    // Racks 1 to 10 go into the menu itself and those from 11 on into its submenu, which is
    // created at 11 and so exists before its first entry. Each action carries its rack number as
    // data for the choice below.
    for (int rack = 1; rack <= kRackCount; ++rack) {
        if (rack == 11) {
            more = menu.addMenu(QStringLiteral("More"));
        }
        QAction* a = (rack <= 10 ? &menu : more)->addAction(QString::number(rack));
        a->setData(rack);
    }
    const QPoint at =
        Panel6->mapToGlobal(QPoint(Panel6->width() - Twips(300), List2->y() + Twips(90)));
    // Null when the menu is closed without a choice; the racks then stay as they are.
    if (QAction* chosen = ExecPopup(menu, at, rackMenuChooser)) {
        UpdateRackNums(chosen->data().toInt());
    }
    FocusTo(List2);
}

// Only a successful assignment redraws the lists. A full rack is reported, and a missing selection
// passes silently, since List2_RightPress has already asked for one.
void Form19::UpdateRackNums(int rack) {
    organizer_.personalSelected = List2->currentRow();
    switch (AssignRack(organizer_, rack)) {
        case AssignResult::Assigned:
            ShowOrganizer();
            break;
        case AssignResult::RackFull:
            Beep();
            ShowSystemMessage(RackFullText(rack), QStringLiteral(" Rack Full"), MessageButtons::Ok,
                              MessageIcon::Critical);
            break;
        case AssignResult::NoSelection:
            break;
    }
}

void Form19::Picture2_Click() {
    ShowSystemMessage(QStringLiteral("Left click on a name in the list to select it.") + NL2.Raw() +
                          QStringLiteral("Right click again to assign the name to a specific "
                                         "rack.   "),
                      QStringLiteral(" Assign Rack"), MessageButtons::Ok, MessageIcon::Information);
}

// Only the pictures change here; the choice itself is read from the checked option when the
// bulletin is stored.
void Form19::Option3_Click(int index) {
    for (int i = 0; i <= 4; ++i) {
        ShowDrawnPicture(PBut[i], RoundsPicture(i == index ? 1 : 0));
    }
    FocusTo(Text3);
}

void Form19::IconLabel_Click(int index) {
    switch (index) {
        case kMessageOk:
            // The note goes to the file with the card: a character the file would turn into
            // "?" stops it here, the box as it was.
            if (RefusedUnkept(QString::fromLatin1(kStatusNoteKeeper), Text2->text())) {
                return;
            }
            // Reached only once the text has passed the check, so a refused note leaves
            // NoticeText[8] untouched and the window open.
            NoticeText[8] = KeptStatusMessage(Text2->text());
            accept();
            return;
        case kBulletinSuspend:
        case kBulletinStart: {
            const int choice = CheckedIndex(&Option3[0], 5, kBulletinDesignChoice);
            // The file first; a failure is told and the editor stays open.
            if (StoreBulletin(Text3->text(), choice, index == kBulletinSuspend)) {
                // ShowWorkplacePanel compares this value after the window has closed.
                result_ = kBulletinChanged;
                accept();
            }
            return;
        }
        case kOrganizerApply:
            // A failed ApplyOrganizer leaves the window open with the changes still in organizer_.
            if (!organizer_.locked && ApplyOrganizer(organizer_)) {
                accept();
            }
            return;
        // The four closing buttons, 0, 1, 5 and 6, end here and store nothing.
        default:
            reject();
            return;
    }
}

// Watches the board's find box. Up and Down step through the matches, and returning true keeps the
// key from the box; other keys, except those that move the caret, go on to it.
bool Form19::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            FindNext(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        // Keys that only move the caret or delete ahead of it do nothing in the find box.
        if (IsCaretMoveKey(key)) {
            return true;
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

// The code is checked before the window is built, so an unknown one flashes nothing on screen.
// True means a bulletin was stored; accepting a note or the racks leaves the result at the request
// code.
bool ShowWorkplacePanel(int16_t code, QWidget* parent) {
    if (!FindWorkplaceMode(code)) {
        return false;  // no panel for it: nothing opens
    }
    Form19 window(code, parent);
    ShowModal(window);
    return window.Result() == kBulletinChanged;
}

// Callers reach the window through this hook, so it must be set before the first request; the
// lambda passes no parent and relies on the declared default.
void InstallWorkplacePanel() {
    Hooks.Windows.WorkplacePanel = [](int16_t mode) { return ShowWorkplacePanel(mode); };
}

}  // namespace pw

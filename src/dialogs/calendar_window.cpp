/*
 * Shows one month as 42 clickable cells and writes the marked day back to the window that asked
 * for it. The constructor finds the opening date from the request code, sets the month and draws
 * it; scrolling changes the month and draws again, and a click only moves the mark. Insert passes
 * the marked date and copies of the caller's captions to CalendarInsert, then puts the captions
 * back into the caller's labels. The displayed month is kept only in the texts of Label4 and
 * Label5, so SetMonth must come before Showmonth.
 */
#include "dialogs/calendar_window.h"

#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_windows_layout.h"
#include "dialogs/press_button.h"

#include <QCursor>

namespace pw {

namespace {

const QColor kWeekendRed = Rgb(175, 52, 52);
const QColor kWeekdayGrey = Rgb(93, 93, 93);
const QColor kDayWhite = Rgb(255, 255, 255);
const QColor kMarkedBlue = Rgb(189, 224, 255);
const QColor kNoDayGrey = Rgb(235, 235, 235);

}  // namespace

// The menu answer starts as the request code, which is neither start nor end, so closing the first
// menu without a choice inserts nothing. The controls do not exist until BuildWindow has run, so
// everything that touches them follows it.
Form9::Form9(const CalendarCaller& caller, const CalendarRequest& request, QWidget* parent)
    : BorderlessDialog(parent),
      tree_(this),
      caller_(caller),
      end_(request.end),
      code_(request.code),
      menuAnswer_(request.code) {
    setObjectName(kForm9Name);
    SetSizeTwips(kForm9Width, kForm9Height);
    BuildWindow();
    for (QLabel* cell : Label1) {
        cell->clear();
    }
    // These requests take a single date and close at once, so no start or end menu is opened for
    // them.
    if (request.code == kCalendarPayStart || ArchiveCalendarCode(request.code)) {
        Buttons[0].caption->setText(QStringLiteral("Insert"));
    }
    QPoint at;
    if (CalendarPosition(code_, caller_.placement, &at)) {
        move(Twips(at.x()), Twips(at.y()));
    }

    QDate modeDate;
    if (code_ == kCalendarAccrueFrom || code_ == kCalendarAccrueTo) {
        QLabel* label = caller_.labels[code_ == kCalendarAccrueFrom ? 0 : 1];
        // The accrual codes open on the caller's label rather than the shared text. The date
        // found, or today, is then stored in the shared text, because Showmonth takes the day to
        // mark from there.
        modeDate = label != nullptr ? ReadAsDate(label->text()) : QDate();
        if (!modeDate.isValid()) {
            modeDate = Today();
        }
        (code_ == kCalendarAccrueFrom ? AccrueFromDate : AccrueToDate) = LongDateText(modeDate);
    } else if (ArchiveCalendarCode(code_)) {
        // The date its label shows, else the latest an archive date may be, or today.
        QLabel* label = caller_.labels[code_ == kCalendarArchiveLast ? 1 : 0];
        modeDate = label != nullptr ? ReadAsDate(label->text()) : QDate();
        if (!modeDate.isValid()) {
            modeDate = code_ == kCalendarArchive ? Today().addDays(-60) : Today();
        }
        // The archive codes have no shared text, so the date is kept in the window for Showmonth
        // to mark.
        archiveDate_ = modeDate;
    } else if (RangeOf(code_) != CalendarRange::None) {
        modeDate = ReadAsDate(CalendarModeText(code_));
    }
    // A code of no range shows the month the window was designed with.
    SetMonth(modeDate.isValid() ? QDate(modeDate.year(), modeDate.month(), 1) : QDate(2008, 11, 1));
    if (code_ == kCalendarSheetFrom) {
        mitem_startdate->setText(QStringLiteral("From Date"));
        mitem_enddate->setText(QStringLiteral("Thru Date"));
    } else if (code_ == kCalendarAccrueFrom || code_ == kCalendarAccrueTo) {
        mitem_startdate->setText(QStringLiteral("Accrue From"));
        mitem_enddate->setText(QStringLiteral("Accrue To"));
    }
    Showmonth();
    Timer1->start();
}

void Form9::BuildWindow() {
    SetBackground(this, Rgb(248, 248, 248));
    // The member pointers are bound to the controls the tree has just built, so both steps must
    // come before any use of a control below.
    tree_.Build(Form9Controls());
    PW_BIND_CONTROLS(FORM9_CONTROLS, tree_);
    // The bar rests at 0 and its value is the step in months, -1 or 1. It is set to 0 before the
    // signal is connected, so building the window does not trigger a month change.
    HScroll2->setRange(-1, 1);
    HScroll2->setValue(0);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form9::HScroll2_Change);
    AsCaptionLine(Label7);

    for (int i = 0; i < 42; ++i) {
        ClickLabel* cell = Label1[i];
        cell->setCursor(ProgramCursor());
        connect(cell, &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
        connect(cell, &ClickLabel::doubleClicked, this, [] { DblClickGuard = kDblClickGuardSet; });
    }
    for (int i = 0; i < 2; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 1 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }

    menu_insert = new QMenu(this);
    menu_insert->setObjectName(QStringLiteral("menu_insert"));
    mitem_startdate = menu_insert->addAction(QStringLiteral("Start Date"));
    mitem_startdate->setObjectName(QStringLiteral("mitem_startdate"));
    menu_insert->addSeparator()->setObjectName(QStringLiteral("mitem_blank"));
    mitem_enddate = menu_insert->addAction(QStringLiteral("End Date"));
    mitem_enddate->setObjectName(QStringLiteral("mitem_enddate"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A single shot shortly after the constructor, so that the focus goes to DumBut once the event
    // loop runs.
    Timer1->setInterval(20);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { DumBut->setFocus(); });
}

void Form9::SetMonth(const QDate& firstOfMonth) {
    Label4->setText(MonthName(firstOfMonth.month(), false));
    Label5->setText(QString::number(firstOfMonth.year()));
    Label7->setText(Label4->text() + QStringLiteral("  ") + Label5->text());
}

// Works only while Label4 holds exactly what MonthName gave in SetMonth. A name that matches no
// month gives an invalid date, which Showmonth draws as an empty grid.
QDate Form9::DisplayedMonth() const {
    for (int m = 1; m <= 12; ++m) {
        if (MonthName(m, false) == Label4->text()) {
            return QDate(Label5->text().toInt(), m, 1);
        }
    }
    return {};
}

void Form9::Showmonth() {
    const QDate modeDate =
        ArchiveCalendarCode(code_) ? archiveDate_ : ReadAsDate(CalendarModeText(code_));
    // The day is taken without its month, so the mark follows the user through the months: with 31
    // March stored, April shows the 30th marked and May the 31st.
    const int n = modeDate.isValid() ? modeDate.day() : 0;
    const QDate month = DisplayedMonth();
    const MonthGrid grid = BuildMonthGrid(month.year(), month.month(), n);
    // Insert stays off unless the grid has a day to mark.
    Buttons[0].SetEnabled(false);
    for (int i = 0; i < 42; ++i) {
        ClickLabel* cell = Label1[i];
        const int day = grid.day[i];
        cell->setText(day > 0 ? QString::number(day) : QString());
        cell->setEnabled(day > 0);
        const int column = i % 7;
        SetTextColor(cell, column == 0 || column == 6 ? kWeekendRed : kWeekdayGrey);
        SetBackground(cell, day > 0 ? kDayWhite : kNoDayGrey);
    }
    // Forgets the old mark before MarkCell runs. The loop has already recoloured the cells, and
    // MarkCell would otherwise paint the old index white even where the new month has no day.
    marked_ = -1;
    if (grid.marked >= 0) {
        MarkCell(grid.marked);
        Buttons[0].SetEnabled(true);
    }
}

// `index` must be a cell with a day, since the cell that loses the mark is always painted white as
// a day cell.
void Form9::MarkCell(int index) {
    if (marked_ >= 0) {
        SetBackground(Label1[marked_], kDayWhite);
    }
    marked_ = index;
    SetBackground(Label1[index], kMarkedBlue);
}

void Form9::HScroll2_Change(int value) {
    DumBut->setFocus();
    if (value == 0) {
        return;
    }
    // Adding months carries over the year: December 2008 with a step of 1 gives January 2009. A
    // result outside the years 100 to 9999 leaves the shown month as it is.
    const QDate month = DisplayedMonth().addMonths(value);
    if (month.isValid() && month.year() >= 100 && month.year() <= 9999) {
        SetMonth(month);
        Showmonth();
    }
    // Returns the bar to the middle so that the next step works in both directions. This calls the
    // handler again with 0, which ends at the check above.
    HScroll2->setValue(0);
}

void Form9::Label1_Click(int index) {
    if (!Label1[index]->isEnabled()) {
        return;
    }
    MarkCell(index);
}

// A caller may supply fewer than four labels; the null ones are skipped. The repaint shows the new
// dates at once while the calendar is still open.
void Form9::CopyLabelsBack(const std::array<QString, 4>& captions) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (caller_.labels[i] != nullptr) {
            caller_.labels[i]->setText(captions[i]);
            caller_.labels[i]->repaint();
        }
    }
}

void Form9::IconLabel_Click(int index) {
    if (index == 1) {
        Timer1->stop();
        // Dates already inserted into a range stay written, although the result is Rejected.
        // Callers cannot tell from the result that a range was left alone.
        done(QDialog::Rejected);
        return;
    }
    if (index != 0 || marked_ < 0) {
        return;
    }
    const QDate month = DisplayedMonth();
    // Only cells with a day can be marked, so the text is a valid day number of the displayed
    // month.
    const QDate date(month.year(), month.month(), Label1[marked_]->text().toInt());
    // Only the archive date has this limit; the first and last day of the range to bring back are
    // not checked. A refusal leaves the window open for another choice.
    if (code_ == kCalendarArchive && !ArchiveDateAllowed(date)) {
        ShowSystemMessage(QStringLiteral("You cannot archive cards that are less than 60 days "
                                         "old.     ") +
                              NL2.Raw() + QStringLiteral("Please select a new date."),
                          QStringLiteral(" Invalid Archival Date"));
        return;
    }
    // The captions go in as they stand, because CalendarInsert compares the new date with the
    // other end's caption, and those it leaves alone are written back unchanged.
    std::array<QString, 4> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = caller_.labels[i] != nullptr ? caller_.labels[i]->text() : QString();
    }
    if (code_ == kCalendarPayStart || ArchiveCalendarCode(code_)) {
        // The answer 0 is not looked at for these codes.
        CalendarInsert(code_, 0, date, captions);
        CopyLabelsBack(captions);
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    // The caller has already fixed which end is meant, so no menu is shown. The window stays open
    // and a further Insert overwrites the same end.
    if (end_) {
        CalendarInsert(code_, *end_ == CalendarEnd::Start ? kInsertStart : kInsertEnd, date,
                       captions);
        CopyLabelsBack(captions);
        return;
    }
    // A menu closed without a choice repeats the last one; at the first Insert it still holds
    // the request, which writes nothing.
    QAction* chosen =
        Hooks.CalendarMenu ? Hooks.CalendarMenu(*menu_insert) : menu_insert->exec(QCursor::pos());
    if (chosen == mitem_startdate || chosen == mitem_enddate) {
        menuAnswer_ = chosen == mitem_startdate ? kInsertStart : kInsertEnd;
    }
    CalendarInsert(code_, menuAnswer_, date, captions);
    CopyLabelsBack(captions);
    // The month is not drawn again: the clicked day stays marked, ready for the other end.
}

}  // namespace pw

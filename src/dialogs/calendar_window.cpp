#include "dialogs/calendar_window.h"

#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/press_button.h"

#include <QCursor>

namespace pw {

namespace {

constexpr int kCalendarWidth = 4230;
constexpr int kCalendarHeight = 4620;
const QColor kWeekendRed = Rgb(175, 52, 52);
const QColor kWeekdayGrey = Rgb(93, 93, 93);
const QColor kDayWhite = Rgb(255, 255, 255);
const QColor kMarkedBlue = Rgb(189, 224, 255);
const QColor kNoDayGrey = Rgb(235, 235, 235);

}  // namespace

Form9::Form9(const CalendarCaller& caller, QWidget* parent)
    : BorderlessDialog(parent), caller_(caller) {
    setObjectName(QStringLiteral("Form9"));
    SetSizeTwips(kCalendarWidth, kCalendarHeight);
    BuildWindow();
    for (QLabel* cell : Label1) {
        cell->clear();
    }
    if (pw::DialogCode == kCalendarPayStart || ArchiveCalendarCode(pw::DialogCode)) {
        Buttons[0].caption->setText(QStringLiteral("Insert"));
    }
    SavedDialogCode = pw::DialogCode;
    QPoint at;
    if (CalendarPosition(SavedDialogCode, caller_.placement, &at)) {
        move(Twips(at.x()), Twips(at.y()));
    }

    QDate modeDate;
    if (SavedDialogCode == kCalendarAccrueFrom || SavedDialogCode == kCalendarAccrueTo) {
        QLabel* label = caller_.labels[SavedDialogCode == kCalendarAccrueFrom ? 0 : 1];
        modeDate = label != nullptr ? ReadAsDate(label->text()) : QDate();
        if (!modeDate.isValid()) {
            modeDate = Today();
        }
        (SavedDialogCode == kCalendarAccrueFrom ? AccrueFromDate : AccrueToDate) =
            LongDateText(modeDate);
    } else if (ArchiveCalendarCode(SavedDialogCode)) {
        // The date its label shows, else the latest an archive date may be, or today.
        QLabel* label = caller_.labels[SavedDialogCode == kCalendarArchiveLast ? 1 : 0];
        modeDate = label != nullptr ? ReadAsDate(label->text()) : QDate();
        if (!modeDate.isValid()) {
            modeDate = SavedDialogCode == kCalendarArchive ? Today().addDays(-60) : Today();
        }
        archiveDate_ = modeDate;
    } else if (RangeOf(SavedDialogCode) != CalendarRange::None) {
        modeDate = ReadAsDate(CalendarModeText(SavedDialogCode));
    }
    // A code of no range shows the month the window was designed with.
    SetMonth(modeDate.isValid() ? QDate(modeDate.year(), modeDate.month(), 1) : QDate(2008, 11, 1));
    if (SavedDialogCode == kCalendarSheetFrom) {
        mitem_startdate->setText(QStringLiteral("From Date"));
        mitem_enddate->setText(QStringLiteral("Thru Date"));
    } else if (SavedDialogCode == kCalendarAccrueFrom || SavedDialogCode == kCalendarAccrueTo) {
        mitem_startdate->setText(QStringLiteral("Accrue From"));
        mitem_enddate->setText(QStringLiteral("Accrue To"));
    }
    Showmonth();
    Timer1->start();
}

void Form9::BuildWindow() {
    SetBackground(this, Rgb(248, 248, 248));
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setGeometry(TwipsRect(0, 0, 4215, 540));
    HScroll2->setRange(-1, 1);
    HScroll2->setValue(0);
    connect(HScroll2, &QScrollBar::valueChanged, this, &Form9::HScroll2_Change);

    Label7 = new CaptionLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(TwipsRect(480, 0, 3255, 540));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setFont(ProgramFont(12, true));
    Label7->setToolTip(QStringLiteral(" Drag Bar "));
    Label7->setPixmap(QPixmap());
    SetBackground(Label7, Rgb(236, 239, 244));
    SetTextColor(Label7, Rgb(70, 70, 80));
    Label7->setCursor(ProgramCursor());

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->hide();

    const BoundedArray<const char*, 0, 6> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        auto* head = new QLabel(QString::fromLatin1(kDays[c]), this);
        head->setObjectName(ControlName(QStringLiteral("Label3"), c));
        head->setGeometry(TwipsRect(225 + c * 540, 630, 525, 255));
        head->setAlignment(Qt::AlignCenter);
        head->setFont(ProgramFont(8.25, true));
        SetTextColor(head, c == 0 || c == 6 ? kWeekendRed : kWeekdayGrey);
        Label3[c] = head;
    }
    for (int i = 0; i < 42; ++i) {
        auto* cell = new ClickLabel(this);
        cell->setObjectName(ControlName(QStringLiteral("Label1"), i));
        cell->setGeometry(TwipsRect(225 + (i % 7) * 540, 915 + (i / 7) * 375, 525, 360));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFont(ProgramFont(9.75, true));
        cell->setCursor(ProgramCursor());
        connect(cell, &ClickLabel::clicked, this, [this, i] { Label1_Click(i); });
        connect(cell, &ClickLabel::doubleClicked, this, [] { DblClickGuard = kDblClickGuardSet; });
        Label1[i] = cell;
    }
    Buttons[0] = MakeIconButton(this, ControlName(QStringLiteral("iconbutton"), 0),
                                ControlName(QStringLiteral("IconLabel"), 0),
                                QRect(540, 3360, 1800, 570), 3480, QStringLiteral("Insert ..."));
    Buttons[1] =
        MakeIconButton(this, ControlName(QStringLiteral("iconbutton"), 1),
                       ControlName(QStringLiteral("IconLabel"), 1), QRect(2700, 3360, 960, 570),
                       3480, QStringLiteral("X"), 12, FaceStyle::Close);
    SetTextColor(Buttons[1].caption, kWeekendRed);
    for (int i = 0; i < 2; ++i) {
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }

    menu_insert = new QMenu(this);
    menu_insert->setObjectName(QStringLiteral("menu_insert"));
    mitem_startdate = menu_insert->addAction(QStringLiteral("Start Date"));
    mitem_startdate->setObjectName(QStringLiteral("mitem_startdate"));
    menu_insert->addSeparator()->setObjectName(QStringLiteral("mitem_blank"));
    mitem_enddate = menu_insert->addAction(QStringLiteral("End Date"));
    mitem_enddate->setObjectName(QStringLiteral("mitem_enddate"));

    DumBut = MakeFocusButton(this, QStringLiteral("DumBut"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { DumBut->setFocus(); });
}

void Form9::SetMonth(const QDate& firstOfMonth) {
    Label4->setText(MonthName(firstOfMonth.month(), false));
    Label5->setText(QString::number(firstOfMonth.year()));
    Label7->setText(Label4->text() + QStringLiteral("  ") + Label5->text());
}

QDate Form9::DisplayedMonth() const {
    for (int m = 1; m <= 12; ++m) {
        if (MonthName(m, false) == Label4->text()) {
            return QDate(Label5->text().toInt(), m, 1);
        }
    }
    return {};
}

void Form9::Showmonth() {
    const QDate modeDate = ArchiveCalendarCode(SavedDialogCode)
                               ? archiveDate_
                               : ReadAsDate(CalendarModeText(SavedDialogCode));
    const int n = modeDate.isValid() ? modeDate.day() : 0;
    const QDate month = DisplayedMonth();
    const MonthGrid grid = BuildMonthGrid(month.year(), month.month(), n);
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
    marked_ = -1;
    if (grid.marked >= 0) {
        MarkCell(grid.marked);
        Buttons[0].SetEnabled(true);
    }
}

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
    const QDate month = DisplayedMonth().addMonths(value);
    if (month.isValid() && month.year() >= 100 && month.year() <= 9999) {
        SetMonth(month);
        Showmonth();
    }
    HScroll2->setValue(0);
}

void Form9::Label1_Click(int index) {
    if (!Label1[index]->isEnabled()) {
        return;
    }
    MarkCell(index);
}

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
        done(QDialog::Rejected);
        return;
    }
    if (index != 0 || marked_ < 0) {
        return;
    }
    const QDate month = DisplayedMonth();
    const QDate date(month.year(), month.month(), Label1[marked_]->text().toInt());
    if (SavedDialogCode == kCalendarArchive && !ArchiveDateAllowed(date)) {
        ShowSystemMessage(QStringLiteral("You cannot archive cards that are less than 60 days "
                                         "old.     ") +
                              NL2.Raw() + QStringLiteral("Please select a new date."),
                          QStringLiteral(" Invalid Archival Date"));
        return;
    }
    std::array<QString, 4> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        captions[i] = caller_.labels[i] != nullptr ? caller_.labels[i]->text() : QString();
    }
    if (SavedDialogCode == kCalendarPayStart || ArchiveCalendarCode(SavedDialogCode)) {
        CalendarInsert(SavedDialogCode, 0, date, captions);
        CopyLabelsBack(captions);
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    QAction* chosen =
        Hooks.CalendarMenu ? Hooks.CalendarMenu(*menu_insert) : menu_insert->exec(QCursor::pos());
    if (chosen == mitem_startdate) {
        pw::DialogCode = kInsertStart;
    } else if (chosen == mitem_enddate) {
        pw::DialogCode = kInsertEnd;
    }
    CalendarInsert(SavedDialogCode, pw::DialogCode, date, captions);
    CopyLabelsBack(captions);
    // The month is not drawn again: the clicked day stays marked, ready for the other end.
}

}  // namespace pw

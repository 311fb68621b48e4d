/*
 * Runs the window where a manager sets up and creates time cards. Most choices go straight into
 * settings_ and onto the screen through one handler, and loading stored settings drives those same
 * handlers, so the controls must be built and bound first. The period type, start date and
 * employee choice are also kept in the window. "Finished" saves settings_; "Create Cards" has Run
 * copy everything into a CardRun for CreateCards2, which asks back about conflicts. While the
 * holiday editor, scan panel or a run is open, DisableForm locks the controls beneath.
 */
#include "creation/create_cards_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/guide.h"
#include "core/notice.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "creation/card_settings_file.h"
#include "creation/conflicts_window.h"
#include "creation/new_card.h"
#include "creation/pay_periods.h"
#include "dialogs/calendar_window.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "platform/modal.h"
#include "store/employee_store.h"
#include "store/small_files.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace pw {

namespace {

// The project list is the whole installation's: with management passwords on, opening its
// editor from here asks again, for a manager who may change installation-wide settings.
bool ProjectListAllowed() {
    // The value -1 is the one that turns the question on; with another value the editor opens
    // without asking.
    if (Config.MgmtPasswordRequired != -1) {
        return true;
    }
    return AskPassword(kAskSecurityFunctions) != 0;
}

}  // namespace

Form4::Form4(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm4Name);
    SetSizeTwips(kForm4Width, kForm4Height);
    SetBackground(this, SpecColor(kForm4Back));
    BuildWindow();
    // Loading goes through the click handlers, so the sound is off meanwhile. The old value is put
    // back, which leaves a user who had the sound off without it.
    const int16_t sound = SoundOn;
    SoundOn = 0;
    // Settings come before the lists: Check3_Click looks at the marked projects, and with the
    // project list still empty it cannot refuse a stored shift adjustment.
    LoadSettings();
    SetStartDate(Now().date());
    LoadEmployees();
    UpdateTasks();
    SoundOn = sound;
}

// Builds the controls, binds them to the members and connects them. It leaves the stored values to
// LoadSettings.
void Form4::BuildWindow() {
    tree_.Build(Form4Controls());
    ShowWindowPictures(tree_, QStringLiteral("Form4"));
    PW_BIND_CONTROLS(FORM4_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    // Counts from 1 so that HScroll[n] is the bar named HScrolln, which is also the number
    // HScroll_Change switches on.
    int bar = 1;
    for (QScrollBar* scroll : {HScroll1, HScroll2, HScroll3, HScroll4, HScroll5, HScroll6}) {
        HScroll[bar++] = scroll;
    }

    const auto clicked = [this](ClickLabel* label, auto&& action) {
        label->setCursor(ProgramCursor());
        connect(label, &ClickLabel::clicked, this, action);
    };
    for (int i = 0; i < kPayPeriodTypes; ++i) {
        clicked(Option2[i], [this, i] { Option2_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        clicked(RoundOption[i], [this, i] { RoundOption_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        clicked(Option1[i], [this, i] { Option1_Click(i); });
        clicked(Option3[i], [this, i] { Option3_Click(i); });
        clicked(Option4[i], [this, i] { Option4_Click(i); });
        clicked(Label13[i], [this, i] { Label13_Click(i); });
        clicked(Label15[i], [this, i] { Label15_Click(i); });
    }
    // Passes the opposite of the present state, so a press toggles the box. The right press in
    // eventFilter passes the present state instead.
    clicked(Label7, [this] { Check2_Click(settings_.CarryOver != 1); });
    clicked(Picture2[kCarryOverMark], [this] { Check2_Click(settings_.CarryOver != 1); });
    clicked(Label11, [this] { Check3_Click(settings_.ShiftAdjust != 1); });
    clicked(Picture2[kShiftAdjustMark], [this] { Check3_Click(settings_.ShiftAdjust != 1); });
    clicked(Label4, [this] { Label4_Click(); });
    clicked(Image2[0], [] { OpenGuide(); });
    clicked(Label12[0], [this] { Label12_Click(); });
    for (int i = 0; i < CardCreateSettings::kShownHolidayRows; ++i) {
        // On a holiday row the box switches the credit on or off, while the name and the date text
        // open the editor.
        clicked(Picture2[kHolidayMarks + i], [this, i] { Holidays_Click(i); });
        clicked(Holidays[i], [this, i] { OpenEditor(i); });
        clicked(HolidayText[i], [this, i] { OpenEditor(i); });
    }
    for (int w = 0; w < 7; ++w) {
        clicked(Label16[w], [this, w] { Label16_Click(w); });
        clicked(Picture9[w], [this, w] { Label16_Click(w); });
    }
    // The other circles and boxes choose as their captions do.
    for (int i = 0; i < kPayPeriodTypes; ++i) {
        PressesAsCaption(Picture2[kPeriodMarks + i], Option2[i]);
    }
    for (int i = 0; i < 4; ++i) {
        PressesAsCaption(Picture2[kRoundMarks + i], RoundOption[i]);
    }
    for (int i = 0; i < 2; ++i) {
        PressesAsCaption(Picture2[kBreakMarks + i], Option1[i]);
        PressesAsCaption(Picture2[kAddMarks + i], Option3[i]);
        PressesAsCaption(Picture2[kWhoMarks + i], Option4[i]);
        PressesAsCaption(Picture2[kDateTypeMarks + i], Label13[i]);
    }
    PressesAsCaption(Picture2[kOneDayMark], Label4);
    clicked(iconbutton[2], [this] { iconbutton_Click(2); });
    clicked(iconbutton[3], [this] { iconbutton_Click(3); });
    clicked(CalBut[0], [this] { CalBut_Click(); });
    for (int i : {0, 1}) {
        Buttons[i] = AsIconButton(iconbutton[i], IconLabel[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { iconbutton_Click(i); });
    }
    // These numbers skip 6 because there is no such button in the layout. Buttons holds both
    // groups under the same index as IconLabel.
    for (int i : {4, 5, 7}) {
        Buttons[i] = AsIconButton(ibutton[i], IconLabel[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    // These need the filter for the right mouse button, which eventFilter handles apart from the
    // ordinary click.
    CalBut[0]->installEventFilter(this);
    Label7->installEventFilter(this);
    Picture2[kCarryOverMark]->installEventFilter(this);

    // Bar number, then lowest and highest value. The 26 for bar 4 is a starting value that
    // Option2_Click replaces with the limit of the chosen period type.
    const std::pair<int, std::pair<int, int>> ranges[] = {{1, {0, 3}},  {2, {1, 18}}, {3, {1, 23}},
                                                          {4, {1, 26}}, {5, {1, 24}}, {6, {0, 2}}};
    for (const auto& [n, range] : ranges) {
        // Set before the handler is connected: a minimum of 1 moves the bar off 0, and a connected
        // handler would already write that into settings_.
        HScroll[n]->setRange(range.first, range.second);
        HScroll[n]->setPageStep(1);
        if (n == 6) {
            // Rests in the middle of 0 to 2, so there is one step free in either direction.
            HScroll[n]->setValue(1);
            connect(HScroll[n], &QScrollBar::valueChanged, this, [this] { HScroll6_Change(); });
        } else {
            connect(HScroll[n], &QScrollBar::valueChanged, this, [this, n] { HScroll_Change(n); });
        }
    }
    for (int i = 1; i <= 31; ++i) {
        Combo1[0]->addItem(OrdinalDayName(i));
    }
    for (int i = 0; i < 2; ++i) {
        // activated comes from a choice by the user and not from setCurrentIndex, so code that
        // fills the lists calls Combo1_Click itself.
        connect(Combo1[i], &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
    }
    Combo2->addItems({"1st", "2nd", "3rd", "4th", "Last"});
    Combo3->addItems({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo2_Click(); });
    for (int i = 0; i < 5; ++i) {
        Text1[i]->setMaxLength(i == 0 ? 12 : 2);
        Text1[i]->installEventFilter(this);
        if (i == 0) {
            GuardKeptText(Text1[i], QString::fromLatin1(kHolidayKeeper));
        }
        if (i >= kCreditHoursField) {
            // textChanged also reports text set by code, which keeps creditKeys_ in line with the
            // field after ShowEditor or a correction.
            connect(Text1[i], &QLineEdit::textChanged, this,
                    [this, i](const QString& text) { creditKeys_[i].Shows(text); });
        }
        if (i > 0) {
            Text1[i]->setValidator(nullptr);
            // textEdited comes from the user's edits and not from setText, so the corrections
            // below do not call this again. It also catches pasted text, which the key check lets
            // through: "1a" becomes "1".
            connect(Text1[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
                QString digits = text;
                digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
                if (digits != text) {
                    Beep();
                    Text1[i]->setText(digits);
                }
                // Minutes stop at 59, so an entry of 75 becomes 59.
                if (i == 4 && digits.toInt() > 59) {
                    Beep();
                    Text1[4]->setText(QStringLiteral("59"));
                }
                // The day of a floating holiday depends on the month, so it is worked out again as
                // the month is typed.
                if (floating_ && i == 1) {
                    Combo2_Click();
                }
            });
        }
    }
    // Rows are chosen by their check boxes. The current row is a separate thing, and ScanForCards
    // uses it.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List2->setSelectionMode(QAbstractItemView::NoSelection);
    // itemChanged also fires when code sets a check mark, so code that changes several rows blocks
    // the list's signals first.
    connect(List1, &QListWidget::itemChanged, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { List2_Click(List2->row(item)); });
    for (int w = 0; w < 7; ++w) {
        ShowDrawnPicture(Picture9[w], BoxPicture(0));
    }
}

void Form4::Message(const QString& body, const QString& title) {
    ShowProgramMessage(body, title, kMsgNoticeTall);
}

void Form4::SetMark(int pictureIndex, bool on, bool box) {
    if (QLabel* p = Picture2[pictureIndex]) {
        ShowDrawnPicture(p, box ? BoxPicture(on ? 1 : 0) : RoundsPicture(on ? 1 : 0));
    }
}

// Puts the stored settings on the screen through the click handlers. loading_ is set meanwhile, so
// that handlers can tell stored values from a user's choice.
void Form4::LoadSettings() {
    const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
    settings_ = load.settings;
    loading_ = true;
    // Kept aside because Check3_Click(true) selects "Add" and so writes 0 to ShiftAdjustSubtract.
    // A stored 1 would be lost without the Option3_Click further down that puts it back.
    const int subtract = settings_.ShiftAdjustSubtract;
    // Stored numbers are brought into range before they are used as a choice, so a value outside
    // the list falls to its nearest end.
    Option2_Click(std::clamp<int>(settings_.PayPeriodType, 0, kPayPeriodTypes - 1));
    RoundOption_Click(std::clamp<int>(settings_.RoundChoice, 0, 3));
    HScroll[1]->setValue(settings_.RoundFraction);
    // setValue sends no signal when the bar already stands at that value, so the handler is called
    // directly to bring the caption up to date.
    HScroll_Change(1);
    HScroll[2]->setValue(std::max<int>(settings_.BreakSteps, 1));
    HScroll_Change(2);
    Option1_Click(settings_.PaidBreaks != 0 ? 1 : 0);
    HScroll[3]->setValue(std::max<int>(settings_.ShiftAdjustHours, 1));
    HScroll_Change(3);
    HScroll[5]->setValue(std::max<int>(settings_.ShiftAdjustStep, 1));
    HScroll_Change(5);
    SetMark(kCarryOverMark, settings_.CarryOver == 1, true);
    Check3_Click(settings_.ShiftAdjust == 1);
    if (settings_.ShiftAdjust == 1) {
        Option3_Click(subtract != 0 ? 1 : 0);
    }
    SetMark(kOneDayMark, settings_.OneDayCard == CardCreateSettings::kOn, true);
    Option4_Click(1);
    // A floating holiday moves to its day this year.
    const int year = Now().date().year();
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows; ++row) {
        // A text that cannot be parsed, and a holiday with a fixed date, stay as stored.
        auto holiday = ParseHolidayText(settings_.HolidayText[row].Trimmed());
        if (holiday && holiday->floating) {
            const QString day =
                FloatingDayText(holiday->month, holiday->ordinal, holiday->weekday, year);
            // An empty result means there is no day to show, and the stored one is kept.
            if (!day.isEmpty()) {
                holiday->day = day.toInt();
                holiday->withMinutes = true;
                // The pw:: is needed because the member HolidayText, the row labels, hides the
                // function of that name. The new day is in settings_ alone until "Finished" saves
                // it.
                settings_.HolidayText[row] = pw::HolidayText(*holiday);
            }
        }
        ShowHolidayRow(row);
    }
    loading_ = false;
    // Shown after the controls are filled, so the window is complete behind the message.
    if (!load.message.isEmpty()) {
        Message(load.message, QStringLiteral("Card Settings"));
    }
}

void Form4::ShowHolidayRow(int row) {
    Holidays[row]->setText(settings_.HolidayName[row].Trimmed());
    HolidayText[row]->setText(ShownHolidayText(settings_.HolidayText[row].Trimmed()));
    SetMark(kHolidayMarks + row, settings_.HolidayOn[row] == 1, true);
}

// Changing the type resets the number of periods to 1 and rebuilds the start-day lists. Types
// other than bi-monthly and monthly leave both lists empty and disabled.
void Form4::Option2_Click(int index) {
    periodType_ = std::clamp(index, 0, kPayPeriodTypes - 1);
    for (int i = 0; i < kPayPeriodTypes; ++i) {
        SetMark(kPeriodMarks + i, i == periodType_, false);
    }
    settings_.PayPeriodType = static_cast<int16_t>(periodType_);
    HScroll[4]->setMaximum(MaxPayPeriods(periodType_));
    HScroll[4]->setValue(1);
    // Called directly because a bar already at 1 sends no signal.
    HScroll_Change(4);
    Label9[0]->setText(QStringLiteral("Period 1 Begins "));
    const bool bi = periodType_ == kBiMonthly;
    const bool monthly = periodType_ == kMonthly;
    Combo1[0]->clear();
    Combo1[1]->clear();
    if (bi) {
        for (int day : Period1BeginDays()) {
            Combo1[0]->addItem(OrdinalDayName(day));
        }
        // What is stored is the position in the list, not the day itself.
        Combo1[0]->setCurrentIndex(
            std::clamp<int>(settings_.PeriodBegins[1], 0, Combo1[0]->count() - 1));
        // Read before Combo1_Click(0), which rebuilds the second list and overwrites
        // PeriodBegins[2]. With 3 stored, that call can leave 0 there; the next two lines select 3
        // again, if the list is long enough, and store it.
        const int second = settings_.PeriodBegins[2];
        Combo1_Click(0);
        Combo1[1]->setCurrentIndex(std::clamp(second, 0, Combo1[1]->count() - 1));
        Combo1_Click(1);
    } else if (monthly) {
        Label9[0]->setText(QStringLiteral("Month Begins"));
        for (int day : MonthBeginDays()) {
            Combo1[0]->addItem(OrdinalDayName(day));
        }
        Combo1[0]->setCurrentIndex(std::clamp<int>(settings_.MonthBegins, 0, 30));
        Combo1_Click(0);
    }
    Combo1[0]->setEnabled(bi || monthly);
    Label9[0]->setEnabled(bi || monthly);
    Label22[0]->setEnabled(bi || monthly);
    Combo1[1]->setEnabled(bi);
    Label9[1]->setEnabled(bi);
    Label22[1]->setEnabled(bi);
}

// The days offered for period 2 depend on the start of period 1, so a change of the first list
// rebuilds the second. After a user's choice the second list starts at its first entry. The
// selections then go to settings_ and to the labels that BeginDay reads.
void Form4::Combo1_Click(int index) {
    if (index == 0 && periodType_ == kBiMonthly) {
        const int keep = Combo1[1]->currentIndex();
        Combo1[1]->clear();
        for (int day : Period2BeginDays(Combo1[0]->currentIndex())) {
            Combo1[1]->addItem(OrdinalDayName(day));
        }
        Combo1[1]->setCurrentIndex(loading_ ? std::clamp(keep, 0, Combo1[1]->count() - 1) : 0);
    }
    if (periodType_ == kBiMonthly) {
        // An empty list has the current index -1, which is stored as 0.
        settings_.PeriodBegins[1] = static_cast<int16_t>(std::max(0, Combo1[0]->currentIndex()));
        settings_.PeriodBegins[2] = static_cast<int16_t>(std::max(0, Combo1[1]->currentIndex()));
        Label22[1]->setText(Combo1[1]->currentText());
    } else if (periodType_ == kMonthly) {
        settings_.MonthBegins = static_cast<int16_t>(std::max(0, Combo1[0]->currentIndex()));
    }
    Label22[0]->setText(Combo1[0]->currentText());
    FocusBut->setFocus();
}

// Takes the day from the leading digits of the label: "15th" gives 1, then 1 * 10 + 5 = 15, and
// stops at the "t". A text without leading digits gives 0. The label is right as long as
// Combo1_Click ran after the last change of the list.
int Form4::BeginDay(int listIndex) const {
    const QString text = Label22[listIndex]->text();
    int day = 0;
    for (QChar c : text) {
        if (!c.isDigit()) {
            break;
        }
        day = day * 10 + c.digitValue();
    }
    return day;
}

void Form4::RoundOption_Click(int index) {
    for (int i = 0; i < 4; ++i) {
        SetMark(kRoundMarks + i, i == index, false);
    }
    // The fraction bar goes with the last choice alone.
    HScroll[1]->setEnabled(index == 3);
    settings_.RoundChoice = static_cast<int16_t>(index);
}

void Form4::Option1_Click(int index) {
    SetMark(kBreakMarks, index == 0, false);
    SetMark(kBreakMarks + 1, index == 1, false);
    // The length of the break can be set for paid breaks alone; its stored value stays when they
    // are switched off.
    HScroll[2]->setEnabled(index == 1);
    settings_.PaidBreaks = static_cast<int16_t>(index);
}

void Form4::Option3_Click(int index) {
    SetMark(kAddMarks, index == 0, false);
    SetMark(kAddMarks + 1, index == 1, false);
    settings_.ShiftAdjustSubtract = static_cast<int16_t>(index == 0 ? 0 : 1);
}

// The choice between selected and all employees lives in allEmployees_ and is not part of the
// saved settings.
void Form4::Option4_Click(int index) {
    allEmployees_ = index == 1;
    SetMark(kWhoMarks, !allEmployees_, false);
    SetMark(kWhoMarks + 1, allEmployees_, false);
}

void Form4::Check2_Click(bool ticked) {
    SetMark(kCarryOverMark, ticked, true);
    settings_.CarryOver = ticked ? 1 : 0;
    // The hint appears when the box is left clear, and not while settings load.
    if (!ticked && !loading_) {
        Beep();
        Message(QStringLiteral("This box should be checked if employees begin their shift") +
                    NL.Raw() + QStringLiteral("on one day and end the same shift on the next day."),
                QStringLiteral("Allow Carry Over Times"));
    }
}

// Switches the shift adjustment and the controls that go with it. With more than one project
// marked, a tick is refused with a message and treated as off. List2_Click keeps the same rule
// from the other side.
void Form4::Check3_Click(bool ticked) {
    if (ticked && MarkedProjects().size() > 1) {
        Message(QStringLiteral(
                    "Shift Adjustment can only be applied to time cards with a single project."),
                QStringLiteral("Shift Adjustment"));
        ticked = false;
    }
    HScroll[3]->setEnabled(ticked);
    HScroll[5]->setEnabled(ticked);
    for (int i = 0; i < 2; ++i) {
        // The circles go with their captions: off, neither takes a press.
        Option3[i]->setEnabled(ticked);
        Picture2[kAddMarks + i]->setEnabled(ticked);
    }
    if (ticked) {
        // Switching on starts with "Add". A caller that wants "Subtract" has to choose it
        // afterwards, as LoadSettings does.
        Option3_Click(0);
    } else {
        // Both circles are cleared on the screen, while the stored ShiftAdjustSubtract keeps its
        // value.
        SetMark(kAddMarks, false, false);
        SetMark(kAddMarks + 1, false, false);
    }
    SetMark(kShiftAdjustMark, ticked, true);
    settings_.ShiftAdjust = ticked ? 1 : 0;
}

// Anything other than kOn counts as off, so the first press then switches it on. The explanation
// is shown on switching on, not on switching off.
void Form4::Label4_Click() {
    if (settings_.OneDayCard == CardCreateSettings::kOn) {
        settings_.OneDayCard = 0;
        SetMark(kOneDayMark, false, true);
        return;
    }
    settings_.OneDayCard = CardCreateSettings::kOn;
    SetMark(kOneDayMark, true, true);
    Message(QStringLiteral("Enabling this function allows the employee to create their own 1 "
                           "Day card in the event they cannot locate their current card using "
                           "the Find My Card icon."),
            QStringLiteral("Create 1 Day Time Card"));
}

// Shows the value of a bar in its caption and stores it. Bar 4, the number of periods, is not a
// setting: Run reads it from the bar.
void Form4::HScroll_Change(int number) {
    const int v = HScroll[number]->value();
    switch (number) {
        case 1:
            RoundOption[3]->setText(RoundFractionCaption(v));
            settings_.RoundFraction = static_cast<int16_t>(v);
            break;
        case 2:
            Label2->setText(BreakCaption(v));
            settings_.BreakSteps = static_cast<int16_t>(v);
            break;
        case 3:
            Label6->setText(ShiftLengthCaption(v));
            settings_.ShiftAdjustHours = static_cast<int16_t>(v);
            break;
        case 4:
            Label17->setText(QString::number(v));
            break;
        case 5:
            Label5[0]->setText(ShiftStepCaption(v));
            settings_.ShiftAdjustStep = static_cast<int16_t>(v);
            break;
        default:
            break;
    }
}

// Sets the date, both labels and PayStartDate together. An invalid date is ignored, so start_
// keeps its last good value.
void Form4::SetStartDate(const QDate& date) {
    if (!date.isValid()) {
        return;
    }
    start_ = date;
    TheDate[0]->setText(FormatDate(date, DateFmtLong));
    DayWeek[0]->setText(QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat));
    PayStartDate = TheDate[0]->text();
}

// Reads 0 as a day back and 2 as a day forward.
void Form4::HScroll6_Change() {
    const int v = HScroll[6]->value();
    if (v == 1) {
        return;
    }
    SetStartDate(start_.addDays(v == 0 ? -1 : 1));
    // Returning to the middle calls this handler again through the signal; the check for 1 at the
    // top ends that second call before it moves the date.
    HScroll[6]->setValue(1);
}

// The calendar is given the two date labels, and the chosen day is read back from the text of the
// first.
void Form4::CalBut_Click() {
    PayStartDate = TheDate[0]->text();
    PlayClick();
    CalendarCaller caller;
    caller.labels[0] = TheDate[0];
    caller.labels[1] = DayWeek[0];
    Form9 calendar(caller, CalendarRequest{kCalendarPayStart, std::nullopt}, this);
    ShowModal(calendar);
    const QDate chosen = ParseDate(TheDate[0]->text(), DateFmtLong);
    // A text that does not parse falls back to start_. Either way SetStartDate writes both labels
    // again, so they agree with the date held.
    SetStartDate(chosen.isValid() ? chosen : start_);
}

void Form4::CalBut_RightPress() {
    SetStartDate(Now().date());
    FocusBut->setFocus();
}

// Decides whether a key may reach a field of the holiday editor: true lets it through, false means
// it was dealt with here. eventFilter returns the opposite, because a filter stops an event by
// returning true.
bool Form4::Text1_KeyPress(int field, QChar key) {
    // The credit's hours and minutes are whole numbers: the digits after a refused separator
    // would make another amount ("7.5" hours would be 75).
    if (field >= kCreditHoursField && creditKeys_[field].Refuses(key)) {
        Beep();
        return false;
    }
    QLineEdit* edit = Text1[field];
    // Selected text is replaced by the next key, so a field at its limit is not full while it has
    // a selection.
    const bool full = !edit->hasSelectedText() && edit->text().size() >= edit->maxLength();
    switch (HolidayEditorKey(field, key, full)) {
        case EditorKey::Take:
            return true;
        case EditorKey::Refuse:
            Beep();
            return false;
        case EditorKey::NextField:
            // Enter moves to the next control and goes no further, so it does not reach the
            // dialog.
            focusNextChild();
            return false;
    }
    return true;
}

// Month and day get their two-digit form once the field is left, so as not to disturb the typing.
void Form4::Text1_LostFocus(int field) {
    if (field == 1 || field == 2) {
        Text1[field]->setText(TwoDigitField(Text1[field]->text()));
    }
}

// A press on the window behind the open holiday editor gets a beep.
void Form4::Form_Click() {
    if (Picture5[0]->isVisible()) {
        Beep();
    }
}

void Form4::mousePressEvent(QMouseEvent* event) {
    Form_Click();
    event->accept();
}

// Handles right presses on the calendar button and the carry-over box, and the keys and loss of
// focus of the editor fields.
bool Form4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == CalBut[0]) {
            CalBut_RightPress();
            return true;
        }
        // The carry-over box as it stands: a clear one explains itself again.
        if (watched == Label7 || watched == Picture2[kCarryOverMark]) {
            Check2_Click(settings_.CarryOver == 1);
            return true;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (watched != Text1[i]) {
            continue;
        }
        // Loss of focus is noted but not stopped: the field still receives the event and finishes
        // its own work.
        if (event->type() == QEvent::FocusOut) {
            Text1_LostFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter and Backspace are passed on by their character codes here, because the test
            // for control characters below would let them go unchecked.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                return !Text1_KeyPress(i, QChar(13));
            }
            if (key->key() == Qt::Key_Backspace) {
                return !Text1_KeyPress(i, QChar(8));
            }
            // Keys that type nothing (arrows, shift, Tab) and the paste, which the
            // change handler filters, go their way.
            if (key->text().isEmpty() || key->text().front() < QChar(0x20) ||
                key->matches(QKeySequence::Paste)) {
                return false;
            }
            return !Text1_KeyPress(i, key->text().front());
        }
        break;
    }
    return BorderlessDialog::eventFilter(watched, event);
}

// Fills the list with the employees of the chosen department, unmarked. The slot kept in each item
// is what Run and ScanForCards use, so the row order has no meaning to them.
void Form4::LoadEmployees() {
    int16_t mode = kLoadIndexed;
    ReadEmployees(mode);
    // Setting up the items would otherwise call List1_Click again and again; one direct call at
    // the end does the work.
    const QSignalBlocker block(List1);
    List1->clear();
    const QString filter = DeptFilter.isEmpty() ? QLatin1String(kNoDeptFilter) : DeptFilter;
    for (const ListEntry& entry : CreationEmployeeEntries(filter)) {
        auto* item = new QListWidgetItem(entry.text, List1);
        item->setData(Qt::UserRole, entry.slot);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    List1_Click();
}

// Reads the projects again and rebuilds the list, also after the project editor closes. Earlier
// marks are dropped.
void Form4::UpdateTasks() {
    LoadSaveTasks(1);
    const QSignalBlocker block(List2);
    List2->clear();
    for (const ListEntry& entry : CreationProjectEntries()) {
        auto* item = new QListWidgetItem(entry.text, List2);
        item->setData(Qt::UserRole, entry.slot);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The item is already in the list at this point, so the count is 1 for the first project,
        // which starts marked.
        item->setCheckState(List2->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

// The marks decide who gets cards: with at least one employee marked the choice moves to the
// selected ones, with none it goes back to everyone and the other option is disabled.
void Form4::List1_Click() {
    bool any = false;
    for (int row = 0; row < List1->count() && !any; ++row) {
        any = List1->item(row)->checkState() == Qt::Checked;
    }
    Option4[0]->setEnabled(any);
    Picture2[kWhoMarks]->setEnabled(any);
    Option4_Click(any ? 0 : 1);
}

// Returns row numbers in ascending order, the positions that Run's projectEntries also uses.
std::vector<int> Form4::MarkedProjects() const {
    std::vector<int> marked;
    for (int row = 0; row < List2->count(); ++row) {
        if (List2->item(row)->checkState() == Qt::Checked) {
            marked.push_back(row);
        }
    }
    return marked;
}

// Lets CheckProjectMarks decide which marks may stand after a press on this row, then makes the
// list match its answer.
void Form4::List2_Click(int row) {
    const ProjectMarks rule = CheckProjectMarks(MarkedProjects(), row, settings_.ShiftAdjust == 1);
    {
        // Without the block, setting a mark would call this handler again in the middle of the
        // loop. It ends with the braces, before a message can appear.
        const QSignalBlocker block(List2);
        for (int r = 0; r < List2->count(); ++r) {
            const bool on =
                std::find(rule.marked.begin(), rule.marked.end(), r) != rule.marked.end();
            List2->item(r)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (rule.shiftAdjustOff) {
        Check3_Click(false);
    }
    if (rule.beep) {
        Beep();
    }
    if (!rule.text.isEmpty()) {
        ShowSystemMessage(rule.text, rule.title, MessageButtons::Ok,
                          rule.title.startsWith(QLatin1String("1 ")) ? MessageIcon::Critical
                                                                     : MessageIcon::Information);
    }
}

void Form4::Label15_Click(int index) {
    if (index == 0) {
        QLabel* label = Label15[0];
        // The label's tag remembers what the next press does: empty marks the whole list, "1"
        // clears it. It follows the presses of this command and not single marks made by hand.
        const bool markAll = label->property(kTagProperty).toString().isEmpty();
        const QSignalBlocker block(List1);
        for (int row = 0; row < List1->count(); ++row) {
            List1->item(row)->setCheckState(markAll ? Qt::Checked : Qt::Unchecked);
        }
        label->setProperty(kTagProperty, markAll ? QStringLiteral("1") : QString());
        label->setToolTip(markAll ? QStringLiteral("  Uncheck All  ")
                                  : QStringLiteral("  Check Mark All  "));
        // The signals are still blocked here, so the update of the employee choice is called
        // directly, once for the whole change.
        List1_Click();
        return;
    }
    const QSignalBlocker block(List2);
    for (int row = 0; row < List2->count(); ++row) {
        List2->item(row)->setCheckState(row == 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void Form4::Label12_Click() {
    {
        const QSignalBlocker block(List2);
        // Starts at row 1 and leaves the first project as it is; the call for row 0 then applies
        // the project rules to what remains.
        for (int row = 1; row < List2->count(); ++row) {
            List2->item(row)->setCheckState(Qt::Unchecked);
        }
    }
    List2_Click(0);
}

// Switches the credit without opening the editor; a stored value other than 1 becomes 1.
void Form4::Holidays_Click(int row) {
    settings_.HolidayOn[row] = settings_.HolidayOn[row] == 1 ? 0 : 1;
    ShowHolidayRow(row);
}

// Remembers the row for "Apply", fills the fields and locks the window. The editor panel is not
// inside a locked panel, so it can still be used.
void Form4::OpenEditor(int row) {
    editedRow_ = row;
    Label3->setText(QString::number(row));
    ShowEditor(OpenHolidayEditor(settings_, row, Now().date().year()));
    DisableForm(true);
    Picture5[0]->show();
    Picture5[0]->raise();
}

void Form4::ShowEditor(const HolidayEditor& e) {
    // The month field is the month whatever the date order.
    Text1[0]->setText(e.name);
    Text1[1]->setText(e.month);
    Text1[2]->setText(e.day);
    // An entry without a credit starts at 8 hours and 00 minutes.
    Text1[3]->setText(e.hours.isEmpty() ? QStringLiteral("8") : e.hours);
    Text1[4]->setText(e.minutes.isEmpty() ? QStringLiteral("00") : e.minutes);
    for (int i = kCreditHoursField; i <= kCreditMinutesField; ++i) {
        // Setting a text that is already there sends no textChanged, so the key state is reset and
        // told the text directly.
        creditKeys_[i].Clear();
        creditKeys_[i].Shows(Text1[i]->text());
    }
    Combo2->setCurrentIndex(e.ordinal);
    Combo3->setCurrentIndex(e.weekday);
    for (int w = 0; w < 7; ++w) {
        exempt_[w] = e.exempt[static_cast<std::size_t>(w)];
        ShowDrawnPicture(Picture9[w], BoxPicture(exempt_[w] ? 1 : 0));
    }
    // Comes last because a floating date works out its day from the month, ordinal and weekday set
    // above.
    Label13_Click(e.floating ? 1 : 0);
}

// The reverse of ShowEditor. It takes the texts as typed; ApplyHolidayEditor judges them.
HolidayEditor Form4::ReadEditor() const {
    HolidayEditor e;
    e.name = Text1[0]->text();
    e.month = Text1[1]->text();
    e.day = Text1[2]->text();
    e.hours = Text1[3]->text();
    e.minutes = Text1[4]->text();
    e.floating = floating_;
    e.ordinal = Combo2->currentIndex();
    e.weekday = Combo3->currentIndex();
    for (int w = 0; w < 7; ++w) {
        e.exempt[static_cast<std::size_t>(w)] = exempt_[w];
    }
    return e;
}

// Switches between a fixed and a floating date. For a floating one the day field is disabled,
// since Combo2_Click fills it in.
void Form4::Label13_Click(int index) {
    floating_ = index != 0;
    SetMark(kDateTypeMarks, !floating_, false);
    SetMark(kDateTypeMarks + 1, floating_, false);
    Combo2->setEnabled(floating_);
    Combo3->setEnabled(floating_);
    Text1[2]->setEnabled(!floating_);
    if (floating_) {
        Combo2_Click();
    }
}

void Form4::Label16_Click(int index) {
    exempt_[index] = !exempt_[index];
    ShowDrawnPicture(Picture9[index], BoxPicture(exempt_[index] ? 1 : 0));
}

// Works out this year's day for the chosen ordinal, weekday and month. An empty month reads as 0;
// when no day comes back, the field keeps what it had.
void Form4::Combo2_Click() {
    if (!floating_) {
        return;
    }
    const QString day = FloatingDayText(Text1[1]->text().toInt(), Combo2->currentIndex(),
                                        Combo3->currentIndex(), Now().date().year());
    if (!day.isEmpty()) {
        Text1[2]->setText(day);
    }
}

// Handles "Apply" (4) and "Hide" (5) of the holiday editor and "Hide" (7) of the scan panel.
void Form4::IconLabel_Click(int index) {
    if (index == 4) {
        const HolidayApply applied = ApplyHolidayEditor(ReadEditor(), editedRow_, settings_);
        // A refused entry leaves the editor open with its texts. The focus moves to the field at
        // fault when badField names one above 0.
        if (!applied.message.isEmpty()) {
            Message(applied.message, QStringLiteral("Invalid Entry"));
            if (applied.badField > 0) {
                Text1[applied.badField]->setFocus();
            }
            return;
        }
        ShowHolidayRow(editedRow_);
        if (!applied.freed) {
            return;  // the editor stays open
        }
    }
    // A completed "Apply" also comes here, so it closes the editor and unlocks the window just as
    // "Hide" does.
    if (index == 4 || index == 5) {
        Picture5[0]->hide();
        editedRow_ = -1;
        DisableForm(false);
        return;
    }
    if (index == 7) {
        Picture6->hide();
        DisableForm(false);
    }
}

void Form4::ScanForCards() {
    // Scans for the highlighted row, whether or not it is marked.
    QListWidgetItem* current = List1->currentItem();
    if (current == nullptr) {
        Message(QStringLiteral("Highlight a name in the EMPLOYEE LIST to scan for time cards "
                               "available ") +
                    TheDate[0]->text() + QStringLiteral(" or later."),
                QStringLiteral("Scan For Time Cards"));
        return;
    }
    DisableForm(true);
    // A run leaves the panel small and without its list, so the full layout is restored before it
    // is shown.
    ShowScanPanel();
    Label20->setText(current->text() + QStringLiteral("\nCards available ") +
                     FormatDate(start_, DateFmtMedium) + QStringLiteral(" or later"));
    List4->clear();
    List4->addItems(CardScanList(current->data(Qt::UserRole).toInt(), start_));
    Picture6->show();
    Picture6->raise();
}

void Form4::ShowScanPanel() {
    Picture6->setGeometry(TwipsRect(3840, 480, 3600, 4065));
    List4->show();
    Buttons[7].SetVisible(true);
}

// Reuses the scan panel as a notice: shorter, with the text alone.
void Form4::ShowWorkingPanel() {
    Label20->setText(QString::fromLatin1(kCreatingCardsText));
    Picture6->setGeometry(TwipsRect(3840, 480, 3600, 645));
    List4->hide();
    Buttons[7].SetVisible(false);
    Picture6->show();
    Picture6->raise();
    // Paints at once. The run follows in the same call, so an ordinary update would wait until it
    // gave control back to the event loop.
    Picture6->repaint();
}

// Locks or unlocks what lies around an open panel. Panel 7 is inside panel 2 but is also set by
// itself, so both have to be unlocked again.
void Form4::DisableForm(bool locked) {
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8}) {
        if (QWidget* panel = Picture10[i]) {
            panel->setEnabled(!locked);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (QWidget* b = iconbutton[i]) {
            b->setEnabled(!locked);
        }
        // The layout has no IconLabel 2 or 3, so the test is needed for the loop to pass them.
        if (QWidget* c = IconLabel[i]) {
            c->setEnabled(!locked);
        }
    }
    // Panels 9 and 11 are not in the list above, so the calendar button and the period count are
    // locked here.
    CalBut[0]->setEnabled(!locked);
    HScroll[4]->setEnabled(!locked);
}

// Copies the state of the window into one value, so the run works from what was chosen when it
// started.
CardRun Form4::Run(bool allEmployees) const {
    CardRun run;
    run.settings = settings_;
    run.periods.type = periodType_;
    run.periods.start = start_;
    run.periods.count = HScroll[4]->value();
    // Start days are filled in for the types that use them; for the others the members keep their
    // defaults.
    if (periodType_ == kBiMonthly) {
        run.periods.period1Day = BeginDay(0);
        run.periods.period2Day = BeginDay(1);
    } else if (periodType_ == kMonthly) {
        run.periods.monthBeginDay = BeginDay(0);
    }
    for (int row = 0; row < List1->count(); ++row) {
        const QListWidgetItem* item = List1->item(row);
        if (allEmployees || item->checkState() == Qt::Checked) {
            run.employeeSlots.push_back(item->data(Qt::UserRole).toInt());
        }
    }
    for (int row = 0; row < List2->count(); ++row) {
        // The texts of all projects go in by row, marked or not, because markedProjects holds
        // positions in this same order: 2 means the third text.
        run.projectEntries.push_back(List2->item(row)->text());
    }
    run.markedProjects = MarkedProjects();
    return run;
}

void Form4::iconbutton_Click(int index) {
    switch (index) {
        case 0: {
            const IoStatus saved = SaveCardSettings(CardSettingsPath(), settings_);
            // If saving fails, the window stays open with the settings still in it.
            if (!saved) {
                Message(SaveCardSettingsErrorText(CardSettingsPath()),
                        QStringLiteral("Error Occured"));
                return;
            }
            done(QDialog::Accepted);
            return;
        }
        case 1: {
            QMenu menu(this);
            QAction* all = menu.addAction(QStringLiteral("Create Cards for All Employees"));
            QAction* selected =
                menu.addAction(QStringLiteral("Create Cards for Selected Employees Only"));
            // Option4[0] is enabled exactly when an employee is marked, so this entry cannot start
            // a run for nobody.
            selected->setEnabled(Option4[0]->isEnabled());
            QAction* chosen = ExecPopup(menu, QCursor::pos(), whoChooser);
            // Closing the menu without a choice ends the command before anything has changed.
            if (chosen == nullptr) {
                return;
            }
            // The menu choice also moves the option in the window, and stays there if a later step
            // stops the run.
            Option4_Click(chosen == all ? 1 : 0);
            if (const auto refusal = CheckStartDay(periodType_, start_, BeginDay(0))) {
                Message(refusal->text, refusal->title);
                return;
            }
            const bool yes =
                ShowProgramMessage(CreateCardsQuestion(HScroll[4]->value(), !allEmployees_),
                                   QStringLiteral("Create Cards"), kMsgCreateCards) == kMsgYes;
            if (!yes) {
                return;
            }
            DisableForm(true);
            ShowWorkingPanel();
            // An asker set from outside takes the place of the dialog; otherwise Form6 asks over
            // this window.
            const ConflictAsker ask =
                conflictAsker ? conflictAsker : ConflictAsker([this](const ConflictQuestion& q) {
                    return Form6::Ask(q, this);
                });
            // The window is itself again before the closing message is shown.
            const auto runEnded = [this] {
                Picture6->hide();
                DisableForm(false);
            };
            // The call stands left of the || on purpose: with cardsMade_ first, a second run would
            // be skipped once it was true. A later run that writes nothing leaves an earlier
            // success standing.
            cardsMade_ = CreateCards2(Run(allEmployees_), ask, runEnded).written > 0 || cardsMade_;
            return;
        }
        case 2:
            if (!ProjectListAllowed()) {
                return;
            }
            // The hook may be unset; the list is then still read again below.
            if (Hooks.Menus.ProjectListEditor) {
                Hooks.Menus.ProjectListEditor(kProjectList);
            }
            UpdateTasks();
            return;
        case 3:
            ScanForCards();
            return;
        default:
            List1->setFocus();
            return;
    }
}

// Registers the window and the one-day card as hooks, through which other code can reach them.
// Both answer whether at least one card was written.
void InstallCardCreation() {
    Hooks.Windows.CardCreation = [] {
        // A run that made cards leaves -988 in the word; CardsMade answers.
        const DialogCodeKept kept;
        Form4 window;
        // Returns once the window is closed; the window still exists then, so its result can be
        // read.
        ShowModal(window);
        return window.CardsMade();
    };
    Hooks.CreateOneDayCard = [](int16_t slot) {
        return CreateOneDayCard(slot, Now().date()).written > 0;
    };
}

}  // namespace pw

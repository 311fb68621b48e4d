/*
 * Fills employee records, employee window values and time cards with fixed starting values that a
 * test then overrides through chained setters. A card copies the employee's name, number and pay
 * terms when it is constructed, so the employee has to be finished first; later changes to the
 * record do not reach it. The last function joins both builders: it puts two employees into the
 * shared Emp table and writes a card to disk for each.
 */
#include "support/builders.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_display.h"

#include <QDir>

namespace pw::test {

EmployeeWindowValues NewEmployeeValues() {
    EmployeeWindowValues w;
    w.Label8.fill(QStringLiteral("hrs."));
    w.Label36 = QStringLiteral("Any Workstation");
    // Read once for both labels, so the two dates agree even when a test runs over midnight; they
    // follow Today(), so a test should not compare them with a fixed date.
    const QString today = FormatDate(Today(), DateFmtMedium);
    w.Label11 = {today, today};
    w.PBox[3] = true;  // self-edit none
    w.PBox[9] = true;  // overtime paid as wages
    w.PBox[1] = true;  // no holiday credits
    w.ResultCaption = ResultsCaption(false, QStringLiteral("Never"));
    w.PraAmountTexts = {QStringLiteral("0.00     "), QStringLiteral("0.00     ")};
    return w;
}

EmployeeWindowValues WindowValuesFor(const QString& last, const QString& number) {
    EmployeeWindowValues w = NewEmployeeValues();
    w.Label1[0] = last;
    w.Label1[1] = QStringLiteral("Sam");
    w.Label1[4] = number;
    w.PinNo = QStringLiteral("2468");
    return w;
}

EmployeeBuilder::EmployeeBuilder() {
    e_.Active = -1;
    Name(QStringLiteral("Ada"), QStringLiteral("B"), QStringLiteral("Lovelace"));
    e_.Ssn = "123-45-6789";
    e_.EmployeeNumber = "1001";
    e_.Pin = "4321";
    e_.DateStarted = kNoDateNumber;
    e_.DateEnded = kNoDateNumber;
    e_.Birthdate = kNoDateNumber;
    e_.PayRate = "15.00";
    e_.OtRateA = "22.50";
    e_.OtAfterA = "8/40";
    e_.OtRateB = "30.00";
    e_.OtAfterB = "12/ ";
    e_.CardStation = "~Any Workstation";
    e_.ClockFrom = 500;
    e_.ClockTo = 500;
    e_.OptionFlag = "5";
    e_.ListFlag = " ";
    e_.AccrualUpdated = "------------";
}

EmployeeBuilder& EmployeeBuilder::Name(const QString& first, const QString& middle,
                                       const QString& last) {
    e_.FirstName = first;
    e_.MiddleInitial = middle;
    e_.LastName = last;
    return *this;
}

EmployeeBuilder& EmployeeBuilder::Number(const QString& number) {
    e_.EmployeeNumber = number;
    return *this;
}

EmployeeBuilder& EmployeeBuilder::Pin(const QString& pin) {
    e_.Pin = pin;
    return *this;
}

EmployeeBuilder& EmployeeBuilder::PayRate(const QString& rate) {
    e_.PayRate = rate;
    return *this;
}

// Replaces the first overtime rule only; OtAfterB and both overtime rates keep the constructor's
// values.
EmployeeBuilder& EmployeeBuilder::OvertimeRule(const QString& rule) {
    e_.OtAfterA = rule;
    return *this;
}

CardBuilder::CardBuilder(const EmployeeRecord& e, const QDate& first, int days)
    : first_(first), days_(days) {
    Projects({QStringLiteral("General")});
    // Every page is filled, not just those with a project, so a later Projects call has only names
    // and the page count to change. Pages count from 1; element 0 of the set stays as initialised.
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        CardPage& page = set_[static_cast<std::size_t>(p)];
        page.EmployeeName = EmployeeDisplayName(e);
        page.EmployeeNumber = e.EmployeeNumber.Trimmed();
        page.Ssn = e.Ssn.Trimmed();
        for (std::size_t d = 0; d < page.DayDate.size(); ++d) {
            page.DayDate[d] = "";
        }
        // Days count from 1: seven days from 12 Dec 2026 put 12 Dec in entry 1 and 18 Dec in entry
        // 7. Entries outside that range keep the empty text set above, and `days` must stay below
        // the size of DayDate.
        for (int d = 1; d <= days; ++d) {
            page.DayDate[static_cast<std::size_t>(d)] =
                FormatDate(first.addDays(d - 1), DateFmtMedium);
        }
        // First and last day run together, both inclusive: 2026121220261218 for that week.
        page.PeriodKey = first.toString(QStringLiteral("yyyyMMdd")) +
                         first.addDays(days - 1).toString(QStringLiteral("yyyyMMdd"));
        // Counted from 0, unlike DayDate: 6 for a card of seven days.
        page.LastDayIndex = static_cast<int16_t>(days - 1);
        for (int s = 0; s < CardPage::kSlots; ++s) {
            page.PunchDate[static_cast<std::size_t>(s)] = "";
            page.PunchText[static_cast<std::size_t>(s)] = "";
        }
        page.PayRate = e.PayRate.Trimmed();
        page.OtRateA = e.OtRateA.Trimmed();
        page.OtAfterA = e.OtAfterA.Trimmed();
        page.OtRateB = e.OtRateB.Trimmed();
        // Trimming matters here: the builder's default "12/ " reaches the card as "12/".
        page.OtAfterB = e.OtAfterB.Trimmed();
        page.PaidBreakMinutes[0] = "0";
        page.OvertimeAs = "0";
        for (std::size_t d = 1; d < page.Tips.size(); ++d) {
            page.Tips[d] = "0.00";
        }
    }
}

// Replaces the whole list, including the constructor's "General". With two names, page 2 takes
// names[1], page 3 and later get an empty name, and every page carries the count 2. Pass no more
// than kMaxPages names, since the count comes from the list.
CardBuilder& CardBuilder::Projects(const QStringList& names) {
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        CardPage& page = set_[static_cast<std::size_t>(p)];
        page.ProjectName = p <= names.size() ? names[p - 1] : QString();
        page.PageCount = static_cast<int16_t>(names.size());
    }
    return *this;
}

CardBuilder& CardBuilder::Punch(int page, int slot, const QString& text, const QDate& date) {
    CardPage& pg = set_[static_cast<std::size_t>(page)];
    pg.PunchText[static_cast<std::size_t>(slot)] = text;
    pg.PunchDate[static_cast<std::size_t>(slot)] = FormatDate(date, DateFmtMedium);
    return *this;
}

// Other hours share page 1's slots with the punches, so an entry in a slot already used replaces
// what was there.
CardBuilder& CardBuilder::OtherHours(int slot, const QString& entry, const QDate& date) {
    return Punch(1, slot, entry, date);
}

CardBuilder& CardBuilder::Closed() {
    // Only page 1 carries the mark; the other pages are left as they were.
    set_[1].Closed = -1;
    return *this;
}

QString CardBuilder::FileName() const {
    return CardFileName(first_, first_.addDays(days_ - 1));
}

bool PutTwoRackEmployees() {
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Adams").Number("11").Pin("4321").Build();
    Emp[5] = EmployeeBuilder().Name("Bea", "", "Brown").Number("12").Pin("8642").Build();
    for (int slot : {3, 5}) {
        // The folder is worked out from the record, so Emp has to be filled before this loop.
        const QString folder = CardFolderPath(Emp[slot]).value();
        QDir().mkpath(folder);
        CardBuilder card(Emp[slot], QDate(2026, 12, 12));
        if (!WriteCard(folder + "/" + card.FileName(), card.Build()).ok) {
            // Stops at the first failure: both employees stay in Emp, and slot 3's card may
            // already be written.
            return false;
        }
    }
    return true;
}

}  // namespace pw::test

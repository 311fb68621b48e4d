// The time sheet's figures: for a date range, each employee's worked hours split into regular
// time and daily and weekly overtime (with the part of the daily overtime paid at rate B), the
// wages or comp time they earn, the other hours (holiday, birthday, sick, vacation, comp,
// personal), miles, tips and the minutes per project, and the sums over the sheet.
//
// ComputeSheet is a function of its inputs: the employees, the range and the choices of the
// window, and the display settings. It passes each employee's card folder through its door
// for the sheet's days (a move of those cards that stopped half way is finished first, or the
// sheet refused), reads the card files through the card reader and totals every page through
// the card totals engine; it reads no window.
#pragma once

#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace pw {

// The longest range a sheet covers, in days from its first to its last date.
inline constexpr int kMaxSheetSpan = 366;

// One employee of the sheet: the record that names the employee and the card folder name
// (below the card root) that holds the employee's cards.
struct SheetEmployee {
    EmployeeRecord record;
    QString folder;
};

// The choices of one sheet.
struct SheetChoices {
    QDate from;
    QDate thru;
    // The project whose pages are taken (compared trimmed, in any letter case); empty: all.
    QString project;
    // The weekday on which the overtime weeks begin: 0 none (the weeks begin on From),
    // 1 Sunday to 7 Saturday. Only with all projects.
    int weekBasis = 0;
    // The weekly overtime hours that replace the cards' own: 19 none, 20 to 300.
    int overrideHours = 19;
};

// The nine kinds of other hours, in minutes.
struct OtherMinutes {
    double holiday = 0;       // PHT
    double birthday = 0;      // PBT
    double paidSick = 0;      // PSL
    double sick = 0;          // SL, unpaid
    double paidVacation = 0;  // PVT
    double vacation = 0;      // VT, unpaid
    double comp = 0;          // PCT, paid comp time taken
    double paidPersonal = 0;  // PPT
    double personal = 0;      // PT, unpaid

    double Paid() const {
        return holiday + birthday + paidSick + paidVacation + comp + paidPersonal;
    }
    double Unpaid() const { return sick + vacation + personal; }
    bool Any() const { return Paid() != 0 || Unpaid() != 0; }
    OtherMinutes& operator+=(const OtherMinutes& o);
};

// The wages of the paid kinds of other hours.
struct OtherPay {
    double holiday = 0;
    double birthday = 0;
    double sick = 0;
    double vacation = 0;
    double comp = 0;
    double personal = 0;

    double Sum() const { return holiday + birthday + sick + vacation + comp + personal; }
    OtherPay& operator+=(const OtherPay& o);
};

// Minutes worked on one project, over the days of the range, with the miles driven for it and
// their fees (each day's miles times its card's mileage rate, to the cent).
struct ProjectMinutes {
    QString name;
    double minutes = 0;
    double miles = 0;
    double fees = 0;
};

// Figures of one employee, or the sums of the sheet. Minutes are whole minutes; money is in
// the currency unit, each amount taken to the cent before it is added.
struct SheetFigures {
    double worked = 0;    // every minute worked on a day of the range
    double regular = 0;   // worked less daily and weekly overtime
    double dailyOt = 0;   // minutes beyond each day's threshold
    double rateB = 0;     // the part of dailyOt beyond the day's rate B threshold
    double weeklyOt = 0;  // minutes beyond the week's threshold not already daily overtime
    double regularPay = 0;
    double dailyOtPay = 0;  // rate A and rate B wages of the daily overtime
    double weeklyOtPay = 0;
    double rateBPay = 0;    // the rate B part of dailyOtPay
    double dailyComp = 0;   // comp minutes earned instead of daily overtime wages
    double rateBComp = 0;   // the rate B part of dailyComp
    double weeklyComp = 0;  // comp minutes earned instead of weekly overtime wages
    OtherMinutes other;
    OtherPay otherPay;
    double miles = 0;
    double mileageAmount = 0;  // miles times the card's mileage rate
    double tips = 0;

    bool Empty() const;
    SheetFigures& operator+=(const SheetFigures& o);
};

struct EmployeeSheet {
    SheetEmployee employee;
    SheetFigures figures;
    std::vector<ProjectMinutes> projects;  // in name order, without regard to letter case
    int cards = 0;                         // card files taken
};

// The display settings the figures depend on.
struct TimeSheetSettings {
    int16_t hoursStyle = 0;  // 1: minutes are priced as hundredths of an hour
};

struct SheetResult {
    enum class Outcome { Done, RangeTooLong, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    IoStatus status;                       // Failed: what could not be read
    std::vector<EmployeeSheet> employees;  // every employee asked for, in the order given
    SheetFigures totals;
    // What stays of moves of the cards that stopped half way and were not finished, in words
    // with the way past each: told with the sheet, or with its refusal.
    QStringList told;
};

// Asked before each employee and each card; true stops the run and nothing is kept.
using SheetCancel = std::function<bool()>;

SheetResult ComputeSheet(const std::vector<SheetEmployee>& employees, const SheetChoices& choices,
                         const TimeSheetSettings& settings, const SheetCancel& cancel = {});

// The pay of `minutes` at `rate`: whole hours at the rate and the rest at the rate per
// minute (per hundredth of an hour in hours style 1), to the nearest cent.
double PayFor(double minutes, double rate, int16_t hoursStyle);

// The first date of the sheet's day list: From, or with a basis weekday the latest day on or
// before From that falls on it.
QDate SheetFirstDay(const SheetChoices& choices);

}  // namespace pw

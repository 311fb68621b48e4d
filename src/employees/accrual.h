// The paid-leave accrual of one employee over a period: sick, vacation and personal time
// earned from the minutes worked on the employee's cards by the employee's formula, taken
// from the cards' leave entries, and the comp time earned from the cards' overtime.
#pragma once

#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace pw {

// The basis answer that counts overtime minutes as worked (the message box's Yes).
inline constexpr int16_t kBasisRegularAndOvertime = 6;

struct AccrualOutcome {
    BoundedArray<int32_t, 0, 17> result{};  // as AccrualResult
    QStringList lines;                      // the results list
    QString caption;                        // the results caption
    int32_t workedMinutes = 0;
    // Failed: a card the figures need could not be read (the message says which and why);
    // the run then gives no figures and leaves AccrualResult as it was.
    IoStatus status;
};

// One formula amount in hundredths of a minute: the amount's numeric value, in hours when
// its unit holds "hr" (any case), else in minutes.
int64_t FormulaCentiminutes(const QString& amount, const QString& unit);

// Earned minutes of one category in ten-thousandths of a minute, before rounding: whole
// steps of `per` worked earn `earns`, the part of the next step in whole hundredths (cut,
// not rounded) earns that part; the preset is added and a positive cap applied.
int64_t EarnedTenThousandths(int64_t workedMinutes, int64_t earnsC, int64_t perC, int64_t presetC,
                             int64_t capC);

// Computes the accrual of `e` from its cards over `from` to `to` (both included) and leaves
// the results in AccrualResult, or fails (`status`) when a card it needs cannot be read. The
// cards are read into a buffer of its own; the open card and the totals the main window shows
// are as they were afterwards.
AccrualOutcome CalcSickVac(const EmployeeRecord& e, const QDate& from, const QDate& to,
                           int16_t basis);

}  // namespace pw

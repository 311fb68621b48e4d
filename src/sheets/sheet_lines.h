// The time sheet's rows: each employee's block, the totals block, and the texts of hours,
// money and the identification number their cells show. Each row is built once here, with
// the values of its cells; the list, the printed page and the comma-separated file show it.
#pragma once

#include "sheets/sheet_engine.h"
#include "sheets/sheet_rows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pw {

inline const QString kHiddenMoney = QStringLiteral("- - - - - - -");
inline const QString kSheetTotalsTitle = QStringLiteral("TIME SHEET TOTALS");

// How the figures are shown.
struct SheetLook {
    int16_t hoursStyle = 0;  // 1: hours and hundredths
    QString hourSeparator = QStringLiteral(":");
    QString currency = QStringLiteral("$");
    QString idCaption = QStringLiteral("SSN");
    QString fromText;  // the range as the heading shows it
    QString thruText;
    bool showEarnings = true;
    bool showEmpty = true;
    bool itemizeProjects = false;
    bool omitId = false;  // the identification number is not shown at all
    bool fullId = false;  // the whole number is shown, not only its last four characters
};

// A number of minutes taken to the whole minute: its whole hours (rounded down) and the
// minutes left, 0 to 59.
struct HoursAndMinutes {
    qlonglong hours = 0;
    qlonglong minutes = 0;
};
HoursAndMinutes SplitMinutes(double minutes);

// Hours, the separator and the minutes (hundredths of an hour in style 1) of a minute count.
QString HoursText(double minutes, const SheetLook& look);
// The currency sign, a blank and the amount with two decimals; the hidden mask when earnings
// are not shown.
QString MoneyText(double amount, const SheetLook& look);
// The identification number as the sheet shows it: its last four characters after a mask,
// all of it when asked, the hidden mask when omitted.
QString ShownId(const QString& id, const SheetLook& look);
// A free text fit for one cell: tabs and line breaks become blanks, blanks at its ends go.
QString FieldText(const QString& text);

// A cell of minutes shown as HoursText; of an amount shown as MoneyText.
SheetCell HoursCell(double minutes, const SheetLook& look);
SheetCell MoneyCell(double amount, const SheetLook& look);

// `cells`, then the headings of the three figure columns: "Hours" (the hours column's
// heading), "Wages Earned" and "Comp. Hrs. Earned".
std::vector<SheetCell> WithFigureHeads(std::vector<SheetCell> cells);
// `cells`, then the short rules under the three figure columns.
std::vector<SheetCell> WithUnderlines(std::vector<SheetCell> cells);

// The block of one employee; empty when the employee has nothing to show and empty employees
// are not shown.
std::vector<SheetRow> EmployeeBlock(const EmployeeSheet& sheet, const SheetLook& look);

// The totals block of the sheet.
std::vector<SheetRow> TotalsBlock(const SheetFigures& totals, const SheetLook& look);

// The whole sheet: the block of every employee shown, then the totals block when any employee
// was shown. `jump` receives the jump list: the totals title first, then each employee shown.
std::vector<SheetRow> SheetRows(const SheetResult& result, const SheetLook& look,
                                QStringList* jump = nullptr);

}  // namespace pw

// The employee window's small commands that work on files: the copy of the employee files,
// the rename of a leave category, and the employee information sheet.
#pragma once

#include "core/employee_record.h"
#include "employees/employee_display.h"
#include "platform/printer_page.h"
#include "write/write_engine.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace pw {

// Copies the employee file to stem & "  EDB.dat" and the in-active employee file to
// stem & "  IADB.dat", each replacing a copy of the same day. Stops at the first failure.
IoStatus CopyEmployeeDatabase(const QDate& day);

// The name a category header proposes for a rename: the text after "accrue", if any.
QString ProposedCategoryName(const QString& caption);

// The name an answer gives: the text after "accrue" and then after "time" and the
// character that follows it; an answer that ends in "time" keeps the text before it.
QString CategoryNameOfAnswer(const QString& answer);

// What keeps the categories' names, as a refusal of a character it cannot keep names it.
inline constexpr char kCategoryKeeper[] = "The leave labels";

// Renames category `index` (0 sick, 1 vacation, 2 personal) to what `answer` gives and
// writes labels.dat. A failed write keeps the old name (and says why); an empty answer
// changes nothing; a name holding a character the file cannot keep is refused, with the
// refusal that names it. `caption` receives the header's new caption.
IoStatus RenameCategory(int index, const QString& answer, QString* caption);

// One row of an employee's information sheet.
struct EmployeeSheetRow {
    QString leftCaption;  // empty with skipLeft
    QString leftValue;
    QString rightCaption;
    QString rightValue;
    QString unit;
    bool skipLeft = false;
};

// What the sheet is made of: the window's captions and its display of the employee.
struct SheetSource {
    QString idCaption;  // the caption of the identification field
    EmployeeDisplay display;
    EmployeeRecord record;
};
std::array<EmployeeSheetRow, 12> EmployeeSheetRows(const SheetSource& source);

// The accrual section of a sheet, what the window shows under "Accrued Time" and "Accrue Time
// Formula": the accrual period and the results caption, the earned, used and balance figures
// of each leave category (paid and unpaid) and of comp time, and each category's formula.
struct AccrualFigureRow {
    QString category;
    std::array<QString, 6> figures;  // paid earned, used, balance; unpaid earned, used, balance
};
struct AccrualSection {
    QString period;   // "Accrue From : <from>   Accrue To : <to>"
    QString results;  // the results caption, with the date of the last calculation
    std::array<AccrualFigureRow, 4> rows;
    // Per leave category: its name and its four amounts with their units ("Employee Earns",
    // "Each Time They Work", "Plus This Preset Amount", "But Not to Exceed").
    std::array<std::pair<QString, std::array<QString, 4>>, 3> formulas;
};
AccrualSection EmployeeAccrualSection(const SheetSource& source);

// Prints the sheets of `sources` on `page` and ends the document: four to a page, or with
// `withAccruals` (the "Sick,Vacation,Personal etc..." choice) two to a page, each followed
// by its accrual section.
bool PrintEmployeeSheets(PageSink& page, const std::vector<SheetSource>& sources,
                         bool withAccruals = false);

}  // namespace pw

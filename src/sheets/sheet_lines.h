// The time sheet as lines of text: each employee's block, the totals block, and the texts of
// hours, money and the identification number they are made of. A line is made of fields
// separated by tab characters; the first field of a data line is empty. A line's mark tells
// its role: 1 a heading line (its text ends in kHeadingEnd), 6 the last line of a block.
#pragma once

#include "sheets/sheet_engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pw {

inline constexpr int kHeadingMark = 1;
inline constexpr int kBlockEndMark = 6;
inline const QString kHeadingEnd = QStringLiteral("$%&");
inline const QString kHiddenMoney = QStringLiteral("- - - - - - -");
inline const QString kSheetTotalsTitle = QStringLiteral("TIME SHEET TOTALS");

struct SheetLine {
    QString text;
    int mark = 0;
    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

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

// The rule between parts of a block: 8 blanks and 185 hyphens.
QString SheetRule();

// Hours, the separator and the minutes (hundredths of an hour in style 1) of a minute count.
QString HoursText(double minutes, const SheetLook& look);
// The currency sign, a blank and the amount with two decimals; the hidden mask when earnings
// are not shown.
QString MoneyText(double amount, const SheetLook& look);
// The identification number as the sheet shows it: its last four characters after a mask,
// all of it when asked, the hidden mask when omitted.
QString ShownId(const QString& id, const SheetLook& look);
// A free text fit for one field: tabs and line breaks become blanks, blanks at its ends go.
QString FieldText(const QString& text);

// The block of one employee; empty when the employee has nothing to show and empty employees
// are not shown.
std::vector<SheetLine> EmployeeBlock(const EmployeeSheet& sheet, const SheetLook& look);

// The totals block of the sheet.
std::vector<SheetLine> TotalsBlock(const SheetFigures& totals, const SheetLook& look);

// The whole sheet: the block of every employee shown, then the totals block when any employee
// was shown. `jump` receives the jump list: the totals title first, then each employee shown.
std::vector<SheetLine> SheetLines(const SheetResult& result, const SheetLook& look,
                                  QStringList* jump = nullptr);

}  // namespace pw

// The complete listing of a sheet: for each employee shown, a block of rows with regular hours
// and daily and weekly overtime split as the sheet's complete view splits them, wages, comp time,
// projects, other hours and totals, with the short rows of the hours-only view; then the totals
// block of the listing. Its mileage variant lists miles and mileage fees instead. No command of the
// window shows it; it is kept as plain functions of the figures.
#pragma once

#include "sheets/sheet_lines.h"

#include <vector>

namespace pw {

struct Listing {
    std::vector<SheetRow> rows;       // the complete view
    std::vector<SheetRow> hoursOnly;  // the hours-only view
    int shown = 0;                    // employee blocks written
};

// The short rules under the columns of a listing block.
SheetRow ListingRule();

// Appends the block of `sheet` (unless empty employees are left out and it has no hours);
// `projectText` names the project chosen ("All Projects" for all), `weekBasis` marks the
// weekly overtime line when weeks begin on a basis day.
void AppendListingBlock(const EmployeeSheet& sheet, const SheetLook& look,
                        const QString& projectText, int weekBasis, Listing& out);

// Appends the listing's totals when a block was written.
void AppendListingTotals(const SheetResult& result, const SheetLook& look,
                         const QString& projectText, Listing& out);

// The hours-only view of a finished sheet, as the time sheet window's view button shows it:
// the heading with the range, each shown employee's worked hours by rate and paid leave, and
// the totals rows.
std::vector<SheetRow> HoursOnlyView(const SheetResult& result, const SheetLook& look,
                                    const QString& projectText);

// The view button of the window (tip "  Only View Hours Worked  "): it offers the hours-only
// view while a finished sheet has one, and switches between it and the complete sheet. A
// cleared sheet goes back to the complete view with the button off.
inline const QString kHoursOnlyTip = QStringLiteral("  Only View Hours Worked  ");
inline const QString kCompleteViewTip = QStringLiteral("  View Complete Results  ");
class SheetViewState {
public:
    // A sheet was made: the complete view, the button on when there are hours-only rows.
    void Finished(bool hasHoursOnly) {
        available_ = hasHoursOnly;
        hoursOnly_ = false;
    }
    void Cleared() { available_ = hoursOnly_ = false; }
    // A click on the button: false (nothing changes) while it is off.
    bool Toggle() {
        if (!available_) {
            return false;
        }
        hoursOnly_ = !hoursOnly_;
        return true;
    }
    bool Available() const { return available_; }
    bool HoursOnly() const { return hoursOnly_; }
    const QString& Tip() const { return hoursOnly_ ? kCompleteViewTip : kHoursOnlyTip; }

private:
    bool available_ = false;
    bool hoursOnly_ = false;
};

}  // namespace pw

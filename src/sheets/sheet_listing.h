// The complete listing of a sheet: for each employee shown, a block of lines with regular and
// overtime hours at rates A and B, wages, comp time, projects, other hours and totals, with
// the short lines of the hours-only view; then the totals block of the listing. No command
// of the window shows it; it is kept as plain functions of the figures.
#pragma once

#include "sheets/sheet_lines.h"

#include <vector>

namespace pw {

struct Listing {
    std::vector<SheetLine> lines;      // the complete view
    std::vector<SheetLine> hoursOnly;  // the hours-only view
    int shown = 0;                     // employee blocks written
};

// The rule under the columns of a listing block.
QString ListingRule();

// Appends the block of `sheet` (unless empty employees are left out and it has no hours);
// `projectText` names the project chosen ("All Projects" for all), `weekBasis` marks the
// rate A line when weeks begin on a basis day.
void AppendListingBlock(const EmployeeSheet& sheet, const SheetLook& look,
                        const QString& projectText, int weekBasis, Listing& out);

// Appends the listing's totals when a block was written.
void AppendListingTotals(const SheetResult& result, const SheetLook& look,
                         const QString& projectText, Listing& out);

}  // namespace pw

// Bringing the header of a time card up to date with the employee's record: name, number,
// tax data, pay rates and overtime rules of page 1. Punches, other hours, notes and the other
// pages keep their content.
#pragma once

#include "core/card_page.h"
#include "core/employee_record.h"
#include "core/open_card.h"
#include "maintenance/card_status.h"

#include <QString>

namespace pw {

// "Last , First M" (the initial and its blank only when there is one).
QString FilingName(const EmployeeRecord& employee);

// Copies the employee's filing data into the header fields of `page`.
void CopyFilingData(const EmployeeRecord& employee, CardPage& page);

// The update of the card at `path`. While the manager edits that very card (`editing` holds
// it, its CardPath names the same file) the card being edited takes the new values in memory
// and the editor's save writes them; otherwise the card's folder is settled at its door first
// (a move of the card's times that stopped half way is finished, and the update goes to the card
// that holds them, named in the result's path; one that cannot be finished yet, or what stays
// of one, refuses the update with the door's words), then the card's lock is taken without
// waiting, the card read into a buffer of its own, updated and written whole.
CardChangeResult UpdateFilingData(const QString& path, const EmployeeRecord& employee,
                                  OpenCard* editing);

}  // namespace pw

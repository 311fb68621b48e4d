// The employee alerts viewer (Form23 -566): the alert table newest first as list rows, the
// search that selects rows, the deletion that rewrites the table, and the printed list of
// alerts, 50 to a page.
#pragma once

#include "dialogs/alert_store.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

class PageSink;

inline constexpr int kAlertsPerPage = 50;
inline constexpr int kAlertSearchMinimum = 3;

// One list row for each alert that is present, in table order (row r is entry r + 1): a tab,
// the sender trimmed, "  -", a tab and the alert text trimmed.
QStringList AlertRows(const AlertTable& table);

// The search over the rows: nothing for an empty text (the selection stays), every row off
// for one or two characters, and from three characters on each row selected when it holds
// the text in any letter case.
std::optional<std::vector<bool>> AlertSearchSelection(const QStringList& rows,
                                                      const QString& search);

// The viewer's caption and the main window's counters for `count` alerts.
QString AlertsCaption(int count);

// Deletes the alerts of the selected rows of `table` (the table the rows were made from).
// Under the alert file's lock the file is read again and each chosen alert is found there by
// its whole record, so alerts that other computers stored meanwhile stay; the kept alerts
// move up, newest first, as entries 1 to n, the rest are written free, and the file is written
// whole. On success `table` and Alerts hold the new table; on a failure nothing changes and
// the reason comes back.
IoStatus DeleteAlerts(AlertTable& table, const std::vector<bool>& selected);

// Prints the chosen rows (every row, or only the selected ones) on `page`: the heading, then
// the sender right-aligned before 5800 twips and the text from 6000, a new page with the
// heading again after every 50 alerts when more follow; then the document is ended. False
// when the document could not be sent.
bool PrintAlerts(PageSink& page, const AlertTable& table, const std::vector<bool>& chosen);

}  // namespace pw

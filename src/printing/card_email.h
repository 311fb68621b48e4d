// The e-mail text of a card: a block of eleven lines for each page put out (employee,
// identification and tax data, the card's dates, the project, seven pay lines of hours x rate =
// earnings). It is written to a file that only the user can read, in the user's own data
// folder, never into the shared program folder: it carries pay data. Nothing sends it; the user
// is told where it is.
#pragma once

#include "core/data_names.h"
#include "printing/card_sheet.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

// The eleven lines of one page. Hours in the "h:mm" style are turned into decimal hours, and the
// amounts carry the program's currency symbol.
QStringList EmailLines(const CardSheet& sheet);

// Decimal hours of an hour caption in either style ("40:30" and "40.50" both give 40.5); 0 for
// a text that is no hour figure.
double DecimalHours(const QString& caption, QChar separator);

// The user's private folder for the text: "Punchwell/Private" in the user's own data folder,
// beside the program's data folder (the default program folder), not inside it.
QString PrivateTextFolder();

// Writes the blocks of `sheets` to `folder`/Pwlemail.txt (CR LF lines, Latin-1), the file mode
// 0600; an earlier text is replaced. A missing folder is made for it, mode 0700; an existing
// folder that is not the user's own or that others may open is left as it is and gets no text
// (the status says why). `written` receives the file's path.
IoStatus WriteEmailText(const std::vector<CardSheet>& sheets, const QString& folder,
                        QString* written = nullptr);

// What the user is told after the text was written.
QString EmailWrittenText(const QString& path);

}  // namespace pw

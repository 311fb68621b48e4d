// The e-mail text of a card: a block of eleven lines for each page put out (employee,
// identification and tax data, the card's dates, the project, seven pay lines of hours x rate =
// earnings). It is written to a file that only the user can read, in the user's own data
// folder, never into the shared program folder: it carries pay data. Nothing sends it; the user
// is told where it is.
#pragma once

#include "core/io_status.h"
#include "printing/card_sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

inline constexpr char kEmailTextName[] = "Pwlemail.txt";

// The eleven lines of one page. Hours in the "h:mm" style are turned into decimal hours, and the
// amounts carry the program's currency symbol.
QStringList EmailLines(const CardSheet& sheet);

// Decimal hours of an hour caption in either style ("40:30" and "40.50" both give 40.5); 0 for
// a text that is no hour figure.
double DecimalHours(const QString& caption, QChar separator);

// The user's private folder for the text (the program's per-user data folder).
QString PrivateTextFolder();

// Writes the blocks of `sheets` to `folder`/Pwlemail.txt (CR LF lines, Latin-1), the folder
// readable by its owner only and the file mode 0600; an earlier text is replaced. `written`
// receives the file's path.
IoStatus WriteEmailText(const std::vector<CardSheet>& sheets, const QString& folder,
                        QString* written = nullptr);

// What the user is told after the text was written.
QString EmailWrittenText(const QString& path);

}  // namespace pw

/*
 * Decides which text is kept as an employee's status message and supplies the explanation shown
 * with it.
 */
#include "workplace/status_message.h"

#include "store/status_notes.h"

namespace pw {

// The cut to 60 characters comes before the blank test, so a text whose first 60 characters are
// blanks counts as empty. Otherwise the blanks around the text are kept.
QString KeptStatusMessage(const QString& typed) {
    const QString text = typed.left(kStatusMessageMax);
    return text.trimmed().isEmpty() ? QString::fromLatin1(kEmptyStatusNote) : text;
}

QString StatusMessageExplanation() {
    const QString nl2 = QStringLiteral("\n\n");
    return QStringLiteral("You may enter a brief message to describe your current status, ") +
           QStringLiteral(
               "such as clocking out early for a doctors appointment, illness, jury "
               "duty or when you might be back from such an appointment.") +
           QStringLiteral(
               " Another use might be to indicate where you are currently located in "
               "the building.") +
           nl2 + QStringLiteral(" Message limited to 60 characters.") + nl2 +
           QStringLiteral("Your last message is displayed below. ");
}

}  // namespace pw

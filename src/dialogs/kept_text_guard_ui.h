// The guard of an entry whose text lands in a file that keeps Latin-1 text: a character the file
// cannot keep never reaches the entry, however it comes, and the refusal names it.
#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace pw {

// From now on a key, a paste (the paste keys, the entry's own menu, the middle button), a drop
// or an input method's commit that would put into `entry` a character the files cannot keep
// (FirstUnkeptChar) is refused as a whole: the entry stays as it was and the program's message
// box names the character, "<keeper> cannot store the character "Ł" (U+0141), so it was not
// entered." `keeper` names what keeps the text ("The time card", "The message"). The rest
// reaches the entry as before.
void GuardKeptText(QLineEdit* entry, const QString& keeper);
void GuardKeptText(QPlainTextEdit* entry, const QString& keeper);

}  // namespace pw

// Which characters a text kept in the files (Latin-1, one byte a character) keeps as typed, and
// the words that name one it cannot keep.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pw {

// True for a character the files keep as it was typed: a printable character of Latin-1. Any
// other would be stored as "?" (or, a C1 control or the soft hyphen, as a byte no reader shows).
bool FileKeeps(char32_t c);

// A character of a text that the files cannot keep: its code point and where it stands (in
// UTF-16 units; a character outside the basic plane is one, at its high surrogate).
struct UnkeptChar {
    char32_t code = 0;
    qsizetype at = 0;
};

// The first character of `text` the files cannot keep; nullopt when every one is kept. The
// control characters below the blank and DEL pass: each field keeps or drops them by its own
// rules (a message's line breaks, a one-line entry's none). The one check of every writer of a
// Latin-1 file whose text comes from outside the program (typed, or chosen from a folder's
// listing): the conversion into the file (FixedText::Assign, a text's Latin-1 bytes) would turn
// such a character into "?" without a word, so the writer refuses first and says which.
std::optional<UnkeptChar> FirstUnkeptChar(QStringView text);

// The character by its form and code point: `the character "Ł" (U+0141)`, or for one that
// shows nothing `the combining mark U+0301`, `the space character U+2003`, `the invisible
// character U+200F`.
QString UnkeptCharName(char32_t c);

// The refusal of `c` in a field whose text `keeper` keeps ("The employee record", "The time
// card"): "<keeper> cannot store <name>, so it was not entered." or, when the text came at once
// (`whole`: a paste, a drop, an input method's commit), "..., so the text holding it was not
// entered."
QString UnkeptCharRefusal(const QString& keeper, char32_t c, bool whole);

// The title of that refusal.
QString UnkeptCharTitle();

// The last guard of a text on its way into a file: true when `text` holds a character the files
// cannot keep, which the program's message box then named (UnkeptCharRefusal, of the whole text
// unless `whole` says it was one key's).
bool RefusedUnkept(const QString& keeper, QStringView text, bool whole = true);

}  // namespace pw

// The entry side of the password prompt: what its field lets in, what the on-screen keys do,
// the strip of dots that counts the characters, and the keyboard's shown and hidden states.
#pragma once

#include "security/master_password.h"

#include <QString>

#include <array>

namespace pw {

// The entry takes as many characters as a master password may have.
inline constexpr int kPromptEntryMax = kMasterPasswordMaxLength;
inline constexpr int kPromptBackspaceKey = 27;
inline constexpr int kPromptKeyCount = 38;  // Label1 0 to 37; there is no key 28

struct PromptKey {
    int index;            // Label1 element
    const char* caption;  // what the key types (Backspace types nothing)
    int left;             // twips within the keyboard panel
    int top;
    int width;
};

// The 37 keys in index order.
const std::array<PromptKey, 37>& PromptKeys();

// What a character typed on the computer's keyboard does.
enum class PromptChar { Submit, Pass, Refuse };
PromptChar ClassifyPromptChar(QChar c);

// The entry after a press of on-screen key `index`: Backspace removes the last character, any
// other key appends its caption while the entry is shorter than 12. An unknown key changes
// nothing.
QString PromptKeyPressed(const QString& entry, int index);

// The dot strip for an entry of `length` characters. `previousLeft` is the field's Left
// before the change (kept for 1 and 9 characters).
struct DotStrip {
    int width = 15;  // twips; uncovers `length` dots
    bool shown = false;
    int fieldLeft = 15;  // the entry field's Left within its frame
};
DotStrip DotStripFor(int length, int previousLeft);

// The window's height, the button strip's top and the icon's tip in each keyboard state.
struct KeyboardLook {
    int windowHeight;
    int stripTop;
    bool keyboardShown;
    const char* tip;
};
inline constexpr KeyboardLook kKeyboardOpening{2895, 2055, false, " Show Keyboard "};
inline constexpr KeyboardLook kKeyboardShown{4275, 3450, true, " Hide Keyboard "};
inline constexpr KeyboardLook kKeyboardHidden{2775, 1950, false, " Show Keyboard "};

// A click on the keyboard icon: shown when the window is below 3000 twips high, else hidden.
const KeyboardLook& ToggleKeyboard(int windowHeight);

}  // namespace pw

/*
 * Decides what the prompt's keys do to the entry and how the dots and keyboard are laid out. The
 * functions keep no state: the caller passes in the current entry, field position or window height
 * and takes the new one from the result.
 */
#include "security/prompt_entry.h"

namespace pw {

// The index jumps from 27 to 29, so from there on an array position is one less than the key's
// index. Look keys up by index, as PromptKeyPressed does.
const std::array<PromptKey, 37>& PromptKeys() {
    // clang-format off
    static constexpr std::array<PromptKey, 37> kKeys{{
        {0, "Q", 105, 135, 360},   {1, "W", 510, 135, 360},   {2, "E", 915, 135, 360},
        {3, "R", 1320, 135, 360},  {4, "T", 1725, 135, 360},  {5, "Y", 2130, 135, 360},
        {6, "U", 2535, 135, 360},  {7, "I", 2940, 135, 360},  {8, "O", 3345, 135, 360},
        {9, "P", 3750, 135, 360},  {10, "A", 315, 465, 360},  {11, "S", 720, 465, 360},
        {12, "D", 1125, 465, 360}, {13, "F", 1530, 465, 360}, {14, "G", 1935, 465, 360},
        {15, "H", 2340, 465, 360}, {16, "J", 2745, 465, 360}, {17, "K", 3150, 465, 360},
        {18, "L", 3555, 465, 360}, {19, "Z", 720, 795, 360},  {20, "X", 1125, 795, 360},
        {21, "C", 1530, 795, 360}, {22, "V", 1935, 795, 360}, {23, "B", 2340, 795, 360},
        {24, "N", 2745, 795, 360}, {25, "M", 3150, 795, 360}, {26, "0", 4185, 1125, 1170},
        {27, "Backspace", 720, 1125, 1575},
        {29, "1", 4185, 795, 360}, {30, "2", 4590, 795, 360}, {31, "3", 4995, 795, 360},
        {32, "4", 4185, 465, 360}, {33, "5", 4590, 465, 360}, {34, "6", 4995, 465, 360},
        {35, "7", 4185, 135, 360}, {36, "8", 4590, 135, 360}, {37, "9", 4995, 135, 360},
    }};
    // clang-format on
    return kKeys;
}

PromptChar ClassifyPromptChar(QChar c) {
    const char16_t u = c.unicode();
    if (u == 13) {
        return PromptChar::Submit;
    }
    // Backspace must pass, or the field could not be corrected from the computer's keyboard.
    if (u == 8) {
        return PromptChar::Pass;
    }
    const bool latinLetter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    const bool digit = u >= u'0' && u <= u'9';
    return latinLetter || digit ? PromptChar::Pass : PromptChar::Refuse;
}

QString PromptKeyPressed(const QString& entry, int index) {
    if (index == kPromptBackspaceKey) {
        return entry.size() >= 2 ? entry.left(entry.size() - 1) : QString();
    }
    for (const PromptKey& key : PromptKeys()) {
        if (key.index == index) {
            return entry.size() < kPromptEntryMax ? entry + QLatin1String(key.caption) : entry;
        }
    }
    return entry;
}

// Each character takes 150 twips, and the last step whose limit is passed counts. Length 5 gives
// 750 + 45 = 795 with the field at -30; length 9 gives 1350 + 60 = 1410 and keeps previousLeft.
DotStrip DotStripFor(int length, int previousLeft) {
    int step = 15;
    if (length > 2)
        step = 30;
    if (length > 4)
        step = 45;
    if (length > 6)
        step = 60;
    if (length > 9)
        step = 75;
    if (length > 10)
        step = 90;

    DotStrip strip;
    strip.width = 150 * length + step;
    // Length 0 gives a width of exactly 15, which hides the strip; one character already gives
    // 165.
    strip.shown = strip.width > 15;
    switch (length) {
        case 0:
            strip.fieldLeft = 15;
            break;
        case 2:
        case 3:
            strip.fieldLeft = 0;
            break;
        case 4:
        case 5:
            strip.fieldLeft = -30;
            break;
        case 6:
        case 7:
            strip.fieldLeft = -45;
            break;
        case 8:
            strip.fieldLeft = -60;
            break;
        case 10:
        case 11:
            strip.fieldLeft = -75;
            break;
        case 12:
            strip.fieldLeft = -90;
            break;
        default:
            strip.fieldLeft = previousLeft;
            break;
    }
    return strip;
}

const KeyboardLook& ToggleKeyboard(int windowHeight) {
    // Both kKeyboardOpening (2895) and kKeyboardHidden (2775) lie below 3000, so the first click
    // shows the keyboard from either; 4275 leads back to kKeyboardHidden.
    return windowHeight < 3000 ? kKeyboardShown : kKeyboardHidden;
}

}  // namespace pw

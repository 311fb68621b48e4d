/*
 * Checks the password prompt's entry rules without opening a window: which typed characters count,
 * what the on-screen keys add, and how the masking dots and keyboard picture follow the entry.
 * Most calls take the current text, length or height and return the next one, so the tests feed
 * each result into the following call. The retry check differs: refusals add up between calls
 * until a grant clears them.
 */
#include "security/prompt_entry.h"

#include "core/shared_state.h"
#include "dialogs/entry_wait.h"
#include "security/prompt_retry.h"

#include <gtest/gtest.h>

#include <set>

namespace pw::test {
namespace {

TEST(PromptEntry, TypedCharactersPassOnlyAsLettersAndDigits) {
    struct Case {
        char16_t c;
        PromptChar what;
    };
    const Case cases[] = {
        {u'a', PromptChar::Pass},     {u'Z', PromptChar::Pass},     {u'0', PromptChar::Pass},
        {u'9', PromptChar::Pass},     {8, PromptChar::Pass},        {13, PromptChar::Submit},
        {u' ', PromptChar::Refuse},   {u'#', PromptChar::Refuse},   {27, PromptChar::Refuse},
        {u'[', PromptChar::Refuse},   {u'@', PromptChar::Refuse},   {0xE9, PromptChar::Refuse},
        {0x00C4, PromptChar::Refuse}, {0x0660, PromptChar::Refuse},
    };
    // Letters and digits mean the ASCII ones: 0xE9 and the Arabic digit 0x0660 are refused.
    // Backspace (8) passes so that typing can be corrected.
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyPromptChar(QChar(c.c)), c.what) << int(c.c);
    }
}

TEST(PromptEntry, OnScreenKeysTypeCapitalsAndStopAtTwelve) {
    std::set<int> indexes;
    QString all;
    for (const PromptKey& k : PromptKeys()) {
        indexes.insert(k.index);
        if (k.index != kPromptBackspaceKey) {
            all += QLatin1String(k.caption);
        }
    }
    // 26 letters, 10 digits and Backspace make 37 keys. Index 28 is a gap, so the indexes must not
    // be treated as a continuous run.
    EXPECT_EQ(indexes.size(), 37u);
    EXPECT_EQ(indexes.count(28), 0u);
    EXPECT_EQ(all, QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM0123456789"));

    QString entry;
    entry = PromptKeyPressed(entry, 10);  // A
    EXPECT_EQ(entry, QStringLiteral("A"));
    // After the A, eleven of the twenty zeros fit; the rest leave the entry unchanged.
    for (int i = 0; i < 20; ++i) {
        entry = PromptKeyPressed(entry, 26);  // 0
    }
    EXPECT_EQ(entry, QStringLiteral("A00000000000"));
    EXPECT_EQ(PromptKeyPressed(entry, kPromptBackspaceKey), QStringLiteral("A0000000000"));
    EXPECT_EQ(PromptKeyPressed(QStringLiteral("7"), kPromptBackspaceKey), QString());
    EXPECT_EQ(PromptKeyPressed(QString(), kPromptBackspaceKey), QString());
    EXPECT_EQ(PromptKeyPressed(QStringLiteral("AB"), 28), QStringLiteral("AB"));
}

TEST(PromptEntry, DotStripFollowsTheLength) {
    const int widths[] = {15, 165, 315, 480, 630, 795, 945, 1110, 1260, 1410, 1575, 1740, 1890};
    const int lefts[] = {15, -999, 0, 0, -30, -30, -45, -45, -60, -999, -75, -75, -90};
    for (int length = 0; length <= 12; ++length) {
        // The second argument is the field's previous left edge. Lengths 1 and 9 return the -999
        // passed in, so there the field stays where it was.
        const DotStrip s = DotStripFor(length, -999);
        EXPECT_EQ(s.width, widths[length]) << length;
        EXPECT_EQ(s.shown, length > 0) << length;
        EXPECT_EQ(s.fieldLeft, lefts[length]) << length;
    }
    // One character keeps where the field was: 15 coming from 0, 0 going back from 2.
    EXPECT_EQ(DotStripFor(1, DotStripFor(0, 0).fieldLeft).fieldLeft, 15);
    EXPECT_EQ(DotStripFor(1, DotStripFor(2, 15).fieldLeft).fieldLeft, 0);
}

TEST(PromptEntry, KeyboardIconAlternatesFromTheOpeningState) {
    int height = kKeyboardOpening.windowHeight;
    const int expected[] = {4275, 2775, 4275, 2775};
    for (int h : expected) {
        const KeyboardLook& look = ToggleKeyboard(height);
        EXPECT_EQ(look.windowHeight, h);
        EXPECT_EQ(look.keyboardShown, h == 4275);
        height = look.windowHeight;
    }
}

// The prompt waits as the card keypad does: five wrong entries go free, then 30 seconds,
// doubling up to 15 minutes.
TEST(PromptRetry, RefusalsInARowMakeTheNextTryWaitLonger) {
    ResetSharedState();
    const int waits[] = {0, 0, 0, 0, 0, 30, 60, 120, 240, 480, 900, 900};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(EntryWaitSeconds(kPromptWaitRule, n), waits[n - 1]) << n;
        EXPECT_EQ(EntryWaitSeconds(kPromptWaitRule, n), EntryWaitSeconds(kKeypadWaitRule, n)) << n;
    }

    const QDateTime t0(QDate(2026, 12, 14), QTime(9, 0));
    QDateTime t = t0;
    // Five free refusals leave t at 9:00:00, the sixth moves it to 9:00:30, and the seventh, made
    // there, starts the 60 seconds checked below.
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(PromptMayTry(t)) << n;
        NotePromptRefusal(t);
        if (n < 7) {
            t = t.addSecs(EntryWaitSeconds(kPromptWaitRule, n));
        }
    }
    EXPECT_EQ(PromptSecondsLeft(t.addSecs(1)), 59);
    EXPECT_FALSE(PromptMayTry(t.addSecs(59)));
    EXPECT_TRUE(PromptMayTry(t.addSecs(60)));
    NotePromptGrant();
    // At t the 60 seconds had only begun, so the grant must have lifted the wait itself.
    EXPECT_TRUE(PromptMayTry(t));
    NotePromptRefusal(t);
    EXPECT_TRUE(PromptMayTry(t)) << "the count starts again after a grant";
}

}  // namespace
}  // namespace pw::test

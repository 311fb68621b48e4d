#include "core/kept_text.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// The first character a Latin-1 file cannot keep, where it stands, and how it is named.
TEST(KeptTextTest, FindsAndNamesTheFirstCharacterTheFilesCannotKeep) {
    struct Case {
        QString text;
        int at;  // -1: every character kept
        char32_t code;
        const char* named;
    };
    const Case cases[] = {
        {QStringLiteral(""), -1, 0, ""},
        {QStringLiteral("Nu\u00f1ez, Jos\u00e9, Stra\u00dfe \u00ff"), -1, 0, ""},
        {QStringLiteral(" !~\u00a0\u00a1\u00ac\u00ae"), -1, 0, ""},
        // Line breaks, tabs and the other controls are each field's own to keep or drop.
        {QStringLiteral("line\r\nnext\tcol") + QChar(0x7F) + QChar(0x01), -1, 0, ""},
        {QStringLiteral("\u0141ukasz caf\u00e9"), 0, 0x141, "the character \"\u0141\" (U+0141)"},
        {QStringLiteral("please see \u0141ucja"), 11, 0x141, "the character \"\u0141\" (U+0141)"},
        {QStringLiteral("\u20ac 5"), 0, 0x20AC, "the character \"\u20ac\" (U+20AC)"},
        {QStringLiteral("Back at 9 \u2013 Ann"), 10, 0x2013, "the character \"\u2013\" (U+2013)"},
        {QStringLiteral("late ") + QString::fromUcs4(U"\U0001F600"), 5, 0x1F600,
         "the character \"\U0001F600\" (U+1F600)"},
        {QStringLiteral("e\u0301"), 1, 0x301, "the combining mark U+0301"},
        {QStringLiteral("a\u2003b"), 1, 0x2003, "the space character U+2003"},
        {QStringLiteral("a\u200fb"), 1, 0x200F, "the invisible character U+200F"},
        // Latin-1 bytes no reader shows: the C1 controls and the soft hyphen.
        {QStringLiteral("x") + QChar(0x85), 1, 0x85, "the invisible character U+0085"},
        {QStringLiteral("co\u00adop"), 2, 0xAD, "the invisible character U+00AD"},
        // A surrogate with no partner.
        {QStringLiteral("a") + QChar(0xD800), 1, 0xD800, "the invisible character U+D800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<UnkeptChar> found = FirstUnkeptChar(c.text);
        if (c.at < 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->at, c.at);
        EXPECT_EQ(found->code, c.code);
        EXPECT_EQ(UnkeptCharName(found->code), QString::fromUtf8(c.named));
    }
}

TEST(KeptTextTest, TheRefusalNamesTheKeeperAndWhatWasNotEntered) {
    EXPECT_EQ(UnkeptCharRefusal(QStringLiteral("The time card"), 0x141, false),
              QStringLiteral("The time card cannot store the character \"\u0141\" (U+0141), so "
                             "it was not entered."));
    EXPECT_EQ(UnkeptCharRefusal(QStringLiteral("The message"), 0x2013, true),
              QStringLiteral("The message cannot store the character \"\u2013\" (U+2013), so "
                             "the text holding it was not entered."));
    EXPECT_EQ(UnkeptCharTitle(), QStringLiteral("Invalid Entry"));
}

}  // namespace
}  // namespace pw::test

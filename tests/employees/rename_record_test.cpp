#include "employees/rename_record.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

RenameRecord AnnsRename() {
    RenameRecord r;
    r.oldName = QStringLiteral("Lee , Ann");
    r.oldNumber = QStringLiteral("12");
    r.newName = QStringLiteral("Leigh , Anne");
    r.newNumber = QStringLiteral("13");
    r.ssn = QStringLiteral("123-45-6789");
    r.oldFolder = QStringLiteral("AnnLee12");
    r.newFolder = QStringLiteral("AnneLeigh13");
    r.oldMailbox = QStringLiteral("Lee , Ann");
    r.newMailbox = QStringLiteral("Leigh , Anne");
    r.cards = QStringList{QStringLiteral("Dec 07 2026 - Dec 13 2026.Crd"),
                          QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd")};
    r.cardDigests = QStringList{QString(64, QLatin1Char('0')), QString(64, QLatin1Char('f'))};
    r.files = QStringList{QStringLiteral("Dec 14 2026 - Dec 20 2026"), QStringLiteral("notes.txt")};
    r.archived = QStringList{QStringLiteral("Nov 02 2026 - Nov 08 2026.Crd")};
    return r;
}

// Any name a folder may hold comes back as it was written: Latin-1 text as it is, and what one
// line of Latin-1 cannot carry (a euro sign, a line break, a character beyond Latin-1) encoded.
TEST(RenameRecordTest, EveryNameComesBackAsWritten) {
    RenameRecord r = AnnsRename();
    r.files << QStringLiteral("Spesen \u20AC.txt") << QStringLiteral("two\nlines")
            << QStringLiteral("50% (encoded): x") << QStringLiteral(" caf\u00E9 ")
            << QStringLiteral("\u65E5\u672C.txt") << QStringLiteral("cr\rhere");
    r.archived << QStringLiteral("\u00C5r \u20AC.Crd");
    const QByteArray bytes = EncodeRenameRecord(r);
    QString why;
    const auto back = DecodeRenameRecord(bytes, &why);
    ASSERT_TRUE(back.has_value()) << why.toStdString();
    EXPECT_EQ(*back, r);
}

// A record cut short anywhere, at a line's end or within one, is no record.
TEST(RenameRecordTest, ARecordCutShortAnywhereIsRefused) {
    const QByteArray bytes = EncodeRenameRecord(AnnsRename());
    ASSERT_TRUE(DecodeRenameRecord(bytes).has_value());
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        QString why;
        EXPECT_FALSE(DecodeRenameRecord(bytes.left(size), &why).has_value()) << size;
        EXPECT_FALSE(why.isEmpty()) << size;
    }
}

// A rename that changes only the letter case of the name moves the cards into a folder of the
// new spelling: its record, old and new folder equal but for letter case, is read back whole.
TEST(RenameRecordTest, AFolderInOtherLettersIsAnotherFolder) {
    RenameRecord r = AnnsRename();
    r.newName = QStringLiteral("LEE , Ann");
    r.newNumber = r.oldNumber;
    r.newFolder = QStringLiteral("AnnLEE12");
    QString why;
    const auto back = DecodeRenameRecord(EncodeRenameRecord(r), &why);
    ASSERT_TRUE(back.has_value()) << why.toStdString();
    EXPECT_EQ(*back, r);
}

// A record the writer does not write is refused with what is wrong with it.
TEST(RenameRecordTest, WhatTheWriterDoesNotWriteIsRefused) {
    const QByteArray whole = EncodeRenameRecord(AnnsRename());
    const auto replaced = [&whole](const QByteArray& from, const QByteArray& to) {
        QByteArray b = whole;
        return b.replace(from, to);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* why;
    };
    const Case cases[] = {
        {"the same folder", replaced("AnneLeigh13\n", "AnnLee12\n"), "same folder"},
        {"a way out of the folder", replaced("notes.txt", "../notes.txt"), "not the name of"},
        {"an encoded way out", replaced("File: notes.txt", "File (encoded): ..%2Fx"),
         "not the name of"},
        {"a name given twice", replaced("SSN: 123-45-6789\n", "SSN: 1\nSSN: 2\n"), "twice"},
        {"a name left out", replaced("Old number: 12\n", ""), "does not give the Old number"},
        {"a line after the end", whole + "Card: x.Crd\n", "cut short"},
        {"a line of no key", replaced("File: notes.txt", "Folder: notes.txt"), "line 16"},
        {"no header", replaced("Punchwell rename record", "rename record"), "does not begin"},
        {"an empty file", QByteArray(), "cut short"},
        {"a card without its digest",
         replaced(QByteArray("Card digest: ") + QByteArray(64, 'f') + '\n', ""),
         "one card digest for each card"},
        {"a digest not in lowercase hex", replaced(QByteArray(64, 'f'), QByteArray(64, 'F')),
         "is not a card digest"},
        {"a digest cut short", replaced(QByteArray(64, 'f'), QByteArray(63, 'f')),
         "is not a card digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(DecodeRenameRecord(c.bytes, &why).has_value());
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
    }
}

}  // namespace
}  // namespace pw

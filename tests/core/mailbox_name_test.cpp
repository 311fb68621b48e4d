/*
 * Checks how an employee's name becomes a mailbox name, and how that becomes a name a folder can
 * have. The first test runs plain strings through the character mapping alone. The second builds
 * employee records and compares both results, since the mailbox keeps characters such as "/" that
 * its folder must replace.
 */
#include "core/mailbox_name.h"

#include "support/builders.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(MailboxNameTest, EveryCharacterAFolderCannotHoldBecomesAnUnderscore) {
    // Each character below 128 in the middle of a name: kept, or mapped to "_".
    const QString mapped = QStringLiteral("/\\:*?\"<>|");
    // Code 0 is left out here and tried in a stored name in the next test. The blank, 0x20, is the
    // first code kept.
    for (ushort code = 1; code < 128; ++code) {
        const QChar c(code);
        const bool maps = code < 0x20 || code == 0x7F || mapped.contains(c);
        const QString name = QStringLiteral("A") + c + QStringLiteral("B");
        EXPECT_EQ(MailboxFolderName(name), maps ? QStringLiteral("A_B") : name) << code;
    }
    // An empty name or one of dots alone becomes a single "_", because "." and ".." already mean
    // folders. Dots before other text stay, so "../x" loses only its slash.
    const std::pair<QString, QString> names[] = {
        {"Hopper , Grace M", "Hopper , Grace M"},
        {"  Hopper , Grace M  ", "Hopper , Grace M"},  // blanks around are trimmed
        {QString::fromUtf8("Müller , Zoë"), QString::fromUtf8("Müller , Zoë")},
        {"..", "_"},
        {".", "_"},
        {"...", "_"},
        {"", "_"},
        {"  ", "_"},
        {"..x", "..x"},
        {"../x", ".._x"},
    };
    for (const auto& [name, folder] : names) {
        EXPECT_EQ(MailboxFolderName(name), folder) << name.toStdString();
    }
}

// Each part is trimmed before joining, and an empty part leaves no stray blank: without a last
// name the result starts at the comma.
TEST(MailboxNameTest, AnEmployeesMailboxAndItsFolder) {
    struct Case {
        const char* first;
        const char* middle;
        const char* last;
        const char* mailbox;
        const char* folder;
    };
    const Case cases[] = {
        {"Ada", "", "Lovelace", "Lovelace , Ada", "Lovelace , Ada"},
        {" Grace ", "M", " Hopper", "Hopper , Grace M", "Hopper , Grace M"},
        {"Pat", "", "O/Brien", "O/Brien , Pat", "O_Brien , Pat"},
        {"Cy", "J", "Cole: Jr.", "Cole: Jr. , Cy J", "Cole_ Jr. , Cy J"},
        {"Ann", "", "", ", Ann", ", Ann"},
    };
    for (const Case& c : cases) {
        const EmployeeRecord e = EmployeeBuilder().Name(c.first, c.middle, c.last).Build();
        EXPECT_EQ(EmployeeMailbox(e), QString::fromLatin1(c.mailbox)) << c.last;
        EXPECT_EQ(EmployeeMailboxFolderName(e), QString::fromLatin1(c.folder)) << c.last;
    }
    // A zero character in a stored name is no part of it.
    EmployeeRecord e = EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
    e.FirstName = QStringLiteral("Ada") + QChar(0);
    EXPECT_EQ(EmployeeMailboxFolderName(e), "Lovelace , Ada");
}

}  // namespace
}  // namespace pw::test

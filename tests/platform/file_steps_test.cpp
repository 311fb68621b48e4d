#include "platform/file_steps.h"

#include <QDir>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// A path taken as plain is one the library's cleaning leaves as it is (but for a separator at
// its end); every path with a part the cleaning could change is not plain.
TEST(IsPlainAbsolutePath, TakesAsPlainOnlyWhatCleaningLeavesAlone) {
    struct Case {
        const char* path;
        bool plain;
    };
    const Case cases[] = {
        {"/data/Punchwell/PwlEmployeeV6.lck", true},
        {"/data/Punchwell/PwlCards/AdaLovelace1001/Dec 14 2026 - Dec 20 2026.Crd", true},
        {"/x", true},
        {"/", true},
        {"/data/Punchwell/", true},  // plain, but cleaning drops the last separator
        {"/data/Pun.chwell/AC.dat", true},
        {"/data//Punchwell/AC.dat", false},
        {"/data/./Punchwell/AC.dat", false},
        {"/data/Old/../Punchwell/AC.dat", false},
        {"/data/.hidden/AC.dat", false},
        {"/data/Punchwell/.", false},
        {"/data/Punchwell//", false},
        {"/data\\Punchwell/AC.dat", false},
        {"data/Punchwell/AC.dat", false},
        {"./AC.dat", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(IsPlainAbsolutePath(path), c.plain) << c.path;
        if (IsPlainAbsolutePath(path) && !path.endsWith(QLatin1Char('/'))) {
            EXPECT_EQ(QDir::cleanPath(path), path) << c.path;
        }
    }
}

}  // namespace
}  // namespace pw::test

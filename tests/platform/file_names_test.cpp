#include "platform/file_names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// Plain paths come back as they are, every other one as the library cleans it: the two agree
// on every path.
TEST(CleanedPath, AgreesWithTheLibraryOnPlainAndOtherPaths) {
    const char* paths[] = {
        "/data/Punchwell/PwlEmployeeV6.lck",
        "/data/Punchwell/PwlCards/AdaLovelace1001/Dec 14 2026 - Dec 20 2026.bak",
        "/x",
        "/",
        "/data//Punchwell/AC.lck",
        "/data/./Punchwell/AC.lck",
        "/data/Old/../Punchwell/AC.lck",
        "/data/Punchwell/",
        "/data/.hidden/AC.lck",
        "data/Punchwell/AC.lck",
        "./AC.lck",
        "/data\\Punchwell/AC.lck",
        "",
    };
    for (const char* path : paths) {
        const QString text = QString::fromUtf8(path);
        EXPECT_EQ(CleanedPath(text), QDir::cleanPath(text)) << path;
    }
}

}  // namespace
}  // namespace pw::test

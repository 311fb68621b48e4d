/*
 * Tests that a computer's name is made fit for a file name, and that it comes from the environment
 * before the host name.
 */
#include "platform/computer.h"
#include "support/computer_name_env.h"
#include "support/fixture.h"

#include <QSysInfo>

#include <optional>

namespace pw::test {
namespace {

class ComputerTest : public PunchwellTest {};

TEST_F(ComputerTest, ComputerNamesAreMadeSafeForAFileName) {
    struct Case {
        const char* raw;
        const char* safe;
    };
    // Replacement is one for one, never merged: the six characters of "../../" give six
    // underscores.
    const Case cases[] = {
        {"FRONTDESK", "FRONTDESK"},
        {"front-desk_2", "front-desk_2"},
        {"../../etc", "______etc"},
        {"a b/c\\d", "a_b_c_d"},
        {"..", "__"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeComputerName(QString::fromUtf8(c.raw)), QLatin1String(c.safe)) << c.raw;
    }
    // A letter outside ASCII is replaced too, by one underscore although UTF-8 needs two bytes for
    // it.
    EXPECT_EQ(SafeComputerName(QStringLiteral("K\u00fcche")), QStringLiteral("K_che"));
}

TEST_F(ComputerTest, NameComesFromTheEnvironmentElseTheHostName) {
    {
        ComputerNameEnv env(QStringLiteral("FRONT DESK"));
        EXPECT_EQ(ThisComputerName(), QStringLiteral("FRONT_DESK"));
    }
    // No value and an empty one must both fall back to the host name.
    for (const std::optional<QString>& unset :
         {std::optional<QString>(), std::optional(QString())}) {
        ComputerNameEnv env(unset);
        EXPECT_EQ(ThisComputerName(), SafeComputerName(QSysInfo::machineHostName()));
    }
}

}  // namespace
}  // namespace pw::test

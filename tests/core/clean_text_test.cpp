#include "core/clean_text.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(CleanTextTest, DropsNulsThenTrimsTheEnds) {
    const QChar nul(0);
    const std::pair<QString, QString> cases[] = {
        {QString(8, nul), ""},                                      // a field never written
        {QStringLiteral("  ") + QString(6, nul), ""},               // blanks, then never written
        {nul + QStringLiteral("\t"), ""},                           // white space after a NUL
        {QStringLiteral("Ada") + QString(5, nul), "Ada"},           // written, then never padded
        {QStringLiteral("  Ada  "), "Ada"},                         // blanks at both ends
        {QStringLiteral("Ada ") + nul + nul, "Ada"},                // a blank before the NULs
        {nul + QStringLiteral(" Ada"), "Ada"},                      // a blank after a NUL
        {QStringLiteral("A") + nul + QStringLiteral("da"), "Ada"},  // a NUL inside
        {QStringLiteral("\tAda Lovelace\r\n"), "Ada Lovelace"},     // any white space at the ends
        {QStringLiteral(""), ""},
    };
    for (const auto& [text, clean] : cases) {
        EXPECT_EQ(CleanText(text), clean) << text.toStdString();
    }
}

}  // namespace
}  // namespace pw::test

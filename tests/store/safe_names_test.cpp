// The one check of a typed export name, shared by the print dialog and the backup window's
// name picker: the same names pass and fail in both, each window giving its own words.
#include "store/safe_names.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(SafeNamesTest, ATypedExportNameIsCheckedAsAWhole) {
    using F = ExportNameFault;
    struct Case {
        QString name;
        std::optional<F> fault;
    };
    const Case cases[] = {
        {QStringLiteral("payroll"), std::nullopt},
        {QStringLiteral(" week 12"), std::nullopt},
        {QStringLiteral("caf\u00e9_`x"), std::nullopt},
        {QString(96, u'a'), std::nullopt},
        // The extension counts towards the length the one name check allows.
        {QString(97, u'a'), F::Unusable},
        {QString(), F::Empty},
        {QStringLiteral("   "), F::Empty},
        {QStringLiteral("2week"), F::LeadingDigit},
        {QStringLiteral("../x"), F::Unusable},
        {QStringLiteral(".."), F::Unusable},
        {QStringLiteral("a/b"), F::Unusable},
        {QStringLiteral("a\\b"), F::Unusable},
        {QStringLiteral("tab\there"), F::Unusable},
        {QStringLiteral("del\u007f"), F::Unusable},
        {QStringLiteral("a-b"), F::Unusable},
        {QStringLiteral("what?"), F::Unusable},
        {QStringLiteral("x~y"), F::Unusable},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckExportName(c.name, QStringLiteral(".csv"));
        ASSERT_EQ(refusal.has_value(), c.fault.has_value()) << c.name.toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->fault, *c.fault) << c.name.toStdString();
            EXPECT_FALSE(refusal->reason.isEmpty());
        }
    }
    // Every character the key filter drops is refused inside a pasted name too.
    for (char16_t u = 0x20; u < 0x7F; ++u) {
        const QChar c(u);
        if (!ExportNameKeyPasses(c)) {
            EXPECT_TRUE(CheckExportName(QStringLiteral("a") + c, QStringLiteral(".txt")))
                << static_cast<int>(u);
        }
    }
    EXPECT_TRUE(ExportNameKeyPasses(QChar(u'7')));
    EXPECT_TRUE(ExportNameKeyPasses(QChar(u' ')));
    EXPECT_FALSE(ExportNameKeyPasses(QChar(u'"')));
    EXPECT_FALSE(ExportNameKeyPasses(QChar(u']')));
}

}  // namespace
}  // namespace pw::test

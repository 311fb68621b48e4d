/*
 * Checks the first and last day read out of a card's file name. One test runs a long list of plain
 * and odd names through the text reading and both forms of the bytes reading, under the date
 * orders 1, 2 and 3, and asks for equal answers. The other compares a few names with fixed dates,
 * because readings that agree could still be wrong together. DateOrder and the formats made from
 * it are shared program state, so the first test sets them before it reads a name.
 */
#include "cards/neighbour_cards.h"
#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class CardNameDatesTest : public PunchwellTest {};

TEST_F(CardNameDatesTest, BytesReadingAgreesWithTheTextReading) {
    // 200 blanks and a name of 31 characters make 231, with the first date starting far behind the
    // usual place.
    const QString longName = QString(200, u' ') + QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Crd");
    // The names vary one thing at a time: extension, closed marker, blanks, separator, impossible
    // days, characters outside ASCII. The name with the embedded null gives its length, 27 + 1 + 4
    // = 32, because a length taken from the terminator would end it before the extension.
    const QStringList names = {
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.CRD"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.cRd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Crl"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026,Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026Closed.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026 Closed.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026closed.Crd"),
        QStringLiteral("Dec 14, 2026Closed - Dec 20, 2026.Crd"),
        QStringLiteral("  Dec 14, 2026  -  Dec 20, 2026  .Crd"),
        QStringLiteral("\tDec 14, 2026 - Dec 20, 2026\n.Crd"),
        QStringLiteral("\u00a0Dec 14, 2026 - Dec 20, 2026\u0085.Crd"),
        QStringLiteral("Dec 14, 2026-Dec 20, 2026.Crd"),
        QStringLiteral("Dec 14, 2026 -Dec 20, 2026.Crd"),
        QStringLiteral("Dec 14, 2026 - - Dec 20, 2026.Crd"),
        QStringLiteral(" - .Crd"),
        QStringLiteral(" - Dec 20, 2026.Crd"),
        QStringLiteral("Dec 14, 2026 - .Crd"),
        QStringLiteral("dec 14, 2026 - DEC 20, 2026.Crd"),
        QStringLiteral("Feb 29, 2028 - Mar 06, 2028.Crd"),
        QStringLiteral("Feb 29, 2027 - Mar 07, 2027.Crd"),
        QStringLiteral("Feb 30, 2028 - Mar 06, 2028.Crd"),
        QStringLiteral("Dec 32, 2026 - Jan 07, 2027.Crd"),
        QStringLiteral("Dec 28, 2026 - Jan 03, 2027.Crd"),
        QStringLiteral("12/14/2026 - 12/20/2026.Crd"),
        QStringLiteral("12-14-26 - 12-20-26.Crd"),
        QStringLiteral("December 14, 2026 - December 20, 2026.Crd"),
        QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Crd.bak"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Lck"),
        QStringLiteral("Déc 14, 2026 - Dec 20, 2026.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026\u20ac.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026Closed\u20ac.Crd"),
        QStringLiteral("Dec 14, 2026 - Dec 20, 2026\u2003.Crd"),
        QString::fromUtf16(u"Dec 14, 2026 - Dec 20, 2026\0.Crd", 32),
        longName,
        QStringLiteral(".Crd"),
        QStringLiteral("Crd"),
        QStringLiteral("rd"),
        QString(),
        QStringLiteral("x"),
    };
    for (const char* order : {"1", "2", "3"}) {
        DateOrder = QLatin1String(order);
        SetDateFormats();
        // Built after SetDateFormats and anew in each round, so that anything it takes from the
        // formats belongs to the order being tested.
        const DateBytesReader reader;
        for (const QString& name : names) {
            SCOPED_TRACE(QStringLiteral("order %1, name \"%2\"")
                             .arg(QLatin1String(order), name)
                             .toStdString());
            // The bytes reading gives the dates of the text reading for every name, and refuses
            // the same names.
            const std::optional<CardFileDates> want = CardFileNameDatesOfText(name);
            for (const auto& got : {CardFileNameDates(name), CardFileNameDates(name, reader)}) {
                // Stops the test when one side has dates and the other has none; otherwise the
                // lines below would read an empty optional.
                ASSERT_EQ(got.has_value(), want.has_value());
                if (want) {
                    EXPECT_EQ(got->first, want->first);
                    EXPECT_EQ(got->last, want->last);
                }
            }
        }
    }
}

// Fixed dates for the cases that matter most: 29 February exists in 2028 but not in 2027, the
// extension may be in lower case, and blanks and the closed marker around the dates do not count.
TEST_F(CardNameDatesTest, ReadsTheDatesOfACardsName) {
    const std::optional<CardFileDates> leap =
        CardFileNameDates(QStringLiteral("Feb 29, 2028 - Mar 06, 2028.crd"));
    ASSERT_TRUE(leap.has_value());
    EXPECT_EQ(leap->first, QDate(2028, 2, 29));
    EXPECT_EQ(leap->last, QDate(2028, 3, 6));
    const std::optional<CardFileDates> closed =
        CardFileNameDates(QStringLiteral(" Dec 14, 2026 - Dec 20, 2026 Closed.Crd"));
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->first, QDate(2026, 12, 14));
    EXPECT_EQ(closed->last, QDate(2026, 12, 20));
    EXPECT_FALSE(CardFileNameDates(QStringLiteral("Feb 29, 2027 - Mar 07, 2027.Crd")));
    EXPECT_FALSE(CardFileNameDates(QStringLiteral("Dec 14, 2026 - Dec 20, 2026.Lck")));
    // Three characters are too few for a dot and an extension, so the name must be refused without
    // reading before its start.
    EXPECT_FALSE(CardFileNameDates(QStringLiteral("Crd")));
}

}  // namespace
}  // namespace pw::test

// A card file kept in the repository, as an earlier version of the program wrote it: every
// later version must read it the same way and write it back byte for byte, or the cards
// already on the computers of an installation would no longer open.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

class CardFixtureTest : public PunchwellTest {};

TEST_F(CardFixtureTest, StoredCardReadsAndWritesBackByteForByte) {
    const QByteArray stored = ReadBytes(QStringLiteral(PW_TEST_DATA_DIR "/card_three_pages.Crd"));
    ASSERT_EQ(stored.size(), 3 * CardPage::kRecordSize);
    QDir().mkpath(Data("PwlCards/AdaBLovelace1001"));
    TheOpenCard.CardPath = Data("PwlCards/AdaBLovelace1001/Dec 14 2026 - Dec 20 2026.Crd");
    WriteBytes(TheOpenCard.CardPath, stored);

    LoadEditCard(TheOpenCard);
    ASSERT_EQ(DialogCode, 0);
    const CardPage& p1 = TheOpenCard.CurCard[1];
    EXPECT_EQ(p1.EmployeeName.Trimmed(), QStringLiteral("Lovelace , Ada B"));
    EXPECT_EQ(p1.Ssn.Trimmed(), QStringLiteral("123-45-6789"));
    EXPECT_EQ(p1.DayDate[1].Trimmed(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(p1.DayDate[7].Trimmed(), QStringLiteral("Dec 20 2026"));
    EXPECT_EQ(p1.OtAfterA.Trimmed(), QStringLiteral("8/40"));
    EXPECT_EQ(p1.PunchText[0].Raw(), QStringLiteral("08:00 am    "));
    EXPECT_EQ(p1.PunchText[1].Trimmed(), QStringLiteral("b12:00 pm"));
    EXPECT_EQ(p1.PunchText[96].Trimmed(), QStringLiteral("PSL 08:00"));
    EXPECT_EQ(TheOpenCard.CurCard[2].PunchText[4].Trimmed(), QStringLiteral("c11:58 pm"));
    EXPECT_EQ(TheOpenCard.CurCard[3].PunchText[5].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_EQ(TheOpenCard.CurCard[3].ProjectName.Trimmed(), QStringLiteral("Bar"));
    EXPECT_EQ(p1.Rounding, 150);

    const QString again = Data("again.Crd");
    ASSERT_TRUE(WriteCard(again, TheOpenCard.CurCard));
    EXPECT_EQ(ReadBytes(again), stored);
}

}  // namespace
}  // namespace pw::test

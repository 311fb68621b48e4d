// The card room: only the door hands out a room that writes, a room acts on its own folder's
// cards alone, and a look at a folder never lists both halves of a move that stopped half way.
#include "cards/card_room.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/rack_cards.h"
#include "core/date_text.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace pw::test {
namespace {

class CardRoomTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        folder_ = CardFolderPath(ada_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    CardBuilder Week() const {
        CardBuilder b(ada_, QDate(2026, 12, 14));
        b.Punch(1, 0, QStringLiteral("08:00 am "), QDate(2026, 12, 14))
            .Punch(1, 1, QStringLiteral("12:00 pm "), QDate(2026, 12, 14));
        return b;
    }

    static QStringList Names(const RoomListing& listing) {
        QStringList names;
        for (const RoomCard& card : listing.cards) {
            names << card.name;
        }
        return names;
    }

    EmployeeRecord ada_;
    QString folder_;
};

// Each way a room could be asked to reach a card that is not its to reach: refused, told, and
// the card as it was.
TEST_F(CardRoomTest, RefusesWhatIsNotItsToReach) {
    const QString card = folder_ + QLatin1Char('/') + Week().FileName();
    ASSERT_TRUE(WriteCard(card, Week().Build()));
    const QByteArray before = ReadBytes(card);
    const QString other = Data("PwlCards/Someone Else/") + Week().FileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
    ASSERT_TRUE(WriteCard(other, Week().Build()));
    const QByteArray otherBefore = ReadBytes(other);

    const CardRoom settled = SettleCardFolder(folder_).room;
    ASSERT_TRUE(settled.IsOpen());
    ASSERT_TRUE(settled.Writable());
    const CardSet changed = Week().Closed().Build();
    struct Case {
        const char* what;
        CardRoom room;
        QString path;
        const char* words;
    };
    const Case cases[] = {
        {"no room: not through the door", CardRoom{}, card,
         "not reached through its folder's door"},
        {"another folder's card", settled, other, "is not one of the folder"},
        {"a path out of the folder", settled,
         folder_ + QStringLiteral("/../Someone Else/") + Week().FileName(),
         "is not one of the folder"},
        {"a look only reads", LookAtCardFolder(folder_), card, "only shown here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IoStatus written = c.room.Write(c.path, changed);
        EXPECT_FALSE(written.ok);
        EXPECT_TRUE(written.message.contains(QLatin1String(c.words)))
            << written.message.toStdString();
        EXPECT_FALSE(c.room.Remove(c.path).ok);
        EXPECT_FALSE(c.room.Create(c.path + QStringLiteral("x"), changed).ok);
        QString why;
        EXPECT_EQ(c.room.Lock(c.path, &why), LockHandle{0});
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(ReadBytes(card), before);
    EXPECT_EQ(ReadBytes(other), otherBefore);
    EXPECT_FALSE(QFileInfo::exists(card + QStringLiteral("x")));

    // The settled room reads and writes its own card.
    auto pages = std::make_unique<CardSet>();
    EXPECT_TRUE(settled.Read(card, *pages));
    EXPECT_TRUE(settled.Write(card, changed));
    EXPECT_TRUE(LookAtCardFolder(folder_).Read(card, *pages));
    EXPECT_NE((*pages)[1].Closed, 0);
}

// A close stopped after writing the closed card: the look lists the open card, which still
// holds the times, and leaves the closed one out; once the close took the open card away, the
// closed card is the one listed. The rack's look does the same.
TEST_F(CardRoomTest, LookNeverListsBothHalvesOfAStoppedMove) {
    CardBuilder week = Week();
    const StoppedClose stopped = WriteStoppedClose(folder_, week);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QString open = QFileInfo(stopped.open).fileName();
    const QString closed = QFileInfo(stopped.closed).fileName();
    const CardRoom look = LookAtCardFolder(folder_);
    RoomListing listing = look.List();
    ASSERT_TRUE(listing.Listed());
    EXPECT_EQ(Names(listing), QStringList{open});
    EXPECT_EQ(listing.halves, QStringList{stopped.closed});
    const QDate today(2026, 12, 16);
    EXPECT_EQ(ScanCardFolder(folder_, today, DateFmtMedium).names, QStringList{open});

    ASSERT_TRUE(QFile::remove(stopped.open));
    listing = LookAtCardFolder(folder_).List();
    EXPECT_EQ(Names(listing), QStringList{closed});
    EXPECT_TRUE(listing.halves.isEmpty());

    // With no record, every card is listed; a listing of days takes only those sharing one.
    ASSERT_TRUE(QFile::remove(stopped.record));
    ASSERT_TRUE(WriteCard(stopped.open, Week().Build()));
    listing = LookAtCardFolder(folder_).List();
    EXPECT_EQ(listing.cards.size(), 2u);
    EXPECT_TRUE(LookAtCardFolder(folder_).List(QDate(2027, 1, 1), QDate(2027, 1, 7)).cards.empty());
    EXPECT_TRUE(LookAtCardFolder(Data("PwlCards/nobody")).List().Missing());
}

}  // namespace
}  // namespace pw::test

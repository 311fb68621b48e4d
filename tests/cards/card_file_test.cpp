#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/stopped_close.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

namespace pw::test {
namespace {

constexpr int kPage = CardPage::kRecordSize;

class CardFileTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Build();
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    CardBuilder Card(const QStringList& projects = {QStringLiteral("General")}) {
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Projects(projects);
        return b;
    }

    QString CardFile(const CardBuilder& b) const {
        return folder_ + QLatin1Char('/') + b.FileName();
    }

    QString Write(const CardBuilder& b) {
        const QString path = CardFile(b);
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return path;
    }

    // A card of three projects with one punch, written and opened as the open card; its path.
    QString OpenFreshCard() {
        CardBuilder b = Card({"Front", "Kitchen", "Bar"});
        b.Punch(1, 0, "8:00 am ", QDate(2026, 12, 14));
        const QString path = Write(b);
        TheOpenCard = OpenCard{};
        TheOpenCard.CardPath = path;
        LoadEditCard(TheOpenCard);
        return path;
    }

    // Opens the card from another process, as a second computer would.
    QString OpenElsewhere(const QString& path) {
        QProcess probe;
        probe.start(QStringLiteral(PW_CARD_PROBE), {DataPath, path});
        EXPECT_TRUE(probe.waitForFinished(30000));
        return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
    }

    EmployeeRecord employee_;
    QString folder_;
};

TEST_F(CardFileTest, NamesFollowTheEmployeeAndTheCardDates) {
    EXPECT_EQ(CardFolderName(employee_), QStringLiteral("AdaBLovelace1001"));
    EmployeeRecord noInitial = employee_;
    noInitial.MiddleInitial.Clear();
    EXPECT_EQ(CardFolderName(noInitial), QStringLiteral("AdaLovelace1001"));
    // Each field without its outer blanks, the NULs of a field never filled left out, the
    // characters past ASCII as they stand.
    struct Case {
        std::string_view first;
        std::string_view initial;
        std::string_view last;
        std::string_view number;
        QString name;
    };
    const Case cases[] = {
        {"  Ada ", " ", " Lovelace", "1001 ", QStringLiteral("AdaLovelace1001")},
        {std::string_view("\0\0\0", 3), std::string_view("\0", 1), "Lovelace",
         std::string_view("\0\0", 2), QStringLiteral("Lovelace")},
        {"Mary Ann", "", std::string_view("Le\0e ", 5), " 7 ", QStringLiteral("Mary AnnLee7")},
        // A NUL before a blank keeps the blank: the blanks go first, then the NULs.
        {std::string_view("\0 Zo\xeb", 5), "",
         "Br\xfc"
         "ck",
         "",
         QString::fromLatin1(" Zo\xeb"
                             "Br\xfc"
                             "ck")},
        {"", "", "", "", QString()},
    };
    for (const Case& c : cases) {
        EmployeeRecord e{};
        const auto put = [](auto& field, std::string_view bytes) {
            std::fill(field.bytes.begin(), field.bytes.end(), ' ');
            std::copy(bytes.begin(), bytes.end(), field.bytes.begin());
        };
        put(e.FirstName, c.first);
        put(e.MiddleInitial, c.initial);
        put(e.LastName, c.last);
        put(e.EmployeeNumber, c.number);
        EXPECT_EQ(CardFolderName(e), c.name) << c.name.toStdString();
    }
    EXPECT_EQ(CardFileName(QDate(2014, 1, 1), QDate(2014, 1, 7)),
              QStringLiteral("Jan 01 2014 - Jan 07 2014.Crd"));
    // Every computer names a card alike, whatever its date order.
    for (const char* order : {"2", "3"}) {
        DateOrder = order;
        SetDateFormats();
        EXPECT_EQ(CardFileName(QDate(2014, 1, 1), QDate(2014, 1, 7)),
                  QStringLiteral("Jan 01 2014 - Jan 07 2014.Crd"))
            << order;
    }
}

// Every name that becomes a card folder passes the one name check: a name that would lead out
// of the card root, below it or nowhere makes no folder path, and the reason can be shown.
TEST_F(CardFileTest, ANameThatIsNoFolderNameHasNoCardFolder) {
    struct Case {
        const char* first;
        const char* last;
        const char* number;
        bool folder;
    };
    const Case cases[] = {
        {"", "..", "", false},
        {"", "../../x", "", false},
        {"", "a/b", "", false},
        {"", "a\\b", "", false},
        {"", "", "", false},
        {"Jo", "..", "1", false},
        {"", ".", "", false},
        {"A", "x\x01", "1", false},
        {"Ada", "O'Hara", "7", true},
        {"Ann-Marie", "St. John", "", true},
        {"", "x\x7f", "", false},
        {"", "x\x85", "", false},
        {"Jos\xe9",
         "N\xfa\xf1"
         "ez",
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.last + "|" + c.number);
        EmployeeRecord e = employee_;
        e.FirstName = QString::fromLatin1(c.first);
        e.MiddleInitial.Clear();
        e.LastName = QString::fromLatin1(c.last);
        e.EmployeeNumber = QString::fromLatin1(c.number);
        EXPECT_EQ(CardFolderPath(e).has_value(), c.folder);
        EXPECT_EQ(!CardFolderProblem(e).has_value(), c.folder);
        if (c.folder) {
            EXPECT_EQ(*CardFolderPath(e),
                      DataPath + QStringLiteral("PwlCards/") + CardFolderName(e));
        } else {
            EXPECT_TRUE(NoCardFolderText(e).contains(*CardFolderProblem(e)));
        }
    }
}

TEST_F(CardFileTest, LockPathAndClosedNamesRoundTrip) {
    const QString card = QStringLiteral("/d/PwlCards/A/Jan 01 2014 - Jan 07 2014.Crd");
    EXPECT_EQ(CardLockPath(card), QStringLiteral("/d/PwlCards/A/Jan 01 2014 - Jan 07 2014.bak"));
    // Cards asked for in turns, each twice in a row: each lock is its own card's.
    const std::vector<std::pair<QString, QString>> cards = {
        {card, QStringLiteral("/d/PwlCards/A/Jan 01 2014 - Jan 07 2014.bak")},
        {QStringLiteral("/d/PwlCards/B/Jan 01 2014 - Jan 07 2014.crd"),
         QStringLiteral("/d/PwlCards/B/Jan 01 2014 - Jan 07 2014.bak")},
        {QStringLiteral("/d/PwlCards/A/Jan 08 2014 - Jan 14 2014.Crd"),
         QStringLiteral("/d/PwlCards/A/Jan 08 2014 - Jan 14 2014.bak")},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [path, lock] : cards) {
            EXPECT_EQ(CardLockPath(path), lock) << path.toStdString();
            EXPECT_EQ(CardLockPath(path), lock) << path.toStdString();
        }
    }

    const QString closed = ClosedCardPath(card, QDateTime(QDate(2026, 12, 14), QTime(17, 5, 9)));
    EXPECT_EQ(closed, QStringLiteral("/d/PwlCards/A/Jan 01 2014 - Jan 07 2014          Closed"
                                     "        121426 170509.Crd"));
    EXPECT_EQ(CardLockPath(closed), closed.chopped(3) + QStringLiteral("bak"));
}

TEST_F(CardFileTest, ThreePageCardIsStoredAtItsOffsetsAndReadsBackExactly) {
    const QDate mon(2026, 12, 14);
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    b.Punch(1, 0, "8:00 am ", mon).Punch(2, 1, "b12:30 pm ", mon).Punch(3, 90, "5:00 pm ", mon);
    b.Punch(1, 91, "9:00 am ", mon).OtherHours(96, "PSL 08:00", mon);
    const CardSet plain = b.Build();
    const QString path = Write(b);

    const QByteArray disk = ReadBytes(path);
    ASSERT_EQ(disk.size(), 3 * kPage);

    const QByteArray p1 = disk.left(kPage);
    const QByteArray p2 = disk.mid(kPage, kPage);
    auto text = [](const QByteArray& page, int off, int len) { return page.mid(off, len); };
    auto padded = [](const char* s, int len) { return QByteArray(s).leftJustified(len, ' '); };

    // Shifted fields differ from their plain text.
    EXPECT_NE(text(p1, 0, 80), padded("Lovelace , Ada B", 80));
    EXPECT_NE(text(p1, 108 + 12, 12), padded("Dec 14 2026", 12));
    EXPECT_NE(text(p1, 1642, 12), padded("8:00 am", 12));
    EXPECT_NE(text(p1, 322, 12), padded("Dec 14 2026", 12));
    EXPECT_NE(text(p2, 1642 + 12, 12), padded("b12:30 pm", 12));
    EXPECT_NE(text(p1, 2984, 10), padded("8/40", 10));
    // Plain fields and slots from 91 on are stored as they are.
    EXPECT_EQ(text(p1, 1642 + 91 * 12, 12), padded("9:00 am", 12));
    EXPECT_EQ(text(p1, 1642 + 96 * 12, 12), padded("PSL 08:00", 12));
    EXPECT_EQ(text(p1, 3140, 20), padded("Front", 20));
    EXPECT_EQ(text(p2, 3140, 20), padded("Kitchen", 20));
    EXPECT_EQ(text(p1, 240, 16), QByteArray("2026121420261220"));
    EXPECT_EQ(qFromLittleEndian<qint16>(p1.constData() + 3160), 3);
    EXPECT_EQ(qFromLittleEndian<qint16>(p1.constData() + 320), 6);
    EXPECT_EQ(text(p1, 4948 + 16, 16), padded("0.00", 16));

    CardSet back{};
    ASSERT_TRUE(ReadCard(path, back));
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(back[p], plain[p]) << "page " << p;
    }
    // Written again unchanged, the file is byte for byte the same.
    ASSERT_TRUE(WriteCard(path, back));
    EXPECT_EQ(ReadBytes(path), disk);
}

TEST_F(CardFileTest, CardWithABlankProjectPageIsStoredPlainAndReadsBack) {
    CardBuilder b = Card({"Front", "", "Bar"});
    b.Punch(1, 0, "8:00 am ", QDate(2026, 12, 14));
    const QString path = Write(b);
    const QByteArray disk = ReadBytes(path);
    EXPECT_EQ(disk.mid(0, 16), QByteArray("Lovelace , Ada B"));
    EXPECT_EQ(disk.mid(1642, 12), QByteArray("8:00 am     "));

    TheOpenCard.CurCard = CardSet{};
    TheOpenCard.CardPath = path;
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), QStringLiteral("8:00 am"));
}

TEST_F(CardFileTest, RewritingWithFewerPagesLeavesTheLaterRecordsAsTheyWere) {
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    const QString path = Write(b);
    const QByteArray before = ReadBytes(path);

    CardSet two = b.Build();
    two[1].PageCount = 2;
    two[1].PunchText[0] = "7:00 am ";
    ASSERT_TRUE(WriteCard(path, two));
    const QByteArray after = ReadBytes(path);
    ASSERT_EQ(after.size(), 3 * kPage);
    EXPECT_NE(after.left(kPage), before.left(kPage));
    EXPECT_EQ(after.mid(2 * kPage), before.mid(2 * kPage));
}

TEST_F(CardFileTest, OpeningTakesTheLockAndUndoesTheShift) {
    CardBuilder b = Card();
    b.Punch(1, 0, "8:00 am ", QDate(2026, 12, 14));
    TheOpenCard.CardPath = Write(b);
    LoadEditCard(TheOpenCard);
    ASSERT_EQ(DialogCode, 0);
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(LockedPath(TheOpenCard.CardLockNo), CardLockPath(TheOpenCard.CardPath));
    EXPECT_EQ(TheOpenCard.CurCard[1], b.Build()[1]);
}

TEST_F(CardFileTest, ClosedCardIsRefusedAndItsLockGivenBack) {
    CardBuilder b = Card();
    b.Closed();
    TheOpenCard.CardPath = Write(b);
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, kCardClosed);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    EXPECT_NE(TheOpenCard.CurCard[1].EmployeeName,
              b.Build()[1].EmployeeName);  // left in its stored form
    // The refusal kept nothing: another computer gets the same answer, not -134.
    EXPECT_EQ(OpenElsewhere(TheOpenCard.CardPath), QStringLiteral("-133 free"));
}

TEST_F(CardFileTest, UnreadableCardsAreRefusedWithoutWritingOrCreatingAnything) {
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    const QByteArray good = [&] {
        const QString p = Write(b);
        const QByteArray bytes = ReadBytes(p);
        QFile::remove(p);
        return bytes;
    }();
    auto withPageCount = [&](qint16 n) {
        QByteArray bytes = good;
        qToLittleEndian<qint16>(n, bytes.data() + 3160);
        return bytes;
    };
    struct Case {
        const char* what;
        std::optional<QByteArray> content;  // nullopt: no file at all
    };
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"empty file", QByteArray()},
        {"truncated inside a page", good.left(2 * kPage + 100)},
        {"fewer pages than its count", good.left(2 * kPage)},
        {"length not a whole number of pages", good + QByteArray(10, 'x')},
        {"page count 0", withPageCount(0)},
        {"page count 11", withPageCount(11) + QByteArray(8 * kPage, ' ')},
        {"negative page count", withPageCount(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder_ + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
        QFile::remove(path);
        QFile::remove(CardLockPath(path));
        if (c.content) {
            WriteBytes(path, *c.content);
        }
        const QStringList filesBefore = QDir(folder_).entryList(QDir::Files);

        TheOpenCard.CurCard = CardSet{};
        TheOpenCard.CurCard[1].Comment = "untouched";
        DialogCode = 0;
        TheOpenCard.CardPath = path;
        LoadEditCard(TheOpenCard);

        EXPECT_EQ(DialogCode, kCardNotAvailable);
        EXPECT_EQ(TheOpenCard.CardLockNo, 0);
        EXPECT_EQ(TheOpenCard.CurCard[1].Comment.Trimmed(), QStringLiteral("untouched"));
        if (c.content) {
            EXPECT_EQ(ReadBytes(path), *c.content);
        }
        QStringList filesAfter = QDir(folder_).entryList(QDir::Files);
        filesAfter.removeAll(QFileInfo(CardLockPath(path)).fileName());
        EXPECT_EQ(filesAfter, filesBefore);
        if (!c.content) {
            EXPECT_FALSE(QFile::exists(CardLockPath(path)));
        }
    }
}

TEST_F(CardFileTest, PlainReadsReadWholeCardsAndRefuseTheRestLeavingTheSetAsItWas) {
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    const QString path = Write(b);
    const QByteArray good = ReadBytes(path);
    QFile::remove(path);
    struct Case {
        const char* what;
        std::optional<QByteArray> content;  // nullopt: no file at all
        const char* says;                   // in the message; nullptr: read
    };
    // Longer than the largest card: the pages it names are read, the rest is kept bytes.
    const QByteArray padded = good + QByteArray(9 * kPage, '\0');
    const Case cases[] = {
        {"whole card", good, nullptr},
        {"records after its pages", padded, nullptr},
        {"missing file", std::nullopt, "was not found"},
        {"empty file", QByteArray(), "whole number of pages"},
        {"length not a whole number of pages", good + "x", "whole number of pages"},
        {"fewer pages than its count", good.left(2 * kPage), "fewer pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.content) {
            WriteBytes(path, *c.content);
        }
        for (const bool stored : {false, true}) {
            CardSet set{};
            set[1].Comment = "untouched";
            const IoStatus read = stored ? ReadCardStored(path, set) : ReadCard(path, set);
            if (c.says == nullptr) {
                ASSERT_TRUE(read) << read.message.toStdString();
                EXPECT_EQ(set[3].ProjectName.Trimmed(), QStringLiteral("Bar"));
                EXPECT_NE(set[1].Comment.Trimmed(), QStringLiteral("untouched"));
                continue;
            }
            EXPECT_FALSE(read);
            EXPECT_TRUE(read.message.contains(QLatin1String(c.says))) << read.message.toStdString();
            EXPECT_EQ(set[1].Comment.Trimmed(), QStringLiteral("untouched"));
        }
    }
    // A folder under a card's name is no card; a card spelt in other letters is found.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    CardSet set{};
    const IoStatus folder = ReadCard(path, set);
    EXPECT_FALSE(folder);
    EXPECT_TRUE(folder.message.contains(QLatin1String("cannot be read")))
        << folder.message.toStdString();
    ASSERT_TRUE(QDir().rmdir(path));
    // Nor is a pipe: it is refused at once, not waited on for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const IoStatus pipe = ReadCard(path, set);
    EXPECT_FALSE(pipe);
    EXPECT_TRUE(pipe.message.contains(QLatin1String("cannot be read")))
        << pipe.message.toStdString();
    ASSERT_TRUE(QFile::remove(path));
    WriteBytes(folder_ + QLatin1Char('/') + b.FileName().toUpper(), good);
    ASSERT_TRUE(ReadCard(path, set));
    EXPECT_EQ(set[2].ProjectName.Trimmed(), QStringLiteral("Kitchen"));
}

// A card read from its folder held open reads as a read by its path reads it: the same pages,
// and the same refusals in the same words, also where the folder could not be opened or the
// card's open fails. The cards come from the folder as it was opened, also when it is renamed
// in between.
TEST_F(CardFileTest, CardsReadFromTheirFolderHeldOpenReadAsByTheirPath) {
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    const QString path = Write(b);
    const QByteArray good = ReadBytes(path);
    const QString elsewhere = DataPath + QStringLiteral("Elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    WriteBytes(elsewhere + QLatin1Char('/') + b.FileName(), good);
    const QString linkedFolder = DataPath + QStringLiteral("PwlCards/Linked");
    ASSERT_TRUE(QFile::link(elsewhere, linkedFolder));
    const QString linkedCard = folder_ + QStringLiteral("/Dec 21 2026 - Dec 27 2026.Crd");
    ASSERT_TRUE(QFile::link(path, linkedCard));
    const QString folderName = QFileInfo(folder_).fileName();
    const FileFault ioError{FileStep::Open, 1, FileFaultKind::IoError, false};
    struct Case {
        const char* what;
        QString folder;
        QString path;
        std::optional<FileFault> atFolder;  // on the folder's open
        std::optional<FileFault> atCard;    // on the card's open, and on the read by its path
        bool reads;
    };
    const Case cases[] = {
        {"a card in the folder", folder_, path, {}, {}, true},
        {"a card spelt in other letters",
         folder_,
         folder_ + QLatin1Char('/') + b.FileName().toUpper(),
         {},
         {},
         true},
        {"a link in a card's place", folder_, linkedCard, {}, {}, false},
        {"a missing card",
         folder_,
         folder_ + QStringLiteral("/Jan 04 2027 - Jan 10 2027.Crd"),
         {},
         {},
         false},
        {"a folder that is a link",
         linkedFolder,
         linkedFolder + QLatin1Char('/') + b.FileName(),
         {},
         {},
         false},
        {"a card outside the folder",
         folder_,
         elsewhere + QLatin1Char('/') + b.FileName(),
         {},
         {},
         true},
        {"a name of more than one part",
         folder_,
         folder_ + QStringLiteral("/../") + folderName + QLatin1Char('/') + b.FileName(),
         {},
         {},
         true},
        {"the folder's open failing", folder_, path, ioError, {}, true},
        {"the card's open failing", folder_, path, {}, ioError, false},
    };
    const auto pagesOf = [](const CardSet& set) {
        QByteArray bytes;
        for (int p = 1; p <= 3; ++p) {
            bytes += EncodeRecord(set[p]);
        }
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardSet byPath{};
        byPath[1].Comment = "untouched";
        if (c.atCard) {
            InjectFileFault(*c.atCard);
        }
        const IoStatus expected = ReadCard(c.path, byPath);
        ClearFileFault();
        EXPECT_EQ(static_cast<bool>(expected), c.reads) << expected.message.toStdString();

        if (c.atFolder) {
            InjectFileFault(*c.atFolder);
        }
        const CardFolderReader reader(c.folder);
        ClearFileFault();
        CardSet fromFolder{};
        fromFolder[1].Comment = "untouched";
        if (c.atCard) {
            InjectFileFault(*c.atCard);
        }
        const IoStatus read = reader.Read(c.path, fromFolder);
        ClearFileFault();
        EXPECT_EQ(static_cast<bool>(read), static_cast<bool>(expected));
        EXPECT_EQ(read.message, expected.message);
        EXPECT_EQ(pagesOf(fromFolder), pagesOf(byPath));
    }
    // Renamed after it was opened: its cards are still read from it, where a read by the old
    // path finds none.
    const CardFolderReader reader(folder_);
    ASSERT_TRUE(QDir().rename(folder_, folder_ + QStringLiteral(" Renamed")));
    CardSet set{};
    EXPECT_FALSE(ReadCard(path, set));
    const IoStatus read = reader.Read(path, set);
    ASSERT_TRUE(read) << read.message.toStdString();
    EXPECT_EQ(set[2].ProjectName.Trimmed(), QStringLiteral("Kitchen"));
}

// A card is read by its name whatever characters the name holds: plain letters, accented
// ones, other scripts.
TEST_F(CardFileTest, CardsAreReadUnderNamesOfAnyCharacters) {
    const QByteArray stored = ReadBytes(Write(Card({"Front"})));
    for (const char* folder : {"Plain", "Émile Müller", "Сергей", "山田", "x\xC2\xA0y"}) {
        SCOPED_TRACE(folder);
        const QString dir = DataPath + QStringLiteral("PwlCards/") + QString::fromUtf8(folder);
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
        WriteBytes(path, stored);
        for (const bool fromFolder : {false, true}) {
            CardSet set{};
            const IoStatus read =
                fromFolder ? CardFolderReader(dir).Read(path, set) : ReadCard(path, set);
            ASSERT_TRUE(read) << read.message.toStdString();
            EXPECT_EQ(set[1].ProjectName.Trimmed(), QStringLiteral("Front"));
        }
    }
}

TEST_F(CardFileTest, OpenCardIsNotAvailableToAnotherComputerUntilReleased) {
    TheOpenCard.CardPath = Write(Card());
    LoadEditCard(TheOpenCard);
    ASSERT_EQ(DialogCode, 0);

    EXPECT_EQ(OpenElsewhere(TheOpenCard.CardPath), QStringLiteral("-134 free"));

    ReleaseCardLock(TheOpenCard);
    EXPECT_EQ(OpenElsewhere(TheOpenCard.CardPath), QStringLiteral("0 held"));
}

TEST_F(CardFileTest, CardNamedInAnotherCaseIsLockedUnderItsOwnSpelling) {
    const QString stored = Write(Card());
    const QString asked = folder_ + QLatin1Char('/') + QFileInfo(stored).fileName().toUpper();
    TheOpenCard.CardPath = asked;
    LoadEditCard(TheOpenCard);
    ASSERT_EQ(DialogCode, 0);
    EXPECT_EQ(LockedPath(TheOpenCard.CardLockNo), CardLockPath(stored));
    EXPECT_FALSE(QFile::exists(CardLockPath(asked)));
    // Another computer naming the card as it is stored meets the same lock.
    EXPECT_EQ(OpenElsewhere(stored), QStringLiteral("-134 free"));
}

TEST_F(CardFileTest, CardHeldByAnotherProcessIsNotAvailableHereAndReadsNothing) {
    const QString path = Write(Card());
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, path, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    TheOpenCard.CurCard = CardSet{};
    TheOpenCard.CardPath = path;
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, kCardNotAvailable);
    EXPECT_EQ(TheOpenCard.CurCard[1], CardPage{});

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    DialogCode = 0;
    LoadEditCard(TheOpenCard);
    EXPECT_EQ(DialogCode, 0);
}

// A close stopped half way whose closed card is open on another computer cannot be finished
// yet: the card under its open name is refused as in use, with the reason, and nothing of the
// close is touched (a punch on it would keep the close from ever being finished, and leave the
// week on two cards). Once the other computer lets go, the opening finishes the close and the
// card under its open name is gone, its times on the closed card.
TEST_F(CardFileTest, ACardOfAStoppedMoveThatCannotBeFinishedYetIsRefusedAsInUse) {
    CardBuilder card = Card();
    card.Punch(1, 0, "8:00 am ", QDate(2026, 12, 14));
    const StoppedClose stopped = WriteStoppedClose(folder_, card);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QByteArray open = ReadBytes(stopped.open);
    const QByteArray closed = ReadBytes(stopped.closed);
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, stopped.closed, QStringLiteral("lock")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    TheOpenCard.CardPath = stopped.open;
    QString refusal;
    LoadEditCard(TheOpenCard, &refusal);
    EXPECT_EQ(DialogCode, kCardNotAvailable);
    EXPECT_TRUE(refusal.contains(QStringLiteral("in use on another computer")))
        << qPrintable(refusal);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    EXPECT_EQ(TheOpenCard.CurCard[1], CardPage{});
    EXPECT_EQ(ReadBytes(stopped.open), open);
    EXPECT_EQ(ReadBytes(stopped.closed), closed);
    EXPECT_TRUE(QFile::exists(stopped.record));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    DialogCode = 0;
    LoadEditCard(TheOpenCard, &refusal);
    EXPECT_EQ(DialogCode, kCardNotAvailable);
    EXPECT_TRUE(refusal.contains(QFileInfo(stopped.closed).fileName().chopped(4)))
        << qPrintable(refusal);
    EXPECT_FALSE(QFile::exists(stopped.open));
    EXPECT_FALSE(QFile::exists(stopped.record));
    EXPECT_EQ(ReadBytes(stopped.closed), closed);
}

// A finish of a stopped move whose removal of its record fails, or may not last, says so; the
// cards stand as the move leaves them either way, and a record left goes at the next try.
TEST_F(CardFileTest, AFinishWhoseRemovalOfItsRecordFailsOrMayNotLastSaysSo) {
    CardBuilder card = Card();
    card.Punch(1, 0, "8:00 am ", QDate(2026, 12, 14));
    const auto stopClose = [&] {
        QDir(folder_).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder_));
        return WriteStoppedClose(folder_, card);
    };
    // The finish removes the card under its open name, then the record, each removal followed
    // by the sync of its folder: where the record's removal and its sync stand among the steps.
    ASSERT_FALSE(stopClose().record.isEmpty());
    TraceFileStepsForTest();
    ASSERT_TRUE(SettleCardsOf(folder_ + QLatin1Char('/') + card.FileName()).Clear());
    const std::vector<FileStep> steps = FileStepsInOrder();
    int removals = 0;
    int syncs = 0;
    int recordSync = 0;
    for (FileStep step : steps) {
        removals += step == FileStep::Remove ? 1 : 0;
        syncs += step == FileStep::Sync ? 1 : 0;
        if (step == FileStep::Sync && removals == 2 && recordSync == 0) {
            recordSync = syncs;
        }
    }
    ASSERT_GE(removals, 2);
    ASSERT_GT(recordSync, 0);

    struct Case {
        const char* name;
        FileFault fault;
        const char* told;
        bool recordStays;
    };
    const Case cases[] = {
        {"the removal fails",
         {FileStep::Remove, 2, FileFaultKind::IoError},
         "its record could not be removed",
         true},
        {"its folder's sync fails",
         {FileStep::Sync, recordSync, FileFaultKind::IoError},
         "may not survive a power failure",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoppedClose stopped = stopClose();
        ASSERT_FALSE(stopped.record.isEmpty());
        InjectFileFault(c.fault);
        const CardFolderDoor door = SettleCardsOf(stopped.open);
        ClearFileFault();
        const QString told = door.outcome.told.join(QLatin1Char(' '));
        EXPECT_TRUE(door.Settled()) << qPrintable(door.why);
        EXPECT_TRUE(told.contains(QLatin1String(c.told))) << qPrintable(told);
        EXPECT_FALSE(QFile::exists(stopped.open));
        EXPECT_TRUE(QFile::exists(stopped.closed));
        EXPECT_EQ(QFile::exists(stopped.record), c.recordStays);
        // The next try removes a record left, and says nothing more.
        const CardFolderDoor next = SettleCardsOf(stopped.closed);
        EXPECT_TRUE(next.Clear()) << qPrintable(next.outcome.told.join(QLatin1Char(' ')));
        EXPECT_FALSE(QFile::exists(stopped.record));
    }
}

TEST_F(CardFileTest, LockFileIsDeletedOnlyByItsHolder) {
    const QString lockPath = CardLockPath(Write(Card()));
    const LockHandle mine = LockFileExclusive(lockPath);
    ASSERT_NE(mine, 0);
    EXPECT_EQ(LockFileExclusive(lockPath), 0);
    EXPECT_EQ(LockFileShared(lockPath), 0);
    EXPECT_TRUE(DeleteLockFileAndRelease(mine));
    EXPECT_FALSE(QFile::exists(lockPath));

    // A manager's shared hold keeps employees out but not another viewer.
    const LockHandle view = LockFileShared(lockPath);
    ASSERT_NE(view, 0);
    const LockHandle second = LockFileShared(lockPath);
    EXPECT_NE(second, 0);
    EXPECT_EQ(LockFileExclusive(lockPath), 0);
}

// The pages of the open card beside those a plain read of the card's file gives now: the same,
// page for page, up to the card's page count.
void ExpectOpenCardAsOnDisk(const QString& path, const char* what) {
    CardSet fresh{};
    ASSERT_TRUE(ReadCard(path, fresh)) << what;
    ASSERT_EQ(TheOpenCard.CurCard[1].PageCount, fresh[1].PageCount) << what;
    for (int p = 1; p <= fresh[1].PageCount; ++p) {
        EXPECT_TRUE(TheOpenCard.CurCard[p] == fresh[p]) << what << ", page " << p;
    }
}

// A card opened again after this computer saved it is the card on disk, whatever happened to
// the file between: nothing (the pages the save kept are taken, and they are what a read of the
// saved bytes gives, leading blanks of a punch aligned as the stored form aligns them), another
// computer's save of other punches, a change of one stored byte that keeps the length, or the
// same bytes written again by someone else.
TEST_F(CardFileTest, CardOpenedAgainAfterItsSaveIsTheCardOnDiskWhateverChangedBetween) {
    enum class Between { Nothing, OtherSave, InPlace, SameBytesAgain };
    const struct {
        const char* what;
        Between between;
        bool others;  // the other computer's punch shows
    } cases[] = {
        {"nothing", Between::Nothing, false},
        {"another computer's save", Between::OtherSave, true},
        {"stored bytes written over in place", Between::InPlace, true},
        {"the same bytes written again", Between::SameBytesAgain, false},
    };
    for (const auto& c : cases) {
        const QString path = OpenFreshCard();
        ASSERT_EQ(DialogCode, 0) << c.what;
        TheOpenCard.CurCard[1].PunchText[1] = "  12:00 pm";  // leading blanks: stored aligned
        TheOpenCard.CurCard[3].PunchDate[2] = "12/15/2026";
        ASSERT_TRUE(WriteOpenCard(TheOpenCard)) << c.what;
        EXPECT_EQ(LastSavedCardBytes(), ReadBytes(path)) << c.what;
        ReleaseCardLock(TheOpenCard);

        const QByteArray before = ReadBytes(path);
        if (c.between == Between::OtherSave || c.between == Between::InPlace) {
            CardSet other{};
            ASSERT_TRUE(ReadCard(path, other));
            other[2].PunchText[5] = "4:10 pm ";
            // In place: the other computer's bytes written over this file, the same length.
            const QString to = c.between == Between::OtherSave ? path : path + QStringLiteral("x");
            ASSERT_TRUE(WriteCard(to, other));
            if (to != path) {
                const QByteArray written = ReadBytes(to);
                ASSERT_EQ(written.size(), before.size());
                ASSERT_NE(written, before);
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_EQ(file.write(written), written.size());
                file.close();
                ASSERT_TRUE(QFile::remove(to));
            }
        }
        if (c.between == Between::SameBytesAgain) {
            ASSERT_TRUE(QFile::remove(path));
            WriteBytes(path, before);
        }
        TheOpenCard.CurCard = CardSet{};
        LoadEditCard(TheOpenCard);
        ASSERT_EQ(DialogCode, 0) << c.what;
        ExpectOpenCardAsOnDisk(path, c.what);
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[1].Trimmed(), QStringLiteral("12:00 pm"))
            << c.what;
        EXPECT_EQ(TheOpenCard.CurCard[2].PunchText[5].Trimmed() == QStringLiteral("4:10 pm"),
                  c.others)
            << c.what;

        // A second save from the pages so taken stores the whole store shift of a plain read.
        TheOpenCard.CurCard[1].PunchText[2] = "1:00 pm ";
        CardSet plain{};
        ASSERT_TRUE(ReadCard(path, plain));
        plain[1].PunchText[2] = "1:00 pm ";
        QByteArray expected;
        for (int p = 1; p <= plain[1].PageCount; ++p) {
            QByteArray page = EncodeRecord(plain[p]);
            ShiftStoredPageBytes(page.data(), kCardShiftStore);
            expected += page;
        }
        ASSERT_TRUE(WriteOpenCard(TheOpenCard)) << c.what;
        EXPECT_EQ(ReadBytes(path), expected) << c.what;
        ReleaseCardLock(TheOpenCard);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// A card opened again after its save, with the open card still in memory, is the card on disk
// page for page, whatever the memory held: the card as saved (leading blanks of a punch not yet
// aligned as the stored form aligns them), a page changed since without a save, or another
// card's pages.
TEST_F(CardFileTest, CardOpenedAgainOverTheCardInMemoryIsTheCardOnDisk) {
    enum class Memory { AsSaved, PageChanged, OtherCard };
    const struct {
        const char* what;
        Memory memory;
    } cases[] = {
        {"the card as saved", Memory::AsSaved},
        {"a page changed without a save", Memory::PageChanged},
        {"another card", Memory::OtherCard},
    };
    for (const auto& c : cases) {
        const QString path = OpenFreshCard();
        ASSERT_EQ(DialogCode, 0) << c.what;
        TheOpenCard.CurCard[1].PunchText[1] = "  12:00 pm";
        TheOpenCard.CurCard[2].PunchText[3] = "3:00 pm ";
        ASSERT_TRUE(WriteOpenCard(TheOpenCard)) << c.what;
        ReleaseCardLock(TheOpenCard);
        if (c.memory == Memory::PageChanged) {
            TheOpenCard.CurCard[3].PunchText[4] = "9:09 pm ";
        }
        if (c.memory == Memory::OtherCard) {
            CardBuilder other = Card({"Dock", "Yard", "Gate"});
            other.Punch(2, 1, "6:30 am ", QDate(2026, 12, 15));
            TheOpenCard.CurCard = other.Build();
        }
        LoadEditCard(TheOpenCard);
        ASSERT_EQ(DialogCode, 0) << c.what;
        ExpectOpenCardAsOnDisk(path, c.what);
        EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[1].Trimmed(), QStringLiteral("12:00 pm"))
            << c.what;
        EXPECT_EQ(TheOpenCard.CurCard[2].PunchText[3].Trimmed(), QStringLiteral("3:00 pm"))
            << c.what;
        EXPECT_TRUE(TheOpenCard.CurCard[3].PunchText[4].Trimmed().isEmpty()) << c.what;
        ReleaseCardLock(TheOpenCard);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// A save that fails keeps no pages for the next opening: whichever step of it fails, nothing
// is claimed of the file, and the card opened again is the card on disk.
TEST_F(CardFileTest, FailedSaveKeepsNothingOfWhatItMeantToWrite) {
    CardBuilder b = Card({"Front", "Kitchen"});
    const QString path = Write(b);
    const auto save = [&] {
        TheOpenCard = OpenCard{};
        TheOpenCard.CardPath = path;
        LoadEditCard(TheOpenCard);
        TheOpenCard.CurCard[2].PunchText[0] = "7:00 am ";
        return WriteOpenCard(TheOpenCard);
    };
    OnBothSyncedWritePaths([&] {
        const auto steps = CountSteps([&] {
            ASSERT_TRUE(save());
            ReleaseCardLock(TheOpenCard);
        });
        const QByteArray original = ReadBytes(path);
        int failed = 0;
        for (const FileFault& fault : FaultsOverSteps(steps)) {
            SCOPED_TRACE(Describe(fault));
            WriteBytes(path, original);
            // The last save here kept the pages of a good one first.
            ASSERT_TRUE(save());
            ReleaseCardLock(TheOpenCard);
            ASSERT_FALSE(LastSavedCardBytes().isEmpty());
            WriteBytes(path, original);
            TheOpenCard = OpenCard{};
            TheOpenCard.CardPath = path;
            LoadEditCard(TheOpenCard);
            ASSERT_EQ(DialogCode, 0);
            TheOpenCard.CurCard[2].PunchText[0] = "7:05 am ";
            InjectFileFault(fault);
            const IoStatus status = WriteOpenCard(TheOpenCard);
            ClearFileFault();
            ReleaseCardLock(TheOpenCard);
            if (status) {
                EXPECT_EQ(LastSavedCardBytes(), ReadBytes(path));
            } else {
                ++failed;
                EXPECT_TRUE(LastSavedCardBytes().isEmpty());
            }
            TheOpenCard.CurCard = CardSet{};
            LoadEditCard(TheOpenCard);
            ASSERT_EQ(DialogCode, 0);
            ExpectOpenCardAsOnDisk(path, "after the fault");
            ReleaseCardLock(TheOpenCard);
        }
        EXPECT_GT(failed, 0);
    });
}

// The stored form of `set` as a whole store shift of its plain pages gives it.
QByteArray StoreShifted(const CardSet& set) {
    QByteArray expected;
    for (int p = 1; p <= set[1].PageCount; ++p) {
        QByteArray page = EncodeRecord(set[p]);
        ShiftStoredPageBytes(page.data(), kCardShiftStore);
        expected += page;
    }
    return expected;
}

// Punches saved one after another, each opening taking the pages the save before kept: every
// save stores the whole store shift of the card as it then is, whichever pages changed (none,
// one, several, a punch taken off), also a save made again after one that failed, and the
// bytes of an earlier save handed out stay as they were written.
TEST_F(CardFileTest, SavesOverTheKeptPagesStoreTheWholeShiftOfTheCard) {
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> punches;  // page and punch text of slot 3
        bool failFirst;  // the first save of this step fails and is made again, not reopened
    } steps[] = {
        {"first save", {{1, "8:00 am "}}, false},
        {"nothing changed", {}, false},
        {"one page", {{2, "  9:15 am"}}, false},
        {"several pages", {{1, "12:00 pm"}, {3, " 1:30 pm "}}, false},
        {"a punch taken off", {{2, ""}}, false},
        {"after a failed save", {{3, "5:00 pm "}}, true},
        {"the one after it", {{1, "6:45 pm "}}, false},
    };
    CardBuilder b = Card({"Front", "Kitchen", "Bar"});
    const QString path = Write(b);
    CardSet expected{};
    ASSERT_TRUE(ReadCard(path, expected));
    for (const auto& step : steps) {
        TheOpenCard = OpenCard{};
        TheOpenCard.CardPath = path;
        LoadEditCard(TheOpenCard);
        ASSERT_EQ(DialogCode, 0) << step.what;
        ExpectOpenCardAsOnDisk(path, step.what);
        const QByteArray handedOut = LastSavedCardBytes();
        const QByteArray onDisk = ReadBytes(path);
        for (const auto& [page, text] : step.punches) {
            TheOpenCard.CurCard[page].PunchText[3] = text;
        }
        if (step.failFirst) {
            InjectFileFault({FileStep::Sync, 1, FileFaultKind::IoError});
            EXPECT_FALSE(WriteOpenCard(TheOpenCard)) << step.what;
            ClearFileFault();
            EXPECT_TRUE(LastSavedCardBytes().isEmpty()) << step.what;
        }
        ASSERT_TRUE(WriteOpenCard(TheOpenCard)) << step.what;
        ReleaseCardLock(TheOpenCard);
        // What a plain read gives back, stored again, is what the save wrote.
        ASSERT_TRUE(ReadCard(path, expected));
        EXPECT_EQ(ReadBytes(path), StoreShifted(expected)) << step.what;
        EXPECT_EQ(LastSavedCardBytes(), ReadBytes(path)) << step.what;
        for (const auto& [page, text] : step.punches) {
            EXPECT_EQ(expected[page].PunchText[3].Trimmed(), QString::fromLatin1(text).trimmed())
                << step.what;
        }
        // (Before the first save here, they are some other card's.)
        if (&step != &steps[0]) {
            EXPECT_EQ(handedOut, onDisk) << step.what;
        }
    }
}

}  // namespace
}  // namespace pw::test

#include "cards/card_shift.h"
#include "core/record_codec.h"
#include "core/text_shift.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <random>

namespace pw::test {
namespace {

class CardShiftTest : public PunchwellTest {
protected:
    CardSet Card(const QStringList& projects) {
        CardBuilder b(EmployeeBuilder().Build(), QDate(2026, 12, 14));
        b.Projects(projects);
        const QDate mon(2026, 12, 14);
        for (int p = 1; p <= projects.size(); ++p) {
            b.Punch(p, 0, "  8:00 am ", mon)
                .Punch(p, 90, "c1:00 am ", mon)
                .Punch(p, 91, "9:00 am ", mon);
        }
        return b.Build();
    }
};

TEST_F(CardShiftTest, StoreThenLoadGivesBackThePlainCardWithLeadingBlanksRemoved) {
    const CardSet plain = Card({"Front", "Bar"});
    CardSet set = plain;
    ShiftCardSet(set, kCardShiftStore);
    EXPECT_NE(set[2].PunchText[90], plain[2].PunchText[90]);
    EXPECT_NE(set[1].OtAfterB, plain[1].OtAfterB);
    EXPECT_EQ(set[1].PunchText[91], plain[1].PunchText[91]);  // plain slot
    EXPECT_EQ(set[1].Tips, plain[1].Tips);

    ShiftCardSet(set, kCardShiftLoad);
    EXPECT_EQ(set[1].PunchText[0].Raw(), QStringLiteral("8:00 am     "));
    set[1].PunchText[0] = plain[1].PunchText[0].Trimmed();
    set[2].PunchText[0] = plain[2].PunchText[0].Trimmed();
    CardSet expected = plain;
    expected[1].PunchText[0] = plain[1].PunchText[0].Trimmed();
    expected[2].PunchText[0] = plain[2].PunchText[0].Trimmed();
    EXPECT_EQ(set, expected);
}

TEST_F(CardShiftTest, CardsThatAreStoredPlainAreLeftAlone) {
    struct Case {
        const char* what;
        QStringList projects;
        int16_t pageCount;
    };
    const Case cases[] = {
        {"blank project on page 2 of 3", {"Front", "", "Bar"}, 3},
        {"page count 0", {"Front"}, 0},
        {"page count 11", {"Front"}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardSet set = Card(c.projects);
        set[1].PageCount = c.pageCount;
        for (const int delta : {kCardShiftStore, kCardShiftLoad}) {
            CardSet shifted = set;
            ShiftCardSet(shifted, delta);
            EXPECT_EQ(shifted, set) << delta;
        }
    }
}

// `page` with each of its shifted fields shifted alone.
CardPage ShiftEachField(CardPage page, int delta) {
    for (int s = 0; s <= CardPage::kLastShiftedSlot; ++s) {
        ShiftField(page.PunchText[s].Span(), delta);
        ShiftField(page.PunchDate[s].Span(), delta);
    }
    for (auto& day : page.DayDate) {
        ShiftField(day.Span(), delta);
    }
    for (auto* field :
         {&page.OtRateA, &page.OtRateB, &page.PayRate, &page.OtAfterA, &page.OtAfterB}) {
        ShiftField(field->Span(), delta);
    }
    ShiftField(page.EmployeeName.Span(), delta);
    ShiftField(page.EmployeeNumber.Span(), delta);
    ShiftField(page.Ssn.Span(), delta);
    return page;
}

// The page shift, of a page and of its packed bytes as a card file holds them, moves each
// shifted field exactly as a shift of that field alone does, on any bytes: leading and inner
// blanks, NULs, every byte value; the fields it does not shift keep their bytes.
TEST_F(CardShiftTest, PageShiftEqualsTheShiftOfEachFieldAlone) {
    std::mt19937 random(35);
    const char pool[] = {' ', ' ', ' ', '\0', 'a', '7', ':', 'b', 'c', '*', '\xF9', '\xFF', '\x01'};
    for (int round = 0; round < 200; ++round) {
        CardPage page;
        auto* bytes = reinterpret_cast<unsigned char*>(&page);
        for (std::size_t i = 0; i < sizeof(CardPage); ++i) {
            bytes[i] = round % 2 == 0 ? static_cast<unsigned char>(pool[random() % sizeof pool])
                                      : static_cast<unsigned char>(random());
        }
        for (const int delta : {kCardShiftStore, kCardShiftLoad}) {
            const CardPage expected = ShiftEachField(page, delta);
            CardPage shifted = page;
            ShiftCardPage(shifted, delta);
            ASSERT_TRUE(shifted == expected) << "round " << round << " delta " << delta;

            QByteArray packed = EncodeRecord(page);
            ShiftStoredPageBytes(packed.data(), delta);
            ASSERT_EQ(packed, EncodeRecord(expected)) << "round " << round << " delta " << delta;
        }
    }
}

// The load shift of a page, which moves each shifted run many bytes at a time, moves every byte
// value at every place of every run (its first bytes, those of its last, overlapping, chunk and
// those between) as the shift of each field alone does: each page holds the byte values in a
// row, starting from each value in turn.
TEST_F(CardShiftTest, LoadShiftMovesEveryByteValueAtEveryPlaceAsEachFieldAlone) {
    for (int start = 0; start < 256; ++start) {
        CardPage page;
        auto* bytes = reinterpret_cast<unsigned char*>(&page);
        for (std::size_t i = 0; i < sizeof(CardPage); ++i) {
            bytes[i] = static_cast<unsigned char>((static_cast<std::size_t>(start) + i) % 256);
        }
        CardPage shifted = page;
        ShiftCardPage(shifted, kCardShiftLoad);
        ASSERT_TRUE(shifted == ShiftEachField(page, kCardShiftLoad)) << "start " << start;
    }
}

// The store shift of a page given the page as it was read agrees with the whole store shift
// for any stored bytes (leading blanks, NULs, every byte value) and any change made since:
// none, one field of each shifted run (first, inside and last of a run), fields that are not
// shifted, several fields at once, or everything; so does what it says a read of the result
// gives back.
TEST_F(CardShiftTest, StoringOnlyWhatChangedSinceTheReadEqualsTheWholeStoreShift) {
    using Change = void (*)(CardPage&);
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"nothing", [](CardPage&) {}},
        {"slot 0 text", [](CardPage& p) { p.PunchText[0] = "9:01 am"; }},
        {"slot 0 emptied", [](CardPage& p) { p.PunchText[0] = ""; }},
        {"slot 45 date", [](CardPage& p) { p.PunchDate[45] = "12/15/2026"; }},
        {"slot 90 text", [](CardPage& p) { p.PunchText[90] = "  5:00 pm"; }},
        {"slot 91, not shifted", [](CardPage& p) { p.PunchText[91] = "5:00 pm"; }},
        {"name", [](CardPage& p) { p.EmployeeName = "Hopper , Grace"; }},
        {"last day date", [](CardPage& p) { p.DayDate[10] = "x"; }},
        {"last rate", [](CardPage& p) { p.OtAfterB = "40"; }},
        {"comment, not shifted", [](CardPage& p) { p.Comment = "late"; }},
        {"several",
         [](CardPage& p) {
             p.PunchText[3] = "a";
             p.PunchText[60] = " b";
             p.PunchDate[8] = "";
             p.PayRate = "12.50";
         }},
        {"everything",
         [](CardPage& p) {
             auto* bytes = reinterpret_cast<unsigned char*>(&p);
             for (std::size_t i = 0; i < sizeof(CardPage); ++i) {
                 bytes[i] = static_cast<unsigned char>(bytes[i] + 1);
             }
         }},
    };
    std::mt19937 random(7);
    const char pool[] = {' ', ' ', ' ', '\0', 'a', '7', ':', 'b', '\xF9', '\xFF', '\x01'};
    for (int round = 0; round < 40; ++round) {
        QByteArray stored(CardPage::kRecordSize, Qt::Uninitialized);
        for (char& b : stored) {
            b = round % 2 == 0 ? pool[random() % sizeof pool] : static_cast<char>(random());
        }
        CardPage read{};
        DecodeRecordFrom(stored.constData(), read);
        ShiftCardPage(read, kCardShiftLoad);
        const QByteArray readPlain = EncodeRecord(read);
        for (const auto& c : changes) {
            CardPage now = read;
            c.change(now);
            QByteArray expected = EncodeRecord(now);
            ShiftStoredPageBytes(expected.data(), kCardShiftStore);
            QByteArray actual = EncodeRecord(now);
            StorePageBytesSince(actual.data(), readPlain.constData(), stored.constData());
            ASSERT_EQ(actual, expected) << "round " << round << ", changed: " << c.name;

            // What a read of the stored page gives back: the plain page with its shifted
            // fields aligned, made as the store goes, from stored bytes as read or as a save
            // left them (aligned, and not looked at again).
            QByteArray readAgain = expected;
            ShiftStoredPageBytes(readAgain.data(), kCardShiftLoad);
            QByteArray aligned = EncodeRecord(now);
            AlignPlainPageBytes(aligned.data());
            ASSERT_EQ(aligned, readAgain) << "round " << round << ", changed: " << c.name;
            QByteArray saved = readPlain;
            ShiftStoredPageBytes(saved.data(), kCardShiftStore);
            for (const bool fromSave : {false, true}) {
                QByteArray page = EncodeRecord(now);
                QByteArray back = page;
                StorePageBytesSince(page.data(), readPlain.constData(),
                                    (fromSave ? saved : stored).constData(), fromSave, back.data());
                ASSERT_EQ(page, expected)
                    << "round " << round << ", changed: " << c.name << ", saved " << fromSave;
                ASSERT_EQ(back, readAgain)
                    << "round " << round << ", changed: " << c.name << ", saved " << fromSave;
            }
        }
    }
}

}  // namespace
}  // namespace pw::test

#include "core/text_shift.h"
#include "core/fixed_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pw {
namespace {

TEST(TextShiftTest, EveryByteRoundTripsAndNoneBecomesABlank) {
    for (int delta : {1, 7, 100, 254, -7}) {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const std::uint8_t stored = ShiftByte(byte, delta);
            EXPECT_EQ(ShiftByte(stored, -delta), byte) << b << " by " << delta;
            if (b != ' ') {
                EXPECT_NE(stored, ' ') << b << " by " << delta;
            }
        }
    }
}

TEST(TextShiftTest, FieldIsTrimmedShiftedAndPaddedWithPlainBlanks) {
    FixedText<12> f;
    f.AssignBytes("  9:05 am ");
    ShiftField(f.Span(), 7);
    EXPECT_EQ(f.bytes[0], static_cast<char>(ShiftByte('9', 7)));
    EXPECT_EQ(f.bytes[4], ' ');  // inner blank
    EXPECT_EQ(f.bytes[7], ' ');  // padding after 7 characters
    EXPECT_NE(f.Trimmed(), QStringLiteral("9:05 am"));
    ShiftField(f.Span(), -7);
    EXPECT_EQ(f.Raw(), QStringLiteral("9:05 am     "));

    FixedText<5> blank;
    blank = "";
    ShiftField(blank.Span(), 7);
    EXPECT_TRUE(blank.IsBlank());
}

TEST(TextShiftTest, FieldsShiftedTogetherMatchEachFieldShiftedAlone) {
    // Every byte value, in fields with and without leading, inner and trailing blanks,
    // all-blank and NUL fields, for both directions and amounts that wrap.
    std::vector<std::string> texts = {"  9:05 am ",          "ac01:00 am", "",      "            ",
                                      std::string(12, '\0'), " x",         "b   c", "123456789012"};
    for (int b = 0; b < 256; b += 12) {
        std::string all;
        for (int k = b; k < b + 12 && k < 256; ++k) {
            all += static_cast<char>(k);
        }
        texts.push_back(all);
        std::string shifted = " ";
        shifted += all.substr(0, 5);
        texts.push_back(shifted);
    }
    for (int delta : {7, -7, 254, -300}) {
        std::vector<FixedText<12>> alone(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            alone[i].AssignBytes(texts[i]);
        }
        std::vector<FixedText<12>> together = alone;
        for (auto& field : alone) {
            ShiftField(field.Span(), delta);
        }
        ShiftFields(std::span<char>(together[0].bytes.data(), 12 * together.size()), 12, delta);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(together[i], alone[i]) << "field " << i << " by " << delta;
        }
    }
}

TEST(TextShiftTest, ByteAt255WrapsAround) {
    FixedText<3> f;
    f.AssignBytes("\xff\xfe");
    ShiftField(f.Span(), 7);
    ShiftField(f.Span(), -7);
    EXPECT_EQ(f.View(), std::string_view("\xff\xfe "));
}

// A record's scattered fields shifted as one set come out as each field shifted alone, and
// the bytes between them (numbers, unshifted texts) stay as they were.
TEST(TextShiftTest, FieldSetMatchesEachFieldShiftedAloneAndLeavesTheRestAlone) {
    // Fields back to back, one with a gap before it, one right at the end of the record.
    const std::vector<ShiftedFieldSet::Range> fields = {
        {2, 12}, {14, 5}, {19, 1}, {27, 12}, {45, 3}};
    std::vector<std::string> texts = {"  9:05 am ", "ab c ", " ", "", std::string(3, '\0')};
    std::string all;
    for (int k = 0; k < 256; ++k) {
        all += static_cast<char>(k);
    }
    ShiftedFieldSet set;
    for (const auto& f : fields) {
        set.Add(f.offset, f.width);
    }
    for (int delta : {23, -23, 254, -300}) {
        for (std::size_t start = 0; start + 48 <= all.size(); start += 16) {
            std::string record = all.substr(start, 48);
            // Blanks where the cases want them, the rest every byte value in turn.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const std::string text = texts[i].substr(0, fields[i].width);
                if (start == 0) {
                    std::copy(text.begin(), text.end(), record.begin() + fields[i].offset);
                }
            }
            std::string alone = record;
            for (const auto& f : fields) {
                ShiftField(std::span<char>(alone.data() + f.offset, f.width), delta);
            }
            std::string together = record;
            ShiftFieldSet(together.data(), set, delta);
            EXPECT_EQ(together, alone) << "from byte " << start << " by " << delta;
        }
    }
}

// A run of fields moved many bytes at a time, then aligned where it says a field starts with a
// blank, comes out as each field shifted alone, and the bytes it is not to move (between the
// fields) stay: for runs shorter than a chunk, of whole chunks and with a last chunk that
// overlaps, with and without marks of the bytes to move, by amounts either way and beyond a
// turn of the ring. What it says is whether any field starts with a blank.
TEST(TextShiftTest, RunOfFieldsMovedAtOnceMatchesEachFieldShiftedAlone) {
    struct Piece {
        std::size_t width;
        bool field;  // false: bytes the run leaves as they are
    };
    const struct {
        const char* name;
        std::vector<Piece> pieces;
    } runs[] = {
        {"one field under a chunk", {{12, true}}},
        {"fields of 31 bytes", {{10, true}, {10, true}, {11, true}}},
        {"two fields of one chunk", {{16, true}, {16, true}}},
        {"33 bytes, the last chunk overlapping", {{11, true}, {11, true}, {11, true}}},
        {"91 fields of 12", std::vector<Piece>(91, {12, true})},
        {"marked, under a chunk", {{3, false}, {12, true}, {2, false}, {5, true}}},
        {"marked, fields apart",
         {{12, true}, {4, false}, {30, true}, {1, true}, {9, false}, {40, true}, {2, false}}},
        {"marked, 64 bytes", {{16, false}, {16, true}, {16, false}, {16, true}}},
    };
    for (const auto& run : runs) {
        std::size_t size = 0;
        bool marked = false;
        for (const Piece& piece : run.pieces) {
            size += piece.width;
            marked = marked || !piece.field;
        }
        std::vector<std::uint8_t> starts(size, 0);
        std::vector<std::uint8_t> marks(size, 0);
        std::size_t at = 0;
        for (const Piece& piece : run.pieces) {
            if (piece.field) {
                starts[at] = 0xFF;
                std::fill_n(marks.begin() + static_cast<std::ptrdiff_t>(at), piece.width, 0xFF);
            }
            at += piece.width;
        }
        for (const int delta : {7, -7, 23, -23, 1, 254, -300, 0}) {
            for (int start = 0; start < 256; start += 3) {
                for (const bool blankStarts : {false, true}) {
                    // Every byte value in turn, blanks inside fields too; where wanted, every
                    // other field starts with a blank, and no field otherwise.
                    std::string bytes(size, ' ');
                    for (std::size_t i = 0; i < size; ++i) {
                        bytes[i] = static_cast<char>((start + static_cast<int>(i)) % 256);
                    }
                    bool anyBlankStart = false;
                    std::size_t fieldAt = 0;
                    int count = 0;
                    for (const Piece& piece : run.pieces) {
                        if (piece.field) {
                            const bool blank = blankStarts && count++ % 2 == 0;
                            if (blank || bytes[fieldAt] == ' ') {
                                bytes[fieldAt] = blank ? ' ' : 'x';
                            }
                            anyBlankStart = anyBlankStart || blank;
                        }
                        fieldAt += piece.width;
                    }
                    std::string alone = bytes;
                    fieldAt = 0;
                    for (const Piece& piece : run.pieces) {
                        if (piece.field) {
                            ShiftField(std::span<char>(alone.data() + fieldAt, piece.width), delta);
                        }
                        fieldAt += piece.width;
                    }
                    std::string together = bytes;
                    const std::span<char> all(together);
                    const bool said =
                        marked
                            ? MoveFieldRunBytes(all, RingStepOf(delta), starts.data(), marks.data())
                            : MoveFieldRunBytes(all, RingStepOf(delta), starts.data());
                    EXPECT_EQ(said, anyBlankStart)
                        << run.name << " by " << delta << " from byte " << start;
                    if (said) {
                        fieldAt = 0;
                        for (const Piece& piece : run.pieces) {
                            if (piece.field) {
                                AlignFieldsLeft(
                                    std::span<char>(together.data() + fieldAt, piece.width),
                                    piece.width);
                            }
                            fieldAt += piece.width;
                        }
                    }
                    ASSERT_EQ(together, alone) << run.name << " by " << delta << " from byte "
                                               << start << (blankStarts ? ", blank starts" : "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace pw

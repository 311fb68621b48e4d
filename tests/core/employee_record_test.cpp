#include "core/employee_record.h"
#include "core/clean_text.h"
#include "core/record_codec.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QtEndian>

namespace pw::test {
namespace {

class EmployeeRecordTest : public PunchwellTest {};

// Every byte of the record has a distinct place: fill a record with values whose bytes
// are recognisable, and find each at its documented offset.
TEST_F(EmployeeRecordTest, EveryFieldLandsAtItsOffsetAndReadsBack) {
    EmployeeRecord e{};
    e.Active = -1;
    e.LastName = "Lovelace";
    e.Pin = "98765";
    e.DateStarted = 1111214;
    e.ClockFrom = -730;
    e.StatusWord = "IN";
    e.AccessAll = "Y";
    e.PraByte2 = 250;
    e.AccrualSum12 = -12345;
    e.Pra1Amount = 125;
    e.PraHolidays[13] = 1;
    e.Pra2On[1] = 1;
    e.SpareLong = 6.01f;
    e.OptionFlag = "9";
    e.Spare12B = "END";

    const QByteArray bytes = EncodeRecord(e);
    ASSERT_EQ(bytes.size(), 692);
    ASSERT_EQ(PackedSize<EmployeeRecord>(), 692);

    auto i16 = [&](int off) { return qFromLittleEndian<qint16>(bytes.constData() + off); };
    auto i32 = [&](int off) { return qFromLittleEndian<qint32>(bytes.constData() + off); };
    EXPECT_EQ(i16(0), -1);
    EXPECT_EQ(bytes.mid(2, 24), QByteArray("Lovelace").leftJustified(24, ' '));
    EXPECT_EQ(bytes.mid(73, 16), QByteArray("98765").leftJustified(16, ' '));
    EXPECT_EQ(i32(91), 1111214);
    EXPECT_EQ(i16(215), -730);
    EXPECT_EQ(bytes.mid(239, 3), QByteArray("IN "));
    EXPECT_EQ(bytes.at(279), 'Y');
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(448)), 250);
    EXPECT_EQ(i32(499), -12345);
    EXPECT_EQ(i16(577), 125);
    EXPECT_EQ(bytes.at(595 + 13), 1);
    EXPECT_EQ(i16(635 + 2), 1);
    EXPECT_EQ(qFromLittleEndian<float>(bytes.constData() + 647), 6.01f);
    EXPECT_EQ(bytes.at(679), '9');
    EXPECT_EQ(bytes.mid(680, 12), QByteArray("END").leftJustified(12, ' '));

    EmployeeRecord back{};
    ASSERT_TRUE(DecodeRecord(bytes, back));
    EXPECT_EQ(back, e);
    EXPECT_EQ(EncodeRecord(back), bytes);
}

// The start-up's decoder of the employee record gives what the general decoder gives, for
// records whose every packed byte differs from its neighbours and from a zeroed record.
TEST_F(EmployeeRecordTest, StartUpDecoderMatchesTheGeneralDecoder) {
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        QByteArray bytes(EmployeeRecord::kRecordSize, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 7 + seed * 31) % 251 + 1);
        }
        EmployeeRecord general{};
        ASSERT_TRUE(DecodeRecord(bytes, general));
        EmployeeRecord fast{};
        DecodeEmployeeRecord(bytes.constData(), fast);
        EXPECT_EQ(fast, general);
        EXPECT_EQ(EncodeRecord(fast), bytes);
    }
}

TEST_F(EmployeeRecordTest, NeverUsedSlotReadsBackInactiveWithNulText) {
    RecordFile file(Data(QStringLiteral("PwlEmployeeV6.dat")), EmployeeRecord::kRecordSize);
    ASSERT_TRUE(file.WriteRecord(3, EmployeeBuilder().Build()));  // slots 1 and 2 never used

    const auto slot1 = file.ReadRecord<EmployeeRecord>(1);
    ASSERT_TRUE(slot1.has_value());
    EXPECT_EQ(slot1->Active, 0);
    EXPECT_EQ(slot1->LastName.Trimmed(), QString(24, QChar(0)));  // trimming keeps NULs
    EXPECT_FALSE(slot1->LastName.IsBlank());
    EXPECT_EQ(file.ReadRecord<EmployeeRecord>(3)->LastName.Trimmed(), QStringLiteral("Lovelace"));
    EXPECT_EQ(*file.Length(), 3 * 692);
}

// The shown name of every form, from name fields as a file may hold them: padded, never written
// (NULs), with NULs or white space at either end or inside, full to the last byte, or with
// Latin-1 blanks. Each part is the field as CleanText leaves it.
TEST_F(EmployeeRecordTest, ShownNameTakesEachPartAsCleanTextLeavesIt) {
    struct Case {
        const char* what;
        std::string_view last;
        std::string_view first;
        std::string_view initial;
        const char* lastFirst;
        const char* firstLast;
    };
    using namespace std::string_view_literals;
    // A field left as a zeroed record holds it: every byte NUL.
    constexpr std::string_view kNeverWritten = "\0"sv;
    const Case cases[] = {
        {"padded", "Lovelace", "Ada", "B", "Lovelace , Ada B", "Ada B Lovelace"},
        {"no initial", "Lovelace", "Ada", kNeverWritten, "Lovelace , Ada ", "Ada Lovelace"},
        {"blank initial", "Lovelace", "Ada", " ", "Lovelace , Ada ", "Ada Lovelace"},
        {"blanks and tabs at the ends", "  \tLovelace\t ", " Ada\r\n", "\v", "Lovelace , Ada ",
         "Ada Lovelace"},
        {"NULs at the ends and inside", "\0\0Love\0lace\0 \0"sv, " \0Ada"sv, "B",
         "Lovelace , Ada B", "Ada B Lovelace"},
        {"blanks inside stay", "van der Berg", "Mary Ann", "Q", "van der Berg , Mary Ann Q",
         "Mary Ann Q van der Berg"},
        {"Latin-1 blanks at the ends", "\xa0M\xfcller\x85", "\xa0J\xf6rg", "\xa0",
         "M\xfcller , J\xf6rg ", "J\xf6rg M\xfcller"},
        {"every byte used", "ABCDEFGHIJKLMNOPQRSTUVWX", "abcdefghijklmnopqrstuvwx", "Z",
         "ABCDEFGHIJKLMNOPQRSTUVWX , abcdefghijklmnopqrstuvwx Z",
         "abcdefghijklmnopqrstuvwx Z ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"never written", kNeverWritten, kNeverWritten, kNeverWritten, " ,  ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmployeeRecord e{};
        e.LastName.Clear();
        e.FirstName.Clear();
        e.MiddleInitial.Clear();
        if (c.last != kNeverWritten) {
            e.LastName.AssignBytes(c.last);
        }
        if (c.first != kNeverWritten) {
            e.FirstName.AssignBytes(c.first);
        }
        if (c.initial != kNeverWritten) {
            e.MiddleInitial.AssignBytes(c.initial);
        }
        const QString last = CleanText(e.LastName.Raw());
        const QString first = CleanText(e.FirstName.Raw());
        const QString initial = CleanText(e.MiddleInitial.Raw());
        EXPECT_EQ(EmployeeDisplayName(e), QString::fromLatin1(c.lastFirst));
        EXPECT_EQ(EmployeeDisplayName(e, NameForm::LastFirst),
                  last + QStringLiteral(" , ") + first + QLatin1Char(' ') + initial);
        EXPECT_EQ(EmployeeDisplayName(e, NameForm::LastFirstTight),
                  last + QStringLiteral(", ") + first + QLatin1Char(' ') + initial);
        EXPECT_EQ(EmployeeDisplayName(e, NameForm::FirstLast), QString::fromLatin1(c.firstLast));
        EXPECT_EQ(EmployeeDisplayName(e, NameForm::FirstLastShort),
                  first + QLatin1Char(' ') + last);
    }
}

}  // namespace
}  // namespace pw::test

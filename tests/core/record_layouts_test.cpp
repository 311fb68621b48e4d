// Field layouts of the shared fixed-length records: packed sizes and documented offsets.
#include "core/alert_record.h"
#include "core/bounded_array.h"
#include "core/card_create_settings.h"
#include "core/card_page.h"
#include "core/config_record.h"
#include "core/employee_record.h"
#include "core/notice_record.h"
#include "core/prog_settings.h"
#include "core/record_codec.h"
#include "core/small_records.h"
#include "core/smtp_setup_record.h"
#include "core/station_settings_record.h"
#include "core/tray_icon_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pw {
namespace {

// What the tests need to know of a record once its C++ type is gone, so that unrelated types fit
// in one table. The packed size is worked out from the fields and the record size is the constant
// the type declares; they are held apart so that they can be compared.
struct DescribedRecord {
    int packedSize = 0;
    int recordSize = 0;
    std::vector<FieldInfo> layout;
};

// The type must offer kRecordSize and a Fields walk. The key is a const string because that is the
// element type of the map these pairs initialise.
template <class R>
std::pair<const std::string, DescribedRecord> Describe(const char* name) {
    return {name, DescribedRecord{PackedSize<R>(), R::kRecordSize, RecordLayout<R>()}};
}

// Built on the first call and kept until the program ends, so references into it stay valid. A
// record type added here also needs its size in the test below, or the count check there fails.
const std::map<std::string, DescribedRecord>& Records() {
    static const std::map<std::string, DescribedRecord> records{
        Describe<AutoOutEntry>("AutoOutEntry"),
        Describe<AccrualLabels>("AccrualLabels"),
        Describe<ProjectList>("ProjectList"),
        Describe<AlertRecord>("AlertRecord"),
        Describe<ConfigRecord>("ConfigRecord"),
        Describe<ProgSettings>("ProgSettings"),
        Describe<SmtpSetupRecord>("SmtpSetupRecord"),
        Describe<NoticeRecord>("NoticeRecord"),
        Describe<CardCreateSettings>("CardCreateSettings"),
        Describe<StationSettingsRecord>("StationSettingsRecord"),
        Describe<NotifyIconData>("NotifyIconData"),
    };
    return records;
}

// Two separate checks: the declared constant against the documented size, and the sum of the
// fields against the constant. Together they catch a field that was added, dropped or resized
// without the other. Two fields exchanged would still add up, which is why offsets are tested as
// well.
TEST(RecordLayouts, FieldsAddUpToTheRecordSize) {
    const std::map<std::string, int> documented{
        {"AutoOutEntry", 447},          {"AccrualLabels", 2160}, {"ProjectList", 3838},
        {"AlertRecord", 147},           {"ConfigRecord", 1938},  {"ProgSettings", 123},
        {"SmtpSetupRecord", 4375},      {"NoticeRecord", 286},   {"CardCreateSettings", 1142},
        {"StationSettingsRecord", 160}, {"NotifyIconData", 88},
    };
    // Equal counts, together with at() throwing for an unknown name, mean that both tables hold
    // the same records.
    ASSERT_EQ(Records().size(), documented.size());
    for (const auto& [name, size] : documented) {
        SCOPED_TRACE(name);
        const DescribedRecord& r = Records().at(name);
        EXPECT_EQ(r.recordSize, size);
        EXPECT_EQ(r.packedSize, r.recordSize);
    }
}

// One expected field, found by its record and field names as text. An array element has its index
// in the name, and its offset follows from the element width: ProjectName[100] lies at 100 x 20 =
// 2000, so that array ends at 2020 and ProjectUsed[1], two bytes further on, lies at 2022.
struct FieldCase {
    const char* record;
    const char* field;
    int offset;
    int width;
    FieldKind kind;
};

// Offsets as the files lay them out; array elements where the element arithmetic matters.
const FieldCase kFieldCases[] = {
    {"AutoOutEntry", "Slot", 16, 2, FieldKind::Int16},
    {"AutoOutEntry", "CardPath", 18, 255, FieldKind::Text},
    {"AutoOutEntry", "SpareFlags[3]", 445, 2, FieldKind::Int16},
    {"AccrualLabels", "CategoryName[3]", 240, 80, FieldKind::Text},
    {"AccrualLabels", "SpareNames[0]", 480, 80, FieldKind::Text},
    {"ProjectList", "ProjectName[100]", 2000, 20, FieldKind::Text},
    {"ProjectList", "ProjectUsed[1]", 2022, 2, FieldKind::Int16},
    {"ProjectList", "SpareB[0]", 3030, 8, FieldKind::Text},
    {"AlertRecord", "AlertText", 35, 80, FieldKind::Text},
    {"AlertRecord", "Reserved2[0]", 125, 2, FieldKind::Int16},
    {"ConfigRecord", "MasterPassword", 400, 40, FieldKind::Text},
    {"ConfigRecord", "ServerName", 446, 400, FieldKind::Text},
    {"ConfigRecord", "OtherProgramsBlocked", 852, 2, FieldKind::Int16},
    {"ConfigRecord", "WorkstationFlag", 1896, 2, FieldKind::Int16},
    {"ProgSettings", "EmpIdCaption", 100, 20, FieldKind::Text},
    {"ProgSettings", "TimeFormat", 121, 1, FieldKind::Byte},
    {"ProgSettings", "AClose", 122, 1, FieldKind::Text},
    {"SmtpSetupRecord", "MailServer[1]", 255, 255, FieldKind::Text},
    {"SmtpSetupRecord", "MailPort", 2295, 2, FieldKind::Int16},
    {"SmtpSetupRecord", "RecipientOn[0]", 3827, 2, FieldKind::Int16},
    {"SmtpSetupRecord", "NotifyDays[8]", 3891, 2, FieldKind::Int16},
    {"SmtpSetupRecord", "NotifyEmployees[200]", 4293, 2, FieldKind::Int16},
    {"SmtpSetupRecord", "SendFrom", 4295, 80, FieldKind::Text},
    {"NoticeRecord", "ShowHours", 25, 4, FieldKind::Int32},
    {"NoticeRecord", "Suspended", 29, 2, FieldKind::Int16},
    {"NoticeRecord", "Body", 31, 255, FieldKind::Text},
    {"CardCreateSettings", "HolidayText[0]", 228, 22, FieldKind::Text},
    {"CardCreateSettings", "PayPeriodType", 646, 2, FieldKind::Int16},
    {"CardCreateSettings", "PeriodBegins[1]", 702, 2, FieldKind::Int16},
    {"CardCreateSettings", "OneDayCard", 712, 2, FieldKind::Int16},
    {"CardCreateSettings", "SpareNames[0]", 744, 12, FieldKind::Text},
    {"CardCreateSettings", "HolidayExempt[0][0]", 876, 2, FieldKind::Int16},
    {"StationSettingsRecord", "Setting4", 120, 40, FieldKind::Text},
    {"NotifyIconData", "uCallbackMessage", 16, 4, FieldKind::Int32},
    {"NotifyIconData", "szTip", 24, 64, FieldKind::Text},
};

TEST(RecordLayouts, DocumentedFieldsLieAtTheirOffsets) {
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(std::string(c.record) + "." + c.field);
        const auto& layout = Records().at(c.record).layout;
        const auto it = std::find_if(layout.begin(), layout.end(), [&](const FieldInfo& f) {
            return f.name == QLatin1String(c.field);
        });
        // Stops the test before the end iterator is used, so a misspelt or renamed field is
        // reported instead of read through.
        ASSERT_NE(it, layout.end());
        EXPECT_EQ(it->offset, c.offset);
        EXPECT_EQ(it->width, c.width);
        EXPECT_EQ(it->kind, c.kind);
    }
}

// The exempt table is kept weekday by weekday: row i of weekday w lies at 876 + 2 x (19 x w + i).
TEST(RecordLayouts, HolidayExemptIsIndexedRowThenWeekday) {
    const struct {
        int row;
        int weekday;
    } cases[] = {{0, 0}, {18, 0}, {0, 1}, {2, 3}, {18, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " weekday " << c.weekday);
        CardCreateSettings settings;
        settings.HolidayExemptAt(c.row, c.weekday) = CardCreateSettings::kOn;
        const QByteArray bytes = EncodeRecord(settings);
        const int offset = 876 + 2 * (19 * c.weekday + c.row);
        EXPECT_EQ(bytes.at(offset), CardCreateSettings::kOn);
        // The value may occur only once in the whole record, so setting one element touched no
        // other, and a fresh record has no such byte elsewhere.
        EXPECT_EQ(bytes.count(char(CardCreateSettings::kOn)), 1);
    }
}

// A checked array field packs like a plain one, and the layout names its elements by the
// indices its bounds give them.
struct BoundedProbe {
    // Two bytes for Lead, three numbers of two bytes and two texts of three bytes: 14 in all.
    static constexpr int kRecordSize = 2 + 3 * 2 + 2 * 3;
    int16_t Lead{};
    BoundedArray<int16_t, 1, 3> Days{};
    BoundedArray<FixedText<3>, 0, 1> Names{};

    // The order of these calls is the order of the packed bytes, and the names given here are the
    // ones the layout reports.
    template <class V>
    void Fields(V& v) {
        v("Lead", Lead);
        v("Days", Days);
        v("Names", Names);
    }
};

TEST(RecordLayouts, CheckedArrayFieldsPackElementByElementUnderTheirOwnIndices) {
    const auto layout = RecordLayout<BoundedProbe>();
    const struct {
        const char* name;
        int offset;
        int width;
    } expected[] = {{"Lead", 0, 2},    {"Days[1]", 2, 2},  {"Days[2]", 4, 2},
                    {"Days[3]", 6, 2}, {"Names[0]", 8, 3}, {"Names[1]", 11, 3}};
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(layout.size(), std::size(expected));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(layout[i].name, QLatin1String(expected[i].name));
        EXPECT_EQ(layout[i].offset, expected[i].offset);
        EXPECT_EQ(layout[i].width, expected[i].width);
    }
    EXPECT_EQ(PackedSize<BoundedProbe>(), BoundedProbe::kRecordSize);

    // Days[2] and Names[0] are left unset on purpose, to show that an untouched element still
    // takes up its place in the bytes.
    BoundedProbe probe;
    // The two bytes differ, so their order shows: 0x0102 is packed as 02 01. Likewise -2 in
    // Days[3] becomes fe ff.
    probe.Lead = 0x0102;
    probe.Days[1] = 0x0304;
    probe.Days[3] = -2;
    probe.Names[1] = QStringLiteral("ab");
    const QByteArray bytes = EncodeRecord(probe);
    // Lead, Days 1 to 3 little-endian, then the two texts (an unset one keeps its zero bytes).
    EXPECT_EQ(bytes.toHex(), QByteArray("0201"
                                        "04030000feff"
                                        "000000616220"));
    BoundedProbe back;
    ASSERT_TRUE(DecodeRecord(bytes, back));
    EXPECT_EQ(back.Lead, probe.Lead);
    EXPECT_EQ(back.Days, probe.Days);
    // The two letters were filled up with a blank to the field's width of three, and the raw text
    // keeps that blank after decoding.
    EXPECT_EQ(back.Names[1].Raw(), QStringLiteral("ab "));
}

// A single field read from the packed bytes lies where the layout table puts it, and holds
// what the record held.
TEST(RecordLayouts, PackedOffsetOfAFieldMatchesTheLayoutAndItsBytes) {
    CardPage page{};
    page.PageCount = -2345;
    page.LastDayIndex = 6;
    page.Closed = -1;
    const QByteArray bytes = EncodeRecord(page);
    const auto layout = RecordLayout<CardPage>();
    // Gives -1 for a name the layout lacks, which no real offset equals, so a renamed field fails
    // the comparison.
    const auto offsetNamed = [&](const char* name) {
        const auto it = std::find_if(layout.begin(), layout.end(), [&](const FieldInfo& f) {
            return f.name == QLatin1String(name);
        });
        return it == layout.end() ? -1 : it->offset;
    };
    // The negative values show that the sign survives when two bytes are read straight from the
    // packed record.
    const struct {
        const char* name;
        int offset;
        int16_t value;
    } cases[] = {{"PageCount", PackedOffsetOf(&CardPage::PageCount), -2345},
                 {"LastDayIndex", PackedOffsetOf(&CardPage::LastDayIndex), 6},
                 {"Closed", PackedOffsetOf(&CardPage::Closed), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.offset, offsetNamed(c.name));
        EXPECT_EQ(ReadPackedInteger<int16_t>(bytes.constData() + c.offset), c.value);
    }
    // The checks above only compare two computed offsets, which could both move together when a
    // field before this one changes size. The fixed number catches that.
    EXPECT_EQ(PackedOffsetOf(&CardPage::PageCount), 3160);
}

// The packed bytes of `record` walked field by field, as every record type can be.
template <class R>
QByteArray EncodedFieldByField(const R& record) {
    QByteArray bytes(R::kRecordSize, '\0');
    // The walker with true copies fields out into the bytes; with false, as used further down, it
    // fills the fields from them.
    codec_detail::ByteWalker<true> walker(bytes.data());
    // Fields is not const, because the same method also serves decoding. The cast is sound only as
    // long as this walker just reads the record.
    const_cast<R&>(record).Fields(walker);
    return bytes;
}

// A record decoded from arbitrary bytes (every bit pattern, numbers and texts alike) encodes
// back to the same bytes, and to the bytes a field-by-field walk gives, whether the codec
// copies the record whole or walks it.
template <class R>
void ExpectBytesSurviveTheCodec(const char* name) {
    SCOPED_TRACE(name);
    // Seeded with the record size, so each run tries the same bytes and a failure can be repeated.
    std::mt19937 random(static_cast<unsigned>(R::kRecordSize));
    for (int round = 0; round < 4; ++round) {
        QByteArray bytes(R::kRecordSize, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random() & 0xFF);
        }
        R decoded{};
        // A failure here leaves only this helper, so the record types after it are still tried.
        ASSERT_TRUE(DecodeRecord(bytes, decoded));
        // Decoded a second time by the plain walk. A codec that misplaced bytes the same way in
        // both directions would pass its own round trip; crossing each way of decoding with the
        // other way of encoding exposes it.
        R walked{};
        codec_detail::ByteWalker<false> walker(bytes.constData());
        walked.Fields(walker);
        EXPECT_EQ(EncodeRecord(decoded), bytes);
        EXPECT_EQ(EncodedFieldByField(decoded), bytes);
        EXPECT_EQ(EncodeRecord(walked), bytes);
    }
}

TEST(RecordLayouts, RecordsCopiedWholeEncodeAsTheirFieldsDo) {
    // A card page lies in memory as on disk and is copied whole; the employee record has
    // numbers at odd offsets, so filler lies between some of its fields in memory, and it is
    // copied stretch by stretch. Both must keep every byte, as a walk of the fields does.
    EXPECT_TRUE(MirrorsPackedLayout<CardPage>());
    EXPECT_FALSE(MirrorsPackedLayout<EmployeeRecord>());
    const auto& runs = PackedRuns<EmployeeRecord>();
    // More than one stretch is expected, as filler in memory breaks up the copy.
    ASSERT_GT(runs.size(), 1u);
    int covered = 0;
    for (const auto& run : runs) {
        // Each stretch must start where the one before it ended, so there is no gap and no overlap
        // in the packed bytes. With the total checked after the loop, every byte of the record is
        // copied exactly once.
        EXPECT_EQ(run.packed, covered);
        covered += run.length;
    }
    EXPECT_EQ(covered, EmployeeRecord::kRecordSize);
    // The first two types stand for the two ways of copying, whole and stretch by stretch; the
    // others add further mixes of numbers, texts and arrays.
    ExpectBytesSurviveTheCodec<CardPage>("CardPage");
    ExpectBytesSurviveTheCodec<EmployeeRecord>("EmployeeRecord");
    ExpectBytesSurviveTheCodec<AutoOutEntry>("AutoOutEntry");
    ExpectBytesSurviveTheCodec<ConfigRecord>("ConfigRecord");
    ExpectBytesSurviveTheCodec<SmtpSetupRecord>("SmtpSetupRecord");
    ExpectBytesSurviveTheCodec<CardCreateSettings>("CardCreateSettings");
    ExpectBytesSurviveTheCodec<NoticeRecord>("NoticeRecord");
}

}  // namespace
}  // namespace pw

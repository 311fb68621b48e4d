/*
 * Checks how the card creation settings are loaded, validated and saved as one fixed-size binary
 * record, and how the holiday texts inside it are read and written. Most tests encode a record,
 * change some of its bytes or fields, write it to the settings path, load it and compare the
 * result as a struct or as bytes encoded again. UsedSettings supplies a record whose values are
 * valid but differ from the defaults, so that a value silently reset shows up. The global
 * DateOrder stands for the computer's date order and must not influence what is stored, only what
 * is shown.
 */
#include "creation/card_settings_file.h"

#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "support/fixture.h"

#include <QFile>
#include <QtEndian>

namespace pw::test {
namespace {

constexpr int kSize = CardCreateSettings::kRecordSize;

// Reads a stored 16-bit value the way the file holds it, low byte first, whatever the computer's
// own byte order. The offset is not checked, so two bytes must exist from there on.
int16_t At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<int16_t>(bytes.constData() + offset);
}

// Overwrites two bytes in place and leaves the length alone. A QByteArray copied earlier keeps its
// own bytes, which the tests use to hold the stored and the expected record side by side.
void Put(QByteArray& bytes, int offset, int16_t value) {
    qToLittleEndian(value, bytes.data() + offset);
}

// A record as a manager's earlier runs leave it: every option away from its default, a
// floating holiday, exempt days, and rows 14 to 18 and the unused fields holding text the
// window never shows.
CardCreateSettings UsedSettings() {
    CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
    s.PayPeriodType = 2;
    s.RoundChoice = 3;
    s.RoundFraction = 2;
    s.PaidBreaks = 1;
    // 18 is the highest step that loads unchanged, as 19 is refused. The shift values below and
    // MonthBegins sit at their upper limits in the same way.
    s.BreakSteps = 18;
    s.CarryOver = 1;
    s.ShiftAdjust = 1;
    s.ShiftAdjustStep = 24;
    s.ShiftAdjustHours = 23;
    s.ShiftAdjustSubtract = 1;
    // Choices count from 0, so 14 is the 15th. For the 15th there are four days to choose from for
    // the second period, which makes 3 the last valid choice below.
    s.PeriodBegins[1] = 14;
    s.PeriodBegins[2] = 3;
    s.MonthBegins = 30;
    s.OneDayCard = CardCreateSettings::kOn;
    // Twelve characters fill the name field to its last byte, and the 22 characters of the text
    // below fill its field too, so a field cut one short would be noticed.
    s.HolidayName[3] = QStringLiteral("Thanksgivin!");
    s.HolidayText[3] = QStringLiteral("11/26  -  10 : 30 FD34");
    s.HolidayOn[3] = 1;
    s.HolidayExemptAt(3, 6) = CardCreateSettings::kOn;
    s.HolidayExemptAt(18, 0) = CardCreateSettings::kOn;
    for (int row = 14; row <= 18; ++row) {
        s.HolidayName[row].AssignBytes(std::string_view("hand\x01written", 12));
        // The length 14 takes in the literal's closing NUL, so the row holds bytes that are
        // neither readable text nor blank padding and still have to survive.
        s.HolidayText[row].AssignBytes(std::string_view("\xff\xfe not a date", 14));
        // 7 is no valid on/off value. In a shown row it would be reset; these rows are hidden and
        // must keep it.
        s.HolidayOn[row] = 7;
    }
    s.SpareInts[4] = -5;
    s.SpareNames[2] = QStringLiteral("kept");
    // Element 0 is not one of the two period choices, which are elements 1 and 2. A value that
    // would be out of range for those has to pass through here without a message.
    s.PeriodBegins[0] = 99;
    return s;
}

class CardSettingsFileTest : public PunchwellTest {};

TEST_F(CardSettingsFileTest, FirstRunGivesTheDefaultsAndSavesThemAsOneRecord) {
    CardCreateSettings held;
    // The one-day card option and the exempt table are not reset by the defaults but taken over
    // from the settings already held. Setting both here makes that visible.
    held.OneDayCard = CardCreateSettings::kOn;
    held.HolidayExemptAt(2, 0) = CardCreateSettings::kOn;
    // There is no file yet. That is a normal first start, so the load gives no message, unlike the
    // load of a damaged file.
    const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), held);
    EXPECT_FALSE(load.fromFile);
    EXPECT_TRUE(load.message.isEmpty());
    const CardCreateSettings& s = load.settings;
    EXPECT_EQ(s.OneDayCard, CardCreateSettings::kOn);
    EXPECT_EQ(s.HolidayExemptAt(2, 0), CardCreateSettings::kOn);

    ASSERT_TRUE(SaveCardSettings(CardSettingsPath(), s).ok);
    const QByteArray bytes = ReadBytes(Data(QStringLiteral("NCards.TXT")));
    ASSERT_EQ(bytes.size(), kSize);
    // Names take 12 bytes per row, padded with blanks, for rows 0 to 18. The texts therefore start
    // at 19 * 12 = 228, and at 22 bytes each they end at 228 + 19 * 22 = 646, where the 16-bit
    // values begin.
    EXPECT_EQ(bytes.left(12), QByteArray("New Years   "));
    EXPECT_EQ(bytes.mid(12, 12), QByteArray("Christmas   "));
    EXPECT_EQ(bytes.mid(24, 12), QByteArray("4th Of July "));
    EXPECT_EQ(bytes.mid(36, 12), QByteArray("Edit        "));
    EXPECT_EQ(bytes.mid(228, 22), QByteArray("01/01  -  8 Hrs.      "));
    EXPECT_EQ(bytes.mid(250, 22), QByteArray("12/25  -  8 Hrs.      "));
    // Row 3 has a name, "Edit", but no holiday: its text at 228 + 3 * 22 = 294 is all blanks.
    EXPECT_EQ(bytes.mid(294, 22), QByteArray(22, ' '));
    const std::pair<int, int16_t> scalars[] = {{646, 0}, {648, 0}, {650, 0}, {652, 0}, {654, 1},
                                               {656, 0}, {658, 0}, {660, 1}, {662, 0}, {702, 0},
                                               {704, 0}, {706, 0}, {708, 1}, {710, 0}, {712, 5}};
    for (const auto& [offset, value] : scalars) {
        EXPECT_EQ(At(bytes, offset), value) << "offset " << offset;
    }
    EXPECT_EQ(At(bytes, 876 + 2 * 2), CardCreateSettings::kOn);  // row 2, Sunday
}

// The stored dates are month first on every computer; a day-first computer shows them day first.
TEST_F(CardSettingsFileTest, DefaultHolidaysAreStoredMonthFirstUnderEveryOrder) {
    // Order "2" is the day-first one; "1" and "3" both show the month before the day. The stored
    // text must be the same under all three.
    for (const char* order : {"1", "2", "3"}) {
        SCOPED_TRACE(order);
        DateOrder = QLatin1String(order);
        const CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
        EXPECT_EQ(s.HolidayText[1].RightTrimmed(), QStringLiteral("12/25  -  8 Hrs."));
        EXPECT_EQ(s.HolidayText[2].RightTrimmed(), QStringLiteral("07/04  -  8 Hrs."));
        EXPECT_EQ(ShownHolidayText(s.HolidayText[2].RightTrimmed()),
                  DateOrder == "2" ? QStringLiteral("04/07  -  8 Hrs.")
                                   : QStringLiteral("07/04  -  8 Hrs."));
    }
    DateOrder = QStringLiteral("2");
    EXPECT_EQ(ShownHolidayText(QStringLiteral("11/26  -  10 : 30 FD34")),
              QStringLiteral("26/11  -  10 : 30 FD34"));
    // Text that is no holiday is passed through untouched, so a row the user has not finished is
    // shown as it stands.
    EXPECT_EQ(ShownHolidayText(QStringLiteral("not a date")), QStringLiteral("not a date"));
    EXPECT_EQ(ShownHolidayText(QString()), QString());
}

// Saving what was loaded gives the file back byte for byte: rows the window never shows,
// unused fields and the exempt table included.
TEST_F(CardSettingsFileTest, LoadAndSaveKeepEveryByte) {
    const QString path = CardSettingsPath();
    const QByteArray written = EncodeRecord(UsedSettings());
    WriteBytes(path, written);
    // The held settings are empty here, so the one-day card option and exempt table compared below
    // can only have come from the file.
    const CardSettingsLoad load = LoadCardSettings(path, CardCreateSettings{});
    EXPECT_TRUE(load.fromFile);
    EXPECT_TRUE(load.message.isEmpty()) << load.message.toStdString();
    EXPECT_EQ(load.settings, UsedSettings());
    ASSERT_TRUE(SaveCardSettings(path, load.settings).ok);
    EXPECT_EQ(ReadBytes(path), written);
    // The exempt table starts at 876 and runs day by day with 19 rows each: day 6, row 3 is 876 +
    // 2 * (6 * 19 + 3) = 1110.
    EXPECT_EQ(At(written, 1110), CardCreateSettings::kOn);  // row 3, Saturday
}

TEST_F(CardSettingsFileTest, SavesOverAReadOnlyFileAndKeepsBytesAfterTheRecord) {
    const QString path = CardSettingsPath();
    const QByteArray tail("written by another program");
    WriteBytes(path, EncodeRecord(DefaultCardSettings(CardCreateSettings{})) + tail);
    // Takes away the right to write, so a save that merely opened the file for writing would fail.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const CardCreateSettings used = UsedSettings();
    const IoStatus status = SaveCardSettings(path, used);
    ASSERT_TRUE(status.ok) << status.message.toStdString();
    // The new record replaces the old one at the front, and what followed it stays. A save that
    // rewrote the file at the record's length would lose the tail.
    EXPECT_EQ(ReadBytes(path), EncodeRecord(used) + tail);
}

TEST_F(CardSettingsFileTest, AFailedSaveIsReportedAndNamesTheFile) {
    // The folder does not exist, and saving does not create it; that makes the failure certain
    // without touching any permissions.
    const QString path = Data(QStringLiteral("missing folder/NCards.TXT"));
    const IoStatus status = SaveCardSettings(path, UsedSettings());
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.message.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SaveCardSettingsErrorText(path).endsWith(
        QStringLiteral("\r\rUnable to create the following file...\r\r") + path));
}

// Files that hold no settings record load as the defaults, and the manager is told.
TEST_F(CardSettingsFileTest, ShortOrGarbageFilesLoadAsDefaultsWithAMessage) {
    QByteArray garbage(kSize, '\0');
    quint32 seed = 12345;
    for (char& c : garbage) {
        // A fixed seed gives the same bytes on each run, so a failure can be repeated. The
        // unsigned product wraps round at 32 bits, and the byte is taken from the upper half.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    QByteArray zeros(kSize, '\0');
    // Length alone does not decide: "garbage" and "zero bytes" are exactly one record long and are
    // refused too, while "short" lacks just the last byte of a valid record.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"short", EncodeRecord(UsedSettings()).left(kSize - 1)},
        {"garbage", garbage},
        {"zero bytes", zeros},
        {"text", QByteArray("PayPeriodType=2\r\nRoundChoice=1\r\n").repeated(40)},
    };
    // The held option has to survive a damaged file as well, so the expected defaults are built
    // from the same held settings and not from empty ones.
    CardCreateSettings held;
    held.OneDayCard = CardCreateSettings::kOn;
    const CardCreateSettings defaults = DefaultCardSettings(held);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(CardSettingsPath(), bytes);
        const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), held);
        EXPECT_FALSE(load.fromFile);
        EXPECT_EQ(load.settings, defaults);
        EXPECT_TRUE(load.message.contains(CardSettingsPath())) << load.message.toStdString();
        EXPECT_TRUE(load.message.endsWith(QStringLiteral("The default settings are used.")));
    }
}

// One value out of range: that value alone goes back to its default and is named.
TEST_F(CardSettingsFileTest, EachValueOutOfRangeFallsBackToItsDefault) {
    struct Case {
        const char* field;
        int offset;
        int16_t stored;
        int16_t loaded;
        bool named;
    };
    // Each line damages one value of a valid record. `named` tells whether the message mentions
    // the field: values above the range are reported, but 0 break steps, 0 shift hours and a
    // negative shift step become 1 silently. HolidayOn(3) lies at 662 + 2 * 3, two bytes per row.
    const Case cases[] = {
        {"PayPeriodType", 646, 10, 0, true},    {"PayPeriodType", 646, -1, 0, true},
        {"RoundChoice", 648, 4, 0, true},       {"RoundFraction", 650, 4, 0, true},
        {"PaidBreaks", 652, 2, 0, true},        {"BreakSteps", 654, 19, 1, true},
        {"BreakSteps", 654, 0, 1, false},  // no break length is one step
        {"CarryOver", 656, 5, 0, true},         {"ShiftAdjust", 658, -1, 0, true},
        {"ShiftAdjustStep", 660, 25, 1, true},  {"ShiftAdjustStep", 660, -4, 1, false},
        {"HolidayOn(3)", 662 + 6, 2, 0, true},  {"PeriodBegins(1)", 702, 26, 0, true},
        {"PeriodBegins(2)", 704, 4, 0, true},  // the 15th offers four period 2 days
        {"MonthBegins", 706, 31, 0, true},      {"ShiftAdjustHours", 708, 24, 1, true},
        {"ShiftAdjustHours", 708, 0, 1, false}, {"ShiftAdjustSubtract", 710, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        QByteArray bytes = EncodeRecord(UsedSettings());
        Put(bytes, c.offset, c.stored);
        WriteBytes(CardSettingsPath(), bytes);
        const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
        EXPECT_TRUE(load.fromFile);
        // Encoding the loaded settings again lets the comparison cover the entire record, so a
        // second value reset along with the damaged one would be seen.
        const QByteArray loaded = EncodeRecord(load.settings);
        EXPECT_EQ(At(loaded, c.offset), c.loaded);
        // Every other byte as it was.
        QByteArray expected = bytes;
        Put(expected, c.offset, c.loaded);
        EXPECT_EQ(loaded, expected);
        EXPECT_EQ(load.message.contains(QString::fromLatin1(c.field)), c.named)
            << load.message.toStdString();
    }
}

// A shown holiday row that cannot be read goes back to its default row; hidden rows stay.
TEST_F(CardSettingsFileTest, UnreadableHolidayRowsFallBackToTheirDefaultRow) {
    // Each text breaks one rule: a month 13 in either order, a first FD digit of 5, a second FD
    // digit of 7, 30 February, hours that are no number, 75 minutes, and a date in words.
    const std::pair<int, const char*> rows[] = {
        {0, "13/13  -  8 Hrs."}, {3, "11/26  -  8 Hrs. FD54"}, {3, "11/26  -  8 Hrs. FD37"},
        {4, "02/30  -  8 Hrs."}, {5, "07/04  -  xx Hrs."},     {6, "07/04  -  8 : 75"},
        {7, "July 4th"},
    };
    for (const auto& [row, text] : rows) {
        SCOPED_TRACE(text);
        CardCreateSettings s = UsedSettings();
        s.HolidayName[row] = QStringLiteral("Named");
        s.HolidayText[row] = QString::fromLatin1(text);
        s.HolidayOn[row] = 1;
        WriteBytes(CardSettingsPath(), EncodeRecord(s));
        const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
        const CardCreateSettings defaults = DefaultCardSettings(CardCreateSettings{});
        // Name, text and on/off value fall back together. A valid name left beside a default date
        // would describe a different holiday.
        EXPECT_EQ(load.settings.HolidayName[row], defaults.HolidayName[row]);
        EXPECT_EQ(load.settings.HolidayText[row], defaults.HolidayText[row]);
        EXPECT_EQ(load.settings.HolidayOn[row], 0);
        // The message counts holiday rows from 1, the record from 0: row 0 is reported as "Holiday
        // row 1".
        EXPECT_TRUE(load.message.contains(QStringLiteral("Holiday row %1").arg(row + 1)));
        // Row 14 is just as unreadable, but it is never shown, so it is kept and not reset.
        EXPECT_EQ(load.settings.HolidayName[14], UsedSettings().HolidayName[14]);
    }
}

// Descriptors are written month first whatever the date order; a date that reads only day
// first (written by a day-first computer before dates had one order) still reads.
TEST_F(CardSettingsFileTest, HolidayDescriptorsReadAndWriteOneOrder) {
    struct Case {
        const char* text;
        HolidayDescriptor holiday;
        const char* written;  // empty: `text` itself
    };
    // The descriptor lists month, day, hours, minutes, whether the minutes are written out,
    // whether an FD part follows, and its two digits. "8 Hrs." and "8 : 00" are the same length of
    // time, so without the first flag the second form could not be written back as it was read.
    const Case cases[] = {
        {"01/01  -  8 Hrs.", {1, 1, 8, 0, false, false, 0, 0}, ""},
        {"12/25  -  8 Hrs.", {12, 25, 8, 0, false, false, 0, 0}, ""},
        {"25/12  -  8 Hrs.", {12, 25, 8, 0, false, false, 0, 0}, "12/25  -  8 Hrs."},
        {"07/04  -  24 Hrs.", {7, 4, 24, 0, false, false, 0, 0}, ""},
        {"02/29  -  4 Hrs.", {2, 29, 4, 0, false, false, 0, 0}, ""},
        {"11/27  -  8 Hrs. FD34", {11, 27, 8, 0, false, true, 3, 4}, ""},
        {"11/26  -  10 : 30 FD34", {11, 26, 10, 30, true, true, 3, 4}, ""},
        {"26/05  -  8 : 00 FD41", {5, 26, 8, 0, true, true, 4, 1}, "05/26  -  8 : 00 FD41"},
        {"09/01  -  0 : 45", {9, 1, 0, 45, true, false, 0, 0}, ""},
    };
    // Parsing and writing must give the same result under every order, because the settings file
    // may have been written on another computer.
    for (const char* order : {"1", "2", "3"}) {
        DateOrder = QLatin1String(order);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " under order " + order);
            const auto parsed = ParseHolidayText(QString::fromLatin1(c.text));
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, c.holiday);
            const QString written = QString::fromLatin1(*c.written ? c.written : c.text);
            EXPECT_EQ(HolidayText(c.holiday), written);
            // 22 is the width of the text field in the record; a longer text would not fit.
            EXPECT_LE(HolidayText(c.holiday).size(), 22);
        }
    }
    // "04/31" and "31/04" fail in both orders: there is no 31 April and no month 31. "1/1" fails
    // although the date exists, because both parts need two digits. 29 February is accepted above
    // since the text has no year to check it against.
    for (const char* bad : {"", "01/01", "01/01  -  25 Hrs.", "00/10  -  8 Hrs.",
                            "04/31  -  8 Hrs.", "31/04  -  8 Hrs.", "13/13  -  8 Hrs.",
                            "1/1    -  8 Hrs.", "11/27  -  8 Hrs. FD", "11/27  -  8 Hrs. FDx4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseHolidayText(QString::fromLatin1(bad)).has_value());
    }
}

// A file a day-first computer wrote before dates had one order: "25/12" reads only day first,
// which tells that the file's other dates are day first too ("04/07" is the 4th of July). They
// load month first, nothing is reset, and a save writes them month first.
TEST_F(CardSettingsFileTest, AFileWrittenDayFirstLoadsItsHolidaysOnEveryComputer) {
    CardCreateSettings old = UsedSettings();
    old.HolidayText[0] = QStringLiteral("01/01  -  8 Hrs.");
    old.HolidayText[1] = QStringLiteral("25/12  -  8 Hrs.");
    old.HolidayText[2] = QStringLiteral("04/07  -  8 Hrs.");
    old.HolidayText[3] = QStringLiteral("26/11  -  10 : 30 FD34");
    old.HolidayName[4] = QStringLiteral("Boxing Day");
    old.HolidayText[4] = QStringLiteral("06/12  -  4 Hrs.");
    // Switched on so that the check after loading can tell a date turned round from a row that was
    // reset, which would switch it off.
    old.HolidayOn[1] = 1;
    for (const char* order : {"1", "2", "3"}) {
        SCOPED_TRACE(order);
        DateOrder = QLatin1String(order);
        WriteBytes(CardSettingsPath(), EncodeRecord(old));
        const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
        EXPECT_TRUE(load.fromFile);
        EXPECT_TRUE(load.message.isEmpty()) << load.message.toStdString();
        const CardCreateSettings& s = load.settings;
        EXPECT_EQ(s.HolidayText[0].RightTrimmed(), QStringLiteral("01/01  -  8 Hrs."));
        EXPECT_EQ(s.HolidayText[1].RightTrimmed(), QStringLiteral("12/25  -  8 Hrs."));
        EXPECT_EQ(s.HolidayText[2].RightTrimmed(), QStringLiteral("07/04  -  8 Hrs."));
        EXPECT_EQ(s.HolidayText[3].RightTrimmed(), QStringLiteral("11/26  -  10 : 30 FD34"));
        EXPECT_EQ(s.HolidayText[4].RightTrimmed(), QStringLiteral("12/06  -  4 Hrs."));
        EXPECT_EQ(s.HolidayOn[1], 1);
        // Hidden rows are compared as raw fields: turning the dates round must not touch text in
        // rows the window does not show.
        for (int row = 14; row <= 18; ++row) {
            EXPECT_EQ(s.HolidayText[row], old.HolidayText[row]) << "row " << row;
        }
    }
    // A month-first file's ambiguous dates stay month first beside its unambiguous ones.
    old.HolidayText[1] = QStringLiteral("12/25  -  8 Hrs.");
    // Row 1 now reads only month first while row 3, "26/11", still reads only day first. With such
    // mixed evidence the ambiguous "04/07" in row 2 keeps its order and stays 7 April.
    WriteBytes(CardSettingsPath(), EncodeRecord(old));
    const CardSettingsLoad load = LoadCardSettings(CardSettingsPath(), CardCreateSettings{});
    EXPECT_EQ(load.settings.HolidayText[2].RightTrimmed(), QStringLiteral("04/07  -  8 Hrs."));
    EXPECT_EQ(load.settings.HolidayText[3].RightTrimmed(), QStringLiteral("11/26  -  10 : 30 FD34"))
        << "a date that reads only day first is read so whatever the file";
}

}  // namespace
}  // namespace pw::test

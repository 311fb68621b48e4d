/*
 * Tests the text made from time cards for e-mail, from the single line up to the file on disk.
 * EmailLines() turns one card sheet into a block of eleven lines, using decimal hours as
 * DecimalHours() computes them. EmailCards() runs the chosen cards and writes their blocks to
 * Pwlemail.txt in a folder that must be closed to other users. The first tests build a sheet by
 * hand, while the later ones put card files in place and check the written bytes, the permissions
 * and the message returned.
 */
#include "printing/card_email.h"

#include "printing/print_fixture.h"
#include "printing/print_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace pw::test {
namespace {

// A sheet with the figures of the regular row as a card back would show them.
CardSheet SheetWith(const QString& hours, QChar separator, int filingBox) {
    // The separator has to be the one used in the hours text, as in "40:30" with ':' or "40.50"
    // with '.', since it decides how the hours are read.
    CardSheet s;
    s.hourSeparator = separator;
    s.currency = QStringLiteral("$");
    s.back.header.name = QStringLiteral("Lovelace , Ada B");
    s.back.header.number = QStringLiteral("1001");
    s.back.header.ssn = QStringLiteral("***-**-6789");
    s.back.header.exemptions = QStringLiteral("2");
    s.back.header.filingBox = filingBox;
    s.back.idCaption = QStringLiteral("Soc. Sec #");
    s.face.firstDate = QStringLiteral("Dec 14, 2026");
    s.face.lastDate = QStringLiteral("Dec 20, 2026");
    s.face.projectTitle = QStringLiteral("Total All Projects");
    s.face.pay.hoursEarned[20] = hours;
    s.rateLabel[20] = QStringLiteral("12.5");
    s.face.pay.amount[20] = QStringLiteral("506.25");
    // Six empty rows join the regular row 20. These seven pay lines and the four heading lines
    // above them make the eleven lines of a block.
    for (int r : {21, 22, 25, 26, 27, 8}) {
        s.face.pay.hoursEarned[r] = QStringLiteral("0") + separator + QStringLiteral("00");
        s.rateLabel[r] = QStringLiteral("0.00");
        s.face.pay.amount[r] = QStringLiteral(".00");
    }
    return s;
}

TEST(CardEmailLinesTest, BlockOfElevenLines) {
    // A filing box of -1 means that neither status is marked and prints as "None"; box 1 prints as
    // "Married" further down.
    const QStringList lines = EmailLines(SheetWith(QStringLiteral("40:30"), u':', -1));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Employee : Lovelace , Ada B   1001"));
    EXPECT_EQ(lines[1],
              QStringLiteral("Soc. Sec # :    ***-**-6789Exemptions :    2  Status : None"));
    EXPECT_EQ(lines[2], QStringLiteral("Card Dates :    Dec 14, 2026  -  Dec 20, 2026"));
    EXPECT_EQ(lines[3], QStringLiteral("Project : Total All Projects"));
    // "h:mm" hours become decimal hours.
    EXPECT_EQ(lines[4],
              QStringLiteral("Regular Hours   ,040.50 hrs.   X   $012.50   =   $0506.25"));
    // Empty rows are printed too, padded to the same widths: the rate "0.00" becomes 000.00 and
    // the amount ".00" becomes 0000.00.
    EXPECT_EQ(lines[10],
              QStringLiteral("Birthday Pay    ,000.00 hrs.   X   $000.00   =   $0000.00"));
    const QStringList married = EmailLines(SheetWith(QStringLiteral("40.50"), u'.', 1));
    EXPECT_TRUE(married[1].endsWith(QStringLiteral("  Status : Married")));
    // 40:30 is 40 + 30/60 = 40.50 hours, so both separator styles must give the same line.
    EXPECT_EQ(married[4], lines[4]);
}

TEST(CardEmailLinesTest, DecimalHoursOfEitherStyle) {
    struct Case {
        const char* caption;
        char16_t separator;
        double hours;
    };
    // An empty or unreadable caption counts as 0 hours, and one without a separator as whole
    // hours.
    for (const Case& c :
         {Case{"40:30", u':', 40.5}, Case{"0:05", u':', 5.0 / 60}, Case{"12.25", u'.', 12.25},
          Case{"", u':', 0}, Case{"x:y", u':', 0}, Case{"7", u':', 7}}) {
        // 5/60 has no exact binary form, so the comparison allows a few units of rounding.
        EXPECT_DOUBLE_EQ(DecimalHours(QString::fromLatin1(c.caption), QChar(c.separator)), c.hours)
            << c.caption;
    }
}

TEST(CardEmailLinesTest, TheProgramsCurrencySymbol) {
    CardSheet s = SheetWith(QStringLiteral("1:00"), u':', 0);
    s.currency = QStringLiteral("£");
    EXPECT_TRUE(EmailLines(s)[4].contains(QStringLiteral("X   £012.50   =   £0506.25")));
}

class CardEmailTest : public PrintTest {};

TEST_F(CardEmailTest, TheTextIsPrivateAndReplacesTheLastOne) {
    const QString folder = Data(QStringLiteral("home/private"));
    const QString path = PutOnePage();
    PrintRunRequest r;
    r.cardPaths = {path};
    r.choice = ProjectChoice::AllProjects;
    r.settings = CurrentSheetSettings();
    const QString file = folder + QStringLiteral("/Pwlemail.txt");
    // QDir::mkdir() makes one level only, so the parent folder "home" has to exist before the next
    // step.
    WriteBytes(Data(QStringLiteral("home/x")), "x");
    ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // An older, longer text is already there, with whatever mode WriteBytes() gave it; the new
    // text must start at the first byte and end up private.
    WriteBytes(file, QByteArray(5000, 'o'));
    const RunOutcome out = EmailCards(folder, r);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(out.message.contains(QStringLiteral("has not been sent")));
    EXPECT_TRUE(out.message.contains(QDir::toNativeSeparators(file)));
    const QByteArray bytes = ReadBytes(file);
    // One card with one page gives one block, and each of its eleven lines ends in CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 11);
    EXPECT_TRUE(bytes.startsWith("Employee : Lovelace , Ada B   1001\r\n"));
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(file) & others);
    EXPECT_TRUE(QFile::permissions(file).testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(QFile::permissions(folder) & others);
}

// The text goes only where nobody else can read it, and no folder the program did not make is
// re-moded: a missing folder is made private, a private one is used, one that others may open
// keeps its mode and gets no text.
TEST_F(CardEmailTest, OnlyAPrivateFolderTakesTheTextAndNoFolderIsReModed) {
    using P = QFileDevice::Permissions;
    const P owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // These are the modes 0700 for owner and 0755 for open, where others may list and enter the
    // folder but not write to it.
    const P open = owner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    struct Case {
        const char* name;
        std::optional<P> before;  // nothing: the folder is missing
        bool written;
        P after;
    };
    const Case cases[] = {
        {"missing", std::nullopt, true, owner},
        {"private", owner, true, owner},
        {"shared", open, false, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Data(QStringLiteral("users/%1/text").arg(QLatin1String(c.name)));
        // Only the parent is made here, so that the "missing" case leaves the folder itself to
        // EmailCards().
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
        if (c.before) {
            ASSERT_TRUE(QDir().mkdir(folder));
            // The mode is set in a separate step because the process's umask can take bits away
            // when a folder is made.
            ASSERT_TRUE(QFile::setPermissions(folder, *c.before));
        }
        PrintRunRequest r;
        r.cardPaths = {PutOnePage()};
        r.settings = CurrentSheetSettings();
        const RunOutcome out = EmailCards(folder, r);
        EXPECT_EQ(out.ok, c.written) << out.message.toStdString();
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/Pwlemail.txt")), c.written);
        // On Unix, Qt also reports the current user's rights as separate User flags. The mask
        // drops those and keeps the owner, group and other bits, including the two write bits that
        // open lacks, so that an added right would show.
        EXPECT_EQ(QFile::permissions(folder) & (open | QFile::WriteGroup | QFile::WriteOther),
                  c.after);
        if (!c.written) {
            EXPECT_TRUE(out.message.contains(QStringLiteral("only you can open")))
                << out.message.toStdString();
        }
    }
    // The default folder lies beside the program's own data folder, not in it.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The slash at the end makes this compare whole folder names: without it, /data/App would
    // count as the start of /data/AppText. The two checks together rule out either folder lying
    // inside the other.
    EXPECT_FALSE((PrivateTextFolder() + QLatin1Char('/')).startsWith(own + QLatin1Char('/')));
    EXPECT_FALSE((own + QLatin1Char('/')).startsWith(PrivateTextFolder() + QLatin1Char('/')));
}

TEST_F(CardEmailTest, ThreeProjectsGiveFourBlocks) {
    PrintRunRequest r;
    r.cardPaths = {PutThreeProjects()};
    r.choice = ProjectChoice::AllProjects;
    r.settings = CurrentSheetSettings();
    const QString folder = Data(QStringLiteral("mine"));
    ASSERT_TRUE(EmailCards(folder, r).ok);
    const QByteArray bytes = ReadBytes(folder + QStringLiteral("/Pwlemail.txt"));
    // Three projects and their total make 4 blocks of 11 lines, hence 44 line ends.
    EXPECT_EQ(bytes.count("\r\n"), 44);
    EXPECT_TRUE(bytes.contains("Project : Yard\r\n"));
    EXPECT_TRUE(bytes.contains("Project : Total All Projects\r\n"));
}

TEST_F(CardEmailTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file takes the parent's place, so making the folder below it fails whatever rights
    // the user running the test has.
    WriteBytes(Data(QStringLiteral("blocker")), "a file where the folder would go");
    PrintRunRequest r;
    r.cardPaths = {PutOnePage()};
    r.settings = CurrentSheetSettings();
    const RunOutcome out = EmailCards(Data(QStringLiteral("blocker/inside")), r);
    EXPECT_FALSE(out.ok);
    // The failure has to come back as a text for the user, not just as a false result.
    EXPECT_FALSE(out.message.isEmpty());
}

}  // namespace
}  // namespace pw::test

#include "platform/version_info.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QFile>

namespace pw::test {
namespace {

class VersionInfoTest : public PunchwellTest {
protected:
    // A version block as a build writes it, with the given texts.
    static QByteArray Block(const QStringList& texts) {
        QByteArray block = VersionBlockMarker();
        for (const QString& t : texts) {
            block += t.toLatin1() + '\0';
        }
        return block;
    }
};

// The texts built into the running program are those its file carries, and only the running
// program's own file (not a copy of it) counts as itself.
TEST_F(VersionInfoTest, OwnTextsAreThoseTheProgramFileCarries) {
    const QString own = QCoreApplication::applicationFilePath();
    VersionTexts fromFile;
    ASSERT_EQ(GetVersionInfo(own, fromFile), kVersionRead);
    EXPECT_EQ(OwnVersionTexts(), fromFile);
    const QString copy = Data(QStringLiteral("PwlPWS"));
    ASSERT_TRUE(QFile::copy(own, copy));
    EXPECT_TRUE(IsRunningProgram(own));
    EXPECT_FALSE(IsRunningProgram(copy));
    EXPECT_FALSE(IsRunningProgram(Data(QStringLiteral("missing.exe"))));
    EXPECT_FALSE(IsRunningProgram(QString()));
}

TEST_F(VersionInfoTest, ReadsTheTextsOfACopiedExecutable) {
    const QString copy = Data(QStringLiteral("PwlPWS"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    VersionTexts texts;
    EXPECT_EQ(GetVersionInfo(copy, texts), kVersionRead);
    EXPECT_EQ(texts[0], QStringLiteral("Punchwell"));
    EXPECT_EQ(texts[2], QStringLiteral(PW_VERSION_TEXT));
    EXPECT_EQ(texts[7], QStringLiteral(PW_VERSION_TEXT));
    for (const QString& t : texts) {
        EXPECT_FALSE(t.isEmpty());
    }
    // The block found is this build's own one, not a stray copy of the marker.
    EXPECT_TRUE(OwnVersionBlock().startsWith(VersionBlockMarker()));
    EXPECT_TRUE(OwnVersionBlock().endsWith(QByteArray(PW_VERSION_TEXT) + '\0'));
}

TEST_F(VersionInfoTest, FileWithoutVersionBlockFailsWithEmptyTexts) {
    WriteBytes(Data(QStringLiteral("plain.exe")), QByteArray(4096, 'x'));
    VersionTexts texts;
    texts.fill(QStringLiteral("stale"));
    EXPECT_EQ(GetVersionInfo(Data(QStringLiteral("plain.exe")), texts), kVersionFailed);
    for (const QString& t : texts) {
        EXPECT_TRUE(t.isEmpty());
    }
    EXPECT_EQ(GetVersionInfo(Data(QStringLiteral("missing.exe")), texts), kVersionFailed);
    EXPECT_EQ(GetVersionInfo(QString(), texts), kVersionFailed);
}

TEST_F(VersionInfoTest, BlockEndingBeforeProductNameKeepsTheTextsReadSoFar) {
    const QStringList six = {QStringLiteral("Co"),  QStringLiteral("Desc"), QStringLiteral("1.2"),
                             QStringLiteral("Int"), QStringLiteral("(C)"),  QStringLiteral("Orig")};
    WriteBytes(Data(QStringLiteral("short.exe")), QByteArray(100, '\x90') + Block(six));
    VersionTexts texts;
    EXPECT_EQ(GetVersionInfo(Data(QStringLiteral("short.exe")), texts), kVersionFailed);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], six[i]);
    }
    EXPECT_TRUE(texts[6].isEmpty());
    EXPECT_TRUE(texts[7].isEmpty());
}

TEST_F(VersionInfoTest, TextsAreCutAt254Characters) {
    QStringList eight(8, QStringLiteral("v"));
    eight[1] = QString(300, QLatin1Char('d'));
    WriteBytes(Data(QStringLiteral("long.exe")), Block(eight) + QByteArray(16, '\0'));
    VersionTexts texts;
    EXPECT_EQ(GetVersionInfo(Data(QStringLiteral("long.exe")), texts), kVersionRead);
    EXPECT_EQ(texts[1], QString(254, QLatin1Char('d')));
    EXPECT_EQ(texts[7], QStringLiteral("v"));
}

// The file is looked through in pieces: a marker or a text that a piece boundary cuts in two
// reads the same as one lying whole in a piece.
TEST_F(VersionInfoTest, BlockCutByAPieceBoundaryReadsWhole) {
    QStringList eight = {QStringLiteral("Co"),   QStringLiteral("Desc"), QStringLiteral("1.2"),
                         QStringLiteral("Int"),  QStringLiteral("(C)"),  QStringLiteral("Orig"),
                         QStringLiteral("Prod"), QStringLiteral("1.2")};
    eight[1] = QString(300, QLatin1Char('d'));
    const int piece = 64 * 1024;
    // From the marker cut in two to the long text cut in two, and a block in the second piece.
    for (const int padding :
         {piece - 8, piece - 15, piece - 16, piece - 18, piece - 100, piece - 330, piece + 7}) {
        SCOPED_TRACE(padding);
        const QString file = Data(QStringLiteral("cut.exe"));
        WriteBytes(file, QByteArray(padding, '\x90') + Block(eight) + QByteArray(8, 'x'));
        VersionTexts texts;
        ASSERT_EQ(GetVersionInfo(file, texts), kVersionRead);
        EXPECT_EQ(texts[1], QString(254, QLatin1Char('d')));
        for (int i : {0, 2, 3, 4, 5, 6, 7}) {
            EXPECT_EQ(texts[static_cast<std::size_t>(i)], eight[i]);
        }
    }
}

}  // namespace
}  // namespace pw::test

#include "write/record_file.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

class RecordFileTest : public PunchwellTest {};

QByteArray Rec(char c, int len = 8) {
    return QByteArray(len, c);
}

TEST_F(RecordFileTest, WritingPastTheEndZeroFillsTheGapAndChangesOnlyThatRecord) {
    RecordFile f(Data("AC.dat"), 8);
    ASSERT_TRUE(f.Write(3, Rec('c')));
    EXPECT_EQ(ReadBytes(Data("AC.dat")), Rec('\0', 16) + Rec('c'));
    ASSERT_TRUE(f.Write(1, Rec('a')));
    EXPECT_EQ(ReadBytes(Data("AC.dat")), Rec('a') + Rec('\0') + Rec('c'));
    EXPECT_EQ(*f.Read(3), Rec('c'));
    EXPECT_FALSE(f.Read(4).has_value());
}

TEST_F(RecordFileTest, RewriteKeepsRecordsPastTheWrittenOnes) {
    WriteBytes(Data("card.Crd"), Rec('1') + Rec('2') + Rec('3'));
    RecordFile f(Data("card.Crd"), 8);
    ASSERT_TRUE(f.RewriteFirst({Rec('x'), Rec('y')}));
    EXPECT_EQ(ReadBytes(Data("card.Crd")), Rec('x') + Rec('y') + Rec('3'));
}

TEST_F(RecordFileTest, FailedWritesLeaveTheOldFileAndSaySo) {
    WriteBytes(Data("card.Crd"), Rec('1') + Rec('2'));
    RecordFile f(Data("card.Crd"), 8);

    FailNthWriteForTest(1);
    const IoStatus whole = f.RewriteFirst({Rec('x')});
    EXPECT_FALSE(whole.ok);
    EXPECT_FALSE(whole.message.isEmpty());

    FailNthWriteForTest(1);
    EXPECT_FALSE(f.Write(2, Rec('y')).ok);

    EXPECT_EQ(ReadBytes(Data("card.Crd")), Rec('1') + Rec('2'));
    // No temporary file or journal is left behind, only the lock file of record writes.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("card.Crd"), QStringLiteral("card.lck")}));
}

TEST_F(RecordFileTest, ReadingNeverCreatesAFile) {
    RecordFile f(Data("missing.dat"), 8);
    IoStatus why;
    EXPECT_FALSE(f.Read(1, &why).has_value());
    EXPECT_FALSE(why.ok);
    EXPECT_FALSE(f.Length().has_value());
    EXPECT_FALSE(QFile::exists(Data("missing.dat")));
}

TEST_F(RecordFileTest, ExistingFilesAreFoundIgnoringLetterCase) {
    WriteBytes(Data("PwlCards/AdaBLovelace1001/Jan 01 2014 - Jan 07 2014.crd"), Rec('1'));
    const QString found =
        LookUpFile(Data("PWLCARDS/adablovelace1001/Jan 01 2014 - Jan 07 2014.Crd")).path;
    EXPECT_EQ(found, Data("PwlCards/AdaBLovelace1001/Jan 01 2014 - Jan 07 2014.crd"));
    EXPECT_TRUE(LookUpFile(Data("PwlCards/nobody/x.Crd")).path.isEmpty());

    // Writing goes to the file that exists, not to a second spelling of it.
    RecordFile f(Data("pwlcards/ADABLOVELACE1001/Jan 01 2014 - Jan 07 2014.CRD"), 8);
    ASSERT_TRUE(f.Write(1, Rec('z')));
    EXPECT_EQ(ReadBytes(found), Rec('z'));
}

}  // namespace
}  // namespace pw::test

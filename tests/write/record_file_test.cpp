#include "write/record_file.h"
#include "platform/folder_names.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "write/file_write.h"

#include <QDir>
#include <QFile>

#include <functional>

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

// A file spelled on disk in other letters than the writer names it, in a folder whose names
// cannot be looked up: a record write, a rewrite of the first records and a whole-file save each
// refuse with the reason, and no second file is made beside the first. Once the folder can be
// looked in again, each writes the file that is there.
TEST_F(RecordFileTest, AWriteThatCannotLookMakesNoSecondFile) {
    const QString folder = Data("Rates");
    const QString spelled = folder + "/rates.DAT";
    const QString named = folder + "/Rates.dat";
    struct Writer {
        const char* name;
        std::function<IoStatus()> write;
        QByteArray after;
    };
    const Writer writers[] = {
        {"a record write", [&] { return RecordFile(named, 8).Write(2, Rec('w')); },
         Rec('1') + Rec('w')},
        {"a rewrite of the first records",
         [&] { return RecordFile(named, 8).RewriteFirst({Rec('r')}); }, Rec('r') + Rec('2')},
        {"a whole-file save", [&] { return ReplaceFileContent(named, Rec('s')); }, Rec('s')},
    };
    for (const Writer& w : writers) {
        for (const FolderFailure& c : kFolderFailures) {
            if (c.error == 0) {
                continue;  // a link in the folder's place: refused by the look-up's own test
            }
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            WriteBytes(spelled, Rec('1') + Rec('2'));
            const QMap<QString, QByteArray> before = SnapshotFiles(folder);
            FailFolderOpenForTest(folder, c.error);
            const IoStatus written = w.write();
            ClearFolderFaultsForTest();
            EXPECT_FALSE(written.ok);
            EXPECT_TRUE(written.message.contains(c.reason)) << written.message.toStdString();
            EXPECT_EQ(SnapshotFiles(folder), before);
        }
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(w.write());
        EXPECT_EQ(SnapshotFiles(folder), (QMap<QString, QByteArray>{{"rates.DAT", w.after}}));
    }
}

}  // namespace
}  // namespace pw::test

#include "platform/single_instance.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace pw::test {
namespace {

class SingleInstanceTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        SetSingleInstanceFolderForTest(Data(QStringLiteral(".run")));
    }
    void TearDown() override {
        SetSingleInstanceFolderForTest(QString());
        PunchwellTest::TearDown();
    }
    // The program folder, as the program names it: with a trailing slash.
    QString Folder() const { return Data(QString()); }
};

// While one copy holds the lock of a folder, a start on the same folder under the same name is
// refused, however the folder is spelt; another name or another folder is another lock.
TEST_F(SingleInstanceTest, OneHolderForEachFolderAndName) {
    ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("other"))));
    const SingleInstance running(Folder(), QStringLiteral("Punchwell"));
    ASSERT_TRUE(running.Held());
    EXPECT_TRUE(QFile::exists(running.LockPath()));
    struct Case {
        const char* what;
        QString folder;
        const char* name;
        bool held;
    };
    const Case cases[] = {
        {"the same folder", Folder(), "Punchwell", false},
        {"the same folder spelt otherwise", Data(QStringLiteral("other/..")), "Punchwell", false},
        {"the other role's name", Folder(), "PwlPWS", true},
        {"another folder", Data(QStringLiteral("other")), "Punchwell", true},
    };
    for (const Case& c : cases) {
        const SingleInstance next(c.folder, QString::fromLatin1(c.name));
        EXPECT_EQ(next.Held(), c.held) << c.what;
    }
    // The refused starts did not take the running copy's lock away.
    EXPECT_FALSE(SingleInstance(Folder(), QStringLiteral("Punchwell")).Held());
}

// A lock file that no holder holds (left by a copy that ended, even by a crash, or written by
// an older copy) is taken over at once; a holder that ends removes its file and frees the
// folder for the next start.
TEST_F(SingleInstanceTest, ALockFileWithoutAHolderIsTakenOverAndAnEndedHolderFreesIt) {
    QString path;
    {
        const SingleInstance first(Folder(), QStringLiteral("Punchwell"));
        ASSERT_TRUE(first.Held());
        path = first.LockPath();
    }
    EXPECT_FALSE(QFile::exists(path));

    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("4242\nPunchwell\nsomehost\n");
    left.close();
    auto taken = std::make_unique<SingleInstance>(Folder(), QStringLiteral("Punchwell"));
    EXPECT_TRUE(taken->Held());
    EXPECT_EQ(taken->LockPath(), path);
    EXPECT_FALSE(SingleInstance(Folder(), QStringLiteral("Punchwell")).Held());
    taken.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SingleInstance(Folder(), QStringLiteral("Punchwell")).Held());
}

}  // namespace
}  // namespace pw::test

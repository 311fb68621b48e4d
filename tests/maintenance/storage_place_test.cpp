// Where a backup or an export may go: the folder chosen or typed, checked before anything is
// written, each refusal with its reason.
#include "maintenance/storage_place.h"
#include "platform/file_steps.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace pw::test {
namespace {

// Builds a small folder tree with different rights and feeds paths from it, one by one, to
// StoragePlaceProblem. An empty optional means the place is taken; otherwise the text must hold
// the expected reason and the path as given. The rights are taken away before the table runs and
// given back after it.
class StoragePlaceTest : public PunchwellTest {};

TEST_F(StoragePlaceTest, OnlyAWholePathToAFolderThatMayBeWrittenIsTaken) {
    const QString root = dir_.path();
    const QString usb = root + QStringLiteral("/usb");
    const QString locked = root + QStringLiteral("/locked");
    const QString shut = root + QStringLiteral("/shut");
    const QString plain = root + QStringLiteral("/plain");
    ASSERT_TRUE(QDir().mkpath(usb));
    ASSERT_TRUE(QDir().mkpath(locked));
    // The inner folder has to be made before shut loses its rights, since nothing can be created
    // in it afterwards.
    ASSERT_TRUE(QDir().mkpath(shut + QStringLiteral("/inside")));
    WriteBytes(plain, "x");
    ASSERT_TRUE(QFile::link(usb, root + QStringLiteral("/usb link")));
    // Read and search rights stay, so the folder can be looked up and only writing into it is
    // refused.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // Without the search right, looking up shut/inside fails with EACCES, which must be told apart
    // from a folder that does not exist.
    ASSERT_TRUE(QFile::setPermissions(shut, QFile::Permissions()));
    struct Case {
        const char* name;
        QString folder;
        QString told;  // a part of the reason; empty: taken
    };
    // A path below a plain file fails with ENOTDIR rather than ENOENT, yet the same "does not
    // exist" is expected for both.
    const Case cases[] = {
        {"a folder that may be written", usb, {}},
        {"the same with a separator at its end", usb + QLatin1Char('/'), {}},
        {"a link to such a folder", root + QStringLiteral("/usb link"), {}},
        {"nothing typed", QString(), QStringLiteral("No storage place is chosen")},
        {"a path not whole", QStringLiteral("usb"), QStringLiteral("not the whole path")},
        {"a folder not there", usb + QStringLiteral("/backups"), QStringLiteral("does not exist")},
        {"below a plain file", plain + QStringLiteral("/backups"),
         QStringLiteral("does not exist")},
        {"a plain file", plain, QStringLiteral("is not a folder")},
        {"a folder that may not be written", locked,
         QStringLiteral("cannot be written into: ") + SystemErrorText(EACCES)},
        {"a folder that cannot be looked up", shut + QStringLiteral("/inside"),
         QStringLiteral("cannot be looked up: ") + SystemErrorText(EACCES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block so that the result outlives the guard, which covers only the
        // call under test.
        std::optional<QString> problem;
        {
            const FileModesHeeded heeded;
            problem = StoragePlaceProblem(c.folder);
        }
        if (c.told.isEmpty()) {
            // The streamed text is evaluated only when the expectation fails, so problem holds a
            // value whenever it is dereferenced here.
            EXPECT_FALSE(problem) << problem->toStdString();
            continue;
        }
        // Ends the test when there is no reason, because the checks below dereference it.
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(c.told)) << problem->toStdString();
        // Every string contains the empty one, so this check would prove nothing for the case with
        // nothing typed.
        if (!c.folder.isEmpty()) {
            EXPECT_TRUE(problem->contains(c.folder)) << problem->toStdString();
        }
    }
    // An ordinary user cannot list or remove what is in shut until its owner rights are back.
    ASSERT_TRUE(
        QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace
}  // namespace pw::test

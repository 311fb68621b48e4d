/*
 * Checks the share logic without a Samba server. Names are tested first, key by key and as a
 * whole. The fixture then puts a recorded runner in place of net, so that each test chooses what
 * the list and add calls return and can inspect the exact arguments. A created share must reach
 * the host configuration files and the globals, while a failure must leave them alone and still
 * show a message. The last test runs real programs through RunTool.
 */
#include "security/folder_share.h"

#include "core/state_paths.h"
#include "security/config_files.h"
#include "store/store_messages.h"
#include "support/fixture.h"

#include <QDir>

namespace pw {
namespace {

TEST(ShareName, KeysAndWholeValue) {
    // Filters single keystrokes. Code 8 is backspace, which has to pass or the user could not
    // correct the name, and é shows that letters outside ASCII are refused.
    const struct {
        QChar c;
        bool taken;
    } keys[] = {
        {QLatin1Char('a'), true},   {QLatin1Char('9'), true},  {QLatin1Char(' '), true},
        {QLatin1Char('-'), true},   {QChar(8), true},          {QLatin1Char('_'), false},
        {QLatin1Char('.'), false},  {QLatin1Char('"'), false}, {QLatin1Char('$'), false},
        {QLatin1Char('\\'), false}, {QLatin1Char('/'), false}, {QLatin1Char(';'), false},
        {QLatin1Char('~'), false},  {QChar(0xE9), false},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(ShareNameKeyTaken(k.c), k.taken) << static_cast<int>(k.c.unicode());
    }
    // The length runs from 1 to 12: "abcdefghijkl" has 12 characters and passes, the same with an
    // m has 13 and fails. Blanks alone are no name, but a leading hyphen is accepted.
    const struct {
        const char* name;
        bool valid;
    } names[] = {
        {"Pwl Folder", true}, {"P", true},    {"abcdefghijkl", true}, {"abcdefghijklm", false},
        {"", false},          {"   ", false}, {"a;b", false},         {"Pwl_Folder", false},
        {"x$", false},        {"-rf", true},
    };
    for (const auto& n : names) {
        EXPECT_EQ(ShareNameValid(QString::fromLatin1(n.name)), n.valid) << n.name;
    }
    EXPECT_EQ(ShareHostPath(QStringLiteral("HOST"), QStringLiteral("Pwl Folder")),
              QStringLiteral("\\\\HOST\\Pwl Folder\\"));
}

// The share made through a recorded `net`.
class FolderShareTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The runner keeps the full command line and answers from the members list and add. They
        // are read at the time of the call, so a test may change them after SetUp.
        TheShareTool() = ShareTool{QStringLiteral("net"),
                                   {QStringLiteral("-s"), QStringLiteral("conf")},
                                   [this](const QString& program, const QStringList& args) {
                                       calls << (QStringList{program} + args);
                                       return args.contains(QStringLiteral("list")) ? list : add;
                                   }};
    }
    void TearDown() override {
        // The runner holds a pointer to this fixture and must not stay in the global tool once the
        // fixture is gone.
        TheShareTool() = ShareTool{};
        PunchwellTest::TearDown();
    }

    QList<QStringList> calls;
    // By default the listing names only another share and both calls succeed, so any valid name
    // but "other" can be created.
    ToolRun list{0, QStringLiteral("other\n")};
    ToolRun add{0, {}};
};

TEST_F(FolderShareTest, CreatedShareRecordsTheHostPath) {
    const QString folder = QDir(DataPath).absolutePath();
    const ShareOutcome o =
        ShareProgramFolder(QStringLiteral("HOST"), folder, QStringLiteral("Pwl Folder"));
    EXPECT_EQ(o.result, ShareResult::Created);
    ASSERT_EQ(calls.size(), 2);
    // The listing has to come first, because it is what reveals a name that is already taken.
    EXPECT_EQ(calls[0], (QStringList{"net", "-s", "conf", "usershare", "list"}));
    // Each argument is a separate list entry, so the blank in the share name needs no quoting. The
    // folder's group gets full access and guests are kept out.
    const QStringList expected{"net",
                               "-s",
                               "conf",
                               "usershare",
                               "add",
                               "Pwl Folder",
                               folder,
                               "Punchwell program folder",
                               ShareGroupOf(folder) + ":F",
                               "guest_ok=n"};
    EXPECT_EQ(calls[1], expected);
    EXPECT_EQ(HostFolder, QStringLiteral("\\\\HOST\\Pwl Folder\\"));
    // The field has a fixed width of 400. The path takes 18 characters, so 382 blanks follow it.
    EXPECT_EQ(Config.HostPath.Raw(), QStringLiteral("\\\\HOST\\Pwl Folder\\").leftJustified(400));
    for (const char* f : kHostConfigFiles) {
        const auto rec = ReadConfigFile(Data(f));
        ASSERT_TRUE(rec) << f;
        EXPECT_EQ(rec->HostPath, Config.HostPath) << f;
    }
    test::MessageRecorder shown;
    ReportShareOutcome(o);
    EXPECT_EQ(shown.titles, QStringList{QStringLiteral(" File Sharing")});
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("A shared folder has been successfully")));
}

TEST_F(FolderShareTest, EveryFailureIsReportedAndRecordsNothing) {
    // The calls column shows how far each case gets: 0 means refused before net runs, 1 means
    // stopped after the listing, 2 means the add itself failed. Exit code -1 stands for a program
    // that could not be started. "pwl" against a listed "Pwl" shows that names are compared
    // without regard to case.
    const struct {
        const char* name;
        const char* share;
        const char* computer;
        ToolRun list, add;
        ShareResult result;
        int calls;
        const char* says;
    } cases[] = {
        {"refused name", "a;b", "HOST", {0, ""}, {0, ""}, ShareResult::NameRefused, 0, "1 to 12"},
        {"no computer name",
         "Pwl",
         "",
         {0, ""},
         {0, ""},
         ShareResult::NoComputerName,
         0,
         "no name"},
        {"net missing",
         "Pwl",
         "HOST",
         {-1, "No such file"},
         {0, ""},
         ShareResult::ToolMissing,
         1,
         "not installed"},
        {"user shares off",
         "Pwl",
         "HOST",
         {255, "net usershare: usershares are currently disabled"},
         {0, ""},
         ShareResult::NotEnabled,
         1,
         "not enabled"},
        {"name taken",
         "pwl",
         "HOST",
         {0, "Pwl\nother\n"},
         {0, ""},
         ShareResult::AlreadyExists,
         1,
         "already exists"},
        {"net refuses",
         "Pwl",
         "HOST",
         {0, ""},
         {255, "net usershare add: cannot share path"},
         ShareResult::Failed,
         2,
         "cannot share path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so what the previous one left behind is cleared first.
        calls.clear();
        list = c.list;
        add = c.add;
        HostFolder.clear();
        const ShareOutcome o = ShareProgramFolder(QString::fromLatin1(c.computer), DataPath,
                                                  QString::fromLatin1(c.share));
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_TRUE(HostFolder.isEmpty());
        // No host copy may exist at all, not even a damaged one.
        EXPECT_FALSE(LookUpHostConfig().there);
        test::MessageRecorder shown;
        ReportShareOutcome(o);
        ASSERT_EQ(shown.texts.size(), 1);
        EXPECT_TRUE(shown.texts[0].contains(QString::fromLatin1(c.says)))
            << shown.texts[0].toStdString();
    }
}

TEST(ShareTool, RunsAProgramWithAnArgumentList) {
    // An argument that a shell would split or expand reaches the program as it is.
    const ToolRun run =
        RunTool(QStringLiteral("printf"),
                {QStringLiteral("%s|"), QStringLiteral("a b; echo x"), QStringLiteral("$HOME")});
    EXPECT_EQ(run.exitCode, 0);
    // printf repeats its format for each argument, so the two bars show that exactly two arguments
    // arrived, with the semicolon and the dollar sign untouched.
    EXPECT_EQ(run.output, QStringLiteral("a b; echo x|$HOME|"));
    // A program that cannot be started gives -1, the value that the "net missing" case above feeds
    // in.
    EXPECT_EQ(RunTool(QStringLiteral("/nonexistent/net"), {}).exitCode, -1);
}

}  // namespace
}  // namespace pw

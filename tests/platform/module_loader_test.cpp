/*
 * Checks that sounds, printing and mail stay out of the program until used, and that their modules
 * are loaded only under the right conditions. What is loaded when is observed from outside:
 * readelf and ldd examine the built program, and a separate probe process prints a start line and
 * then one line per module asked for. The last test instead calls the module entry points linked
 * into the test itself, so it needs no probe.
 */
#include "platform/module_loader.h"
#include "platform/modules/mail_module.h"
#include "platform/modules/print_module.h"
#include "platform/modules/sound_module.h"
#include "platform/program_files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

// The entry points have C linkage, so their names are not mangled, and return an untyped pointer
// that is null when either version does not match.
extern "C" void* pw_sound_module(int interfaceVersion, const char* programVersion);
extern "C" void* pw_print_module(int interfaceVersion, const char* programVersion);
extern "C" void* pw_mail_module(int interfaceVersion, const char* programVersion);

namespace pw::test {
namespace {

// The libraries that only sounds, printing and mail need.
const char* const kLateLibraries[] = {"libQt6Multimedia", "libQt6PrintSupport",
                                      "libQt6Network",    "libcurl",
                                      "libssl",           "libpunchwell_"};

// Returns what the program wrote to standard output; standard error appears only in the failure
// message. The checks do not stop the test, so callers check the line count before they index the
// result. The probe has to exit with 0 even when a module fails to load, because the tests of
// refused modules come through here too.
QString RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

using ModuleLoaderTest = PunchwellTest;

TEST_F(ModuleLoaderTest, TheProgramNeedsNoLibraryOfSoundsPrintingOrMailToStart) {
    const QString program = QStringLiteral(PW_PROGRAM);
    if (program.isEmpty()) {
        GTEST_SKIP() << "this build has no program";
    }
    // What it names itself, and everything those bring with them.
    const QString dynamic = RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    const QString libraries = RunProgram(QStringLiteral("ldd"), {program});
    // These two checks show that both tools gave real output. Without them, empty output would
    // pass all the absence checks below.
    ASSERT_TRUE(dynamic.contains(QLatin1String("(NEEDED)"))) << dynamic.toStdString();
    ASSERT_TRUE(libraries.contains(QLatin1String("libQt6Widgets"))) << libraries.toStdString();
    // Names are matched as substrings, so "libpunchwell_" catches a module whatever follows the
    // prefix, for example libpunchwell_mail.so.
    for (const char* library : kLateLibraries) {
        EXPECT_FALSE(dynamic.contains(QLatin1String(library))) << library;
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;
    }
}

// The probe, as the program, loads the modules from its own folder: a copy of it in `folder`.
QString ProbeIn(const QString& folder) {
    const QString probe = folder + QStringLiteral("/module_probe");
    // The copy keeps the file's permissions, so the probe stays executable. QFile::copy does not
    // overwrite, so the folder must not hold a probe yet.
    EXPECT_TRUE(QFile::copy(QStringLiteral(PW_MODULE_PROBE), probe));
    return probe;
}

TEST_F(ModuleLoaderTest, EachModuleBringsItsLibrariesAtItsFirstUse) {
    const QStringList lines =
        RunProgram(QStringLiteral(PW_MODULE_PROBE),
                   {QStringLiteral("sound"), QStringLiteral("print"), QStringLiteral("mail")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One start line plus one line for each of the three arguments, in argument order.
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    // Nothing follows the colon: none of the late libraries is present before the first module is
    // used.
    EXPECT_EQ(lines[0], QLatin1String("start: "));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("sound ok:"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1String("libQt6Multimedia")));
    EXPECT_FALSE(lines[1].contains(QLatin1String("libQt6PrintSupport")));
    EXPECT_FALSE(lines[1].contains(QLatin1String("libcurl")));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("print ok:"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QLatin1String("libQt6PrintSupport")));
    EXPECT_FALSE(lines[2].contains(QLatin1String("libcurl")));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("mail ok:"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(QLatin1String("libcurl")));
}

TEST_F(ModuleLoaderTest, AMissingOrBrokenModuleIsNamedWithTheReason) {
    // Only the mail module gets a file, and an unloadable one. The sound module is absent from the
    // same folder, so one run covers both failures.
    const QString broken = Data(QStringLiteral("libpunchwell_mail.so"));
    WriteBytes(broken, QByteArray("not a library"));
    const QStringList lines = RunProgram(ProbeIn(QFileInfo(broken).absolutePath()),
                                         {QStringLiteral("sound"), QStringLiteral("mail")})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three lines mean that the failure of sound did not keep the probe from trying mail.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QLatin1String("start: "));
    EXPECT_TRUE(lines[1].startsWith(
        QLatin1String("sound failed: libpunchwell_sound.so is missing; it belongs beside the "
                      "program (looked for ")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("mail failed: ") + broken +
                                    QLatin1String(" cannot be loaded: ")))
        << lines[2].toStdString();
}

// A module runs as the program's user: it is loaded only from a file, in a folder, that nobody
// else can have written. A module that a user of the shared folder could have replaced is
// refused with a message naming the file, and none of its code or libraries comes in.
TEST_F(ModuleLoaderTest, AModuleThatAnotherUserCouldHaveWrittenIsRefused) {
    const QString real = QStringLiteral(PW_MODULE_DIR) + QStringLiteral("/libpunchwell_mail.so");
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool link;            // the module is a link to the real one
        bool otherUser;       // the module belongs to another user (only root can give it away)
        const char* refusal;  // empty: loaded
    };
    // Each refused row departs from the accepted first row in one respect, so the message can be
    // tied to its cause: 0775 adds the group's write bit to 0755, and 0757 adds that of all
    // others. In the link row fileMode is not applied.
    const Case cases[] = {
        {"the program's own", 0755, 0755, false, false, ""},
        {"a module the group may write", 0755, 0775, false, false, "is refused: the file"},
        {"a module anyone may write", 0755, 0757, false, false, "is refused: the file"},
        {"a folder the group may write", 0775, 0755, false, false, "is refused: its folder"},
        {"a link in the module's place", 0755, 0755, true, false, "not a regular file"},
        {"a module of another user", 0755, 0755, false, true, "is refused: the file"},
    };
    // Numbers a fresh folder for each case that runs, so no module or probe is left over from the
    // case before.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherUser && ::geteuid() != 0) {
            continue;  // a file of another user cannot be made here
        }
        const QString folder = dir_.path() + QStringLiteral("/program%1").arg(n++);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString module = folder + QStringLiteral("/libpunchwell_mail.so");
        if (c.link) {
            ASSERT_TRUE(QFile::link(real, module));
        } else {
            ASSERT_TRUE(QFile::copy(real, module));
            ASSERT_EQ(::chmod(QFile::encodeName(module).constData(), c.fileMode), 0);
        }
        if (c.otherUser) {
            ASSERT_EQ(::chown(QFile::encodeName(module).constData(), 65534, 65534), 0);
        }
        const QString probe = ProbeIn(folder);
        // Set explicitly because the mode mkpath gives depends on the umask, which could remove
        // the very group write bit a case needs.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QStringList lines = RunProgram(probe, {QStringLiteral("mail")})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
        if (*c.refusal == '\0') {
            EXPECT_TRUE(lines[1].startsWith(QLatin1String("mail ok:"))) << lines[1].toStdString();
            EXPECT_TRUE(lines[1].contains(QLatin1String("libcurl")));
            continue;
        }
        // The message starts with the module's full path even when its folder is the reason for
        // the refusal.
        EXPECT_TRUE(lines[1].startsWith(QLatin1String("mail failed: ") + module))
            << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(QLatin1String(c.refusal))) << lines[1].toStdString();
        // An accepted mail module lists libcurl, so its absence here shows that the refusal came
        // before the module's libraries were loaded.
        EXPECT_FALSE(lines[1].contains(QLatin1String("libcurl")));
    }
}

TEST_F(ModuleLoaderTest, AModuleServesOnlyTheInterfaceAndProgramVersionItWasBuiltFor) {
    struct Case {
        const char* name;
        void* (*entry)(int, const char*);
        int version;
    };
    const Case cases[] = {
        {"sound", &pw_sound_module, SoundModule::kInterfaceVersion},
        {"print", &pw_print_module, PrintModule::kInterfaceVersion},
        {"mail", &pw_mail_module, MailModule::kInterfaceVersion},
    };
    // Each wrong value is tried beside a right one, so neither version can make up for the other,
    // and a null program version counts as a mismatch. The loader's result is compared by pointer
    // with a new call of the entry, so an entry must return the same object each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.entry(c.version, PW_VERSION_TEXT), nullptr);
        EXPECT_EQ(c.entry(c.version + 1, PW_VERSION_TEXT), nullptr);
        EXPECT_EQ(c.entry(c.version, "0.0.1"), nullptr);
        EXPECT_EQ(c.entry(c.version, nullptr), nullptr);
        // Linked in, the module is the one the loader gives.
        EXPECT_EQ(LoadModuleInterface(c.name, c.version), c.entry(c.version, PW_VERSION_TEXT));
    }
}

}  // namespace
}  // namespace pw::test

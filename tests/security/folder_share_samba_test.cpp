// The share made against a real Samba server: smbd runs on the loopback address with a
// configuration of its own in a temporary folder, the share is created through the share
// logic, and smbclient lists it and writes a file through it. Where smbd cannot run here the
// test says why and skips.
#include "security/folder_share.h"

#include "core/state_paths.h"
#include "security/config_files.h"
#include "support/fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <csignal>

namespace pw {
namespace {

// Samba accounts need a system account of the same name. Root exists, and Start already requires
// it.
const QString kUser = QStringLiteral("root");
const QString kPassword = QStringLiteral("Pwl4Test");

// Runs one smbd whose files all live in the given folder. The folder belongs to the caller and
// must outlive this object, because Stop still reads the pid files there.
class SambaServer {
public:
    explicit SambaServer(const QString& folder) : folder_(folder) {}
    // Also covers a Start that failed halfway and a test that returned early, either of which may
    // leave smbd running.
    ~SambaServer() { Stop(); }

    // Empty when smbd runs and answers; otherwise why it cannot.
    QString Start() {
        if (::geteuid() != 0) {
            return QStringLiteral("smbd and its user shares need root here");
        }
        // The sbin folders are searched as well because a PATH may leave them out.
        for (const char* tool : {"smbd", "net", "smbclient", "smbpasswd"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty() &&
                QStandardPaths::findExecutable(QLatin1String(tool), {"/usr/sbin", "/sbin"})
                    .isEmpty()) {
                return QStringLiteral(
                           "%1 is not installed (scripts/setup installs samba and "
                           "smbclient)")
                    .arg(QLatin1String(tool));
            }
        }
        {
            // Listening on port 0 lets the system pick a free port. The probe is closed at the end
            // of this block, since smbd could not bind the port while it was still held.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                return QStringLiteral("no free port on the loopback address");
            }
            port_ = probe.serverPort();
        }
        // These are the folders that the configuration below names, and they have to exist before
        // smbd starts.
        for (const char* sub : {"usershares", "private", "lock", "state", "cache", "pid", "rpc"}) {
            QDir().mkpath(Path(QLatin1String(sub)));
        }
        // Samba takes user shares only from a folder with the sticky bit.
        if (::chmod(QFile::encodeName(Path(QStringLiteral("usershares"))).constData(), 01770) !=
            0) {
            return QStringLiteral("the user share folder cannot be made");
        }
        QFile conf(Conf());
        if (!conf.open(QIODevice::WriteOnly)) {
            return QStringLiteral("the configuration cannot be written");
        }
        // Every path points into the temporary folder and only the loopback interface is bound,
        // which keeps this server apart from a Samba installed on the machine. User shares are off
        // unless "usershare max shares" is above zero. The first arg() fills %1 with the port and
        // the second fills every %2 with the folder; %m is not a numbered marker, so it reaches
        // Samba unchanged.
        conf.write(QStringLiteral("[global]\n"
                                  "  netbios name = PWLTEST\n"
                                  "  server role = standalone server\n"
                                  "  interfaces = 127.0.0.1\n"
                                  "  bind interfaces only = yes\n"
                                  "  disable netbios = yes\n"
                                  "  smb ports = %1\n"
                                  "  passdb backend = tdbsam:%2/private/passdb.tdb\n"
                                  "  private dir = %2/private\n"
                                  "  lock directory = %2/lock\n"
                                  "  state directory = %2/state\n"
                                  "  cache directory = %2/cache\n"
                                  "  pid directory = %2/pid\n"
                                  "  ncalrpc dir = %2/rpc\n"
                                  "  log file = %2/log.%m\n"
                                  "  usershare path = %2/usershares\n"
                                  "  usershare max shares = 10\n"
                                  "  usershare allow guests = no\n"
                                  "  map to guest = never\n")
                       .arg(port_)
                       .arg(folder_)
                       .toUtf8());
        // Closing flushes the text, so that smbd and the tools read a complete file.
        conf.close();

        // Errors and log lines arrive in one stream, from which the failure messages below quote
        // the end.
        smbd_.setProcessChannelMode(QProcess::MergedChannels);
        // A session of its own: smbd signals its whole process group when it stops, and the
        // helpers it starts stay in that group, so that stopping it stops them too.
        smbd_.setChildProcessModifier([] { ::setsid(); });
        // In the foreground smbd does not detach, so smbd_ keeps tracking the process whose id is
        // also the id of the group that Stop signals.
        smbd_.start(QStringLiteral("smbd"),
                    {QStringLiteral("--foreground"), QStringLiteral("--no-process-group"),
                     QStringLiteral("--debug-stdout"), QStringLiteral("-s"), Conf()});
        if (!smbd_.waitForStarted(5000)) {
            return QStringLiteral("smbd does not start: ") + smbd_.errorString();
        }
        QProcess add;
        add.start(QStringLiteral("smbpasswd"), {QStringLiteral("-c"), Conf(), QStringLiteral("-s"),
                                                QStringLiteral("-a"), kUser});
        add.waitForStarted();
        // With -s smbpasswd reads the new password and its repetition from standard input, hence
        // the two identical lines.
        add.write((kPassword + QLatin1Char('\n') + kPassword + QLatin1Char('\n')).toUtf8());
        add.closeWriteChannel();
        add.waitForFinished();
        if (add.exitCode() != 0) {
            return QStringLiteral("no Samba user can be made: ") + add.readAll();
        }
        // Wait until it answers on its port.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            // An smbd that has ended will not answer any more, so its last output is returned
            // instead of waiting out the 15 seconds.
            if (smbd_.state() != QProcess::Running) {
                return QStringLiteral("smbd stopped at once: ") +
                       QString::fromLocal8Bit(smbd_.readAll()).right(400);
            }
            // A listing that succeeds shows more than an open port: the account made above can log
            // in as well.
            if (Client({QStringLiteral("-L"), QStringLiteral("127.0.0.1")}).exitCode == 0) {
                return {};
            }
            QThread::msleep(200);
        }
        // One more client run adds the client's own error to the end of smbd's output.
        return QStringLiteral("smbd does not answer on the loopback address: ") +
               QString::fromLocal8Bit(smbd_.readAll()).right(600) +
               Client({QStringLiteral("-L"), QStringLiteral("127.0.0.1")}).output.right(300);
    }

    // Can be called again after smbd has ended, since the first part is skipped when no process is
    // running. It asks politely first and kills the group only after ten seconds.
    void Stop() {
        if (smbd_.state() != QProcess::NotRunning) {
            // Taken before waiting, because QProcess forgets the id once the process has finished.
            const auto group = static_cast<pid_t>(smbd_.processId());
            // A negative id addresses the whole group. Zero must be kept out, as kill(0) would
            // signal the test's own group.
            if (group > 0) {
                ::kill(-group, SIGTERM);
            }
            if (!smbd_.waitForFinished(10000) && group > 0) {
                ::kill(-group, SIGKILL);
                smbd_.waitForFinished(5000);
            }
        }
        // The RPC helper smbd starts goes into a session of its own; its pid file names it.
        const QDir pids(Path(QStringLiteral("pid")));
        for (const QString& name : pids.entryList({QStringLiteral("*.pid")}, QDir::Files)) {
            QFile f(pids.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                continue;
            }
            // Text that is not a number becomes 0. The check below rules that out along with
            // process 1 and the test itself.
            const auto pid = static_cast<pid_t>(f.readAll().trimmed().toInt());
            if (pid > 1 && pid != ::getpid()) {
                ::kill(pid, SIGTERM);
                // Signal 0 sends nothing and only asks whether the process still exists. Fifty
                // rounds of 100 ms give it about five seconds to go.
                for (int i = 0; i < 50 && ::kill(pid, 0) == 0; ++i) {
                    QThread::msleep(100);
                }
            }
        }
    }

    // smbclient against this server.
    ToolRun Client(const QStringList& args) const {
        // The connection options and the login come first, so callers pass only the target and the
        // command. Giving the password with the user keeps smbclient from prompting.
        return RunTool(
            QStringLiteral("smbclient"),
            QStringList{QStringLiteral("-s"), Conf(), QStringLiteral("-p"), QString::number(port_),
                        QStringLiteral("-U"), kUser + QLatin1Char('%') + kPassword} +
                args);
    }

    // smbd, smbpasswd, smbclient and net are all given this same file; otherwise they would not
    // agree on the account database or the user share folder.
    QString Conf() const { return Path(QStringLiteral("smb.conf")); }
    quint16 Port() const { return port_; }

private:
    QString Path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    QString folder_;
    quint16 port_ = 0;
    QProcess smbd_;
};

class SambaShareTest : public test::PunchwellTest {
protected:
    void TearDown() override {
        // The tool is global and still names this test's configuration file, so it is put back to
        // its default for later tests. This runs after a skip or a failed assertion too.
        TheShareTool() = ShareTool{};
        PunchwellTest::TearDown();
    }
};

TEST_F(SambaShareTest, ShareIsListedAndTakesAFile) {
    // Declared before the server so that it is destroyed after it: smbd has to stop before its
    // folder is removed.
    QTemporaryDir serverFolder;
    ASSERT_TRUE(serverFolder.isValid());
    SambaServer server(serverFolder.path());
    const QString why = server.Start();
    if (!why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    // With no runner given as the third member, the real net is started, and the leading arguments
    // point it at this server's configuration.
    TheShareTool() = ShareTool{QStringLiteral("net"), {QStringLiteral("-s"), server.Conf()}, {}};
    // Samba accepts only absolute paths for user shares.
    const QString folder = QDir(DataPath).absolutePath();

    // A refused name reaches nothing.
    EXPECT_EQ(ShareProgramFolder(QStringLiteral("HOST"), folder, QStringLiteral("x;y")).result,
              ShareResult::NameRefused);

    const ShareOutcome made =
        ShareProgramFolder(QStringLiteral("HOST"), folder, QStringLiteral("Pwl Folder"));
    ASSERT_EQ(made.result, ShareResult::Created) << made.detail.toStdString();
    // A created share is also recorded: HostFolder takes its network path and a host configuration
    // can be read afterwards.
    EXPECT_EQ(HostFolder, QStringLiteral("\\\\HOST\\Pwl Folder\\"));
    EXPECT_TRUE(ReadHostConfig());

    const ToolRun listed = server.Client({QStringLiteral("-L"), QStringLiteral("127.0.0.1")});
    EXPECT_EQ(listed.exitCode, 0) << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(QStringLiteral("Pwl Folder")))
        << listed.output.toStdString();

    // Nobody gets in without a password.
    const ToolRun guest = RunTool(
        QStringLiteral("smbclient"),
        {QStringLiteral("-s"), server.Conf(), QStringLiteral("-p"), QString::number(server.Port()),
         QStringLiteral("-N"), QStringLiteral("//127.0.0.1/Pwl Folder"), QStringLiteral("-c"),
         QStringLiteral("ls")});
    // The -N option offers no password, and the share is made without guest access, so the listing
    // has to fail.
    EXPECT_NE(guest.exitCode, 0) << guest.output.toStdString();

    QTemporaryDir source;
    QFile note(source.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("through the share\n");
    note.close();
    // The local path is quoted because smbclient splits its command at spaces. The file must then
    // turn up in the data folder, which shows that the share leads there and is writable.
    const ToolRun put =
        server.Client({QStringLiteral("//127.0.0.1/Pwl Folder"), QStringLiteral("-c"),
                       QStringLiteral("put \"%1\" fromshare.txt").arg(note.fileName())});
    EXPECT_EQ(put.exitCode, 0) << put.output.toStdString();
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("fromshare.txt"))), QByteArray("through the share\n"));

    // The same name again is refused as existing; a failing net is reported as a failure.
    EXPECT_EQ(
        ShareProgramFolder(QStringLiteral("HOST"), folder, QStringLiteral("pwl folder")).result,
        ShareResult::AlreadyExists);
    // The name is valid and free, so the refusal comes from net itself when it finds no such
    // folder, and its text must reach the caller as detail.
    const ShareOutcome missingFolder = ShareProgramFolder(
        QStringLiteral("HOST"), folder + QStringLiteral("/missing"), QStringLiteral("Other"));
    EXPECT_EQ(missingFolder.result, ShareResult::Failed);
    EXPECT_FALSE(missingFolder.detail.isEmpty());
}

}  // namespace
}  // namespace pw

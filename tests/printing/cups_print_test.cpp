// A card printed by name on a real print queue: a print service of the test's own on the
// loopback, a PDF queue added to it, the card sent through the program's printer object from a
// second process (whose print service connection is made for that service), and the PDF's text
// read back.
#include "platform/printers.h"
#include "printing/print_fixture.h"
#include "printing/print_run.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::test {
namespace {

const char kQueue[] = "PunchwellPdf";

int FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

bool WriteText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// The PDFs of job `job` that the queue's backend wrote since `since`, in the PDF folder of the
// printing user's home as the user database gives it (the backend's own, whatever HOME says).
// The queue labels every file with its job ("job_<n>-..."), so that a PDF of another queue
// of this computer, printed meanwhile, is not taken for the test's.
QStringList PdfsOfJob(int job, const QDateTime& since) {
    QStringList found;
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr || user->pw_dir == nullptr) {
        return found;
    }
    QDirIterator it(QFile::decodeName(user->pw_dir) + QStringLiteral("/PDF"),
                    {QStringLiteral("job_%1-*.pdf").arg(job)}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).lastModified() >= since) {
            found << path;
        }
    }
    return found;
}

// The jobs of the test's queue that lpstat lists, "which" being "completed" (ended, however)
// or "not-completed"; nullopt when lpstat did not answer.
std::optional<QStringList> QueueJobs(const QString& lpstat, const QProcessEnvironment& env,
                                     const char* which) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(lpstat, {QStringLiteral("-W"), QString::fromLatin1(which), QStringLiteral("-o"),
                     QString::fromLatin1(kQueue)});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The number of the queue's one job once the service says it is over and none is left to
// run (the backend has then closed its file), waiting at most `seconds`; 0 when it is not.
int CompletedJob(const QString& lpstat, const QProcessEnvironment& env, int seconds) {
    QDeadlineTimer deadline(seconds * 1000);
    const QRegularExpression id(QStringLiteral("^%1-(\\d+)\\s").arg(QString::fromLatin1(kQueue)));
    do {
        const std::optional<QStringList> waiting = QueueJobs(lpstat, env, "not-completed");
        const std::optional<QStringList> done = QueueJobs(lpstat, env, "completed");
        if (waiting && waiting->isEmpty() && done && done->size() == 1) {
            const QRegularExpressionMatch m = id.match(done->front());
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        }
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return 0;
}

// Whether the file at `path` has stopped growing: the same size, above none, over a few
// readings in a row, within `seconds`.
bool SettledFile(const QString& path, int seconds) {
    QDeadlineTimer deadline(seconds * 1000);
    qint64 last = -1;
    int same = 0;
    while (!deadline.hasExpired()) {
        const qint64 size = QFileInfo(path).size();
        same = size > 0 && size == last ? same + 1 : 0;
        if (same >= 3) {
            return true;
        }
        last = size;
        QThread::msleep(100);
    }
    return false;
}

class CupsPrintTest : public PrintTest {};

TEST_F(CupsPrintTest, ACardPrintedByNameComesOutOfThePdfQueue) {
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    for (const QString& need : {cupsd, lpadmin, lpstat, pdftotext, backend, ppd}) {
        if (need.isEmpty() || !QFileInfo::exists(need)) {
            GTEST_SKIP() << "the print service is not installed (scripts/setup installs cups, "
                            "printer-driver-cups-pdf and poppler-utils): "
                         << need.toStdString();
        }
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "the PDF backend runs only for a print service started as root";
    }
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    root.setAutoRemove(qEnvironmentVariableIsEmpty("PW_KEEP_PRINTED_PDF"));
    const QString r = root.path();
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"}) {
        ASSERT_TRUE(QDir(r).mkpath(QString::fromLatin1(sub)));
    }
    // The service's filters run as its own unprivileged user: they must reach the folder and
    // write their temporary files.
    QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                 QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                 QFile::ExeOther);
    ASSERT_EQ(::chmod(QFile::encodeName(r + QStringLiteral("/tmp")).constData(), 01777), 0);
    const int port = FreePort();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(WriteText(r + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("Listen 127.0.0.1:%1\nLogLevel debug\nWebInterface No\n"
                                         "Browsing No\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n"
                                         "</Location>\n<Location /admin>\n  Order allow,deny\n"
                                         "  Allow all\n</Location>\n<Policy default>\n"
                                         "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                         "</Policy>\n")
                              .arg(port)));
    ASSERT_TRUE(
        WriteText(r + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                 "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                 "Sandboxing Relaxed\n")
                      .arg(r)));
    QProcess service;
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("-s"), r + QStringLiteral("/cups-files.conf")});
    const auto stop = qScopeGuard([&service] {
        service.terminate();
        if (!service.waitForFinished(5000)) {
            service.kill();
            service.waitForFinished(2000);
        }
    });
    bool up = false;
    for (int k = 0; k < 50 && !up; ++k) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        up = s.waitForConnected(200);
        if (!up) {
            QThread::msleep(100);
        }
    }
    if (!up) {
        GTEST_SKIP() << "the print service did not start: " << service.readAll().toStdString();
    }
    // Every print service client below (lpadmin, lpstat, the printing half) speaks to the test's
    // service only, and no printer is named to them by the environment.
    QProcessEnvironment env = OneCaseEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:%1").arg(port));
    env.remove(QStringLiteral("LPDEST"));
    env.remove(QStringLiteral("PRINTER"));
    QProcess admin;
    admin.setProcessEnvironment(env);
    admin.setProcessChannelMode(QProcess::MergedChannels);
    admin.start(lpadmin,
                {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                 QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd,
                 // The queue turns the program's PDF into PostScript for its backend; this
                 // converter keeps the text readable in the PDF that comes out.
                 QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo"),
                 // Each file the backend writes begins with its job's number.
                 QStringLiteral("-o"), QStringLiteral("Label=1")});
    ASSERT_TRUE(admin.waitForFinished(20000));
    ASSERT_EQ(admin.exitCode(), 0) << admin.readAll().toStdString();

    const QString card = PutThreeProjects();
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    QProcess printer;
    env.insert(QStringLiteral("PW_CUPS_CARD"), card);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    printer.setProcessEnvironment(env);
    printer.setProcessChannelMode(QProcess::MergedChannels);
    printer.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=CupsPrintTest.PrinterSide")});
    ASSERT_TRUE(printer.waitForFinished(120000));
    const QString printed = QString::fromLocal8Bit(printer.readAll());
    ASSERT_EQ(printer.exitCode(), 0) << printed.toStdString();
    ASSERT_TRUE(printed.contains(QStringLiteral("[       OK ] CupsPrintTest.PrinterSide")))
        << printed.toStdString();

    // The job is over when the service says so; the backend has then written and closed its
    // file. That file is still looked at until it stops growing.
    const int job = CompletedJob(lpstat, env, 120);
    ASSERT_GT(job, 0) << "the job did not end in the print service; its log is in "
                      << r.toStdString();
    const QStringList pdfs = PdfsOfJob(job, since);
    const auto remove = qScopeGuard([&pdfs] {
        for (const QString& p : pdfs) {
            QFile::remove(p);
        }
    });
    ASSERT_EQ(pdfs.size(), 1) << "job " << job
                              << " left no PDF of its own: " << pdfs.join(u',').toStdString()
                              << "; the service's log is in " << r.toStdString();
    ASSERT_TRUE(SettledFile(pdfs.front(), 20)) << pdfs.front().toStdString();
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdfs.front(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* s : {"Lovelace , Ada B", "Employee Signature", "Project : General",
                          "Project : Total All Projects", "Regular Rate", "08:00 am"}) {
        EXPECT_TRUE(content.contains(QString::fromLatin1(s))) << s;
    }
    EXPECT_EQ(content.count(QLatin1Char('\f')), 2);  // four pages, two a sheet
    if (const QByteArray keep = qgetenv("PW_KEEP_PRINTED_PDF"); !keep.isEmpty()) {
        QFile::copy(pdfs.front(), QString::fromLocal8Bit(keep));
    }
}

// The printing half, in its own process so that its print service connection goes to the
// test's service (PW_CUPS_CARD names the card). Run on its own it skips itself.
TEST_F(CupsPrintTest, PrinterSide) {
    const QString card = qEnvironmentVariable("PW_CUPS_CARD");
    if (card.isEmpty()) {
        GTEST_SKIP() << "the printing half of ACardPrintedByNameComesOutOfThePdfQueue";
    }
    ASSERT_TRUE(InstalledPrinterNames().contains(QString::fromLatin1(kQueue)))
        << InstalledPrinterNames().join(u',').toStdString();
    SelectPrinter(QString::fromLatin1(kQueue));
    auto page = MakePrinterPage(CurrentPrinterName(), QString());
    PrintRunRequest request;
    request.cardPaths = {card};
    request.perPage = CardsPerPage::Two;
    request.choice = ProjectChoice::AllProjects;
    request.settings = CurrentSheetSettings();
    const RunOutcome out = PrintCards(*page, request);
    EXPECT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.sheets, 4);
}

}  // namespace
}  // namespace pw::test

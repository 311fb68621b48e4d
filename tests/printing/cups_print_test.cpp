// Printing on a real print queue: a print service of the test's own on the loopback, a PDF
// queue added to it whose printer cannot reach the paper's edges, the printing done from a
// second process (whose print service connection is made for that service) and the PDFs the
// queue wrote read back: their text, where it lies on the paper and the job's name.
#include "clock/rack_window_fixture.h"
#include "core/date_text.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/print_destination_window.h"
#include "platform/printers.h"
#include "printing/pdf_read.h"
#include "printing/print_fixture.h"
#include "printing/print_run.h"
#include "sheets/sheet_output.h"
#include "sheets/sheet_window.h"
#include "store/employee_lists.h"
#include "support/modal_script.h"
#include "support/time_sheet_script.h"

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

// The queue's printable area on every paper size, in points from the paper's edges: as a real
// printer's, it leaves the edges out.
constexpr double kLeftMargin = 24;
constexpr double kTopMargin = 30;
constexpr double kRightMargin = 18;
constexpr double kBottomMargin = 18;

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

// The jobs of the test's queue that lpstat lists, "which" being "completed" (ended, however),
// "not-completed" or "all"; nullopt when lpstat did not answer.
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

// The words of `pdf` that lie outside the queue's printable area (half a point of slack for
// the measuring), described for the failure message.
QStringList WordsOutsideThePrintableArea(const std::vector<PdfWord>& words) {
    QStringList outside;
    for (const PdfWord& w : words) {
        if (w.xMin < kLeftMargin - 0.5 || w.yMin < kTopMargin - 0.5 ||
            w.xMax > w.pageWidth - kRightMargin + 0.5 ||
            w.yMax > w.pageHeight - kBottomMargin + 0.5) {
            outside << QStringLiteral("page %1 (%2, %3)-(%4, %5) %6")
                           .arg(w.page)
                           .arg(w.xMin)
                           .arg(w.yMin)
                           .arg(w.xMax)
                           .arg(w.yMax)
                           .arg(w.text.left(20));
        }
    }
    return outside;
}

// The PDF printer's description with the printable area narrowed by the margins above, for
// every paper size it offers.
QString PpdWithMargins(const QString& ppd) {
    QFile in(ppd);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = QString::fromLatin1(in.read(4 << 20));
    static const QRegularExpression area(
        QStringLiteral("^(\\*ImageableArea [^:]+:\\s*\")([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)\""),
        QRegularExpression::MultilineOption);
    QString out;
    qsizetype from = 0;
    for (auto it = area.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += m.captured(1) + QStringLiteral("%1 %2 %3 %4\"")
                                   .arg(m.captured(2).toDouble() + kLeftMargin)
                                   .arg(m.captured(3).toDouble() + kBottomMargin)
                                   .arg(m.captured(4).toDouble() - kRightMargin)
                                   .arg(m.captured(5).toDouble() - kTopMargin);
        from = m.capturedEnd();
    }
    return from == 0 ? QString() : out + text.mid(from);
}

// The test's own print service with the PDF queue: started by StartService (which leaves
// skip_ saying why when it cannot run here), stopped by its process at the end.
class CupsPrintTest : public PrintTest {
protected:
    void StartService() {
        cupsd_ = QStringLiteral("/usr/sbin/cupsd");
        lpadmin_ = QStandardPaths::findExecutable(QStringLiteral("lpadmin"));
        lpstat_ = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        pdfinfo_ = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        for (const QString& need :
             {cupsd_, lpadmin_, lpstat_, pdftotext_, pdfinfo_, backend, ppd}) {
            if (need.isEmpty() || !QFileInfo::exists(need)) {
                skip_ =
                    "the print service is not installed (scripts/setup installs cups, "
                    "printer-driver-cups-pdf and poppler-utils): " +
                    need.toStdString();
                return;
            }
        }
        if (geteuid() != 0) {
            skip_ = "the PDF backend runs only for a print service started as root";
            return;
        }
        ASSERT_TRUE(root_.isValid());
        root_.setAutoRemove(qEnvironmentVariableIsEmpty("PW_KEEP_PRINTED_PDF"));
        const QString r = root_.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd", "home"}) {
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
        ASSERT_TRUE(
            WriteText(r + QStringLiteral("/cupsd.conf"),
                      QStringLiteral("Listen 127.0.0.1:%1\nLogLevel debug\nWebInterface No\n"
                                     "Browsing No\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n<Location /admin>\n  Order allow,deny\n"
                                     "  Allow all\n</Location>\n<Policy default>\n"
                                     "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                     "</Policy>\n")
                          .arg(port)));
        ASSERT_TRUE(WriteText(
            r + QStringLiteral("/cups-files.conf"),
            QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                           "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                           "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                           "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                           "Sandboxing Relaxed\n")
                .arg(r)));
        // The service numbers its jobs from a number of its own (its port's), so that the PDFs
        // of another test's service, which the backend writes into the same folder, are never
        // taken for this one's.
        ASSERT_TRUE(WriteText(r + QStringLiteral("/cache/job.cache"),
                              QStringLiteral("NextJobId %1\n").arg(port * 10)));
        const QString margins = PpdWithMargins(ppd);
        ASSERT_FALSE(margins.isEmpty()) << "no printable area in " << ppd.toStdString();
        ASSERT_TRUE(WriteText(r + QStringLiteral("/margins.ppd"), margins));
        service_.setProcessChannelMode(QProcess::MergedChannels);
        service_.start(
            cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/cupsd.conf"),
                     QStringLiteral("-s"), r + QStringLiteral("/cups-files.conf")});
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
            skip_ = "the print service did not start: " + service_.readAll().toStdString();
            return;
        }
        // Every print service client below (lpadmin, lpstat, the printing half) speaks to the
        // test's service only: no printer is named to them by the environment, and neither this
        // computer's client settings nor the user's own (a default printer among them) are read.
        env_ = OneCaseEnvironment();
        env_.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:%1").arg(port));
        env_.insert(QStringLiteral("CUPS_SERVERROOT"), r);
        env_.insert(QStringLiteral("HOME"), r + QStringLiteral("/home"));
        env_.remove(QStringLiteral("LPDEST"));
        env_.remove(QStringLiteral("PRINTER"));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ASSERT_NO_FATAL_FAILURE(
            Admin({QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                   QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                   r + QStringLiteral("/margins.ppd"),
                   // The queue turns the program's PDF into PostScript for its backend; this
                   // converter keeps the text readable in the PDF that comes out.
                   QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo"),
                   // Each file the backend writes begins with its job's number.
                   QStringLiteral("-o"), QStringLiteral("Label=1")}));
        since_ = QDateTime::currentDateTime().addSecs(-1);
    }

    void TearDown() override {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            if (!service_.waitForFinished(5000)) {
                service_.kill();
                service_.waitForFinished(2000);
            }
        }
        for (const QString& p : pdfs_) {
            QFile::remove(p);
        }
        PrintTest::TearDown();
    }

    void Admin(const QStringList& args) {
        QProcess admin;
        admin.setProcessEnvironment(env_);
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(lpadmin_, args);
        ASSERT_TRUE(admin.waitForFinished(20000));
        ASSERT_EQ(admin.exitCode(), 0) << admin.readAll().toStdString();
    }

    // Runs the printing half `side` of this program in its own process, with `name` = `value`
    // added to the service's environment; it must pass.
    void RunSide(const char* side, const QString& name, const QString& value) {
        QProcessEnvironment env = env_;
        env.insert(name, value);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(side)});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        ASSERT_EQ(child.exitCode(), 0) << out.toStdString();
        ASSERT_TRUE(out.contains(QStringLiteral("[       OK ] ") + QString::fromLatin1(side)))
            << out.toStdString();
    }

    // The PDF of the queue's one job once it is over; the backend has then written and closed
    // its file, and it is still looked at until it stops growing.
    void PrintedPdf(QString& pdf) {
        const int job = CompletedJob(lpstat_, env_, 120);
        ASSERT_GT(job, 0) << "the job did not end in the print service; its log is in "
                          << root_.path().toStdString();
        pdfs_ = PdfsOfJob(job, since_);
        ASSERT_EQ(pdfs_.size(), 1)
            << "job " << job << " left no PDF of its own: " << pdfs_.join(u',').toStdString()
            << "; the service's log is in " << root_.path().toStdString();
        ASSERT_TRUE(SettledFile(pdfs_.front(), 20)) << pdfs_.front().toStdString();
        pdf = pdfs_.front();
        if (const QByteArray keep = qgetenv("PW_KEEP_PRINTED_PDF"); !keep.isEmpty()) {
            QFile::copy(pdf, QString::fromLocal8Bit(keep));
        }
    }

    QString Text(const QString& pdf) const {
        QProcess text;
        text.start(pdftotext_, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    std::string skip_;
    QString cupsd_, lpadmin_, lpstat_, pdftotext_, pdfinfo_;
    QTemporaryDir root_;
    QProcess service_;
    QProcessEnvironment env_;
    QDateTime since_;
    QStringList pdfs_;
};

TEST_F(CupsPrintTest, ACardPrintedByNameComesOutOfThePdfQueue) {
    ASSERT_NO_FATAL_FAILURE(StartService());
    if (!skip_.empty()) {
        GTEST_SKIP() << skip_;
    }
    ASSERT_NO_FATAL_FAILURE(
        RunSide("CupsPrintTest.PrinterSide", QStringLiteral("PW_CUPS_CARD"), PutThreeProjects()));
    QString pdf;
    ASSERT_NO_FATAL_FAILURE(PrintedPdf(pdf));
    const QString content = Text(pdf);
    for (const char* s : {"Lovelace , Ada B", "Employee Signature", "Project : General",
                          "Project : Total All Projects", "Regular Rate", "08:00 am"}) {
        EXPECT_TRUE(content.contains(QString::fromLatin1(s))) << s;
    }
    EXPECT_EQ(content.count(QLatin1Char('\f')), 2);  // four pages, two a sheet
    // The job is named by the card it prints, and the two cards of a sheet lie inside what the
    // printer can reach, the first line and the second card's right edge included.
    EXPECT_EQ(PdfTitle(pdfinfo_, pdf), "Time Card Lovelace , Ada B  Dec 14, 2026 - Dec 20, 2026");
    const std::vector<PdfWord> words = PdfWords(pdftotext_, pdf);
    ASSERT_FALSE(words.empty());
    const QStringList outside = WordsOutsideThePrintableArea(words);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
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

// The time sheet printed from the main window goes to the print service's default printer
// while no printer is stored as the program's own: the print destination offers it at once.
// Without a default printer nothing is offered and nothing is printed. The printed sheet lies
// inside the printable area, its long rules and right-hand column included, and its job is
// named by the sheet and its range.
TEST_F(CupsPrintTest, TheTimeSheetGoesToTheDefaultPrinterInsideItsPrintableArea) {
    ASSERT_NO_FATAL_FAILURE(StartService());
    if (!skip_.empty()) {
        GTEST_SKIP() << skip_;
    }
    ASSERT_NO_FATAL_FAILURE(RunSide("CupsSheetSide.PrintFromTheManagerPanel",
                                    QStringLiteral("PW_CUPS_SHEET"),
                                    QStringLiteral("None Selected")));
    const std::optional<QStringList> jobs = QueueJobs(lpstat_, env_, "all");
    ASSERT_TRUE(jobs);
    EXPECT_TRUE(jobs->isEmpty()) << jobs->join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(Admin({QStringLiteral("-d"), QString::fromLatin1(kQueue)}));
    ASSERT_NO_FATAL_FAILURE(RunSide("CupsSheetSide.PrintFromTheManagerPanel",
                                    QStringLiteral("PW_CUPS_SHEET"), QString::fromLatin1(kQueue)));
    QString pdf;
    ASSERT_NO_FATAL_FAILURE(PrintedPdf(pdf));
    const QString content = Text(pdf);
    EXPECT_TRUE(content.contains(QStringLiteral("Lovelace , Ada B")));
    EXPECT_TRUE(content.contains(QStringLiteral("TIME SHEET TOTALS")));
    EXPECT_EQ(PdfTitle(pdfinfo_, pdf), "Time Sheet December 14, 2026 - December 20, 2026");
    const std::vector<PdfWord> words = PdfWords(pdftotext_, pdf);
    int rules = 0;
    for (const PdfWord& w : words) {
        rules += IsLongRule(w.text) ? 1 : 0;
    }
    EXPECT_GT(rules, 0);
    const QStringList outside = WordsOutsideThePrintableArea(words);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
}

// The printing half of the time sheet: the manager panel's Timesheet, Create, Print, and the
// print destination answered (PW_CUPS_SHEET is the printer it must offer, or "None Selected").
// Run on its own it skips itself.
class CupsSheetSide : public RackWindowTest {};

TEST_F(CupsSheetSide, PrintFromTheManagerPanel) {
    if (!qEnvironmentVariableIsSet("PW_CUPS_SHEET")) {
        GTEST_SKIP() << "the printing half of "
                        "TheTimeSheetGoesToTheDefaultPrinterInsideItsPrintableArea";
    }
    const QString offered = qEnvironmentVariable("PW_CUPS_SHEET");
    const bool none = offered == QStringLiteral("None Selected");
    const QDate monday(2026, 12, 14);
    StartWindow({}, {}, [&monday](CardSet& card) {
        for (int d = 0; d <= 1; ++d) {
            for (int k = 0; k <= 1; ++k) {
                const auto slot = static_cast<std::size_t>(PunchSlot(0, d, k));
                card[1].PunchText[slot] = k == 0 ? "08:00 am" : "05:00 pm";
                card[1].PunchDate[slot] = FormatDate(monday.addDays(d), DateFmtMedium);
            }
        }
    });
    FillEmpLists();
    Hooks.ProgramMessage = [](int16_t preset) {
        ADD_FAILURE() << MsgLines[2].toStdString() << ": " << MsgLines[1].toStdString();
        return preset;
    };
    SheetFromDate = FormatDate(monday, DateFmtFull);
    SheetThruDate = FormatDate(monday.addDays(6), DateFmtFull);
    ModalScript script;
    ThenTimeSheet(script, [](Form8& sheet) {
        EXPECT_FALSE(sheet.Lines().empty());
        sheet.Image3_Click(1);  // Print
        sheet.Image3_Click(0);  // Finished
    });
    script.Then([&offered, none](QDialog& d) {
        auto* destination = qobject_cast<Form18*>(&d);
        EXPECT_NE(destination, nullptr);
        if (destination == nullptr) {
            return 0;
        }
        EXPECT_EQ(destination->findChild<QLabel*>(QStringLiteral("Label1_1"))->text(), offered);
        Click(destination->findChild<QLabel*>(QStringLiteral("IconLabel_0")));  // Print
        if (none) {
            Click(destination->findChild<QLabel*>(QStringLiteral("IconLabel_1")));  // X
        }
        return destination->result();
    });
    if (none) {
        script.AnswerMessage();
    }
    ClickTimeSheet(window_->Manager());
    EXPECT_TRUE(script.Done());
    const QStringList shown = script.Shown();
    EXPECT_EQ(shown.filter(QStringLiteral("No printer selected")).size(), none ? 1 : 0)
        << shown.join(u'|').toStdString();
}

}  // namespace
}  // namespace pw::test

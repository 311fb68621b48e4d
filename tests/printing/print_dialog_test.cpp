/*
 * Checks the rules behind the print dialog without opening it: titles and layouts, file names, the
 * printer list, the cards a run covers and the export itself. The first three tests call functions
 * on plain values and need no files. The last two use the PrintTest fixture, and the final one
 * writes real cards, exports them once to learn the file steps, then repeats the export with a
 * fault injected each time. What counts there is the target file after each attempt, as well as
 * the returned outcome.
 */
#include "printing/print_dialog.h"

#include "platform/file_steps.h"
#include "printing/print_fixture.h"
#include "store/safe_names.h"
#include "support/fault_cases.h"

namespace pw::test {
namespace {

TEST(PrintDialogTest, LayoutAndTitleOfEachRequest) {
    struct Case {
        PrintRequestKind kind;
        PrintLayout layout;
        const char* title;
        bool all;
    };
    using K = PrintRequestKind;
    using L = PrintLayout;
    // Titles are compared word for word, and the word order differs between "All Listed Cards" for
    // printing and "All Cards Listed" for exporting. Only those two requests cover all cards.
    for (const Case& c : {
             Case{K::PrintSelected, L::Print, "Print Selected Card", false},
             Case{K::PrintAll, L::Print, "Print All Listed Cards", true},
             Case{K::ExportSelected, L::Export, "Export Selected Card", false},
             Case{K::ExportAll, L::Export, "Export All Cards Listed", true},
             Case{K::CardOnScreen, L::Print, "Print Time Cards", false},
             Case{K::TransportOut, L::Transport, "Transport Cards to Storage Device", false},
             Case{K::TransportIn, L::Transport, "Transport Cards from Storage Device", false},
         }) {
        EXPECT_EQ(LayoutOf(c.kind), c.layout) << c.title;
        EXPECT_EQ(PrintDialogTitle(c.kind), QString::fromLatin1(c.title));
        EXPECT_EQ(CoversAllCards(c.kind), c.all) << c.title;
    }
}

TEST(PrintDialogTest, FileNameKeysAndNames) {
    QString typed;
    int dropped = 0;
    for (const QChar c : QStringLiteral("a-b.c")) {
        if (ExportNameKeyPasses(c)) {
            typed += c;
        } else {
            ++dropped;
        }
    }
    EXPECT_EQ(typed, QStringLiteral("abc"));
    EXPECT_EQ(dropped, 2);
    // The key rule is wider than ASCII letters and digits: blank, underscore, backtick and é pass
    // too. The loop after this one holds the rest of the ASCII punctuation, which is refused.
    for (const QChar c : QStringLiteral("Az09 _`é")) {
        EXPECT_TRUE(ExportNameKeyPasses(c)) << QString(c).toStdString();
    }
    for (const QChar c : QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^{|}~")) {
        EXPECT_FALSE(ExportNameKeyPasses(c)) << QString(c).toStdString();
    }
    // Keys are judged one at a time, the name as a whole. The digit 2 passes as a key, yet "2week"
    // is refused, and digitNote marks that its message must carry the extra sentence about
    // numbers. Names with a slash or a tab are refused here as well, whichever way they came in.
    struct Case {
        const char* name;
        bool ok;
        bool digitNote;
    };
    for (const Case& c :
         {Case{"payroll", true, false}, Case{" week 12", true, false}, Case{"2week", false, true},
          Case{"   ", false, false}, Case{"", false, false}, Case{"../x", false, false},
          Case{"a/b", false, false}, Case{"tab\there", false, false}, Case{"..", false, false}}) {
        // An empty optional means the name can be used.
        const auto problem = ExportNameProblem(QString::fromLatin1(c.name));
        EXPECT_EQ(!problem.has_value(), c.ok) << c.name;
        if (problem) {
            EXPECT_TRUE(
                problem->startsWith(QStringLiteral("You have entered an invalid file name.")));
            EXPECT_EQ(problem->contains(QStringLiteral("File name cannot begin with a number.")),
                      c.digitNote)
                << c.name;
        }
    }
    // The leading blank of the name is kept in the path, not trimmed.
    EXPECT_EQ(
        ExportFilePath(QStringLiteral("/media/stick"), QStringLiteral(" week"), ExportFormat::Text),
        QStringLiteral("/media/stick/Pwl Export Data/ week.txt"));
}

TEST(PrintDialogTest, TheFirstTwentyPrinters) {
    QStringList installed;
    for (int i = 1; i <= 25; ++i) {
        installed << QStringLiteral("P%1").arg(i);
    }
    // P22 is installed but lies past the first twenty, so nothing is selected and the result is
    // -1. P3 is the third name and gives index 2.
    const PrinterChoice listed = PrinterList(installed, QStringLiteral("P22"));
    EXPECT_EQ(listed.names.size(), 20);
    EXPECT_EQ(listed.selected, -1);
    EXPECT_EQ(PrinterList(installed, QStringLiteral("P3")).selected, 2);
    EXPECT_EQ(PrinterList({}, QStringLiteral("P3")).selected, -1);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the fixture get a
// suite name of their own.
class PrintDialogRunTest : public PrintTest {};

TEST_F(PrintDialogRunTest, ScopeOfTheRun) {
    const QStringList listed{QStringLiteral("/a"), QStringLiteral("/b")};
    PrintDialogChoices choices;
    choices.omitPay = true;
    choices.perPage = CardsPerPage::Two;
    // An employee's card on screen is that card alone, whatever the manager listed before.
    const PrintRunRequest own = RunRequestOf(PrintRequestKind::CardOnScreen, choices, listed,
                                             QStringLiteral("/own"), QString(), false);
    EXPECT_EQ(own.cardPaths, QStringList{QStringLiteral("/own")});
    EXPECT_FALSE(own.withBack);
    EXPECT_TRUE(own.settings.omitPay);
    EXPECT_EQ(own.perPage, CardsPerPage::Two);
    EXPECT_EQ(RunRequestOf(PrintRequestKind::ExportAll, choices, listed, QStringLiteral("/a"),
                           QString(), true)
                  .cardPaths,
              listed);
    // With no selected card the run is empty; it does not fall back on the two listed cards.
    EXPECT_TRUE(
        RunRequestOf(PrintRequestKind::PrintSelected, choices, listed, QString(), QString(), true)
            .cardPaths.isEmpty());
}

// An export over an existing file must leave either the old content or the complete new one, at
// whichever step it fails.
TEST_F(PrintDialogRunTest, AnExportThatFailsLeavesNoHalfFileAndSaysWhy) {
    const QString folder = Data(QStringLiteral("stick"));
    ASSERT_TRUE(MakeExportFolder(folder).ok);
    const QString target = ExportFilePath(folder, QStringLiteral("payroll"), ExportFormat::Csv);
    WriteBytes(target, "the export of last week\r\n");
    PrintRunRequest r;
    r.cardPaths = {PutOnePage(), PutThreeProjects(kCardMonday.addDays(7))};
    r.choice = ProjectChoice::AllProjects;
    r.settings = CurrentSheetSettings();
    OnBothSyncedWritePaths([&] {
        // The steps are counted inside the body, so each write path gets faults for the steps it
        // really takes.
        const auto steps =
            CountSteps([&] { ASSERT_TRUE(ExportCards(target, ExportFormat::Csv, r).ok); });
        const QByteArray whole = ReadBytes(target);
        // The old text has 25 bytes, so a result above 1000 cannot be mistaken for it. Otherwise
        // the check for old or whole content below could prove nothing.
        ASSERT_GT(whole.size(), 1000);
        for (const FileFault& fault : FaultsOverSteps(steps)) {
            // The old content is put back before the fault is set, so that this write does not
            // meet the fault and a whole file from the round before cannot hide a failed one.
            WriteBytes(target, "the export of last week\r\n");
            InjectFileFault(fault);
            const RunOutcome out = ExportCards(target, ExportFormat::Csv, r);
            // Cleared before the file is read back, so the fault can only strike the export.
            ClearFileFault();
            const QByteArray now = ReadBytes(target);
            // Both contents are accepted here because a late step can fail when the new file is
            // already in place. An export that reports success must have left the whole new file.
            EXPECT_TRUE(now == "the export of last week\r\n" || now == whole) << Describe(fault);
            if (!out.ok) {
                // The export by its name, or the card that could not be read for it.
                const bool cardUnread = fault.step == FileStep::Open &&
                                        out.message.contains(QStringLiteral(".Crd cannot be read"));
                EXPECT_TRUE(out.message.contains(QStringLiteral("payroll.csv")) || cardUnread)
                    << Describe(fault) << out.message.toStdString();
            } else {
                EXPECT_EQ(now, whole) << Describe(fault);
            }
        }
    });
    // A place where the folder cannot be made.
    WriteBytes(Data(QStringLiteral("plain")), "a file, not a folder");
    const IoStatus made = MakeExportFolder(Data(QStringLiteral("plain")));
    EXPECT_FALSE(made.ok);
    EXPECT_TRUE(made.message.contains(QStringLiteral("Pwl Export Data")));
    // The export is tried although its folder could not be made; it has to report the failure with
    // a message of its own.
    const RunOutcome refused = ExportCards(
        ExportFilePath(Data(QStringLiteral("plain")), QStringLiteral("x"), ExportFormat::Csv),
        ExportFormat::Csv, r);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
}

}  // namespace
}  // namespace pw::test

// The user guide as the build lays it out: every window of the gallery is named in it, its
// pictures are windows of the gallery (so render_window can draw each again), and the text of
// the PDF the program opens holds every heading of its source.
#include "support/window_gallery.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace pw::test {
namespace {

// The name the guide gives each window of the gallery: its title as the window shows it, or the
// words the guide uses where the window has no title of its own.
struct GuideName {
    const char* window;  // the gallery's name
    const char* named;   // what the guide calls it
};

// clang-format off
constexpr GuideName kGuideNames[] = {
    {"station-splash", "Synchronizing Workstation Clock"},
    {"msgbox-yesno", "message box"},
    {"msgbox-ok", "message box"},
    {"msgbox-warning", "message box"},
    {"msgbox-pdf", "message box"},
    {"msgbox-settings", "message box"},
    {"msgbox-export", "message box"},
    {"msgbox-quickview", "message box"},
    {"msgbox-unkept", "message box"},
    {"msgbox-unkept-note", "message box"},
    {"alert", "Send Alert Message"},
    {"keypad", "Enter Your Personal ID Number"},
    {"keypad-list", "Select your name and click Ok"},
    {"tips", "Declare Tips"},
    {"calendar", "calendar"},
    {"print", "Print ... window"},
    {"main", "main window"},
    {"main-card", "front of the card"},
    {"main-back", "Show Card Backside"},
    {"main-editor", "Card Editor"},
    {"main-comp", "Other Compensation"},
    {"main-manager", "Card Management"},
    {"main-link", "last day of the card before"},
    {"main-rack", "card rack"},
    {"main-open", "action buttons"},
    {"main-open-back", "Show Card Frontside"},
    {"main-open-all", "Total All Projects"},
    {"main-open-editor", "Card Editor"},
    {"main-open-comp", "Insert Compensation"},
    {"main-open-manager", "Update Info"},
    {"main-open-manager-editor", "Card Editor"},
    {"main-open-manager-results", "Results"},
    {"employees", "Employee Database"},
    {"employees-edit", "become Save and Cancel"},
    {"employees-accrued", "Show Accrued Time"},
    {"employees-limit", "Limit Access"},
    {"cards-print", "Print All Listed Cards"},
    {"cards-export", "Export All Cards Listed"},
    {"cards-transport", "Transport Cards to Storage Device"},
    {"cards-transport-in", "Transport Cards from Storage Device"},
    {"prompt-startup", "PROGRAM START-UP"},
    {"prompt-keyboard", "on-screen keyboard"},
    {"clock-options", "Clock-In Options"},
    {"mail-settings", "Set Email Notification"},
    {"mail-compose", "Compose Message"},
    {"mail-center", "Message Center"},
    {"backup", "Back-Up Data"},
    {"backup-export", "Export Data"},
    {"restore", "Restore Data"},
    {"security", "Security & Data Settings"},
    {"security-list", "Workstation Access"},
    {"security-change", "Change Workstation Settings for"},
    {"defaults", "Edit Program Defaults"},
    {"share", "Share Program Folder"},
    {"create-cards", "Create Time Cards"},
    {"create-cards-holiday", "Edit Paid Holiday"},
    {"create-cards-monthly", "Monthly"},
    {"create-cards-working", "Creating Time Cards"},
    {"conflicts", "Card Date Conflicts"},
    {"sheets", "Time Sheet"},
    {"sheets-hours", "Showing Hours Only"},
    {"workplace-bulletin", "Bulletin Board Settings"},
    {"workplace-status", "Status Message"},
    {"workplace-board", "Employee Status"},
    {"workplace-racks", "Organize Racks"},
    {"workplace-archive", "Archive Time Cards"},
    {"workplace-retrieve", "Retrieve Archived Time Cards"},
    {"manage-notice", "Access Denied"},
    {"manage-print-employees", "Print Employee Info"},
    {"manage-print-alerts", "Print Employee Alerts"},
    {"manage-printer", "Select Default Printer"},
    {"manage-restore", "Restore Employee Database"},
    {"manage-alarms", "Set Alarms"},
    {"manage-missing-card", "Time Card Missing"},
    {"projects", "Project List"},
    {"projects-card", "Add / Change Projects on this card"},
    {"alerts", "Employee Alerts"},
};

// Windows of the gallery the guide leaves out, each with the reason.
constexpr GuideName kLeftOut[] = {
    // The search strip of "Find Your Time Card": the search does not show it.
    {"search", "never shown by the program"},
};
// clang-format on

QString Collapsed(const QString& text) {
    return text.simplified();
}

QString Source() {
    QFile file(QStringLiteral(PW_GUIDE_SOURCE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of the built PDF as pdftotext reads it, each line as laid out on its page (a contents
// line holds its section and its page); empty, with `why` set, when it cannot be had.
QString PdfText(QString* why) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     QStringLiteral(PW_GUIDE_PDF), QStringLiteral("-")});
    if (!pdftotext.waitForStarted(10000)) {
        *why = QStringLiteral(
            "pdftotext cannot be started (poppler-utils, installed by "
            "scripts/setup)");
        return {};
    }
    pdftotext.waitForFinished(60000);
    if (pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode() != 0) {
        *why = QStringLiteral("pdftotext failed on the guide: ") +
               QString::fromLocal8Bit(pdftotext.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

struct Heading {
    int level = 0;
    QString text;
};

// The headings of the Markdown source, without their marks and inline formatting; lines of
// code blocks are not headings.
std::vector<Heading> Headings(const QString& source) {
    std::vector<Heading> headings;
    bool code = false;
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*)$"));
    for (const QString& line : source.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            code = !code;
            continue;
        }
        const QRegularExpressionMatch m = heading.match(line);
        if (!code && !line.startsWith(QLatin1String("    ")) && m.hasMatch()) {
            QString text = m.captured(2);
            text.remove(QRegularExpression(QStringLiteral("[*`\\\\]")));
            headings.push_back({static_cast<int>(m.captured(1).size()), Collapsed(text)});
        }
    }
    return headings;
}

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = Source();
        ASSERT_FALSE(source_.isEmpty()) << "cannot read " << PW_GUIDE_SOURCE;
        QString why;
        text_ = Collapsed(PdfText(&why));
        if (!why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
        ASSERT_FALSE(text_.isEmpty()) << "the guide's PDF holds no text";
    }
    QString source_;
    QString text_;  // the PDF's text, white space collapsed
};

TEST_F(GuideTest, EveryWindowOfTheGalleryIsNamedInTheGuide) {
    QSet<QString> known;
    for (const GuideName& n : kGuideNames) {
        known << QLatin1String(n.window);
        const QString named = QLatin1String(n.named);
        EXPECT_TRUE(text_.contains(named, Qt::CaseInsensitive))
            << n.window << ": the guide does not name \"" << n.named << "\"";
    }
    for (const GuideName& n : kLeftOut) {
        known << QLatin1String(n.window);
    }
    for (const QString& window : GalleryWindows()) {
        EXPECT_TRUE(known.contains(window))
            << window.toStdString() << " is a window of the gallery the guide does not name: "
            << "describe it in docs/guide/guide.md and give it a row here";
    }
    for (const QString& window : known) {
        EXPECT_TRUE(GalleryWindows().contains(window))
            << window.toStdString() << " is no window of the gallery";
    }
}

TEST_F(GuideTest, ThePdfHoldsEveryHeadingOfTheSource) {
    const std::vector<Heading> headings = Headings(source_);
    ASSERT_GT(headings.size(), 2u);
    for (const Heading& h : headings) {
        EXPECT_TRUE(text_.contains(h.text))
            << "the PDF lacks the heading \"" << h.text.toStdString() << "\"";
        // The contents list the parts and sections after the title, each with its page.
        const bool listed = (h.level == 1 && &h != &headings.front()) ||
                            (h.level == 2 && h.text != QLatin1String("Contents"));
        if (listed) {
            EXPECT_TRUE(text_.contains(
                QRegularExpression(QRegularExpression::escape(h.text) + QStringLiteral(" \\d+ "))))
                << "the contents lack \"" << h.text.toStdString() << "\" with its page";
        }
    }
}

TEST_F(GuideTest, ThePicturesAreWindowsOfTheGallery) {
    static const QRegularExpression picture(
        QStringLiteral("!\\[[^\\]]*\\]\\(pictures/([^)]+)\\.png\\)"));
    int pictures = 0;
    for (auto it = picture.globalMatch(source_); it.hasNext();) {
        const QString window = it.next().captured(1);
        ++pictures;
        EXPECT_TRUE(GalleryWindows().contains(window))
            << window.toStdString() << ".png is not a window render_window draws";
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace pw::test

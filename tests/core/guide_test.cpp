#include "core/guide.h"
#include "platform/documents.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pw::test {

namespace {

// The guide as the program opens it: from the program's own folder (a folder of the test's
// own here) with the desktop's viewer captured.
class GuideTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
        SetProgramDocumentFolderForTest(ProgramFolder());
        previous_ = SetDocumentOpener([this](const QUrl& url) {
            opened_ << url;
            return viewerThere_;
        });
    }
    void TearDown() override {
        SetDocumentOpener(previous_);
        SetProgramDocumentFolderForTest(std::nullopt);
        PunchwellTest::TearDown();
    }
    QString ProgramFolder() const { return dir_.filePath(QStringLiteral("installed")); }
    QString Installed(const QString& name) const { return QDir(ProgramFolder()).filePath(name); }
    static QString Canonical(const QUrl& url) {
        return QFileInfo(url.toLocalFile()).canonicalFilePath();
    }

    QList<QUrl> opened_;  // what the desktop's viewer was asked to open
    bool viewerThere_ = true;
    DocumentOpener previous_;
};

TEST_F(GuideTest, OpensTheGuideBesideTheProgramWithTheDesktopViewer) {
    WriteBytes(Installed(QStringLiteral("PunchwellGuide.pdf")), "%PDF-1.4");
    ModalScript none;  // nothing is said when the guide opens
    OpenGuide();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(Canonical(opened_[0]),
              QFileInfo(Installed(QStringLiteral("PunchwellGuide.pdf"))).canonicalFilePath());
}

TEST_F(GuideTest, AMissingGuideIsToldWithThePathLookedAt) {
    // A guide and a viewer lying in the program folder the program works on, which any
    // workstation may write, are neither opened nor started.
    WriteBytes(Data(QStringLiteral("PunchwellGuide.pdf")), "%PDF-1.4");
    WriteBytes(Data(QStringLiteral("sumatraPDF.exe")), "#!/bin/sh\n");
    ModalScript script;
    script.AnswerMessage();
    OpenGuide();
    EXPECT_TRUE(opened_.isEmpty());
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(script.Shown()[0].startsWith(QStringLiteral(" Program Guide Not Found: ")))
        << script.Shown()[0].toStdString();
    EXPECT_TRUE(script.Shown()[0].contains(
        QDir::toNativeSeparators(Installed(QStringLiteral("PunchwellGuide.pdf")))));
}

TEST_F(GuideTest, AFolderInPlaceOfTheGuideIsNoGuide) {
    ASSERT_TRUE(QDir().mkpath(Installed(QStringLiteral("PunchwellGuide.pdf"))));
    ModalScript script;
    script.AnswerMessage();
    OpenGuide();
    EXPECT_TRUE(opened_.isEmpty());
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(script.Shown()[0].startsWith(QStringLiteral(" Program Guide Not Found: ")));
}

TEST_F(GuideTest, ADesktopWithoutAViewerIsToldWithTheGuidesPath) {
    // Found whatever its letter case, as every file of the program is.
    WriteBytes(Installed(QStringLiteral("punchwellguide.PDF")), "%PDF-1.4");
    viewerThere_ = false;
    ModalScript script;
    script.AnswerMessage();
    OpenGuide();
    ASSERT_EQ(opened_.size(), 1);
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_TRUE(script.Shown()[0].startsWith(QStringLiteral(" Program Guide Not Opened: ")))
        << script.Shown()[0].toStdString();
    EXPECT_TRUE(script.Shown()[0].contains(
        QDir::toNativeSeparators(Installed(QStringLiteral("punchwellguide.PDF")))));
}

TEST_F(GuideTest, TheGuideIsLookedForBesideTheRunningProgram) {
    SetProgramDocumentFolderForTest(std::nullopt);
    EXPECT_EQ(QFileInfo(GuidePath()).absolutePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    EXPECT_EQ(QFileInfo(GuidePath()).fileName(), QStringLiteral("PunchwellGuide.pdf"));
}

}  // namespace
}  // namespace pw::test

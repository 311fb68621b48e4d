#include "core/guide.h"
#include "platform/documents.h"
#include "support/fixture.h"

#include <QFileInfo>
#include <QUrl>

namespace pw::test {

namespace {

class GuideTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        previous_ = SetDocumentOpener([this](const QUrl& url) { opened_ << url; });
    }
    void TearDown() override {
        SetDocumentOpener(previous_);
        PunchwellTest::TearDown();
    }
    QList<QUrl> opened_;  // what the desktop's viewer was asked to open
    DocumentOpener previous_;
};

TEST_F(GuideTest, OpensTheGuideWithTheDesktopViewer) {
    WriteBytes(Data(QStringLiteral("PunchwellGuide.pdf")), "%PDF-1.4");
    OpenGuide();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(QFileInfo(opened_[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(Data(QStringLiteral("PunchwellGuide.pdf"))).canonicalFilePath());
}

TEST_F(GuideTest, MissingGuideShowsNothing) {
    // A viewer program lying in the program folder is never started.
    WriteBytes(Data(QStringLiteral("sumatraPDF.exe")), "#!/bin/sh\n");
    OpenGuide();
    EXPECT_TRUE(opened_.isEmpty());
}

}  // namespace
}  // namespace pw::test

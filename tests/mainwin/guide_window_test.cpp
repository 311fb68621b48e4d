// The three places of the main window that open the user guide, clicked as a user does: the
// "Show Help" picture under the icon bar, the one the card screens show, and "Program Guide" of
// the help icon's menu. The desktop's viewer is captured.
#include "core/guide.h"
#include "core/seams.h"
#include "mainwin/main_window.h"
#include "platform/documents.h"
#include "program/main_gates.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QUrl>

namespace pw::test {
namespace {

class GuideWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        installed_ = dir_.filePath(QStringLiteral("installed"));
        ASSERT_TRUE(QDir().mkpath(installed_));
        SetProgramDocumentFolderForTest(installed_);
        SetDocumentOpener([this](const QUrl& url) {
            opened_ << QFileInfo(url.toLocalFile()).canonicalFilePath();
            return true;
        });
        // The help icon's menu answers with the item that opens the guide.
        Hooks.PopupMenu = [this](QMenu& menu) -> QAction* {
            popped_ << menu.objectName();
            for (QAction* action : menu.actions()) {
                if (action->objectName() == QLatin1String("mitem_contents")) {
                    EXPECT_EQ(action->text(), QStringLiteral("Program Guide"));
                    return action;
                }
            }
            return nullptr;
        };
        window_ = std::make_unique<Form1>();
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        SetDocumentOpener({});
        SetProgramDocumentFolderForTest(std::nullopt);
        PunchwellTest::TearDown();
    }

    // Clicks the three places in turn.
    void ClickEveryPlace() {
        QTest::mouseClick(window_->Chrome().Image19, Qt::LeftButton);
        // The card screens show their picture below the action ribbon.
        window_->Chrome().Image20->show();
        QTest::mouseClick(window_->Chrome().Image20, Qt::LeftButton);
        QTest::mouseClick(window_->Icons().iconbutton[kIconHelp], Qt::LeftButton);
    }

    QString installed_;
    QStringList opened_;
    QStringList popped_;
    std::unique_ptr<Form1> window_;
};

TEST_F(GuideWindowTest, BothShowHelpPicturesAndTheProgramGuideItemOpenTheGuide) {
    WriteBytes(QDir(installed_).filePath(QStringLiteral("PunchwellGuide.pdf")), "%PDF-1.4");
    const QString guide = QFileInfo(QDir(installed_).filePath(QStringLiteral("PunchwellGuide.pdf")))
                              .canonicalFilePath();
    ModalScript none;  // nothing is said when the guide opens
    EXPECT_EQ(window_->Chrome().Image19->toolTip(), QStringLiteral(" Show Help "));
    EXPECT_EQ(window_->Chrome().Image20->toolTip(), QStringLiteral(" Show Help "));
    ClickEveryPlace();
    EXPECT_EQ(opened_, QStringList({guide, guide, guide}));
    EXPECT_EQ(popped_, QStringList{QStringLiteral("menu_help")});
}

TEST_F(GuideWindowTest, WithoutTheGuideEveryPlaceSaysSo) {
    ModalScript script;
    script.AnswerMessage().AnswerMessage().AnswerMessage();
    ClickEveryPlace();
    EXPECT_TRUE(opened_.isEmpty());
    ASSERT_EQ(script.Shown().size(), 3);
    for (const QString& shown : script.Shown()) {
        EXPECT_TRUE(shown.startsWith(QStringLiteral(" Program Guide Not Found: ")))
            << shown.toStdString();
    }
}

}  // namespace
}  // namespace pw::test

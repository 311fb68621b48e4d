// Form19 driven offscreen through its named controls in each mode, and the two paths a manager
// takes from the main window: a bulletin posted and scrolling, an employee moved to rack 2.
#include "workplace/workplace_window.h"
#include "clock/rack_window_fixture.h"
#include "core/bulletin.h"
#include "core/codes.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "store/personal_racks.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "workplace/bulletin_editor.h"
#include "workplace/workplace_layout.h"

#include <QFile>
#include <QMenu>

namespace pw::test {
namespace {

class WorkplaceWindowTest : public PunchwellTest {};

TEST_F(WorkplaceWindowTest, EachModeShowsOnlyItsPanel) {
    const QString panels[] = {"BulletinPanel", "Panel6", "Panel2", "Panel1"};
    const int16_t codes[] = {kPanelBulletin, kPanelOrganizer, kPanelStatusMessage,
                             kPanelStatusBoard};
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(codes[m]);
        Form19 w(codes[m]);
        const WorkplaceMode mode = *FindWorkplaceMode(codes[m]);
        EXPECT_EQ(w.size(), QSize(Twips(mode.width), Twips(mode.height)));
        EXPECT_EQ(w.CaptionLbl->text(), mode.caption);
        EXPECT_EQ(w.Timer1->isActive(), mode.startTimer);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(w.findChild<QWidget*>(panels[p])->isVisibleTo(&w), p == m) << p;
        }
    }
    // A code the window does not know opens nothing.
    int shown = 0;
    const ModalHandler before = SetModalHandler([&shown](QDialog&) { return ++shown, 0; });
    EXPECT_FALSE(ShowWorkplacePanel(-989));
    EXPECT_EQ(shown, 0);
    SetModalHandler(before);
}

TEST_F(WorkplaceWindowTest, BulletinEditorStoresOnStartAndSuspendOnly) {
    {
        Form19 w(kPanelBulletin);
        w.Timer1_Timer();
        EXPECT_TRUE(w.Option3[kBulletinDesignChoice]->isChecked());
        EXPECT_TRUE(w.Text3->text().isEmpty());
        w.Text3->setText(QStringLiteral("Typed, never stored"));
        w.IconLabel_Click(kBulletinClose);
        EXPECT_EQ(w.Result(), kPanelBulletin);
        EXPECT_FALSE(QFile::exists(Data(QString::fromLatin1(kBulletinFile))));
    }
    {
        Form19 w(kPanelBulletin);
        w.Timer1_Timer();
        w.Text3->setText(QStringLiteral("Inventory on Friday"));
        w.Option3[3]->click();
        w.IconLabel_Click(kBulletinSuspend);
        EXPECT_EQ(w.Result(), kBulletinChanged);
    }
    Form19 w(kPanelBulletin);
    w.Timer1_Timer();
    EXPECT_EQ(w.Text3->text(), QStringLiteral("Inventory on Friday"));
    EXPECT_TRUE(w.Option3[3]->isChecked());
    EXPECT_TRUE(w.Label13->isVisibleTo(&w));
    EXPECT_EQ(w.Text3->maxLength(), kBulletinMaxText);
}

TEST_F(WorkplaceWindowTest, StatusMessageKeepsWhatOkLeaves) {
    NoticeText[8] = QStringLiteral("Lunch at the deli");
    {
        Form19 w(kPanelStatusMessage);
        EXPECT_EQ(w.Text2->text(), QStringLiteral("Lunch at the deli"));
        EXPECT_EQ(w.Text2->maxLength(), 60);
        w.Text2->setText(QStringLiteral("changed"));
        w.IconLabel_Click(kMessageClose);
    }
    EXPECT_EQ(NoticeText[8], QStringLiteral("Lunch at the deli"));
    Form19 w(kPanelStatusMessage);
    w.Text2->setText(QStringLiteral("   "));
    w.IconLabel_Click(kMessageOk);
    EXPECT_EQ(NoticeText[8], QStringLiteral("##%"));
}

class WorkplaceEndToEndTest : public RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
        InstallWorkplacePanel();
    }
};

TEST_F(WorkplaceEndToEndTest, APostedBulletinScrollsOnTheMainWindow) {
    Config.MgmtAllowed = -1;  // the bulletin editor is a management function
    StartWindow();
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& w = dynamic_cast<Form19&>(d);
        w.Timer1_Timer();
        w.Text3->setText(QStringLiteral("<b>Safety</b> meeting at 3"));
        w.Option3[0]->click();
        w.IconLabel_Click(kBulletinStart);
        return w.result();
    });
    QTest::mouseClick(window_->Chrome().Command1, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    // Shown as typed: the tags are text on the strip.
    EXPECT_EQ(window_->Chrome().Bulletin->text(),
              QStringLiteral("<b>Safety</b> meeting at 3 ........."));
    EXPECT_EQ(window_->Chrome().Bulletin->textFormat(), Qt::PlainText);
    EXPECT_TRUE(window_->Timers[9]->isActive());
}

TEST_F(WorkplaceEndToEndTest, AnEmployeeMovedToRackTwoShowsThereAfterApply) {
    StartWindow();
    FillEmpLists();  // the store's employee list, as the main window's start-up leaves it
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& w = dynamic_cast<Form19&>(d);
        EXPECT_EQ(w.List3->count(), 1);
        w.List3->setCurrentRow(0);
        w.Label22_Click(2);
        EXPECT_EQ(w.List2->count(), 1);
        if (w.List2->count() == 1) {
            EXPECT_EQ(w.List2->item(0)->text(), QStringLiteral("Lovelace , Ada B   1001\t1"));
        }
        w.List2->setCurrentRow(0);
        w.rackMenuChooser = [](QMenu& menu) {
            return menu.actions().at(1);  // "2"
        };
        w.List2_RightPress();
        w.Option4[0]->click();
        w.IconLabel_Click(kOrganizerApply);
        return w.result();
    });
    Hooks.Windows.WorkplacePanel(kPanelOrganizer);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadPersonalRacks(),
              (PersonalRacks{true, {QStringLiteral("Lovelace , Ada B   1001\t2")}}));
    auto& rack = window_->Rack();
    ASSERT_EQ(rack.List9->count(), 1);
    Click(rack.RackButton[0]);  // rack 1: nobody
    EXPECT_TRUE(rack.CardsLbl[0]->text().trimmed().isEmpty());
    Click(rack.RackButton[1]);  // rack 2: Ada
    EXPECT_EQ(rack.CardsLbl[0]->text().trimmed(), QStringLiteral("Lovelace , Ada B"));
}

}  // namespace
}  // namespace pw::test

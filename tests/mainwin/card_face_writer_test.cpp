#include "mainwin/card_face_writer.h"
#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "clock/ribbon_actions.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace pw::test {
namespace {

// A card with two shifts on its first day, opened through the rack of the real main window.
class CardFaceWriterTest : public PunchwellTest {
protected:
    void Open(int button, const QString& punchDate = QString()) {
        // Made after the fixture has reset the seams, so its hooks stand.
        if (!form_) {
            form_ = std::make_unique<Form1>();
            Emp[1] = EmployeeBuilder().Build();
        }
        Emp[1].Pin = QString();
        const QDate first(2026, 12, 14);
        CardBuilder b(Emp[1], first);
        b.Projects({QStringLiteral("General")});
        CardSet card = b.Build();
        card[1].PayRate = QStringLiteral("10");
        card[1].Ssn = QStringLiteral("123-45-6789");
        card[1].PunchText[0] = QStringLiteral("08:00 am");
        card[1].PunchText[1] = QStringLiteral("12:00 pm");
        card[1].PunchDate[0] = FormatDate(first, DateFmtMedium);
        card[1].PunchDate[1] = punchDate.isEmpty() ? FormatDate(first, DateFmtMedium) : punchDate;
        const QString folder = CardFolderPath(Emp[1]).value();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(path, card).ok);
        const RackCardRef ref{0, 1, path, QStringLiteral("  Lovelace , Ada B")};
        PressRackCard(TheOpenCard, ref, button);
        if (button == kLeftButton) {
            ClickRackCard(TheOpenCard, ref);  // the click that follows a left press
        }
    }

    // A card of the week before the opened one, with a shift on its last day.
    QString PutWeekBefore(const QString& punchDate = QString()) {
        const QDate first(2026, 12, 7);
        CardBuilder b(Emp[1], first);
        b.Projects({QStringLiteral("General")});
        b.Punch(1, 24, QStringLiteral("07:00 am"), first.addDays(6));
        b.Punch(1, 25, QStringLiteral("03:00 pm"), first.addDays(6));
        CardSet card = b.Build();
        card[1].Comment = QStringLiteral("Week Before");
        if (!punchDate.isEmpty()) {
            card[1].PunchDate[24] = punchDate;
        }
        card[1].FilingStatus = QStringLiteral("M");
        const QString folder = CardFolderPath(Emp[1]).value();
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(WriteCard(folder + QLatin1Char('/') + b.FileName(), card).ok);
        return CardFolderName(Emp[1]) + QLatin1Char('\\') + b.FileName();
    }

    // The card opened with the week before it in the folder, whose last day the link row shows.
    void OpenAfterWeekBefore(const QString& punchDate = QString()) {
        form_ = std::make_unique<Form1>();
        Emp[1] = EmployeeBuilder().Build();
        PutWeekBefore(punchDate);
        LinkPage = 1;
        Open(kLeftButton, punchDate);
    }

    bool Shown(const QWidget* w) const { return w != nullptr && !w->isHidden(); }

    std::unique_ptr<Form1> form_;
    Form1& Window() { return *form_; }
};

TEST_F(CardFaceWriterTest, TheOpenedCardIsOnTheWindow) {
    HrSep = ":";
    Open(kLeftButton);
    EXPECT_FALSE(Window().Rack().RackPanel->isVisibleTo(form_.get()));
    EXPECT_TRUE(Window().Face().Panel1->isVisibleTo(form_.get()));
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), QStringLiteral("08:00 am "));
    EXPECT_EQ(Window().Face().TimeLabel[1]->toolTip(),
              FormatDate(QDate(2026, 12, 14), DateFmtMedium));
    EXPECT_EQ(Window().Face().Label54->text(), QStringLiteral("General"));
    EXPECT_EQ(Window().Back().HoursEarned[20]->text(), QStringLiteral("4:00"));
    EXPECT_EQ(Window().Back().AmtLabel[20]->text(), QStringLiteral("40.00"));
    EXPECT_EQ(Window().Back().SSNLabel->text(), QStringLiteral("123-45-6789"));
    EXPECT_TRUE(Window().Face().Days[2]->isVisibleTo(form_.get()));  // a Monday card: MON first
    EXPECT_EQ(Window().Face().Days[2]->y(), Window().Face().Label14[0]->y() - Twips(315));
}

// What a tool tip shows: a tip that looks like markup is shown as rich text.
QString ShownTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

// The date texts a card's file holds under its punches are shown in their tips as they stand,
// whatever markup they hold: the card face, the row of the card before and the editor alike.
TEST_F(CardFaceWriterTest, TheTipsOfStoredPunchDatesShowTheirTextAsItStands) {
    // A date text holds at most twelve characters.
    const QString texts[] = {
        QStringLiteral("<b>Dec</b>"),  QStringLiteral("<img src=a>"),
        QStringLiteral("<a href=x>D"), QStringLiteral("<i>x</i>&lt;"),
        QStringLiteral("<p>Dec  14"),
    };
    int folder = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Each text on a window and a program folder of its own.
        form_.reset();
        StartProgramFolder(QStringLiteral("tips%1").arg(folder++));
        OpenAfterWeekBefore(text);
        Form1& w = Window();
        EXPECT_EQ(ShownTip(w.Face().TimeLabel[1]->toolTip()), text);
        EXPECT_EQ(ShownTip(w.Face().TimeLabel[84]->toolTip()), text);
        TimeEditorView& editor = w.Editor();
        editor.Engine.TimeTip[1] = text;
        editor.ShowEngine();
        EXPECT_EQ(ShownTip(editor.TimeLabel[1]->toolTip()), text);
    }
}

TEST_F(CardFaceWriterTest, QuickViewShowsHoursButNoPayOrIdentification) {
    HrSep = ":";
    QuickView = -1;
    Open(kRightButton);
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), QStringLiteral("08:00 am "));
    EXPECT_EQ(Window().Back().HoursEarned[20]->text(), QStringLiteral("4:00"));
    EXPECT_EQ(Window().Back().AmtLabel[20]->text(), QString());
    EXPECT_EQ(Window().Back().SSNLabel->text(), QString());
    EXPECT_FALSE(Window().Ribbon().SSPanel9->isVisibleTo(form_.get()));
    EXPECT_FALSE(Window().Editor().Label39[19]->isHidden());  // "Hide Quick View"
}

TEST_F(CardFaceWriterTest, AQuickViewEndsWithoutWritingByItsButtonOrTheInactivityClose) {
    QuickView = -1;
    for (const bool byTimer : {false, true}) {
        form_.reset();
        QStringList messages;
        InstallHook<std::function<int16_t(int16_t)>> box(Hooks.ProgramMessage,
                                                         [&messages](int16_t preset) {
                                                             messages << MsgLines[2];
                                                             return preset;
                                                         });
        Open(kRightButton);
        const QByteArray stored = ReadBytes(TheOpenCard.CardPath);
        TheOpenCard.CurCard[1].PunchText[2] =
            QStringLiteral("01:00 pm");  // nothing of memory goes out
        Form1& w = Window();
        ASSERT_TRUE(Shown(w.Editor().Label39[19]));
        if (byTimer) {
            w.Timers[8]->start(0);
            QTest::qWait(50);
        } else {
            emit w.Editor().Label39[19]->clicked();
        }
        EXPECT_EQ(QuickViewShown, 0) << byTimer;
        EXPECT_FALSE(Shown(w.Editor().Label39[19])) << byTimer;
        EXPECT_TRUE(Shown(w.Rack().RackPanel)) << byTimer;
        EXPECT_FALSE(Shown(w.Face().Panel1)) << byTimer;
        EXPECT_EQ(ReadBytes(TheOpenCard.CardPath), stored) << byTimer;
        EXPECT_FALSE(messages.contains(QStringLiteral("Time Card Not Saved")))
            << qPrintable(messages.join(QLatin1Char(',')));
    }
}

TEST_F(CardFaceWriterTest, TurningTheCardOverAndBack) {
    Open(kLeftButton);
    Form1& w = Window();
    QWidget* back = w.Back().CardBack;
    const QPoint face = w.Face().Panel1->pos();
    ASSERT_TRUE(Shown(w.Ribbon().SSPanel9));
    w.Writer().CardOverButton_Click();
    EXPECT_TRUE(Shown(back));
    EXPECT_EQ(back->pos(), face + QPoint(Twips(15), Twips(45)));
    EXPECT_EQ(w.Face().CardOverButton->toolTip(), QStringLiteral("  Show Card Frontside  "));
    EXPECT_EQ(w.Face().SSPanel23->pos(), back->pos() + QPoint(Twips(1635), Twips(2470)));
    EXPECT_FALSE(Shown(w.Face().EditedTimes));
    EXPECT_FALSE(Shown(w.Ribbon().SSPanel9));  // no punching from the back
    EXPECT_FALSE(Shown(w.Editor().ibutton34[21]));

    // A caller lays the back out again: it stays up.
    w.Writer().CardOverButton_Click(true);
    EXPECT_TRUE(Shown(back));
    EXPECT_EQ(DialogCode, 0);

    w.Writer().CardOverButton_Click();
    EXPECT_FALSE(Shown(back));
    EXPECT_EQ(back->x(), Twips(kBackAwayLeft));
    EXPECT_EQ(w.Face().CardOverButton->toolTip(), QStringLiteral("  Show Card Backside  "));
    EXPECT_EQ(w.Face().SSPanel23->pos(), face + QPoint(Twips(45), Twips(730)));
    EXPECT_TRUE(Shown(w.Face().EditedTimes));
    EXPECT_TRUE(Shown(w.Ribbon().SSPanel9));
    EXPECT_EQ(w.focusWidget(), w.Chrome().DummyButton);
}

TEST_F(CardFaceWriterTest, ClosingPutsBackWhatTheCardCovered) {
    form_ = std::make_unique<Form1>();
    Emp[1] = EmployeeBuilder().Build();
    Form1& w = Window();
    const bool helpShown = Shown(w.Icons().iconbutton[0]);
    ASSERT_TRUE(Shown(w.Icons().Panel4));
    ASSERT_TRUE(Shown(w.Chrome().Image27));
    Open(kLeftButton);
    EXPECT_FALSE(Shown(w.Icons().Panel4));
    EXPECT_FALSE(Shown(w.Icons().iconbutton[0]));
    EXPECT_FALSE(Shown(w.Chrome().Image27));
    EXPECT_FALSE(w.Chrome().MinBut->isEnabled());
    w.Writer().CardOverButton_Click();
    w.Writer().CloseCardScreen();
    EXPECT_TRUE(Shown(w.Icons().Panel4));
    EXPECT_TRUE(Shown(w.Chrome().Image27));
    EXPECT_EQ(Shown(w.Icons().iconbutton[0]), helpShown);
    EXPECT_TRUE(Shown(w.Rack().RackPanel));
    for (const QWidget* gone :
         {static_cast<QWidget*>(w.Face().Panel1), static_cast<QWidget*>(w.Back().CardBack),
          static_cast<QWidget*>(w.Face().CardOverButton),
          static_cast<QWidget*>(w.Ribbon().SSPanel9)}) {
        EXPECT_FALSE(Shown(gone)) << qPrintable(gone->objectName());
    }
    // Opened again, the card shows its face and offers its back.
    ReleaseCardLock(TheOpenCard);
    ForgetRackPress();
    Open(kLeftButton);
    EXPECT_TRUE(Shown(w.Face().Panel1));
    EXPECT_FALSE(Shown(w.Back().CardBack));
    EXPECT_EQ(w.Face().CardOverButton->toolTip(), QStringLiteral("  Show Card Backside  "));
}

TEST_F(CardFaceWriterTest, TheLinkRowShowsTheLastDayOfTheCardBefore) {
    OpenAfterWeekBefore();
    Form1& w = Window();
    EXPECT_EQ(w.Face().Label25[0]->text(), QStringLiteral("SUN"));
    EXPECT_EQ(w.Face().Label25[1]->text(), FormatDate(QDate(2026, 12, 13), DateFmtMedium));
    EXPECT_EQ(w.Face().TimeLabel[84]->text(), QStringLiteral("07:00 am "));
    EXPECT_EQ(w.Face().TimeLabel[85]->text(), QStringLiteral("03:00 pm "));
    EXPECT_EQ(w.Face().TimeLabel[84]->toolTip(), FormatDate(QDate(2026, 12, 13), DateFmtMedium));
    EXPECT_TRUE(w.Face().Picture7[1]->isEnabled());
    EXPECT_EQ(w.Face().Picture7[2]->pos(),
              w.Face().Panel1->pos() + QPoint(Twips(5160), Twips(1095)));
}

TEST_F(CardFaceWriterTest, TheRefreshMarksTodayOrAllProjectsAndReadsTheLinkRowAgain) {
    OpenAfterWeekBefore();
    Form1& w = Window();
    CardFaceView& f = w.Face();
    ClickLabel* help = w.Icons().iconbutton[0];
    const auto refresh = [](int page) {
        TheOpenCard.PageIndex = static_cast<int16_t>(page);
        DisplayCardTimes(TheOpenCard);
    };
    // A punch refreshes the face with the action buttons up: the link row is read again.
    f.TimeLabel[84]->setText(QString());
    refresh(1);
    EXPECT_EQ(f.TimeLabel[84]->text(), QStringLiteral("07:00 am "));
    EXPECT_TRUE(Shown(f.Image26));
    EXPECT_FALSE(Shown(f.Image33));
    EXPECT_FALSE(Shown(help));
    EXPECT_TRUE(Shown(f.Picture7[0]));
    EXPECT_EQ(f.Picture7[0]->pos(), f.Panel1->pos() + QPoint(Twips(5160), Twips(7895)));

    refresh(kAllProjectsPage);
    EXPECT_EQ(f.Label54->text(), QStringLiteral("Total All Projects"));
    EXPECT_FALSE(Shown(f.Image26));
    EXPECT_TRUE(Shown(f.Image33));
    EXPECT_TRUE(Shown(help));

    refresh(1);
    EXPECT_TRUE(Shown(f.Image26));
    EXPECT_FALSE(Shown(f.Image33));
    EXPECT_FALSE(Shown(help));

    // Without the action buttons the link row stays as it is; the manager's panel on the
    // screen takes today's marker away; with the back up the previous-day button goes.
    w.Ribbon().SSPanel9->setEnabled(false);
    f.TimeLabel[84]->setText(QString());
    w.Manager().MgrPanel->move(0, w.Manager().MgrPanel->y());
    w.Writer().CardOverButton_Click();
    refresh(1);
    EXPECT_EQ(f.TimeLabel[84]->text(), QString());
    EXPECT_FALSE(Shown(f.Image26));
    EXPECT_FALSE(Shown(f.Picture7[0]));
}

TEST_F(CardFaceWriterTest, AManagerPicksACardFromTheResults) {
    form_ = std::make_unique<Form1>();
    Emp[1] = EmployeeBuilder().Build();
    const QString relative = PutWeekBefore();
    Form1& w = Window();
    ManagerPanelView& m = w.Manager();
    m.List3->addItems({QStringLiteral("Lovelace , Ada"), QStringLiteral("Dec 07 - Dec 13")});
    m.List4->addItems({relative, relative});
    // the back is up from an earlier card, and stays up for this one
    w.Writer().CardOverButton_Click();
    ASSERT_TRUE(Shown(w.Back().CardBack));
    m.List3->setCurrentRow(1);
    emit m.List3->itemClicked(m.List3->item(1));
    EXPECT_EQ(TheOpenCard.CurCard[1].Comment.Trimmed(), QStringLiteral("Week Before"));
    EXPECT_EQ(w.Back().Label10[1]->text(), QStringLiteral("week before"));
    EXPECT_EQ(w.Back().Label21[3]->text(), TheOpenCard.CurCard[1].EmployeeName.Trimmed());
    EXPECT_EQ(w.Face().TimeLabel[24]->text(), QStringLiteral("07:00 am "));
    EXPECT_TRUE(w.Back().Check1[1]->isChecked());
    EXPECT_FALSE(w.Back().Check1[0]->isChecked());
    EXPECT_TRUE(Shown(w.Back().CardBack));
    EXPECT_TRUE(Shown(w.Editor().ibutton34[21]));  // "Update Info" for the selected row
    EXPECT_EQ(DialogCode, 0);

    // A card that cannot be read leaves the shown card and says so.
    int messages = 0;
    InstallHook<SystemMessageHandler> box(
        Hooks.SystemMessage,
        [&messages](const QString&, const QString&, MessageButtons, MessageIcon) {
            ++messages;
            return 0;
        });
    m.List4->item(0)->setText(CardFolderName(Emp[1]) + QStringLiteral("\\gone.Crd"));
    emit m.List3->itemClicked(m.List3->item(0));
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(TheOpenCard.CurCard[1].Comment.Trimmed(), QStringLiteral("Week Before"));
}

// The manager's panel shows the face as it was built, whatever the rack's card view did to the
// face before: its captions are drawn enabled, in their own colours.
TEST_F(CardFaceWriterTest, TheManagersPanelDrawsTheFaceCaptionsAsBuiltAfterACardWasSaved) {
    const auto captionsShown = [this](const char* when) {
        SCOPED_TRACE(when);
        Window().ManagerHandlers().ShowManagerPanel();
        int checked = 0;
        for (const QLabel* caption : Window().Face().Panel1->findChildren<QLabel*>()) {
            const QString text = caption->text();
            if (text == QStringLiteral("thru") || text == QStringLiteral("Regular") ||
                text == QStringLiteral("Overtime") || text == QStringLiteral("Tips") ||
                text == QStringLiteral("Miles")) {
                ++checked;
                EXPECT_TRUE(caption->isEnabled()) << qPrintable(caption->objectName());
            }
        }
        EXPECT_GE(checked, 5);
    };
    form_ = std::make_unique<Form1>();
    Window().show();
    captionsShown("before any card");

    // A card opened from the rack and saved by the ribbon's Save.
    form_ = std::make_unique<Form1>();
    Window().show();
    Emp[1] = EmployeeBuilder().Build();
    Open(kLeftButton);
    ASSERT_NE(TheOpenCard.CardLockNo, 0);
    QTest::mouseClick(Window().Ribbon().SSRibbon3[kRibbonSave], Qt::LeftButton);
    ASSERT_EQ(TheOpenCard.CardLockNo, 0);
    ASSERT_TRUE(Shown(Window().Rack().RackPanel));
    captionsShown("after a card was saved");
}

TEST_F(CardFaceWriterTest, ARefusalOffersShowCardsAgain) {
    form_ = std::make_unique<Form1>();
    Window().Manager().MgrCommand[7]->setEnabled(false);
    Emp[1] = EmployeeBuilder().Build();
    Emp[1].Pin = QString();
    const RackCardRef missing{0, 1, CardFolderPath(Emp[1]).value() + QStringLiteral("/none.Crd"),
                              QStringLiteral("  Lovelace , Ada B")};
    PressRackCard(TheOpenCard, missing, kLeftButton);
    ClickRackCard(TheOpenCard, missing);
    EXPECT_TRUE(Window().Manager().MgrCommand[7]->isEnabled());
    EXPECT_TRUE(Shown(Window().Rack().RackPanel));
}

}  // namespace
}  // namespace pw::test

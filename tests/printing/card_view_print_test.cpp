// An employee prints the open card from the card view's Print: the menu picks the card, the
// dialog opens for that one card, and the printed card is the one picked.
#include "cards/card_face.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "clock/ribbon_actions.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "printing/print_dialog_window.h"
#include "printing/print_fixture.h"
#include "support/borrowed_page.h"
#include "support/modal_script.h"

namespace pw::test {
namespace {

class CardViewPrintTest : public PrintTest {
protected:
    // Prints through the ribbon with item `item` of the print menu; the drawn texts.
    QStringList PrintFromRibbon(int item) {
        Hooks.Menus.Pop = [item](const QString&, std::optional<QPoint>) -> std::optional<QString> {
            return MenuItemName(QStringLiteral("mitem_whatCard"), item);
        };
        QStringList texts;
        ModalScript script;
        script.Then([this, &texts](QDialog& dialog) {
            auto& form = dynamic_cast<Form17&>(dialog);
            EXPECT_EQ(form.CaptionLbl->text(), QStringLiteral("Print Time Cards"));
            form.SetPrinterForTest([this] {
                page_ = MakePrinterPage(QString(), Data(QStringLiteral("own.pdf")));
                return std::make_unique<BorrowedPage>(*page_);
            });
            form.IconLabel_Click(1);
            EXPECT_TRUE(form.LastOutcome().ok) << form.LastOutcome().message.toStdString();
            return form.result();
        });
        // The card view's print, as the main window wires it: the print dialog's own entry.
        const RibbonScreen screen{.printCard = [] { Hooks.OpenCard.PrintCard(); }};
        int16_t print = kRibbonPrint;
        SSRibbon3_Click(TheOpenCard, print, screen);
        EXPECT_TRUE(script.Done());
        if (page_) {
            for (const DrawnItem& d : page_->Drawn()) {
                if (d.kind == DrawnItem::Kind::Text && !d.text.trimmed().isEmpty()) {
                    texts << d.text;
                }
            }
        }
        return texts;
    }

    std::unique_ptr<PageSink> page_;
};

TEST_F(CardViewPrintTest, TheOpenCardOrTheEarlierCardPickedIsPrintedAlone) {
    const QString earlier = PutOnePage(kCardMonday.addDays(-7));
    const QString open = PutThreeProjects();
    TheOpenCard.CardPath = open;
    ASSERT_TRUE(ReadCard(open, TheOpenCard.CurCard).ok);
    TheOpenCard.PageIndex = 2;
    TheOpenCard.CardLockNo = 1;
    ASSERT_TRUE(ReadCard(earlier, EarlierCards[1]).ok);
    EarlierCardPaths[1] = earlier;
    // A manager's export asked for every listed card before: the employee still gets one card.
    PrintMode = kPrintModeExport;
    MsgCode = 2;
    CardPrintCode = "0000";  // printing on, without the back
    InstallCardViewPrinting();

    const QStringList own = PrintFromRibbon(0);
    EXPECT_EQ(own.count(QStringLiteral("Lovelace , Ada B")), 1);
    // "Total Hours" of a card of several projects: the total, whose time columns are empty.
    EXPECT_FALSE(own.contains(QStringLiteral("07:00 am "))) << own.join(u'|').toStdString();
    EXPECT_TRUE(own.contains(QStringLiteral("Employee Signature")));
    EXPECT_FALSE(own.contains(QStringLiteral("Employee Comment.....")));

    CardPrintCode = "0005";  // with the back
    page_.reset();
    const QStringList before = PrintFromRibbon(1);
    EXPECT_TRUE(before.contains(QStringLiteral("05:30 pm "))) << before.join(u'|').toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("Project : General")));
    EXPECT_EQ(before.count(QStringLiteral("Lovelace , Ada B")), 1);
    // The open card is back in its place.
    EXPECT_EQ(TheOpenCard.CurCard[1].ProjectName.Trimmed(), QStringLiteral("General"));
    EXPECT_EQ(TheOpenCard.CurCard[1].PageCount, 3);
}

// The card on screen holds punches made since it was opened, not yet in its file: the printed
// card is the one on screen, with them and its totals, and the file stays as it was.
TEST_F(CardViewPrintTest, TheOpenCardIsPrintedAsItStandsOnScreenNotAsItsFile) {
    const QString open = PutOnePage();
    TheOpenCard.CardPath = open;
    ASSERT_TRUE(ReadCard(open, TheOpenCard.CurCard).ok);
    TheOpenCard.PageIndex = 1;
    TheOpenCard.CardLockNo = 1;
    const QString tuesday = FormatDate(kCardMonday.addDays(1), DateFmtMedium);
    CardPage& head = TheOpenCard.CurCard[1];
    head.PunchText[6] = "03:45 pm ";  // back from a break
    head.PunchDate[6] = tuesday;
    head.PunchText[7] = "04:27 pm ";  // and out
    head.PunchDate[7] = tuesday;
    CardPrintCode = "0005";
    InstallCardViewPrinting();
    CardSet stored;
    ASSERT_TRUE(ReadCard(open, stored).ok);
    ASSERT_TRUE(stored[1].PunchText[7].Trimmed().isEmpty());

    const QStringList printed = PrintFromRibbon(0);
    EXPECT_TRUE(printed.contains(QStringLiteral("03:45 pm "))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("04:27 pm "))) << printed.join(u'|').toStdString();
    // Tuesday's hours as the face on screen shows them, not as the file's would be.
    const CardFaceInputs inputs = CurrentFaceInputs(TheOpenCard);
    const QString shown = ComputeCardFace(TheOpenCard.CurCard, inputs).regHours[1];
    EXPECT_NE(shown, ComputeCardFace(stored, inputs).regHours[1]);
    EXPECT_TRUE(printed.contains(shown))
        << shown.toStdString() << " in " << printed.join(u'|').toStdString();
    ASSERT_TRUE(ReadCard(open, stored).ok);
    EXPECT_TRUE(stored[1].PunchText[7].Trimmed().isEmpty()) << "printing writes nothing";
}

TEST_F(CardViewPrintTest, ShownCardOfTheView) {
    const QString open = PutThreeProjects();
    TheOpenCard.CardPath = open;
    ASSERT_TRUE(ReadCard(open, TheOpenCard.CurCard).ok);
    TheOpenCard.PageIndex = 3;
    CardPrintCode = "0005";
    ShownCardPrint shown = ShownCardToPrint(TheOpenCard);
    EXPECT_EQ(shown.path, open);
    EXPECT_EQ(shown.shownProject, QStringLiteral("Yard"));
    EXPECT_TRUE(shown.withBack);
    TheOpenCard.PageIndex = 12;
    CardPrintCode = "0000";
    shown = ShownCardToPrint(TheOpenCard);
    EXPECT_EQ(shown.shownProject, QStringLiteral("Total All Projects"));
    EXPECT_FALSE(shown.withBack);
}

}  // namespace
}  // namespace pw::test

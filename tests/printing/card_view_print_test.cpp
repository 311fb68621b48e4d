// An employee prints the open card from the card view's Print: the menu picks the card, the
// dialog opens for that one card, and the printed card is the one picked.
#include "cards/card_open.h"
#include "clock/ribbon_actions.h"
#include "core/codes.h"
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

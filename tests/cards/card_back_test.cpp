/*
 * Checks the back of the card in three steps: the captions a reset writes, the header and rate
 * texts taken from a card page, and the layout after the card is turned over. Each test calls free
 * functions that return plain values and compares those values, so no window is needed and the
 * tests share no state. Expected values are written out by control name and index, or by rate
 * index, which pins the numbering as well as the text.
 */
#include "cards/card_back.h"
#include "support/builders.h"

#include <gtest/gtest.h>

#include <map>

namespace pw::test {
namespace {

TEST(CardBackTest, ResetGivesCompensationRatesOneDecimalAndEveryOtherRateTwo) {
    std::map<std::pair<QString, int>, QString> reset;
    for (const BackCaption& c : ClearedBackCaptions()) {
        // emplace does not overwrite, so a second caption for the same control and index returns
        // false and fails here instead of silently replacing the first.
        EXPECT_TRUE(reset.emplace(std::pair(c.control, c.index), c.text).second)
            << "written twice: " << qPrintable(c.control) << c.index;
    }
    // Returns the text the reset writes, or the marker "<kept>" when the reset has no entry for
    // that control and index. The marker separates a caption left alone from one cleared to an
    // empty string: Label21 index 0 gives "<kept>", index 1 gives "".
    const auto at = [&](const char* control, int index) {
        const auto it = reset.find({QString::fromLatin1(control), index});
        return it == reset.end() ? QStringLiteral("<kept>") : it->second;
    };
    for (int i : {1, 2, 3, 4, 5, 6, 20, 21, 22, 25, 26, 27, 28, 29}) {
        EXPECT_EQ(at("RateLabel", i), QStringLiteral("0.00")) << i;
        EXPECT_EQ(at("HoursEarned", i), QStringLiteral("0:00")) << i;
    }
    for (int i : {33, 34}) {
        EXPECT_EQ(at("RateLabel", i), QStringLiteral("0.0")) << i;
        EXPECT_EQ(at("AmtLabel", i), QStringLiteral("0.00")) << i;
    }
    // the adjustments' amounts lie one element further than their hours
    for (int i : {2, 3, 4, 5, 6, 7, 20, 21, 22, 25, 29, 40, 0}) {
        EXPECT_EQ(at("AmtLabel", i), QStringLiteral("0.00")) << i;
    }
    EXPECT_EQ(at("AmtLabel", 1), QStringLiteral("<kept>"));  // the mileage amount
    EXPECT_EQ(at("HoursEarned", 40), QStringLiteral("0:00"));
    EXPECT_EQ(at("Label21", 0), QStringLiteral("<kept>"));  // "thru"
    for (int i : {1, 2, 3, 4}) {
        EXPECT_EQ(at("Label21", i), QString()) << i;
    }
    EXPECT_EQ(at("SSNLabel", -1), QString());
    EXPECT_EQ(at("Label10", 1), QString());
    EXPECT_EQ(at("EarnLabel", 0), QString());
}

TEST(CardBackTest, HeaderAndRatesFromTheFirstPage) {
    struct Case {
        const char* filing;
        int box;
    };
    CardPage head = CardBuilder(EmployeeBuilder().Build(), QDate(2026, 12, 14)).Build()[1];
    head.Comment = QStringLiteral("  Left Early ");
    head.Exemptions = QStringLiteral(" 2");
    head.Ssn = QStringLiteral("123-45-6789 ");
    // The match is on the trimmed, case-sensitive letter: " H" still gives box 2, while "s", an
    // unknown letter and an empty status all give -1, meaning no box.
    for (const Case& c : {Case{"S", 0}, Case{"M", 1}, Case{" H", 2}, Case{"E", 3}, Case{"s", -1},
                          Case{"X", -1}, Case{"", -1}}) {
        head.FilingStatus = QString::fromLatin1(c.filing);
        EXPECT_EQ(CardHeaderOf(head).filingBox, c.box) << c.filing;
    }
    // The loop leaves FilingStatus empty, so this header also shows that the other fields are
    // filled without a filing status. The comment is trimmed and lowercased, the other two only
    // need trimming.
    const CardHeader h = CardHeaderOf(head);
    EXPECT_EQ(h.comment, QStringLiteral("left early"));
    EXPECT_EQ(h.exemptions, QStringLiteral("2"));
    EXPECT_EQ(h.ssn, QStringLiteral("123-45-6789"));

    // An empty pay rate: the regular rate reads 0.00, the banks and birthday stay empty.
    head.PayRate = QString();
    head.OtRateA = QString();
    head.OtRateB = QString();
    head.Pra1Amount = 150;
    // The caption ends in four NUL characters, which Qt does not count as whitespace, so a plain
    // trim would leave them in place.
    const CardBackText t =
        CardBackTextOf(head, QStringLiteral(" Employee ID ") + QString(4, QChar(u'\0')));
    EXPECT_EQ(t.idCaption, QStringLiteral("Employee ID"));
    EXPECT_EQ(t.rates[20], QStringLiteral("0.00"));
    EXPECT_EQ(t.rates[21], QStringLiteral("0.00"));
    EXPECT_EQ(t.rates[22], QStringLiteral("0.00"));
    // Pra1Amount is held in hundredths: 150 becomes "1.50", even though the pay rate is empty.
    EXPECT_EQ(t.rates[1], QStringLiteral("1.50"));
    for (int i : {8, 25, 26, 27, 28, 29}) {
        EXPECT_EQ(t.rates[static_cast<std::size_t>(i)], QString()) << i;
    }
    EXPECT_FALSE(t.hidePay);
}

TEST(CardBackTest, TurningOver) {
    struct Case {
        const char* name;
        TurnInputs in;
        bool back;
        // Three outcomes: true shows the panels, false hides them, and nullopt means the turn
        // gives no instruction about them.
        std::optional<bool> panels;
        bool updateInfo;
    };
    // The flags are positional, in the order shown, relay, manager, quick, selected, punch;
    // swapping two still compiles but tests another case.
    const auto in = [](bool shown, bool relay, bool manager, bool quick, bool selected,
                       bool punch) {
        TurnInputs t;
        t.backShown = shown;
        t.relayBack = relay;
        t.managerPanel = manager;
        t.quickView = quick;
        t.resultSelected = selected;
        t.punchPanelShown = punch;
        return t;
    };
    // Without relayBack the side flips; with it, a back already shown stays up. updateInfo needs
    // both the manager panel and a selected row, so each is also tried without the other.
    for (const Case& c : {
             Case{"employee turns to the back", in(false, false, false, false, false, true), true,
                  false, false},
             Case{"employee turns back to the face", in(true, false, false, false, false, true),
                  false, true, false},
             Case{"quick view back to the face", in(true, false, false, true, false, false), false,
                  std::nullopt, false},
             Case{"manager to the back", in(false, false, true, false, true, false), true,
                  std::nullopt, true},
             Case{"manager to the face", in(true, false, true, false, true, false), false,
                  std::nullopt, true},
             Case{"manager without a selected row", in(false, false, true, false, false, false),
                  true, std::nullopt, false},
             Case{"a new card with the back up", in(true, true, true, false, true, false), true,
                  std::nullopt, true},
             Case{"selected row but an employee's card", in(false, false, false, false, true, true),
                  true, false, false},
         }) {
        const TurnLayout t = TurnCard(c.in);
        EXPECT_EQ(t.backShown, c.back) << c.name;
        EXPECT_EQ(t.actionPanels, c.panels) << c.name;
        EXPECT_EQ(t.updateInfo, c.updateInfo) << c.name;
        // The face buttons follow the resulting side, not the side shown before the turn.
        EXPECT_EQ(t.faceButtons, !c.back) << c.name;
        if (c.back) {
            // The tip names the side the next turn would bring up, so it reads Frontside while the
            // back is showing.
            EXPECT_EQ(t.tip, QStringLiteral("  Show Card Frontside  ")) << c.name;
            EXPECT_EQ(t.backAt, QPoint(15, 45)) << c.name;
            EXPECT_EQ(t.selectorAt, QPoint(1635, 2470)) << c.name;
        } else {
            EXPECT_EQ(t.tip, QStringLiteral("  Show Card Backside  ")) << c.name;
            EXPECT_EQ(t.backAt, QPoint(kBackAwayLeft, 0)) << c.name;
            EXPECT_EQ(t.selectorAt, QPoint(45, 730)) << c.name;
        }
    }
}

}  // namespace
}  // namespace pw::test

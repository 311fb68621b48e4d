// The back of the shown card: its reset, its header and rates, and turning the card over.
#include "cards/card_back.h"

#include "cards/card_open.h"
#include "core/clean_text.h"
#include "core/seams.h"
#include "core/state_paths.h"

#include <string_view>

namespace pw {

namespace {

// A field of the card as shown: never-written bytes (NULs) and outer blanks left out.
template <std::size_t N>
QString Shown(const FixedText<N>& field) {
    const std::string_view v = field.View();
    if (v.find('\0') != std::string_view::npos) {
        return CleanText(field.Raw());
    }
    // The common case, a field written whole: its outer blanks (as the text library reads
    // blanks of Latin-1) left out before a text is made of it.
    const auto blank = [](char c) { return QChar(static_cast<uchar>(c)).isSpace(); };
    std::size_t first = 0;
    std::size_t end = v.size();
    while (first < end && blank(v[first])) {
        ++first;
    }
    while (end > first && blank(v[end - 1])) {
        --end;
    }
    return QString::fromLatin1(v.data() + first, static_cast<qsizetype>(end - first));
}

const QString kZeroHours = QStringLiteral("0:00");
const QString kZeroAmount = QStringLiteral("0.00");

}  // namespace

std::vector<BackCaption> ClearedBackCaptions() {
    std::vector<BackCaption> c;
    const auto add = [&c](const char* control, int index, const QString& text) {
        c.push_back({QString::fromLatin1(control), index, text});
    };
    add("SSNLabel", -1, QString());
    for (int i = 1; i <= 4; ++i) {
        add("Label21", i, QString());  // "thru" (0) stays
    }
    add("EarnLabel", 0, QString());
    add("AmtLabel", 0, kZeroAmount);
    add("Label10", 1, QString());
    // A row of the paid-time table: hours, rate, earnings.
    const auto row = [&](int hours, const QString& rate, int amount) {
        add("HoursEarned", hours, kZeroHours);
        add("RateLabel", hours, rate);
        add("AmtLabel", amount, kZeroAmount);
    };
    for (int i = 20; i <= 22; ++i) {
        row(i, kZeroAmount, i);
    }
    for (int i = 1; i <= 6; ++i) {
        row(i, kZeroAmount, i + 1);  // the rate adjustments: amount one element further
    }
    for (int i = 25; i <= 29; ++i) {
        row(i, kZeroAmount, i);
    }
    for (int i = 33; i <= 34; ++i) {
        row(i, QStringLiteral("0.0"), i);  // compensation hours per overtime hour
    }
    add("HoursEarned", 40, kZeroHours);
    add("AmtLabel", 40, kZeroAmount);
    return c;
}

CardHeader CardHeaderOf(const CardPage& head) {
    CardHeader h;
    h.name = Shown(head.EmployeeName);
    h.number = Shown(head.EmployeeNumber);
    h.ssn = Shown(head.Ssn);
    h.comment = Shown(head.Comment).toLower();
    h.exemptions = Shown(head.Exemptions);
    static const QString kFiling = QStringLiteral("SMHE");
    const QString filing = Shown(head.FilingStatus);
    h.filingBox = filing.size() == 1 ? static_cast<int>(kFiling.indexOf(filing[0])) : -1;
    return h;
}

CardBackText CardBackTextOf(const CardPage& head, const QString& idCaption) {
    CardBackText t;
    t.header = CardHeaderOf(head);
    t.idCaption = CleanText(idCaption);
    t.rates = BackRates(head);
    return t;
}

void BackOfCard(const OpenCard& card) {
    if (Hooks.CardBack.Write) {
        Hooks.CardBack.Write(CardBackTextOf(card.CurCard[1], IdCaption.Raw()));
    }
}

void ClearCardBack() {
    if (Hooks.CardBack.Clear) {
        Hooks.CardBack.Clear();
    }
}

TurnLayout TurnCard(const TurnInputs& in) {
    TurnLayout t;
    t.backShown = !in.backShown || in.relayBack;
    if (t.backShown) {
        t.tip = QStringLiteral("  Show Card Frontside  ");
        t.backAt = QPoint(15, 45);
        t.selectorAt = QPoint(1635, 2470);
        t.faceButtons = false;
        if (!in.managerPanel) {
            t.actionPanels = false;
        }
    } else {
        t.tip = QStringLiteral("  Show Card Backside  ");
        t.backAt = QPoint(kBackAwayLeft, 0);
        t.selectorAt = QPoint(45, 730);
        t.faceButtons = true;
        if (!in.managerPanel && !in.quickView) {
            t.actionPanels = true;
        }
    }
    t.updateInfo = in.resultSelected && !in.punchPanelShown;
    return t;
}

}  // namespace pw

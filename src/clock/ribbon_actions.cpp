#include "clock/ribbon_actions.h"

#include "cards/card_back.h"
#include "cards/card_file.h"
#include "cards/card_open.h"
#include "cards/card_room.h"
#include "cards/card_save.h"
#include "cards/punch_write.h"
#include "clock/punch_buttons.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"

namespace pw {

namespace {

constexpr int kPrintItems = 6;

// Caption label index by button index (the tags of the ribbon's pairs); -1 = none.
constexpr BoundedArray<int16_t, 0, kRibbonButtons - 1> kCaptionOfButton = {2, 3, 4, 5, 6,
                                                                           7, 8, 9, 1, 0};

// The card put away as Save leaves it: the window's card view closed, which ends in
// PutCardAway; without a window, PutCardAway alone.
void CloseCardView(const RibbonScreen& screen) {
    if (screen.closeCardView) {
        screen.closeCardView();
    } else {
        PutCardAway();
    }
}

void RestartInactivity(const RibbonScreen& screen) {
    screen.HoldInactivity(true);
    screen.HoldInactivity(false);
}

// The file name of a card path without its extension; for a closed card, what its name held
// before the closing mark and stamp were added (the card's period).
QString PrintedName(const QString& path, bool earlier) {
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype closed = name.indexOf(QStringLiteral("Closed"), 0, Qt::CaseInsensitive);
    if (earlier && closed >= 0) {
        return name.left(std::max<qsizetype>(0, closed - 3)).trimmed();
    }
    name = CardRoom::BareName(name);
    return earlier ? name.trimmed() : name;
}

// Parks the open card's pages while an earlier card stands in its CurCard, and puts them back
// whatever happens while it is printed.
class EarlierCardShown {
public:
    EarlierCardShown(OpenCard& card, int m, const RibbonScreen& screen)
        : card_(card), screen_(screen), saved_(card.CurCard) {
        card_.CurCard = EarlierCards[m];
        Refresh();
    }
    ~EarlierCardShown() {
        card_.CurCard = saved_;
        Refresh();
    }
    EarlierCardShown(const EarlierCardShown&) = delete;
    EarlierCardShown& operator=(const EarlierCardShown&) = delete;

private:
    void Refresh() const { screen_.RefreshFigures(); }
    OpenCard& card_;
    const RibbonScreen& screen_;
    CardSet saved_;
};

}  // namespace

std::optional<int16_t> CaptionOfRibbonButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= kRibbonButtons || buttonIndex == kRibbonMiles) {
        return std::nullopt;
    }
    return kCaptionOfButton[buttonIndex];
}

bool OpensCarryOverMenu(int index, bool rightButton, int16_t carryOverBlock) {
    return index >= kPunchIn && index <= kPunchBreak && rightButton && carryOverBlock != 500;
}

void SSRibbon3_Click(OpenCard& card, int16_t& index, const RibbonScreen& screen) {
    if (index < 0 || index >= kRibbonButtons || index == kRibbonMiles) {
        return;  // the greyed covers and the hidden button do nothing
    }
    RestartInactivity(screen);
    switch (index) {
        case kRibbonSave:
            SaveCardPress(card, screen);
            return;
        case kRibbonUndo:
            UndoCardPress(card, screen);
            return;
        case kRibbonComp:
            EditPress(card, true, screen);
            return;
        case kRibbonEdit:
            EditPress(card, card.EmpEditRight == 1, screen);
            return;
        case kRibbonNote:
            NotePress(screen);
            return;
        case kRibbonPrint:
            card.CarryOverPunch = 0;
            card.BreakPunch = 0;
            PrintCardPress(card, screen);
            return;
        default:
            PunchButtonPress(card, index, screen);
            return;
    }
}

bool SaveCardPress(OpenCard& card, const RibbonScreen& screen) {
    if (QuickViewShown == -1) {
        EndQuickView();  // a quick view writes nothing
        return true;
    }
    if (screen.hideEditor) {
        screen.hideEditor();
    }
    (void)SaveEditCard(card);
    if (card.CardLockNo != 0) {
        return false;  // not written: the card stays open, the employee was told
    }
    CloseCardView(screen);
    return true;
}

bool UndoCardPress(OpenCard& card, const RibbonScreen& screen) {
    const OpenCardToken pressedOn = CurrentOpenCard(card);
    const int16_t answer = AskOnCard(
        screen, QStringLiteral("Are you sure you want to UNDO all changes made to this card ?"),
        QStringLiteral("Undo Time Card Changes"), kMsgQuestion);
    if (answer != kMsgYes || CurrentOpenCard(card) != pressedOn || pressedOn.lock == 0) {
        return false;
    }
    // No punch taken back is reported.
    for (int k = 1; k <= 12; ++k) {
        NotifyLines[k] = FixedText<200>{};
    }
    NotifyMoreLines.clear();
    if (screen.showUndone) {
        screen.showUndone();
    }
    // The card the opening recorded, never the rack slot's present tag: the rack may have
    // moved on meanwhile.
    const RackCardRef ref{card.CardIndex, card.CardSlot, card.CardPath, QString()};
    ReleaseCardLock(card);
    if (ValidSlot(card.CardSlot)) {
        AutoOut[card.CardSlot] = card.AcSaved;
    }
    ReopenCard(card, ref);
    if (card.CardLockNo == 0) {
        // Another computer took the card in the moment between: it is no longer ours to show.
        CloseCardView(screen);
        return false;
    }
    return true;
}

BoundedArray<std::optional<QString>, 0, 5> PrintMenuCaptions(
    const QString& cardPath, const BoundedArray<QString, 0, 5>& earlier) {
    BoundedArray<std::optional<QString>, 0, kPrintItems - 1> items;
    const auto caption = [](const QString& n) {
        return QStringLiteral("Print -> ") + n + QStringLiteral(" Time Card");
    };
    items[0] = caption(PrintedName(cardPath, false));
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (!earlier[k].isEmpty()) {
            items[k] = caption(PrintedName(earlier[k], true));
        }
    }
    return items;
}

void PrintCardPress(OpenCard& card, const RibbonScreen& screen) {
    BoundedArray<QString, 0, kPrintItems - 1> earlier;
    for (std::size_t k = 1; k < earlier.size(); ++k) {
        earlier[k] = EarlierCardPaths[k];
    }
    const auto captions = PrintMenuCaptions(card.CardPath, earlier);
    for (int k = 0; k < kPrintItems; ++k) {
        MenuItemState& item = MenuItem(QStringLiteral("mitem_whatCard"), k);
        item.Caption = captions[k].value_or(QString());
        item.Visible = captions[k].has_value();
    }
    const OpenCardToken pressedOn = CurrentOpenCard(card);
    std::optional<MenuAnswer> chosen;
    {
        // The menu and the print dialog hold the inactivity close: it must never save the
        // earlier card that stands in the open card's place meanwhile.
        const InactivityHeld held(screen);
        {
            // The chosen item of the print menu leaves its answer in the word; it ends with 0.
            const DialogCodeKept ended(0);
            chosen = PopMenu(QStringLiteral("menu_prtcard"));
        }
        if (chosen && chosen->dialogCode && CurrentOpenCard(card) == pressedOn) {
            const int m = *chosen->dialogCode - kMenuFirstCardToPrint;
            std::optional<EarlierCardShown> shown;
            if (m >= 1 && m < kPrintItems) {
                shown.emplace(card, m, screen);
            }
            BackOfCard(card);
            if (screen.printCard) {
                screen.printCard();
            }
        }
    }
}

void NotePress(const RibbonScreen& screen) {
    if (Hooks.Menus.Click) {
        Hooks.Menus.Click();
    }
    const InactivityHeld held(screen);
    if (Hooks.Windows.WorkplacePanel) {
        Hooks.Windows.WorkplacePanel(kPanelStatusMessage);
    }
}

void EditPress(const OpenCard& card, bool otherCompensation, const RibbonScreen& screen) {
    if (card.EmpEditRight == 0 || card.CardLockNo == 0) {
        return;  // no right to edit: the buttons are covered, and nothing opens
    }
    if (!screen.openEditor || !screen.openEditor(otherCompensation)) {
        return;
    }
    if (screen.lockRibbon) {
        screen.lockRibbon(true);
    }
}

QString AccrualLine(const EmployeeRecord& employee) {
    const QString from = employee.AccrueFrom.Trimmed().remove(QChar(u'\0'));
    if (from.isEmpty()) {
        return QStringLiteral("Accrued : No Data Calculated");
    }
    return QStringLiteral("Accrued : ") + from + QStringLiteral(" - ") +
           employee.AccrueTo.Trimmed().remove(QChar(u'\0'));
}

void CarryOverMenuPress(const OpenCard& card, const RibbonScreen& screen) {
    const bool off = card.NoCarryOver == -1;
    MenuItem(QStringLiteral("mitem_disableCO"), 0).Checked = off;
    MenuItem(QStringLiteral("mitem_disableCO"), 2).Checked = !off;
    const InactivityHeld held(screen);
    (void)PopMenu(QStringLiteral("menu_disableCO"));
}

}  // namespace pw

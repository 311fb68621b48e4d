#include "clock/rack_fill_ui.h"

#include "core/codes.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

RackRequest RackRequestOf(const RackView& view, int16_t start) {
    RackRequest request;
    request.start = start;
    for (int i = 0; i < view.List1->count(); ++i) {
        const QListWidgetItem* item = view.List1->item(i);
        request.employees.push_back({item->text(), item->data(Qt::UserRole).toInt()});
    }
    for (int i = 0; i < view.List9->count(); ++i) {
        request.personal << view.List9->item(i)->text();
    }
    const int chosen = std::clamp<int>(RackStart, 0, kRackSlots - 1);
    request.rackNumber = view.RackNo[chosen]->text().trimmed().toInt();
    return request;
}

void ShowRack(RackView& view, const RackSlots& rack) {
    for (std::size_t i = 0; i < rack.size(); ++i) {
        const RackSlot& slot = rack[i];
        const bool filled = slot.empSlot != 0;
        ClickLabel* card = view.Cards[i];
        // A property or tool tip set again, even to what it holds, sends its change to the
        // control: a refill every few seconds sets only what changed.
        const QString tag = filled ? QString::number(slot.empSlot) : QString();
        const QVariant shownTag = card->property(kTagProperty);
        if (!shownTag.isValid() || shownTag.toString() != tag) {
            card->setProperty(kTagProperty, tag);
        }
        card->setVisible(filled);
        // An employee whose card folder cannot be read: a grey card that says so, the reason in
        // its tool tip; a press on it tells the reason (TellUnreadableRackCard).
        const bool unreadable = !slot.unreadable.isEmpty();
        const QString mark = unreadable ? QString::fromLatin1(kRackUnreadableCaption) : QString();
        if (card->text() != mark) {
            card->setText(mark);
        }
        if (card->toolTip() != slot.unreadable) {
            card->setToolTip(slot.unreadable);
        }
        SetBackground(card, SpecColor(unreadable ? kRackUnreadableCard : kRackCardFace));
        view.CardsLbl[i]->setText(slot.name);
        SetTextColor(view.CardsLbl[i], SpecColor(kRackNameGrey));
        view.Label8[i]->setText(slot.number);
        SetBackground(view.InOut[i], SpecColor(RackPunchColor(slot.state)));
        const ClickLabel* picture = view.Image17[slot.newMail ? 0 : 1];
        // Only a changed picture is set again, so a refill every few seconds redraws nothing.
        if (view.MailBox[i]->pixmap().cacheKey() != picture->pixmap().cacheKey()) {
            view.MailBox[i]->setPixmap(picture->pixmap());
        }
        if (view.MailBox[i]->toolTip() != picture->toolTip()) {
            view.MailBox[i]->setToolTip(picture->toolTip());
        }
        view.MailBox[i]->setEnabled(filled);
    }
}

void EmpSlider(RackView& view, int16_t start) {
    if (DialogCode == kOpeningRefused) {
        DialogCode = 0;  // word: a refused card opening leaves it for this refill, which ends it
    }
    ShowRack(view, FillRack(RackRequestOf(view, start)));
}

}  // namespace pw

// The one writer of the card face: the model in, the controls out.
#include "mainwin/card_face_writer.h"

#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_open.h"
#include "cards/neighbour_cards.h"
#include "core/bounded_array.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window_layout.h"

#include <QColor>

namespace pw {

namespace {

void Set(ClickLabel* label, const QString& caption) {
    if (label != nullptr) {
        label->setText(caption);
    }
}

void SetTagged(ClickLabel* label, const QString& caption, const QString& tag) {
    if (label != nullptr) {
        label->setText(caption);
        label->setProperty(kTagProperty, tag);
    }
}

void Show(QWidget* widget, bool shown) {
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

void MoveTop(QWidget* widget, int twips) {
    if (widget != nullptr) {
        widget->move(widget->x(), Twips(twips));
    }
}

// Even slots get dark grey text and odd ones dark red. The label paints its own background only
// with autoFillBackground on, so the white depends on that line.
void SlotColours(ClickLabel* label, int slot) {
    if (label == nullptr) {
        return;
    }
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    p.setColor(QPalette::WindowText, slot % 2 == 0 ? QColor(64, 64, 64) : QColor(128, 64, 64));
    label->setAutoFillBackground(true);
    label->setPalette(p);
}

// Places `widget` at `offset` twips from `origin` (pixels, in the same parent).
void Place(QWidget* widget, const QPoint& origin, const QPoint& offset) {
    if (widget != nullptr) {
        widget->move(origin.x() + Twips(offset.x()), origin.y() + Twips(offset.y()));
    }
}

void Raise(QWidget* widget) {
    if (widget != nullptr) {
        widget->raise();
    }
}

// Shown, whether or not the window itself is on the screen yet.
bool Visible(const QWidget* widget) {
    // isVisible would also be false while a parent is hidden; isHidden asks only about the
    // widget's own state.
    return widget != nullptr && !widget->isHidden();
}

// The manager's card panel is in use: enabled and moved onto the screen from its place beyond
// the window's right edge (the face refresh tells the two apart the same way).
bool ManagerPanelShowingOf(const ManagerPanelView& manager) {
    const QFrame* panel = manager.MgrPanel;
    // Parked beyond the right edge the panel has a large x, so a left edge of at most 500 twips
    // means it has been moved in. A disabled panel does not count as in use.
    return panel != nullptr && panel->isEnabled() && panel->x() <= Twips(500);
}

const QString kShowBackside = QStringLiteral("  Show Card Backside  ");

// Where the project selector and the previous-day button sit on the face.
const QPoint kSelectorOnFace(45, 730);
const QPoint kPreviousDayOnFace(5160, 7895);

// Marks the chrome that an opened card hid, so that its closing shows exactly that again.
constexpr const char* kHiddenByCard = "HiddenByCard";

}  // namespace

// Only a widget that this call really hides gets the mark. One hidden earlier by something else
// stays unmarked and so stays hidden at the closing, and a second call leaves the first mark as it
// was.
void CardFaceWriter::HideUnderCard(QWidget* widget) {
    if (widget != nullptr && !widget->isHidden()) {
        widget->setProperty(kHiddenByCard, true);
        widget->hide();
    }
}

bool CardFaceWriter::ManagerPanelShowing() const {
    return ManagerPanelShowingOf(*v_.manager);
}

// The chrome an open card takes off the screen: the help icon, the management panel, the
// bulletin strip, the company strip, the close button and the alert switch.
BoundedArray<QWidget*, 0, 5> CardFaceWriter::ChromeUnderCard() const {
    CaptionStripView& c = *v_.chrome;
    return {v_.icons->Panel4, v_.icons->iconbutton[0], c.SSPanel19, v_.face->Panel[7], c.Image27,
            c.Alertoff[0]};
}

// Fills the face and parts of the back from the model. Panel1 itself is neither shown nor hidden
// here; that belongs to WriteCardScreen and CloseCardScreen.
void CardFaceWriter::WriteCardFace(const CardFaceModel& face) {
    CardFaceView& f = *v_.face;
    CardBackView& b = *v_.back;
    Set(f.Label54, face.projectTitle);
    Set(b.Label24, face.partialHoursNote);
    Show(b.Label24, true);
    // Only slots 0 to 83 are written; 84 to 95 are the link row, filled by WriteLinkRow and
    // emptied by CardOverButton_Click.
    for (int s = 0; s < 84; ++s) {
        SlotColours(f.TimeLabel[s], s);
        Set(f.TimeLabel[s], face.grid[s]);
        if (f.TimeLabel[s] != nullptr) {
            f.TimeLabel[s]->setToolTip(PlainTextTip(face.gridTip[s]));
        }
    }
    for (std::size_t i = 0; i < face.otherHours.size(); ++i) {
        Set(f.OtherHrs[i], face.otherHours[i]);
    }
    Set(f.Label51[0], face.firstDate);
    Set(f.Label51[1], face.lastDate);
    Set(f.Label5[0], face.firstDate);
    Set(f.Label5[1], face.lastDate);
    Set(b.Label21[1], face.firstDate);
    Set(b.Label21[2], face.lastDate);

    // All weekday controls and dates are hidden first and only the rows in use are shown again, so
    // a card with fewer than seven rows leaves nothing behind from the card before it.
    for (int w = 1; w <= 7; ++w) {
        Show(f.Days[w], false);
        Show(f.CardNote[w], false);
    }
    for (int r = 0; r < 7; ++r) {
        Show(f.Label14[r], false);
    }
    for (int r = 0; r < face.rowCount; ++r) {
        const FaceDayRow& row = face.rows[r];
        // Days and CardNote are indexed by weekday, 1 to 7, but Label14 by row. A card whose row 0
        // is weekday 4 therefore puts Days[4], Label14[0] and CardNote[4] on the first line.
        ClickLabel* day = f.Days[row.weekday];
        ClickLabel* date = f.Label14[r];
        ClickLabel* note = f.CardNote[row.weekday];
        MoveTop(day, kGridTop + kDayRowPitch * r);
        MoveTop(date, kGridTop + kDayRowPitch * r + 315);
        MoveTop(note, kGridTop + kDayRowPitch * r + 600);
        SetTagged(date, row.date, row.dateTag);
        if (day != nullptr) {
            // The row number goes into the tag because the weekday index does not tell on which
            // row the caption stands.
            day->setProperty(kTagProperty, QString::number(r));
        }
        if (note != nullptr) {
            note->setProperty("HasNote", row.hasNote);
            note->setToolTip(row.hasNote ? QStringLiteral("Note") : QString());
        }
        Show(day, true);
        Show(date, true);
        Show(note, true);
    }
    if (face.todayRow) {
        // The marker sits 105 twips above the top of its row. Without a todayRow it keeps its last
        // place, and todayMarkerVisible alone decides whether it is seen.
        MoveTop(f.Image26, kGridTop + kDayRowPitch * *face.todayRow - 105);
    }
    Show(f.Image26, face.todayMarkerVisible);
    for (std::size_t d = 0; d < 7; ++d) {
        Set(f.RegHours[d], face.regHours[d]);
        Set(f.OTHours[d], face.otHours[d]);
        SetTagged(f.EnterTip[d], face.tips[d], face.tipTags[d]);
        // Label50 holds the miles in elements 7 to 13, so day 0 goes to element 7 and day 6 to
        // element 13.
        SetTagged(f.Label50[d + 7], face.miles[d], face.milesTags[d]);
        Set(f.ASRLabel[d], face.shiftAdjustDay[d]);
        Show(f.ASRLabel[d], !face.shiftAdjustDay[d].isEmpty());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        Set(f.TotalHours[i], face.totalHours[i]);
    }
    Set(f.Label29[1], face.tipsTotal);
    Set(f.Label29[3], face.milesLine);
    Set(f.Label20[7], face.mileageTotal);
    for (std::size_t i = 0; i < face.pay.hoursEarned.size(); ++i) {
        Set(b.HoursEarned[i], face.pay.hoursEarned[i]);
        Set(b.AmtLabel[i], face.pay.amount[i]);
    }
    Set(b.RateLabel[0], face.pay.mileageRate);
    Set(b.Label15, face.shiftAdjustLegend);
    Show(b.Label15, face.shiftAdjustLegendVisible);
    Show(f.Label36[1], face.shiftAdjustNoteVisible);
    Show(f.Image33, face.allProjects);
    // The refresh runs before the card screen takes the chrome away, so the help icon it hides
    // is marked as the card screen would mark it.
    if (face.allProjects) {
        Show(v_.icons->iconbutton[0], true);
    } else {
        HideUnderCard(v_.icons->iconbutton[0]);
    }
    if (face.previousDayShown && f.Panel1 != nullptr) {
        // The offset is added to the panel's own position, as both have the same parent; raising
        // keeps the panel from covering the button.
        Place(f.Picture7[0], f.Panel1->pos(), kPreviousDayOnFace);
        Raise(f.Picture7[0]);
    }
    Show(f.Picture7[0], face.previousDayShown);
    for (ClickLabel* day : {f.Picture7[0], f.Picture7[2]}) {
        if (day != nullptr) {
            day->setEnabled(true);
        }
    }
}

// With hidePay set, SSNLabel and the rates are blanked rather than skipped, since they may still
// hold the values of the card before.
void CardFaceWriter::WriteCardBack(const CardBackText& text) {
    CardFaceView& f = *v_.face;
    CardBackView& b = *v_.back;
    const CardHeader& h = text.header;
    Set(f.EmpName[0], h.name);
    Set(f.EmpName[1], h.number);
    Set(b.Label21[3], h.name);
    Set(b.Label21[4], h.number);
    Set(b.SSNLabel, text.hidePay ? QString() : h.ssn);
    Set(b.Label13[5], text.idCaption);
    Set(b.Label10[1], h.comment);
    Set(b.EarnLabel[0], h.exemptions);
    Set(b.EarnLabel[1], QString());
    for (int i = 0; i < 4; ++i) {
        if (QCheckBox* box = b.Check1[i]) {
            // At most one box ends up checked: filingBox 2 checks Check1[2] and clears the others,
            // and a value outside 0 to 3 clears all four.
            box->setChecked(h.filingBox == i);
        }
    }
    for (int i : kCardRateLabels) {
        Set(b.RateLabel[i], text.hidePay ? QString() : text.rates[i]);
    }
}

void CardFaceWriter::ClearCardBackControls() {
    CardBackView& b = *v_.back;
    for (const BackCaption& c : ClearedBackCaptions()) {
        Set(v_.back->Caption(c.control, c.index), c.text);
    }
    for (QCheckBox* box : b.Check1) {
        if (box != nullptr) {
            box->setChecked(false);
        }
    }
    Show(b.Label15, false);
    Show(b.Label24, false);
}

// Puts an opened card on the screen after WriteCardFace has filled it: rights first, then the
// chrome and rack out of sight, then the face. Panel1 must exist, since its position is the origin
// for the controls about it.
void CardFaceWriter::WriteCardScreen(const CardScreen& screen) {
    CardFaceView& f = *v_.face;
    RibbonView& r = *v_.ribbon;
    WriteCardBack(screen.back);
    const bool edit = screen.editRight > 0;
    // Each entry gives a button in SSRibbon3, its caption in Label16, a cover in SSRibbon3 and the
    // right that governs them. With editRight 0, button 6 and caption 8 are disabled and cover 10
    // is shown; with 1 it is the reverse.
    for (const auto& [button, caption, cover, enabled] :
         {std::tuple{6, 8, 10, edit}, std::tuple{5, 7, 12, edit},
          std::tuple{3, 5, 11, screen.printAllowed}, std::tuple{2, 4, 13, screen.breakAllowed}}) {
        if (auto* w = r.SSRibbon3[button]) {
            w->setEnabled(enabled);
        }
        if (auto* w = r.Label16[caption]) {
            w->setEnabled(enabled);
        }
        Show(r.SSRibbon3[cover], !enabled);
    }
    if (auto* undo = r.SSRibbon3[8]) {
        undo->setEnabled(false);
    }
    if (!screen.quickView && r.SSPanel9 != nullptr) {
        // The action panels framed about the ribbon.
        const QPoint ribbon = r.SSPanel9->pos();
        Place(r.SSPanel2, ribbon, QPoint(-60, -45));
        if (r.Picture11 != nullptr && r.SSPanel2 != nullptr) {
            // The left edge follows SSPanel2, so SSPanel2 has to be placed first; the top is
            // measured from the ribbon.
            r.Picture11->move(r.SSPanel2->x() + Twips(15), ribbon.y() + Twips(6310));
        }
    }
    Show(r.SSPanel9, !screen.quickView);
    Show(r.SSPanel2, !screen.quickView);
    Show(r.Picture5, !screen.quickView);
    Show(r.Picture11, !screen.quickView);
    // The chrome a card covers; what was showing comes back when the card closes.
    for (QWidget* w : ChromeUnderCard()) {
        HideUnderCard(w);
    }
    Show(v_.rack->RackPanel, false);
    // The open card's name greyed in the rack; minimising waits until the card is closed.
    const auto& names = v_.rack->CardsLbl;
    // An index outside CardsLbl has no name label in the rack, and then nothing is greyed.
    if (ClickLabel* name = names.Holds(screen.index) ? names[screen.index] : nullptr) {
        QPalette p = name->palette();
        p.setColor(QPalette::WindowText, QColor(113, 113, 113));
        name->setPalette(p);
    }
    if (v_.chrome->MinBut != nullptr) {
        v_.chrome->MinBut->setEnabled(false);
    }
    Show(v_.chrome->Image20, true);

    // The card panel, its selector, legend and turn-over button about the face.
    const QPoint face = f.Panel1->pos();
    if (f.Image8 != nullptr && f.SSPanel7 != nullptr) {
        f.Image8->move(f.SSPanel7->x() + Twips(645), f.Image8->y());
    }
    Show(f.SSPanel7, true);
    Show(f.Image8, true);
    Place(f.SSPanel23, face, kSelectorOnFace);
    Show(f.Panel1, true);
    f.Panel1->setEnabled(true);
    if (f.CardOverButton != nullptr) {
        // Heights are already pixels and only the margins are twips. With the panel at y 40 and
        // 600 high and a button 30 high, the top is 40 + 600 - 30 = 610, less 90 twips, just
        // inside the lower edge.
        f.CardOverButton->move(face.x() + Twips(120), face.y() + f.Panel1->height() -
                                                          f.CardOverButton->height() - Twips(90));
        f.CardOverButton->raise();
        f.CardOverButton->setToolTip(kShowBackside);
    }
    Set(f.Over, kShowBackside);
    Show(f.SSPanel23, true);
    Raise(f.SSPanel23);
    Place(f.EditedTimes, face, QPoint(3985, 730));
    Show(f.EditedTimes, true);
    Raise(f.EditedTimes);
    Show(f.Label36[0], true);

    // The card in place of the rack.
    for (std::size_t s = 0; s < 84; ++s) {
        if (f.TimeLabel[s] != nullptr) {
            // The tag keeps each grid caption as it stood at the opening, so this step has to come
            // after the grid has been filled.
            f.TimeLabel[s]->setProperty(kTagProperty, f.TimeLabel[s]->text());
        }
    }
    Show(f.CardOverButton, !screen.quickView);
    Raise(f.CardOverButton);
    Place(f.Picture7[2], face, QPoint(5160, 1095));
    Show(f.Picture7[2], true);
    Raise(f.Picture7[2]);
    if (r.SSPanel9 != nullptr) {
        r.SSPanel9->setEnabled(true);
    }
    Show(f.Picture7[0], false);
}

void CardFaceWriter::CloseCardScreen() {
    CardFaceView& f = *v_.face;
    RibbonView& r = *v_.ribbon;
    if (Visible(v_.back->CardBack)) {
        // Has to run before the hiding below, because a turn can show EditedTimes, Picture7[0] and
        // the ribbon panels again.
        CardOverButton_Click();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(f.Panel1), static_cast<QWidget*>(f.SSPanel7),
          static_cast<QWidget*>(f.Image8), static_cast<QWidget*>(f.SSPanel23),
          static_cast<QWidget*>(f.EditedTimes), static_cast<QWidget*>(f.CardOverButton),
          static_cast<QWidget*>(f.Picture7[0]), static_cast<QWidget*>(f.Picture7[2]),
          static_cast<QWidget*>(f.Panel[5]), static_cast<QWidget*>(f.Panel[6]),
          static_cast<QWidget*>(r.SSPanel9), static_cast<QWidget*>(r.SSPanel2),
          static_cast<QWidget*>(r.Picture5), static_cast<QWidget*>(r.Picture11)}) {
        Show(w, false);
    }
    for (QWidget* w : ChromeUnderCard()) {
        // The mark is cleared as the piece is shown, so a later closing does not bring back
        // something hidden since for another reason.
        if (w != nullptr && w->property(kHiddenByCard).toBool()) {
            w->setProperty(kHiddenByCard, false);
            w->show();
        }
    }
    Show(v_.rack->RackPanel, true);
}

// Collects the present state from the controls, lets TurnCard decide the layout and then applies
// it. No side is stored: whether the back is up is read from CardBack itself, so code elsewhere
// that shows or hides it stays in step.
void CardFaceWriter::CardOverButton_Click(bool relayBack) {
    CardFaceView& f = *v_.face;
    CardBackView& b = *v_.back;
    RibbonView& r = *v_.ribbon;
    if (b.CardBack == nullptr || f.Panel1 == nullptr) {
        return;
    }
    // Turning over puts the day overlay away and empties the link row.
    Show(f.Panel[5], false);
    Show(f.Panel[6], false);
    for (std::size_t i = 84; i <= 95; ++i) {
        Set(f.TimeLabel[i], QString());
        if (f.TimeLabel[i] != nullptr) {
            f.TimeLabel[i]->setToolTip(QString());
        }
    }
    ManagerPanelView& m = *v_.manager;
    TurnInputs in;
    // in.backShown is the side before the turn, turn.backShown the side after it.
    in.backShown = !b.CardBack->isHidden();
    in.relayBack = relayBack;
    in.managerPanel = ManagerPanelShowing();
    in.quickView = Visible(v_.editor->Label39[19]);
    in.resultSelected = m.List3 != nullptr && !m.List3->selectedItems().isEmpty();
    in.punchPanelShown = Visible(r.Picture5);
    const TurnLayout turn = TurnCard(in);
    if (turn.backShown) {
        // word: turning the back up ends a marker left there (a date command's right-click)
        DialogCode = 0;
    }
    const QPoint face = f.Panel1->pos();
    if (f.CardOverButton != nullptr) {
        f.CardOverButton->setToolTip(turn.tip);
    }
    Set(f.Over, turn.tip);
    if (turn.backShown) {
        // While the back is up, backAt is an offset from the face panel; for a hidden back it is a
        // place in the parent, so the other branch moves without an origin.
        Place(b.CardBack, face, turn.backAt);
        b.CardBack->raise();
        b.CardBack->show();
        // Raising the back puts it over its neighbours, so the turn button and then the selector
        // are raised after it. The selector's offset counts from the back, which must have been
        // moved by then.
        Raise(f.CardOverButton);
        Place(f.SSPanel23, b.CardBack->pos(), turn.selectorAt);
    } else {
        b.CardBack->hide();
        b.CardBack->move(Twips(turn.backAt.x()), Twips(turn.backAt.y()));
        Raise(f.CardOverButton);
        Place(f.SSPanel23, face, turn.selectorAt);
    }
    Raise(f.SSPanel23);
    Show(f.EditedTimes, turn.faceButtons);
    Show(f.Picture7[0], turn.faceButtons);
    // An empty actionPanels leaves the three panels as they are; a value shows or hides them
    // together.
    if (turn.actionPanels) {
        Show(r.SSPanel2, *turn.actionPanels);
        Show(r.SSPanel9, *turn.actionPanels);
        Show(r.Picture11, *turn.actionPanels);
    }
    Show(v_.editor->ibutton34[21], turn.updateInfo);
    Show(v_.editor->Label39[21], turn.updateInfo);
    // The focus goes to the focus-only button: what held it may be on the side turned away.
    if (QPushButton* dummy = v_.chrome->DummyButton) {
        dummy->setFocus();
    }
}

void CardFaceWriter::WriteLinkHeader(const QString& weekday, const QString& date) {
    Set(v_.face->Label25[0], weekday);
    Set(v_.face->Label25[1], date);
}

// Caption i goes to slot 84 + i, so caption 0 lands in TimeLabel[84] and caption 11 in
// TimeLabel[95]. The row must hold no more than twelve captions, with a tip for each.
void CardFaceWriter::WriteLinkRow(const LinkRow& row) {
    CardFaceView& f = *v_.face;
    for (std::size_t i = 0; i < row.captions.size(); ++i) {
        ClickLabel* label = f.TimeLabel[84 + i];
        Set(label, row.captions[i]);
        if (label != nullptr) {
            label->setToolTip(PlainTextTip(row.tips[i]));
        }
    }
    if (f.Picture7[1] != nullptr) {
        f.Picture7[1]->setEnabled(true);
    }
}

}  // namespace pw

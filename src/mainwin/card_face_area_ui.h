// The card face of the main window as one area: its controls, the overlay with the day before or
// after the card (Picture7), the project selector and its rename image, the day notes with their
// note panel, and the tips and miles entered on the numeric keypad.
#pragma once

#include "clock/day_entries.h"
#include "clock/ribbon_panel_ui.h"
#include "clock/time_editor_ui.h"
#include "mainwin/card_face_ui.h"
#include "mainwin/manager_panel_ui.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace pw {

// What the card face reads of the areas around it.
struct FaceWiring {
    QWidget* window = nullptr;  // receives the face's connections
    const ManagerPanelView* manager = nullptr;
    const TimeEditorView* editor = nullptr;
    const RibbonView* ribbon = nullptr;
    // The link row's heading (weekday and date) written on the card's face.
    std::function<void(const QString& weekday, const QString& date)> linkHeader = {};
};

class FaceArea {
public:
    explicit FaceArea(const ControlTree& tree);

    CardFaceView& View() { return view_; }
    const CardFaceView& View() const { return view_; }

    // Connects the day buttons, the project selector, the rename image, the notes, tips and
    // miles.
    void Connect(FaceWiring wiring);

    // 0 tomorrow's slots, 2 yesterday's, 1 hides the overlay; 5 hides it for a caller that is
    // about to change the card face.
    void Picture7_Click(int index);
    void SSPanel23_Click();
    void Image2_Click(int index);
    // A "Notes" button (weekday 1 to 7) or the note panel's "  Hide  " (20).
    void CardNote_Click(int index);
    // The tips of day row 0 to 6, and the miles of label 7 to 13, entered on the numeric keypad
    // where something keeps them (RefusedWhereNotKept).
    void EnterTip_Click(int row);
    void Label50_Click(int index);

private:
    // The face shows a card: an emptied face has no name.
    bool CardShown() const;
    // The employee's own card is open from the rack (the ribbon is shown).
    bool OwnCardShown() const;
    // The manager's panel is at work on the card shown (not the employee's own card).
    bool ManagerPanelInUse() const;
    // Where a day's note, tips or miles are pressed: what decides whether they are taken.
    DayEntryScene EntryScene() const;
    // While a card's quick view is shown its notes, tips and miles take no click.
    bool QuickViewShown() const;
    // The card's totals and pay figures after a tips or miles entry, with the entries as the
    // day rows now show them.
    void RefreshEntryFigures();
    void PlaceOverlay(QWidget* anchor);

    CardFaceView view_;
    FaceWiring wiring_;
};

}  // namespace pw

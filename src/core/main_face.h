// What the rest of the program reads from and writes into the main window: the date it shows,
// the employee alert counter, the open card's time slots, tips and miles labels, the undo
// command and the In/Out marks of the rack. The main window implements it; everything works
// without one (nothing is shown then), which is how the logic is tested.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <limits>

namespace pw {

// Every member does nothing by default, so a window or a test implements what it shows.
class MainFace {
public:
    virtual ~MainFace() = default;

    // The date of the main window's date label.
    virtual QDate ShownDate() const { return {}; }
    // Both alert counter labels show `caption`.
    virtual void SetAlertCounter(const QString& /*caption*/) {}

    // True while the employee's own card panel is shown (an employee, not management, edits).
    virtual bool OwnCardShown() const { return false; }
    // MgrPanel.Left in twips; without a window the panel counts as out of sight.
    virtual int ManagerPanelLeft() const { return std::numeric_limits<int>::max(); }
    // SSPanel9 (the action buttons of an open card) is enabled.
    virtual bool ActionPanelEnabled() const { return false; }
    // The first card date label's caption.
    virtual QString CardFirstDate() const { return {}; }
    // Tips label `index` (0 to 6) and miles label `index` (7 to 13): caption and date tag.
    virtual QString TipCaption(int /*index*/) const { return {}; }
    virtual void SetTip(int /*index*/, const QString& /*caption*/, const QString& /*tag*/) {}
    virtual QString MilesCaption(int /*index*/) const { return {}; }
    virtual void SetMiles(int /*index*/, const QString& /*caption*/, const QString& /*tag*/) {}
    // The undo command and button show that an undo is available.
    virtual void ShowUndoAvailable() {}

    // Time slot `slot` of the open card shows `caption`, with the punch date as its tip.
    virtual void ShowPunch(int /*slot*/, const QString& /*caption*/, const QString& /*tip*/) {}
    // The In/Out mark of rack card `rackIndex` shows punch state `state` (1 in, 2 out,
    // 3 on break).
    virtual void ShowRackPunchState(int /*rackIndex*/, int16_t /*state*/) {}

    // The card face panel is hidden (quick view switched off).
    virtual void HideCardFace() {}
    // The bulletin file is read again and the bulletin shown.
    virtual void CheckBulletins() {}
    // The open card shows the project page PageIndex: the project picture is hidden, the
    // project label shows `caption` and the face is recomputed.
    virtual void ShowProjectPage(const QString& /*caption*/) {}
    // True while the card editor is shown; its marker entry takes a legend code.
    virtual bool CardEditorShown() const { return false; }
    virtual void SetEditorMarker(const QString& /*code*/) {}
};

// The main window's face as installed in Hooks.Face; nullptr while there is none.
MainFace* ActiveMainFace();

}  // namespace pw

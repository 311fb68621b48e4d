// What the shared dialogs read from and write into the main window: the date it shows, the
// employee alert counter, and the open card's tips and miles labels with the undo command.
// The main window implements it; the dialogs work without one (nothing is shown then).
#pragma once

#include <QDate>
#include <QString>

namespace pw {

class DialogsMainFace {
public:
    virtual ~DialogsMainFace() = default;

    // The date of the main window's date label.
    virtual QDate ShownDate() const = 0;
    // Both alert counter labels show `caption`.
    virtual void SetAlertCounter(const QString& caption) = 0;

    // True while the employee's own card panel is shown (an employee, not management, edits).
    virtual bool OwnCardShown() const = 0;
    // The first card date label's caption.
    virtual QString CardFirstDate() const = 0;
    // Tips label `index` (0 to 6) and miles label `index` (7 to 13): caption and date tag.
    virtual QString TipCaption(int index) const = 0;
    virtual void SetTip(int index, const QString& caption, const QString& tag) = 0;
    virtual QString MilesCaption(int index) const = 0;
    virtual void SetMiles(int index, const QString& caption, const QString& tag) = 0;
    // The card editor's undo command and button show that an undo is available.
    virtual void ShowUndoAvailable() = 0;
};

// The main window registers itself here; nullptr while there is none.
void SetDialogsMainFace(DialogsMainFace* face);
DialogsMainFace* ActiveDialogsMainFace();

}  // namespace pw

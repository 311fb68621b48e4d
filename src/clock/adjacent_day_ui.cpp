/*
 * Shows and hides the overlay with the neighbouring day on the card face, opens the project menu
 * and starts the project list editor. A show empties the overlay's slots, gets the day from
 * PrepareAdjacentDay, disables parts of the face, fills the slots and raises the overlay; the hide
 * enables those parts again. What tomorrow took from the face is remembered as a property on the
 * overlay panel itself. The project list editor is reached through a hook and learns its task from
 * DialogCode, which goes back to 0 afterwards.
 */
#include "clock/adjacent_day_ui.h"
#include "dialogs/press_button.h"

#include "cards/neighbour_cards.h"
#include "clock/adjacent_day.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "mainwin/main_window.h"

namespace pw {

namespace {

// What showing tomorrow's slots disabled besides the day buttons and the selector, so that the
// hiding gives back exactly that.
constexpr const char* kFaceTakenProperty = "FaceTaken";

// An enabled manager panel is not enough: while OwnCardShown() holds, the handlers below act as if
// there were no panel.
bool ManagerPanelInUse(Form1& form) {
    return form.Manager().MgrPanel->isEnabled() && !form.OwnCardShown();
}

void PlaceOverlay(Form1& form, QWidget* anchor) {
    CardFaceView& f = form.Face();
    QFrame* overlay = f.Panel[5];
    QFrame* frame = f.Panel[6];
    overlay->move(anchor->x() - Twips(4800), anchor->y() - Twips(300));
    // One pixel larger than the overlay on each side, so it shows as a border. It must be raised
    // before the overlay, or it would cover it.
    frame->setGeometry(overlay->x() - 1, overlay->y() - 1, overlay->width() + 2,
                       overlay->height() + 2);
    frame->raise();
    frame->show();
    overlay->raise();
    overlay->show();
    overlay->setEnabled(true);
}

}  // namespace

void Picture7_Click(Form1& form, int index) {
    CardFaceView& f = form.Face();
    // Without an employee name nothing happens at all, not even a hide.
    if (f.EmpName[0]->text().trimmed().isEmpty()) {
        return;
    }
    if (index == kHideAdjacentQuietly) {
        index = kHideAdjacent;
    }
    // The twelve slots after the card's own 0 to 83 belong to the overlay. They are emptied before
    // the outcome is known, so a refused show leaves no times of an earlier day in them.
    for (int s = 84; s <= 95; ++s) {
        f.TimeLabel[s]->setText(QString());
    }
    if (index == kHideAdjacent) {
        // Controls are enabled again only when the overlay is up; a hide without one must not
        // enable what other code has disabled.
        if (f.Panel[6]->isVisible()) {
            f.Picture7[0]->setEnabled(true);
            f.Picture7[2]->setEnabled(true);
            f.SSPanel23->setEnabled(true);
            // Yesterday's slots leave Panel1 and EditedTimes alone, so these come back only if
            // tomorrow's show found at least one of them enabled.
            if (f.Panel[5]->property(kFaceTakenProperty).toBool()) {
                f.Panel1->setEnabled(true);
                f.EditedTimes->setEnabled(true);
                f.Panel[5]->setProperty(kFaceTakenProperty, false);
            }
            f.Panel[6]->hide();
            f.Panel[5]->hide();
        }
        return;
    }
    const std::optional<AdjacentDay> day = PrepareAdjacentDay(TheOpenCard, index);
    if (!day) {
        return;
    }
    // The mode is not the button's index: index 0 gives mode 2 and index 2 gives mode 1.
    const bool tomorrow = day->mode == 2;
    // Yesterday leaves both day buttons enabled, so tomorrow can be pressed straight over it.
    // Tomorrow disables both, and Picture7[1] remains for hiding the overlay.
    if (tomorrow) {
        // The face keeps its state when tomorrow replaces yesterday's slots: only what this show
        // takes is given back.
        if (f.Panel1->isEnabled() || f.EditedTimes->isEnabled()) {
            f.Panel[5]->setProperty(kFaceTakenProperty, true);
        }
        f.Panel1->setEnabled(false);
        f.Picture7[0]->setEnabled(false);
        f.Picture7[2]->setEnabled(false);
    }
    f.SSPanel23->setEnabled(false);
    if (Hooks.LinkRow.Header) {
        Hooks.LinkRow.Header(day->weekday, day->date);
    }
    ShowLinkTimes(day->mode);
    if (tomorrow) {
        f.EditedTimes->setEnabled(false);
    }
    PlaceOverlay(form, f.Picture7[tomorrow ? 0 : 2]);
}

// The two checks apply only while a manager has another card shown: an empty List3 ends the click
// silently, an open editor with a message. Otherwise the menu opens directly.
void SSPanel23_Click(Form1& form) {
    const bool manager = ManagerPanelInUse(form);
    if (manager && form.Manager().List3->count() == 0) {
        return;
    }
    if (manager && form.Editor().TC_Editor->isVisible()) {
        ShowProgramMessage(QStringLiteral("You must SAVE or CANCEL the changes to this Project "
                                          "before selecting a new Project."),
                           QStringLiteral("Save / Cancel Changes"), kMsgNotice);
        return;
    }
    const QPoint at = form.Face().SSPanel23->mapToGlobal(QPoint(Twips(750), Twips(285)));
    PopMenu(QStringLiteral("Menu_jobs"), at);
}

void Image2_Click(Form1& form, int index) {
    CardFaceView& f = form.Face();
    // The Panel1 test also keeps the rename shut while tomorrow's slots are shown, since that show
    // disables the panel.
    if (index != 2 || !ManagerPanelInUse(form) || form.Manager().List3->count() == 0 ||
        f.Label54->text().contains(QStringLiteral("Total All Projects"), Qt::CaseInsensitive) ||
        !f.Panel1->isEnabled()) {
        return;
    }
    DialogCode = kProjectForPage;
    if (Hooks.Menus.ProjectListEditor) {
        Hooks.Menus.ProjectListEditor();
    }
    DialogCode = 0;
}

void ProjBut_Click(Form1& form) {
    (void)form;
    PlayClick();
    DialogCode = kProjectsOfCard;
    if (Hooks.Menus.ProjectListEditor) {
        Hooks.Menus.ProjectListEditor();
    }
    // The editor answers through the same DialogCode that gave it its task, so the code has to be
    // read before it is reset. Without a hook it still holds kProjectsOfCard and no message
    // appears.
    if (DialogCode == kProjectsChanged) {
        ShowProgramMessage(QStringLiteral("You must click the SAVE button in the card editor for "
                                          "these changes to take effect."),
                           QStringLiteral("Save Changes"), kMsgNoticeTall);
    }
    DialogCode = 0;
}

void ConnectAdjacentDay(Form1& form) {
    CardFaceView& f = form.Face();
    for (int i = 0; i < 3; ++i) {
        // The button's position serves as the index: 0 is kShowTomorrow, 1 kHideAdjacent and 2
        // kShowYesterday. It is captured by value because the loop variable is gone when the click
        // comes.
        QObject::connect(f.Picture7[i], &ClickLabel::clicked, &form,
                         [&form, i] { Picture7_Click(form, i); });
    }
    QObject::connect(f.Label54, &ClickLabel::clicked, &form, [&form] { SSPanel23_Click(form); });
    QObject::connect(f.Image2[2], &ClickLabel::clicked, &form, [&form] { Image2_Click(form, 2); });
    QObject::connect(form.Editor().ProjBut, &ClickLabel::clicked, &form,
                     [&form] { ProjBut_Click(form); });
    PressLook(form.Editor().ProjBut, form.Editor().ProjBut, form.Editor().ProjBut);
}

}  // namespace pw

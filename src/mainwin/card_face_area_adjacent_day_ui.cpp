// The card face area (FaceArea) and its overlay with the day before or after the card: the
// area made, the overlay placed and turned, the project selector and its rename image.
#include "mainwin/card_face_area_ui.h"

#include "cards/neighbour_cards.h"
#include "clock/adjacent_day.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"

namespace pw {

namespace {

// What showing tomorrow's slots disabled besides the day buttons and the selector, so that the
// hiding gives back exactly that.
constexpr const char* kFaceTakenProperty = "FaceTaken";

}  // namespace

FaceArea::FaceArea(const ControlTree& tree) : view_(tree) {}

bool FaceArea::OwnCardShown() const {
    return !wiring_.ribbon->SSPanel9->isHidden();
}

bool FaceArea::CardShown() const {
    return !view_.EmpName[0]->text().trimmed().isEmpty();
}

bool FaceArea::ManagerPanelInUse() const {
    return wiring_.manager->MgrPanel->isEnabled() && !OwnCardShown();
}

DayEntryScene FaceArea::EntryScene() const {
    return {.cardShown = CardShown(),
            .managerPanelInUse = ManagerPanelInUse(),
            .editorOpen = wiring_.editor != nullptr && wiring_.editor->TC_Editor->isVisible()};
}

bool FaceArea::QuickViewShown() const {
    return wiring_.editor->Label39[19]->isVisible();
}

void FaceArea::PlaceOverlay(QWidget* anchor) {
    CardFaceView& f = view_;
    QFrame* overlay = f.Panel[5];
    QFrame* frame = f.Panel[6];
    overlay->move(anchor->x() - Twips(4800), anchor->y() - Twips(300));
    frame->setGeometry(overlay->x() - 1, overlay->y() - 1, overlay->width() + 2,
                       overlay->height() + 2);
    frame->raise();
    frame->show();
    overlay->raise();
    overlay->show();
    overlay->setEnabled(true);
}

void FaceArea::Picture7_Click(int index) {
    CardFaceView& f = view_;
    if (!CardShown()) {
        return;
    }
    if (index == kHideAdjacentQuietly) {
        index = kHideAdjacent;
    }
    for (int s = 84; s <= 95; ++s) {
        f.TimeLabel[s]->setText(QString());
    }
    if (index == kHideAdjacent) {
        if (f.Panel[6]->isVisible()) {
            f.Picture7[0]->setEnabled(true);
            f.Picture7[2]->setEnabled(true);
            f.SSPanel23->setEnabled(true);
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
    const bool tomorrow = day->mode == 2;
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
    if (wiring_.linkHeader) {
        wiring_.linkHeader(day->weekday, day->date);
    }
    ShowLinkTimes(day->mode);
    if (tomorrow) {
        f.EditedTimes->setEnabled(false);
    }
    PlaceOverlay(f.Picture7[tomorrow ? 0 : 2]);
}

void FaceArea::SSPanel23_Click() {
    const bool manager = ManagerPanelInUse();
    if (manager && wiring_.manager->List3->count() == 0) {
        return;
    }
    if (manager && wiring_.editor->TC_Editor->isVisible()) {
        ShowProgramMessage(QStringLiteral("You must SAVE or CANCEL the changes to this Project "
                                          "before selecting a new Project."),
                           QStringLiteral("Save / Cancel Changes"), kMsgNotice);
        return;
    }
    const QPoint at = view_.SSPanel23->mapToGlobal(QPoint(Twips(750), Twips(285)));
    PopMenu(QStringLiteral("Menu_jobs"), at);
}

void FaceArea::Image2_Click(int index) {
    CardFaceView& f = view_;
    if (index != 2 || !ManagerPanelInUse() || wiring_.manager->List3->count() == 0 ||
        f.Label54->text().contains(QStringLiteral("Total All Projects"), Qt::CaseInsensitive) ||
        !f.Panel1->isEnabled()) {
        return;
    }
    // The project list leaves its answer in the word; a date command's right-click marker ends.
    const DialogCodeKept ended(0);
    if (Hooks.Menus.ProjectListEditor) {
        Hooks.Menus.ProjectListEditor(kProjectForPage);
    }
}

}  // namespace pw

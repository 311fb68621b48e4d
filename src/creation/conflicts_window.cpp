/*
 * Asks what to do about existing cards that share dates with a new one, and hands the choice back
 * to the caller. The constructor builds and binds the controls, fills in the question and selects
 * the first option. Pressing an option changes chosen_ alone; "Continue" turns it into answer_ and
 * closes the dialog. answer_ starts as Stop, so a dialog closed without either button counts as a
 * stop.
 */
#include "creation/conflicts_window.h"

#include "core/program_sounds.h"
#include "creation/creation_lists.h"
#include "platform/modal.h"

#include <algorithm>

namespace pw {

Form6::Form6(const ConflictQuestion& question, QWidget* parent)
    : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm6Name);
    SetSizeTwips(kForm6Width, kForm6Height);
    SetBackground(this, SpecColor(kForm6Back));
    tree_.Build(Form6Controls());
    // The members used below are set here from the built tree, so this has to follow Build.
    PW_BIND_CONTROLS(FORM6_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    for (int i = 0; i < 2; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 0 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        Option1[i]->setCursor(ProgramCursor());
        connect(Option1[i], &ClickLabel::clicked, this, [this, i] { Option1_Click(i); });
        connect(Picture1[i], &ClickLabel::clicked, this, [this, i] { Option1_Click(i); });
    }
    Label4[0]->setText(question.employee);
    Label4[1]->setText(question.cardName);
    Label3[0]->setText(ConflictCountSentence(question.count));
    PlayNotify();
    // Going through the handler keeps the circles, chosen_ and the focus in step from the start.
    Option1_Click(0);
}

void Form6::Option1_Click(int index) {
    chosen_ = std::clamp(index, 0, 2);
    for (int i = 0; i < 3; ++i) {
        ShowDrawnPicture(Picture1[i], RoundsPicture(i == chosen_ ? 1 : 0));
    }
    if (FocusBut != nullptr) {
        FocusBut->setFocus();
    }
}

void Form6::IconLabel_Click(int index) {
    if (index == 0) {
        answer_ = ConflictAnswer::Stop;
    } else {
        // Indexed by chosen_, which Option1_Click clamps to 0 to 2.
        static constexpr ConflictAnswer kAnswers[] = {ConflictAnswer::Transfer,
                                                      ConflictAnswer::Delete, ConflictAnswer::Skip};
        answer_ = kAnswers[chosen_];
    }
    done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

ConflictAnswer Form6::Ask(const ConflictQuestion& question, QWidget* parent) {
    Form6 dialog(question, parent);
    ShowModal(dialog);
    return dialog.Answer();
}

}  // namespace pw

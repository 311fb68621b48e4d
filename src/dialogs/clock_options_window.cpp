#include "dialogs/clock_options_window.h"

#include "core/codes.h"
#include "core/state_cards.h"
#include "dialogs/clock_options.h"
#include "dialogs/dialog_windows_layout.h"
#include "dialogs/window_pictures_ui.h"

#include <QFrame>

namespace pw {

namespace {

// An etched line across the window: grey with a white line under it.
void Separator(QWidget* window, int top) {
    for (const auto& [offset, color] :
         {std::pair{0, QColor(160, 160, 160)}, std::pair{15, QColor(Qt::white)}}) {
        auto* line = new QFrame(window);
        line->setGeometry(TwipsRect(0, top + offset, kForm11Width, 15));
        SetBackground(line, color);
    }
}

}  // namespace

Form11::Form11(int16_t request, QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm11Name);
    SetSizeTwips(kForm11Width, kForm11Height);
    SetBackground(this, Rgb(244, 246, 250));
    // The band behind the caption and the etched lines between the sentences, the choice line
    // and Cancel are drawings: the controls lie on them.
    MakeHeaderBand(this, kForm11Width);
    Separator(this, 1425);
    Separator(this, 2250);
    tree_.Build(Form11Controls());
    PW_BIND_CONTROLS(FORM11_CONTROLS, tree_);
    AsCaptionLine(CaptionLbl);
    // The same re-center picture the e-mail settings mode of this window shows.
    ShowWindowPictures(tree_, kForm11Name, [this](const QString& name, int) {
        return name == ResetWindow->objectName();
    });
    ResetWindow->setCursor(ProgramCursor());
    connect(ResetWindow, &ClickLabel::clicked, this, [this] { ResetWindow_Click(); });

    const ClockOptionsTexts texts =
        ClockOptionsQuestionTexts(request, TheOpenCard.CurCard[1].Rounding);
    CaptionLbl->setText(texts.caption);
    Label1[0]->setText(texts.tolerance);
    Label1[1]->setText(texts.rounding);
    for (QLabel* l : Label1) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    Label2[0]->setText(texts.choice);
    Label2[0]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    for (int i = 0; i < 3; ++i) {
        Buttons[i] = AsIconButton(iconbutton[i], IconLabel[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    Beep();
}

void Form11::IconLabel_Click(int index) {
    if (index < kOptionCancel || index > kOptionRounded) {
        return;
    }
    done(index);
}

void Form11::ResetWindow_Click() {
    if (QWidget* owner = parentWidget()) {
        move(owner->window()->pos());
    }
}

}  // namespace pw

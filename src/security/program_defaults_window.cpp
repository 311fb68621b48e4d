/*
 * Builds the defaults window, fills it from the settings in force and puts the edited values in
 * force on request. The constructor binds the controls, wires the clicks and then loads the
 * values. The check boxes and option buttons hold the state, while pictures laid over them show it
 * and pass clicks on to them. A state change runs a click handler, which redraws the pictures and
 * moves the focus to the company field. The apply button gathers the fields into a
 * ProgramDefaults, has it checked, applies it and closes.
 */
#include "security/program_defaults_window.h"

#include "core/codes.h"
#include "core/guide.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "platform/modal.h"
#include "security/program_defaults.h"
#include "security/settings_windows_layout.h"

namespace pw {

namespace {

constexpr uint32_t kDefaultsBack = 0xF4F6FA;

}  // namespace

Form16::Form16(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm16Name);
    SetSizeTwips(kForm16Width, kForm16Height);
    SetBackground(this, SpecColor(kDefaultsBack));
    tree_.Build(Form16Controls());
    ShowWindowPictures(tree_, kForm16Name);
    PW_BIND_CONTROLS(FORM16_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    Image1->setCursor(ProgramCursor());
    connect(Image1, &ClickLabel::clicked, this, [] { OpenGuide(); });
    for (int i = 0; i <= 1; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 0 ? FaceStyle::Close : FaceStyle::Plain);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { iconbutton_Click(i); });
    }
    // The state pictures lie over the controls and take their clicks.
    connect(PBox[0], &ClickLabel::clicked, Check1, &QCheckBox::toggle);
    connect(PBox[3], &ClickLabel::clicked, Check2, &QCheckBox::toggle);
    // setChecked(true) makes a click on the option already chosen a no-op: toggled is emitted on a
    // change of state, not on each call.
    connect(PBox[1], &ClickLabel::clicked, Option1[0], [this] { Option1[0]->setChecked(true); });
    connect(PBox[2], &ClickLabel::clicked, Option1[1], [this] { Option1[1]->setChecked(true); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    for (int i = 0; i <= 1; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing the choice makes both buttons emit toggled, one going off and one coming
            // on; the handler runs for the latter.
            if (on) {
                Option1_Click(i);
            }
        });
    }
    // Only the pictures show the state: the controls' own marks are not drawn.
    for (QWidget* control :
         {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2),
          static_cast<QWidget*>(Option1[0]), static_cast<QWidget*>(Option1[1])}) {
        control->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator, QRadioButton::indicator { width: 0px; height: 0px; }"));
    }
    // In the order of Text1: company, ID caption, currency.
    const int limits[] = {kCompanyMax, kIdCaptionMax, kCurrencyMax};
    for (int i = 0; i <= 2; ++i) {
        Text1[i]->setMaxLength(limits[i]);
        GuardKeptText(Text1[i], QString::fromLatin1(kProgramDefaultsKeeper));
    }

    // The settings in force.
    const ProgramDefaults d = DefaultsInForce();
    const DefaultsTexts texts = TextsOf(d);
    Text1[0]->setText(texts.company);
    Text1[1]->setText(texts.idCaption);
    Text1[2]->setText(texts.currency);
    Check1->setChecked(d.hoursStyle == 1);
    Check2->setChecked(d.autoClose == 1);
    // A clockStyle other than 1 selects the first option, so one of the two is chosen whatever
    // number is stored.
    Option1[d.clockStyle == 1 ? 1 : 0]->setChecked(true);
    // The calls above emit toggled only where a state changes, so the pictures are drawn here
    // without relying on that.
    ShowPictures();
}

void Form16::ShowPictures() {
    ShowDrawnPicture(PBox[0], BoxPicture(Check1->isChecked() ? 1 : 0));
    ShowDrawnPicture(PBox[3], BoxPicture(Check2->isChecked() ? 1 : 0));
    ShowDrawnPicture(PBox[1], RoundsPicture(Option1[0]->isChecked() ? 1 : 0));
    ShowDrawnPicture(PBox[2], RoundsPicture(Option1[1]->isChecked() ? 1 : 0));
}

void Form16::Check1_Click() {
    ShowPictures();
    Text1[0]->setFocus();
}

void Form16::Check2_Click() {
    ShowPictures();
    Text1[0]->setFocus();
}

void Form16::Option1_Click(int /*index*/) {
    ShowPictures();
    Text1[0]->setFocus();
}

void Form16::iconbutton_Click(int index) {
    if (index == 1) {
        // Option1[1] alone carries the clock style: it is on for style 1, and off means the first
        // option.
        const ProgramDefaults d =
            DefaultsFromWindow(Text1[0]->text(), Text1[1]->text(), Text1[2]->text(),
                               Check1->isChecked(), Option1[1]->isChecked(), Check2->isChecked());
        // Nothing the file would hold as "?" is put in force: the window stays open.
        if (const std::optional<QString> refused = UnkeptProgramDefault(d)) {
            ShowProgramMessage(*refused, UnkeptCharTitle(), kMsgNotice);
            return;
        }
        ApplyProgramDefaults(d);
        done(QDialog::Accepted);
        return;
    }
    if (index == 0) {
        done(QDialog::Rejected);
    }
}

// The result of the dialog is not passed on, as the values are applied inside iconbutton_Click
// before the window closes.
void ShowProgramDefaults(QWidget* parent) {
    Form16 window(parent);
    ShowModal(window);
}

}  // namespace pw

/*
 * Runs the share dialog: it fills in the computer name, the program folder and a default share
 * name, filters what is typed, and passes the name to ShareProgramFolder when the first button is
 * clicked. The outcome is reported each time, but only a created share closes the dialog as
 * accepted.
 */
#include "security/folder_share_window.h"

#include "core/program_sounds.h"
#include "core/state_paths.h"
#include "platform/modal.h"
#include "security/folder_share.h"
#include "security/settings_windows_layout.h"

#include <QDir>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace pw {

namespace {

constexpr uint32_t kShareBack = 0xF4F6FA;

// The folder the program runs from: the program folder.
QString FolderToShare() {
    // An empty DataPath means the current directory; either way the path is made absolute, as the
    // share needs.
    return QDir(DataPath.isEmpty() ? QDir::currentPath() : DataPath).absolutePath();
}

}  // namespace

Form2::Form2(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm2Name);
    SetSizeTwips(kForm2Width, kForm2Height);
    SetBackground(this, SpecColor(kShareBack));
    tree_.Build(Form2Controls());
    // Binding needs the tree that Build has just made, and the lines below use the bound controls.
    PW_BIND_CONTROLS(FORM2_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    for (int i = 0; i <= 1; ++i) {
        Buttons[i] =
            AsIconButton(iconbut[i], Iconlbl[i], i == 1 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { Iconlbl_Click(i); });
    }
    // The limit of 12 also stands as a literal in the validator's pattern, so a change to
    // kShareNameMax must be made in both places.
    Text3->setMaxLength(kShareNameMax);
    // Pasted text passes the same filter as typed text.
    Text3->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9 -]{0,12}")), Text3));
    Text3->installEventFilter(this);
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });

    Label5[0]->setText(QStringLiteral("\\\\") + ComputerName);
    Label5[1]->setText(QDir::toNativeSeparators(FolderToShare()));
    Label5[1]->setToolTip(Label5[1]->text());
    Text4->clear();
    Text5->clear();
    Text3->setText(QString::fromLatin1(kDefaultShareName));
    // Sets the button's state directly, as textChanged fires only when the text really differs.
    Text3_Change();
    PlayNotify();
}

// Only emptiness counts here; a name of blanks leaves the button enabled and is refused later by
// ShareNameValid.
void Form2::Text3_Change() {
    Buttons[0].SetEnabled(!Text3->text().isEmpty());
}

bool Form2::Text3_KeyPress(QChar c) {
    // Enter and Tab are let through without a beep, since they act on the dialog and add nothing
    // to the name.
    if (c.unicode() == '\r' || c.unicode() == '\t' || ShareNameKeyTaken(c)) {
        return true;
    }
    Beep();
    return false;
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text3 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text, such as the arrows, skip the filter. Returning true swallows the key
        // before the field sees it.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Backspace &&
            !Text3_KeyPress(key->text().front())) {
            return true;
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

void Form2::Iconlbl_Click(int index) {
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (index != 0 || !Buttons[0].caption->isEnabled()) {
        return;
    }
    // Waits for `net` to finish, so the dialog does not respond meanwhile.
    const ShareOutcome outcome = ShareProgramFolder(ComputerName, FolderToShare(), Text3->text());
    ReportShareOutcome(outcome);
    if (outcome.result == ShareResult::Created) {
        done(QDialog::Accepted);
    }
}

void ShowFolderShare(QWidget* parent) {
    Form2 dialog(parent);
    ShowModal(dialog);
}

}  // namespace pw

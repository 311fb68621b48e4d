#include "clock/time_editor_ui.h"

#include "clock/day_entries.h"
#include "core/codes.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "dialogs/press_button.h"
#include "dialogs/widget_kit_ui.h"

#include <QEvent>
#include <QKeyEvent>

namespace pw {

namespace {

// The keyboard box: every key goes to the keypad as the keyboard map says, and the box is
// emptied after each key.
class EditorKeys : public QObject {
public:
    EditorKeys(TimeEditorView& view, QObject* parent) : QObject(parent), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        // A key typed into the editor is activity on the open card, as a pressed one is.
        NoteCardActivity();
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
        const TypedEditorKey typed = EditorKeyFor(KeyCodeOfQtKey(key->key(), keypad));
        if (view_.TC_Editor->isVisible() && typed.kind == TypedEditorKey::Key) {
            view_.PressKey(typed.index);
        } else if (view_.TC_Editor->isVisible() && typed.kind != TypedEditorKey::None) {
            view_.MoveCursor(typed.kind);
        }
        view_.Text1->clear();
        return true;
    }

private:
    TimeEditorView& view_;
};

}  // namespace

TimeEditorView::TimeEditorView(const ControlTree& tree, OpenCard& card) : Engine(card) {
    PW_BIND_CONTROLS(TIME_EDITOR_VIEW_CONTROLS, tree);
    for (QScrollBar* carrier : {HScroll1, VScroll1}) {
        carrier->setRange(1, 3);
        carrier->setValue(2);
    }
    const int maximum[] = {24, 59};
    for (std::size_t k = 0; k < VScroll2.size(); ++k) {
        VScroll2[k]->setRange(0, maximum[k]);
        CountUpwards(VScroll2[k]);
        VScroll2[k]->setFocusPolicy(Qt::NoFocus);  // the keyboard stays with the editor's box
    }
    // A key that cannot continue the time typed shows greyed.
    for (ClickLabel* key : Label34) {
        QPalette p = key->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(168, 168, 168));
        key->setPalette(p);
    }
    for (int k = 0; k < static_cast<int>(Label34.size()); ++k) {
        QObject::connect(Label34[k], &ClickLabel::pressed, Label34[k], [this, k] {
            NoteCardActivity();
            PressKey(k);
        });
    }
    Text1->installEventFilter(new EditorKeys(*this, Text1));
    QObject::connect(ProjBut, &ClickLabel::clicked, ProjBut, [this] { ProjBut_Click(); });
    PressLook(ProjBut, ProjBut, ProjBut);
}

void TimeEditorView::ProjBut_Click() {
    PlayClick();
    if (Hooks.Menus.ProjectListEditor && Hooks.Menus.ProjectListEditor(kProjectsOfCard)) {
        ShowProgramMessage(QStringLiteral("You must click the SAVE button in the card editor for "
                                          "these changes to take effect."),
                           QStringLiteral("Save Changes"), kMsgNoticeTall);
    }
}

void TimeEditorView::Apply(int index) {
    switch (Engine.ApplyTime(index)) {
        case EditorStep::Beep:
            Beep();
            break;
        case EditorStep::Save:
            // Save is taken only while the command reads "Save".
            if (Label39[kCmdSave]->text() == QStringLiteral("Save")) {
                EndEdit(true);
                return;
            }
            break;
        case EditorStep::Close:
            EndEdit(false);
            return;
        case EditorStep::Done:
            break;
    }
    if (Engine.FaceUndo) {
        PutBackFaceEntry(*Engine.FaceUndo);
        Engine.FaceUndo.reset();
    }
    ShowEngine();
}

void TimeEditorView::PressKey(int index) {
    Apply(index == kKeyInsert ? kCmdInsert : index);
}

void TimeEditorView::ShowEngine() {
    for (std::size_t i = 0; i < Times.size(); ++i) {
        Times[i]->setText(Engine.Times[i]);
    }
    for (int k = 0; k <= kKeyAC; ++k) {
        Label34[k]->setEnabled(Engine.KeyEnabled[k]);
    }
    Label39[kCmdUndo]->setEnabled(Engine.UndoEnabled);
    Label39[kCmdClose]->setText(Engine.CloseMenuLook ? QString() : QStringLiteral("X"));
    // The close button offers its undo menu while an edit can be undone.
    ClickLabel* closeFace = ibutton34[kCmdClose];
    const QString look = Engine.CloseMenuLook ? QStringLiteral("menu") : QString();
    if (closeFace->property("Look").toString() != look) {
        closeFace->setProperty("Look", look);
        if (Engine.CloseMenuLook) {
            // The caption is gone: the picture itself shows the "X" and the menu's arrow.
            ShowDrawnPicture(closeFace, UndoMenuFacePixmap(closeFace->size()));
        } else {
            closeFace->setPixmap(ButtonFacePixmap(closeFace->size(), FaceStyle::Plain));
            MarkPictureShown(closeFace, PictureFill::Caption);
        }
    }
    // The working copy is what the card face shows.
    for (std::size_t s = 0; s < Engine.TimeLabel.size(); ++s) {
        if (TimeLabel[s] != nullptr) {
            TimeLabel[s]->setText(Engine.TimeLabel[s].trimmed());
            TimeLabel[s]->setToolTip(PlainTextTip(Engine.TimeTip[s].trimmed()));
        }
    }
    for (std::size_t r = 0; r < Engine.OtherHrs.size(); ++r) {
        if (OtherHrs[r] != nullptr) {
            OtherHrs[r]->setText(Engine.OtherHrs[r].trimmed());
        }
    }
    if (!Engine.Birthday.isEmpty() && Label4[12] != nullptr) {
        Label4[12]->setText(Engine.Birthday);
    }
    for (std::size_t i = 0; i < Engine.Balances.size(); ++i) {
        if (!Engine.Balances[i].isEmpty()) {  // shown once ShowBal has run
            Label4[i]->setText(Engine.Balances[i]);
        }
    }
}

}  // namespace pw

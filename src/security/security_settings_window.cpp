/*
 * Connects the settings form's widgets to its SecuritySettings model. Clicks, keys and edits go
 * into the model, and Refresh then paints the model's state back over the controls. The two
 * directions share refreshing_, which is true while Refresh writes to the widgets, so signals
 * raised by those writes are not taken for user input. The controls must be built before the model
 * is loaded and first painted. A command that returns true ends the dialog, and the caller reads
 * the answer from the model.
 */
#include "security/security_settings_window.h"

#include "core/data_names.h"
#include "core/guide.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/press_button.h"
#include "dialogs/window_pictures_ui.h"
#include "platform/modal.h"
#include "security/folder_share_window.h"
#include "security/program_defaults_window.h"
#include "security/settings_windows_layout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace pw {

namespace {

constexpr uint32_t kBack = 0xF4F6FA;

// A row of blue dots 150 twips apart: the strip's width uncovers as many as are typed.
QPixmap DotsPixmap() {
    // Thirteen cells of 150 twips make 1950 twips; at 15 twips to a pixel that is 130 pixels,
    // which the 10-pixel step below relies on.
    QPixmap pixmap(Twips(150 * 13), 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(40, 90, 200));
    for (int i = 0; i < 13; ++i) {
        // Dot i spans x from 1 + 10i to 9 + 10i, so the last one, i = 12, ends at 129, just inside
        // the strip.
        painter.drawEllipse(QRectF(1 + i * 10.0, 4, 8, 8));
    }
    return pixmap;
}

}  // namespace

Form20::Form20(bool workstationExe, int16_t request, QWidget* parent)
    : BorderlessDialog(parent), model(workstationExe, request), tree_(this) {
    setObjectName(kForm20Name);
    // Must come before Refresh, which writes to the controls bound here.
    BuildWindow();
    model.ShareDialog = [this] { ShowFolderShare(this); };
    PlayClick();
    model.Load();
    Refresh();
}

void Form20::BuildWindow() {
    SetSizeTwips(kForm20Width, kForm20Height);
    SetBackground(this, SpecColor(kBack));
    tree_.Build(Form20Controls());
    ShowWindowPictures(tree_, kForm20Name);
    // Needs the finished tree; the lines below use the control members bound here.
    PW_BIND_CONTROLS(FORM20_CONTROLS, tree_);
    DragsWindow(CaptionLbl);
    Help->setCursor(ProgramCursor());
    connect(Help, &ClickLabel::clicked, this, [] { OpenGuide(); });
    connect(Help, &ClickLabel::doubleClicked, this, [] { pw::DblClickGuard = kDblClickGuardSet; });
    Picture4->setPixmap(DotsPixmap());
    Picture4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PassChar->setCursor(ProgramCursor());
    for (int i = 0; i <= 8; ++i) {
        Buttons[i] = AsIconButton(iconbutton[i], IconLabel[i],
                                  i == 1 || i == 5 ? FaceStyle::Close : FaceStyle::Plain);
        // The index is captured by value, so each caption keeps its own command number after the
        // loop has moved on.
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }

    // The load lays the list panel over the settings view.
    Picture1->move(0, Twips(kForm20ListTop));
    Picture1->raise();

    // The password box is white on a near-white window: a thin outline over the box's edge, in
    // front of the box and whatever slides inside it as the mask moves, shows where to type.
    // It lies inside the box, under the workstation panel laid over the view. It takes no
    // clicks.
    QWidget* box = Text1->parentWidget();
    auto* edge = new QFrame(box);
    edge->setFrameStyle(QFrame::Box | QFrame::Plain);
    edge->setLineWidth(1);
    QPalette outline = edge->palette();
    outline.setColor(QPalette::WindowText, SpecColor(kPasswordBoxEdge));
    edge->setPalette(outline);
    // The box's size is read once, so code that resizes the box later must resize this outline
    // too.
    edge->setGeometry(box->rect());
    edge->setAttribute(Qt::WA_TransparentForMouseEvents);
    edge->raise();

    Text1->setMaxLength(kPasswordBoxMax);
    Text1->setFrame(false);
    Text1->setEchoMode(QLineEdit::Password);
    // The key filter judges typed characters only; the validator also covers text that arrives
    // whole, such as a paste. Its lower bound of 0 lets the box be emptied again, and the
    // 4-character minimum is not enforced here.
    Text1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,12}")), Text1));
    Text1->installEventFilter(this);
    // textChanged also fires for the setText in Refresh. That echo must not reach the model as an
    // edit, but the mask has to follow the new length either way.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!refreshing_) {
            model.PasswordEdited(text);
        }
        ShowMask();
    });
    Text2->setMaxLength(255);
    // A text that comes whole (a paste, a drop, an input method's commit) and holds a character
    // the configuration files cannot keep is refused by name; a key the box does not take beeps
    // first (the window's own filter runs before the guard installed ahead of it).
    GuardKeptText(Text2, QString::fromLatin1(kSecuritySettingsKeeper));
    Text2->installEventFilter(this);
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!refreshing_) {
            model.ServerEdited(text);
            // Verify depends on the server box being filled, so its button follows each edit
            // without a full Refresh.
            Buttons[3].SetEnabled(model.VerifyEnabled());
        }
    });
    for (int i = 0; i <= 11; ++i) {
        Label3[i]->setCursor(ProgramCursor());
        connect(Label3[i], &ClickLabel::clicked, this, [this, i] { Label3_Click(i); });
    }
    // A circle answers as the word beside it does.
    for (const SettingsRowControls& row : kSettingsRowControls) {
        PressesAsCaption(PBox[row.yesMark], Label3[row.yesAnswer]);
        PressesAsCaption(PBox[row.noMark], Label3[row.noAnswer]);
    }
    connect(PassChar, &ClickLabel::clicked, this, [this] { PassChar_Click(); });
    connect(Picture2, &ClickLabel::clicked, this, [this] { PassChar_Click(); });
    // Only the line of brief instructions takes a click; the list's header is a caption.
    connect(Label6[1], &ClickLabel::clicked, this, [this] { Label6_Click(1); });
    Label6[1]->setCursor(ProgramCursor());
    // Fires for rows set by code as well as by the user; List1_Click tells them apart by
    // refreshing_.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
}

// Repaints everything from the model, since one click can change several rows. Handlers call it
// after the model has changed, and it can be repeated freely because it writes texts and list rows
// only where they differ.
void Form20::Refresh() {
    // Set before the first write, because setText and setCurrentRow emit their signals at once,
    // inside the call.
    refreshing_ = true;
    const SecuritySettings& m = model;
    for (const SettingsRowControls& row : kSettingsRowControls) {
        const RowMark mark = m.screen.Mark(row.row);
        ShowDrawnPicture(PBox[row.yesMark], RoundsPicture(mark == RowMark::Yes ? 1 : 0));
        ShowDrawnPicture(PBox[row.noMark], RoundsPicture(mark == RowMark::No ? 1 : 0));
    }
    // The management password row is offered only while management access is: greyed out,
    // its answers and circles take no presses.
    const SettingsRowControls& pw = kSettingsRowControls[1];
    for (int answer : {pw.yesAnswer, pw.noAnswer}) {
        SetTextColor(Label3[answer],
                     SpecColor(m.screen.mgmtPasswordAvailable ? kAnswerColor : kAnswerGrey));
        Label3[answer]->setEnabled(m.screen.mgmtPasswordAvailable);
    }
    for (int mark : {pw.yesMark, pw.noMark}) {
        PBox[mark]->setEnabled(m.screen.mgmtPasswordAvailable);
    }
    // Setting an equal text would still move the caret to the end and drop the selection, so both
    // boxes are written only when they differ from the model.
    if (Text1->text() != m.screen.password) {
        Text1->setText(m.screen.password);
    }
    if (Text2->text() != m.screen.server) {
        Text2->setText(m.screen.server);
    }
    Text2->setEnabled(m.screen.serverEnabled);
    Buttons[3].SetEnabled(m.VerifyEnabled());
    Label12->setText(m.folderCaption);
    Label2[2]->setText(m.PasswordCaption());
    Buttons[4].caption->setText(m.AccessCaption());
    Buttons[0].SetEnabled(m.ShareEnabled());
    Label8->setText(m.Banner());
    // Label8 and Label2(0) take turns: a banner text shows the first and hides the second, an
    // empty one does the reverse.
    Label8->setVisible(!m.Banner().isEmpty());
    Label2[0]->setVisible(m.Banner().isEmpty());

    // The list panel.
    const bool listShown = m.view == SettingsView::StationList;
    if (listShown) {
        // The rows are compared one by one only when the counts are equal, which keeps
        // m.stations[i] in range. An unchanged list is not rebuilt; this matters because Refresh
        // also runs from the list's own row signal.
        if (List1->count() != m.stations.size() || [&] {
                for (int i = 0; i < List1->count(); ++i) {
                    if (List1->item(i)->text() != m.stations[i]) {
                        return true;
                    }
                }
                return false;
            }()) {
            List1->clear();
            List1->addItems(m.stations);
        }
        // Clearing the list loses its current row, so the model's selection is put back
        // afterwards; -1 leaves no row selected.
        List1->setCurrentRow(m.selected);
    }
    Picture1->setVisible(listShown);
    // The list's own X closes it; the window's lies under the list's caption row.
    Buttons[1].SetVisible(!listShown);
    for (int i : {6, 7, 8}) {
        Buttons[i].SetEnabled(m.StationCommandsEnabled());
    }

    // The show-characters toggle.
    Check1->setChecked(m.showPassword);
    ShowDrawnPicture(Picture2, BoxPicture(m.showPassword ? 1 : 0));
    refreshing_ = false;
    // Called even when the text stayed the same, since the show-characters switch may have
    // changed.
    ShowMask();
    switch (m.focus) {
        case SettingsFocus::Password:
            Text1->setFocus();
            Text1->end(false);
            break;
        case SettingsFocus::Server:
            // The enabled state was set further up in this call, so a server box that has just
            // been switched on can take the focus here.
            if (Text2->isEnabled()) {
                Text2->setFocus();
            }
            break;
        case SettingsFocus::None:
            break;
    }
    // A focus request is used once. If it stayed set, each later Refresh would pull the focus back
    // to that box.
    model.focus = SettingsFocus::None;
}

// Draws the password box in one of two ways. Shown, the text is dark grey, the box sits at a fixed
// left edge and the strip is hidden. Hidden, the line edit's own bullets are white on white, so
// that only the blue dots of Picture4 are seen.
void Form20::ShowMask() {
    if (model.showPassword) {
        Text1->setEchoMode(QLineEdit::Normal);
        Text1->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(64,64,64); }"));
        Text1->move(Twips(15), Text1->y());
        Picture4->hide();
        return;
    }
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: white; }"));
    const int n = static_cast<int>(Text1->text().size());
    // The width is kept to at least one pixel; with no characters the strip is hidden by the next
    // line.
    Picture4->setFixedWidth(std::max(Twips(MaskWidth(n)), 1));
    Picture4->setVisible(n > 0);
    // For a length without a left edge of its own the box stays where it is.
    if (const std::optional<int> left = MaskBoxLeft(n)) {
        Text1->move(Twips(*left), Text1->y());
    }
    Picture4->raise();
}

// Returning true swallows the key before the box sees it.
bool Form20::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text1) {
            // Caret moves are swallowed so that typing goes on at the end of the password, where
            // the dots grow. The return is false for Backspace alone, which therefore still
            // reaches the box.
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Down ||
                IsCaretMoveKey(key->key())) {
                return key->key() != Qt::Key_Backspace;
            }
            // Keys without text, such as Shift, pass unfiltered, and the test also makes front()
            // valid. Backspace skips both character filters; what it deletes is reported through
            // textChanged.
            if (!key->text().isEmpty() && key->key() != Qt::Key_Backspace &&
                !Text1_KeyPress(key->text().front())) {
                return true;
            }
        } else if (watched == Text2 && !key->text().isEmpty() && key->key() != Qt::Key_Backspace &&
                   !Text2_KeyPress(key->text().front())) {
            return true;
        }
    }
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease) {
        // A click can set the caret inside the hidden text or select part of it; this puts it back
        // at the end.
        Text1->end(false);
    }
    return BorderlessDialog::eventFilter(watched, event);
}

bool Form20::Text1_KeyPress(QChar c) {
    // Enter and Tab pass without a beep, although neither is a password character.
    if (c.unicode() == '\r' || c.unicode() == '\t') {
        return true;
    }
    if (!PasswordKeyTaken(c)) {
        Beep();
        return false;
    }
    return true;
}

bool Form20::Text2_KeyPress(QChar c) {
    if (c.unicode() == '\r' || c.unicode() == '\t') {
        return true;
    }
    // Comes after the Enter and Tab test, so those two do not count as a change, and before the
    // filter, so a refused character does.
    model.ServerKeyPressed();
    if (!ServerKeyTaken(c)) {
        Beep();
        return false;
    }
    return true;
}

void Form20::IconLabel_Click(int index) {
    // The range test must come first because it protects the Buttons lookup. The enabled test also
    // stops direct calls for a command that is greyed out.
    if (index < 0 || index > 8 || !Buttons[index].caption->isEnabled()) {
        return;
    }
    if (model.Command(index)) {
        // Only -1 rejects the dialog; 0 and 1 both accept it. No Refresh follows, as the window is
        // closing.
        done(model.result == -1 ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    Refresh();
}

void Form20::Label3_Click(int index) {
    model.AnswerClicked(index);
    Refresh();
}

void Form20::PassChar_Click() {
    model.ToggleShowPassword();
    Refresh();
}

void Form20::Label6_Click(int index) {
    if (index == 1) {
        model.BriefInstructions();
    }
}

void Form20::List1_Click() {
    // Without this test the setCurrentRow in Refresh would come back here and start another
    // Refresh.
    if (!refreshing_) {
        model.SelectStation(List1->currentRow());
        Refresh();
    }
}

int16_t ShowSecuritySettings(bool workstationExe, int16_t request, QWidget* parent) {
    Form20 window(workstationExe, request, parent);
    ShowModal(window);
    // The answer is read from the model while the window still exists; the dialog's own accept or
    // reject code is not used.
    return window.Result();
}

void InstallSettingsWindows() {
    // Only 0 counts as recorded, so an answer of 1 or -1 makes the first run report false.
    Hooks.FirstRunSettings = [] { return ShowSecuritySettings(false, 0) == 0; };
    Hooks.Windows.SecuritySettings = [] {
        // ExeName is read at each opening, not when the hook is installed.
        ShowSecuritySettings(ExeName == QLatin1String(kWorkstationExecutable), 0);
    };
    Hooks.Windows.ProgramDefaults = [] { ShowProgramDefaults(); };
}

}  // namespace pw

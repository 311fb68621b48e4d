#include "security/password_prompt_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/notice.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/press_button.h"
#include "platform/modal.h"
#include "security/password_check.h"
#include "security/password_prompt_layout.h"
#include "security/prompt_entry.h"
#include "security/prompt_retry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpressionValidator>

namespace pw {

namespace {

const QString kInstruction = QStringLiteral("Please enter your password or PIN number.");
// The wait after too many wrong entries, in whole seconds.
QString WaitText(int seconds) {
    return QStringLiteral("Too many wrong entries: wait %1 %2.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

// Draws every character of the masked entry as "H".
class MaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) {
            return 'H';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A row of 25 blue dots 157.5 twips apart; the strip's width uncovers as many as are typed.
QPixmap PromptDotsPixmap() {
    QPixmap pixmap(258, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Rgb(40, 90, 200));
    for (int i = 0; i < 25; ++i) {
        painter.drawEllipse(QRectF(1.5 + i * 10.5, 2, 8, 8));
    }
    return pixmap;
}

// The keyboard icon: a small keyboard drawn in grey.
QPixmap KeyboardPixmap(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, size.height() * 0.2, size.width() - 8, size.height() * 0.6);
    painter.setPen(QPen(Rgb(90, 90, 90), 1.5));
    painter.setBrush(Rgb(235, 235, 235));
    painter.drawRoundedRect(body, 4, 4);
    painter.setBrush(Rgb(150, 150, 150));
    painter.setPen(Qt::NoPen);
    const double keyW = body.width() / 10.0;
    const double keyH = body.height() / 4.0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            painter.drawRect(QRectF(body.left() + keyW * (col + 0.6),
                                    body.top() + keyH * (row + 0.4), keyW * 0.6, keyH * 0.55));
        }
    }
    return pixmap;
}

// A hairline across the top edge of the keyboard panel, under the keys.
void AddHairline(QWidget* panel, int top, const QColor& colour) {
    auto* line = new QWidget(panel);
    line->setGeometry(TwipsRect(0, top, kForm12KeyboardWidth, kForm12HairlineHeight));
    SetBackground(line, colour);
    line->lower();
}

}  // namespace

Form12::Form12(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm12Name);
    BuildWindow();

    // Opening state of the entry and the keyboard.
    Picture2->setFixedWidth(Twips(15));
    Picture2->hide();
    ShowKeyboardLook(kKeyboardOpening.windowHeight, kKeyboardOpening.stripTop,
                     Panel1[1]->isVisible(), kKeyboardOpening.tip);
    Text1->clear();
    PlayNotify();
    SavedDialogCode = pw::DialogCode;
    request_ = SavedDialogCode;
    Label5[2]->show();
    Label5[1]->setText(kInstruction);
    if (!IsStartupRequest(request_)) {
        Label5[0]->hide();
        Label5[2]->setFont(ProgramFont(PromptTitlePoints(request_), true));
        Label5[2]->setText(PromptTitle(request_));
    }
    Text1_Change();
    FocusEntry();
}

Form12::~Form12() = default;

void Form12::BuildWindow() {
    SetBackground(this, SpecColor(kForm12Back));
    tree_.Build(Form12Controls());
    PW_BIND_CONTROLS(FORM12_CONTROLS, tree_);

    // The title band lies under everything, the caption line on it drags the window.
    auto* band = new QLabel(this);
    band->setGeometry(TwipsRect(0, 0, kForm12Width, kForm12BandHeight));
    band->setPixmap(HeaderBandPixmap(band->size()));
    band->lower();
    DragsWindow(CaptionLbl);
    CaptionLbl->setCursor(ProgramCursor());
    for (QLabel* label : Label5) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    Text1->setFrame(false);
    Text1->setMaxLength(kPromptEntryMax);
    auto* mask = new MaskStyle;
    mask->setParent(Text1);
    Text1->setStyle(mask);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(
        QStringLiteral("QLineEdit { color: rgb(80,80,80); background: rgb(252,252,248); }"));
    // Pasted text passes the same filter as typed text.
    Text1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,12}")), Text1));
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    Picture2->setPixmap(PromptDotsPixmap());
    // The entry is near-white on a near-white window: a thin outline over its frame, in front of
    // the field and its edge cover, shows where to type. It takes no clicks.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Box | QFrame::Plain);
    edge->setLineWidth(1);
    QPalette outline = edge->palette();
    outline.setColor(QPalette::WindowText, SpecColor(kForm12EntryEdge));
    edge->setPalette(outline);
    edge->setGeometry(Picture1->geometry());
    edge->setAttribute(Qt::WA_TransparentForMouseEvents);
    edge->raise();

    // The keyboard: two hairlines across its top edge, grey above white, and the keys.
    AddHairline(Panel1[1], kForm12HairlineHeight, Qt::white);
    AddHairline(Panel1[1], 0, Rgb(128, 128, 128));
    for (const PromptKey& k : PromptKeys()) {
        ClickLabel* key = Label1[k.index];
        key->setFrameShape(QFrame::Box);
        key->setCursor(ProgramCursor());
        const int index = k.index;
        connect(key, &ClickLabel::pressed, this, [this, index] { Label1_MouseDown(index); });
        connect(key, &ClickLabel::released, this, [this, index] { Label1_MouseUp(index); });
        connect(key, &ClickLabel::doubleClicked, this, [] { DblClickGuard2 = kDblClickGuardSet; });
    }

    // The button strip lies in front of the keyboard; a press on either puts the focus back
    // into the entry.
    for (QWidget* panel : Panel1) {
        panel->installEventFilter(this);
    }
    for (int i : {1, 0}) {
        Buttons[i] = AsIconButton(iconbutton[i], IconLabel[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    ShowDrawnPicture(Image1, KeyboardPixmap(Image1->size()));
    Image1->setCursor(ProgramCursor());
    connect(Image1, &ClickLabel::pressed, this, [this] { PressButton(Image1, Image1, 1); });
    connect(Image1, &ClickLabel::released, this, [this] { PressButton(Image1, Image1, -1); });
    connect(Image1, &ClickLabel::clicked, this, [this] { Image1_Click(); });
    connect(Image1, &ClickLabel::doubleClicked, this, [] { DblClickGuard2 = kDblClickGuardSet; });
    Panel1[0]->raise();
}

void Form12::ShowKeyboardLook(int windowHeight, int stripTop, bool keyboardShown, const char* tip) {
    SetSizeTwips(kForm12Width, windowHeight);
    Panel1[0]->move(Twips(-75), Twips(stripTop));
    Panel1[1]->setVisible(keyboardShown);
    Image1->setToolTip(QString::fromLatin1(tip));
}

void Form12::FocusEntry() {
    Text1->setFocus();
}

void Form12::Label1_MouseDown(int index) {
    QWidget* key = Label1[index];
    PressButton(key, key, 1);
    PlayClick();
    Text1->setText(PromptKeyPressed(Text1->text(), index));
    Text1->setCursorPosition(static_cast<int>(Text1->text().size()));
}

void Form12::Label1_MouseUp(int index) {
    QWidget* key = Label1[index];
    PressButton(key, key, -1);
}

bool Form12::Text1_KeyPress(QChar c) {
    switch (ClassifyPromptChar(c)) {
        case PromptChar::Submit:
            IconLabel_Click(1);
            return false;
        case PromptChar::Pass:
            return true;
        case PromptChar::Refuse:
            break;
    }
    Beep();
    return false;
}

void Form12::Text1_Change() {
    const DotStrip strip = DotStripFor(static_cast<int>(Text1->text().size()), fieldLeft_);
    fieldLeft_ = strip.fieldLeft;
    Picture2->setFixedWidth(Twips(strip.width));
    Picture2->setVisible(strip.shown);
    Text1->move(Twips(strip.fieldLeft), Twips(-15));
}

void Form12::Image1_Click() {
    const KeyboardLook& look = ToggleKeyboard(HeightTwips());
    ShowKeyboardLook(look.windowHeight, look.stripTop, look.keyboardShown, look.tip);
}

void Form12::Panel1_Click(int /*index*/) {
    FocusEntry();
}

void Form12::IconLabel_Click(int index) {
    if (decided_) {
        return;
    }
    if (index == 1) {
        Submit();
    } else {
        Cancel();
    }
}

void Form12::Submit() {
    // word: the prompt keeps its request in the word while it is open, where the heartbeat
    // reads the start-up request
    pw::DialogCode = SavedDialogCode;
    if (!PromptMayTry(Now())) {
        Beep();
        Label5[1]->setText(WaitText(PromptSecondsLeft(Now())));
        FocusEntry();
        return;
    }
    Label5[1]->setText(kInstruction);
    const PromptDecision d = DecidePromptEntry(Text1->text(), request_, Config.MasterPassword, Emp);
    if (d.outcome == PromptOutcome::Blank) {
        Beep();
        FocusEntry();
        return;
    }
    if (d.deptFilter) {
        DeptFilter = *d.deptFilter;
    }
    if (d.outcome == PromptOutcome::Granted) {
        NotePromptGrant();
        decided_ = true;
        pw::DialogCode = d.dialogCode;  // word: the grant, which the installer takes out
        done(QDialog::Accepted);
        return;
    }
    NotePromptRefusal(Now());
    // word: the request again, for the heartbeat's start-up check while the notice is open
    pw::DialogCode = SavedDialogCode;
    ShowNotice({QStringLiteral(" Access Denied"),
                QStringLiteral("You have entered an invalid password or PIN number.")});
    Text1->clear();
    FocusEntry();
}

void Form12::Cancel() {
    decided_ = true;
    pw::DialogCode = kPromptCancelled;  // word: nothing granted, which the installer takes out
    done(QDialog::Rejected);
    if (IsStartupRequest(request_)) {
        EndProgram();
    }
}

bool Form12::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCaretMoveKey(key->key())) {
            return true;
        }
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Text1_KeyPress(QChar(13));
                return true;
            case Qt::Key_Backspace:
                return false;
            default:
                break;
        }
        if (key->matches(QKeySequence::Paste)) {
            return false;  // the validator filters what is pasted
        }
        const QString text = key->text();
        if (text.isEmpty()) {
            return false;  // shift and the other keys that type nothing
        }
        return !Text1_KeyPress(text.front());
    }
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease) {
        Text1->deselect();
        Text1->setCursorPosition(static_cast<int>(Text1->text().size()));
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i) {
            if (watched == Panel1[i]) {
                Panel1_Click(i);
            }
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

// A close by any other way than Submit or Cancel counts as Cancel, never as a grant.
void Form12::closeEvent(QCloseEvent* event) {
    if (!decided_) {
        Cancel();
    }
    event->accept();
}

void InstallPasswordPrompt() {
    Hooks.PasswordPrompt = [](int16_t request) {
        // Empty again once the grant is taken out, as the prompt's callers had it reset.
        const DialogCodeKept ended(0);
        // word: the prompt's opening step takes its request from here (and the heartbeat the
        // start-up request while it is open); it leaves its grant here
        pw::DialogCode = request;
        Form12 prompt;
        ShowModal(prompt);
        return pw::DialogCode;
    };
}

}  // namespace pw

/*
 * Runs the message box, whose input and answer both travel through the global MsgCode.
 * ShowMessageBox stores the code before it builds the form, and the constructor picks the search
 * strip, the alert entry or a table preset from it. A button may then overwrite the code with an
 * answer, which is read once the modal loop ends. A stored alert is reported apart from that,
 * through DialogCode. InstallProgramMessageBox puts this sequence behind the core's message hook.
 */
#include "dialogs/message_box_window.h"

#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/program_message.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/main_face.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "dialogs/alert_store.h"
#include "dialogs/dialog_windows_layout.h"
#include "dialogs/kept_text_guard_ui.h"
#include "platform/modal.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace pw {

namespace {

const QColor kSearchColor = Rgb(115, 163, 44);

}  // namespace

// BuildWindow has to run before any of the Load steps, because they write to controls that it
// binds.
Form26::Form26(QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm26Name);
    SetSizeTwips(kForm26Width, kForm26Height);
    SetBackground(this, Rgb(248, 248, 248));
    BuildWindow();

    // The strip returns before either sound is reached, so it opens silently.
    if (MsgCode == kMsgSearchStrip) {
        LoadSearchStrip();
        return;
    }
    // A code without a row in the preset table also ends up in the other branch: it plays the
    // notify sound and loads an empty preset.
    if (MsgCode == kMsgAlertEntry || MsgCode == kMsgQuestionClick) {
        PlayClick();
    } else {
        PlayNotify();
    }
    if (MsgCode == kMsgAlertEntry) {
        LoadAlertEntry();
        return;
    }
    LoadPreset();
}

void Form26::BuildWindow() {
    tree_.Build(Form26Controls());
    // Sets the control members from the built tree, so code that uses one of them must come after
    // this line.
    PW_BIND_CONTROLS(FORM26_CONTROLS, tree_);
    ShowDrawnPicture(Image9[1], HeaderBandPixmap(Image9[1]->size()));
    // Drawn at the size of Image9[1] rather than its own, because LoadPreset copies this pixmap
    // into that band for a warning.
    ShowDrawnPicture(Image1, HeaderBandPixmap(Image9[1]->size(), true));

    for (int n = 0; n < 12; ++n) {
        Label6[n]->setAttribute(Qt::WA_TranslucentBackground);
        Label6[n]->setAlignment(n == 0 ? Qt::AlignHCenter | Qt::AlignTop
                                       : Qt::AlignLeft | Qt::AlignTop);
    }
    AsCaptionLine(Label6[0]);

    for (int i = 0; i < 5; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 3 ? FaceStyle::Close : FaceStyle::Plain);
        // The index is captured by value, so each caption keeps its own number after the loop
        // ends.
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }

    Closeme->installEventFilter(this);
    Text1->setMaxLength(50);
    GuardKeptText(Text1, QString::fromLatin1(kAlertKeeper));
    connect(Text1, &QLineEdit::textChanged, this, &Form26::Text1_Change);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Runs once, 300 ms after the build, for each kind of box; its handler acts only for the alert
    // entry.
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Form26::Timer1_Timer);
    Timer1->start();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Left stopped here: LoadPreset starts it only for presets that Enter may close.
    Timer2->setInterval(60);
    connect(Timer2, &QTimer::timeout, this, &Form26::Timer2_Timer);
}

void Form26::LoadSearchStrip() {
    Label6[0]->setText(QStringLiteral("Searching for your card ....."));
    SetTextColor(Label6[0], kSearchColor);
    SetHeightTwips(450);
}

void Form26::LoadAlertEntry() {
    Picture2->show();
    Picture2->raise();
    SetHeightTwips(kForm26AlertHeight);
    Label6[0]->setText(QStringLiteral("Send Alert Message"));
    MainFace* face = ActiveMainFace();
    // The date follows the main window and may differ from today, while the time below is read
    // from the clock.
    const QDate shown = face != nullptr ? face->ShownDate() : Today();
    Label2[4]->setText(WeekdayName(shown.dayOfWeek(), false) + QStringLiteral(" - ") +
                       MonthName(shown.month(), true) + QLatin1Char(' ') +
                       QString::number(shown.day()) + QStringLiteral(", ") +
                       QString::number(shown.year()));
    const QTime t = Now().time();
    // Midnight and noon both give remainder 0 and become 12; 15:07 gives 3, shown as "03:07" with
    // the afternoon text.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QLocale locale = QLocale::system();
    QString ampm = t.hour() < 12 ? locale.amText() : locale.pmText();
    // A locale without its own morning and afternoon texts would leave the time ambiguous, so AM
    // or PM stands in.
    if (ampm.isEmpty()) {
        ampm = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    }
    Label2[3]->setText(QStringLiteral("%1:%2 %3")
                           .arg(hour12, 2, 10, QLatin1Char('0'))
                           .arg(t.minute(), 2, 10, QLatin1Char('0'))
                           .arg(ampm));
}

void Form26::LoadPreset() {
    for (QLabel* line : Label6) {
        line->clear();
    }
    const MsgPreset preset = MessagePreset(MsgCode);
    Label6[0]->setText(preset.title);
    for (int n = 1; n < 12; ++n) {
        QString text = preset.lines[n];
        // Carriage returns in a text break its lines as line feeds do.
        text.replace(QChar(13), QChar(10));
        Label6[n]->setText(text);
    }
    if (preset.lineFont > 0) {
        const int last = preset.allLinesFont ? 11 : 1;
        for (int n = 1; n <= last; ++n) {
            Label6[n]->setFont(ProgramFont(preset.lineFont));
        }
    }
    if (preset.warning) {
        Image9[1]->setPixmap(Image1->pixmap());
        Label6[0]->setFont(ProgramFont(12, true));
        SetTextColor(Label6[0], Qt::white);
    }
    // Button 0 is the plain closing choice under each layout: it leaves MsgCode as it was, whether
    // it reads No, Ok or "Text File".
    switch (preset.buttons) {
        case MsgButtons::YesNo:
            break;
        case MsgButtons::Ok:
            Buttons[1].SetVisible(false);
            Buttons[0].caption->setText(QStringLiteral("Ok"));
            break;
        case MsgButtons::CancelYesNo:
            Buttons[2].SetVisible(true);
            break;
        case MsgButtons::CancelCsvText:
            Buttons[2].SetVisible(true);
            Buttons[1].caption->setText(QStringLiteral("CSV File"));
            Buttons[0].caption->setText(QStringLiteral("Text File"));
            break;
    }
    // The direct call asks for the focus at once instead of waiting for the first 60 ms tick.
    if (preset.enterCloses) {
        Timer2->start();
        Timer2_Timer();
    }
    // Comes after the texts and fonts are set, because TextBottomTwips measures the labels as they
    // stand.
    if (preset.shrink != 0) {
        // The box is made shorter only as far as its text leaves room for the buttons.
        const int16_t shrink = ShrinkClearOfText(preset.shrink, TextBottomTwips());
        for (int i = 0; i < 3; ++i) {
            Buttons[i].MoveUp(shrink);
        }
        // The buttons moved up by the same amount, so the gap between them and the lower edge
        // stays the same.
        SetHeightTwips(kForm26Height - shrink);
    }
}

// Works in pixels, taking each label's top plus the measured height of its text, and converts only
// the final maximum. A box without text gives 0.
int Form26::TextBottomTwips() const {
    int bottom = 0;
    for (int n = 1; n < 12; ++n) {
        const QLabel* line = Label6[n];
        // Blank lines do not count; otherwise the empty labels further down would keep the box
        // from shrinking.
        if (line->text().trimmed().isEmpty()) {
            continue;
        }
        // A line that wraps takes the lines it wraps onto at its width.
        const int flags = static_cast<int>(line->alignment()) |
                          (line->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
        // The width is the label's own, so wrapping matches what is drawn, while the height of 1
        // << 20 pixels is large enough not to limit the result.
        const QRect text =
            QFontMetrics(line->font())
                .boundingRect(QRect(0, 0, line->width(), 1 << 20), flags, line->text());
        bottom = std::max(bottom, line->y() + text.height());
    }
    return PixelsToTwips(bottom);
}

// Send is handled apart because it can fail and leave the box open; the other buttons close it.
void Form26::IconLabel_Click(int index) {
    if (index == 4) {
        SendAlertAndClose();
        return;
    }
    if (index == 1 || index == 2) {
        // word: the box's answer, which ShowMessageBox takes out
        MsgCode = MessageAnswer(MsgCode, index);
    }
    Timer1->stop();
    Timer2->stop();
    done(QDialog::Accepted);
}

// The order matters: the alert is stored first, and the counter, the mark and the closing follow
// only on success. After a failure DialogCode is untouched, so the entry is not reported as sent.
void Form26::SendAlertAndClose() {
    if (Text1->text().trimmed().isEmpty()) {
        return;  // Send is disabled while the message is blank
    }
    const IoStatus sent = SendAlert(MailOwner, Text1->text());
    if (!sent) {
        // The alert is not stored: say so, and leave the box open to try again or close.
        ShowSystemMessage(QStringLiteral("The alert could not be sent.") + NL2.Raw() + sent.message,
                          QStringLiteral(" Alert Not Sent"));
        return;
    }
    // Counted after the alert is stored. With no main window the counter is skipped, yet the alert
    // still counts as sent.
    if (MainFace* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(CountAlerts(Alerts)));
    }
    // The program message seam (InstallProgramMessageBox) answers this mark as kAlertStored.
    // word: the alert entry's documented mark of a stored alert, read by the message seam
    pw::DialogCode = kAlertStored;
    Timer1->stop();
    Timer2->stop();
    done(QDialog::Accepted);
}

// Leaves MsgCode alone, so closing with Enter gives the same answer as button 0.
void Form26::Closeme_KeyPress(int keyAscii) {
    if (keyAscii == 13) {
        Timer1->stop();
        Timer2->stop();
        done(QDialog::Accepted);
    }
}

bool Form26::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Closeme && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return on the main keyboard and Enter on the keypad are different Qt keys; both are
        // passed on as 13.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Closeme_KeyPress(13);
        }
        return true;  // every key is discarded
    }
    return BorderlessDialog::eventFilter(watched, event);
}

void Form26::Timer1_Timer() {
    Timer1->stop();
    if (MsgCode == kMsgAlertEntry) {
        Text1->setFocus();
    }
}

// Repeats while the box is open, so the focus comes back to Closeme after a click elsewhere and
// Enter goes on closing the box.
void Form26::Timer2_Timer() {
    Closeme->setFocus();
}

// Uses the same trimmed test as SendAlertAndClose, so a message of spaces keeps Send disabled.
void Form26::Text1_Change() {
    Buttons[4].SetEnabled(!Text1->text().trimmed().isEmpty());
}

// Yes gives kMsgYes and Cancel gives kMsgCancel; any other way of closing through the form's
// handlers gives back `code` itself.
int16_t ShowMessageBox(int16_t code) {
    MsgCode = code;  // word: the box's opening step reads its preset there
    Form26 box;
    ShowModal(box);
    return MsgCode;
}

void InstallProgramMessageBox() {
    // The returned value is worked out before the local keepers are destroyed, so the answer
    // outlives their clean-up of the two words.
    Hooks.ProgramMessage = [](int16_t preset) {
        // The box's preset and answer leave the word once the answer is taken out.
        const MsgCodeKept ended(0);
        if (preset != kMsgAlertEntry) {
            return ShowMessageBox(preset);
        }
        // The alert entry marks a stored alert in DialogCode: a mark left there before it opened
        // is no alert of this entry.
        const DialogCodeKept kept;
        pw::DialogCode = 0;  // word: the alert entry leaves its mark here, read just below
        const int16_t answer = ShowMessageBox(preset);
        return pw::DialogCode == kAlertStored ? kAlertStored : answer;
    };
}

}  // namespace pw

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
#include "platform/modal.h"

#include <QKeyEvent>
#include <QLocale>

namespace pw {

namespace {

constexpr int kMessageBoxWidth = 6360;
constexpr int kMessageBoxHeight = 7275;
const QColor kLineColor = Rgb(117, 117, 117);
const QColor kTitleColor = Rgb(128, 128, 128);
const QColor kSearchColor = Rgb(115, 163, 44);
const QColor kCloseRed = Rgb(175, 52, 52);

constexpr BoundedArray<int, 0, 11> kLineTop = {90,   630,  900,  1170, 1440, 1710,
                                               1980, 2250, 2520, 2790, 3060, 3330};

int LineHeight(int n) {
    switch (n) {
        case 6:
            return 1185;
        case 8:
            return 435;
        case 9:
            return 810;
        default:
            return 405;
    }
}

}  // namespace

Form26::Form26(QWidget* parent) : BorderlessDialog(parent) {
    setObjectName(QStringLiteral("Form26"));
    SetSizeTwips(kMessageBoxWidth, kMessageBoxHeight);
    SetBackground(this, Rgb(248, 248, 248));
    BuildWindow();
    BuildAlertStrip();

    if (MsgCode == kMsgSearchStrip) {
        LoadSearchStrip();
        return;
    }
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
    Image9 = new QLabel(this);
    Image9->setObjectName(ControlName(QStringLiteral("Image9"), 1));
    Image9->setGeometry(TwipsRect(-525, -30, 7965, 495));
    Image9->setScaledContents(true);
    Image9->setPixmap(HeaderBandPixmap(Image9->size()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(HeaderBandPixmap(Image9->size(), true));
    Image1->hide();

    for (int n = 0; n < 12; ++n) {
        auto* line = n == 0 ? new CaptionLabel(this) : new QLabel(this);
        line->setTextFormat(Qt::PlainText);  // the lines carry names and stored texts
        line->setObjectName(ControlName(QStringLiteral("Label6"), n));
        line->setAttribute(Qt::WA_TranslucentBackground);
        if (n == 0) {
            line->setGeometry(TwipsRect(45, 90, 6255, 375));
            line->setFont(ProgramFont(12));
            line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            SetTextColor(line, kTitleColor);
            line->setCursor(ProgramCursor());
        } else if (n == 1) {
            line->setGeometry(TwipsRect(180, 630, 5925, 5640));
            line->setWordWrap(true);
            line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            line->setFont(ProgramFont(11.25));
            SetTextColor(line, kLineColor);
        } else {
            line->setGeometry(TwipsRect(180, kLineTop[n], 5925, LineHeight(n)));
            line->setWordWrap(n == 6);
            line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            line->setFont(ProgramFont(11.25));
            SetTextColor(line, kLineColor);
        }
        Label6[n] = line;
    }

    constexpr BoundedArray<int, 0, 2> kFaceLeft = {4740, 3285, 1830};
    const BoundedArray<QString, 0, 2> kCaptions = {QStringLiteral("No"), QStringLiteral("Yes"),
                                                   QStringLiteral("Cancel")};
    for (int i = 0; i < 3; ++i) {
        Buttons[i] = MakeIconButton(this, ControlName(QStringLiteral("iconbutton"), i),
                                    ControlName(QStringLiteral("IconLabel"), i),
                                    QRect(kFaceLeft[i], 6555, 1440, 570), 6675, kCaptions[i]);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    Buttons[2].SetVisible(false);

    Closeme = new QLineEdit(this);
    Closeme->setObjectName(QStringLiteral("Closeme"));
    Closeme->setGeometry(TwipsRect(180, 8640, 1200, 300));
    Closeme->installEventFilter(this);

    Trimmer = new QLabel(this);
    Trimmer->setTextFormat(Qt::PlainText);
    Trimmer->setObjectName(QStringLiteral("Trimmer"));
    Trimmer->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Form26::Timer1_Timer);
    Timer1->start();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(60);
    connect(Timer2, &QTimer::timeout, this, &Form26::Timer2_Timer);
}

void Form26::BuildAlertStrip() {
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(TwipsRect(-15, 465, kMessageBoxWidth + 30, 2070 - 465));
    SetBackground(Picture2, Rgb(248, 248, 248));
    Picture2->hide();

    struct Design {
        int left, top, width;
        const char* text;
        double points;
    };
    const BoundedArray<Design, 0, 4> kLabels = {{{
        {255, 150, 3450, "Enter a short message to management.", 9.75},
        {3750, 165, 2200, "(50 Characters Max)", 8.25},
        {270, 960, 1185, "Message Time :", 8.25},
        {1455, 960, 2500, "", 8.25},
        {1485, 1185, 2500, "", 8.25},
    }}};
    for (int i = 0; i < 5; ++i) {
        const Design& d = kLabels[i];
        auto* label = new QLabel(QString::fromLatin1(d.text), Picture2);
        label->setObjectName(ControlName(QStringLiteral("Label2"), i));
        label->setGeometry(TwipsRect(d.left, d.top, d.width, 255));
        label->setFont(ProgramFont(d.points));
        SetTextColor(label, kLineColor);
        Label2[i] = label;
    }
    Text1 = new QLineEdit(Picture2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(360, 495, 5610, 345));
    Text1->setFont(ProgramFont(9.75));
    Text1->setMaxLength(50);
    connect(Text1, &QLineEdit::textChanged, this, &Form26::Text1_Change);

    Buttons[4] = MakeIconButton(Picture2, ControlName(QStringLiteral("iconbutton"), 4),
                                ControlName(QStringLiteral("IconLabel"), 4),
                                QRect(4110, 915, 1440, 570), 1035, QStringLiteral("Send"));
    Buttons[4].SetEnabled(false);
    connect(Buttons[4].caption, &ClickLabel::clicked, this, [this] { IconLabel_Click(4); });
    Buttons[3] =
        MakeIconButton(Picture2, ControlName(QStringLiteral("iconbutton"), 3),
                       ControlName(QStringLiteral("IconLabel"), 3), QRect(5640, 960, 450, 450),
                       1035, QStringLiteral("X"), 12, FaceStyle::Close);
    SetTextColor(Buttons[3].caption, kCloseRed);
    connect(Buttons[3].caption, &ClickLabel::clicked, this, [this] { IconLabel_Click(3); });
}

void Form26::LoadSearchStrip() {
    Label6[0]->setText(QStringLiteral("Searching for your card ....."));
    SetTextColor(Label6[0], kSearchColor);
    SetHeightTwips(450);
}

void Form26::LoadAlertEntry() {
    Picture2->show();
    Picture2->raise();
    SetHeightTwips(2070);
    Label6[0]->setText(QStringLiteral("Send Alert Message"));
    MainFace* face = ActiveMainFace();
    const QDate shown = face != nullptr ? face->ShownDate() : Today();
    Label2[4]->setText(WeekdayName(shown.dayOfWeek(), false) + QStringLiteral(" - ") +
                       MonthName(shown.month(), true) + QLatin1Char(' ') +
                       QString::number(shown.day()) + QStringLiteral(", ") +
                       QString::number(shown.year()));
    const QTime t = Now().time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QLocale locale = QLocale::system();
    QString ampm = t.hour() < 12 ? locale.amText() : locale.pmText();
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
        Image9->setPixmap(Image1->pixmap());
        Label6[0]->setFont(ProgramFont(12, true));
        SetTextColor(Label6[0], Qt::white);
    }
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
    if (preset.enterCloses) {
        Timer2->start();
        Timer2_Timer();
    }
    if (preset.shrink != 0) {
        for (int i = 0; i < 3; ++i) {
            Buttons[i].MoveUp(preset.shrink);
        }
        SetHeightTwips(kMessageBoxHeight - preset.shrink);
    }
}

void Form26::IconLabel_Click(int index) {
    if (index == 4) {
        SendAlertAndClose();
        return;
    }
    if (index == 1 || index == 2) {
        MsgCode = MessageAnswer(MsgCode, index);
    }
    Timer1->stop();
    Timer2->stop();
    done(QDialog::Accepted);
}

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
    if (MainFace* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(CountAlerts(Alerts)));
    }
    pw::DialogCode = kAlertStored;
    Timer1->stop();
    Timer2->stop();
    done(QDialog::Accepted);
}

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

void Form26::Timer2_Timer() {
    Closeme->setFocus();
}

void Form26::Text1_Change() {
    Buttons[4].SetEnabled(!Text1->text().trimmed().isEmpty());
}

int16_t ShowMessageBox(int16_t code) {
    MsgCode = code;
    Form26 box;
    ShowModal(box);
    return MsgCode;
}

void InstallProgramMessageBox() {
    Hooks.ProgramMessage = [](int16_t preset) {
        const int16_t answer = ShowMessageBox(preset);
        MsgCode = 0;
        // The alert entry marks a stored alert in DialogCode.
        return preset == kMsgAlertEntry && pw::DialogCode == kAlertStored ? kAlertStored : answer;
    };
}

}  // namespace pw

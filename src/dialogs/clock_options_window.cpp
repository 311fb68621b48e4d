#include "dialogs/clock_options_window.h"

#include "core/codes.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/clock_options.h"
#include "dialogs/window_pictures_ui.h"

#include <QFrame>

namespace pw {

namespace {

constexpr int kWidth = 6420;
constexpr int kHeight = 3030;

// An etched line across the window: grey with a white line under it.
void Separator(QWidget* window, int top) {
    for (const auto& [offset, color] :
         {std::pair{0, QColor(160, 160, 160)}, std::pair{15, QColor(Qt::white)}}) {
        auto* line = new QFrame(window);
        line->setGeometry(TwipsRect(0, top + offset, kWidth, 15));
        SetBackground(line, color);
    }
}

}  // namespace

Form11::Form11(QWidget* parent) : BorderlessDialog(parent) {
    setObjectName(QStringLiteral("Form11"));
    SetSizeTwips(kWidth, kHeight);
    SetBackground(this, Rgb(244, 246, 250));
    CaptionLbl = MakeCaptionBand(this, kWidth, kWidth);
    CaptionLbl->setGeometry(TwipsRect(-15, 75, kWidth, 435));
    CaptionLbl->setToolTip(QStringLiteral(" Drag Bar "));
    CaptionLbl->setAlignment(Qt::AlignCenter);
    ResetWindow = new ClickLabel(this);
    ResetWindow->setObjectName(QStringLiteral("ResetWindow"));
    ResetWindow->setGeometry(TwipsRect(-15, -15, 390, 390));
    // The same re-center picture the e-mail settings mode of this window shows.
    ResetWindow->setPixmap(
        DrawWindowPicture(QStringLiteral("view-restore"), ResetWindow->size(), PictureLook::Face));
    ResetWindow->setToolTip(QStringLiteral("  Re-Center Window  "));
    ResetWindow->setCursor(ProgramCursor());
    connect(ResetWindow, &ClickLabel::clicked, this, [this] { ResetWindow_Click(); });

    const ClockOptionsTexts texts =
        ClockOptionsQuestionTexts(pw::DialogCode, TheOpenCard.CurCard[1].Rounding);
    CaptionLbl->setText(texts.caption);
    Label1[0] =
        AddLabel(QStringLiteral("Label1"), 0, TwipsRect(-15, 690, 6390, 225), texts.tolerance);
    Label1[1] =
        AddLabel(QStringLiteral("Label1"), 1, TwipsRect(-15, 1050, 6390, 375), texts.rounding);
    for (QLabel* l : Label1) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    Label2[0] =
        AddLabel(QStringLiteral("Label2"), 0, TwipsRect(-75, 1710, 1860, 405), texts.choice);
    Label2[0]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2[1] =
        AddLabel(QStringLiteral("Label2"), 1, TwipsRect(3495, 1710, 2580, 270),
                 QStringLiteral("or") + QString(27, QLatin1Char(' ')) + QStringLiteral("Time"));
    Separator(this, 1425);
    Separator(this, 2250);

    struct Place {
        int index;
        QRect face;
        int captionTop;
        const char* caption;
    };
    const std::array<Place, 3> places = {Place{0, QRect(3780, 2370, 1440, 570), 2490, "Cancel"},
                                         Place{1, QRect(3780, 1575, 1440, 570), 1710, "Exact"},
                                         Place{2, QRect(1905, 1575, 1440, 570), 1695, "Rounded"}};
    for (const Place& p : places) {
        IconButton b =
            MakeIconButton(this, QStringLiteral("iconbutton"), QStringLiteral("IconLabel"), p.face,
                           p.captionTop, QString::fromLatin1(p.caption), 12, FaceStyle::Plain);
        b.face->setObjectName(ControlName(QStringLiteral("iconbutton"), p.index));
        b.caption->setObjectName(ControlName(QStringLiteral("IconLabel"), p.index));
        const int index = p.index;
        connect(b.caption, &ClickLabel::clicked, this, [this, index] { IconLabel_Click(index); });
        Buttons[p.index] = b;
    }
    Beep();
}

QLabel* Form11::AddLabel(const QString& name, int index, const QRect& twips, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(ControlName(name, index));
    label->setGeometry(twips);
    label->setFont(ProgramFont(10));
    SetTextColor(label, Rgb(60, 60, 70));
    return label;
}

void Form11::IconLabel_Click(int index) {
    if (index < kOptionCancel || index > kOptionRounded) {
        return;
    }
    pw::DialogCode = static_cast<int16_t>(index);
    done(index);
}

void Form11::ResetWindow_Click() {
    if (QWidget* owner = parentWidget()) {
        move(owner->window()->pos());
    }
}

}  // namespace pw

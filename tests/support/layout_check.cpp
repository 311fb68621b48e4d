#include "support/layout_check.h"

#include "dialogs/control_tree_ui.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

#include <optional>

namespace pw::test {

namespace {

// Controls placed over each other on purpose: in the window named `window` (a pattern; ".*" for
// every window), a control whose object name matches `first` may lie over one matching
// `second`.
struct AllowedOverlap {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};

// clang-format off
const AllowedOverlap kAllowedOverlaps[] = {
    // Buttons drawn as a face with a caption lying on it.
    {".*", "IconLabel(_\\d+)?|Iconlbl(_\\d+)?", "iconbutton(_\\d+)?|iconbut(_\\d+)?|ibutton(_\\d+)?|Ibutton2(_\\d+)?", "a button's caption lies on its face"},
    {"Form19", "But5_\\d+|But7_\\d+", "Frame5_\\d+|Frame7_\\d+", "a button of the card archive's panels lies on its face"},
    {".*", "Label39_\\d+|Label34_\\d+", "ibutton34_\\d+", "a command button's caption lies on its face"},
    {"Form1", "MgrCommandLbl_\\d+", "MgrCommand_\\d+", "a card panel command's caption lies on its face"},
    {"Form10", "Label2_\\d+", "iconbutton_\\d+", "a message center button's caption lies on its face"},
    {"Form13", "Label3_\\d+", "iconbutton_\\d+", "a composer button's caption lies on its face"},
    {"Form1", "Label16_\\d+", "SSRibbon3_\\d+", "a ribbon button's caption lies on its face"},
    {"Form1", "SSRibbon3_1[0-3]", "SSRibbon3_\\d", "the greyed covers lie over Edit, Print, Comp. and Break"},
    {"Form3", "Button1Lbl_\\d+", "Button1_\\d+", "a toolbar button's caption lies on its face"},
    {"Form7", "EnterButLbl", "EnterBut", "the Enter key's caption lies on its face"},
    {"Form7", "Label4_\\d+", "Image2_\\d+", "a key's caption lies on its face"},
    // A window's caption band carries its small buttons.
    {".*", "CaptionLbl", "iconbutton_\\d+|IconLabel_\\d+|iconbut_\\d+|Iconlbl_\\d+|ResetWindow|Help|Image2(_\\d+)?", "the close, help and re-centre pictures lie on the caption band"},
    {"Form26", "Image9_1", "Label6_0", "the title lies on the title band"},
    {"Form1", "Image9_2|Label30", "Label30|Label22_1|MinBut|Image9_0|Image27", "the band and the drag bar lie under the version and the window's buttons"},
    // Panels laid over the window while they are open.
    {"Form1", "TC_Editor", ".*", "the card editor is laid over the window while it is open"},
    {"Form1", "MgrPanel", ".*", "the manager's card panel slides over the window"},
    {"Form1", "CardBack", ".*", "the card back lies where the face lies; turning the card raises it"},
    {"Form1", "SSPanel7|Panel1", "Panel1|SSPanel23|Picture7_\\d+|EditedTimes|CardOverButton|Image8|Panel_[0-6]|RackPanel|SSPanel19", "the card face lies on its shadow, over the rack, with the project bar, legend, turn-over button and day panels on it"},
    {"Form1", "SSPanel2|Picture5|Picture11", "SSPanel9|Picture5|Picture11", "the action ribbon lies in its frames"},
    {"Form1", "TimeLabel_\\d+", "TimeLabel_\\d+", "the slots of the time grid share their borders"},
    {"Form1", "Image7_[45]", "Label6_7|EditorCaption|ProjBut", "the card panel's and the editor's titles lie on their title bands"},
    {"Form1", "Panels_4", "Panels_[23]", "the compensation page is laid over the editor's keypad and time pages"},
    {"Form1", "Panel4", "Image9_2|Image1_33", "the icon bar tucks under the caption band and the company strip's picture"},
    {"Form3", "Image1_\\d+|Label14_5", "EditPanel", "the toolbar's faces and the status line reach over the field panel's empty margins"},
    {"Form4", "Picture10_3", "Picture5_0", "the holiday editor is laid over the holiday list"},
    {"Form4", "Picture6", ".*", "the working panel lies over the window while cards are made"},
    {"Form8", "Image[23]Lbl(_\\d+)?", "Image[23](_\\d+)?", "a command's caption lies on its face"},
    {"Form19", "Label3", "iconbutton_5|IconLabel_5", "the close picture lies on the title band"},
    {"Form19", "Label2_[3-5]", "Label2_[0-2]", "a column's heading lies on its band"},
    {"Form19", "Ind_\\d+", "List1", "the in and out marks lie in the list's margin beside their rows"},
    {"Form22", "AlarmSet", ".*", "the time picker pops up over the alarm it sets"},
    {"Form23", "Picture[25]", ".*", "the open card's projects and the alerts are laid over the list window"},
    {"Form9", "HScroll2", "Label7", "the month lies between the scroll bar's arrows"},
    {"Form11", "Label2_1", "iconbutton_1|IconLabel_1|iconbutton_0|IconLabel_0", "the buttons lie in the gaps of the line \"Clock In Using ... or ... Time\""},
    {"Form11", "CaptionLbl|Label6_\\d+", "Picture1|Label6_\\d+|TimeLbl_\\d+", "the settings lie just under the caption band; the hours and am/pm lie in their boxes"},
    {"Form14", "Panel2", "Label2_1", "the export file name panel is laid over the backup choices"},
    {"Form20", "Picture1", ".*", "the workstation list is laid over the settings while it is shown"},
    {"Form20", "Picture3|Text1|Picture2", "Picture4|PassChar", "the caret strip and the password marks lie in the password box"},
    {"Form1", "SSPanel23", "CardBack", "the project selector lies on the card back, in the room left for it above the leave rows"},
    {"Form1", "Panel_[56]", "Panel_[56]|Panel1|SSPanel7|SSPanel23|EditedTimes|CardOverButton", "the day before the card is shown over the card's first row"},
    {"Form1", "Image(10|19|30|31)|iconbutton_[78]", "SSPanel2|SSPanel9|Picture5|Picture11", "the window's small picture buttons lie under the action ribbon's left frame"},
    {"Form1", "RackPanel", "Picture7_\\d+", "the card's side buttons lie beside the rack's place"},
    {"Form3", "tpos_\\d+", "Label1_\\d+|Text1", "a field's text and its editor lie in the field's frame"},
    {"Form3", "Picture12", ".*", "the filing status legend pops up over the fields"},
    {"Form3", "SetTimePanel", "Label36|BrownArrow_4", "the panel of time spinners opens over the workstation row, whose list it holds shut"},
    {"Form3", "Text1", "Label1_\\d+", "the in-place editor lies on the field it edits"},
    {"Form3", "EditPanel|Picture20|Picture21", "Picture20|Picture21|Label14|Image1", "the accrued leave and results panels are laid over the field panel"},
    {"Form7", "NamePanel", "Image2_\\d+|Label4_\\d+|Label2", "the list of names is laid over the keys"},
    {"Form17", "Panel2", ".*", "the layout's panel is laid over the print choices"},
    {"Form12", "Picture1|Picture2|Picture3", "Picture1|Picture2|Picture3", "the keyboard and the password strip lie on the prompt"},
};
// clang-format on

// Captions that lie against a control or a window's edge by design: in the window named
// `window`, the caption of a control matching `caption` may reach the edge of, or lie close to,
// the container or control matching `other`.
struct CaptionAgainst {
    const char* window;
    const char* caption;
    const char* other;
    const char* reason;
};

// clang-format off
const CaptionAgainst kCaptionsAgainst[] = {
    {"Form22|Form23", "CaptionLbl", "Form22|Form23", "the title starts at the left end of its band, as a window's own title does"},
    {"Form1", "Label22_1", "Panel4", "the version lies on the caption band, which covers the icon bar's upper edge"},
    {"Form26", "Label2_2", "Label2_3", "the time of an alert follows its heading on the same line"},
};
// clang-format on

bool FullMatch(const char* pattern, const QString& text);

bool AgainstByDesign(const QWidget* window, const QWidget* w, const QWidget* other) {
    for (const CaptionAgainst& allowed : kCaptionsAgainst) {
        if (FullMatch(allowed.window, window->objectName()) &&
            FullMatch(allowed.caption, w->objectName()) &&
            FullMatch(allowed.other, other->objectName())) {
            return true;
        }
    }
    return false;
}

bool FullMatch(const char* pattern, const QString& text) {
    // The patterns are the tables' own literals, met for every pair of controls of every window:
    // each is compiled once and kept for the process, which only tests run.
    static QHash<const char*, QRegularExpression> compiled;
    auto it = compiled.constFind(pattern);
    if (it == compiled.cend()) {
        QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
        re.optimize();
        it = compiled.insert(pattern, re);
    }
    return it->match(text).hasMatch();
}

bool Allowed(const QString& window, const QString& a, const QString& b) {
    for (const AllowedOverlap& allowed : kAllowedOverlaps) {
        if (!FullMatch(allowed.window, window)) {
            continue;
        }
        if ((FullMatch(allowed.first, a) && FullMatch(allowed.second, b)) ||
            (FullMatch(allowed.first, b) && FullMatch(allowed.second, a))) {
            return true;
        }
    }
    return false;
}

// True when `pixmap` has at least one pixel that is not fully see-through.
bool ShowsSomething(const QPixmap& pixmap) {
    if (pixmap.isNull()) {
        return false;
    }
    if (!pixmap.hasAlphaChannel()) {
        return true;
    }
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Picture controls the design leaves empty on purpose, shown without anything in them: in the
// window named `window` (a pattern), a control whose object name matches `control`.
struct LeftEmpty {
    const char* window;
    const char* control;
    const char* reason;
};

// clang-format off
const LeftEmpty kLeftEmpty[] = {
    {"Form1", "Picture11", "the plate under the action ribbon: a raised face with nothing to name"},
    {"Form1", "Image8", "the thin raised strip along the top edge of the card"},
};
// clang-format on

bool LeftEmptyOnPurpose(const QString& window, const QString& control) {
    for (const LeftEmpty& empty : kLeftEmpty) {
        if (FullMatch(empty.window, window) && FullMatch(empty.control, control)) {
            return true;
        }
    }
    return false;
}

QList<const QWidget*> ShownControls(const QWidget* parent, const QWidget* window);

// True when a shown control carrying a caption lies on `w`: one of `siblings` or one inside it.
bool CaptionLiesOn(const QWidget* w, const QWidget* window, const QList<const QWidget*>& siblings) {
    QList<const QWidget*> near = siblings;
    near << ShownControls(w, window);
    for (const QWidget* other : near) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(other)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(other)) {
            text = button->text();
        }
        const QRect place =
            other->parentWidget() == w ? other->geometry().translated(w->pos()) : other->geometry();
        if (other != w && !text.trimmed().isEmpty() && place.intersects(w->geometry())) {
            return true;
        }
    }
    return false;
}

// True when `pixmap` is a plain painted button face, in any of the faces' looks.
bool IsPlainFace(const QPixmap& pixmap) {
    if (pixmap.isNull()) {
        return false;
    }
    const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (FaceStyle style : {FaceStyle::Plain, FaceStyle::Key, FaceStyle::Close}) {
        const QImage face = ButtonFacePixmap(pixmap.size(), style)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (face == shown) {
            return true;
        }
    }
    return false;
}

// A control made as a picture shows what it stands for: a caption of its own, or what its mark
// (kPictureShownProperty) names: its picture from the picture table, a band of its colour, a
// face with a caption lying on it, a picture the program draws. A plain face alone is not
// enough: it looks the same whatever the control does.
void CheckPicture(const QWidget* w, const QWidget* window, const QList<const QWidget*>& siblings,
                  QStringList& faults) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label == nullptr || !label->property(kPictureControlProperty).toBool() ||
        LeftEmptyOnPurpose(window->objectName(), w->objectName())) {
        return;
    }
    const std::optional<PictureFill> fill = PictureShown(label);
    const QString name = w->objectName();
    const QString in = window->objectName();
    if (!label->text().trimmed().isEmpty()) {
        // A label shows either its text or its picture: a text given later puts the picture of
        // the table out.
        if (fill == PictureFill::Table) {
            faults << QStringLiteral("%1 shows \"%2\" in place of its picture in %3")
                          .arg(name, label->text().trimmed(), in);
        }
        return;
    }
    const bool band = label->autoFillBackground() && label->palette().window().color().alpha() != 0;
    const bool shows = fill == PictureFill::Band ? band : ShowsSomething(label->pixmap());
    if (!fill.has_value() || !shows) {
        faults << QStringLiteral("%1 shows no picture in %2").arg(name, in);
    } else if (fill == PictureFill::Caption) {
        if (!CaptionLiesOn(w, window, siblings)) {
            faults
                << QStringLiteral("%1 shows a plain face without its caption in %2").arg(name, in);
        }
    } else if (fill != PictureFill::Band && IsPlainFace(label->pixmap())) {
        faults
            << QStringLiteral("%1 shows a plain face in place of its picture in %2").arg(name, in);
    }
}

// A drawn frame or line: a decoration that lies around or between controls, not a control.
bool IsDrawing(const QWidget* w) {
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame != nullptr && w->testAttribute(Qt::WA_TransparentForMouseEvents) &&
           (frame->frameShape() == QFrame::Box || frame->frameShape() == QFrame::HLine ||
            frame->frameShape() == QFrame::VLine);
}

// The controls of the program inside `parent`: named, shown, and not the inner parts of a
// list, a drop-down or another compound control.
QList<const QWidget*> ShownControls(const QWidget* parent, const QWidget* window) {
    QList<const QWidget*> result;
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (w == nullptr || w->isWindow() || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(window)) {
            continue;
        }
        result << w;
    }
    return result;
}

bool IsCompound(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr;
}

QString SizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The room a caption needs in its control's font, or an empty size when it has no caption.
QSize NeededRoom(const QWidget* w, QSize* room) {
    const QFontMetrics fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        QString text = label->text();
        while (!text.isEmpty() && text.back().isSpace()) {
            text.chop(1);
        }
        if (text.isEmpty() || !label->pixmap().isNull() || Qt::mightBeRichText(text)) {
            return QSize();
        }
        const int margin = label->margin();
        const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        *room = inside.size();
        if (label->wordWrap()) {
            const QRect bound = fm.boundingRect(QRect(0, 0, inside.width(), 100000),
                                                Qt::TextWordWrap | label->alignment(), text);
            return QSize(bound.width(), bound.height());
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
        return QSize(widest, fm.ascent() + fm.descent() + (lines.size() - 1) * fm.lineSpacing());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = button->text().trimmed();
        if (text.isEmpty()) {
            return QSize();
        }
        *room = button->size();
        const QStyle* style = button->style();
        int extra = 0;
        if (qobject_cast<const QCheckBox*>(button) != nullptr) {
            extra = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
            extra = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        } else if (qobject_cast<const QPushButton*>(button) != nullptr) {
            extra = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                    2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        }
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        return QSize(fm.horizontalAdvance(shown) + extra, fm.ascent() + fm.descent());
    }
    return QSize();
}

// Where a control shows itself, in its container: a label that only carries a text occupies
// the text's place, so that the empty rest of a tall or wide label covers nothing; a label
// with neither text nor picture nor a face of its own occupies nothing.
QRect Occupied(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label == nullptr || !label->pixmap().isNull() || label->autoFillBackground()) {
        return w->geometry();
    }
    const QString text = label->text();
    if (text.trimmed().isEmpty()) {
        return QRect();
    }
    const int margin = label->margin();
    const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = static_cast<int>(label->alignment()) |
                      (label->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
    const QFontMetrics fm(label->font());
    QRect textRect = fm.boundingRect(inside, flags, text);
    if (!label->wordWrap() && !text.contains(QLatin1Char('\n'))) {
        // Spaces in front of or behind a caption move it and show nothing.
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead).isSpace()) {
            ++lead;
        }
        const QString shown = text.trimmed();
        const int start = textRect.left() + fm.horizontalAdvance(text.left(lead));
        textRect = QRect(start, textRect.top(), fm.horizontalAdvance(shown), textRect.height());
    }
    return (textRect & label->rect()).translated(label->pos());
}

void CheckCaption(const QWidget* w, QStringList& faults) {
    QSize room;
    const QSize needed = NeededRoom(w, &room);
    if (needed.isEmpty()) {
        return;
    }
    // A line's height counts the descent under its lowest letters: one pixel of it may go.
    if (needed.width() > room.width() || needed.height() > room.height() + 1) {
        const QString caption = qobject_cast<const QLabel*>(w)
                                    ? qobject_cast<const QLabel*>(w)->text()
                                    : qobject_cast<const QAbstractButton*>(w)->text();
        faults << QStringLiteral("\"%1\" does not fit %2: needs %3, has %4")
                      .arg(caption.trimmed(), w->objectName(), SizeText(needed), SizeText(room));
    }
}

// Where the caption of `w` is drawn, in the coordinates of `window`, whole, as far as its text
// reaches even where its control or a container cuts it off; nothing for a control without a
// caption or one that wraps it onto more lines.
std::optional<QRect> CaptionPlace(const QWidget* w, const QWidget* window) {
    QRect place;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
            Qt::mightBeRichText(text)) {
            return std::nullopt;
        }
        const int margin = label->margin();
        const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QFontMetrics fm(label->font());
        place = fm.boundingRect(inside, static_cast<int>(label->alignment()), text);
        if (!text.contains(QLatin1Char('\n'))) {
            // Spaces in front of or behind a caption move it and show nothing.
            qsizetype lead = 0;
            while (lead < text.size() && text.at(lead).isSpace()) {
                ++lead;
            }
            const int start = place.left() + fm.horizontalAdvance(text.left(lead));
            place = QRect(start, place.top(), fm.horizontalAdvance(text.trimmed()), place.height());
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QString text = button->text().trimmed();
        text.remove(QLatin1Char('&'));
        if (text.isEmpty() || qobject_cast<const QPushButton*>(button) == nullptr) {
            return std::nullopt;
        }
        const QFontMetrics fm(button->font());
        place = QRect(QPoint(), QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent()));
        place.moveCenter(button->rect().center());
    } else {
        return std::nullopt;
    }
    return place.translated(w->mapTo(window, QPoint(0, 0)));
}

// The box the letters of the caption of `w` fill, in the coordinates of `window`: the caption's
// place less the room the font keeps above its tallest and below its lowest letters, so that
// lines set one under the other or a caption right under a box do not count as touching. A
// caption of more lines keeps its whole place. Nothing for a control without a caption.
std::optional<QRect> GlyphPlace(const QWidget* w, const QWidget* window) {
    const std::optional<QRect> place = CaptionPlace(w, window);
    if (!place) {
        return std::nullopt;
    }
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text().trimmed();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text().trimmed();
        text.remove(QLatin1Char('&'));
    }
    if (text.contains(QLatin1Char('\n'))) {
        return place;
    }
    const QFontMetrics fm(w->font());
    const QRect ink = fm.tightBoundingRect(text);
    const int baseline = place->top() + fm.ascent();
    return QRect(place->left() + std::max(0, ink.left()), baseline + ink.top(),
                 std::min(place->width(), ink.width()), ink.height());
}

// Where a tick box or an option button shows itself: its mark and its caption, not the empty
// rest of its rectangle; in the coordinates of its container.
QRect MarkAndCaption(const QAbstractButton* button) {
    const QStyle* style = button->style();
    const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
    const int mark = style->pixelMetric(
        check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    const int spacing = style->pixelMetric(
        check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
        button);
    QString text = button->text().trimmed();
    text.remove(QLatin1Char('&'));
    const int width = text.isEmpty()
                          ? mark
                          : mark + spacing + QFontMetrics(button->font()).horizontalAdvance(text);
    return QRect(button->pos(), QSize(std::min(width, button->width()), button->height()));
}

// The place of `w` in the coordinates of `window`.
QRect PlaceIn(const QWidget* w, const QWidget* window) {
    return w == window ? window->rect() : QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Room a caption keeps from the window's left and right edges: one drawn up to the edge looks
// cut off there.
constexpr int kWindowEdgeRoom = 2;

// A caption shows whole: no container of its control cuts it off (a pixel of rounding aside),
// and it keeps clear of the window's left and right edges.
void CheckCaptionShown(const QWidget* w, const QWidget* window, QStringList& faults) {
    const std::optional<QRect> place = CaptionPlace(w, window);
    if (!place) {
        return;
    }
    for (const QWidget* a = w->parentWidget(); a != nullptr; a = a->parentWidget()) {
        const QRect room = PlaceIn(a, window);
        const int edge = a == window ? kWindowEdgeRoom : -1;
        // One wholly outside lies out of sight on purpose, beyond the visible width.
        const bool partly = place->intersects(room.adjusted(edge, 0, -edge, 0));
        if (partly &&
            (place->left() < room.left() + edge || place->right() > room.right() - edge) &&
            !AgainstByDesign(window, w, a)) {
            faults << QStringLiteral("\"%1\" of %2 is cut off by the edge of %3")
                          .arg(qobject_cast<const QLabel*>(w)
                                   ? qobject_cast<const QLabel*>(w)->text().trimmed()
                                   : qobject_cast<const QAbstractButton*>(w)->text().trimmed(),
                               w->objectName(), a->objectName());
            return;
        }
        if (a == window) {
            return;
        }
    }
}

// `w` and the containers it lies in, up to the window.
QList<const QWidget*> SelfAndContainers(const QWidget* w, const QWidget* window) {
    QList<const QWidget*> chain;
    for (const QWidget* a = w; a != nullptr && a != window; a = a->parentWidget()) {
        chain << a;
    }
    return chain;
}

// True when `a` or one of its containers may lie over `b` or one of its containers.
bool AllowedAcross(const QWidget* window, const QWidget* a, const QWidget* b) {
    const QList<const QWidget*> first = SelfAndContainers(a, window);
    const QList<const QWidget*> second = SelfAndContainers(b, window);
    for (const QWidget* x : first) {
        for (const QWidget* y : second) {
            if (x != y && Allowed(window->objectName(), x->objectName(), y->objectName())) {
                return true;
            }
        }
    }
    return false;
}

void CollectShown(const QWidget* parent, const QWidget* window, QList<const QWidget*>& all) {
    for (const QWidget* w : ShownControls(parent, window)) {
        all << w;
        if (!IsCompound(w)) {
            CollectShown(w, window, all);
        }
    }
}

// Room a caption keeps from every other control: text closer than that looks pressed against it.
constexpr int kClear = 2;

// A caption lies clear of every other control of the window, in its own container or in
// another: no control covers its text, nor comes closer than kClear to it. Controls placed over
// each other on purpose (the table above), or over the containers of each other, are let be.
void CheckCaptionsClear(const QWidget* window, const QList<const QWidget*>& all,
                        QStringList& faults) {
    QList<QRect> places;
    QList<bool> letters;  // the place is the letters of a caption
    for (const QWidget* w : all) {
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const bool textOnly = label != nullptr && label->pixmap().isNull() &&
                              !label->autoFillBackground() && !label->text().trimmed().isEmpty();
        const std::optional<QRect> glyphs =
            textOnly ? GlyphPlace(w, window) : std::optional<QRect>();
        letters << glyphs.has_value();
        if (IsDrawing(w)) {
            places << QRect();
        } else if (glyphs) {
            places << (*glyphs & PlaceIn(w, window));
        } else if (button != nullptr && qobject_cast<const QPushButton*>(button) == nullptr) {
            places << MarkAndCaption(button).translated(PlaceIn(w, window).topLeft() - w->pos());
        } else {
            places << Occupied(w).translated(PlaceIn(w, window).topLeft() - w->pos());
        }
        // Only as far as its containers show it.
        for (const QWidget* a = w->parentWidget(); a != nullptr && a != window;
             a = a->parentWidget()) {
            places.back() &= PlaceIn(a, window);
        }
    }
    for (const QWidget* w : all) {
        const std::optional<QRect> caption = CaptionPlace(w, window);
        if (!caption || !caption->intersects(window->rect())) {
            continue;  // none, or out of sight beyond the window's edge
        }
        // Beside other letters a caption counts by its own letters; beside a face, a box or a
        // panel by the whole height of its line.
        const QRect line = caption->adjusted(-kClear, -kClear, kClear, kClear);
        const QRect ink = GlyphPlace(w, window)->adjusted(-kClear, -kClear, kClear, kClear);
        for (qsizetype i = 0; i < all.size(); ++i) {
            const QWidget* other = all[i];
            const QRect near = letters[i] ? ink : line;
            if (other == w || other->isAncestorOf(w) || w->isAncestorOf(other) ||
                !near.intersects(places[i]) || AllowedAcross(window, w, other) ||
                AgainstByDesign(window, w, other) || AgainstByDesign(window, other, w)) {
                continue;
            }
            faults << QStringLiteral("the caption of %1 touches %2 in %3")
                          .arg(w->objectName(), other->objectName(), window->objectName());
        }
    }
}

void Walk(const QWidget* parent, const QWidget* window, QStringList& faults) {
    const QList<const QWidget*> controls = ShownControls(parent, window);
    const QRect inside = parent->rect();
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls[i];
        CheckCaption(a, faults);
        CheckPicture(a, window, controls, faults);
        if (IsDrawing(a)) {
            continue;
        }
        const QRect ra = Occupied(a) & inside;
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* b = controls[j];
            if (IsDrawing(b)) {
                continue;
            }
            const QRect overlap = ra & Occupied(b);
            if (overlap.isEmpty() ||
                Allowed(window->objectName(), a->objectName(), b->objectName())) {
                continue;
            }
            faults << QStringLiteral("%1 and %2 overlap by %3 in %4")
                          .arg(a->objectName(), b->objectName(), SizeText(overlap.size()),
                               parent->objectName());
        }
        if (!IsCompound(a)) {
            Walk(a, window, faults);
        }
    }
}

}  // namespace

QStringList LayoutFaults(const QWidget* window) {
    QStringList faults;
    Walk(window, window, faults);
    return faults;
}

QStringList CaptionRoomFaults(const QWidget* window) {
    QList<const QWidget*> all;
    CollectShown(window, window, all);
    QStringList faults;
    for (const QWidget* w : all) {
        CheckCaptionShown(w, window, faults);
    }
    CheckCaptionsClear(window, all, faults);
    return faults;
}

}  // namespace pw::test

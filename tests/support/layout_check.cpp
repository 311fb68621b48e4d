#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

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
    {".*", "IconLabel(_\\d+)?", "iconbutton(_\\d+)?", "a button's caption lies on its face"},
};
// clang-format on

bool FullMatch(const char* pattern, const QString& text) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return re.match(text).hasMatch();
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
    const QRect textRect = QFontMetrics(label->font()).boundingRect(inside, flags, text);
    return (textRect & label->rect()).translated(label->pos());
}

void CheckCaption(const QWidget* w, QStringList& faults) {
    QSize room;
    const QSize needed = NeededRoom(w, &room);
    if (needed.isEmpty()) {
        return;
    }
    if (needed.width() > room.width() || needed.height() > room.height()) {
        const QString caption = qobject_cast<const QLabel*>(w)
                                    ? qobject_cast<const QLabel*>(w)->text()
                                    : qobject_cast<const QAbstractButton*>(w)->text();
        faults << QStringLiteral("\"%1\" does not fit %2: needs %3, has %4")
                      .arg(caption.trimmed(), w->objectName(), SizeText(needed), SizeText(room));
    }
}

void Walk(const QWidget* parent, const QWidget* window, QStringList& faults) {
    const QList<const QWidget*> controls = ShownControls(parent, window);
    const QRect inside = parent->rect();
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls[i];
        CheckCaption(a, faults);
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

}  // namespace pw::test

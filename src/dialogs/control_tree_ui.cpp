#include "dialogs/control_tree_ui.h"

#include "dialogs/screen_fit_ui.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <stdexcept>

namespace pw {

namespace {

Qt::Alignment AlignmentOf(ControlAlign align) {
    switch (align) {
        case ControlAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case ControlAlign::Centre:
            return Qt::AlignCenter;
        case ControlAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A drop-down list that opens under its selector where the selector is drawn. The list is
// placed from the window's place as the window system last told it, and a window without a
// frame that a window manager placed on its first showing may not have been told yet: the
// window system then holds the place it was made at, the screen's corner, while the window is
// drawn elsewhere, and the list would open at the selector's place counted from that corner.
// The window's own place, where it was placed and is drawn, is the one the list follows.
class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QComboBox::showPopup();
        QWidget* list = view() != nullptr ? view()->window() : nullptr;
        const QWidget* owner = window();
        if (list == nullptr || list == owner || !list->isVisible()) {
            return;
        }
        const QPoint told = mapToGlobal(QPoint(0, 0));
        const QPoint drawn = owner->geometry().topLeft() + mapTo(owner, QPoint(0, 0));
        if (told != drawn) {
            list->move(list->pos() + (drawn - told));
        }
    }
};

QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case ControlKind::Panel: {
            auto* frame = new QFrame(parent);
            return frame;
        }
        case ControlKind::Label:
        case ControlKind::Image: {
            auto* label = new ClickLabel(parent);
            label->setText(spec.caption);
            label->setAlignment(AlignmentOf(spec.align));
            label->setWordWrap(spec.wrap);
            if (spec.kind == ControlKind::Image) {
                label->setScaledContents(true);
                label->setProperty(kPictureControlProperty, true);
            }
            return label;
        }
        case ControlKind::Shape: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(QFrame::Box);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case ControlKind::Line: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(spec.width >= spec.height ? QFrame::HLine : QFrame::VLine);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            return frame;
        }
        case ControlKind::List:
            return new QListWidget(parent);
        case ControlKind::Combo: {
            auto* combo = new DropDownList(parent);
            if (!spec.caption.isEmpty()) {
                combo->addItem(spec.caption);
            }
            return combo;
        }
        case ControlKind::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setText(spec.caption);
            edit->setAlignment(AlignmentOf(spec.align));
            return edit;
        }
        case ControlKind::Check:
            return new QCheckBox(spec.caption, parent);
        case ControlKind::Option:
            return new QRadioButton(spec.caption, parent);
        case ControlKind::Button: {
            auto* button = new QPushButton(spec.caption, parent);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::ScrollBar:
            return new QScrollBar(spec.width > spec.height ? Qt::Horizontal : Qt::Vertical, parent);
    }
    return new QWidget(parent);
}

}  // namespace

QColor SpecColor(uint32_t rgb) {
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

namespace {

// MakeControl with the object name `name` the row's control carries (ControlObjectName).
QWidget* MakeNamedControl(const ControlSpec& spec, const QString& name, QWidget* parent) {
    QWidget* w = MakeWidget(spec, parent);
    w->setObjectName(name);
    w->setGeometry(TwipsRect(spec.left, spec.top, spec.width, spec.height));
    if (spec.points > 0 || spec.bold) {
        w->setFont(ProgramFont(spec.points > 0 ? spec.points : 8.25, spec.bold));
    }
    if (spec.foreColor != kNoColor) {
        SetTextColor(w, SpecColor(spec.foreColor));
    }
    if (spec.backColor != kNoColor) {
        SetBackground(w, SpecColor(spec.backColor));
        // A picture of a colour of its own shows as a band of that colour.
        if (spec.kind == ControlKind::Image) {
            MarkPictureShown(w, PictureFill::Band);
        }
    }
    if (!spec.toolTip.isEmpty()) {
        w->setToolTip(spec.toolTip);
    }
    if (!spec.tag.isEmpty()) {
        w->setProperty(kTagProperty, spec.tag);
    }
    if (!spec.enabled) {
        w->setEnabled(false);
    }
    if (!spec.visible) {
        w->hide();
    } else if (parent->isVisible()) {
        w->show();  // built into a window already on the screen: it shows as designed
    }
    return w;
}

}  // namespace

ControlTree::ControlTree(QWidget* window) : window_(window) {}

ControlTree::Key ControlTree::KeyOf(const QString& name, int index) {
    if (index >= 0) {
        return {name, index};
    }
    // "Name_<index>", the index written as ControlObjectName writes it (no leading zeros).
    const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
    const qsizetype digits = name.size() - cut - 1;
    if (cut < 0 || digits < 1 || digits > 9 || (digits > 1 && name.at(cut + 1) == u'0')) {
        return {name, -1};
    }
    int element = 0;
    for (qsizetype i = cut + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return {name, -1};
        }
        element = element * 10 + (c - u'0');
    }
    return {name.left(cut), element};
}

void ControlTree::Build(const ControlTable& rows, const MadeControl& made) {
    if (ScreenScale() != 1.0) {
        FitCaptionsWhenShown(window_);
    }
    for (const ControlSpec& spec : rows) {
        QWidget* parent = spec.parent == window_->objectName() ? window_ : Find(spec.parent);
        if (parent == nullptr) {
            throw std::logic_error(QStringLiteral("control %1 lies in %2, which is not built")
                                       .arg(ControlObjectName(spec), spec.parent)
                                       .toStdString());
        }
        const Key key = KeyOf(spec.name, spec.index);
        const QString name = ControlObjectName(spec);
        if (controls_.contains(key)) {
            throw std::logic_error(
                QStringLiteral("control %1 is built twice").arg(name).toStdString());
        }
        QWidget* control = MakeNamedControl(spec, name, parent);
        controls_.insert(key, control);
        if (made) {
            made(spec, control);
        }
    }
}

QWidget* ControlTree::Find(const QString& name, int index) const {
    return controls_.value(KeyOf(name, index));
}

void ControlTree::FailBinding(const QString& name, int index, bool present) {
    const QString control = ControlObjectName(name, index);
    throw std::logic_error((present ? QStringLiteral("control %1 is not of its declared kind")
                                    : QStringLiteral("control %1 is not in the window's table"))
                               .arg(control)
                               .toStdString());
}

void ControlTree::CheckElements(const QString& name, int count, bool any) const {
    if (!any) {
        throw std::logic_error(QStringLiteral("control array %1 is not in the window's table")
                                   .arg(name)
                                   .toStdString());
    }
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (it.key().first == name && it.key().second >= count) {
            throw std::logic_error(QStringLiteral("control %1 lies past the %2 declared")
                                       .arg(ControlObjectName(name, it.key().second))
                                       .arg(count)
                                       .toStdString());
        }
    }
}

}  // namespace pw

// Walks a built window's control tree for presses that go astray:
// - labels that swallow presses meant for the control they lie on: a label nothing listens to,
//   lying on a control that has a press of its own, must pass the press on to it. Each such
//   label is pressed at its centre (and with the right button) while the control beneath holds
//   a recorder that takes the press before the control's own handlers run;
// - drawn option circles and tick boxes that a press does not change: each one shown is
//   pressed where it lies on the screen, as a user would, and must then show the other look.
#pragma once

#include "core/codes.h"
#include "core/seams.h"
#include "dialogs/widget_kit_ui.h"
#include "platform/modal.h"
#include "support/install_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>
#include <optional>

namespace pw::test {

// True when `w` has a press of its own.
inline bool HasOwnPress(const QWidget* w) {
    if (const auto* label = qobject_cast<const ClickLabel*>(w)) {
        return label->HandlesPresses();
    }
    return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

class PressRecorder : public QObject {
public:
    explicit PressRecorder(QWidget* target) : target_(target) { target->installEventFilter(this); }
    ~PressRecorder() override {
        if (target_) {
            target_->removeEventFilter(this);
        }
    }
    QList<Qt::MouseButton> presses;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                presses << static_cast<QMouseEvent*>(event)->button();
                return true;
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return true;
            default:
                return false;
        }
    }

private:
    QPointer<QWidget> target_;
};

struct PressWalk {
    QStringList passed;     // labels whose presses reached the control beneath
    QStringList swallowed;  // labels that kept them ("label on control")
};

// Presses every label of `window` (shown ones only) that lies on a control with a press of
// its own and has none itself.
inline PressWalk WalkLabelPresses(QWidget* window) {
    PressWalk walk;
    for (ClickLabel* label : window->findChildren<ClickLabel*>()) {
        QWidget* beneath = label->parentWidget();
        if (beneath == nullptr || beneath == window || !label->isVisibleTo(window) ||
            !label->isEnabled() || label->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            label->HandlesPresses() || !HasOwnPress(beneath)) {
            continue;
        }
        PressRecorder recorder(beneath);
        const QPoint centre = label->rect().center();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(label, button, {}, centre);
            QTest::mouseRelease(label, button, {}, centre);
        }
        const QString name = label->objectName() + QStringLiteral(" on ") + beneath->objectName();
        if (recorder.presses == QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}) {
            walk.passed << name;
        } else {
            walk.swallowed << name;
        }
    }
    return walk;
}

// The looks of the drawn option circles and tick boxes (the widget kit's pictures).
enum class MarkLook { OptionOff, OptionOn, BoxOff, BoxOn };

// The look `label` shows when it shows a drawn option circle or tick box, as drawn or drawn
// smaller or larger to fit its control.
inline std::optional<MarkLook> DrawnMarkLook(const QLabel* label) {
    const QPixmap shown = label->pixmap();
    if (shown.isNull() || shown.width() > 64 || shown.height() > 64) {
        return std::nullopt;
    }
    struct Look {
        QPixmap picture;
        MarkLook look;
    };
    const std::array<Look, 6> looks = {{
        {RoundsPicture(0), MarkLook::OptionOff},
        {RoundsPicture(1), MarkLook::OptionOn},
        {BoxPicture(0), MarkLook::BoxOff},
        {BoxPicture(1), MarkLook::BoxOn},
        {Box2Picture(0), MarkLook::BoxOff},
        {Box2Picture(1), MarkLook::BoxOn},
    }};
    const QImage image = shown.toImage();
    for (const Look& l : looks) {
        const QPixmap fitted =
            l.picture.size() == shown.size()
                ? l.picture
                : l.picture.scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image == fitted.toImage()) {
            return l.look;
        }
    }
    return std::nullopt;
}

// What a press on each look must leave: a circle not chosen becomes chosen, a box turns over.
inline MarkLook PressedLook(MarkLook look) {
    switch (look) {
        case MarkLook::OptionOff:
        case MarkLook::OptionOn:
            return MarkLook::OptionOn;
        case MarkLook::BoxOff:
            return MarkLook::BoxOn;
        case MarkLook::BoxOn:
            return MarkLook::BoxOff;
    }
    return look;
}

struct OptionWalk {
    QStringList changed;    // marks a press changed as it should
    QStringList unchanged;  // marks a press left as they were ("PBox_3 in Form20")
};

// The caption of a drawn mark: a press-taking label beside it (on its row, over it or starting
// within a mark's width to its right); none when no such label is there.
inline ClickLabel* CaptionBeside(const QLabel* mark) {
    QWidget* parent = mark->parentWidget();
    if (parent == nullptr) {
        return nullptr;
    }
    QRect reach = mark->geometry();
    reach.setRight(reach.right() + reach.width());
    const int row = mark->geometry().center().y();
    for (ClickLabel* label : parent->findChildren<ClickLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        if (label != mark && label->isVisibleTo(parent) && !label->text().trimmed().isEmpty() &&
            label->HandlesPresses() && place.intersects(reach) && place.top() <= row &&
            row <= place.bottom()) {
            return label;
        }
    }
    return nullptr;
}

// Presses every drawn option circle and tick box that `window` shows and offers, each with
// the left button at its centre, on whatever the user would press there: the mark itself or
// its caption lying over it (a mark that another control covers is out of sight and left
// alone). A mark is offered when its caption is enabled, or, without a caption, when the mark
// is: a mark greyed out while its caption takes presses is pressed, and fails. A chosen circle
// is pressed once another of its group has taken its place; one still chosen at the end is
// left alone, as choosing it again changes nothing. The program's questions are answered Yes,
// its password prompts granted, and windows it opens are closed at once.
inline OptionWalk WalkOptionPresses(QWidget* window) {
    OptionWalk walk;
    InstallHook<std::function<int16_t(int16_t)>> yes(Hooks.ProgramMessage,
                                                     [](int16_t) { return kMsgYes; });
    InstallHook<std::function<int16_t(int16_t)>> granted(Hooks.PasswordPrompt,
                                                         [](int16_t request) { return request; });
    const ModalHandler previous = SetModalHandler([](QDialog&) { return int{QDialog::Rejected}; });
    QList<QPointer<QLabel>> pressed;
    for (int pass = 0; pass < 2; ++pass) {
        QList<QPointer<QLabel>> labels;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            labels << label;
        }
        for (const QPointer<QLabel>& mark : labels) {
            if (mark.isNull() || pressed.contains(mark) || !mark->isVisibleTo(window)) {
                continue;
            }
            const std::optional<MarkLook> before = DrawnMarkLook(mark);
            if (!before || *before == MarkLook::OptionOn) {
                continue;
            }
            const ClickLabel* caption = CaptionBeside(mark);
            if (!(caption != nullptr ? caption->isEnabled() : mark->isEnabled())) {
                continue;
            }
            const QPoint at = mark->mapTo(window, mark->rect().center());
            QWidget* target = window->childAt(at);
            if (target != mark && target != caption) {
                continue;  // under another control: out of sight
            }
            pressed << mark;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
            QApplication::processEvents();
            if (mark.isNull()) {
                continue;
            }
            const QString name = mark->objectName() + QStringLiteral(" in ") + window->objectName();
            if (DrawnMarkLook(mark) == PressedLook(*before)) {
                walk.changed << name;
            } else {
                walk.unchanged << name;
            }
        }
    }
    SetModalHandler(previous);
    return walk;
}

}  // namespace pw::test

// Walks a built window's control tree for labels that swallow presses meant for the control
// they lie on: a label nothing listens to, lying on a control that has a press of its own,
// must pass the press on to it. Each such label is pressed at its centre (and with the right
// button) while the control beneath holds a recorder that takes the press before the
// control's own handlers run.
#pragma once

#include "dialogs/widget_kit_ui.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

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

}  // namespace pw::test

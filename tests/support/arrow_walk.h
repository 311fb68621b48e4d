// Walks a window for spinners and scroll bars whose arrows go astray: both arrows of every
// scroll bar the window shows and offers are pressed where the style draws them, as a user
// presses them, the upper (or left) arrow first. A press must land on the bar itself, not on a
// control lying over the arrow or outside the window, and must move the value the way its arrow
// points:
// - a spinner of the program (a named bar that counts, steps a time or a date): the upper arrow
//   of a vertical one and the right arrow of a horizontal one raise the value, the other arrow
//   lowers it;
// - a bar that scrolls a list (the list's own bar, or a named bar the caller lists as a
//   scroller): the upper arrow moves toward the list's start, the lower one toward its end.
// A press at the end its arrow points to may do nothing; anywhere else a press that moves
// nothing goes astray as well. A bar wholly out of sight is not pressed. The program's questions
// are answered No and windows it opens are closed as they open.
#pragma once

#include "core/codes.h"
#include "core/seams.h"
#include "platform/modal.h"
#include "support/install_hook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <span>

namespace pw::test {

// A named bar that scrolls a list rather than counting: in the window named `window` (a
// pattern), the bar whose object name matches `control`.
struct ScrollerBar {
    const char* window;
    const char* control;
    const char* reason;
};

struct ArrowWalk {
    QStringList pressed;  // "VScroll1_0 upper": arrows that moved their value as they point
    QStringList astray;   // one line for each arrow that did not
};

namespace arrow_walk {

// The style's look of `bar` as QScrollBar itself describes it to the style.
inline QStyleOptionSlider OptionOf(const QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) {
        opt.state |= QStyle::State_Horizontal;
    }
    return opt;
}

// Where the arrow `which` (SC_ScrollBarSubLine, the upper or left one, or SC_ScrollBarAddLine)
// of `bar` lies, in the bar.
inline QRect ArrowRect(const QScrollBar* bar, QStyle::SubControl which) {
    const QStyleOptionSlider opt = OptionOf(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, which, bar);
}

// True when `bar` is the bar of a list or another scrolled area.
inline bool BarOfScrollArea(const QScrollBar* bar) {
    for (const QWidget* up = bar->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar;
        }
    }
    return false;
}

inline bool Listed(std::span<const ScrollerBar> scrollers, const QString& window,
                   const QString& control) {
    for (const ScrollerBar& s : scrollers) {
        const auto full = [](const char* pattern, const QString& text) {
            return QRegularExpression(
                       QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
                .match(text)
                .hasMatch();
        };
        if (full(s.window, window) && full(s.control, control)) {
            return true;
        }
    }
    return false;
}

// The name a report gives `bar`: its own, or the list's it scrolls.
inline QString NameOf(const QScrollBar* bar) {
    if (!bar->objectName().isEmpty() && !bar->objectName().startsWith(QLatin1String("qt_"))) {
        return bar->objectName();
    }
    for (const QWidget* up = bar->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up) != nullptr) {
            return QStringLiteral("the bar of ") + up->objectName();
        }
    }
    return QStringLiteral("an unnamed bar");
}

}  // namespace arrow_walk

// Presses both arrows of every scroll bar `window` shows and offers (enabled, with room to
// move); `scrollers` names the program's bars that scroll a list.
inline ArrowWalk WalkArrows(QWidget* window, std::span<const ScrollerBar> scrollers = {}) {
    using namespace arrow_walk;
    ArrowWalk walk;
    InstallHook<SystemMessageHandler> messages(
        Hooks.SystemMessage,
        [](const QString&, const QString&, MessageButtons, MessageIcon) { return kAnswerNo; });
    InstallHook<std::function<int16_t(int16_t)>> programMessages(
        Hooks.ProgramMessage, [](int16_t preset) { return preset; });
    const ModalHandler modal = SetModalHandler([](QDialog&) { return int{QDialog::Rejected}; });
    QList<QPointer<QScrollBar>> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        bars << bar;
    }
    for (const QPointer<QScrollBar>& bar : bars) {
        if (bar.isNull() || !bar->isVisibleTo(window) || !bar->isEnabled() ||
            bar->minimum() == bar->maximum()) {
            continue;
        }
        // A bar wholly out of sight (outside the window, or under a panel laid over it) is left
        // alone: a user cannot press it at all.
        const auto uppermost = [&](const QPoint& inBar) {
            const QPoint at = bar->mapTo(window, inBar);
            return window->rect().contains(at) && window->childAt(at) == bar;
        };
        if (!uppermost(bar->rect().center()) &&
            !uppermost(ArrowRect(bar, QStyle::SC_ScrollBarSubLine).center()) &&
            !uppermost(ArrowRect(bar, QStyle::SC_ScrollBarAddLine).center())) {
            continue;
        }
        const QString name = NameOf(bar);
        const bool scroller =
            BarOfScrollArea(bar) || Listed(scrollers, window->objectName(), bar->objectName());
        const bool vertical = bar->orientation() == Qt::Vertical;
        for (const QStyle::SubControl which :
             {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            if (bar.isNull()) {
                break;
            }
            const bool first = which == QStyle::SC_ScrollBarSubLine;
            const QString arrow = QStringLiteral("%1 %2").arg(
                name, vertical ? (first ? QLatin1String("upper") : QLatin1String("lower"))
                               : (first ? QLatin1String("left") : QLatin1String("right")));
            // Which way the value must go: +1 up, -1 down.
            const int wanted = (scroller || !vertical) == first ? -1 : 1;
            const QRect place = ArrowRect(bar, which);
            if (place.isEmpty()) {
                walk.astray << arrow + QStringLiteral(" arrow: the style draws none");
                continue;
            }
            const QPoint inWindow = bar->mapTo(window, place.center());
            QWidget* top = window->rect().contains(inWindow) ? window->childAt(inWindow) : nullptr;
            if (top != bar) {
                walk.astray << arrow + (top == nullptr
                                            ? QStringLiteral(" arrow: lies outside the window")
                                            : QStringLiteral(" arrow: lies under ") +
                                                  top->objectName());
                continue;
            }
            const int before = bar->value();
            const int atEnd = wanted > 0 ? bar->maximum() : bar->minimum();
            QList<int> values;
            const QMetaObject::Connection seen = QObject::connect(
                bar, &QAbstractSlider::valueChanged, [&values](int v) { values << v; });
            QTest::mousePress(bar, Qt::LeftButton, {}, place.center());
            QTest::mouseRelease(bar, Qt::LeftButton, {}, place.center());
            QApplication::processEvents();
            QObject::disconnect(seen);
            bool up = false;
            bool down = false;
            for (int v : values) {
                up = up || v > before;
                down = down || v < before;
            }
            if (up && down) {
                walk.astray << arrow + QStringLiteral(" arrow: moves the value both ways");
            } else if ((wanted > 0 && down) || (wanted < 0 && up)) {
                walk.astray << arrow + (wanted > 0 ? QStringLiteral(" arrow: lowers the value")
                                                   : QStringLiteral(" arrow: raises the value"));
            } else if (!up && !down && before != atEnd) {
                walk.astray << arrow + QStringLiteral(" arrow: does nothing");
            } else {
                walk.pressed << arrow;
            }
        }
    }
    SetModalHandler(modal);
    return walk;
}

}  // namespace pw::test

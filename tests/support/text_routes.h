// Each way a text reaches an entry of a window, sent as the platform sends it: typed keys, the
// paste keys, the entry's own menu, a drop, an input method's commit.
#pragma once

#include "core/seams.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <array>

namespace pw::test {

enum class TextRoute { Keys, PasteKeys, Menu, Drop, InputMethod };

inline constexpr std::array<TextRoute, 5> kTextRoutes{TextRoute::Keys, TextRoute::PasteKeys,
                                                      TextRoute::Menu, TextRoute::Drop,
                                                      TextRoute::InputMethod};

inline const char* RouteName(TextRoute route) {
    switch (route) {
        case TextRoute::Keys:
            return "typed";
        case TextRoute::PasteKeys:
            return "pasted with the keys";
        case TextRoute::Menu:
            return "pasted from the menu";
        case TextRoute::Drop:
            return "dropped";
        case TextRoute::InputMethod:
            return "committed by an input method";
    }
    return "";
}

// Sends `text` into `entry` by `route`. `surface` is where the entry's mouse and drops go: the
// entry itself, or the viewport of a multi-line entry. Typed, each character is one key whose
// text it is, as a keyboard of its language sends it.
inline void BringText(QWidget* entry, QWidget* surface, TextRoute route, const QString& text) {
    const QPoint at(4, 4);
    switch (route) {
        case TextRoute::Keys:
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString key = text.mid(i, n);
                i += n - 1;
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
                QApplication::sendEvent(entry, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
                QApplication::sendEvent(entry, &release);
            }
            return;
        case TextRoute::PasteKeys:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
            return;
        case TextRoute::Menu: {
            QApplication::clipboard()->setText(text);
            Hooks.EntryMenu = [](QMenu& menu) -> QAction* {
                for (QAction* a : menu.actions()) {
                    if (a->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String("&Paste")) {
                        return a;
                    }
                }
                return nullptr;
            };
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
            QApplication::sendEvent(surface, &menu);
            Hooks.EntryMenu = nullptr;
            return;
        }
        case TextRoute::Drop: {
            QMimeData mime;
            mime.setText(text);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &drop);
            return;
        }
        case TextRoute::InputMethod: {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(text);
            QApplication::sendEvent(entry, &commit);
            return;
        }
    }
}

}  // namespace pw::test

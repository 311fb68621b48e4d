/*
 * Sorts an entry's events by the way they bring text and hands that text to the caller's handlers;
 * nothing is inserted into the entry here. True means the event is used up and must not go on to
 * the entry, while false leaves it to the entry's ordinary handling. Drops and middle clicks pass
 * on the place under the pointer, the other ways pass nullopt.
 */
#include "dialogs/checked_paste_ui.h"

#include "dialogs/widget_kit_ui.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace pw {

bool RoutePaste(QLineEdit* entry, QEvent* event, const PasteHandler& paste,
                const PasteMenuRunner& runMenu, const CommittedKeyHandler& key) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
        case QEvent::KeyPress:
            // Ctrl+V, Shift+Insert and the platform's other paste keys.
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                return false;
            }
            paste(clipboard->text(), std::nullopt);
            return true;
        case QEvent::ContextMenu: {
            // The entry's own menu, its Paste checked as the keys are. The item is the one the
            // entry names Paste, in the language its menu speaks.
            std::unique_ptr<QMenu> menu(entry->createStandardContextMenu());
            QAction* pasteItem = nullptr;
            for (QAction* a : menu->actions()) {
                // Qt may put the shortcut after a tab, so "&Paste\tCtrl+V" is cut to "&Paste"
                // before comparing. The translation is looked up in QLineEdit's own context, as
                // the menu's was.
                if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                    pasteItem = a;
                }
            }
            if (pasteItem == nullptr) {
                Beep();  // a menu whose Paste cannot be told would paste unchecked
                return true;
            }
            // Drops the entry's own paste from the item; left connected, one choice would also
            // insert the text unchecked.
            pasteItem->disconnect();
            // The clipboard is read when the item is chosen, not when the menu opens.
            QObject::connect(pasteItem, &QAction::triggered, entry,
                             [paste, clipboard] { paste(clipboard->text(), std::nullopt); });
            // The menu is destroyed on return, so the runner must be finished with it by then.
            runMenu(*menu, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            paste(drop->mimeData()->text(), entry->cursorPositionAt(drop->position().toPoint()));
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection where the platform keeps one.
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
                return false;
            }
            paste(clipboard->text(QClipboard::Selection),
                  entry->cursorPositionAt(press->position().toPoint()));
            return true;
        }
        case QEvent::InputMethod: {
            const auto* input = static_cast<QInputMethodEvent*>(event);
            const QString text = input->commitString();
            const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() < 32 || c.unicode() == 127;
            });
            if (input->replacementLength() != 0 || control) {
                Beep();
            } else if (text.size() == 1) {
                key(text.at(0));
            } else if (!text.isEmpty()) {
                // Size counts UTF-16 units, so a single emoji of two units comes here too. An
                // empty commit calls neither handler but is still used up.
                paste(text, std::nullopt);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pw

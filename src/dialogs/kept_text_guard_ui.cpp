#include "dialogs/kept_text_guard_ui.h"

#include "core/kept_text.h"
#include "core/seams.h"
#include "dialogs/widget_kit_ui.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <utility>

namespace pw {

namespace {

// Watches one entry (and, for a multi-line entry, the viewport its mouse and drops go to).
class KeptTextGuard : public QObject {
public:
    KeptTextGuard(QWidget* entry, QString keeper, std::function<QMenu*(const QPoint&)> makeMenu,
                  std::function<void()> paste)
        : QObject(entry),
          entry_(entry),
          keeper_(std::move(keeper)),
          makeMenu_(std::move(makeMenu)),
          paste_(std::move(paste)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->matches(QKeySequence::Paste)) {
                    return Refused(clipboard->text(), true);
                }
                // A key of one character (a surrogate pair is one) refuses that character.
                return Refused(key->text(), key->text().toUcs4().size() > 1);
            }
            case QEvent::InputMethod:
                return Refused(static_cast<QInputMethodEvent*>(event)->commitString(), true);
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (!Refused(drop->mimeData()->text(), true)) {
                    return false;
                }
                drop->setDropAction(Qt::IgnoreAction);
                drop->accept();  // taken, so that nothing is moved away from where it came from
                return true;
            }
            case QEvent::MouseButtonRelease: {
                // The middle button pastes the selection where the platform keeps one.
                const auto* press = static_cast<QMouseEvent*>(event);
                return press->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
                       Refused(clipboard->text(QClipboard::Selection), true);
            }
            case QEvent::ContextMenu:
                if (entry_->contextMenuPolicy() != Qt::DefaultContextMenu) {
                    return false;  // a menu of the window's own, or none
                }
                RunMenu(static_cast<QContextMenuEvent*>(event));
                return true;
            default:
                return false;
        }
    }

private:
    // True when `text` holds a character the file cannot keep: it was named in a message.
    bool Refused(const QString& text, bool whole) const {
        return RefusedUnkept(keeper_, text, whole);
    }

    // The entry's own menu, its Paste checked as the keys are. The item is the one the entry
    // names Paste; a menu whose Paste cannot be told would paste unchecked, and beeps instead.
    void RunMenu(const QContextMenuEvent* event) {
        std::unique_ptr<QMenu> menu(makeMenu_(event->pos()));
        QAction* pasteItem = nullptr;
        for (QAction* a : menu->actions()) {
            // The item is captioned in the language the entry's menu speaks: a one-line entry's
            // words or a multi-line entry's.
            const QString caption = a->text().section(QLatin1Char('\t'), 0, 0);
            if (caption == QLineEdit::tr("&Paste") ||
                caption == QCoreApplication::translate("QWidgetTextControl", "&Paste")) {
                pasteItem = a;
            }
        }
        if (pasteItem == nullptr) {
            Beep();
            return;
        }
        pasteItem->disconnect();
        connect(pasteItem, &QAction::triggered, this, [this] {
            if (!Refused(QGuiApplication::clipboard()->text(), true)) {
                paste_();
            }
        });
        if (Hooks.EntryMenu) {
            if (QAction* chosen = Hooks.EntryMenu(*menu)) {
                chosen->trigger();
            }
            return;
        }
        menu->exec(event->globalPos());
    }

    QWidget* entry_;
    QString keeper_;
    std::function<QMenu*(const QPoint&)> makeMenu_;
    std::function<void()> paste_;
};

}  // namespace

void GuardKeptText(QLineEdit* entry, const QString& keeper) {
    auto* guard = new KeptTextGuard(
        entry, keeper, [entry](const QPoint&) { return entry->createStandardContextMenu(); },
        [entry] { entry->paste(); });
    entry->installEventFilter(guard);
}

void GuardKeptText(QPlainTextEdit* entry, const QString& keeper) {
    auto* guard = new KeptTextGuard(
        entry, keeper, [entry](const QPoint& at) { return entry->createStandardContextMenu(at); },
        [entry] { entry->paste(); });
    // Keys and input methods reach the entry, the mouse and drops its viewport.
    entry->installEventFilter(guard);
    entry->viewport()->installEventFilter(guard);
}

}  // namespace pw

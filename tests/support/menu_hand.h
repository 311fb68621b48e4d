// Works the next popup menu a window shows as a user does: the real menu, its own event loop,
// its own triggering of the item. Each item of the path is chosen in the menu showing at that
// moment (an item that holds a submenu opens it), with the mouse or with the arrow keys and
// Return. A menu still open when the path is worked, or one that does not come to hold the next
// item, is closed, so a choice that misses fails the test instead of waiting for ever.
#pragma once

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <utility>

namespace pw::test {

class MenuHand {
public:
    enum class Way { Mouse, Keys };

    MenuHand(QList<QAction*> path, Way way) : path_(std::move(path)), way_(way) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    // True when every item of the path was found and chosen in a menu that showed.
    bool Done() const { return path_.isEmpty() && !missed_; }

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        if (path_.isEmpty() || !menu->actions().contains(path_.front())) {
            // A submenu takes a moment to open; a menu that stays without the item has missed.
            if (++waited_ > kPatience) {
                missed_ = true;
                CloseAll();
            }
            return;
        }
        waited_ = 0;
        QAction* item = path_.takeFirst();
        if (way_ == Way::Mouse) {
            const QPoint at = menu->actionGeometry(item).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            return;
        }
        // Down from the first item; a disabled or hidden item is never reached.
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != item; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        if (menu->activeAction() != item) {
            missed_ = true;
            CloseAll();
            return;
        }
        QTest::keyClick(menu, item->menu() != nullptr ? Qt::Key_Right : Qt::Key_Return);
    }

    static void CloseAll() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    QList<QAction*> path_;
    Way way_;
    bool missed_ = false;
    static constexpr int kPatience = 50;  // looks, 10 ms apart
    int waited_ = 0;
    QTimer timer_;
};

}  // namespace pw::test

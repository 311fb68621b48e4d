// Walks a window of the gallery for presses that do nothing: every control that takes a press
// (a label something listens to, a button), shown, enabled and lying uncovered inside the
// window, is clicked once at its centre, as a user would click it, and what the click left is
// compared with what was there before: the state, text, picture, colour and place of every
// control and the running of the window's timers, the windows on the screen, and the files of
// the program folder. A click that changed none of them and showed no window, message box,
// password prompt or menu, and sounded nothing, did nothing: the walk reports it.
//
// The program's windows are put behind their hooks as the program's start puts them. While it
// walks, nothing reaches outside the test: modal windows are closed as they open,
// questions are answered No, password prompts are refused, menus are dismissed, documents are
// not opened, sounds are not played, the clock is not set, the printer list is empty and the
// program does not end. A click that closed the window has acted; the window is opened again
// for the controls after it.
#pragma once

#include "app/window_wiring_ui.h"
#include "core/codes.h"
#include "core/guide.h"
#include "core/seams.h"
#include "core/state_paths.h"
#include "creation/create_cards_window.h"
#include "dialogs/widget_kit_ui.h"
#include "employees/employee_window.h"
#include "maintenance/archive.h"
#include "maintenance/backup_window.h"
#include "mainwin/popup_menus_window.h"
#include "management/management_dialog_window.h"
#include "messages/email_settings_window.h"
#include "messages/message_center_window.h"
#include "platform/clock_setter.h"
#include "platform/documents.h"
#include "platform/modal.h"
#include "platform/printers.h"
#include "platform/sounds.h"
#include "support/install_hook.h"
#include "support/press_walk.h"
#include "support/window_gallery.h"
#include "workplace/workplace_window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <span>

namespace pw::test {

// A control the walk leaves alone, with the reason: in gallery window `window` ("*": in every
// window), the control named `control`, or every control whose name begins with `control` when
// it ends in "*".
struct DeadPressException {
    const char* window;
    const char* control;
    const char* reason;
};

struct DeadPressWalk {
    QStringList acted;     // "IconLabel_4": the click changed something or said something
    QStringList dead;      // clicked, and nothing happened
    QStringList excepted;  // left alone by the table of exceptions
};

namespace dead_press {

inline bool TakesPresses(const QWidget* w) {
    if (const auto* label = qobject_cast<const ClickLabel*>(w)) {
        return label->HandlesPresses();
    }
    return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

inline bool Excepted(std::span<const DeadPressException> table, const QString& window,
                     const QString& control) {
    for (const DeadPressException& e : table) {
        const QString w = QString::fromLatin1(e.window);
        if (w != QLatin1String("*") && w != window) {
            continue;
        }
        const QString c = QString::fromLatin1(e.control);
        if (c.endsWith(QLatin1Char('*')) ? control.startsWith(c.chopped(1)) : control == c) {
            return true;
        }
    }
    return false;
}

// Where on `w` a user clicks: an option or tick box on its mark, anything else at its centre.
inline QPoint ClickPoint(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w) != nullptr ||
        qobject_cast<const QCheckBox*>(w) != nullptr) {
        return {std::min(w->width(), w->height()) / 2, w->height() / 2};
    }
    return w->rect().center();
}

// Where a user clicks `w`: the control lying uppermost at its click point, when that is `w`
// itself or a control inside it that leaves the press to it; nothing when `w` is out of sight.
inline QWidget* ClickTarget(QWidget* window, QWidget* w) {
    if (!w->isVisibleTo(window) || !w->isEnabled() || !TakesPresses(w)) {
        return nullptr;
    }
    const QPoint centre = w->mapTo(window, ClickPoint(w));
    if (!window->rect().contains(centre)) {
        return nullptr;
    }
    QWidget* top = window->childAt(centre);
    if (top == w || (top != nullptr && w->isAncestorOf(top) && !TakesPresses(top))) {
        return top;
    }
    return nullptr;
}

// True when `label` is a drawn option circle that is chosen, or the caption of one.
inline bool ChosenOption(QLabel* label) {
    if (label == nullptr) {
        return false;
    }
    if (DrawnMarkLook(label) == MarkLook::OptionOn) {
        return true;
    }
    QWidget* parent = label->parentWidget();
    if (parent == nullptr) {
        return false;
    }
    for (QLabel* mark : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (DrawnMarkLook(mark) == MarkLook::OptionOn && CaptionBeside(mark) == label) {
            return true;
        }
    }
    return false;
}

// The controls of `window` that a click would be tried on, by name.
inline QStringList Candidates(QWidget* window) {
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || names.contains(w->objectName()) ||
            ClickTarget(window, w) == nullptr) {
            continue;
        }
        // An option already chosen is chosen again by a click: that changes nothing.
        if (const auto* option = qobject_cast<const QRadioButton*>(w);
            option != nullptr && option->isChecked()) {
            continue;
        }
        if (ChosenOption(qobject_cast<QLabel*>(w))) {
            continue;
        }
        names << w->objectName();
    }
    return names;
}

inline void Put(QDataStream& s, const QWidget* window, QWidget* w) {
    s << w->objectName() << w->isVisibleTo(window) << w->isEnabled() << w->geometry()
      << w->toolTip() << w->palette().color(QPalette::Window)
      << w->palette().color(QPalette::WindowText);
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        s << label->text() << label->pixmap().cacheKey();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        s << button->text() << button->isChecked();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        s << edit->text() << edit->isReadOnly() << static_cast<int>(edit->echoMode());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        s << combo->count() << combo->currentIndex() << combo->currentText();
    } else if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        s << list->count() << list->currentRow() << static_cast<int>(list->selectedItems().size());
        for (int i = 0; i < list->count(); ++i) {
            s << list->item(i)->text();
        }
    } else if (const auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
        s << slider->value() << slider->minimum() << slider->maximum();
    }
}

// Everything a click could change that the walk can see.
inline QByteArray StateOf(QWidget* window) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            s << top->objectName() << static_cast<int>(top->windowState());
        }
    }
    s << window->isVisible();
    Put(s, window, window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        Put(s, window, w);
    }
    for (const QTimer* timer : window->findChildren<QTimer*>()) {
        s << timer->isActive();
    }
    for (const QString& folder : {DataPath, PersonalPath}) {
        if (folder.isEmpty()) {
            continue;
        }
        QDirIterator files(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo f(files.next());
            s << f.filePath() << f.size() << f.lastModified().toMSecsSinceEpoch();
        }
    }
    return bytes;
}

}  // namespace dead_press

inline DeadPressWalk WalkDeadPresses(const QString& galleryName,
                                     std::span<const DeadPressException> exceptions) {
    using namespace dead_press;
    DeadPressWalk walk;
    int said = 0;  // windows, messages, prompts, menus and sounds so far
    const auto tell = [&said] { ++said; };
    InstallHook<SystemMessageHandler> messages(
        Hooks.SystemMessage, [&](const QString&, const QString&, MessageButtons, MessageIcon) {
            tell();
            return kAnswerNo;
        });
    // The program's message box answers No (or Ok) by leaving its preset.
    InstallHook<std::function<int16_t(int16_t)>> programMessages(Hooks.ProgramMessage,
                                                                 [&](int16_t preset) {
                                                                     tell();
                                                                     return preset;
                                                                 });
    InstallHook<std::function<int16_t(int16_t)>> prompts(Hooks.PasswordPrompt, [&](int16_t) {
        tell();
        return kPromptCancelled;
    });
    InstallHook<std::function<void(const NoticeRequest&)>> notices(
        Hooks.Notice, [&](const NoticeRequest&) { tell(); });
    InstallHook<std::function<void()>> ending(Hooks.EndProgram, tell);
    const auto dismissed = [&](QMenu&) -> QAction* {
        tell();
        return nullptr;
    };
    InstallHook<std::function<QAction*(QMenu&)>> menus(Hooks.PopupMenu, dismissed);
    InstallHook<std::function<QAction*(QMenu&)>> calendarMenus(Hooks.CalendarMenu, dismissed);
    InstallHook<std::function<QAction*(QMenu&)>> employeeMenus(Hooks.EmployeeMenu, dismissed);
    const ModalHandler modal = SetModalHandler([&](QDialog&) {
        tell();
        return int{QDialog::Rejected};
    });
    const SoundOutput sounds = SetSoundOutput([&](const QString&) { tell(); });
    const BeepOutput beeps = SetBeepOutput(tell);
    const DocumentOpener documents = SetDocumentOpener([&](const QUrl&) {
        tell();
        return true;
    });
    const ClockSetter clock = SetClockSetter([&](const QDateTime&) {
        tell();
        return false;
    });
    SetInstalledPrintersForTest(QStringList{});
    // A menu a window pops up itself is closed as soon as it shows.
    QTimer popups;
    popups.setInterval(20);
    QObject::connect(&popups, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            tell();
            popup->close();
        }
    });
    popups.start();

    // The windows the program puts behind its hooks at start, as the program does.
    WireStartWindows();
    // The popup menu window the program always has (a main window makes its own).
    std::unique_ptr<Form5> menuWindow;
    if (!Hooks.Menus.Pop) {
        menuWindow = std::make_unique<Form5>();
    }
    std::unique_ptr<QWidget> window;
    const auto open = [&] {
        window.reset();
        PrepareGallery();
        window = OpenGalleryWindow(galleryName);
        if (window) {
            window->show();
            QApplication::processEvents();
        }
    };
    open();
    const QStringList names = window ? Candidates(window.get()) : QStringList{};
    // A dialog is opened afresh for each click, so that no click finds what an earlier one left
    // (a full entry, another option chosen); the main window, slow to build, keeps its state
    // from click to click unless a click closed it.
    const bool fresh = !galleryName.startsWith(QLatin1String("main"));
    bool first = true;
    for (const QString& name : names) {
        if (Excepted(exceptions, galleryName, name)) {
            walk.excepted << name;
            continue;
        }
        if (!window || !window->isVisible() || (fresh && !first)) {
            open();
        }
        first = false;
        if (!window) {
            break;
        }
        QPointer<QWidget> control = window->findChild<QWidget*>(name);
        QWidget* target = control ? ClickTarget(window.get(), control) : nullptr;
        const auto* option = qobject_cast<const QRadioButton*>(control.data());
        if (target == nullptr || (option != nullptr && option->isChecked()) ||
            ChosenOption(qobject_cast<QLabel*>(control.data()))) {
            continue;  // an earlier click put it away or chose it
        }
        // The guide the program opens lies in the program folder, as installed.
        if (!DataPath.isEmpty() && !QFile::exists(DataPath + QLatin1String(kGuideFile))) {
            QFile guide(DataPath + QLatin1String(kGuideFile));
            if (guide.open(QIODevice::WriteOnly)) {
                guide.write("%PDF-1.4\n");
            }
        }
        const QByteArray before = StateOf(window.get());
        const int saidBefore = said;
        QTest::mouseClick(
            target, Qt::LeftButton, {},
            target->mapFrom(window.get(), control->mapTo(window.get(), ClickPoint(control))));
        QApplication::processEvents();
        QApplication::processEvents();
        if (said != saidBefore || !window->isVisible() || StateOf(window.get()) != before) {
            walk.acted << name;
        } else {
            walk.dead << name;
        }
    }
    window.reset();
    menuWindow.reset();
    popups.stop();
    SetInstalledPrintersForTest(std::nullopt);
    SetClockSetter(clock);
    SetDocumentOpener(documents);
    SetBeepOutput(beeps);
    SetSoundOutput(sounds);
    SetModalHandler(modal);
    return walk;
}

}  // namespace pw::test

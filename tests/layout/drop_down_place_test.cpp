// Every drop-down list of the program's windows opens under its selector the first time its
// window is shown on a real X display with a window manager (Xvfb and openbox, which
// scripts/setup installs): there the window manager shows a window without a frame where it
// was placed, while the window system may still hold the place the window was made at, and a
// list must open where its selector is drawn.
#include "support/fixture.h"
#include "support/temporary_folder.h"
#include "support/window_gallery.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pw::test {
namespace {

class DropDownPlaceTest : public PunchwellTest {};

// Where the X server shows the top left corner of `window` on the screen, whatever the program
// believes; nothing when it cannot tell.
std::optional<QPoint> PlaceOnScreen(const QWidget* window) {
    QProcess info;
    info.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-id"), QString::number(window->winId())});
    if (!info.waitForFinished(10000) || info.exitCode() != 0) {
        return std::nullopt;
    }
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    static const QRegularExpression place(
        QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)\\s+Absolute upper-left Y:\\s+(-?\\d+)"));
    const QRegularExpressionMatch m = place.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
}

bool WaitFor(const std::function<bool()>& done, int msecs) {
    const QDeadlineTimer deadline(msecs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// Opens the list of `combo` (in `window`) by `open`, and checks where the X server shows it: at
// the selector's left edge, over the selector or right under it (a list may cover the
// selector to show its chosen entry in the selector's place).
void CheckListPlace(const QString& name, QWidget* window, QComboBox* combo,
                    const std::function<void()>& open) {
    SCOPED_TRACE((name + QLatin1Char(' ') + combo->objectName()).toStdString());
    const std::optional<QPoint> shown = PlaceOnScreen(window);
    ASSERT_TRUE(shown.has_value());
    open();
    QWidget* list = combo->view()->window();
    ASSERT_NE(list, window);
    ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }, 5000));
    QTest::qWait(50);
    const std::optional<QPoint> listShown = PlaceOnScreen(list);
    ASSERT_TRUE(listShown.has_value());
    const QRect selector(*shown + combo->mapTo(window, QPoint(0, 0)), combo->size());
    const QRect drop(*listShown, list->size());
    EXPECT_LE(std::abs(drop.left() - selector.left()), 2)
        << "the list's left edge is at " << drop.left() << ", the selector's at "
        << selector.left();
    EXPECT_TRUE(drop.top() <= selector.bottom() + 2 && drop.bottom() >= selector.top())
        << "the list runs from " << drop.top() << " to " << drop.bottom() << ", the selector from "
        << selector.top() << " to " << selector.bottom();
    combo->hidePopup();
    ASSERT_TRUE(WaitFor([list] { return !list->isVisible(); }, 5000));
}

// Run by ListsOpenUnderTheirSelectorsUnderAWindowManager on its display. Each window of the
// gallery is made anew and shown for the first time; each list it shows is opened by a press on
// its selector's arrow, and the "View Cards On" list of the employee being edited by a press on
// its arrow.
TEST_F(DropDownPlaceTest, EveryListOpensUnderItsSelectorOnTheFirstShowing) {
    if (qEnvironmentVariableIsEmpty("PW_TEST_DISPLAY")) {
        GTEST_SKIP() << "run on a display with a window manager by "
                        "ListsOpenUnderTheirSelectorsUnderAWindowManager";
    }
    PrepareGallery();
    int lists = 0;
    for (const QString& name : GalleryWindows()) {
        std::unique_ptr<QWidget> window = OpenGalleryWindow(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << name.toStdString();
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0) {
                continue;
            }
            ++lists;
            CheckListPlace(name, window.get(), combo, [combo] {
                QTest::mouseClick(combo, Qt::LeftButton, {},
                                  QPoint(combo->width() - 4, combo->height() / 2));
            });
        }
        if (name == QLatin1String("employees-edit")) {
            auto* arrow = window->findChild<QWidget*>(QStringLiteral("BrownArrow_4"));
            auto* workstations = window->findChild<QComboBox*>(QStringLiteral("Combo3"));
            ASSERT_NE(arrow, nullptr);
            ASSERT_NE(workstations, nullptr);
            ++lists;
            CheckListPlace(name, window.get(), workstations,
                           [arrow] { QTest::mouseClick(arrow, Qt::LeftButton); });
        }
    }
    EXPECT_GE(lists, 10);
}

// Starts an X server of its own (Xvfb) with a window manager (openbox) and runs the case above
// on it, in a process of its own.
TEST_F(DropDownPlaceTest, ListsOpenUnderTheirSelectorsUnderAWindowManager) {
    if (!qEnvironmentVariableIsEmpty("PW_TEST_DISPLAY")) {
        GTEST_SKIP() << "the case on the display runs here";
    }
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (server.isEmpty() || manager.isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        GTEST_SKIP() << "Xvfb, openbox, xwininfo and xprop are needed (scripts/setup installs "
                        "them)";
    }
    // The server picks a free display and writes its number on its output.
    QProcess x;
    x.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const auto stopX = qScopeGuard([&x] {
        x.terminate();
        x.waitForFinished(10000);
    });
    // A server or manager that cannot start here is told, with what it printed, and the case is
    // skipped; the first tests of a run may share a loaded machine, so each is given two minutes.
    constexpr int kStartMsecs = 120000;
    if (!x.waitForStarted(10000)) {
        GTEST_SKIP() << "Xvfb could not be started: " << x.errorString().toStdString();
    }
    QByteArray number;
    if (!WaitFor(
            [&] {
                x.waitForReadyRead(100);
                number += x.readAllStandardOutput();
                return number.contains('\n') || x.state() == QProcess::NotRunning;
            },
            kStartMsecs) ||
        !number.contains('\n')) {
        GTEST_SKIP() << "Xvfb named no display in " << kStartMsecs / 1000 << " s"
                     << (x.state() == QProcess::NotRunning ? " and ended" : "")
                     << "; it printed: " << x.readAllStandardError().toStdString();
    }
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = OneCaseEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));

    QProcess wm;
    wm.setProcessEnvironment(env);
    wm.setProcessChannelMode(QProcess::MergedChannels);
    wm.start(manager, {QStringLiteral("--sm-disable")});
    const auto stopWm = qScopeGuard([&wm] {
        wm.terminate();
        wm.waitForFinished(10000);
    });
    if (!wm.waitForStarted(10000)) {
        GTEST_SKIP() << "openbox could not be started: " << wm.errorString().toStdString();
    }
    // The manager is at work once it names its window on the screen's root.
    QByteArray lastLook;
    const bool atWork = WaitFor(
        [&] {
            if (wm.state() == QProcess::NotRunning) {
                return true;
            }
            QProcess look;
            look.setProcessEnvironment(env);
            look.setProcessChannelMode(QProcess::MergedChannels);
            look.start(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            const bool finished = look.waitForFinished(10000);
            lastLook = look.readAll();
            return finished && look.exitCode() == 0 && lastLook.contains("window id");
        },
        kStartMsecs);
    if (!atWork || wm.state() == QProcess::NotRunning) {
        GTEST_SKIP() << "openbox did not take the display " << display.toStdString()
                     << (wm.state() == QProcess::NotRunning
                             ? " and ended with exit code " + std::to_string(wm.exitCode())
                             : " in " + std::to_string(kStartMsecs / 1000) + " s")
                     << "; it printed: " << wm.readAll().toStdString()
                     << "; xprop printed last: " << lastLook.toStdString();
    }

    QProcess child;
    env.insert(QStringLiteral("PW_TEST_DISPLAY"), QStringLiteral("1"));
    // The X keyboard library copies its names with strndup from buffers that end at the length
    // given, not at a NUL, which strndup allows; the sanitizer's strict string checks take that
    // for a read past the end, so they are left off for the process on the display.
    if (env.contains(QStringLiteral("ASAN_OPTIONS"))) {
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":strict_string_checks=0"));
    }
    // Opening every window in turn leaves the temporary folder as it found it.
    const QString temporary = dir_.path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    child.setProcessEnvironment(WithTemporaryFolder(env, temporary));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DropDownPlaceTest."
                                "EveryListOpensUnderItsSelectorOnTheFirstShowing")});
    ASSERT_TRUE(child.waitForFinished(600000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The case ran there, not none.
    EXPECT_TRUE(output.contains(
        "[       OK ] DropDownPlaceTest.EveryListOpensUnderItsSelectorOnTheFirstShowing"))
        << output.toStdString();
    EXPECT_EQ(LeftIn(temporary).join(QLatin1Char(' ')).toStdString(), "");
}

}  // namespace
}  // namespace pw::test

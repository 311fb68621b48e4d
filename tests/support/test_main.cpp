// Every test program runs inside a QApplication on the offscreen platform, with the system
// message box routed through the modal hook so that a test script can answer it, and each main
// window built with its seams wired as in the program. The windows the program installs at start
// are installed by the cases that need them. Temporary folders are made in memory where the
// machine has a memory folder the tests may use (support/temporary_folder.h).
#include "app/window_wiring_ui.h"
#include "core/system_message.h"
#include "support/temporary_folder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char** argv) {
    if (!pw::test::UseTemporaryFolder()) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Hours worked follow the zone's daylight-saving rules: every program runs in UTC, so that
    // no figure depends on the zone of the computer; a test of the rules sets its own zone.
    qputenv("TZ", "UTC");
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pw::InstallMessageBoxHandler();
    // Each main window a test builds wires its seams as the program's does.
    pw::WireMainWindowSeams();
    return RUN_ALL_TESTS();
}

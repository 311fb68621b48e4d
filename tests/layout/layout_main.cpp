// The layout tests run inside a QApplication on the offscreen platform given a screen of
// 1920x1080, the size the main window is checked to fill, and beside it a second screen of
// 1024x768 for the main window maximised on a small screen and a third of 800x600 for the
// dialogs on a screen smaller than the main window's design; the system message box is routed
// through the modal hook as in every test program. A case run on a real X display with a window
// manager (PW_TEST_DISPLAY set, DISPLAY naming it) runs on the xcb platform instead. Temporary
// folders are made where every test program makes them (support/temporary_folder.h).
#include "app/window_wiring_ui.h"
#include "core/system_message.h"
#include "support/temporary_folder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!pw::test::UseTemporaryFolder()) {
        return 1;
    }
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screen.json");
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpiX": 96, "logicalDpiY": 96},
                              {"name": "small", "x": 1920, "y": 0, "width": 1024, "height": 768,
                   "logicalDpiX": 96, "logicalDpiY": 96},
                              {"name": "smaller", "x": 2944, "y": 0, "width": 800, "height": 600,
                   "logicalDpiX": 96, "logicalDpiY": 96}]})");
    file.close();
    if (qEnvironmentVariableIsEmpty("PW_TEST_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pw::InstallMessageBoxHandler();
    pw::WireMainWindowSeams();
    return RUN_ALL_TESTS();
}

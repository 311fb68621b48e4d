// Every test program runs inside a QApplication on the offscreen platform, with the system
// message box routed through the modal hook so that a test script can answer it.
#include "core/system_message.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    pw::InstallMessageBoxHandler();
    return RUN_ALL_TESTS();
}

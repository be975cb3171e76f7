#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "core/platform.h"
#include "app/reset.h"
#include "core/records.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The window runs on Qt's offscreen platform unless a display is chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication app(qt_argc, qt_argv);
    install_console_platform();
    reset_all();
    return RUN_ALL_TESTS();
}

/*
 * Installs the console platform, resets the program state, then runs the tests.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/platform.h"
#include "core/records.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    install_console_platform();
    reset_all();
    return RUN_ALL_TESTS();
}

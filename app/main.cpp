// The console program: the start-up sequence, then the per-run action once.
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/platform.h"
#include "core/records.h"

int main(int argc, char** argv) {
    install_console_platform();
    reset_all();
    // The command line goes to the switch processor item by item, so that a
    // quoted argument such as a place name stays whole.
    std::vector<std::string> items(argv, argv + argc);
    // A command line stopped by an error (a chart file that cannot be read,
    // a bad value) shows no chart: the user must not be shown another one.
    if (start_up(items) != 0) run_chart();
    fflush(stdout);
    return error_boxes_shown ? 1 : 0;
}

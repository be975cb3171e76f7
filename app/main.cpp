// The console program: the start-up sequence, then the per-run action once.
#include <string>
#include <vector>

#include "core/driver.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"

int main(int argc, char** argv) {
    install_console_platform();
    reset_all();
    // The command line goes to the switch processor item by item, so that a
    // quoted argument such as a place name stays whole.
    std::vector<std::string> items(argv, argv + argc);
    // A command line stopped by an error (a chart file that could not be
    // read, say) shows no chart: the user must not take another for it.
    const bool complete = start_up(items) != 0;
    if (complete) run_chart();
    if (!finish_standard_output()) return 1;
    return complete && error_boxes_shown == 0 ? 0 : 1;
}

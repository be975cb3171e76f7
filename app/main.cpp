// The console program: the start-up sequence, then the per-run action once.
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/file_writer.h"
#include "core/platform.h"
#include "core/records.h"

int main(int argc, char** argv) {
    protect_file_writes();
    install_console_platform();
    reset_all();
    // The command line goes to the switch processor item by item, so that a
    // quoted argument such as a place name stays whole.
    std::vector<std::string> items(argv, argv + argc);
    return run_console(items);
}

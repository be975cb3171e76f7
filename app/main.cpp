// The console program: the start-up sequence, then the per-run action once.
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/driver.h"
#include "app/gnu_options.h"
#include "app/reset.h"
#include "core/file_writer.h"
#include "core/platform.h"
#include "core/records.h"

int main(int argc, char** argv) {
    protect_file_writes();
    std::vector<std::string> items(argv, argv + argc);
    const std::string gnu_text = gnu_option_text(items, false);
    if (!gnu_text.empty()) {
        fputs(gnu_text.c_str(), stdout);
        return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
    }
    install_console_platform();
    reset_all();
    int status;
    if (batch_command(items, &status)) return status;
    // The command line goes to the switch processor item by item, so that a
    // quoted argument such as a place name stays whole.
    return run_console(items);
}

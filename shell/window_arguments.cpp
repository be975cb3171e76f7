/*
 * Rewrites the arguments in one pass, where the first "--" changes how every later item is read.
 */
#include "shell/window_arguments.h"

std::vector<std::string> window_items(int argc, const char* const* argv, std::string* language) {
    std::vector<std::string> items;
    bool files = false;
    for (int i = 0; i < argc; i++) {
        const std::string item = argv[i];
        // Item 0 is copied as it stands; a second "--" counts as a file.
        if (i > 0 && !files && item == "--") {
            files = true;
            continue;
        }
        if (i > 0 && !files && item.rfind("--lang=", 0) == 0) {
            if (language) *language = item.substr(7);
            continue;
        }
        if (files) items.push_back("_i");
        items.push_back(item);
    }
    return items;
}

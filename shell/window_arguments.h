// The window program's command line before the switch processor sees it.
#pragma once

#include <string>
#include <vector>

// The items for the switch processor: the files after a "--" item are chart
// files to open (a file manager passes them so), each given as "_i FILE";
// a "--lang=VALUE" item before it is taken out and its value stored in
// *language (the last one counts).
std::vector<std::string> window_items(int argc, const char* const* argv, std::string* language);

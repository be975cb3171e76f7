// The options every Linux program answers: --help and --version.
#pragma once

#include <string>
#include <vector>

// When the first item after the program name is --help or --version, the
// text to print on standard output; otherwise an empty string.  window
// chooses the window program's usage.
std::string gnu_option_text(const std::vector<std::string>& items, bool window);

// The --version text: name, version, the ephemeris library's version and
// the licence.
std::string version_text(bool window);

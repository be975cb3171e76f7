/*
 * Answers --help and --version with plain text before the program proper begins. The console's
 * main asks gnu_option_text first: a non-empty text is printed and ends the run, while an empty
 * one lets start-up go on. That call comes before the platform is installed and the records are
 * reset, so nothing here may read the records or settings.
 */
#include "app/gnu_options.h"

#include "astro/ephemeris.h"
#include "core/text_output.h"

namespace {

// The adjacent literals join into one string, so each line needs its own \n, the last one too,
// since main prints the text with fputs, which adds none. It is not a format string: a percent
// sign here would print as it stands.
const char* const CONSOLE_USAGE =
    "Usage: orrerium [SWITCH [ARGUMENT]...]\n"
    "       orrerium --batch FILE | --batch-csv FILE\n"
    "       orrerium --help | --version\n"
    "\n"
    "Casts and prints astrological charts.  Everything is driven by switches\n"
    "that start with '-' (toggle), '=' (set) or '_' (clear).  Note that '-h'\n"
    "is the heliocentric toggle of that language, not a request for help.\n"
    "\n"
    "Giving a chart:\n"
    "  _q MONTH DAY YEAR TIME _zL PLACE    a date and time, a town of the atlas\n"
    "      orrerium _q 11 19 1971 11:01am _zL \"Seattle, WA, US\" =v\n"
    "  _qa MONTH DAY YEAR TIME ZONE LONGITUDE LATITUDE   all data given\n"
    "      orrerium _qa 3 15 2021 9:30am 0 74W00 40N43 _zZ America/New_York\n"
    "  _n                 the chart of this moment\n"
    "  _i FILE            read a chart file (\"_i -\" reads standard input)\n"
    "  =o FILE            write the chart to a chart file\n"
    "\n"
    "Most used chart kinds (the default is the position list):\n"
    "  =v  positions      =w  wheel         =g  aspect grid    =a  aspect list\n"
    "  =m  midpoints      =Z  horizon       =T  transit search =d  daily events\n"
    "  =Xo FILE     a graphic chart into FILE (.png .svg .bmp .ps .eps .wmf .txt)\n"
    "\n"
    "Most used options:\n"
    "  =c VALUE house system     =s  sidereal zodiac    =R0 OBJ..  restrict objects\n"
    "  =I       interpretations  =b  ephemeris files    _os FILE   text to a file\n"
    "\n"
    "Many charts in one run (each request a chart; see the README):\n"
    "  orrerium --batch FILE       JSON Lines requests in, one chart JSON line out\n"
    "  orrerium --batch-csv FILE   the same for CSV requests under a header row\n"
    "                              (FILE - reads standard input)\n"
    "\n"
    "The complete switch list: orrerium =H   (also =Y, =HO, =HA, =HC, =Hc)\n"
    "The manual: man orrerium   The window program: orrerium-gui --help\n"
    "Exit status: 0 when the run reported no error, 1 otherwise.\n";

// Text only: --lang is described here but not matched in gnu_option_text, which returns an empty
// string for it and leaves it to the caller.
const char* const WINDOW_USAGE =
    "Usage: orrerium-gui [SWITCH [ARGUMENT]...] [-- CHART-FILE...]\n"
    "       orrerium-gui --help | --version\n"
    "\n"
    "The window program: draws the chart the switches describe and offers\n"
    "the menus and dialogs.  It takes the switches of the console program\n"
    "(see orrerium --help and orrerium =H); the files after \"--\" are chart\n"
    "files to open, as a file manager gives them.\n"
    "\n"
    "Language of the menus and dialogs: the locale chooses (Chinese locales\n"
    "get Chinese, all others English).  --lang=en or --lang=zh chooses\n"
    "either and keeps the choice in ~/.config/orrerium/orrerium-gui.conf\n"
    "(--lang=auto follows the locale again); the environment variable\n"
    "ORRERIUM_LANG=en or zh chooses for one run.\n"
    "\n"
    "The manual: man orrerium-gui\n";

}  // namespace

// Unlike the usage texts this one is a format: its four %s take the arguments in order, and a
// literal percent sign would have to be doubled. The library's version is a temporary string,
// alive until the call returns, so its c_str() is good for the formatting.
std::string version_text(bool window) {
    return string_printf(
        "%s %s %s\n"
        "Ephemeris library: Swiss Ephemeris %s\n"
        "License AGPL-3.0-or-later: GNU Affero General Public License,\n"
        "version 3 or any later version <https://www.gnu.org/licenses/agpl-3.0.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        window ? "orrerium-gui" : "orrerium", PROGRAM_NAME, PROGRAM_VERSION,
        ephemeris_library_version().c_str());
}

std::string gnu_option_text(const std::vector<std::string>& items, bool window) {
    // Covers a bare program name and an empty list, so that items[1] below exists.
    if (items.size() < 2) return "";
    // Only the first item counts, and it must match whole: "orrerium --help =v" prints the usage,
    // "orrerium =v --help" gives an empty string and goes on to the switches.
    if (items[1] == "--help") return window ? WINDOW_USAGE : CONSOLE_USAGE;
    if (items[1] == "--version") return version_text(window);
    return "";
}

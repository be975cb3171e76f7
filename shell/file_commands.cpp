// The file commands: the chart and save dialogs and the document launcher.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/file_search.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "shell/command_tables.h"
#include "shell/commands.h"
#include "shell/host.h"
#include "shell/host_services.h"
#include "switches/chart_files.h"
#include "switches/settings_file.h"
#include "shell/language.h"

int open_chart_dialog() {
    if (settings.deny_file_input) {
        show_warning("File input is not allowed now.");
        return 0;
    }
    const int slot = window_state.dialog_slot;
    std::string title = slot == 1 ? ui_string("開啟星盤檔") : string_printf(ui_string("開啟星盤檔#%d ").c_str(), slot);
    std::string name = host_choose_file(title.c_str(), "All Files (*.*)", "", 0);
    if (name.empty()) return 0;
    ChartInfo kept = chart_current;
    if (!read_chart_file(name.c_str(), 1)) return 0;
    if (slot >= 2 && slot <= 4) {
        ChartInfo* const slots[] = {&chart_slot2, &chart_slot3, &chart_slot4};
        *slots[slot - 2] = chart_current;
        chart_current = kept;
    } else {
        // The runner of later command lines starts from chart_main.
        chart_main = chart_current;
    }
    window_state.recast = 1;
    return 1;
}

int save_file_dialog() {
    const int command = window_state.last_command;
    if (settings.deny_file_output) {
        show_warning("File output is not allowed now.");
        return 0;
    }
    if (command == 40201 || command == 40202) return set_wallpaper(command);
    struct SaveKind {
        int command;
        const char* title;
        const char* filter;
        const char* initial;
    };
    static const SaveKind kinds[] = {
        {40195, "儲存星盤資料   ", "All Files (*.*)", ""},
        {40197, "儲存星盤位置        ", "All Files (*.*)", ""},
        {40200, "儲存星盤文字檔 ", "All Files (*.*)", ""},
        {40194, "儲存星盤BMP圖檔  ", "Windows Bitmap (*.BMP)", ""},
        {40196, "儲存星盤WMF圖檔   ", "Windows Metafile (*.WMF)", ""},
        {40198, "儲存星盤 PostScript  ", "PostScript Text (*.EPS)", ""},
        {40199, "儲存設定     ", "Data Files (*.DAT)", "orrerium.dat"},
    };
    const SaveKind* kind = find_in(kinds, command);
    if (!kind) return 0;
    std::string name = host_choose_file(kind->title, kind->filter, kind->initial, 1);
    if (name.empty()) return 0;
    run_state.chart_file_name = name;
    if (command == 40199) return write_settings_file(name.c_str());
    if (command == 40195 || command == 40197) {
        settings.write_positions_file = command == 40197;
        return write_chart_file();
    }
    window_state.redraw = 1;
    if (command == 40200) {
        // The next paint writes the text chart into the file.
        run_state.output_file_name = name;
        settings.graphics = 0;
        return 1;
    }
    // The next paint writes the graphic chart into the file, in the format
    // of the command (a bitmap in the format of bitmap_mode).
    GraphicsSettings& g = graphics_settings;
    graphics_state.output_name = name;
    g.bitmap_file = command == 40194;
    g.metafile = command == 40196;
    g.postscript = command == 40198 ? 1 : 0;
    g.svg = g.pdf = 0;
    settings.graphics = 1;
    return 1;
}

namespace {

// The web address of a link file: its "URL=" line.  Only http and https
// addresses are returned; anything else gives the empty string.
std::string link_file_address(const std::string& path) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return "";
    std::string found;
    char line[4096];
    while (fgets(line, sizeof line, f)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (s.compare(0, 4, "URL=") == 0) {
            found = s.substr(4);
            break;
        }
    }
    fclose(f);
    if (found.compare(0, 7, "http://") != 0 && found.compare(0, 8, "https://") != 0) return "";
    return found;
}

}  // namespace

int launch_document(const char* file_name, const char* program) {
    std::string path = find_data_file(file_name);
    if (path.empty()) {
        show_warning(string_printf("Cannot find the %s file.", file_name).c_str());
        return 0;
    }
    if (std::string(program) == "START ") {
        // A link file names a web page; only http and https pages open.
        std::string address = link_file_address(path);
        if (address.empty()) {
            show_warning(string_printf("The file %s does not name an http or https address.",
                                       path.c_str())
                             .c_str());
            return 0;
        }
        return host_open(address, 1);
    }
    // The opener gets a whole path: a relative one would be read from
    // wherever the opener happens to run.
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(path, error);
    return host_open(error ? path : whole.string(), 0);
}

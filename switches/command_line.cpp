/*
 * Splits a line of text into items and runs them one after another as switches. Both runners end
 * in run_items, which wraps process_switches with the restore and copy of the current chart when
 * no other line is running. process_switches describes each item in a SwitchContext, dispatch
 * picks the handler by letter, and the handler's result says how many further items to step over
 * or that the line must stop. Macros come back in through the same path, so switch_depth tells an
 * outer line from a nested one and limits the nesting.
 */
#include "switches/command_line.h"

#include <cstring>

#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "switches/general_switches.h"
#include "switches/macros.h"
#include "switches/obscure_switches.h"
#include "switches/switch_context.h"
#include "switches/value_readers.h"

int chart_file_mode = 0;

namespace {

constexpr int MAX_ITEMS = 30;
// Macros and command files may call one another this deep.
constexpr int MAX_SWITCH_DEPTH = 16;

int switch_depth = 0;

// Lowers the depth on every way out of process_switches, including the early returns after an
// error; otherwise a later line would be taken for a nested one.
struct DepthGuard {
    DepthGuard() { switch_depth++; }
    ~DepthGuard() { switch_depth--; }
};

// The cast matters where char is signed: bytes from 128 up, as in UTF-8 names, would be negative
// and end the line. The terminating zero counts as an end too.
bool ends_line(char c) {
    return static_cast<unsigned char>(c) < ' ' && c != '\t';
}
bool is_prefix(char c) {
    return c && std::strchr("-/_=:", c);
}

// In a file read as data, the graphics switches that choose or name an
// output file are refused; returns the items to skip, or -1 when the switch
// may run.  With the ':' prefix the bitmap and metafile switches leave file
// output as it is and only choose a kind (the settings file's ":Xbn").
int refused_graphics_form(SwitchContext& c) {
    switch (c.mod1) {
        case 'b':
        case 'M':
            if (!c.set && !c.clear && !c.toggle) return -1;
            return refuse_in_chart_file(c, c.text + c.pos, 0);
        case 'p':
        case 'v':
            return refuse_in_chart_file(c, c.text + c.pos, 0);
        case 'o':
            return refuse_in_chart_file(c, c.text + c.pos, 1);
        default:
            return -1;
    }
}

int graphics_switch(SwitchContext& c) {
    if (settings.deny_graphics) {
        report_not_allowed("X");
        return SWITCH_FAILED;
    }
    if (chart_file_mode) {
        int skip = refused_graphics_form(c);
        if (skip >= 0) return skip;
    }
    // Passes the address of the switch's own item, so the family code sees the switch as items[0]
    // and its arguments from items[1] on.
    int r = process_graphics_switch(c.left, &(*c.items)[c.index], c.pos, c.set, c.clear, c.toggle);
    if (r < 0) return SWITCH_FAILED;
    // A toggle turns graphics on rather than inverting it, and ':' leaves it alone. This runs only
    // after success, so a failed switch does not change the mode.
    if (c.set || c.toggle) settings.graphics = 1;
    if (c.clear) settings.graphics = 0;
    return r;
}

int window_switch(SwitchContext& c) {
    if (chart_file_mode) {
        // Menu commands, timer and menu texts belong to the user, not to a chart.
        int skip = c.mod1 == 0 || c.mod1 == 'N' ? 1 : c.mod1 == 'M' ? 2 : 0;
        // The skip count covers the refused switch's arguments, which would otherwise be run as
        // switches themselves.
        return refuse_in_chart_file(c, c.text + c.pos, skip);
    }
    int r = process_window_switch(c.left, &(*c.items)[c.index], c.pos, c.set, c.clear, c.toggle);
    return r < 0 ? SWITCH_FAILED : r;
}

int obscure_switch(SwitchContext& c) {
    if (c.mod1 == 0) {
        apply_flag(c, settings.help_obscure);
        return 0;
    }
    int r = process_obscure_switch(c.left, &(*c.items)[c.index], c.pos, c.set, c.clear, c.toggle);
    return r < 0 ? SWITCH_FAILED : r;
}

int exit_switch(SwitchContext& c) {
    if (chart_file_mode) return refuse_in_chart_file(c, ".", 0);
    if (settings.deny_exit)
        beep();
    else
        exit_program(2);
    return 0;
}

// clang-format off
int dispatch(SwitchContext& c) {
    switch (c.letter) {
        case ';':
            c.end_line = 1;
            return 0;
        case '@': return 0;  // file format marks such as @0102
        case '.': return exit_switch(c);
        case 'B': beep(); return 0;
        case 'Y': return obscure_switch(c);
        case 'X': return graphics_switch(c);
        case 'W': return window_switch(c);
        case 'H': case 'Q': case 'M': case '0': case 'k':
            return control_switch(c);
        case 'v': case 'w': case 'g': case 'a': case 'm': case 'Z': case 'S': case 'l':
        case 'j': case 'L': case 'K': case 'd': case 'D': case 'E': case 'e': case 't':
        case 'T': case 'P': case 'I':
            return chart_kind_switch(c);
        case 'n': case 'z': case 'q': case 'i': case 'o': case '>': case 'r': case 'y':
            return chart_data_switch(c);
        case 'R': case 'C': case 'u': case 'U': case 'A': case 'b': case 'c': case 's':
        case 'h': case 'p': case 'x': case '1': case '2': case '3': case 'f': case 'G':
        case 'J': case '9': case 'F': case '+': case '-':
            return chart_option_switch(c);
        default: return unknown_switch(c);
    }
}
// clang-format on

int run_items(const std::vector<std::string>& items) {
    // Only the outermost run starts from the displayed chart and records the
    // result: a macro run from inside a line works on that line's chart.
    bool outermost = switch_depth == 0;
    if (outermost && !chart_is_empty(chart_main)) chart_current = chart_main;
    int result = process_switches(items);
    // Copied back even after an error, so what the earlier items of the line changed is kept.
    if (outermost) chart_main = chart_current;
    if (items.size() > 1) window_state.recast = 1;
    return result;
}

}  // namespace

int split_line(const char* text, std::vector<std::string>& items) {
    items.assign(1, PROGRAM_NAME);
    if (!text) return 1;
    const char* p = text;
    while (!ends_line(*p)) {
        if (is_blank(*p)) {
            p++;
            continue;
        }
        // Item 0 is counted in the size, so 30 items pass without a warning and the start of a
        // 31st triggers it.
        if (items.size() > MAX_ITEMS) {
            show_warning("Too many items - rest of line ignored.");
            break;
        }
        std::string item;
        if (*p == '"') {
            // A quoted item runs to the next double quote, blanks included.
            for (p++; !ends_line(*p) && *p != '"'; p++) item += *p;
            if (*p == '"') p++;
        } else {
            for (; !ends_line(*p) && !is_blank(*p); p++) item += *p;
        }
        items.push_back(item);
    }
    return static_cast<int>(items.size());
}

int process_switches(const std::vector<std::string>& items) {
    // The 0 returned here makes macro_switch fail in turn, so the enclosing lines stop too.
    if (switch_depth >= MAX_SWITCH_DEPTH) {
        show_error(string_printf("Macros and command files are nested more than %d deep.",
                                 MAX_SWITCH_DEPTH)
                       .c_str());
        return 0;
    }
    if (switch_depth == 0) begin_macro_count();
    DepthGuard guard;
    int result = 1;
    const int count = static_cast<int>(items.size());
    int i = 1;
    while (i < count) {
        const std::string& item = items[i];
        if (item.empty()) {
            i++;
            continue;
        }
        SwitchContext c;
        c.items = &items;
        c.index = i;
        c.left = count - i - 1;
        // A lone prefix character would leave no letter to read. With "--" the second dash becomes
        // the letter, so "- 5" is a date shift.
        c.text = item.size() == 1 && is_prefix(item[0]) ? "--" : item.c_str();
        char first = c.text[0];
        c.set = first == '=';
        c.clear = first == '_';
        // A dash, a slash or no prefix at all means toggle; ':' sets none of the three.
        c.toggle = !(c.set || c.clear || first == ':');
        c.pos = is_prefix(first) ? 1 : 0;
        c.letter = c.text[c.pos];
        c.mod1 = c.text[c.pos + 1];
        c.mod2 = c.mod1 ? c.text[c.pos + 2] : 0;

        if (static_cast<unsigned char>(c.letter) > 'z') {
            report_unknown(item.c_str());
            return 0;
        }
        int r = dispatch(c);
        // Tested ahead of the general failure so that a denial is reported as -1 and not as 0.
        if (r == SWITCH_DENIED) return -1;
        if (r < 0) return 0;
        if (c.end_line) break;
        if (c.refused) result = -1;
        // The count is capped because a refused switch may ask to skip more than is there: _Xo as
        // the last item returns 1 with 0 left, and i moves on by 1 only.
        i += 1 + (r < c.left ? r : c.left);
    }
    return result;
}

int run_command_line(const char* text) {
    if (!text) return 1;
    std::vector<std::string> items;
    split_line(text, items);
    return run_items(items);
}

int run_command_items(const std::vector<std::string>& items) {
    std::vector<std::string> list = items;
    if (list.empty())
        list.push_back(PROGRAM_NAME);
    else
        list[0] = PROGRAM_NAME;
    return run_items(list);
}

void reset_switches() {
    chart_file_mode = 0;
    reset_macros();
}

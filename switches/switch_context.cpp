/*
 * Shows a handler's errors and supplies the result it returns; a refusal in a chart file yields an
 * item count instead of a failure.
 */
#include "switches/switch_context.h"

#include <unistd.h>

#include <cstdio>

#include "core/text_output.h"

int need_items(const SwitchContext& c, int needed, const char* name) {
    if (c.left >= needed) return 0;
    report_too_few(name);
    return SWITCH_FAILED;
}

int out_of_range(const char* name, double value) {
    report_out_of_range(name, value);
    return SWITCH_FAILED;
}

int out_of_range_as_typed(const SwitchContext& c, const char* name, int n) {
    report_out_of_range_text(name, c.arg(n));
    return SWITCH_FAILED;
}

int refuse_in_chart_file(SwitchContext& c, const char* name, int skip) {
    report_not_allowed(name);
    c.refused = 1;
    // Capped so that a switch short of arguments cannot skip past the line's end: skip 3 with 1
    // left gives 1.
    return skip < c.left ? skip : c.left;
}

int unknown_switch(const SwitchContext& c) {
    report_unknown(c.item());
    return SWITCH_FAILED;
}

void beep() {
    if (isatty(fileno(stderr))) {
        fputc('\a', stderr);
        fflush(stderr);
    }
}

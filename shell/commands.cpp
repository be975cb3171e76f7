/*
 * Turns a menu command number into changes of the shared settings, window state and graphics
 * state, and moves the check marks to match. handle_command searches the display, dialog and
 * document tables first and passes a number found in none of them to run_command. Drawing and
 * casting are mostly not done on the spot: commands raise flags in window_state, such as redraw,
 * recast and pending_display. Marks move one by one as commands run, while update_menu_checks
 * works them out afresh from the settings, which is needed when settings change without the menu,
 * as in a macro.
 */
#include "shell/commands.h"

#include <algorithm>
#include <string>

#include "core/records.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "graphics/animation.h"
#include "core/graphics_settings.h"
#include "graphics/graphics_pass.h"
#include "shell/command_tables.h"
#include "shell/dialogs.h"
#include "shell/host.h"
#include "shell/host_services.h"
#include "shell/menu_table.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"
#include "switches/macros.h"

namespace {

// A non-zero value counts as on, so callers can pass a raw setting or a comparison and the host
// still gets 0 or 1.
void mark(int command, int on) { host_set_check(command, on ? 1 : 0); }

// A value above 1 also becomes 0, so a setting with several levels is turned off, not stepped.
int flipped(int value) { return value ? 0 : 1; }

// The endings of the command table.
void ending_b() {
    // No recast is asked for here, so a command whose change affects the cast has to raise that
    // flag itself.
    window_state.menu_bar_redraw = 1;
    window_state.redraw = 1;
}
void ending_f() {
    // The mark of 40061 is not moved here; handle_command compares graphics before and after the
    // command and does it then.
    window_state.redraw = 1;
    settings.graphics = 1;
}
// Toggles a flag, moves its mark and ends (A), (C), (G) or (J).
enum Ending { END_A, END_C, END_G, END_J };
// The flag changes before the mark is worked out, so the mark shows the new state. END_A adds
// nothing to the menu bar redraw, END_C also redraws, END_G redraws and turns graphics on, and
// END_J asks for a recast. mark_when_off is for an entry that is ticked while its flag is 0, as
// 40065 is for g.color.
void toggle(int command, int& flag, Ending ending, int mark_when_off = 0) {
    flag = flipped(flag);
    mark(command, mark_when_off ? !flag : flag);
    window_state.menu_bar_redraw = 1;
    if (ending == END_C) ending_b();
    if (ending == END_G) ending_f();
    if (ending == END_J) window_state.recast = 1;
}

// The mark of each animation kind: 40012 for none, 40013..40021 for the
// time units, 40022 for following the present time.
int animation_entry(int animation) {
    // Kind 3 gives 40015. A kind outside 0..10 gives 0, which equals none of the entries
    // update_menu_checks loops over, so none of them is marked.
    if (animation == 10) return 40022;
    return animation >= 0 && animation <= 9 ? 40012 + animation : 0;
}
// The division drops the remainder, so a scale of 250 shows under the same entry as 200, 40204.
int scale_entry(int scale) { return 40202 + scale / 100; }

// The old entry is unmarked before the new kind is stored, because its number comes from the value
// still in graphics_settings. Choosing the same kind again clears the mark and sets it once more,
// so it stays on.
void set_animation(int animation) {
    mark(animation_entry(graphics_settings.animation), 0);
    graphics_settings.animation = animation;
    mark(animation_entry(animation), 1);
}

void set_redraw_buffer_on() {
    // This sets the flag instead of toggling it, so starting a second animation while the buffer
    // is on does not turn it off.
    window_state.redraw_buffer = 1;
    mark(40231, 1);
}

void set_scale(int scale) {
    // As in set_animation, the old mark has to go while the old scale is still stored.
    mark(scale_entry(graphics_settings.scale), 0);
    graphics_settings.scale = scale;
    mark(scale_entry(scale), 1);
}

// The group rule of the cusp, uranian and star options: after the option
// is toggled, an object shows when the option is now on and it was hidden;
// every other object is hidden.
void apply_group_rule(int option_on, int first, int last) {
    // Callers toggle the option first, because option_on must be its new value. With the option
    // on, a restrict value of 1 becomes 0 and 0 becomes 1; with it off, the whole range becomes 1.
    for (int i = first; i <= last; i++) restrict[i] = option_on && restrict[i] ? 0 : 1;
}

// The globe tilt commands: -1 lowers, +1 raises, 0 levels the globe.
void tilt_globe(int direction) {
    // From another chart mode the command also requests display 12, so the tilt and the change of
    // display come from one choice.
    if (graphics_state.chart_mode != 12) window_state.pending_display = 12;
    double& tilt = graphics_settings.globe_tilt;
    double before = tilt;
    // Eight steps of 11.25 lead from level to the limit of 90. The clamp matters for a tilt that
    // is off the steps: 85 raised gives 90, not 96.25.
    if (direction < 0 && tilt > -90.0) tilt = std::max(-90.0, tilt - 11.25);
    if (direction > 0 && tilt < 90.0) tilt = std::min(90.0, tilt + 11.25);
    if (direction == 0) tilt = 0.0;
    // At a limit, or when the globe is level already, nothing has moved, so no redraw is asked
    // for, but graphics is still turned on.
    if (tilt != before)
        ending_f();
    else
        settings.graphics = 1;
}

void run_macro_command(int n) {
    // An undefined macro ends here with the warning, before the flags below are raised, so the
    // chart is not recast.
    if (macro_text[n].empty()) {
        show_warning(string_printf("Macro number %d is not defined.", n).c_str());
        return;
    }
    std::string text = macro_text[n];  // the macro may redefine itself
    run_command_line(text.c_str());
    // The macro may have changed settings without moving their marks, so the marks have to be set
    // again; menu_update is the request that update_menu_checks clears.
    window_state.menu_update = 1;
    window_state.recast = 1;
}

// The commands that are not in the display, dialog and document tables.
// Returns 0 for a number that is not a command.
int run_command(int command) {
    WindowState& w = window_state;
    GraphicsSettings& g = graphics_settings;
    // Macros are numbered from 1, so the first command of the range runs macro 1 and the last runs
    // macro MACRO_COUNT.
    if (command >= FIRST_MACRO_COMMAND && command < FIRST_MACRO_COMMAND + MACRO_COUNT) {
        run_macro_command(command - FIRST_MACRO_COMMAND + 1);
        return 1;
    }
    // The house system is the offset from 40082, 0..14. The old mark is cleared first, while
    // house_system still tells which entry has it.
    if (command >= 40082 && command <= 40096) {
        mark(40082 + settings.house_system, 0);
        settings.house_system = command - 40082;
        mark(command, 1);
        w.menu_bar_redraw = 1;
        w.recast = 1;
        return 1;
    }
    // The colour is the offset 0..15 from 40159. Neither a redraw nor a recast follows, so the
    // choice alone does not ask for the chart again.
    if (command >= 40159 && command <= 40174) {
        mark(40159 + w.drawing_colour, 0);
        w.drawing_colour = command - 40159;
        mark(command, 1);
        w.menu_bar_redraw = 1;
        return 1;
    }
    if (command >= 40203 && command <= 40206) {
        // This is the inverse of scale_entry: 40205 gives 100 * 3 = 300.
        set_scale(100 * (command - 40202));
        ending_b();
        return 1;
    }
    // Kinds 1..9 start directly. 40012 and 40022, at the two ends of the group, are left to the
    // switch because they turn animation on or off.
    if (command >= 40013 && command <= 40021) {
        set_animation(command - 40012);
        set_redraw_buffer_on();
        w.redraw = 1;
        return 1;
    }
    if (command >= 40001 && command <= 40009) {
        // One number holds both the size of the rate and the sign that 40011 flips. The command
        // picks the size and keeps the sign, so -3 becomes -5 on 40005, and the mark goes by the
        // size alone.
        mark(40000 + std::abs(w.animation_rate), 0);
        int n = command - 40000;
        w.animation_rate = w.animation_rate < 0 ? -n : n;
        mark(command, 1);
        w.menu_bar_redraw = 1;
        return 1;
    }
    switch (command) {
        // File.
        case 40156:
        case 40157:
            // The slot has to be set before the dialog opens, as the chart file is read into it.
            w.dialog_slot = command == 40156 ? 1 : 2;
            open_chart_dialog();
            return 1;
        case 40194: case 40195: case 40196: case 40197: case 40198:
        case 40199: case 40200: case 40201: case 40202:
            // The nine commands share this call; the dialog tells them apart by last_command,
            // which handle_command has already stored.
            save_file_dialog();
            return 1;
        case 40175:
            if (!print_chart()) show_warning("The printing was not completed successfully.");
            return 1;
        case 40176: printer_setup(); return 1;
        // Edit.
        case 40049: case 40050: case 40051: case 40052: copy_to_clipboard(command); return 1;
        // View.
        case 40061:
            // No mark is set here, since handle_command moves the mark of 40061 when it sees that
            // graphics has changed.
            settings.graphics = flipped(settings.graphics);
            w.redraw = 1;
            return 1;
        case 40231: toggle(command, w.redraw_buffer, END_A); return 1;
        case 40235:
            if (w.no_redraw) w.no_redraw = 2;
            w.menu_update = 1;
            w.redraw = 1;
            return 1;
        case 40232: {
            int colour;
            // In graphics the colour follows g.reversed. In text it is 0 when ansi_level is on and
            // follows g.reversed otherwise.
            if (settings.graphics)
                colour = g.reversed ? 15 : 0;
            else
                colour = settings.ansi_level ? 0 : g.reversed ? 15 : 0;
            host_clear_window(colour);
            return 1;
        }
        case 40234: toggle(command, w.hourglass, END_A); return 1;
        case 40040: toggle(command, w.chart_resizes_window, END_C); return 1;
        case 40233: toggle(command, w.window_resizes_chart, END_C); return 1;
        case 40220:
            // The chart takes the size of the window here; 40221 goes the other way and fits the
            // window to the chart.
            g.width = w.client_width;
            g.height = w.client_height;
            ending_f();
            return 1;
        case 40221: host_size_window_to_chart(); return 1;
        case 40212: host_post_scroll(SCROLL_VERTICAL, SCROLL_PAGE_BACK, 0); return 1;
        case 40211: host_post_scroll(SCROLL_VERTICAL, SCROLL_PAGE_ON, 0); return 1;
        case 40210:
            host_post_scroll(SCROLL_HORIZONTAL, SCROLL_THUMB, 0);
            host_post_scroll(SCROLL_VERTICAL, SCROLL_THUMB, 0);
            return 1;
        case 40209:
            host_post_scroll(SCROLL_HORIZONTAL, SCROLL_THUMB, 24);
            host_post_scroll(SCROLL_VERTICAL, SCROLL_THUMB, 96);
            return 1;
        case 40046:
            // The two settings flip separately, each from its own value, and the mark follows
            // ansi_level. Graphics is turned off so that the redraw shows text.
            settings.special_chars = flipped(settings.special_chars);
            settings.ansi_level = flipped(settings.ansi_level);
            mark(command, settings.ansi_level);
            settings.graphics = 0;
            ending_b();
            return 1;
        case 40103:
            // END_A leaves the redraw to ending_b below, which follows once graphics is off.
            toggle(command, settings.interpret, END_A);
            settings.graphics = 0;
            ending_b();
            return 1;
        case 40213:
            toggle(command, settings.show_seconds, END_C);
            // run_state holds its own copy of the flag, which would disagree with the setting
            // after the toggle without this line.
            run_state.seconds = settings.show_seconds;
            return 1;
        case 40023: toggle(command, settings.aspects_applying, END_C); return 1;
        case 40158: toggle(command, settings.aspects_parallel, END_C); return 1;
        // Info.
        case 40152:
            read_chart_file("now", 1);
            w.recast = 1;
            return 1;
        case 40184: select_relationship(0); return 1;
        case 40180: select_relationship(-1); return 1;
        case 40186: select_relationship(1); return 1;
        case 40181: select_relationship(2); return 1;
        case 40183: select_relationship(3); return 1;
        case 40182:
            // Kinds 4 and 5 also set the chart mode, directly and not through pending_display.
            // Kind 4 turns graphics off as well, while 5 leaves it as it was.
            select_relationship(4);
            graphics_state.chart_mode = 1;
            settings.graphics = 0;
            return 1;
        case 40179:
            select_relationship(5);
            graphics_state.chart_mode = 14;
            return 1;
        case 40187: select_relationship(-4); return 1;
        case 40185: select_relationship(-5); return 1;
        // Format.
        case 40219: toggle(command, settings.sidereal, END_J); return 1;
        case 40070: toggle(command, settings.center_object, END_J); return 1;
        case 40101: toggle(command, settings.object_on_angle, END_J); return 1;
        case 40097: toggle(command, settings.decan, END_J); return 1;
        case 40098: toggle(command, settings.flip_houses, END_J); return 1;
        case 40099: toggle(command, settings.geodetic, END_J); return 1;
        case 40102: toggle(command, settings.vedic_wheel, END_C); return 1;
        case 40100: toggle(command, settings.navamsa, END_J); return 1;
        case 40190:
            // Objects are flipped one by one, so a mixed selection is inverted and not made
            // uniform, and OBJ_NODE keeps its state. The mark goes by OBJ_CHIRON alone, here and
            // in update_menu_checks.
            for (int i = OBJ_CHIRON; i <= OBJ_EAST_POINT; i++)
                if (i != OBJ_NODE) restrict[i] = flipped(restrict[i]);
            mark(command, !restrict[OBJ_CHIRON]);
            w.menu_bar_redraw = 1;
            w.recast = 1;
            return 1;
        case 40189:
            toggle(command, settings.include_cusps, END_J);
            apply_group_rule(settings.include_cusps, OBJ_ASCENDANT, OBJ_CUSP_LAST);
            return 1;
        case 40193:
            toggle(command, settings.include_uranians, END_J);
            apply_group_rule(settings.include_uranians, OBJ_URANIAN_FIRST, OBJ_URANIAN_LAST);
            return 1;
        case 40191:
            toggle(command, settings.stars_mode, END_J);
            apply_group_rule(settings.stars_mode, OBJ_STAR_FIRST, OBJ_STAR_LAST);
            return 1;
        // Graphics.
        case 40048: {
            // Modes 9, 11, 12 and 13 stay on screen when the constellations are toggled; from
            // another mode display 11 is requested.
            int m = graphics_state.chart_mode;
            if (m != 9 && m != 11 && m != 12 && m != 13) w.pending_display = 11;
            toggle(command, g.constellations, END_G);
            return 1;
        }
        case 40066: toggle(command, g.reversed, END_G); return 1;
        case 40240: {
            // The modern style on the window (and in every file), or back to
            // the default: modern files, the classic window.
            int modern = g.style == 2;
            // toggle needs a plain flag, so it works on a local one and the result is written
            // back: style 2 becomes 0, and another style becomes 2.
            toggle(command, modern, END_G);
            g.style = modern ? 2 : 0;
            return 1;
        }
        case 40241: toggle(command, g.theme, END_G); return 1;
        case 40065: toggle(command, g.color, END_G, 1); return 1;
        case 40062: toggle(command, g.border, END_G); return 1;
        case 40069: toggle(command, g.sidebar, END_G); return 1;
        case 40067:
            // The entry is ticked while velocity_relative is 0. Switching to that state also
            // forces the side bar on with its mark; switching back leaves the side bar as it is.
            settings.velocity_relative = flipped(settings.velocity_relative);
            if (!settings.velocity_relative) {
                g.sidebar = 1;
                mark(40069, 1);
            }
            mark(command, !settings.velocity_relative);
            w.menu_bar_redraw = 1;
            w.pending_display = 1;
            ending_f();
            return 1;
        case 40063: toggle(command, g.labels, END_G); return 1;
        case 40068: {
            // The side bar is inside the width; it is added once, to a
            // square that holds the chart itself.
            const int mode = graphics_state.chart_mode ? graphics_state.chart_mode : chart_mode_for_settings();
            // With a side bar 800 x 600 becomes 760 x 600, and without one 600 x 600. Repeating
            // the command gives the same size, because the smaller side is taken before the 160 is
            // added.
            const int side = std::min(g.width, g.height);
            g.width = side + (chart_has_side_bar(mode) ? 160 : 0);
            g.height = side;
            host_size_window_to_chart();
            ending_f();
            return 1;
        }
        case 40207:
            // At the end of the range, 100 here and 400 in the next case, the scale stays but the
            // redraw is still asked for.
            if (g.scale > 100) set_scale(g.scale - 100);
            ending_b();
            return 1;
        case 40208:
            if (g.scale < 400) set_scale(g.scale + 100);
            ending_b();
            return 1;
        case 40228: tilt_globe(0); return 1;
        case 40226: tilt_globe(-1); return 1;
        case 40227: tilt_globe(1); return 1;
        case 40064: toggle(command, g.modified_form, END_G); return 1;
        case 40037:
            // Four flags flip together, so one command gives the other form of whichever display
            // uses them. Modes 1 and 2 change places, as 3 - 1 = 2 and 3 - 2 = 1.
            settings.horizon_polar = flipped(settings.horizon_polar);
            settings.calendar_year = flipped(settings.calendar_year);
            g.mollweide = flipped(g.mollweide);
            settings.span_count = flipped(settings.span_count);
            if (graphics_state.chart_mode == 1 || graphics_state.chart_mode == 2)
                graphics_state.chart_mode = 3 - graphics_state.chart_mode;
            ending_f();
            return 1;
        case 40236: toggle(command, g.show_powers, END_G); return 1;
        // Animation.
        case 40012:
        case 40022:
            // Both numbers act as one switch: a running animation stops, and from a standstill
            // kind 10 starts.
            if (g.animation != 0) {
                set_animation(0);
            } else {
                set_animation(10);
                set_redraw_buffer_on();
            }
            ending_b();
            return 1;
        case 40011:
            // Negating the rate keeps its size, so the marks of 40001..40009 need no change. With
            // no animation running, kind 10 is started too.
            w.animation_rate = -w.animation_rate;
            mark(command, w.animation_rate < 0);
            if (g.animation == 0) {
                set_animation(10);
                set_redraw_buffer_on();
            }
            w.redraw = 1;
            return 1;
        case 40010: toggle(command, w.paused, END_A); return 1;
        case 40229: toggle(command, g.trails, END_A); return 1;
        case 40224:
        case 40223: {
            // The sign of the rate is dropped, so 40224 steps by a positive amount and 40223 by a
            // negative one whichever way the animation runs.
            int amount = std::abs(w.animation_rate);
            animation_step(g.animation, command == 40224 ? amount : -amount);
            w.recast = 1;
            return 1;
        }
        // 40178 brings this chart back. Nothing on display changes, so no redraw or recast is
        // asked for.
        case 40225: chart_set = chart_main; return 1;
        case 40178:
            // The recalled chart also becomes the current chart, so that the
            // next paint shows it rather than casting the old one again.
            chart_main = chart_set;
            chart_current = chart_set;
            w.recast = 1;
            return 1;
        default: return 0;
    }
}

}  // namespace

// Kinds -3, -2 and -1 share one entry. Kind 0 and unknown kinds get 40184, so there is an entry to
// mark for whatever value is stored.
int relationship_entry(int kind) {
    switch (kind) {
        case 1: return 40186;
        case 2: return 40181;
        case 3: return 40183;
        case 4: return 40182;
        case 5: return 40179;
        case -5: return 40185;
        case -4: return 40187;
        case -3: case -2: case -1: return 40180;
        default: return 40184;
    }
}

void select_relationship(int kind) {
    // Clearing comes before setting because two kinds can share an entry: going from -1 to -2 in
    // the other order would leave 40180 unmarked. The old kind must also still be stored at this
    // point.
    mark(relationship_entry(settings.relationship), 0);
    mark(relationship_entry(kind), 1);
    settings.relationship = kind;
    window_state.recast = 1;
}

int handle_command(int command) {
    // Stored before anything runs, since the save dialog reads the command from here.
    window_state.last_command = command;
    const int graphics_before = settings.graphics;
    if (command == 40060) return 1;
    // A number found in one table does not reach the next or run_command, so an entry added to a
    // table takes precedence over a case in the switch.
    if (const DisplayCommand* d = find_in(display_commands, command)) {
        window_state.pending_display = d->display_mode;
        // GRAPHICS_KEPT leaves the setting alone. Turning graphics on goes through ending_f and so
        // also asks for a redraw; turning it off changes the setting alone.
        if (d->graphics == GRAPHICS_OFF) settings.graphics = 0;
        if (d->graphics == GRAPHICS_ON) ending_f();
    } else if (const DialogCommand* d = find_in(dialog_commands, command)) {
        if (command == 40214) window_state.dialog_slot = 1;
        if (command == 40215) window_state.dialog_slot = 2;
        run_dialog(d->dialog);
    } else if (const DocumentCommand* d = find_in(document_commands, command)) {
        launch_document(d->file_name, d->program);
    } else if (!run_command(command)) {
        // An unknown number skips the steps below, though last_command has changed already.
        return -1;
    }
    // This comes after the command, so it overrules an ending_f or a toggle, and before the
    // comparison, so the mark follows the final value. If graphics was off and is denied, 40061
    // sets it to 1, it goes back to 0 here and the mark is not touched.
    if (settings.deny_graphics) settings.graphics = 0;
    if (settings.graphics != graphics_before) mark(40061, settings.graphics);
    window_state.menu_bar_redraw = 1;
    return 0;
}

// The marks come from the settings alone, so the result does not depend on their earlier state. In
// a group with one choice the loop clears the other entries as it marks the match. Inverted
// entries such as 40065 and 40067 must keep the same sense here as in run_command.
void update_menu_checks() {
    const WindowState& w = window_state;
    const GraphicsSettings& g = graphics_settings;
    mark(40061, settings.graphics);
    mark(40046, settings.ansi_level != 0);
    mark(40231, w.redraw_buffer);
    mark(40234, w.hourglass);
    mark(40040, w.chart_resizes_window);
    mark(40233, w.window_resizes_chart);
    mark(40103, settings.interpret);
    mark(40213, settings.show_seconds);
    mark(40023, settings.aspects_applying);
    mark(40158, settings.aspects_parallel);
    const int relation = relationship_entry(settings.relationship);
    // The entries do not follow the order of the kinds, so the numbers are compared with the entry
    // found above and not computed from the kind.
    for (int c = 40179; c <= 40187; c++) mark(c, c == relation);
    mark(40219, settings.sidereal);
    mark(40070, settings.center_object != 0);
    for (int c = 40082; c <= 40096; c++) mark(c, c == 40082 + settings.house_system);
    mark(40101, settings.object_on_angle != 0);
    mark(40097, settings.decan);
    mark(40098, settings.flip_houses);
    mark(40099, settings.geodetic);
    mark(40102, settings.vedic_wheel);
    mark(40100, settings.navamsa);
    mark(40190, !restrict[OBJ_CHIRON]);
    mark(40189, settings.include_cusps);
    mark(40193, settings.include_uranians);
    mark(40191, settings.stars_mode != 0);
    mark(40048, g.constellations);
    mark(40066, g.reversed);
    mark(40240, g.style == 2);
    mark(40241, g.theme);
    mark(40062, g.border);
    mark(40069, g.sidebar);
    mark(40063, g.labels);
    mark(40064, g.modified_form);
    mark(40065, !g.color);
    mark(40067, !settings.velocity_relative);
    for (int c = 40203; c <= 40206; c++) mark(c, c == scale_entry(g.scale));
    mark(40236, g.show_powers);
    for (int c = 40159; c <= 40174; c++) mark(c, c == 40159 + w.drawing_colour);
    for (int c = 40012; c <= 40022; c++) mark(c, c == animation_entry(g.animation));
    for (int c = 40001; c <= 40009; c++) mark(c, c == 40000 + std::abs(w.animation_rate));
    mark(40011, w.animation_rate < 0);
    mark(40010, w.paused);
    mark(40229, g.trails);
    // w is a const reference, so the request is cleared through window_state itself.
    window_state.menu_update = 0;
}

/*
 * Draws the chart as a text wheel: twelve house boxes around a centre block of chart details.
 * print_wheel_chart settles the row count first, since both the placement of objects and the
 * number of centre lines depend on it, then fills a WheelPrinter and lets it write the frame from
 * top to bottom. place_wheel_objects decides which object stands on which line of which box, and
 * the printer just follows those slots. Positions, cast state and chart record are read from the
 * shared globals, so the chart must be cast beforehand.
 */
#include "charts/wheel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/vocabulary.h"

namespace {

// A cusp object this close to its house cusp stands on the frame already.
constexpr double ON_CUSP = 1.0 / 120.0;

// Box 12 is followed by box 1: 12 % 12 + 1 = 1.
int box_after(int box) { return box % 12 + 1; }

// The clamp keeps row numbers inside the WHEEL_ROWS_MAX entries of a box.
int wheel_rows() { return std::clamp(settings.wheel_rows, 1, WHEEL_ROWS_MAX); }

// Sort key of a longitude within a box: a box that spans 0 Aries lists the
// objects before 0 Aries first.
double box_key(int box, double longitude) {
    // A next cusp smaller than the box's own means that the box crosses 0 Aries. With cusps at 350
    // and 20, longitude 355 gets key -5 and sorts before 10.
    const bool spans_aries = chart_positions.cusp[box_after(box)] < chart_positions.cusp[box];
    return spans_aries && longitude >= 180.0 ? longitude - 360.0 : longitude;
}

// Reverses the rows in use, empty ones included, so objects move to the bottom of the box: a, b,
// empty, empty becomes empty, empty, b, a.
void reverse_box(std::array<int, WHEEL_ROWS_MAX>& box, int rows) {
    std::reverse(box.begin(), box.begin() + rows);
}

// Frame characters: plain ASCII or the line-drawing set.
struct Frame {
    char h, v, top_left, top_right, bottom_left, bottom_right, cross, tee_top, tee_bottom, tee_left,
        tee_right;
};

Frame frame_characters() {
    // The values are matched by position and must keep the order of Frame's members.
    if (settings.special_chars)
        return {static_cast<char>(CHAR_HLINE),      static_cast<char>(CHAR_VLINE),
                static_cast<char>(CHAR_DOWN_RIGHT), static_cast<char>(CHAR_DOWN_LEFT),
                static_cast<char>(CHAR_UP_RIGHT),   static_cast<char>(CHAR_UP_LEFT),
                static_cast<char>(CHAR_CROSS),      static_cast<char>(CHAR_T_UP),
                static_cast<char>(CHAR_T_DOWN),     static_cast<char>(CHAR_VLINE_LEFT),
                static_cast<char>(CHAR_VLINE_RIGHT)};
    return {'-', '|', '+', '+', '+', '+', '|', '-', '-', '|', '|'};
}

// Holds all that the drawing needs. The numbers and the frame have no default values, so they must
// be set before print() is called.
struct WheelPrinter {
    WheelSlots slots;
    int rows;
    int seconds;
    int cell_width;
    int pitch;
    int centre_width;
    bool vedic;
    Frame f;
    std::vector<std::string> centre;

    void cell(int box, int row) {
        const int k = slots[box][row];
        // An empty slot takes as many columns as a filled one. Of the 14 columns, the name with
        // its blanks uses 5 and the motion mark 2, which leaves 7 for the position, or 11 with
        // seconds.
        if (k == WHEEL_EMPTY) {
            print_repeat(' ', cell_width);
            return;
        }
        std::string name = fit_width(printable_text(object_name[k]), 3);
        set_text_colour(object_display_colour[k]);
        print_text(string_printf(" %s ", name.c_str()));
        print_position(chart_positions.longitude[k]);
        print_text(string_printf("%c ", chart_positions.velocity[k] < 0.0 ? 'r' : ' '));
    }

    // Cusp label of house n: its number and position, label first or last.
    void label(int n, bool label_first) {
        int number = n;
        double position = chart_positions.cusp[n];
        if (vedic) {
            // In the vedic wheel the labels mark sign boundaries and run against the house
            // numbers: label 11 becomes 1 at 0 degrees, label 10 becomes 2 at 30. This has to
            // agree with the box formula in place_wheel_objects, which puts sign 1 in box 10.
            number = normalize_twelve(12 - n);
            position = 30.0 * (number - 1);
        }
        const std::string text = string_printf("<%d>", number);
        const int colour = element_colours[(n - 1) % 4];
        if (label_first) {
            set_text_colour(colour);
            print_text(text);
            print_position(position);
        } else {
            print_position(position);
            set_text_colour(colour);
            print_text(text);
            set_text_colour(-1);
        }
    }

    void h(int count) { print_repeat(f.h, count); }
    void ch(char c) { print_char(c); }
    void newline() { print_char('\n'); }

    void centre_line(int i) {
        // A line number outside the vector gives a blank line, and long text is cut, so the right
        // border cannot shift.
        const std::string text =
            cut_to_width(i >= 0 && i < static_cast<int>(centre.size()) ? centre[i] : "", centre_width);
        const int length = display_width(text);
        // An odd blank goes to the right: 10 columns of text in 29 get 9 before and 10 after.
        const int before = (centre_width - length) / 2;
        print_repeat(' ', before);
        print_text(text);
        print_repeat(' ', centre_width - length - before);
    }

    void box_row(const int (&boxes)[4], int row) {
        for (int b : boxes) {
            ch(f.v);
            cell(b, row);
        }
        ch(f.v);
        newline();
    }

    void side_row(int left, int centre_index, int right, int row) {
        ch(f.v);
        cell(left, row);
        ch(f.v);
        centre_line(centre_index);
        ch(f.v);
        cell(right, row);
        ch(f.v);
        newline();
    }

    void print() {
        // Makes up for label widths in the vedic wheel. Labels 11 and 10 shrink to <1> and <2>, so
        // the line after each grows by one; labels 1 and 2 grow to <11> and <10>, so theirs
        // shrinks by one. Each full line must come to 4 * pitch + 1 columns, 61 without seconds.
        const int j = vedic ? 1 : 0;
        ch(f.top_left);
        h(7);
        label(11, true);
        h(4 + j);
        label(10, true);
        h(5 + j);
        label(9, true);
        h(pitch - 4);
        ch(f.top_right);
        newline();
        for (int i = 0; i < rows; i++) box_row({11, 10, 9, 8}, i);

        label(12, true);
        h(4);
        ch(f.cross);
        h(pitch - 1);
        ch(f.tee_top);
        h(pitch - 1);
        ch(f.cross);
        h(5);
        label(8, false);
        newline();
        for (int i = 0; i < rows; i++) side_row(12, i, 7, i);

        label(1, true);
        h(5 - j);
        ch(f.tee_left);
        centre_line(rows);
        ch(f.tee_right);
        h(5);
        label(7, false);
        newline();
        for (int i = 0; i < rows; i++) side_row(1, rows + 1 + i, 6, i);

        label(2, true);
        h(5 - j);
        ch(f.cross);
        h(pitch - 1);
        ch(f.tee_bottom);
        h(pitch - 1);
        ch(f.cross);
        h(5);
        label(6, false);
        newline();
        for (int i = 0; i < rows; i++) box_row({2, 3, 4, 5}, i);

        ch(f.bottom_left);
        h(pitch - 4);
        label(3, false);
        h(5);
        label(4, false);
        h(5);
        label(5, false);
        h(8);
        ch(f.bottom_right);
        newline();
    }
};

// Time text on the 24-hour clock whatever the time setting says.
std::string clock_text(double hours) {
    const int european = settings.european_time;
    // format_time reads this global setting, so it is switched for the call and put back before
    // returning.
    settings.european_time = 1;
    // Wraps the hours into one day: -1.5 becomes 22.5 after the correction below, and 25 becomes
    // 1. A value that is not finite shows as midnight.
    double x = std::isfinite(hours) ? std::fmod(hours, 24.0) : 0.0;
    if (x < 0) x += 24.0;
    std::string text = format_time(decimal_to_packed(x));
    settings.european_time = european;
    return text;
}

std::string centre_item(int item) {
    const ChartInfo& c = chart_main;
    // A chart without time or place (a positions file) has no moment, zone,
    // coordinates or day number to show: its date fields hold nothing of
    // the chart.
    if (c.month == -1) {
        if (item == 2) return "No time or space";
        if (item == 4 || item == 5 || item == 8) return "";
    }
    switch (item) {
        case 0:
            return string_printf("%s %s chart", PROGRAM_NAME, PROGRAM_VERSION);
        case 1:
            return printable_text(c.name);
        case 2: {
            const char* day = day_name[day_of_week(c.month, c.day, c.year)];
            std::string date = format_date(c.month, c.day, c.year, 2);
            return string_printf("%c%c%c %s %s", day[0], day[1], day[2], date.c_str(), format_time(c.time));
        }
        case 3:
            return printable_text(c.location);
        case 4: {
            double zone = std::isfinite(c.zone) ? std::fabs(c.zone) : 0.0;
            int hours = static_cast<int>(std::min(zone, 99.0));
            // The zone is packed as hours.minutes, so its fraction counts hundredths: 5.30 gives
            // 30 minutes, with 0.5 added against truncation.
            int minutes = static_cast<int>((zone - std::floor(zone)) * 100.0 + 0.5);
            // A positive zone is what must be added to reach UT, hence the minus sign for it; zone
            // 5 prints as -05:00.
            return string_printf("%cT %c%02d:%02d, %s", daylight_letter(c.daylight), c.zone > 0 ? '-' : '+',
                                 hours, minutes, format_location(c.longitude, c.latitude));
        }
        case 5: {
            // Packed values cannot be added directly because their minutes run to 60, so each is
            // made decimal first. Noon with daylight 1 and zone 5 gives 12 - 1 + 5 = 16.
            double ut = packed_to_decimal(c.time) - packed_to_decimal(c.daylight) + packed_to_decimal(c.zone);
            double sidereal = cast_state.ramc * DEGREES_PER_RADIAN / 15.0;
            std::string ut_text = clock_text(ut);
            return string_printf("UT: %s, Sid.T: %s", ut_text.c_str(), clock_text(sidereal).c_str());
        }
        case 6:
            return string_printf("%s Houses", house_system_text());
        case 7: {
            const int centre = settings.center_object;
            std::string body = centre == 1   ? "Heliocentric"
                               : centre == 0 ? "Geocentric"
                               : centre > 0 && centre <= OBJECT_LAST ? object_name[centre]
                                                                     : "";
            return string_printf("%s / %s", settings.sidereal ? "Sidereal" : "Tropical", body.c_str());
        }
        case 8:
            // The centuries count from day 2415020, so 1.0 gives 2451545.0.
            return string_printf("Julian Day = %12.4f", cast_state.centuries * 36525.0 + 2415020.0);
        default:
            return "";
    }
}

// The 2R + 1 lines of the centre: the items that have something to show,
// moved up over a missing name or place.
std::vector<std::string> centre_lines(int rows) {
    const bool has_name = !chart_main.name.empty();
    const bool has_place = !chart_main.location.empty();
    std::vector<std::string> lines;
    for (int k = 0; k < 2 * rows + 1; k++) {
        int c = k;
        // Without name and place the first line stays blank and everything starts one line lower,
        // which keeps the shorter text nearer the middle.
        if (!has_name && !has_place) c = k - 1;
        if (!has_name && c >= 1) c++;
        if (!has_place && c >= 3) c++;
        lines.push_back(c >= 0 ? centre_item(c) : "");
    }
    return lines;
}

}  // namespace

WheelSlots place_wheel_objects(int rows) {
    rows = std::clamp(rows, 1, WHEEL_ROWS_MAX);
    WheelSlots slots;
    for (auto& box : slots) box.fill(WHEEL_EMPTY);
    // Stopping at capacity also guarantees that the search for a box with room below ends; with
    // all boxes full it would circle forever. Objects are taken in number order, so the highest
    // numbers are the ones left out.
    const int capacity = 12 * rows;
    int placed = 0;
    for (int k = 0; k <= OBJECT_LAST && placed < capacity; k++) {
        if (!object_listed(k)) continue;
        const double longitude = chart_positions.longitude[k];
        if (is_cusp_object(k) &&
            arc_distance(longitude, chart_positions.cusp[k - OBJ_ASCENDANT + 1]) < ON_CUSP)
            continue;
        int box = safe_house(chart_positions.house[k]);
        if (settings.vedic_wheel) {
            const int sign_index = sign_of_longitude(longitude) - 1;
            // Sign 1 goes to box 10, sign 2 to box 9, and sign 12 gives -1, which wraps to box 11.
            box = normalize_twelve(10 - sign_index);
        }
        while (slots[box][rows - 1] != WHEEL_EMPTY) box = box_after(box);
        // The last row of this box is free, since objects fill a box from row 0 and full boxes
        // were passed over; an object may therefore stand in a later box than its house.
        auto& slot = slots[box];
        const double key = box_key(box, longitude);
        int at = 0;
        while (slot[at] != WHEEL_EMPTY && box_key(box, chart_positions.longitude[slot[at]]) <= key) at++;
        // Moves the later objects down one row to open the gap. What falls off the end is an empty
        // slot, so no object is lost, and equal longitudes keep their object order.
        for (int i = rows - 1; i > at; i--) slot[i] = slot[i - 1];
        slot[at] = k;
        placed++;
    }
    if (settings.vedic_wheel)
        for (int b = 1; b <= 12; b++) reverse_box(slots[b], rows);
    // Boxes 4 to 9 form the right half, where houses run upwards, so their objects are listed from
    // the bottom up. In the vedic wheel this undoes the reversal just made for these boxes.
    if (!settings.wheel_reverse)
        for (int b = 4; b <= 9; b++) reverse_box(slots[b], rows);
    return slots;
}

void print_wheel_chart() {
    WheelPrinter w;
    w.rows = wheel_rows();
    w.slots = place_wheel_objects(w.rows);
    w.seconds = run_state.seconds ? 1 : 0;
    w.cell_width = 14 + 4 * w.seconds;
    // The pitch is a cell plus one border. The centre spans two cells and the border between them,
    // 2 * 15 - 1 = 29 columns, or 37 with seconds.
    w.pitch = 15 + 4 * w.seconds;
    w.centre_width = 2 * w.pitch - 1;
    w.vedic = settings.vedic_wheel != 0;
    w.f = frame_characters();
    w.centre = centre_lines(w.rows);
    set_text_colour(-1);
    w.print();
}

/*
 * Holds the one instance of each program-wide record and gives them their starting values. Until
 * reset_records has run the option arrays are all zero, so it has to come before chart work. It
 * fills the chart slots, settings, run state and option arrays, but leaves the graphics records to
 * reset_all. The arrays are indexed by object, aspect or house number, so the tables here must
 * keep the order of the numbers in core/records.h.
 */
#include "core/records.h"

#include "core/graphics_settings.h"
#include "core/vocabulary.h"
#include "core/window_state.h"

ChartInfo chart_current;
ChartInfo chart_main;
ChartInfo chart_slot2;
ChartInfo chart_slot3;
ChartInfo chart_slot4;
ChartInfo chart_transit;
ChartInfo chart_set;

UserSettings settings;
RunState run_state;
GraphicsSettings graphics_settings;
GraphicsState graphics_state;
WindowState window_state;

std::array<int, OBJECT_COUNT> restrict;
std::array<int, OBJECT_COUNT> restrict_transit;
std::array<int, OBJECT_COUNT> restrict_progression;
std::array<double, ASPECT_LAST + 1> aspect_angle;
std::array<double, ASPECT_LAST + 1> aspect_orb;
std::array<double, CORE_OBJECT_COUNT> object_max_orb;
std::array<double, CORE_OBJECT_COUNT> object_orb_add;
std::array<double, CORE_OBJECT_COUNT> object_influence;
std::array<double, SIGN_LAST + 1> house_influence;
std::array<double, ASPECT_LAST + 1> aspect_influence;
std::array<double, CORE_OBJECT_COUNT> transit_influence;
std::array<double, 4> dignity_influence;
std::array<int, CORE_OBJECT_COUNT> object_colour;
std::array<double, OBJECT_COUNT> forced_position;

std::array<int, 9> main_colours;
std::array<int, 8> rainbow_colours;
std::array<int, 4> element_colours;
std::array<int, ASPECT_LAST + 1> aspect_colours;
std::array<int, OBJECT_COUNT> object_display_colour;

// Copies the defaults as they stand, still packed, and leaves the date, time and names alone. The
// settings must already hold the user's values when this is called.
void set_default_place(ChartInfo& chart) {
    chart.daylight = settings.default_daylight;
    chart.zone = settings.default_zone;
    chart.longitude = settings.default_longitude;
    chart.latitude = settings.default_latitude;
}

FILE* window_sentinel() {
    // A distinguished address that no stream can have.
    static char sentinel;
    // Only compare against this pointer: a stdio call would read a single char as if it were a
    // FILE.
    return reinterpret_cast<FILE*>(&sentinel);
}

namespace {

ChartInfo make_chart(int month, int day, int year, double time, double daylight, double zone,
                     double longitude, double latitude) {
    ChartInfo c;
    c.month = month;
    c.day = day;
    c.year = year;
    c.time = time;
    c.daylight = daylight;
    c.zone = zone;
    c.longitude = longitude;
    c.latitude = latitude;
    return c;
}

void reset_chart_slots() {
    chart_current = make_chart(11, 19, 1971, 11.01, 0.0, 8.0, 122.20, 47.36);
    chart_main = ChartInfo{};
    chart_slot2 = make_chart(9, 11, 1991, 0.01, 0.0, 0.0, 122.20, 47.36);
    chart_slot3 = ChartInfo{};
    chart_slot4 = ChartInfo{};
    chart_transit = make_chart(12, 31, 1999, 23.59, 0.0, 0.0, 0.0, 0.0);
    chart_set = make_chart(12, 21, 1998, 17.57, 0.0, 8.0, 122.20, 47.36);
}

void reset_settings() {
    settings = UserSettings{};
    settings.sector_plus.fill(0);
    for (int s : {1, 2, 3, 9, 10, 11, 12, 18, 19, 20, 27, 28, 29, 36}) settings.sector_plus[s] = 1;
}

void reset_option_arrays() {
    restrict.fill(0);

    restrict_transit.fill(0);
    restrict_transit[OBJ_MOON] = 1;
    // Objects 17 to 32, which takes in the Ascendant and the Midheaven; the progression list below
    // spares the cusps that is_angle_object accepts.
    for (int i = OBJ_LILITH; i <= OBJ_CUSP_LAST; i++) restrict_transit[i] = 1;

    restrict_progression.fill(0);
    for (int i = OBJ_URANUS; i <= OBJ_VESTA; i++) restrict_progression[i] = 1;
    for (int i : {OBJ_LILITH, OBJ_VERTEX, OBJ_EAST_POINT}) restrict_progression[i] = 1;
    for (int i = OBJ_CUSP_FIRST; i <= OBJ_CUSP_LAST; i++)
        if (!is_angle_object(i)) restrict_progression[i] = 1;
    for (int i = OBJ_URANIAN_FIRST; i <= OBJECT_LAST; i++) restrict_progression[i] = 1;

    // The sevenths stay as quotients, since 360 / 7 has no exact decimal form. Entry n here
    // belongs with entry n of aspect_orb, aspect_influence and aspect_colours.
    aspect_angle = {0, 0, 180, 90, 120, 60, 150, 30, 45, 135, 72, 144, 36,
                    360.0 / 7, 40, 80, 720.0 / 7, 1080.0 / 7, 160};
    aspect_orb = {0, 7, 7, 7, 7, 6, 3, 3, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1};

    object_max_orb.fill(360);
    object_max_orb[OBJ_NODE] = object_max_orb[OBJ_LILITH] = object_max_orb[OBJ_EAST_POINT] = 3;

    object_orb_add.fill(0);
    object_orb_add[OBJ_SUN] = object_orb_add[OBJ_MOON] = 1;

    // No fill comes first, because the lines below cover objects 0 to 41 between them. An object
    // left out would keep its value from before the reset.
    object_influence[OBJ_EARTH] = 20;
    object_influence[OBJ_SUN] = 30;
    object_influence[OBJ_MOON] = 25;
    for (int i = OBJ_MERCURY; i <= OBJ_PLUTO; i++) object_influence[i] = 10;
    for (int i = OBJ_CHIRON; i <= OBJ_EAST_POINT; i++) object_influence[i] = 5;
    for (int i = OBJ_CUSP_FIRST; i <= OBJ_CUSP_LAST; i++) object_influence[i] = 10;
    // Set after the cusp loop, which would otherwise put both back to 10.
    object_influence[OBJ_ASCENDANT] = 20;
    object_influence[OBJ_MIDHEAVEN] = 15;
    for (int i = OBJ_URANIAN_FIRST; i <= OBJ_URANIAN_LAST; i++) object_influence[i] = 3;

    house_influence.fill(0);
    house_influence[1] = 20;
    house_influence[4] = 10;
    house_influence[7] = 5;
    house_influence[10] = 15;

    aspect_influence = {0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.4, 0.4, 0.2, 0.2, 0.2, 0.2, 0.1,
                        0.1, 0.1, 0.1, 0.1, 0.1, 0.1};

    // The rows stand for objects 0 to 16, 17 to 32 and 33 to 41; entries left off the end would
    // become 0 without an error.
    transit_influence = {10, 10, 4, 8, 9, 20, 30, 35, 40, 45, 50, 30, 15, 15, 15, 15, 30,
                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                         50, 50, 50, 50, 50, 50, 50, 50, 50};

    dignity_influence = {20, 10, 15, 5};
    object_colour.fill(0);
    forced_position.fill(0);

    main_colours = {0, 15, 7, 8, 1, 2, 6, 4, 13};
    rainbow_colours = {0, 9, 3, 11, 10, 14, 12, 5};
    element_colours = {9, 11, 10, 12};
    aspect_colours = {0, 11, 12, 9, 10, 14, 13, 13, 3, 3, 6, 6, 6, 1, 5, 5, 1, 1, 5};
    object_display_colour.fill(7);
}

}  // namespace

void reset_records() {
    reset_chart_slots();
    reset_settings();
    run_state = RunState{};
    // A fresh RunState has a null output, which is neither a file nor the window, so the sentinel
    // is set at once.
    run_state.output = window_sentinel();
    reset_option_arrays();
}

// Returns the live global array, not a copy, so later changes to it show through the reference.
const std::array<int, OBJECT_COUNT>& second_chart_restrictions() {
    if (settings.relationship == -4) return restrict_transit;
    if (settings.relationship == -5) return restrict_progression;
    return restrict;
}

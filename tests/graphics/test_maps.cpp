// The world map, the globes, the constellation maps and the graphic
// astro-graph, read back from real picture files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "charts/astro_graph.h"
#include "core/text_output.h"
#include "graphics/chart_objects.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/graphic_astro_graph.h"
#include "graphics/outline_tables.h"
#include "graphics/world_map.h"
#include "chart_pictures.h"
#include "picture_files.h"
#include "program_run.h"

namespace {

void draw_map_picture() {
    begin_canvas();
    draw_map_chart();
}

// The map modes and options drawn in every format.
struct MapForm {
    const char* name;
    int mode;
    int constellations, mollweide, modified, rotation;
    double tilt;
};
const MapForm MAP_FORMS[] = {
    {"astro-graph", 9, 0, 0, 0, 0, 0},         {"astro-graph bonus", 9, 0, 0, 1, 0, 0},
    {"world map", 11, 0, 0, 0, 0, 0},          {"world map grid", 11, 0, 0, 1, 200, 0},
    {"mollweide", 11, 0, 1, 0, 0, 0},          {"sky map", 11, 1, 0, 0, 30, 0},
    {"sky map objects", 11, 1, 0, 1, 0, 0},    {"mollweide sky", 11, 1, 1, 0, 0, 0},
    {"globe", 12, 0, 0, 0, 0, 0},              {"globe tilted", 12, 0, 0, 1, 300, 90},
    {"sky globe", 12, 1, 0, 1, 45, -90},       {"polar globe", 13, 0, 0, 0, 10, 0},
    {"polar globe south", 13, 1, 0, 1, 0, 0},
};

void choose_form(const MapForm& f) {
    GraphicsSettings& g = graphics_settings;
    graphics_state.chart_mode = f.mode;
    g.constellations = f.constellations;
    g.mollweide = f.mollweide;
    g.modified_form = f.modified;
    g.map_rotation = f.rotation;
    g.globe_tilt = f.tilt;
}

// The default chart cast as the program casts it, with its astro-graph text.
class Maps : public GraphicsFileTest {
protected:
    void SetUp() override {
        GraphicsFileTest::SetUp();
        astro_graph_text = run_program_text({"orrerium", "=L"});
    }
    // Draws the current form into a PNG of w x h and decodes it.
    Picture draw_png(int w, int h) {
        Picture p;
        std::string path = file("map.png");
        EXPECT_TRUE(draw_to_file("png", path, w, h, draw_map_picture));
        EXPECT_TRUE(decode_picture("png", path, p));
        return p;
    }
    std::string astro_graph_text;
};

// The colour found within `reach` pixels of (x, y), -1 for none but the
// background.
int colour_near(const Picture& p, int x, int y, int reach, int wanted) {
    int found = -1;
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++) {
            int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= p.width || v >= p.height) continue;
            int c = p.colour(u, v);
            if (c == wanted) return c;
            if (c > 0) found = c;
        }
    return found;
}

TEST_F(Maps, CoastsOfTheRectangularMapLieWhereThePlacesAre) {
    choose_form(MAP_FORMS[2]);
    const Picture p = draw_png(0, 0);
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 360);
    // Places by longitude (west positive) and latitude, the colour of
    // their continent, and how near the coast drawn must come (pixels).
    struct Place { const char* name; double west, north; int group; };
    for (Place c : {Place{"London (Thames estuary)", -0.8, 51.5, 5}, Place{"Sydney", -151.2, -33.9, 2},
                    Place{"Cape of Good Hope", -18.5, -34.4, 1}, Place{"Lisbon", 9.1, 38.7, 5}}) {
        const int x = static_cast<int>(2 * (181 - c.west)), y = static_cast<int>(2 * (90 - c.north - 1));
        EXPECT_EQ(colour_near(p, x, y, 4, rainbow_colours[c.group]), rainbow_colours[c.group]) << c.name;
    }
    // The open seas are empty.
    for (Place c : {Place{"North Atlantic", 40, 35, 0}, Place{"South Pacific", 120, -30, 0},
                    Place{"Indian Ocean", -80, -20, 0}})
        EXPECT_EQ(colour_near(p, static_cast<int>(2 * (181 - c.west)), static_cast<int>(2 * (89 - c.north)), 8, -2),
                  -1)
            << c.name;
}

int count_colour(const Picture& p, int colour) {
    int n = 0;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) n += p.colour(x, y) == colour;
    return n;
}

// The longest run of lit pixels in a row.
int longest_run(const Picture& p) {
    int longest = 0;
    for (int y = 0; y < p.height; y++)
        for (int x = 0, run = 0; x < p.width; x++) {
            run = p.colour(x, y) > 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

TEST_F(Maps, WhatEachFormShowsAndLeavesOut) {
    struct Case {
        const char* what;
        MapForm form;
        int sidebar;
        int colour;  // palette index looked for
        bool shown;
    };
    const int europe = rainbow_colours[5], antarctica = rainbow_colours[7], label = main_colours[5];
    for (const Case& c : {
             Case{"the north polar globe shows Europe", MAP_FORMS[11], 1, europe, true},
             Case{"and not Antarctica", MAP_FORMS[11], 1, antarctica, false},
             Case{"the south polar globe shows Antarctica", {"", 13, 0, 0, 1, 0, 0}, 1, antarctica, true},
             Case{"and not Europe", {"", 13, 0, 0, 1, 0, 0}, 1, europe, false},
             Case{"the sky map has its labels", MAP_FORMS[5], 1, label, true},
             Case{"but not without the side bar", MAP_FORMS[5], 0, label, false},
             Case{"the flat earth map has no labels", MAP_FORMS[2], 1, label, false},
         }) {
        choose_form(c.form);
        graphics_settings.sidebar = c.sidebar;
        const Picture p = draw_png(480, 480);
        EXPECT_EQ(count_colour(p, c.colour) > 0, c.shown) << c.what;
    }
    // No coast is joined across the seam of the flat map, wherever it lies.
    for (int rotation : {0, 100, 270}) {
        choose_form(MAP_FORMS[2]);
        graphics_settings.map_rotation = rotation;
        graphics_settings.sidebar = 1;
        EXPECT_LT(longest_run(draw_png(0, 0)), 200) << rotation;
    }
}

TEST_F(Maps, TheSunsMidheavenLineStandsAtTheLongitudeOfTheTextChart) {
    // The Sun's Midheaven as the text prints it and as it computes it.
    const std::string row = astro_graph_text.substr(astro_graph_text.find("\nMidheav: ") + 1);
    const std::string cell = row.substr(9, 4);
    const double printed = (cell[3] == 'w' ? 1 : -1) * atof(cell.substr(0, 3).c_str());
    std::array<double, OBJECT_COUNT> ra{}, dec{};
    astro_graph_equatorial(ra, dec);
    const double exact = midheaven_line(ra[OBJ_SUN], ra[OBJ_MIDHEAVEN], astro_graph_place_longitude());
    ASSERT_NEAR(exact, printed, 0.5);
    restrict.fill(1);
    restrict[OBJ_SUN] = 0;
    for (int modified : {0, 1}) {
        choose_form(MAP_FORMS[modified]);
        const Picture p = draw_png(0, 0);
        ASSERT_EQ(p.width, 720);
        const int earth = element_colours[1];
        std::vector<int> columns;
        for (int x = 0; x < p.width; x++)
            if (p.colour(x, 2 * 120) == earth && p.colour(x, 2 * 60) == earth) columns.push_back(x);
        ASSERT_EQ(columns.size(), 1u) << "modified " << modified;
        EXPECT_EQ(columns[0], static_cast<int>(2 * normalize_degrees(180.0 - exact)));
        EXPECT_NEAR(columns[0], 2 * normalize_degrees(180.0 - printed), 1.0);
        // The bonus form draws no Nadir line and no rising or setting curve.
        int others = 0;
        for (int y = 2 * 17; y < 2 * 150; y++)
            for (int x = 0; x < p.width; x++) {
                int c = p.colour(x, y);
                if (c == element_colours[0] || c == element_colours[2] || c == element_colours[3]) others++;
            }
        if (modified) {
            EXPECT_EQ(others, 0);
        } else {
            EXPECT_GT(others, 200);
        }
    }
}

// The pictures drawn on the sky (the horizon and its prime vertical, the
// sectors, the astro-graph, the world map's objects, the constellations and
// the globes) are the same, pixel for pixel, under sidereal, a zodiac offset
// and equatorial positions as in the tropical run, with the house cusp
// objects and without.  The side bar, which names the zodiac, is left out.
TEST_F(Maps, SkyPicturesAreTheSameUnderEveryZodiac) {
    const std::vector<std::vector<std::string>> charts = {
        {}, {"-qb", "Jul", "14", "1989", "9:30am", "DT", "+3:00", "58:23W", "34:36S"}};
    const std::vector<std::vector<std::string>> kinds = {
        {"=Z"}, {"=Z0"}, {"=l"}, {"=L"}, {"=XW"}, {"=XW", "=XF", "=Xi"}, {"=XG", "30", "20"}, {"=XP"}};
    const std::vector<std::vector<std::string>> zodiacs = {{}, {"=s"}, {":s", "10"}, {"=sr"}};
    const std::string tropical_path = file("sky-tropical.png"), other_path = file("sky-other.png");
    for (const auto& chart : charts) {
        for (const auto& kind : kinds) {
            for (const char* cusps : {"_C", "=C"}) {
                std::string tropical;
                for (const auto& zodiac : zodiacs) {
                    std::vector<std::string> items = {cusps};
                    items.insert(items.end(), chart.begin(), chart.end());
                    items.insert(items.end(), zodiac.begin(), zodiac.end());
                    items.insert(items.end(), kind.begin(), kind.end());
                    std::string line;
                    for (const std::string& w : items) line += w + " ";
                    const std::string& path = zodiac.empty() ? tropical_path : other_path;
                    ASSERT_EQ(draw_chart_file(items, "png", path, 480, 480, [] { graphics_settings.sidebar = 0; }), 0)
                        << line;
                    if (zodiac.empty()) {
                        Picture p;
                        ASSERT_TRUE(decode_picture("png", path, p)) << line;
                        std::set<std::array<int, 3>> colours;
                        for (int y = 0; y < p.height; y += 3)
                            for (int x = 0; x < p.width; x += 3) colours.insert(p.at(x, y));
                        EXPECT_GT(colours.size(), 3u) << line;
                        tropical = read_file(path);
                    } else {
                        EXPECT_TRUE(read_file(path) == tropical) << line;
                    }
                }
            }
        }
    }
}

// The labels of lines near the ends of the map stay whole on the canvas:
// in the rows of the label glyphs, the columns just inside the frame are
// dark at both ends (the default chart has labels crowding the right end).
TEST_F(Maps, AstroGraphLabelsStayOnTheCanvas) {
    choose_form(MAP_FORMS[0]);
    graphics_settings.border = 1;
    const Picture p = draw_png(0, 0);
    ASSERT_EQ(p.width, 720);
    const int g = 2;
    int lit = 0;
    for (int y = 1; y < p.height - 1; y++) {
        if (y >= 11 * g && y < 160 * g) continue;
        for (int x : {1, 2, 3, p.width - 4, p.width - 3, p.width - 2})
            if (p.colour(x, y) != 0) lit++;
    }
    EXPECT_EQ(lit, 0);
}

TEST_F(Maps, EveryFormRendersInEveryFormatAtThreeSizes) {
    // The sky maps show the chart's objects; a few are enough.
    for (int k = 11; k <= OBJECT_LAST; k++) restrict[k] = 1;
    const char* kinds[] = {"bmp", "png", "xbm-N", "xbm-C", "xbm-V", "ascii", "eps", "ps", "wmf", "svg"};
    for (const MapForm& f : MAP_FORMS)
        for (int scale : {100, 200, 300}) {
            choose_form(f);
            graphics_settings.scale = scale;
            for (const char* kind : kinds) {
                const std::string extension = std::strncmp(kind, "xbm", 3) == 0 ? "xbm" : kind;
                const std::string path = file(std::string("form.") + extension);
                const int side = 180 * scale / 100 + 60;
                ASSERT_TRUE(draw_to_file(kind, path, side, side, draw_map_picture)) << f.name << " " << kind;
                // One size of every format is read back through its decoder.
                Picture p;
                if (scale == 200 && std::strcmp(kind, "ascii") != 0) {
                    ASSERT_TRUE(decode_picture(extension, path, p)) << f.name << " " << kind;
                    const bool fixed = f.mode == 9 || f.mode == 11;
                    if (extension == "png" || extension == "bmp" || extension == "xbm") {
                        EXPECT_EQ(p.width, fixed ? 720 : side) << f.name << " " << kind;
                    }
                }
            }
        }
}

TEST_F(Maps, TheGlobeStaysOnTheCanvasAtEveryTurnAndTilt) {
    drawing_state.chart_mode = 12;
    const int w = 301, h = 201, cx = w / 2, cy = h / 2;
    for (int mode : {12, 13})
        for (int modified : {0, 1})
            for (double tilt : {-90.0, -89.5, -45.0, 0.0, 30.0, 90.0})
                for (int rotation : {0, 90, 180, 359}) {
                    drawing_state.chart_mode = mode;
                    graphics_settings.modified_form = modified;
                    graphics_settings.globe_tilt = tilt;
                    int shown = 0;
                    for (int f = 0; f < 360; f += 5)
                        for (int i = 0; i <= 180; i += 5) {
                            int x = -9999, y = -9999;
                            int hidden = project_globe_point(f, i, &x, &y, cx, cy, cx - 1, cy - 1, rotation);
                            ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h)
                                << mode << " tilt " << tilt << " rotation " << rotation << " at " << f << "," << i;
                            shown += !hidden;
                        }
                    // About half the sphere is in view.
                    EXPECT_GT(shown, 72 * 37 / 3);
                    EXPECT_LT(shown, 72 * 37 * 2 / 3);
                }
    // Untilted and unturned, x-degree 0 lies on the left rim, 90 in the
    // middle, 180 on the right rim, the north pole at the top.
    drawing_state.chart_mode = 12;
    graphics_settings.globe_tilt = 0;
    struct Point { int f, i, x, y; };
    for (Point p : {Point{0, 90, 0, 100}, Point{90, 90, 149, 100}, Point{180, 90, 298, 100}, Point{45, 0, 149, 0}}) {
        int x, y;
        EXPECT_EQ(project_globe_point(p.f, p.i, &x, &y, cx, cy, cx - 1, cy - 1, 0), 0);
        EXPECT_NEAR(x, p.x, 1) << p.f << "," << p.i;
        EXPECT_NEAR(y, p.y, 1) << p.f << "," << p.i;
    }
}

TEST_F(Maps, WalksThatLeaveTheGridStopAndBadCommandsAreReported) {
    // Regions that run over the pole, across the seam, with a broken
    // start, and a table without an end entry.
    const MapRegion regions[] = {{"5NORTH", "+000+88", "UUUUUUUUUUUUDDDD"},
                                 {"1SOUTH", "+010-88", "DDDDDDDDDDRRRR"},
                                 {"2SEAM", "-178+00", "LLLLLLLLLLLLRRRRRRRRRRRR"},
                                 {"3BROKEN", "+0x0+10", "RRRR"},
                                 {"4SHORT", "+10", "RRRR"}};
    const char* const figures[] = {"",
                                   "551200+89Uu5u5u5",         // over the pole
                                   "550000-89Dd7",              // below the south pole
                                   "552314+00l999999999999r3",  // a huge count
                                   "550100+10RXqU",             // bad letters
                                   "55",                         // too short
                                   "550000+00b"};               // a lone blank
    map_outlines.regions = regions;
    map_outlines.region_count = 5;
    map_outlines.figures = figures;
    map_outlines.figure_count = 6;
    MessageCapture messages;
    for (const MapForm& f : {MAP_FORMS[2], MAP_FORMS[4], MAP_FORMS[5], MAP_FORMS[7], MAP_FORMS[9], MAP_FORMS[12]}) {
        choose_form(f);
        const Picture p = draw_png(400, 400);
        EXPECT_GT(p.width, 0) << f.name;
    }
    // Two sky forms in the list met the two bad letters, the Mollweide sky
    // map did too.
    int bad = 0;
    for (const std::string& m : messages.messages) bad += m.find("Bad draw.") != std::string::npos;
    EXPECT_EQ(bad, 3 * 2);
    // The region table was read to its end and starts again at the first.
    std::string label, start, path;
    int count = 0;
    while (next_map_region(label, start, path)) count++;
    EXPECT_EQ(count, 5);
    ASSERT_EQ(next_map_region(label, start, path), 1);
    EXPECT_EQ(label, "5NORTH");
}

// Walks a constellation figure by the table's rules; returns the end point
// and whether it stayed on the grid.
bool walk_figure(const std::string& s, int* m, int* n) {
    *m = 360 - (std::stoi(s.substr(2, 2)) * 15 + std::stoi(s.substr(4, 2)));
    *n = 90 - std::stoi(s.substr(7, 2)) * (s[6] == '-' ? -1 : 1);
    for (std::size_t k = 9; k < s.size();) {
        if (s[k] == 'b') k++;
        char c = s[k++];
        std::size_t digits = k;
        while (k < s.size() && isdigit(static_cast<unsigned char>(s[k]))) k++;
        int count = k > digits ? std::max(1, std::stoi(s.substr(digits, k - digits))) : 1;
        int mm = ((*m % 15) + 15) % 15, nn = ((*n % 10) + 10) % 10;
        switch (c) {
            case 'U': *n -= nn ? nn : 10; break;
            case 'D': *n += 10 - nn; break;
            case 'L': *m -= mm ? mm : 15; break;
            case 'R': *m += 15 - mm; break;
            case 'u': *n -= count; break;
            case 'd': *n += count; break;
            case 'l': *m -= count; break;
            case 'r': *m += count; break;
            default: return false;
        }
        if (*n < 1 || *n > 179) return false;
    }
    return true;
}

TEST(OutlineTables, RegionsAndFiguresAreCompleteAndClosed) {
    // The regions in their order, the two telling rows near their shape.
    EXPECT_STREQ(world_map_regions[1].label, "5ENGLAND");
    EXPECT_STREQ(world_map_regions[1].start, "+006+50");
    EXPECT_STREQ(world_map_regions[7].start, "-024+35");
    EXPECT_STREQ(world_map_regions[7].path, "RRLL");
    EXPECT_STREQ(world_map_regions[59].label, "7ANTARCTICA E");
    EXPECT_STREQ(world_map_regions[MAP_REGION_COUNT].start, "");
    std::size_t steps = 0;
    for (int r = 0; r < MAP_REGION_COUNT; r++) {
        const std::string path = world_map_regions[r].path;
        EXPECT_EQ(path.find_first_not_of("UDLREFGH"), std::string::npos) << world_map_regions[r].label;
        steps += path.size();
    }
    EXPECT_GT(steps, 3500u);
    EXPECT_LT(steps, 4300u);
    // England returns to its start: as many steps east as west, north as south.
    int east = 0, north = 0;
    for (char c : std::string(world_map_regions[1].path)) {
        east += c == 'R' || c == 'E' || c == 'F' ? 1 : c == 'L' || c == 'H' || c == 'G' ? -1 : 0;
        north += c == 'U' || c == 'E' || c == 'H' ? 1 : c == 'D' || c == 'F' || c == 'G' ? -1 : 0;
    }
    EXPECT_EQ(east, 0);
    EXPECT_EQ(north, 0);
    // Every constellation walk closes where it began.
    for (int i = 1; i <= CONSTELLATION_FIGURE_COUNT; i++) {
        int m = 0, n = 0, m0 = 0, n0 = 0;
        const std::string s = constellation_figures[i];
        ASSERT_TRUE(walk_figure(s.substr(0, 9), &m0, &n0));
        ASSERT_TRUE(walk_figure(s, &m, &n)) << constellation_table[i].abbrev;
        EXPECT_EQ(((m - m0) % 360 + 360) % 360, 0) << constellation_table[i].abbrev;
        EXPECT_EQ(n, n0) << constellation_table[i].abbrev;
    }
}

TEST_F(Maps, RegionNamesAreListedWhileTheMapGoesToAFile) {
    choose_form(MAP_FORMS[2]);
    graphics_settings.polar_alternate = 1;
    OutputCapture out;
    const Picture p = draw_png(0, 0);
    const std::string text = out.text();
    EXPECT_EQ(text.find("EUROPE\nENGLAND\nIRELAND\n"), 0u);
    EXPECT_NE(text.find("ANTARCTICA W\nANTARCTICA E\n"), std::string::npos);
}

TEST(ChartObjects, SpreadingKeepsTheGapAboveTheLowerLimit) {
    reset_all();
    std::vector<double> x = {100, 100, 104, 300, 3};
    spread_linear(x, 10.0, 0.0);
    EXPECT_GE(std::fabs(x[1] - x[0]), 9.0);
    EXPECT_GE(std::fabs(x[2] - x[1]), 9.0);
    EXPECT_EQ(x[3], 300);
    EXPECT_GT(x[4], 0.0);
}

}  // namespace

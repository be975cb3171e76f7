#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/platform.h"
#include "core/vocabulary.h"
#include "chart_pictures.h"
#include "graphics/drawing_state.h"
#include "graphics/graphic_charts.h"
#include "program_run.h"

namespace {

const std::vector<std::string> POLAR_CHART = {"_zl", "0E", "70N"};

class GraphicCharts : public GraphicsFileTest {};

// The wheel area of a file picture w x h with the side bar, and the
// centre and radius of its rings.
struct Rings {
    int cx, cy;
    double r;
    explicit Rings(int wheel_width, int height) : cx(wheel_width / 2 - 1), cy(height / 2 - 1), r(cx) {}
    // The outer form of a ring point at screen angle theta (degrees).
    int x(double theta, double f) const { return cx + static_cast<int>(std::cos(theta * M_PI / 180.0) * (r + 1.4) * f); }
    int y(double theta, double f) const { return cy + static_cast<int>(std::sin(theta * M_PI / 180.0) * (r + 1.4) * f); }
};

// The screen angle of a longitude on the standard wheel: the Ascendant at
// the left edge, the zodiac running counter-clockwise.
double screen_angle(double longitude) { return std::fmod(chart_positions.cusp[1] - longitude + 540.0, 360.0); }

TEST_F(GraphicCharts, TheSunsGlyphStandsAtTheAngleOfItsLongitude) {
    for (const auto& chart : {std::vector<std::string>{}, POLAR_CHART}) {
        const std::string path = file("sun.png");
        // Only the Sun is shown, so nothing spreads it from its place.
        ASSERT_EQ(draw_chart_file(chart, "png", path, 640, 480, [] {
                      restrict.fill(1);
                      restrict[OBJ_SUN] = 0;
                  }),
                  0);
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        const Rings rings(480, 480);
        const double theta = screen_angle(chart_positions.longitude[OBJ_SUN]);
        const int colour = object_display_colour[OBJ_SUN];
        // The point at the true place, on ring 0.5.
        EXPECT_EQ(p.colour(rings.x(theta, 0.5), rings.y(theta, 0.5)), colour);
        // The centre of the glyph's pixels, on ring 0.6.
        const int gx = rings.x(theta, 0.6), gy = rings.y(theta, 0.6);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = gy - 9; y <= gy + 9; y++)
            for (int x = gx - 9; x <= gx + 9; x++)
                if (p.colour(x, y) == colour) sx += x, sy += y, n++;
        ASSERT_GT(n, 20);
        EXPECT_NEAR(sx / n, gx, 1.5) << chart.size();
        EXPECT_NEAR(sy / n, gy, 1.5) << chart.size();
    }
}

// _X1 puts an object at the left edge of the wheel, _X2 at the top.
TEST_F(GraphicCharts, TheRotationObjectStandsAtTheLeftOrTheTop) {
    struct Case {
        const char* rotation;
        double theta;
    } cases[] = {{"=X1", 180.0}, {"=X2", 270.0}};
    for (const Case& c : cases) {
        const std::string path = file("rotated.png");
        ASSERT_EQ(draw_chart_file({c.rotation, "1"}, "png", path, 640, 480, [] {
                      restrict.fill(1);
                      restrict[OBJ_SUN] = 0;
                  }),
                  0);
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        const Rings rings(480, 480);
        EXPECT_EQ(p.colour(rings.x(c.theta, 0.5), rings.y(c.theta, 0.5)), object_display_colour[OBJ_SUN]) << c.rotation;
    }
}

TEST_F(GraphicCharts, TheHorizonLineIsLevel) {
    for (const auto& chart : {std::vector<std::string>{}, POLAR_CHART}) {
        const std::string path = file("axis.png");
        draw_chart_file(chart, "png", path, 640, 480);
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        const Rings rings(480, 480);
        // Both ends of the Ascendant-Descendant line on the centre row.
        for (double theta : {180.0, 0.0}) {
            const int x = rings.x(theta, 0.97);
            EXPECT_EQ(p.colour(x, rings.cy), 7) << theta;
            EXPECT_NE(p.colour(x, rings.cy - 1), 7) << theta;
            EXPECT_NE(p.colour(x, rings.cy + 1), 7) << theta;
        }
    }
}

// Lines the window received, with their colours.
struct WindowLine {
    int x1, y1, x2, y2, colour;
};
std::vector<WindowLine> window_lines;

using NamePair = std::pair<std::string, std::string>;
// Names are compared by their first seven characters, as the comparison
// list prints them.
NamePair names(std::string s, std::string t) {
    s = s.substr(0, 7);
    t = t.substr(0, 7);
    return s < t ? NamePair(s, t) : NamePair(t, s);
}
NamePair name_pair(int a, int b) { return names(object_name[a], object_name[b]); }

// One end of the aspect lines: a chart's objects on a ring.
struct LineEnds {
    const ChartPositions* chart;
    double ring;
    const std::array<int, OBJECT_COUNT>* restrictions;
};

// The objects whose place on the ring is the pixel (x, y); objects in close
// conjunction share one.
std::vector<int> objects_at(const LineEnds& ends, int x, int y) {
    const Rings rings(480, 480);
    std::vector<int> found;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_visible_with(k, *ends.restrictions)) continue;
        const double theta = screen_angle(ends.chart->longitude[k]);
        if (std::abs(rings.x(theta, ends.ring) - x) + std::abs(rings.y(theta, ends.ring) - y) <= 1) found.push_back(k);
    }
    return found;
}

// Checks the aspect lines the wheel drew on the window against the listed
// pairs: every line from the first ends to the second joins a listed pair,
// and every listed pair has its line.
void expect_lines_of(const std::set<NamePair>& listed, const std::set<NamePair>& faint, const LineEnds& from,
                     const LineEnds& to) {
    const bool one_chart = from.chart == to.chart;
    std::set<NamePair> joined;
    int lines = 0;
    for (const WindowLine& l : window_lines) {
        const std::vector<int> a = objects_at(from, l.x1, l.y1), b = objects_at(to, l.x2, l.y2);
        if (a.empty() || b.empty()) continue;
        lines++;
        bool known = false;
        for (int i : a)
            for (int j : b)
                if ((i != j || !one_chart) && listed.count(name_pair(i, j))) {
                    known = true;
                    joined.insert(name_pair(i, j));
                }
        EXPECT_TRUE(known) << "a line from " << object_name[a[0]] << " to " << object_name[b[0]];
    }
    for (const NamePair& pair : listed)
        if (!faint.count(pair)) {
            EXPECT_TRUE(joined.count(pair)) << "no line for " << pair.first << " - " << pair.second;
        }
    EXPECT_GE(lines, static_cast<int>(listed.size() - faint.size()));
}

// The pairs of the aspect list, and those of power 0.05 or less, which the
// modified wheel draws dotted.
std::set<NamePair> faint_aspects;
std::set<std::pair<std::string, std::string>> listed_aspects(const std::vector<std::string>& chart) {
    faint_aspects.clear();
    std::vector<std::string> items{"orrerium", "=a"};
    items.insert(items.end(), chart.begin(), chart.end());
    const std::string text = run_program_text(items);
    std::set<std::pair<std::string, std::string>> pairs;
    const std::regex row(R"(^ *\d+: *(.+?) [\(\[]\w+[\)\]] \w+(?: with)? [\(\[]\w+[\)\]] (.+?) *- orb.*power: *([0-9.]+))");
    for (const std::string& line : text_lines(text)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        const NamePair pair = names(m[1], m[2]);
        pairs.insert(pair);
        if (std::stod(m[3]) <= 0.05) faint_aspects.insert(pair);
    }
    return pairs;
}

// Draws the wheel of the chart switches on a recording window.
void record_wheel(const std::vector<std::string>& chart) {
    PlatformOps saved = platform;
    window_lines.clear();
    platform.window_stream = [] { return static_cast<FILE*>(nullptr); };
    platform.draw_line = [](int x1, int y1, int x2, int y2, int c) { window_lines.push_back({x1, y1, x2, y2, c}); };
    reset_all();
    std::vector<std::string> items{"orrerium", "=X"};
    items.insert(items.end(), chart.begin(), chart.end());
    start_up(items);
    // The modified form draws every line of some power solid, so each
    // reaches the window as one line.
    graphics_settings.modified_form = 1;
    wheel_powers.solid_power = 0.0;
    graphics_settings.width = graphics_settings.height = 0;
    run_chart();
    platform = saved;
}

TEST_F(GraphicCharts, EveryAspectLineJoinsTheObjectsOfAListedAspect) {
    for (const auto& chart : {std::vector<std::string>{}, POLAR_CHART}) {
        const auto listed = listed_aspects(chart);
        ASSERT_GT(listed.size(), 10u);
        record_wheel(chart);
        const LineEnds ends{&chart_positions, 0.48, &restrict};
        expect_lines_of(listed, faint_aspects, ends, ends);
    }
}

// The bi-wheel joins the first chart's objects to the second's on ring
// 0.41, one line for each aspect of the comparison list.
TEST_F(GraphicCharts, BiWheelLinesJoinTheAspectsOfTheComparison) {
    const std::vector<std::string> pair = {"=r0", test_data("pair_berlin.dat"), test_data("pair_new_york.dat")};
    const auto listed = listed_aspects(pair);
    ASSERT_GT(listed.size(), 10u);
    record_wheel(pair);
    expect_lines_of(listed, faint_aspects, {&chart1_positions, 0.41, &restrict},
                    {&chart2_positions, 0.41, &second_chart_restrictions()});
}

}  // namespace

namespace {

// Every chart selection: the modes, with the relationship forms of the
// wheel and the grid.
std::vector<std::vector<std::string>> chart_selections() {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat"),
                      c = test_data("pair_fiji.dat"), d = test_data("pair_samoa.dat");
    return {
        {},
        {"=w"},
        {"=g"},
        {"=Z"},
        {"=Z0"},
        {"=S"},
        {"=l"},
        {"=K"},
        {"=Ky"},
        {"=j"},
        {"=E"},
        {"=Ey"},
        {"=rb", a, b},
        {"=r", a, b},
        {"=rc", a, b},
        {"=r0", a, b},
        {"=rt", a, b},
        {"=r0", a, b, "=g"},
        {"_i", a, "_i2", b, "_i3", c, "=r3"},
        {"_i", a, "_i2", b, "_i3", c, "_i4", d, "=r4"},
    };
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += i.substr(i.rfind('/') + 1) + " ";
    return s;
}

class EveryChart : public GraphicsFileTest, public ::testing::WithParamInterface<const char*> {};

// Each chart, plain and modified, with and without the side bar, at the
// smallest canvas, the default one and a large one, draws without an error
// into a file of the kind.
TEST_P(EveryChart, DrawsIntoTheFileKind) {
    const std::string kind = GetParam();
    const std::string path = file("every." + kind);
    struct Size {
        int width, height;
    };
    for (const auto& chart : chart_selections())
        for (int modified : {0, 1})
            for (int sidebar : {1, 0})
                for (Size size : {Size{180, 180}, Size{0, 0}, Size{1000, 700}}) {
                    static int form[2];
                    form[0] = modified;
                    form[1] = sidebar;
                    std::remove(path.c_str());
                    const int errors = draw_chart_file(chart, kind, path, size.width, size.height, [] {
                        graphics_settings.modified_form = form[0];
                        graphics_settings.sidebar = form[1];
                    });
                    const std::string what = joined(chart) + (modified ? "=Xi " : "") + (sidebar ? "" : "_Xt ") +
                                             std::to_string(size.width) + "x" + std::to_string(size.height);
                    EXPECT_EQ(errors, 0) << what;
                    EXPECT_GT(read_file(path).size(), 20u) << what;
                }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryChart,
                         ::testing::Values("png", "bmp", "xbm-N", "xbm-C", "xbm-V", "ascii", "eps", "ps", "wmf", "svg"));

}  // namespace

namespace {

// Small pictures of each kind of chart, compared pixel for pixel with the
// fixtures in tests/data/charts (each checked by eye when it was made).
// ORRERIUM_WRITE_FIXTURES=1 writes them anew.
struct Golden {
    const char* name;
    std::vector<std::string> switches;
    int width, height;
};

std::vector<Golden> golden_charts() {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat"),
                      c = test_data("pair_fiji.dat");
    return {
        {"wheel", {}, 360, 200},
        {"biwheel", {"=r0", a, b}, 360, 200},
        {"triwheel", {"_i", a, "_i2", b, "_i3", c, "=r3"}, 360, 200},
        {"grid", {"=g"}, 0, 0},
        {"horizon", {"=Z"}, 240, 180},
        {"polar_horizon", {"=Z0"}, 200, 200},
        {"space", {"=S"}, 200, 200},
        {"sector", {"=l"}, 360, 200},
        {"calendar", {"=K"}, 240, 180},
        {"dispositor", {"=j"}, 500, 240},
        {"ephemeris", {"=E"}, 240, 240},
        {"biorhythm", {"=rb", a, b}, 400, 200},
    };
}

TEST_F(GraphicCharts, SmallPicturesOfEachChartMatchTheirFixtures) {
    const bool write = getenv("ORRERIUM_WRITE_FIXTURES") != nullptr;
    for (const Golden& g : golden_charts()) {
        const std::string path = file(std::string(g.name) + ".png");
        const std::string fixture = test_data("charts/") + g.name + ".png";
        ASSERT_EQ(draw_chart_file(g.switches, "png", path, g.width, g.height, [] {
                      graphics_settings.scale = 100;
                      graphics_settings.grid_cells = 10;
                  }),
                  0)
            << g.name;
        if (write) {
            const std::string data = read_file(path);
            FILE* f = fopen(fixture.c_str(), "wb");
            ASSERT_NE(f, nullptr) << fixture;
            fwrite(data.data(), 1, data.size(), f);
            fclose(f);
        }
        Picture drawn, expected;
        ASSERT_TRUE(decode_picture("png", path, drawn)) << g.name;
        ASSERT_TRUE(decode_picture("png", fixture, expected)) << g.name;
        EXPECT_EQ(drawn.width, expected.width) << g.name;
        EXPECT_EQ(drawn.height, expected.height) << g.name;
        EXPECT_TRUE(drawn.rgb == expected.rgb) << g.name << " differs from " << fixture;
    }
}

// The last day number and the top percentage at the right of the
// biorhythm chart do not run into each other: above the chart, the columns
// they share show two runs of lit rows with a dark row between.
TEST_F(GraphicCharts, BiorhythmLabelsStandApart) {
    const std::string path = file("labels.png");
    ASSERT_EQ(draw_chart_file({"=rb", test_data("pair_berlin.dat"), test_data("pair_new_york.dat")}, "png", path,
                              600, 300),
              0);
    Picture p;
    ASSERT_TRUE(decode_picture("png", path, p));
    const int right = 600 - 1 - 36, top = 16;
    // Row 0 is the border.
    std::vector<bool> lit(top + 8, false);
    for (int y = 1; y < top + 8; y++)
        for (int x = right + 1; x <= right + 10; x++)
            if (p.at(x, y) != std::array<int, 3>{0, 0, 0}) lit[y] = true;
    int runs = 0;
    for (int y = 1; y < top + 8; y++)
        if (lit[y] && !lit[y - 1]) runs++;
    EXPECT_EQ(runs, 2);
}

}  // namespace

namespace {

// A name far wider than the side bar, and a place wider than the whole
// information line: the text stops at the canvas edge instead of piling
// its clamped strokes up along the edge.
TEST_F(GraphicCharts, TextIsClippedToTheCanvas) {
    const std::string wide(120, 'W');
    for (const char* chart : {"=v", "=Z"}) {
        const std::string path = file("clipped.png");
        ASSERT_EQ(draw_chart_file({chart, "_zi", wide, wide}, "png", path, 480, 300,
                                  [] { graphics_settings.border = 0; }),
                  0);
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        int lit = 0;
        for (int y = 0; y < p.height; y++)
            for (int x : {0, p.width - 1}) lit += p.colour(x, y) != 0;
        EXPECT_EQ(lit, 0) << chart;
    }
}

// One wheel read back by a real decoder in every kind of file.
TEST_F(GraphicCharts, AWheelReadsBackInEveryKind) {
    for (const char* kind : {"png", "bmp", "xbm-N", "eps", "ps", "wmf", "svg"}) {
        const std::string path = file(std::string("decoded.") + kind);
        ASSERT_EQ(draw_chart_file({}, kind, path, 640, 480), 0) << kind;
        Picture p;
        ASSERT_TRUE(decode_picture(std::string(kind).substr(0, 3), path, p)) << kind;
        EXPECT_GT(p.width, 0) << kind;
    }
}

}  // namespace

namespace {

// Chart values out of every range (no place, a place turns away, houses
// outside 1..12, an unknown rotation object) draw nothing for their item
// and never read past a table; the sanitizers watch this in CI.
TEST_F(GraphicCharts, ValuesOutOfRangeDrawNothingForTheirItem) {
    const double nan = std::nan("");
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 10, 14}) {
        reset_all();
        MessageCapture messages;
        start_up({"orrerium", "=v"});
        {
            OutputCapture out;
            run_chart();  // casts the chart
        }
        ChartPositions& p = chart_positions;
        p.longitude[OBJ_SUN] = nan;
        p.longitude[OBJ_MOON] = 1e300;
        p.longitude[OBJ_MERCURY] = -725.0;
        p.velocity[OBJ_VENUS] = nan;
        p.latitude[OBJ_MARS] = INFINITY;
        p.house[OBJ_JUPITER] = 99;
        p.house[OBJ_SATURN] = -3;
        p.house[OBJ_URANUS] = 0;
        p.cusp[3] = nan;
        p.space_x[OBJ_NEPTUNE] = nan;
        p.space_y[OBJ_PLUTO] = 1e200;
        const std::string path = file("range.png");
        choose_file_kind("png");
        graphics_state.output_name = path;
        graphics_state.chart_mode = mode;
        graphics_settings.rotation_object = -OBJECT_LAST;
        settings.graphics = 1;
        EXPECT_EQ(run_graphics_output(), 1) << mode;
        EXPECT_EQ(messages.errors, 0) << mode;
        Picture picture;
        EXPECT_TRUE(decode_picture("png", path, picture)) << mode;
    }
}

}  // namespace

namespace {

// The texts of an SVG picture in the order they are drawn (the entities of
// the names used here are plain).
std::vector<std::string> svg_texts(const std::string& svg) {
    std::vector<std::string> texts;
    static const std::regex text("<text [^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1]);
    return texts;
}

// Whether `wanted` stand among `texts` in this order.
bool in_order(const std::vector<std::string>& texts, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& t : texts)
        if (at < wanted.size() && t == wanted[at]) at++;
    return at == wanted.size();
}

std::string quoted(const std::vector<std::string>& texts) {
    std::string s;
    for (const std::string& t : texts) s += "[" + t + "]";
    return s;
}

// The side bar's Julian day is the chart's UT moment with its fraction
// (swetest -fJ: 2441275.29236 for the default chart at 19:01 UT, and
// 2446145.80208 for the first ring's Berlin chart at 7:15 UT); 2000-01-01
// 18:00 UT is 2451545.25 by hand.
TEST_F(GraphicCharts, TheSideBarGivesTheJulianDayOfTheChart) {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat"),
                      c = test_data("pair_fiji.dat"), d = test_data("pair_samoa.dat");
    struct Case {
        std::vector<std::string> switches;
        const char* day;
    } cases[] = {
        {{}, "Julian Day = 2441275.2924"},
        {{"=qb", "1", "1", "2000", "6:00pm", "ST", "+0:00", "0:00E", "51:30N"}, "Julian Day = 2451545.2500"},
        {{"=l"}, "Julian Day = 2441275.2924"},
        {{"=r0", a, b}, "Julian Day = 2446145.8021"},
        {{"_i", a, "_i2", b, "_i3", c, "_i4", d, "=r4"}, "Julian Day = 2446145.8021"},
    };
    for (const Case& k : cases) {
        const std::string path = file("day.svg");
        ASSERT_EQ(draw_chart_file(k.switches, "svg", path, 900, 800), 0);
        const std::vector<std::string> texts = svg_texts(read_file(path));
        EXPECT_TRUE(in_order(texts, {k.day})) << k.switches.size() << ": " << quoted(texts);
    }
}

// Each ring of the three- and four-chart wheels is described, outside in,
// with its name, date (2000-01-01 was a Saturday), time, zone, place.
TEST_F(GraphicCharts, TheSideBarDescribesEachRing) {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat"),
                      c = test_data("pair_fiji.dat"), d = test_data("pair_samoa.dat");
    const std::vector<std::string> three = {
        "Outer ring:",  "Dieter", "Thu Mar 21, 1985", "Berlin",           " 13:24E 52:31N",
        "Second ring:", "Carla",  "Wed Mar 20, 1985", " (DT -5:00 GMT)",  "New York",
        "Third ring:",  "Anna",   "Sat Jan  1, 2000", "11:00pm",          "Fiji",
        "179:00E 10:00N"};
    std::vector<std::string> four = three;
    for (const char* t : {"Fourth ring:", "Ben", "Sun Jan  2, 2000", " 1:00am", "Samoa", "179:00W 20:00N"})
        four.push_back(t);
    four.push_back("Placidus houses.");
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> wanted;
        bool fourth;
    } cases[] = {
        {{"_i", a, "_i2", b, "_i3", c, "=r3"}, three, false},
        {{"_i", a, "_i2", b, "_i3", c, "_i4", d, "=r4"}, four, true},
    };
    for (const Case& k : cases) {
        const std::string path = file("rings.svg");
        ASSERT_EQ(draw_chart_file(k.switches, "svg", path, 900, 800), 0);
        const std::vector<std::string> texts = svg_texts(read_file(path));
        EXPECT_TRUE(in_order(texts, k.wanted)) << quoted(texts);
        EXPECT_EQ(in_order(texts, {"Fourth ring:"}), k.fourth);
    }
}

// The sector chart's side bar lists the chart's zodiac positions (swetest:
// Sun 26sc47'30", Moon 16sa09'59", Mercury 18sa15'16", Venus 18sa23'57")
// with each object's sector, and counts elements and modes from them as
// the wheel's side bar does.
TEST_F(GraphicCharts, TheSectorSideBarListsTheChartsLongitudes) {
    const std::string path = file("sectors.svg");
    ASSERT_EQ(draw_chart_file({"=l"}, "svg", path, 760, 600), 0);
    const std::vector<std::string> sectors = svg_texts(read_file(path));
    EXPECT_TRUE(in_order(sectors, {" Sun: ", "26Sco48", "  8", "Moon: ", "16Sag10", "Merc: ", "18Sag15", "Venu: ",
                                   "18Sag24"}))
        << quoted(sectors);
    ASSERT_EQ(draw_chart_file({}, "svg", path, 760, 600), 0);
    const std::vector<std::string> wheel = svg_texts(read_file(path));
    auto counts = [](const std::vector<std::string>& texts) {
        std::vector<std::string> c;
        for (const std::string& t : texts)
            if (t.rfind("Fire: ", 0) == 0 || t.rfind("Air : ", 0) == 0 || t.rfind("Car: ", 0) == 0 ||
                t.rfind("Yang: ", 0) == 0 || t.rfind("Learn: ", 0) == 0)
                c.push_back(t);
        return c;
    };
    EXPECT_EQ(counts(sectors).size(), 5u) << quoted(sectors);
    EXPECT_EQ(counts(sectors), counts(wheel));
}

// The SVG side bar draws the sign and object glyphs at the right of its
// lines, as the bitmap does: the column they stand in is about as full.
TEST_F(GraphicCharts, TheSvgSideBarDrawsTheGlyphsOfTheBitmap) {
    int lit[2] = {};
    const char* kinds[2] = {"png", "svg"};
    for (int i = 0; i < 2; i++) {
        const std::string path = file(std::string("glyphs.") + kinds[i]);
        ASSERT_EQ(draw_chart_file({}, kinds[i], path, 640, 480), 0);
        Picture p;
        ASSERT_TRUE(decode_picture(kinds[i], path, p));
        for (int y = 0; y < p.height; y++)
            for (int x = p.width - 20; x < p.width - 1; x++) lit[i] += p.at(x, y) != std::array<int, 3>{0, 0, 0};
    }
    EXPECT_GT(lit[0], 500);
    EXPECT_GT(lit[1], lit[0] / 2);
    EXPECT_LT(lit[1], lit[0] * 2);
}

}  // namespace

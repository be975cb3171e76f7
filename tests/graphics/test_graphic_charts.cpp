#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "astro/positions.h"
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
NamePair name_pair(int a, int b) {
    std::string s = object_name[a], t = object_name[b];
    return s < t ? NamePair(s, t) : NamePair(t, s);
}

// The objects whose place on the aspect ring is the pixel (x, y); objects
// in close conjunction share one.
std::vector<int> objects_at(int x, int y) {
    const Rings rings(480, 480);
    std::vector<int> found;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_visible(k)) continue;
        const double theta = screen_angle(chart_positions.longitude[k]);
        if (std::abs(rings.x(theta, 0.48) - x) + std::abs(rings.y(theta, 0.48) - y) <= 1) found.push_back(k);
    }
    return found;
}

// Checks the aspect lines the wheel drew on the window against the listed
// pairs: every line with both ends on the aspect ring joins a listed pair,
// and every listed pair has its line.
void expect_lines_of(const std::set<NamePair>& listed, const std::set<NamePair>& faint) {
    std::set<NamePair> joined;
    int lines = 0;
    for (const WindowLine& l : window_lines) {
        const std::vector<int> a = objects_at(l.x1, l.y1), b = objects_at(l.x2, l.y2);
        if (a.empty() || b.empty()) continue;
        lines++;
        bool known = false;
        for (int i : a)
            for (int j : b)
                if (i != j && listed.count(name_pair(i, j))) {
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
    const std::regex row(R"(^ *\d+: *(.+?) [\(\[]\w+[\)\]] \w+ [\(\[]\w+[\)\]] (.+?) +- orb.*power: *([0-9.]+))");
    for (const std::string& line : text_lines(text)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::string s = m[1], t = m[2];
        const NamePair pair = s < t ? std::make_pair(s, t) : std::make_pair(t, s);
        pairs.insert(pair);
        if (std::stod(m[3]) <= 0.05) faint_aspects.insert(pair);
    }
    return pairs;
}

TEST_F(GraphicCharts, EveryAspectLineJoinsTheObjectsOfAListedAspect) {
    for (const auto& chart : {std::vector<std::string>{}, POLAR_CHART}) {
        const auto listed = listed_aspects(chart);
        ASSERT_GT(listed.size(), 10u);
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
        expect_lines_of(listed, faint_aspects);
    }
}

}  // namespace

// The modern style: geometry of the round wheel at three sizes, every chart
// in PNG, SVG and PDF read back by their decoders, text that never overlaps,
// the themes' contrast, the style switches and a few golden pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "chart_pictures.h"
#include "core/utf8.h"
#include "core/vocabulary.h"
#include "graphics/drawing_state.h"
#include "graphics/graphic_charts.h"
#include "graphics/wheels.h"
#include "output/cairo_canvas.h"
#include "output/canvas.h"
#include "output/palette.h"
#include "program_run.h"
#include "switches/command_line.h"

namespace {

class ModernPictures : public GraphicsFileTest {
protected:
    void TearDown() override {
        modern_keep_lines = false;
        GraphicsFileTest::TearDown();
    }
};

std::string command_output(const std::string& command) {
    std::string text;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return text;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
    return text;
}

std::string without_spaces(const std::string& s) {
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f') t += c;
    return t;
}

// The screen angle of a longitude on the wheel: the Ascendant at the left
// edge, the zodiac running counter-clockwise.
double screen_angle(double longitude) { return std::fmod(chart_positions.cusp[1] - longitude + 540.0, 360.0); }

// Distance of (x, y) from the ray out of (cx, cy) at angle theta, and how
// far along the ray its foot lies.
double off_ray(double x, double y, double cx, double cy, double theta, double* along = nullptr) {
    const double ux = std::cos(theta * M_PI / 180.0), uy = std::sin(theta * M_PI / 180.0);
    const double dx = x - cx, dy = y - cy;
    if (along) *along = dx * ux + dy * uy;
    return std::abs(dx * uy - dy * ux);
}

// The Unicode astrological symbols of the Sun to Pluto.
std::string planet_symbol(int object) {
    static const char32_t codes[] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644, 0x2645, 0x2646, 0x2647};
    std::string s;
    append_utf8(s, codes[object - 1]);
    return s;
}

// Pairs of text boxes whose insides overlap.
std::vector<std::string> overlapping(const std::vector<DrawnBox>& boxes, bool glyphs) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < boxes.size(); i++)
        for (std::size_t j = i + 1; j < boxes.size(); j++) {
            const DrawnBox &a = boxes[i], &b = boxes[j];
            if (!glyphs && (a.glyph || b.glyph)) continue;
            if (a.x1 >= a.x2 || b.x1 >= b.x2) continue;
            const double e = 0.01;
            if (a.x1 + e < b.x2 && b.x1 + e < a.x2 && a.y1 + e < b.y2 && b.y1 + e < a.y2)
                found.push_back("'" + a.text + "' and '" + b.text + "'");
        }
    return found;
}

using NamePair = std::pair<std::string, std::string>;
NamePair names(std::string s, std::string t) {
    s = s.substr(0, 7);
    t = t.substr(0, 7);
    return s < t ? NamePair(s, t) : NamePair(t, s);
}

// The pairs of the aspect list of the chart.
std::set<NamePair> listed_aspects(const std::vector<std::string>& chart) {
    std::vector<std::string> items{"orrerium", "=a"};
    items.insert(items.end(), chart.begin(), chart.end());
    const std::string text = run_program_text(items);
    std::set<NamePair> pairs;
    const std::regex row(R"(^ *\d+: *(.+?) [\(\[]\w+[\)\]] \w+(?: with)? [\(\[]\w+[\)\]] (.+?) *- orb)");
    for (const std::string& line : text_lines(text)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) pairs.insert(names(m[1], m[2]));
    }
    return pairs;
}

double luminance(const std::array<int, 3>& c) { return (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255.0; }

// The wheel at 600, 1200 and 2400 pixels high beside its side bar, and
// without the side bar on a canvas wider than it is high.
TEST_F(ModernPictures, TheRoundWheelsGeometryHoldsAtThreeSizes) {
    const std::vector<std::string> chart;
    const std::set<NamePair> listed = listed_aspects(chart);
    ASSERT_GT(listed.size(), 10u);
    for (int size : {600, 1200, 2400})
        for (int sidebar : {1, 0}) {
            // 3200 pixels is beyond the largest canvas.
            if (sidebar && size == 2400) continue;
            const std::string what = std::to_string(size) + (sidebar ? " with the side bar" : " without");
            const std::string path = file("geometry.png");
            modern_keep_lines = true;
            static int keep_sidebar;
            keep_sidebar = sidebar;
            const int width = sidebar ? size + size / 3 : std::min(size * 3 / 2, 2730);
            ASSERT_EQ(draw_chart_file(chart, "modern-png", path, width, size,
                                      [] { graphics_settings.sidebar = keep_sidebar; }),
                      0);
            Picture p;
            ASSERT_TRUE(decode_picture("png", path, p));
            ASSERT_EQ(p.width, width);
            ASSERT_EQ(p.height, size);
            // The wheel fills the height, centred in the area left of the side bar.
            const double area = sidebar ? size : width;
            const double cx = area / 2.0, cy = size / 2.0;
            const double tolerance = 1.5 * size / 600.0;

            // The outer circle, found by walking in along rays clear of the axes.
            std::vector<double> radii;
            const double mc = screen_angle(chart_positions.cusp[10]);
            for (int k = 0; k < 18; k++) {
                const double theta = 5.0 + 20.0 * k;
                if (std::abs(std::remainder(theta - mc, 180.0)) < 4.0) continue;
                for (double r = size * 0.49; r > size * 0.3; r -= 0.25) {
                    int x = static_cast<int>(cx + r * std::cos(theta * M_PI / 180)),
                        y = static_cast<int>(cy + r * std::sin(theta * M_PI / 180));
                    if (luminance(p.at(x, y)) < 0.5) {
                        radii.push_back(r);
                        break;
                    }
                }
            }
            ASSERT_GE(radii.size(), 14u) << what;
            const auto [low, high] = std::minmax_element(radii.begin(), radii.end());
            EXPECT_LE(*high - *low, 1.0 + 0.5) << what << ": the outer circle is not round";
            EXPECT_NEAR(*high, 0.95 * size / 2.0, tolerance + 0.5 + size / 600.0) << what;

            // Every planet's glyph centred on its longitude's ray, unless a
            // neighbour within 12 degrees made room by spreading it.
            const auto& boxes = modern_drawn_boxes();
            for (int k = OBJ_SUN; k <= OBJ_PLUTO; k++) {
                bool crowded = false;
                for (int j = 0; j <= OBJECT_LAST; j++)
                    if (j != k && object_visible(j) &&
                        std::abs(std::remainder(chart_positions.longitude[j] - chart_positions.longitude[k], 360.0)) < 12.0)
                        crowded = true;
                const DrawnBox* glyph = nullptr;
                // The wheel's glyph, not the side bar's.
                for (const DrawnBox& b : boxes)
                    if (b.glyph && b.text == planet_symbol(k) && std::max(b.x2 - b.x1, b.y2 - b.y1) > size / 60.0 &&
                        std::hypot((b.x1 + b.x2) / 2 - cx, (b.y1 + b.y2) / 2 - cy) < size / 2.0)
                        glyph = &b;
                ASSERT_NE(glyph, nullptr) << what << " " << object_name[k];
                double along = 0;
                const double off = off_ray((glyph->x1 + glyph->x2) / 2, (glyph->y1 + glyph->y2) / 2, cx, cy,
                                           screen_angle(chart_positions.longitude[k]), &along);
                EXPECT_GT(along, 0) << what << " " << object_name[k];
                if (!crowded) {
                    EXPECT_LE(off, tolerance) << what << " " << object_name[k];
                }
                if (crowded) {
                    EXPECT_LE(off, size / 8.0) << what << " " << object_name[k];
                }
            }

            // Every cusp line on its cusp.
            const auto& lines = modern_drawn_lines();
            for (int i = 1; i <= 12; i++) {
                const double theta = screen_angle(chart_positions.cusp[i]);
                bool found = false;
                for (const DrawnLine& l : lines) {
                    double a1 = 0, a2 = 0;
                    if (off_ray(l.x1, l.y1, cx, cy, theta, &a1) <= tolerance &&
                        off_ray(l.x2, l.y2, cx, cy, theta, &a2) <= tolerance && a1 > 0 && a2 > 0 &&
                        std::abs(a2 - a1) > size * 0.01)
                        found = true;
                }
                EXPECT_TRUE(found) << what << " cusp " << i;
            }

            // Every aspect of the list drawn between its objects' places on
            // the aspect ring, and no line there that joins no listed pair.
            std::vector<std::pair<int, std::pair<double, double>>> places;
            const double ring = 0.48 * (size / 2.0);
            for (int k = 0; k <= OBJECT_LAST; k++) {
                if (!object_visible(k)) continue;
                const double theta = screen_angle(chart_positions.longitude[k]) * M_PI / 180;
                places.push_back({k, {cx + ring * std::cos(theta), cy + ring * std::sin(theta)}});
            }
            auto at = [&](double x, double y) {
                std::vector<int> found;
                for (const auto& [k, xy] : places)
                    if (std::hypot(xy.first - x, xy.second - y) <= tolerance) found.push_back(k);
                return found;
            };
            std::set<NamePair> joined;
            for (const DrawnLine& l : lines) {
                const std::vector<int> a = at(l.x1, l.y1), b = at(l.x2, l.y2);
                if (a.empty() || b.empty()) continue;
                bool known = false;
                for (int i : a)
                    for (int j : b)
                        if (i != j && listed.count(names(object_name[i], object_name[j]))) {
                            known = true;
                            joined.insert(names(object_name[i], object_name[j]));
                        }
                EXPECT_TRUE(known) << what << ": a line from " << object_name[a[0]] << " to " << object_name[b[0]];
            }
            for (const NamePair& pair : listed)
                EXPECT_TRUE(joined.count(pair)) << what << ": no line for " << pair.first << " - " << pair.second;
        }
}

// Every graphic chart.
std::vector<std::vector<std::string>> every_chart() {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat"),
                      c = test_data("pair_fiji.dat"), d = test_data("pair_samoa.dat");
    return {
        {},
        {"=w"},
        {"=g"},
        {"=r0", a, b, "=g"},
        {"=Z"},
        {"=Z0"},
        {"=Z", "=Xi"},
        {"=S"},
        {"=l"},
        {"=K"},
        {"=Ky"},
        {"=j"},
        {"=E"},
        {"=Ey"},
        {"=rb", a, b},
        {"=r0", a, b},
        {"_i", a, "_i2", b, "_i3", c, "=r3"},
        {"_i", a, "_i2", b, "_i3", c, "_i4", d, "=r4"},
        {"=Xa", "1"},
        {"=L"},
        {"=XW"},
        {"=XW0"},
        {"=XW", "=XF"},
        {"=XG", "30", "20"},
        {"=XP"},
    };
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += i.substr(i.rfind('/') + 1) + " ";
    return s;
}

// Each chart at three sizes in the three formats: the PNG read by Pillow,
// the SVG by rsvg-convert and the PDF by pdftoppm show the same picture,
// the PDF's text is text, and no two pieces of text overlap.
// The largest difference of the mean grey of any 16 x 16 block of two
// pictures, 0..255.
double block_difference(const Picture& a, const Picture& b) {
    double largest = 0;
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    for (int by = 0; by + 16 <= h; by += 16)
        for (int bx = 0; bx + 16 <= w; bx += 16) {
            double sa = 0, sb = 0;
            for (int y = by; y < by + 16; y++)
                for (int x = bx; x < bx + 16; x++) {
                    auto p = a.at(x, y), q = b.at(x, y);
                    sa += p[0] + p[1] + p[2];
                    sb += q[0] + q[1] + q[2];
                }
            largest = std::max(largest, std::abs(sa - sb) / (3 * 256));
        }
    if (std::getenv("ORRERIUM_SHOW_DIFFERENCE")) std::fprintf(stderr, "block difference %.1f\n", largest);
    return largest;
}

class EveryModernChart : public ModernPictures, public ::testing::WithParamInterface<int> {};

TEST_P(EveryModernChart, DrawsTheSamePictureInPngSvgAndPdfAtThreeSizes) {
    const std::vector<std::string> chart = every_chart()[GetParam()];
    for (int size : {600, 1200, 2400}) {
            const std::string what = joined(chart) + std::to_string(size);
            const std::string png = file("every.png"), svg = file("every.svg"), pdf = file("every.pdf");
            ASSERT_EQ(draw_chart_file(chart, "modern-png", png, size, size), 0) << what;
            std::vector<DrawnBox> boxes = modern_drawn_boxes();
            // Neither texts nor glyphs: crowded glyphs are spread.
            EXPECT_EQ(overlapping(boxes, true), std::vector<std::string>{}) << what;
            ASSERT_EQ(draw_chart_file(chart, "modern-svg", svg, size, size), 0) << what;
            ASSERT_EQ(draw_chart_file(chart, "pdf", pdf, size, size), 0) << what;
            Picture from_png, from_svg, from_pdf;
            ASSERT_TRUE(decode_picture("png", png, from_png)) << what;
            ASSERT_TRUE(decode_picture("svg", svg, from_svg)) << what;
            ASSERT_TRUE(decode_picture("pdf", pdf, from_pdf)) << what;
            ASSERT_EQ(from_svg.width, from_png.width) << what;
            ASSERT_EQ(from_svg.height, from_png.height) << what;
            ASSERT_NEAR(from_pdf.width, from_png.width, 1) << what;
            ASSERT_NEAR(from_pdf.height, from_png.height, 1) << what;
            // Something is drawn, and the same in each format: compared in
            // blocks of 16 x 16 pixels (the formats' renderers place the edges
            // of text and lines a little differently), no block differs much.
            long ink = 0;
            for (int y = 0; y < from_png.height; y++)
                for (int x = 0; x < from_png.width; x++) ink += luminance(from_png.at(x, y)) < 0.6;
            EXPECT_GT(ink, from_png.width * from_png.height / 400) << what;
            EXPECT_LT(block_difference(from_png, from_svg), 40.0) << what << " SVG";
            EXPECT_LT(block_difference(from_png, from_pdf), 40.0) << what << " PDF";
            // The texts the chart drew are text in the PDF, in their order.
            if (size == 600) {
                const std::string text = without_spaces(command_output("pdftotext -raw '" + pdf + "' -"));
                for (const DrawnBox& b : boxes)
                    if (!b.glyph && without_spaces(b.text).size() >= 3) {
                        EXPECT_NE(text.find(without_spaces(b.text)), std::string::npos) << what << ": " << b.text;
                    }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, EveryModernChart, ::testing::Range(0, 25));

// Long names and places and the crowded labels of the astro-graph: no two
// text boxes overlap and every one lies on the canvas; a name or place too
// long for the side bar keeps at least four fifths of the side bar's text
// size and is cut short with an ellipsis rather than squeezed; the
// astro-graph names each line's angle under its glyph.
TEST_F(ModernPictures, LongNamesAndCrowdedLabelsStayApartAndReadable) {
    const std::string name = "Maximilian Alexander von Hohenzollern-Sigmaringen",
                      place = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch, Wales",
                      chinese = "毛泽东主席的出生地韶山冲上屋场", chinese_place = "湖南省湘潭市韶山市韶山冲上屋场, 中华人民共和国";
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> texts;  // name and place shown in the side bar
        bool angles;                     // the astro-graph's angle names
    } cases[] = {
        {{"_zi", name, place}, {name, place}, false},
        {{"_zi", chinese, chinese_place}, {chinese, chinese_place}, false},
        {{"_zi", name, place, "=L"}, {}, true},
        {{"=L", "=u"}, {}, true},
    };
    const std::string ellipsis = "\u2026";
    for (const Case& c : cases)
        for (int size : {600, 1200}) {
            const std::string what = joined(c.switches) + std::to_string(size);
            const std::string png = file("long.png");
            ASSERT_EQ(draw_chart_file(c.switches, "modern-png", png, size, size), 0) << what;
            const std::vector<DrawnBox> boxes = modern_drawn_boxes();
            EXPECT_EQ(overlapping(boxes, true), std::vector<std::string>{}) << what;
            Picture p;
            ASSERT_TRUE(decode_picture("png", png, p)) << what;
            double normal = 0;
            int angles = 0;
            for (const DrawnBox& b : boxes) {
                EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= p.width && b.y2 <= p.height) << what << ": " << b.text;
                if (b.text.find("houses.") != std::string::npos) normal = b.size;
                angles += !b.glyph && (b.text == "Asc" || b.text == "MC");
            }
            if (c.angles) {
                EXPECT_GT(angles, 20) << what;
            }
            for (const std::string& t : c.texts) {
                const DrawnBox* shown = nullptr;
                for (const DrawnBox& b : boxes)
                    if (!b.glyph && b.text.compare(0, 9, t, 0, 9) == 0) shown = &b;
                ASSERT_TRUE(shown) << what << ": " << t;
                EXPECT_GE(shown->size, 0.8 * normal - 1e-9) << what << ": " << t;
                const bool cut = shown->text.size() >= ellipsis.size() &&
                                 shown->text.compare(shown->text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
                const std::string kept = cut ? shown->text.substr(0, shown->text.size() - ellipsis.size()) : shown->text;
                EXPECT_TRUE(cut ? t.compare(0, kept.size(), kept) == 0 : kept == t) << what << ": " << shown->text;
            }
        }
}

// The side bar of the wheel lists the positions and the names as text in
// the PDF.
TEST_F(ModernPictures, TheSideBarsPositionsAreTextInThePdf) {
    const std::string text = run_program_text({"orrerium"});
    const std::regex sun(R"(Sun *: *(\d+[A-Z][a-z][a-z]\d\d))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, sun)) << text;
    const std::string pdf = file("positions.pdf");
    ASSERT_EQ(draw_chart_file({}, "pdf", pdf, 0, 0), 0);
    const std::string shown = without_spaces(command_output("pdftotext -raw '" + pdf + "' -"));
    EXPECT_NE(shown.find("Sun:" + std::string(m[1])), std::string::npos) << shown;
    // Names in other scripts are set in fonts that have them.
    const std::string named = file("named.pdf");
    ASSERT_EQ(draw_chart_file({"_zi", "Zoë", "東京"}, "pdf", named, 0, 0), 0);
    const std::string names = command_output("pdftotext -raw '" + named + "' -");
    EXPECT_NE(names.find("Zoë"), std::string::npos) << names;
    EXPECT_NE(names.find("東京"), std::string::npos) << names;
}

// Hue in degrees of a colour.
double hue(double r, double g, double b) {
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 1e-9) return -1;
    double h = hi == r ? std::fmod((g - b) / (hi - lo), 6.0) : hi == g ? (b - r) / (hi - lo) + 2 : (r - g) / (hi - lo) + 4;
    return std::fmod(h * 60 + 360, 360);
}

double relative_luminance(const Rgb& c) {
    auto f = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b);
}

// Every colour reads against its theme's paper (at least 4.5:1, by the web
// guidelines' formula worked here) and keeps its palette hue; the pictures'
// paper is white in the light theme and dark in the dark one.
TEST_F(ModernPictures, EveryColourOfBothThemesStandsOutAndKeepsItsHue) {
    for (int theme : {THEME_LIGHT, THEME_DARK}) {
        const Rgb paper = modern_colour(0, theme, 15, 0);
        for (int colour = 1; colour <= 15; colour++) {
            const Rgb c = modern_colour(colour, theme, 15, 0);
            double a = relative_luminance(c), b = relative_luminance(paper);
            if (a < b) std::swap(a, b);
            EXPECT_GE((a + 0.05) / (b + 0.05), 4.5) << "theme " << theme << " colour " << colour;
            const PaletteColour& p = palette[colour];
            const double want = hue(p.red, p.green, p.blue), got = hue(c.r, c.g, c.b);
            if (want >= 0) {
                EXPECT_NEAR(std::remainder(got - want, 360.0), 0.0, 1.0) << theme << " " << colour;
            }
        }
        const std::string path = file("theme.png");
        static int keep_theme;
        keep_theme = theme;
        ASSERT_EQ(draw_chart_file({}, "modern-png", path, 0, 0, [] { graphics_settings.theme = keep_theme; }), 0);
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        EXPECT_EQ(p.width, 1066);
        EXPECT_EQ(p.height, 800);
        const double paper_luminance = luminance(p.at(p.width / 2, 3));
        EXPECT_EQ(paper_luminance > 0.9, theme == THEME_LIGHT);
        EXPECT_EQ(paper_luminance < 0.15, theme == THEME_DARK);
    }
}

// The names choose the kinds; the modern style is the default of .png,
// .svg and .pdf, and _YXS 1 gives the classic picture of 16 colours.
TEST_F(ModernPictures, TheSwitchesChooseTheStyleAndTheKind) {
    reset_all();
    ASSERT_EQ(process_switches({"orrerium", "=Xo", "chart.pdf"}), 1);
    EXPECT_EQ(graphics_settings.pdf, 1);
    EXPECT_EQ(graphics_settings.bitmap_file + graphics_settings.svg + graphics_settings.postscript, 0);
    {
        MessageCapture messages;
        reset_all();
        EXPECT_EQ(process_switches({"orrerium", "=YXS", "3"}), 0);
        EXPECT_EQ(process_switches({"orrerium", "=YXT", "2"}), 0);
        EXPECT_EQ(messages.errors, 2);
    }
    for (int style : {0, 1}) {
        const std::string path = file("style.png");
        std::remove(path.c_str());
        const std::string output = run_program_text({"orrerium", "=YXS", std::to_string(style), "=Xo", path});
        const std::string data = read_file(path);
        ASSERT_GT(data.size(), 26u);
        // The PNG colour type: 2 is RGB (the modern picture's paper makes
        // every pixel opaque, so it needs no alpha channel), 3 a palette.
        EXPECT_EQ(static_cast<int>(data[25]), style == 0 ? 2 : 3) << style;
        Picture p;
        ASSERT_TRUE(decode_picture("png", path, p));
        std::set<int> colours;
        for (int y = 0; y < p.height; y += 2)
            for (int x = 0; x < p.width; x += 2) {
                auto c = p.at(x, y);
                colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
            }
        if (style == 1) {
            EXPECT_LE(colours.size(), 16u);
        }
        if (style == 0) {
            EXPECT_GT(colours.size(), 100u);  // anti-aliased
        }
        if (style == 0) {
            EXPECT_EQ(p.width, 1066);
        }
        if (style == 1) {
            EXPECT_EQ(p.width, 480);
        }
    }
}

// A picture larger than the memory allowed is refused with the reason and
// leaves no file.
TEST_F(ModernPictures, APictureBeyondTheMemoryIsRefused) {
    const std::string path = file("large.png");
    std::remove(path.c_str());
    MessageCapture messages;
    canvas.memory_limit = 1 << 20;
    choose_file_kind("modern-png");
    graphics_settings.width = graphics_settings.height = 1000;
    graphics_state.output_name = path;
    EXPECT_EQ(run_graphics_pass(draw_graphic_chart), 0);
    canvas.memory_limit = 0;
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("not enough memory for a picture of 1000 by 1000 pixels"), std::string::npos);
    EXPECT_TRUE(read_file(path).empty());
}

// Small modern pictures compared with fixtures that were looked at when
// they were made (ORRERIUM_WRITE_FIXTURES=1 writes them anew).  Font
// rendering may differ a little between machines: a few pixels may differ.
TEST_F(ModernPictures, SmallPicturesMatchTheirFixtures) {
    struct Golden {
        const char* name;
        std::vector<std::string> switches;
        int theme;
    } goldens[] = {
        {"modern_wheel_light", {}, 0},
        {"modern_wheel_dark", {}, 1},
        {"modern_grid_dark", {"=g", "_YXg", "10"}, 1},
    };
    for (const Golden& g : goldens) {
        const std::string path = file(std::string(g.name) + ".png");
        const std::string fixture = test_data("charts/") + g.name + ".png";
        static int keep_theme;
        keep_theme = g.theme;
        ASSERT_EQ(draw_chart_file(g.switches, "modern-png", path, 480, 360, [] { graphics_settings.theme = keep_theme; }), 0);
        if (std::getenv("ORRERIUM_WRITE_FIXTURES")) {
            std::string data = read_file(path);
            FILE* f = std::fopen(fixture.c_str(), "wb");
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
        }
        Picture got, want;
        ASSERT_TRUE(decode_picture("png", path, got));
        ASSERT_TRUE(decode_picture("png", fixture, want));
        ASSERT_EQ(got.width, want.width) << g.name;
        ASSERT_EQ(got.height, want.height) << g.name;
        long differ = 0;
        for (int y = 0; y < got.height; y++)
            for (int x = 0; x < got.width; x++) {
                auto a = got.at(x, y), b = want.at(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 96) differ++;
            }
        EXPECT_LE(differ, got.width * got.height / 200) << g.name;
    }
}

}  // namespace

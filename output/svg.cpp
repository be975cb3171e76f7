// SVG output: one unit per canvas pixel, so that every primitive lands on
// the pixels the bitmap canvas would give it.  Pixel (x, y) is the square
// from (x, y) to (x + 1, y + 1); lines run through the pixel centres.
// Joined lines of one colour and dash share one path.
#include <cmath>

#include "core/utf8.h"
#include "output/palette.h"
#include "output/vector_output.h"

namespace {

// `colour` is what the next primitive will use, while `path_colour` is what the open path was
// started with; the two may differ until the path is written.
struct SvgState {
    VectorSetup setup;
    int colour = -1;
    std::string path;     // the open path's data
    int path_colour = -1;
    int last_x = -1, last_y = -1;
};

SvgState svg;

FILE* out() { return svg.setup.file; }

// The eight chars hold '#', six hex digits and the terminating null, which fits as long as each
// component stays within 0 to 255.
std::string colour_text(int colour) {
    const PaletteColour& p = palette_colour(colour);
    char s[8];
    snprintf(s, sizeof s, "#%02x%02x%02x", p.red, p.green, p.blue);
    return s;
}

// Solid lines are held back in `svg.path`, so whatever else writes an element calls this first;
// otherwise a later shape would come before earlier lines in the file and be painted beneath them.
// It strokes with `path_colour`, as the current colour may have moved on.
void flush_path() {
    if (svg.path.empty()) return;
    fprintf(out(), "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1\" stroke-linecap=\"square\"/>\n",
            svg.path.c_str(), colour_text(svg.path_colour).c_str());
    svg.path.clear();
    svg.last_x = -1;
}

void rect(int x, int y, int w, int h) {
    fprintf(out(), "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", x, y, w, h,
            colour_text(svg.colour).c_str());
}

int svg_open(const VectorSetup& setup) {
    svg = SvgState{};
    svg.setup = setup;
    fprintf(out(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    fprintf(out(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
            "shape-rendering=\"crispEdges\">\n",
            setup.width, setup.height, setup.width, setup.height);
    fprintf(out(), "<title>%s</title>\n", xml_text(setup.title).c_str());
    return 1;
}

void svg_begin_canvas() {}

// Changing colour writes nothing: svg_line compares colours when the next solid line arrives, so
// switching away and back without drawing leaves the path open.
void svg_set_color(int colour) { svg.colour = colour & 15; }

void svg_point(int x, int y) {
    flush_path();
    rect(x, y, 1, 1);
}

// A plus of five pixels: at (5, 5) it covers columns 4 to 6 of row 5 and rows 4 to 6 of column 5.
void svg_thick_point(int x, int y) {
    flush_path();
    rect(x - 1, y, 3, 1);
    rect(x, y - 1, 1, 3);
}

// Both corners are inclusive, so x from 2 to 4 is 3 wide; reversed corners draw nothing.
void svg_fill_box(int x1, int y1, int x2, int y2) {
    flush_path();
    if (x2 >= x1 && y2 >= y1) rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

void svg_line(int x1, int y1, int x2, int y2, int skip) {
    if (skip <= 0) {
        if (svg.path_colour != svg.colour) flush_path();
        char s[64];
        // A line starting where the last one ended only adds its end: (0,0)-(5,0) then (5,0)-(5,3)
        // gives "M0.5 0.5 L5.5 0.5 L5.5 3.5". Any other start opens a new subpath with M.
        if (!svg.path.empty() && x1 == svg.last_x && y1 == svg.last_y)
            snprintf(s, sizeof s, " L%.1f %.1f", x2 + 0.5, y2 + 0.5);
        else
            snprintf(s, sizeof s, "%sM%.1f %.1f L%.1f %.1f", svg.path.empty() ? "" : " ", x1 + 0.5, y1 + 0.5,
                     x2 + 0.5, y2 + 0.5);
        svg.path += s;
        svg.path_colour = svg.colour;
        svg.last_x = x2;
        svg.last_y = y2;
        return;
    }
    // A dashed line lights one pixel and leaves `skip` out: the dash
    // pattern is measured in steps along the longer axis, and the path runs
    // half a step beyond each end, so that every dash covers its pixel whole.
    flush_path();
    int n = std::abs(x2 - x1) > std::abs(y2 - y1) ? std::abs(x2 - x1) : std::abs(y2 - y1);
    // A line of a single point has n = 0 and takes a horizontal unit step, which avoids dividing
    // by zero and still gives a path one pixel long: (3,3) runs from 3 to 4 at y 3.5.
    double ux = n ? static_cast<double>(x2 - x1) / n : 1.0, uy = n ? static_cast<double>(y2 - y1) / n : 0.0;
    // A diagonal step is about 1.4142 long, so with `skip` 2 the dash is 1.4142 and the gap
    // 2.8284.
    double step = std::hypot(ux, uy);
    fprintf(out(),
            "<path d=\"M%.4f %.4f L%.4f %.4f\" fill=\"none\" stroke=\"%s\" stroke-width=\"1\" "
            "stroke-dasharray=\"%.4f %.4f\"/>\n",
            x1 + 0.5 - ux / 2, y1 + 0.5 - uy / 2, x2 + 0.5 + ux / 2, y2 + 0.5 + uy / 2,
            colour_text(svg.colour).c_str(), step, step * skip);
}

void svg_ellipse(int x1, int y1, int x2, int y2) {
    flush_path();
    fprintf(out(), "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%d\" ry=\"%d\" fill=\"none\" stroke=\"%s\" stroke-width=\"1\"/>\n",
            (x1 + x2) / 2 + 0.5, (y1 + y2) / 2 + 0.5, (x2 - x1) / 2, (y2 - y1) / 2, colour_text(svg.colour).c_str());
}

// The text is placed by its middle, taking 6 * step for each byte of `code_page`; `utf8` may have
// more bytes, so it is only written out. Four bytes at x = 10 with step 2 are centred on 34.
void svg_text(const std::string& utf8, const std::string& code_page, int x, int y, int step) {
    flush_path();
    int n = static_cast<int>(code_page.size());
    fprintf(out(),
            "<text x=\"%d\" y=\"%d\" font-family=\"Courier, monospace\" font-size=\"%d\" text-anchor=\"middle\" "
            "dominant-baseline=\"central\" fill=\"%s\">%s</text>\n",
            x + n * 3 * step, y + 5 * step, 10 * step, colour_text(svg.colour).c_str(), xml_text(utf8).c_str());
}

int svg_finish() {
    flush_path();
    fputs("</svg>\n", out());
    return 1;
}

void svg_release() { svg = SvgState{}; }

}  // namespace

// Escapes text for both element content and quoted attributes; control characters, tabs and
// newlines among them, are dropped.
std::string xml_text(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int n = utf8_length(text, i);
        // A length of 0 marks bytes that don't decode: one byte becomes U+FFFD and the scan
        // resumes at the next, so the loop always advances.
        if (n == 0) {
            s += "\xEF\xBF\xBD";
            i++;
            continue;
        }
        if (n == 1) {
            switch (c) {
                case '&': s += "&amp;"; break;
                case '<': s += "&lt;"; break;
                case '>': s += "&gt;"; break;
                case '"': s += "&quot;"; break;
                case '\'': s += "&apos;"; break;
                default:
                    if (c >= 32 && c != 127) s += static_cast<char>(c);
            }
        } else if (!(n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
            s.append(text, i, n);  // C1 controls (U+0080..U+009F) are dropped
        }
        i += n;
    }
    return s;
}

const VectorWriter svg_writer = {
    1, svg_open, svg_begin_canvas, svg_set_color, svg_point, svg_thick_point, svg_fill_box, nullptr,
    svg_line, svg_ellipse, nullptr, nullptr, nullptr, svg_text, svg_finish, svg_release,
};

void reset_svg_state() { svg = SvgState{}; }

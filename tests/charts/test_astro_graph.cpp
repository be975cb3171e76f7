// The astro-graph against an independent computation of the angles' lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "charts/astro_graph.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "output_capture.h"
#include "program_run.h"

namespace {

// The library's own test program at the default chart's moment and place:
//   swetest -b19.11.1971 -ut19:01 -p06 -fPad -head   (right ascension, declination)
//   swetest -b19.11.1971 -ut19:01 -p0 -house-122.333333,47.6,P   (ARMC)
constexpr double SEATTLE_ARMC = 221.0700455;
constexpr double SEATTLE_WEST = 122.333333;
struct Equatorial {
    int object;
    int column;  // of the object in the chart's rows
    double ra, dec;
};
const Equatorial BODIES[] = {{1, 0, 234.4925488, -19.4440130}, {7, 6, 61.9449762, 18.7446556}};

double signed_degrees(double x) {
    x = normalize_degrees(x);
    return x > 180.0 ? x - 360.0 : x;
}

// Sidereal time on the Greenwich meridian.
double greenwich_sidereal() { return SEATTLE_ARMC + SEATTLE_WEST; }

// West longitude where a body culminates: where the local sidereal time
// equals its right ascension.
double culmination_longitude(double ra) { return signed_degrees(greenwich_sidereal() - ra); }

// West longitudes where a body rises and sets at a latitude: its hour angle
// on the horizon is acos(-tan(latitude) tan(declination)).
void rise_set_longitudes(double ra, double dec, double latitude, double* rise, double* set) {
    const double h0 =
        to_degrees(std::acos(-std::tan(to_radians(latitude)) * std::tan(to_radians(dec))));
    *rise = signed_degrees(greenwich_sidereal() - (ra - h0));
    *set = signed_degrees(greenwich_sidereal() - (ra + h0));
}

// The signed value of the n-th cell ("%3.0f" and 'w' or 'e') of a row.
double cell(const std::string& row, int n) {
    const std::string c = row.substr(9 + 4 * n, 4);
    return (c[3] == 'w' || c[3] == 'n' ? 1.0 : -1.0) * atof(c.substr(0, 3).c_str());
}

std::string row_of(const std::string& text, const std::string& label) {
    const size_t at = text.find("\n" + label);
    EXPECT_NE(at, std::string::npos) << label;
    if (at == std::string::npos) return std::string(200, ' ');
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(AstroGraph, LinesOfSunAndSaturnAgreeWithTheOtherProgram) {
    const std::string text = run_program_text({"orrerium", "=L"});
    std::array<double, OBJECT_COUNT> ra{}, dec{};
    astro_graph_equatorial(ra, dec);
    const double place = astro_graph_place_longitude();
    EXPECT_NEAR(place, SEATTLE_WEST, 1e-6);
    const double greenwich = to_radians(normalize_degrees(to_degrees(ra[OBJ_MIDHEAVEN]) + place));
    // The chart's mean sidereal time and fixed obliquity differ from the
    // other program's apparent values by some arc seconds.
    const double tolerance = 0.01;
    for (const Equatorial& b : BODIES) {
        EXPECT_NEAR(to_degrees(ra[b.object]), b.ra, tolerance);
        EXPECT_NEAR(to_degrees(dec[b.object]), b.dec, tolerance);
        const double midheaven = culmination_longitude(b.ra);
        EXPECT_NEAR(midheaven_line(ra[b.object], ra[OBJ_MIDHEAVEN], place), midheaven, tolerance);
        EXPECT_NEAR(cell(row_of(text, "Midheav: "), b.column), midheaven, 0.5 + tolerance);
        EXPECT_NEAR(cell(row_of(text, "Nadir  : "), b.column), signed_degrees(midheaven + 180.0),
                    0.5 + tolerance);
        EXPECT_NEAR(cell(row_of(text, "Zenith : "), b.column), b.dec, 0.5 + tolerance);

        double rise, set, asc, dsc;
        rise_set_longitudes(b.ra, b.dec, 40.0, &rise, &set);
        ASSERT_EQ(rising_line(ra[b.object], dec[b.object], 40.0, greenwich, &asc, &dsc), 1);
        EXPECT_NEAR(asc, rise, tolerance);
        EXPECT_NEAR(dsc, set, tolerance);
        EXPECT_NEAR(cell(row_of(text, "Asc@40n: "), b.column), rise, 0.5 + tolerance);
        EXPECT_NEAR(cell(row_of(text, "Dsc@40n: "), b.column), set, 0.5 + tolerance);
    }
}

TEST(AstroGraph, AStepOfTenGivesSeventeenRowsAndNoLineBeyondThePole) {
    const std::string text = run_program_text({"orrerium", "=L", "10"});
    int rows = 0;
    for (const std::string& line : text_lines(text)) rows += line.rfind("Asc@", 0) == 0;
    EXPECT_EQ(rows, 17);
    EXPECT_NE(text.find("\nAsc@80n: "), std::string::npos);
    EXPECT_NE(text.find("\nDsc@80s: "), std::string::npos);
    // A declination of 19 degrees neither rises nor sets beyond 71 degrees.
    EXPECT_EQ(row_of(text, "Asc@80n: ").substr(9, 4), " -- ");
    EXPECT_NE(row_of(text, "Asc@70n: ").substr(9, 4), " -- ");
}

struct Crossing {
    int first, second;
    std::string first_line, second_line;
    double longitude, latitude;
};

std::vector<Crossing> crossings_of(const std::string& text) {
    std::map<std::string, int> object;
    for (int k = 1; k <= OBJECT_LAST; k++) object.emplace(object_name[k].substr(0, 3), k);
    std::vector<Crossing> list;
    for (const std::string& line : text_lines(text)) {
        if (line.find(" crosses ") == std::string::npos) continue;
        char a[4], al[12], b[4], bl[12], ew, ns;
        int lod, lom, lad, lam;
        EXPECT_EQ(sscanf(line.c_str(), "%3s %11s crosses %3s %11s at %d:%d'%c,%d:%d'%c", a, al, b,
                         bl, &lod, &lom, &ew, &lad, &lam, &ns),
                  10)
            << line;
        list.push_back({object[a], object[b], al, bl, (ew == 'W' ? 1 : -1) * (lod + lom / 60.0),
                        (ns == 'N' ? 1 : -1) * (lad + lam / 60.0)});
    }
    return list;
}

TEST(AstroGraph, CrossingsLieOnBothLinesFromNorthToSouth) {
    const std::string text = run_program_text({"orrerium", "=L", "=L0"});
    const std::vector<Crossing> list = crossings_of(text);
    ASSERT_GT(list.size(), 20u);
    std::array<double, OBJECT_COUNT> ra{}, dec{};
    astro_graph_equatorial(ra, dec);
    const double place = astro_graph_place_longitude();
    const double greenwich = to_radians(normalize_degrees(to_degrees(ra[OBJ_MIDHEAVEN]) + place));
    auto line_at = [&](int k, const std::string& line, double latitude) {
        double asc = 0, dsc = 0;
        const double midheaven = midheaven_line(ra[k], ra[OBJ_MIDHEAVEN], place);
        if (line == "Midheaven") return midheaven;
        if (line == "Nadir") return signed_degrees(midheaven + 180.0);
        EXPECT_EQ(rising_line(ra[k], dec[k], latitude, greenwich, &asc, &dsc), 1);
        return line == "Ascendant" ? asc : dsc;
    };
    int checked = 0;
    for (size_t i = 0; i < list.size(); i++) {
        const Crossing& c = list[i];
        if (i > 0) {
            EXPECT_LE(c.latitude, list[i - 1].latitude + 1.0 / 60);
        }
        ASSERT_TRUE(c.first_line == "Ascendant" || c.first_line == "Descendant");
        if (std::fabs(c.latitude) > 55.0) continue;  // lines bend fast near the poles
        checked++;
        EXPECT_NEAR(signed_degrees(line_at(c.first, c.first_line, c.latitude) - c.longitude), 0.0, 1.0)
            << object_name[c.first] << " " << c.first_line << " " << c.latitude;
        EXPECT_NEAR(signed_degrees(line_at(c.second, c.second_line, c.latitude) - c.longitude), 0.0, 1.0)
            << object_name[c.second] << " " << c.second_line << " " << c.latitude;
    }
    EXPECT_GT(checked, 10);

    // One object alone crosses nothing.
    const std::string alone =
        run_program_text({"orrerium", "_R0", "1", "=L", "=L0"});
    EXPECT_NE(alone.find("\nNo latitude crossings.\n"), std::string::npos);
    EXPECT_NE(alone.find("Object : Sun\n"), std::string::npos);
}

}  // namespace
